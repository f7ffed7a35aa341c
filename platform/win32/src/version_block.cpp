/*
 * Parses the nested blocks of a version record and walks them by a backslash-separated path.
 * read_version_block cuts one block into key, value and children spans and rejects any block whose
 * declared sizes run past its bytes. find_child steps through a parent's children by their length
 * fields, and find_version_block applies it once per path key.
 */
#include "version_block.h"

#include <algorithm>

namespace win32::res {

namespace {

constexpr std::size_t block_header_size = 6; // wLength, wValueLength, wType
constexpr WORD text_type = 1;

std::optional<VersionBlock> find_child(const VersionBlock& parent, std::u16string_view key) {
    std::size_t at = 0;
    while (at < parent.children.size()) {
        const auto child = read_version_block(parent.children, at);
        if (!child)
            return std::nullopt;
        if (equal_ignoring_case(child->key, key))
            return child;
        // Children are DWORD-aligned, so the next one starts at this child's offset plus its
        // length, rounded up to four.
        at = align4(at + *load<WORD>(parent.children, at));
    }
    return std::nullopt;
}

} // namespace

std::optional<VersionBlock> read_version_block(Bytes bytes, std::size_t offset) {
    const auto length = load<WORD>(bytes, offset);
    const auto value_length = load<WORD>(bytes, offset + 2);
    const auto type = load<WORD>(bytes, offset + 4);
    // A failed load means the header itself runs past the end; otherwise the block must hold at
    // least its header and end within bytes.
    if (!length || !value_length || !type || *length < block_header_size ||
        *length > bytes.size() - offset)
        return std::nullopt;

    const Bytes block = bytes.subspan(offset, *length);
    const auto key_length = text_length(block, block_header_size);
    if (!key_length)
        return std::nullopt;

    VersionBlock result;
    result.key = block.subspan(block_header_size, *key_length);
    result.is_text = *type == text_type;
    // The value follows the key and its two-byte terminator, rounded up to four: a 10-byte key
    // gives 6+10+2=18, so the value sits at 20. Clamping to the block size leaves a block with no
    // room for a value with an empty value at its end.
    const std::size_t value_at =
        std::min(align4(block_header_size + *key_length + 2), block.size());
    // For text, wValueLength counts UTF-16 units, so 5 units give 10 bytes.
    const std::size_t value_size = result.is_text ? std::size_t{*value_length} * 2 : *value_length;
    if (value_size > block.size() - value_at)
        return std::nullopt;
    result.value = block.subspan(value_at, value_size);
    if (result.is_text && !result.value.empty() && !text_length(result.value, 0))
        return std::nullopt;
    result.children = block.subspan(std::min(align4(value_at + value_size), block.size()));
    return result;
}

std::optional<VersionBlock> find_version_block(Bytes root, std::u16string_view path) {
    auto block = read_version_block(root, 0);
    while (block && !path.empty()) {
        const std::size_t separator = path.find(u'\\');
        const std::u16string_view key = path.substr(0, separator);
        path = separator == std::u16string_view::npos ? std::u16string_view{}
                                                      : path.substr(separator + 1);
        // Empty keys, from a leading, doubled or trailing backslash, are skipped, which is how "\"
        // answers the root.
        if (!key.empty())
            block = find_child(*block, key);
    }
    return block;
}

} // namespace win32::res
