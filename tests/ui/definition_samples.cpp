/*
 * Builds the documents the tests compare against. The default one is captured from
 * WriteDefinitionText. The canonical one repeats that layout with sample_settings values, and the
 * reshaped one keeps the same values while changing order, whitespace and surrounding text.
 * replaced edits one occurrence and fails the running test when it is missing.
 */
#include "definition_samples.h"

#include "definition_document.h"
#include "ui_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

// For example element("gap", 2) gives "<gap>2</gap>".
std::string element(const char* name, std::int32_t value) {
    return "<" + std::string(name) + ">" + std::to_string(value) + "</" + name + ">";
}

std::string paper_tag(int number) {
    char tag[16];
    // %02d gives paper01 to paper22, matching the written tags.
    std::snprintf(tag, sizeof tag, "paper%02d", number);
    return tag;
}

} // namespace

std::string default_document() {
    WriteDefinitionText(Definition_Source::defaults);
    // DefinitionText is a shared buffer, so the document is copied out before another write
    // replaces it.
    return DefinitionText;
}

Paper_Settings sample_settings(int paper_number, float resolution) {
    // The shift of 100 at 720 dpi makes the two resolutions differ. Paper 17 at 720 gives {1, 0,
    // -117, 117, 53, 2, 1, 3, 2, 4}: 17 % 2, 1 − 1, −17 − 100, 17 + 100, 70 − 17, 17 % 5, 17 % 4,
    // 17 % 15 + 1, 17 % 5, 19 % 5.
    const int shift = resolution == resolution_720 ? 100 : 0;
    return {paper_number % 2,  1 - paper_number % 2,  -paper_number - shift, paper_number + shift,
            70 - paper_number, paper_number % 5,      paper_number % 4,      paper_number % 15 + 1,
            paper_number % 5,  (paper_number + 2) % 5};
}

// Must match WriteDefinitionText's output byte for byte: two-space section lines, four-space block
// tags, and one six-space line holding the ten elements in their written order.
std::string canonical_sample_document() {
    std::string document = "<velko>\n";
    for (const float resolution : {resolution_360, resolution_720}) {
        const std::string section = resolution == resolution_720 ? "dpi720" : "dpi360";
        document += "  <" + section + ">\n";
        for (int number = 1; number <= paper_number_count; ++number) {
            const Paper_Settings s = sample_settings(number, resolution);
            document += "    <" + paper_tag(number) + ">\n      ";
            document += element("gamma", s.gamma) + element("bothway", s.bothway) +
                        element("inkdensity", s.inkdensity) + element("delaytime", s.delaytime) +
                        element("feedoffset", s.feedoffset) + element("vacuum", s.vacuum) +
                        element("rolltension", s.rolltension) +
                        element("paperthick", s.paperthick) + element("gap", s.gap) +
                        element("mono", s.mono);
            document += "\n    </" + paper_tag(number) + ">\n";
        }
        document += "  </" + section + ">\n";
    }
    return document + "</velko>\n";
}

std::string reshaped_document() {
    // The root holds a CRLF and a note and closes before any section, so both sections lie outside
    // the root.
    std::string document = "<velko>\r\n  just a note\n</velko>\n";
    // 720 dpi comes first and papers run from 22 down to 1, reversing both orders of the canonical
    // layout.
    for (const float resolution : {resolution_720, resolution_360}) {
        const std::string section = resolution == resolution_720 ? "dpi720" : "dpi360";
        document += "<" + section + ">";
        for (int number = paper_number_count; number >= 1; --number) {
            const Paper_Settings s = sample_settings(number, resolution);
            const std::array<std::string, 10> elements = {
                element("mono", s.mono),
                element("gap", s.gap),
                element("paperthick", s.paperthick),
                element("rolltension", s.rolltension),
                element("vacuum", s.vacuum),
                element("feedoffset", s.feedoffset),
                element("delaytime", s.delaytime),
                element("inkdensity", s.inkdensity),
                element("bothway", s.bothway),
                element("gamma", s.gamma),
            };
            document += "\n\t<" + paper_tag(number) + ">";
            for (const std::string& e : elements)
                document += "\n " + e + " x";
            document += "\n</" + paper_tag(number) + "> trailing";
        }
        document += "\n</" + section + ">\n";
    }
    return document;
}

std::string replaced(std::string document, const std::string& from, const std::string& to,
                     const std::string& after) {
    // When `after` is absent, start becomes npos and is passed on, so the failure branch below is
    // taken.
    const std::size_t start = after.empty() ? 0 : document.find(after);
    const std::size_t at = start == std::string::npos ? start : document.find(from, start);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << from << "\" after \"" << after << "\"";
        return document;
    }
    return document.replace(at, from.size(), to);
}
