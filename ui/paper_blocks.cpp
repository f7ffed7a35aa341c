/*
 * Reads and writes the paper blocks of the definition document. SplitIntoPaperBlocks copies each
 * "<paperNN>" block of both resolution sections into its own buffer, indexed by paper number and
 * resolution. LoadPaperSettings parses a buffer into Paper_Settings, and StorePaperSettings
 * overwrites it with a newly formatted line. Parsing and formatting walk the same ten-entry table
 * of tags and field pointers, which keeps them in step.
 */
#include "paper_blocks.h"

#include "bounded_text.h"
#include "definition_elements.h"
#include "ui_state.h"

#include <cstring>
#include <optional>

namespace {

struct Paper_Element {
    std::string_view open_tag;
    std::string_view close_tag;
    std::int32_t Paper_Settings::*field;
};

// In document order.
constexpr std::array<Paper_Element, 10> paper_elements = {{
    {"<gamma>", "</gamma>", &Paper_Settings::gamma},
    {"<bothway>", "</bothway>", &Paper_Settings::bothway},
    {"<inkdensity>", "</inkdensity>", &Paper_Settings::inkdensity},
    {"<delaytime>", "</delaytime>", &Paper_Settings::delaytime},
    {"<feedoffset>", "</feedoffset>", &Paper_Settings::feedoffset},
    {"<vacuum>", "</vacuum>", &Paper_Settings::vacuum},
    {"<rolltension>", "</rolltension>", &Paper_Settings::rolltension},
    {"<paperthick>", "</paperthick>", &Paper_Settings::paperthick},
    {"<gap>", "</gap>", &Paper_Settings::gap},
    {"<mono>", "</mono>", &Paper_Settings::mono},
}};

// Each value takes at most 11 characters, the length of "-2147483648". The tags add 200
// characters, so the sum is 310, and the static_assert checks 311 once the NUL is added.
constexpr std::size_t longest_line() {
    std::size_t length = 0;
    for (const Paper_Element& element : paper_elements)
        length += element.open_tag.size() + 11 + element.close_tag.size();
    return length;
}
static_assert(longest_line() + 1 == paper_line_capacity);

// "<name>" and "</name>" of a name of at most 15 characters.
struct Tag_Pair {
    explicit Tag_Pair(std::string_view name) noexcept {
        Bounded_Text open(open_text, sizeof open_text);
        open.append("<");
        open.append(name);
        open.append(">");
        Bounded_Text close(close_text, sizeof close_text);
        close.append("</");
        close.append(name);
        close.append(">");
        // A name that did not fit marks the pair invalid. ExtractPaperBlock checks this, while
        // paper_block_of relies on PaperName's seven characters fitting.
        valid = !open.overflowed() && !close.overflowed();
    }
    std::string_view open() const noexcept { return open_text; }
    std::string_view close() const noexcept { return close_text; }

    // 18 bytes hold "<", 15 characters, ">" and a NUL; the close tag needs one more byte for its
    // slash.
    char open_text[18];
    char close_text[19];
    bool valid;
};

std::optional<std::string_view> paper_block_of(std::string_view section_text, int paper_number,
                                               std::size_t capacity) noexcept {
    const Tag_Pair tags(PaperName(paper_number).data());
    return element_content(section_text, tags.open(), tags.close(), capacity);
}

int block_index(int paper_number, float resolution) noexcept {
    // Each paper has two buffers, with 360 dpi first: paper 3 at 720 dpi gives 2 * 2 + 1 = 5, and
    // paper 22 at 720 dpi gives 43, the last of 44.
    return 2 * (paper_number - 1) + (resolution == resolution_720 ? 1 : 0);
}

} // namespace

Paper_Name PaperName(int paper_number) noexcept {
    Paper_Name name{};
    Bounded_Text text(name.data(), name.size());
    text.append("paper");
    // The leading zero keeps two digits: 7 gives "paper07" and 12 gives "paper12". Paper_Name
    // starts zeroed, so the eighth byte stays a NUL.
    if (paper_number <= 9)
        text.append("0");
    text.append_decimal(paper_number);
    return name;
}

