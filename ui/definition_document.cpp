/*
 * Checks and writes the whole Advanced Definitions document in DefinitionText. Validation finds
 * the root, then each section's content, then every paper's block inside it. Writing builds the
 * same layout from either the defaults table or the paper block buffers.
 */
#include "definition_document.h"

#include "bounded_text.h"
#include "definition_elements.h"
#include "paper_blocks.h"
#include "paper_defaults.h"
#include "ui_state.h"

#include <optional>
#include <string_view>

namespace {

// The root's and sections' lines, then per paper its open tag line, its
// values line at the longest and its close tag line.
constexpr std::size_t longest_paper =
    (4 + 9 + 1) + (6 + (paper_line_capacity - 1) + 1) + (4 + 10 + 1);
// The largest document the layout can produce. The assertion below stops the build if
// DefinitionText could not hold it, so a capacity change that leaves too little room fails to
// compile instead of cutting documents short.
constexpr std::size_t longest_document =
    8 + 9 + 2 * (11 + 12) + definition_sections.size() * paper_number_count * longest_paper;
static_assert(longest_document < definition_text_capacity);

// Every paper number from 1 to paper_number_count must have a valid block in this section.
bool sections_hold_every_paper(std::string_view section) noexcept {
    bool valid = true;
    for (int number = 1; number <= paper_number_count; ++number) {
        const Paper_Kind_Of_Number paper = PaperOfNumber(number);
        Paper_Settings ignored{};
        // The &= keeps checking the remaining papers after a failure. The settings read are thrown
        // away; only validity counts.
        valid &=
            ValidatePaperBlock(section, paper.cartridge, paper.paper_index, ignored, paper.colour);
    }
    return valid;
}

Paper_Settings settings_of(Definition_Source source, int paper_number, float resolution) noexcept {
    const Paper_Kind_Of_Number paper = PaperOfNumber(paper_number);
    // Papers 1 to 12 pass 1 as the row selector's last argument, and later papers pass 0. The
    // table row also depends on the section's resolution.
    if (source == Definition_Source::defaults)
        return paper_default_table[DefaultsRowOfPaper(paper_number - 1, resolution,
                                                      paper_number <= 12 ? 1 : 0)];
    Paper_Settings settings{};
    LoadPaperSettings(paper.paper_index, resolution, paper.cartridge, settings, paper.colour);
    return settings;
}

// Writes one paper as three lines: the open tag indented four spaces, the formatted values
// indented six, then the close tag.
void append_paper(Bounded_Text& document, int paper_number, const Paper_Settings& settings) {
    const Paper_Name paper_name = PaperName(paper_number);
    const std::string_view name = paper_name.data();
    char line[paper_line_capacity];
    FormatPaperBlock(line, sizeof line, settings);
    document.append("    <");
    document.append(name);
    document.append(">\n      ");
    document.append(line);
    document.append("\n    </");
    document.append(name);
    document.append(">\n");
}

} // namespace

bool ValidateDefinitionText(const char* text) noexcept {
    const std::string_view whole = text;
    // Each part is checked with &= instead of returning early. A section whose content reaches
    // definition_section_capacity counts as missing.
    bool valid = find_element(whole, "<velko>", "</velko>").has_value();
    for (const Definition_Section& section : definition_sections) {
        const std::optional<std::string_view> content = element_content(
            whole, section.open_tag, section.close_tag, definition_section_capacity);
        valid &= content.has_value();
        if (content)
            valid &= sections_hold_every_paper(*content);
    }
    return valid;
}

// The root, then for each section its open tag, papers 1 to paper_number_count formatted at that
// section's resolution, and its close tag.
std::size_t WriteDefinitionText(Definition_Source source) noexcept {
    Bounded_Text document(DefinitionText, definition_text_capacity);
    document.append("<velko>\n");
    for (const Definition_Section& section : definition_sections) {
        document.append("  ");
        document.append(section.open_tag);
        document.append("\n");
        for (int number = 1; number <= paper_number_count; ++number)
            append_paper(document, number, settings_of(source, number, section.resolution));
        document.append("  ");
        document.append(section.close_tag);
        document.append("\n");
    }
    document.append("</velko>\n");
    // The length written; the caller uses it as the byte count of the document.
    return document.size();
}
