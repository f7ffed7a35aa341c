// VerQueryValueW on damaged version records: each record lies in a buffer of
// exactly its root length, so that a read past it shows under the sanitizers.
#include "win32/version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Data = std::vector<std::uint8_t>;

// Values of a block's type field: 0 marks a binary value and 1 a text value.
constexpr WORD binary_type = 0;
constexpr WORD text_type = 1;

// The low byte is written first, the little-endian order of the record's 16-bit fields.
void put16(Data& out, WORD value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Overwrites a 16-bit field already written, in the host's byte order, so that lengths can be
// patched later or a record damaged.
void set16(Data& out, std::size_t offset, WORD value) {
    std::memcpy(out.data() + offset, &value, 2);
}

void pad4(Data& out) {
    // Rounds the size up to a multiple of 4 with zero bytes, so 10 becomes 12, since keys, values
    // and children each start on a 4-byte boundary.
    out.resize((out.size() + 3) & ~std::size_t{3});
}

// Each UTF-16 code unit takes two bytes, and a two-byte terminator follows the text.
void put_text(Data& out, std::u16string_view text) {
    for (char16_t c : text)
        put16(out, c);
    put16(out, 0);
}

// One block: header, key, value (value_length in characters for text), children.
Data block(std::u16string_view key, WORD type, const Data& value, WORD value_length,
           const std::vector<Data>& children = {}) {
    // The block begins with three 16-bit fields: length, value length and type. Then come the
    // terminated key, padding, the value, and each child after its own padding.
    Data out;
    put16(out, 0);
    put16(out, value_length);
    put16(out, type);
    put_text(out, key);
    pad4(out);
    out.insert(out.end(), value.begin(), value.end());
    for (const Data& child : children) {
        pad4(out);
        out.insert(out.end(), child.begin(), child.end());
    }
    // The length is patched in last, once the whole block with its children is known; the children
    // already carry their own lengths.
    set16(out, 0, static_cast<WORD>(out.size()));
    return out;
}

Data text_block(std::u16string_view key, std::u16string_view text) {
    Data value;
    put_text(value, text);
    // The value length counts characters with the terminator: "2.5" gives 4, stored in 8 bytes.
    return block(key, text_type, value, static_cast<WORD>(text.size() + 1));
}

// A small record: "\" holds 4 bytes, FileVersion "2.5" in table 040904B0.
struct Sample {
    Data bytes;
    std::size_t table_at = 0;   // offset of the string table block
    std::size_t version_at = 0; // offset of the FileVersion block
};

Sample sample() {
    // FileVersion is the last child of the last child, so its terminator is the record's last two
    // bytes: 6 header bytes plus 24 bytes of key pad to 32, and the 8 value bytes end at 40, a
    // multiple of 4, so no padding follows.
    const Data version = text_block(u"FileVersion", u"2.5");
    const Data table =
        block(u"040904B0", text_type, {}, 0, {block(u"Comments", text_type, {}, 0), version});
    const Data strings = block(u"StringFileInfo", text_type, {}, 0, {table});
    Sample s;
    s.bytes = block(u"VS_VERSION_INFO", binary_type, {1, 2, 3, 4}, 4, {strings});
    // std::search finds where a block's bytes first appear in the record, and these offsets let
    // the damage cases patch that block's own fields.
    const auto find = [&s](const Data& part) {
        return static_cast<std::size_t>(
            std::search(s.bytes.begin(), s.bytes.end(), part.begin(), part.end()) -
            s.bytes.begin());
    };
    s.table_at = find(table);
    s.version_at = find(version);
    return s;
}

std::u16string file_version(const Data& record) {
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), u"\\StringFileInfo\\040904B0\\FileVersion", &value, &length))
        return u"(none)";
    // The length counts the terminator, so length - 1 drops it.
    return std::u16string(static_cast<const WCHAR*>(value), length - 1);
}

TEST(VersionBlock, ReadsIntactRecords) {
    const Sample s = sample();
    EXPECT_EQ(file_version(s.bytes), u"2.5");

    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(s.bytes.data(), u"\\", &value, &length));
    EXPECT_EQ(length, 4u);
    // The root's binary value is the four bytes 1, 2, 3, 4, so the fourth byte is 4.
    EXPECT_EQ(static_cast<const std::uint8_t*>(value)[3], 4);

    ASSERT_TRUE(
        VerQueryValueW(s.bytes.data(), u"\\StringFileInfo\\040904B0\\Comments", &value, &length));
    // The Comments block was built with a value length of 0, yet the pointer must still reach a
    // terminator.
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(*static_cast<const WCHAR*>(value), u'\0')
        << "an empty text is still a terminated text";
}

TEST(VersionBlock, DamagedBlocksAreAbsent) {
    struct Case {
        const char* name;
        std::function<void(Sample&)> damage;
    };
    // "040904B0" needs 6 header bytes plus 18 bytes of key, so a length of 10 cannot hold it. 200
    // characters reach far past the 40-byte FileVersion block. Changing the low byte of the
    // record's last two bytes, the FileVersion terminator, leaves the text unterminated.
    const Case cases[] = {
        {"child longer than its parent",
         [](Sample& s) { set16(s.bytes, s.version_at, static_cast<WORD>(s.bytes.size())); }},
        {"child shorter than its header", [](Sample& s) { set16(s.bytes, s.version_at, 4); }},
        {"table shorter than its key", [](Sample& s) { set16(s.bytes, s.table_at, 10); }},
        {"text value longer than its block",
         [](Sample& s) { set16(s.bytes, s.version_at + 2, 200); }},
        {"text value without terminator", [](Sample& s) { s.bytes[s.bytes.size() - 2] = 'x'; }},
        {"root cut before the string table",
         [](Sample& s) {
             // This keeps the table's 6-byte header and one key character, and the root length is
             // rewritten so that it covers only what remains.
             s.bytes.resize(s.table_at + 8);
             set16(s.bytes, 0, static_cast<WORD>(s.bytes.size()));
         }},
    };
    for (const Case& c : cases) {
        Sample s = sample();
        c.damage(s);
        // The copy keeps only the root's own length, read little-endian from its first two bytes,
        // so any read past it leaves the allocation and shows under the sanitizers; min covers a
        // length patched beyond the data.
        const Data exact(s.bytes.begin(),
                         s.bytes.begin() +
                             std::min<std::size_t>(s.bytes.size(), s.bytes[0] | s.bytes[1] << 8));
        EXPECT_EQ(file_version(exact), u"(none)") << c.name;
    }
}

TEST(VersionBlock, RefusesMissingArguments) {
    const Sample s = sample();
    LPVOID value = nullptr;
    UINT length = 0;
    // Each call leaves out one of the four arguments.
    EXPECT_FALSE(VerQueryValueW(nullptr, u"\\", &value, &length));
    EXPECT_FALSE(VerQueryValueW(s.bytes.data(), nullptr, &value, &length));
    EXPECT_FALSE(VerQueryValueW(s.bytes.data(), u"\\", nullptr, &length));
    EXPECT_FALSE(VerQueryValueW(s.bytes.data(), u"\\", &value, nullptr));
}

} // namespace
