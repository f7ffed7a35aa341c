// The resource reader on damaged data: every case is built into a buffer of
// its exact size, so that a read past the end shows under the sanitizers.
#include "resource_table.h"
#include "win32/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using win32::res::Bytes;
using win32::res::IdQuery;
using Data = std::vector<std::uint8_t>;
using Id = std::variant<WORD, std::u16string>;

// Writes the low byte first, which is the little-endian order of the resource format.
void put16(Data& out, WORD value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Data& out, DWORD value) {
    put16(out, static_cast<WORD>(value));
    put16(out, static_cast<WORD>(value >> 16));
}

// Overwrites four bytes that already exist at offset, in host byte order; the offset must leave
// room for them, since memcpy does not grow the vector.
void set32(Data& out, std::size_t offset, DWORD value) {
    std::memcpy(out.data() + offset, &value, 4);
}

// Rounds the size up to a multiple of 4 with zero bytes; for example, 22 becomes 24.
void pad4(Data& out) {
    out.resize((out.size() + 3) & ~std::size_t{3});
}

// An ordinal is written as 0xFFFF followed by the number; a text name is written as its UTF-16
// units followed by a zero unit.
void put_id(Data& out, const Id& id) {
    if (const WORD* ordinal = std::get_if<WORD>(&id)) {
        put16(out, 0xFFFF);
        put16(out, *ordinal);
        return;
    }
    for (char16_t c : std::get<std::u16string>(id))
        put16(out, c);
    put16(out, 0);
}

// One entry of the binary resource format, padded to a DWORD.
Data entry(const Id& type, const Id& name, const Data& data, WORD language = 0x0409) {
    Data header;
    put32(header, static_cast<DWORD>(data.size()));
    put32(header, 0); // header size, set below
    put_id(header, type);
    put_id(header, name);
    pad4(header);
    put32(header, 0);      // data version
    put16(header, 0x1030); // memory flags
    put16(header, language);
    put32(header, 0); // version
    put32(header, 0); // characteristics
    // The header size runs from the entry's start through the characteristics, including the
    // padding after the names: with two ordinal ids that is 8 + 8 + 16 = 32.
    set32(header, 4, static_cast<DWORD>(header.size()));
    header.insert(header.end(), data.begin(), data.end());
    pad4(header);
    return header;
}

// A string-table block: the 16 counted strings of one block.
Data string_block(const std::vector<std::u16string>& strings) {
    Data out;
    // All 16 strings are always written, with missing ones as length 0: for {"a", "bc"} that is 4
    // + 6 + 14 * 2 = 38 bytes.
    for (std::size_t i = 0; i < 16; ++i) {
        const std::u16string text = i < strings.size() ? strings[i] : u"";
        put16(out, static_cast<WORD>(text.size()));
        for (char16_t c : text)
            put16(out, c);
    }
    return out;
}

// A resource file: the empty entry, then block 1 of the string table
// (strings 0 to 15) and a dialog named by text.
struct Sample {
    Data bytes;
    std::size_t strings_at = 0; // offset of the string-table entry
    std::size_t dialog_at = 0;  // offset of the dialog entry
};

// Offsets work out to strings_at 32 (the empty entry's header) and dialog_at 120 (a 32-byte header
// plus 54 bytes of strings padded to 56); the dialog entry is 48 header bytes plus 12 data bytes,
// for 180 bytes in all.
Sample sample() {
    Sample s;
    s.bytes = entry(WORD{0}, WORD{0}, {});
    s.strings_at = s.bytes.size();
    const Data strings = entry(WORD{6}, WORD{1}, string_block({u"", u"", u"first", u"second"}));
    s.bytes.insert(s.bytes.end(), strings.begin(), strings.end());
    s.dialog_at = s.bytes.size();
    const Data dialog = entry(WORD{5}, std::u16string(u"Settings"), Data(12, 0xAB));
    s.bytes.insert(s.bytes.end(), dialog.begin(), dialog.end());
    return s;
}

// find_string gives the string's raw bytes, two per UTF-16 unit; they are copied into size() / 2
// units.
std::optional<std::u16string> string_of(Bytes resources, UINT id) {
    const auto text = win32::res::find_string(resources, id);
    if (!text)
        return std::nullopt;
    std::u16string out(text->size() / 2, u'\0');
    std::memcpy(out.data(), text->data(), text->size());
    return out;
}

// Looks the dialog up as "settings" in lower case, while it is stored as "Settings".
bool dialog_found(Bytes resources) {
    return win32::res::find_entry(resources, IdQuery::from(RT_DIALOG), IdQuery::from(u"settings"))
        .entry.has_value();
}

