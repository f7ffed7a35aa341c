/*
 * Parses the binary resource format into entries and looks them up. read_entry checks one header's
 * sizes and parses its type, name and language. EntryReader walks entries from offset 0, stepping
 * to the DWORD-aligned end of each and stopping for good at the first damaged one; entry_at and
 * find_entry both scan with it. find_string picks a string-table block through find_entry and
 * walks its length-prefixed strings.
 */
#include "resource_table.h"

#include "win32/resource.h"

namespace win32::res {

namespace {

constexpr WORD ordinal_marker = 0xFFFF;
constexpr std::size_t fixed_header_size = 8; // DataSize, HeaderSize
constexpr std::size_t header_tail_size = 16; // DataVersion .. Characteristics
constexpr std::size_t language_in_tail = 6;  // after DataVersion and MemoryFlags
constexpr WORD string_table_type = 6;
constexpr UINT strings_per_block = 16;

// A type or name field at offset within the header; advances offset past it.
std::optional<EntryId> read_id(Bytes header, std::size_t& offset) {
    // An ordinal is the marker followed by its WORD value, four bytes in all; anything else is the
    // first code unit of terminated UTF-16 text.
    const auto first = load<WORD>(header, offset);
    if (!first)
        return std::nullopt;
    if (*first == ordinal_marker) {
        const auto ordinal = load<WORD>(header, offset + 2);
        if (!ordinal)
            return std::nullopt;
        offset += 4;
        return EntryId{*ordinal, {}};
    }
    const auto length = text_length(header, offset);
    if (!length)
        return std::nullopt;
    EntryId id{std::nullopt, header.subspan(offset, *length)};
    // Skips the text and its two-byte terminator: a 3-character name advances offset by 8.
    offset += *length + 2;
    return id;
}

// How well an entry's language suits the wanted one; 0: not at all.
int language_rank(WORD entry_language, WORD wanted) {
    // Exact match outranks same primary language, which outranks neutral: wanted 0x0409 and entry
    // 0x0809 rank 2, since both have primary 0x09.
    if (entry_language == wanted)
        return 3;
    if (PRIMARYLANGID(entry_language) == PRIMARYLANGID(wanted))
        return 2;
    if (entry_language == LANG_NEUTRAL)
        return 1;
    return 0;
}

} // namespace

IdQuery IdQuery::from(LPCWSTR id) {
    // An IS_INTRESOURCE pointer carries the ordinal in its value and is never dereferenced.
    if (IS_INTRESOURCE(id))
        return IdQuery{static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id)), {}};
    const std::u16string_view text(id);
    // Only '#' followed by one to five decimal digits can be an ordinal; "#70000" exceeds a WORD
    // and, like "#12a" or "#", stays a text query.
    if (text.size() < 2 || text.size() > 6 || text[0] != u'#')
        return IdQuery{std::nullopt, text};
    unsigned value = 0;
    for (char16_t c : text.substr(1)) {
        if (c < u'0' || c > u'9')
            return IdQuery{std::nullopt, text};
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    if (value > 0xFFFF)
        return IdQuery{std::nullopt, text};
    return IdQuery{static_cast<WORD>(value), {}};
}

bool IdQuery::matches(const EntryId& id) const {
    // An ordinal query never matches a text id, and a text query never matches an ordinal id.
    if (ordinal)
        return id.ordinal == ordinal;
    return !id.ordinal && equal_ignoring_case(id.text, text);
}

