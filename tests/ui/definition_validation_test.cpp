/*
 * Checks ValidateDefinitionText against documents in many shapes, reading paper values back
 * through SplitIntoPaperBlocks and LoadPaperSettings. Accepted cases include reshaped layouts,
 * unparsable or out-of-range values, duplicate sections and elements, and content just under each
 * size limit. Rejected cases remove one element, block, section or root tag, or go one byte past a
 * limit: 1,023 versus 1,024 bytes for a block, 111 versus 112 for an element text, 8,191 versus
 * 8,192 for a section.
 */
#include "definition_document.h"
#include "definition_elements.h"
#include "definition_samples.h"
#include "paper_blocks.h"

#include <gtest/gtest.h>

namespace {

// `document` with spaces after the first `open_tag`, so that the element's
// content is `length` bytes long.
std::string padded(const std::string& document, const char* open_tag, const char* close_tag,
                   std::size_t length) {
    // Only the first occurrence of the tags is padded. In the default document, for example,
    // "<gamma>" is paper01's at 360 dpi.
    std::size_t content_start = 0;
    std::size_t content_end = 0;
    EXPECT_EQ(FindElement(document.c_str(), open_tag, close_tag, 0, content_start, content_end), 0);
    std::string result = document;
    // Spaces go before the old content. "<gamma>1</gamma>" padded to 111 gets 110 spaces, and the
    // value still reads 1 because leading whitespace is skipped.
    return result.insert(content_start, length - (content_end - content_start), ' ');
}

Paper_Settings read_paper(const std::string& document, int number, float resolution) {
    // The blocks must be split from this document before the load reads them.
    SplitIntoPaperBlocks(document.c_str());
    const Paper_Kind_Of_Number paper = PaperOfNumber(number);
    Paper_Settings settings{};
    LoadPaperSettings(paper.paper_index, resolution, paper.cartridge, settings, paper.colour);
    return settings;
}

// Paper 1's values at 360 dpi, as on the default document's first element line.
constexpr Paper_Settings default_paper01 = {1, 1, 0, 0, 0, 0, 0, 1, 0, 3};

TEST(ValidateDefinitionText, AcceptsAnyLayoutAndReadsItsValues) {
    const std::string base = default_document();
    // The whole dpi360 section, from its indented open tag up to the dpi720 section, used to put a
    // second copy before the document.
    const std::string first_dpi360 =
        base.substr(base.find("  <dpi360>"), base.find("  <dpi720>") - base.find("  <dpi360>"));
    const struct {
        const char* name;
        std::string document;
        int paper_number;
        float resolution;
        Paper_Settings expected;
    } cases[] = {
        {"the default document", base, 1, resolution_360, default_paper01},
        {"reshaped: reordered, several lines, text between, sections outside the root",
         reshaped_document(), 17, resolution_720, sample_settings(17, resolution_720)},
        {"a gamma of abc reads 0",
         replaced(base, "<gamma>1<", "<gamma>abc<"),
         1,
         resolution_360,
         {0, 1, 0, 0, 0, 0, 0, 1, 0, 3}},
        {"an ink density of -50",
         replaced(base, "<inkdensity>0<", "<inkdensity>-50<"),
         1,
         resolution_360,
         {1, 1, -50, 0, 0, 0, 0, 1, 0, 3}},
        {"a vacuum of 9 is not range-checked",
         replaced(base, "<vacuum>0<", "<vacuum>9<"),
         1,
         resolution_360,
         {1, 1, 0, 0, 0, 9, 0, 1, 0, 3}},
        {"a number beyond 32 bits saturates",
         replaced(base, "<feedoffset>0<", "<feedoffset>-123456789012<"),
         1,
         resolution_360,
         {1, 1, 0, 0, INT32_MIN, 0, 0, 1, 0, 3}},
        {"only the first of two dpi360 sections counts",
         replaced(first_dpi360, "<mono>3<", "<mono>4<") + base,
         1,
         resolution_360,
         {1, 1, 0, 0, 0, 0, 0, 1, 0, 4}},
        {"the first of duplicate elements counts",
         replaced(base, "<gap>0</gap>", "<gap>2</gap><gap>3</gap>"),
         1,
         resolution_360,
         {1, 1, 0, 0, 0, 0, 0, 1, 2, 3}},
        {"a block of 1,023 bytes", padded(base, "<paper05>", "</paper05>", 1023), 1, resolution_360,
         default_paper01},
        {"an element text of 111 bytes", padded(base, "<gamma>", "</gamma>", 111), 1,
         resolution_360, default_paper01},
        {"a section of 8,191 bytes", padded(base, "<dpi720>", "</dpi720>", 8191), 1, resolution_360,
         default_paper01},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ValidateDefinitionText(c.document.c_str())) << c.name;
        EXPECT_EQ(read_paper(c.document, c.paper_number, c.resolution), c.expected) << c.name;
    }
}

TEST(ValidateDefinitionText, RejectsMissingPartsAndContentBeyondItsLimit) {
    const std::string base = default_document();
    // First the root's open tag becomes a close tag, then the close tag after </dpi720> becomes an
    // open tag, so the root closes before it opens.
    const std::string root_close_first =
        replaced(replaced(base, "<velko>", "</velko>"), "</velko>\n", "<velko>\n", "</dpi720>");
    const struct {
        const char* name;
        std::string document;
    } cases[] = {
        {"empty", ""},
        {"one element missing in one paper of one resolution",
         replaced(base, "<vacuum>0</vacuum>", "", "<paper15>")},
        {"a block missing in the 720 dpi section",
         replaced(base, "<paper22>", "<paper23>", "<dpi720>")},
        {"a section missing", replaced(base, "<dpi720>", "<dpi721>")},
        {"no root element", replaced(base, "<velko>", "<velk0>")},
        {"the root close tag only before its open tag", root_close_first},
        {"the first dpi360 section is incomplete", "<dpi360></dpi360>" + base},
        {"a block of 1,024 bytes", padded(base, "<paper05>", "</paper05>", 1024)},
        {"an element text of 112 bytes", padded(base, "<gamma>", "</gamma>", 112)},
        {"a section of 8,192 bytes", padded(base, "<dpi720>", "</dpi720>", 8192)},
        {"cut short after an open tag", base.substr(0, base.find("<paper03>") + 9)},
        {"a NUL ends the text", replaced(base, "<paper20>", std::string("\0", 1), "<dpi720>")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ValidateDefinitionText(c.document.c_str())) << c.name;
}

} // namespace
