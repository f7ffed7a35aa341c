/*
 * Checks the default definition document that WriteDefinitionText builds from the defaults. One
 * test pins its exact bytes: size, line count, indentation, tag spelling and line endings. The
 * other validates it, splits it into paper blocks and reads every paper back at both resolutions,
 * expecting the same row of paper_default_table that DefaultsRowIndex selects.
 */
#include "definition_document.h"
#include "definition_samples.h"
#include "paper_blocks.h"
#include "paper_defaults.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Splits on '\n' with getline, which drops each newline. A text that ends in '\n' therefore yields
// no empty last line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(DefaultDocument, ByteForByte) {
    const std::string document = default_document();
    EXPECT_EQ(document.size(), 10887u);
    EXPECT_EQ(document.back(), '\n');
    EXPECT_EQ(document.find('\r'), std::string::npos);

    const std::vector<std::string> lines = lines_of(document);
    // Two root tags, and for each of the two resolutions two section tags plus 22 papers of three
    // lines each (open tag, element line, close tag): 2 + 2 × 68 = 138 lines.
    ASSERT_EQ(lines.size(), 2u + 2 * (2 + 22 * 3));
    EXPECT_EQ(lines[0], "<velko>");
    EXPECT_EQ(lines[1], "  <dpi360>");
    EXPECT_EQ(lines[2], "    <paper01>");
    EXPECT_EQ(lines[3], "      <gamma>1</gamma><bothway>1</bothway><inkdensity>0</inkdensity>"
                        "<delaytime>0</delaytime><feedoffset>0</feedoffset><vacuum>0</vacuum>"
                        "<rolltension>0</rolltension><paperthick>1</paperthick><gap>0</gap>"
                        "<mono>3</mono>");
    // Six spaces of indent plus the ten elements (16+20+26+24+26+18+28+26+12+14 = 210 bytes) make
    // 216.
    EXPECT_EQ(lines[3].size(), 216u);
    EXPECT_EQ(lines[lines.size() - 3], "    </paper22>");
    EXPECT_EQ(lines[lines.size() - 2], "  </dpi720>");
    EXPECT_EQ(lines[lines.size() - 1], "</velko>");
    // Paper numbers are padded to two digits, so paper09 is followed by paper10 and no three-digit
    // tag such as paper010 appears.
    EXPECT_NE(document.find("    <paper09>\n"), std::string::npos);
    EXPECT_NE(document.find("    </paper09>\n    <paper10>\n"), std::string::npos);
    EXPECT_EQ(document.find("paper010"), std::string::npos);
}

TEST(DefaultDocument, EachPaperHoldsItsDefaultRow) {
    const std::string document = default_document();
    ASSERT_TRUE(ValidateDefinitionText(document.c_str()));
    // The text is split once; every LoadPaperSettings call in the loop then reads from these
    // blocks.
    SplitIntoPaperBlocks(document.c_str());
    for (int number = 1; number <= paper_number_count; ++number) {
        const Paper_Kind_Of_Number paper = PaperOfNumber(number);
        for (const float resolution : {resolution_360, resolution_720}) {
            Paper_Settings read{};
            LoadPaperSettings(paper.paper_index, resolution, paper.cartridge, read, paper.colour);
            // Looks up the same paper index, resolution, cartridge and colour in the defaults
            // table, giving the row the read values must equal.
            const int row =
                DefaultsRowIndex(paper.paper_index, resolution, paper.cartridge, paper.colour);
            EXPECT_EQ(read, paper_default_table[row]) << "paper " << number << " at " << resolution;
        }
    }
}

} // namespace