bool ParsePaperBlock(std::string_view block_text, Paper_Settings& settings) noexcept {
    for (const Paper_Element& element : paper_elements) {
        // Each element is searched for in the whole block, so its place in the text does not
        // matter. The table's order only decides which fields are already written when an element
        // is missing.
        const std::optional<std::string_view> text = element_content(
            block_text, element.open_tag, element.close_tag, paper_element_capacity);
        if (!text)
            return false;
        settings.*element.field = ReadElementValue(*text);
    }
    return true;
}

bool FormatPaperBlock(char* destination, std::size_t capacity,
                      const Paper_Settings& settings) noexcept {
    // Checking the worst-case length first means the appends below can never be cut short; a
    // capacity of 0 gets no write at all.
    if (capacity < paper_line_capacity) {
        if (capacity > 0)
            destination[0] = '\0';
        return false;
    }
    Bounded_Text line(destination, capacity);
    for (const Paper_Element& element : paper_elements) {
        // The elements follow each other with no separator, as in
        // "<gamma>2</gamma><bothway>1</bothway>".
        line.append(element.open_tag);
        line.append_decimal(settings.*element.field);
        line.append(element.close_tag);
    }
    return true;
}

bool ValidatePaperBlock(std::string_view section_text, int cartridge, int paper_index,
                        Paper_Settings& settings, int colour) noexcept {
    // The index is checked before PaperNumber, because an index outside its list names no paper.
    if (!IsPaperIndexInList(paper_index, cartridge, colour))
        return false;
    const std::optional<std::string_view> block = paper_block_of(
        section_text, PaperNumber(paper_index, cartridge, colour), paper_block_text_capacity);
    return block && ParsePaperBlock(*block, settings);
}

int ExtractPaperBlock(const char* text, const char* paper_name, const char* section_name,
                      char* destination) noexcept {
    const Tag_Pair section_tags(section_name);
    const Tag_Pair paper_tags(paper_name);
    if (!section_tags.valid || !paper_tags.valid)
        return -1;
    const std::optional<std::string_view> section =
        element_content(text, section_tags.open(), section_tags.close(), definition_text_capacity);
    if (!section)
        return -1;
    // The lookup is bounded by paper_block_capacity, the size of the destination buffer, so the
    // copy and its NUL fit.
    const std::optional<std::string_view> block =
        element_content(*section, paper_tags.open(), paper_tags.close(), paper_block_capacity);
    if (!block)
        return -1;
    std::memcpy(destination, block->data(), block->size());
    destination[block->size()] = '\0';
    return 0;
}

void SplitIntoPaperBlocks(const char* text) noexcept {
    for (int number = 1; number <= paper_number_count; ++number) {
        // Return values are ignored, so a buffer whose block is missing keeps its earlier content.
        for (const Definition_Section& section : definition_sections)
            ExtractPaperBlock(text, PaperName(number).data(), section.name,
                              PaperBlockBuffers[block_index(number, section.resolution)]);
    }
}

char* GetPaperBlockBuffer(float resolution, int cartridge, int paper_index, int colour) noexcept {
    if (resolution != resolution_360 && resolution != resolution_720)
        return nullptr;
    if (!IsPaperIndexInList(paper_index, cartridge, colour))
        return nullptr;
    return PaperBlockBuffers[block_index(PaperNumber(paper_index, cartridge, colour), resolution)];
}

void LoadPaperSettings(int paper_index, float resolution, int cartridge, Paper_Settings& settings,
                       int colour) noexcept {
    // The parse result is ignored; a partly read block leaves the later fields as they were.
    if (const char* block = GetPaperBlockBuffer(resolution, cartridge, paper_index, colour))
        ParsePaperBlock(block, settings);
}

void StorePaperSettings(int paper_index, float resolution, int cartridge,
                        const Paper_Settings& settings, int colour) noexcept {
    char* block = GetPaperBlockBuffer(resolution, cartridge, paper_index, colour);
    if (block == nullptr)
        return;
    // The 1024-byte line is well above the 311 bytes FormatPaperBlock needs, so formatting
    // succeeds before the copy, which includes the NUL.
    char line[paper_block_text_capacity];
    FormatPaperBlock(line, sizeof line, settings);
    std::memcpy(block, line, std::strlen(line) + 1);
}