std::optional<Entry> read_entry(Bytes resources, std::size_t offset) {
    const auto data_size = load<DWORD>(resources, offset);
    const auto header_size = load<DWORD>(resources, offset + 4);
    if (!data_size || !header_size)
        return std::nullopt;
    // Both loads succeeded, so offset + 8 lies within resources and this subtraction cannot wrap.
    const std::size_t remaining = resources.size() - offset;
    // Checked in an order that cannot overflow: the header within what remains first, then the
    // data within what the header leaves.
    if (*header_size < fixed_header_size + header_tail_size || *header_size > remaining ||
        *data_size > remaining - *header_size)
        return std::nullopt;

    const Bytes header = resources.subspan(offset, *header_size);
    // Type and name follow DataSize and HeaderSize; they are parsed within header only, so text
    // running past the header fails the entry.
    std::size_t at = fixed_header_size;
    auto type = read_id(header, at);
    if (!type)
        return std::nullopt;
    auto name = read_id(header, at);
    if (!name)
        return std::nullopt;
    // The fixed tail starts at the next DWORD boundary after the name, and all 16 of its bytes
    // must fit in the header.
    at = align4(at);
    const auto language = load<WORD>(header, at + language_in_tail);
    if (!language || at + header_tail_size > header.size())
        return std::nullopt;
    return Entry{offset, *header_size, *type,
                 *name,  *language,    resources.subspan(offset + *header_size, *data_size)};
}

std::optional<Entry> EntryReader::next() {
    if (m_stopped || m_offset >= m_resources.size())
        return std::nullopt;
    auto entry = read_entry(m_resources, m_offset);
    if (!entry) {
        // Damage stops the reader for good; later calls return none without rereading.
        m_stopped = true;
        return std::nullopt;
    }
    // An entry at 0 with a 32-byte header and 5 bytes of data puts the next header at align4(37) =
    // 40.
    m_offset = align4(entry->offset + entry->header_size + entry->data.size());
    return entry;
}

std::optional<Entry> entry_at(Bytes resources, std::size_t offset) {
    EntryReader reader(resources);
    while (auto entry = reader.next()) {
        if (entry->offset == offset)
            return entry;
        // Each header is at least 24 bytes, so offsets strictly grow; passing offset means it is
        // not an entry start.
        if (entry->offset > offset)
            break;
    }
    return std::nullopt;
}

FindResult find_entry(Bytes resources, const IdQuery& type, const IdQuery& name,
                      std::optional<WORD> language) {
    if (resources.empty())
        return {std::nullopt, FindError::no_data};
    // LANG_NEUTRAL, like no language, takes the first matching entry in order.
    const bool any_language = !language || *language == LANG_NEUTRAL;
    FindResult result{std::nullopt, FindError::type_not_found};
    int best_rank = 0;
    EntryReader reader(resources);
    while (auto entry = reader.next()) {
        if (!type.matches(entry->type))
            continue;
        // The error records how far matching got: any type match raises it to name_not_found, and
        // it stays so if no name matches.
        if (result.error == FindError::type_not_found)
            result.error = FindError::name_not_found;
        if (!name.matches(entry->name))
            continue;
        if (any_language)
            return {entry, FindError::none};
        const int rank = language_rank(entry->language, *language);
        // Strictly greater, so among equal ranks the earliest entry wins; entries of rank 0 are
        // never chosen.
        if (rank > best_rank) {
            best_rank = rank;
            result = {entry, FindError::none};
        }
    }
    return result;
}

std::optional<Bytes> find_string(Bytes resources, UINT id) {
    if (id > 0xFFFF)
        return std::nullopt;
    const IdQuery type{string_table_type, {}};
    // Blocks of 16 strings are named by ordinal id / 16 + 1: id 35 is string 3 of block 3.
    const IdQuery block{static_cast<WORD>(id / strings_per_block + 1), {}};
    const auto found = find_entry(resources, type, block);
    if (!found.entry)
        return std::nullopt;

    const Bytes strings = found.entry->data;
    std::size_t at = 0;
    for (UINT index = 0;; ++index) {
        const auto length = load<WORD>(strings, at);
        // Each string is a WORD count of UTF-16 units followed by those units; the successful load
        // guarantees at + 2 fits, so the subtraction cannot wrap, and a count running past the
        // data ends the search with none.
        if (!length || strings.size() - (at + 2) < std::size_t{*length} * 2)
            return std::nullopt;
        if (index == id % strings_per_block)
            return strings.subspan(at + 2, std::size_t{*length} * 2);
        at += 2 + std::size_t{*length} * 2;
    }
}

} // namespace win32::res
