// The standard binary resource format: a sequence of entries, each a header
// (data size, header size, type, name, language, ...) followed by its data,
// both DWORD-aligned. Damaged or truncated data ends the sequence: entries
// before the damage stay readable, nothing after it is read.
#pragma once

#include "resource_bytes.h"
#include "win32/types.h"

#include <optional>
#include <string_view>

namespace win32::res {

// The type or the name of an entry: an ordinal, or the bytes of a UTF-16
// text without its terminator.
struct EntryId {
    std::optional<WORD> ordinal;
    Bytes text;
};

struct Entry {
    std::size_t offset = 0;      // of the entry header within the resource data
    std::size_t header_size = 0; // the data follows the header
    EntryId type;
    EntryId name;
    WORD language = 0;
    Bytes data;
};

// A type or name asked for: an ordinal, or a text compared without regard to case.
struct IdQuery {
    std::optional<WORD> ordinal;
    std::u16string_view text;

    // From MAKEINTRESOURCEW or a text; "#123" asks for the ordinal 123.
    static IdQuery from(LPCWSTR id);
    bool matches(const EntryId& id) const;
};

// The entry whose header starts at offset, when it is complete and consistent.
std::optional<Entry> read_entry(Bytes resources, std::size_t offset);

// Walks the entries in order.
class EntryReader {
  public:
    explicit EntryReader(Bytes resources) : m_resources(resources) {}
    // The next entry; none at the end of the data or at damage.
    std::optional<Entry> next();

  private:
    Bytes m_resources;
    std::size_t m_offset = 0;
    bool m_stopped = false;
};

// The entry whose header starts at offset, when offset is one of the sequence's entries.
std::optional<Entry> entry_at(Bytes resources, std::size_t offset);

enum class FindError { none, no_data, type_not_found, name_not_found };

struct FindResult {
    std::optional<Entry> entry;
    FindError error = FindError::none;
};

// The entry of the type and name. Without a language the first one found;
// with one, that language, else its primary language, else the neutral one.
FindResult find_entry(Bytes resources, const IdQuery& type, const IdQuery& name,
                      std::optional<WORD> language = std::nullopt);

// The characters of string id of the string table (bytes of UTF-16 code
// units, not terminated); none when the table has no such string.
std::optional<Bytes> find_string(Bytes resources, UINT id);

} // namespace win32::res