TEST(ResourceTable, ReadsIntactData) {
    const Sample s = sample();
    EXPECT_EQ(string_of(s.bytes, 2), u"first");
    EXPECT_EQ(string_of(s.bytes, 3), u"second");
    // Id 4 lies in block 1 but was given no text, so it is found and empty, unlike id 16, which
    // belongs to the absent block 2.
    EXPECT_EQ(string_of(s.bytes, 4), u"");
    EXPECT_EQ(string_of(s.bytes, 16), std::nullopt) << "block 2 is absent";

    const auto dialog =
        win32::res::find_entry(s.bytes, IdQuery::from(RT_DIALOG), IdQuery::from(u"SETTINGS"));
    ASSERT_TRUE(dialog.entry) << "text names compare without regard to case";
    EXPECT_EQ(dialog.entry->offset, s.dialog_at);
    EXPECT_EQ(dialog.entry->data.size(), 12u);
    EXPECT_TRUE(win32::res::entry_at(s.bytes, s.dialog_at));
    // entry_at accepts only the offset at which an entry starts; 4 bytes in lands inside the
    // dialog's header.
    EXPECT_FALSE(win32::res::entry_at(s.bytes, s.dialog_at + 4));
}

TEST(ResourceTable, DamagedDataGivesNothingAndReadsNoFurther) {
    struct Case {
        const char* name;
        std::function<void(Sample&)> damage;
        bool strings_found;
        bool dialog_found;
    };
    const Case cases[] = {
        {"no data", [](Sample& s) { s.bytes.clear(); }, false, false},
        {"cut inside the first header", [](Sample& s) { s.bytes.resize(20); }, false, false},
        {"cut inside the string header", [](Sample& s) { s.bytes.resize(s.strings_at + 12); },
         false, false},
        {"cut inside the string data", [](Sample& s) { s.bytes.resize(s.strings_at + 40); }, false,
         false},
        {"cut inside the dialog data", [](Sample& s) { s.bytes.resize(s.bytes.size() - 8); }, true,
         false},
        {"header size 0", [](Sample& s) { set32(s.bytes, s.strings_at + 4, 0); }, false, false},
        {"header size too small for its fields",
         [](Sample& s) { set32(s.bytes, s.strings_at + 4, 20); }, false, false},
        {"header size past the end",
         [](Sample& s) { set32(s.bytes, s.strings_at + 4, 0xFFFFFFF0); }, false, false},
        {"data size past the end", [](Sample& s) { set32(s.bytes, s.strings_at, 0xFFFFFFF0); },
         false, false},
        {"data size past the end of the last entry",
         [](Sample& s) { set32(s.bytes, s.dialog_at, 13); }, true, false},
        {"text name without terminator",
         [](Sample& s) {
             // Starting at dialog_at + 12, past the two sizes and the type ordinal, every unit to
             // the end becomes 'A', so the name never meets a zero unit.
             for (std::size_t at = s.dialog_at + 12; at < s.bytes.size(); at += 2)
                 s.bytes[at] = 'A', s.bytes[at + 1] = 0;
         },
         true, false},
    };
    for (const Case& c : cases) {
        Sample s = sample();
        c.damage(s);
        // A shrunk vector keeps its old allocation, so a read past its size would stay inside that
        // allocation; the copy holds just the remaining bytes, so such a read shows under the
        // sanitizers.
        const Data exact(s.bytes); // exactly sized copy
        // In these cases, damage to the string entry hides the dialog after it as well, while
        // damage inside the dialog entry leaves the strings readable.
        EXPECT_EQ(string_of(exact, 3).has_value(), c.strings_found) << c.name;
        EXPECT_EQ(dialog_found(exact), c.dialog_found) << c.name;
    }
}

TEST(ResourceTable, StringLengthsPastTheBlockEndTheBlock) {
    Data bytes = entry(WORD{0}, WORD{0}, {});
    Data block = string_block({u"a", u"bc"});
    block.resize(8); // "a", then the length of "bc" with only one of its units
    const Data strings = entry(WORD{6}, WORD{1}, block);
    bytes.insert(bytes.end(), strings.begin(), strings.end());
    // A length that runs past the block's data ends the block there: string 0 still reads, while 1
    // and every later id in the block give nothing.
    EXPECT_EQ(string_of(bytes, 0), u"a");
    EXPECT_EQ(string_of(bytes, 1), std::nullopt);
    EXPECT_EQ(string_of(bytes, 5), std::nullopt);
}

} // namespace
