/*
 * Tests the paper blocks: SplitIntoPaperBlocks fills PaperBlockBuffers with one text block per
 * paper, resolution, cartridge and colour mode found in a definition document, and
 * GetPaperBlockBuffer finds a block or returns null. StorePaperSettings formats values into a
 * block, and LoadPaperSettings reads them back. The lower-level ParsePaperBlock, FormatPaperBlock
 * and ExtractPaperBlock are checked alone for short input, short buffers and oversized blocks.
 * WriteDefinitionText rebuilds the document from the blocks in one fixed layout.
 */
#include "definition_document.h"
#include "definition_samples.h"
#include "paper_blocks.h"
#include "paper_defaults.h"
#include "ui_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// In block order these are gamma, bothway, inkdensity, delaytime, feedoffset, vacuum, rolltension,
// paperthick, gap and mono, so 33 is the feed offset and 9 the thickness.
constexpr Paper_Settings some_values = {0, 1, -7, 12, 33, 2, 1, 9, 4, 1};

class PaperBlocksTest : public ::testing::Test {
  protected:
    // Every test starts from the blocks of the default document.
    void SetUp() override { SplitIntoPaperBlocks(default_document().c_str()); }

    static std::vector<char> all_blocks() {
        const char* first = PaperBlockBuffers[0];
        // Copies every byte of every block, so a store that should touch nothing can be checked by
        // comparing two copies.
        return {first, first + sizeof PaperBlockBuffers};
    }
};

TEST_F(PaperBlocksTest, PapersWithoutABlock) {
    const struct {
        const char* name;
        float resolution;
        int cartridge;
        int paper_index;
        int colour;
    } cases[] = {
        {"300 dpi", 300.0f, 0, 0, 1},
        {"Matte Black index 6", resolution_360, 0, 6, 1},
        {"monochrome Photo Black index 4", resolution_720, 1, 4, 0},
        {"a negative index", resolution_360, 0, -1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPaperBlockBuffer(c.resolution, c.cartridge, c.paper_index, c.colour), nullptr)
            << c.name;
        const std::vector<char> before = all_blocks();
        // With no block to write, the store must leave every byte unchanged, and the load must
        // leave the values it was given.
        StorePaperSettings(c.paper_index, c.resolution, c.cartridge, some_values, c.colour);
        EXPECT_EQ(all_blocks(), before) << c.name;
        Paper_Settings loaded = some_values;
        LoadPaperSettings(c.paper_index, c.resolution, c.cartridge, loaded, c.colour);
        EXPECT_EQ(loaded, some_values) << c.name;
    }
}

TEST_F(PaperBlocksTest, BlockOrderAndTheCartridgeRule) {
    EXPECT_EQ(GetPaperBlockBuffer(resolution_360, 0, 0, 1), PaperBlockBuffers[0]);
    EXPECT_EQ(GetPaperBlockBuffer(resolution_720, 0, 0, 1), PaperBlockBuffers[1]);
    EXPECT_EQ(GetPaperBlockBuffer(resolution_720, 1, 3, 0), PaperBlockBuffers[43]);
    // Cartridge 2 finds the same block as cartridge 1, and DefaultsRowIndex maps it to the same
    // row.
    EXPECT_EQ(GetPaperBlockBuffer(resolution_360, 2, 1, 1), GetPaperBlockBuffer(360, 1, 1, 1))
        << "cartridge 2 is Photo Black";
    EXPECT_EQ(DefaultsRowIndex(1, resolution_360, 2, 1), DefaultsRowIndex(1, resolution_360, 1, 1));
}

TEST_F(PaperBlocksTest, StoreThenLoadOneBlock) {
    StorePaperSettings(2, resolution_720, 1, some_values, 0);
    const char* block = GetPaperBlockBuffer(resolution_720, 1, 2, 0);
    EXPECT_STREQ(block, "<gamma>0</gamma><bothway>1</bothway><inkdensity>-7</inkdensity>"
                        "<delaytime>12</delaytime><feedoffset>33</feedoffset><vacuum>2</vacuum>"
                        "<rolltension>1</rolltension><paperthick>9</paperthick><gap>4</gap>"
                        "<mono>1</mono>");
    Paper_Settings loaded{};
    LoadPaperSettings(2, resolution_720, 1, loaded, 0);
    EXPECT_EQ(loaded, some_values);
    Paper_Settings other{};
    LoadPaperSettings(2, resolution_360, 1, other, 0);
    // Storing at 720 dpi leaves the 360 dpi block of the same paper holding its default row.
    EXPECT_EQ(other, paper_default_table[DefaultsRowIndex(2, resolution_360, 1, 0)])
        << "the other resolution's block is untouched";
}

TEST(ParsePaperBlock, StopsAtTheFirstMissingElement) {
    Paper_Settings settings = some_values;
    // Parsing stops at the missing inkdensity and returns false; the delaytime that comes after it
    // is never read.
    EXPECT_FALSE(
        ParsePaperBlock("<gamma>5</gamma><bothway>6</bothway><delaytime>8</delaytime>", settings));
    EXPECT_EQ(settings.gamma, 5);
    EXPECT_EQ(settings.bothway, 6);
    EXPECT_EQ(settings.inkdensity, some_values.inkdensity);
    EXPECT_EQ(settings.delaytime, some_values.delaytime) << "read no further";
}

TEST(FormatPaperBlock, LongestValuesFitTheLineAndShortBuffersAreRefused) {
    // INT32_MIN has the longest decimal form, so setting it in every field gives the longest block
    // that can be formatted.
    const Paper_Settings extremes = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN,
                                     INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    char line[paper_line_capacity + 1];
    // The byte past the capacity is filled with 'x' as well, so a write beyond the capacity would
    // show.
    std::memset(line, 'x', sizeof line);
    ASSERT_TRUE(FormatPaperBlock(line, paper_line_capacity, extremes));
    // The longest block, with its terminator, fills the capacity exactly.
    EXPECT_EQ(std::strlen(line), paper_line_capacity - 1);
    EXPECT_EQ(line[paper_line_capacity], 'x');
    Paper_Settings read{};
    ASSERT_TRUE(ParsePaperBlock(line, read));
    EXPECT_EQ(read, extremes);

    // One byte less than needed is refused, and the line is left as an empty string.
    EXPECT_FALSE(FormatPaperBlock(line, paper_line_capacity - 1, some_values));
    EXPECT_STREQ(line, "");
}

TEST(ExtractPaperBlock, MissingOrOversizedBlocksLeaveTheDestination) {
    const std::string base = default_document();
    // 8,192 spaces inserted after the paper02 tag make that block larger than a destination can
    // hold.
    const std::string oversized = replaced(base, "<paper02>", "<paper02>" + std::string(8192, ' '));
    const struct {
        const char* name;
        const std::string& text;
        const char* paper;
        const char* section;
    } cases[] = {
        {"no such paper", base, "paper23", "dpi360"},
        {"no such section", base, "paper01", "dpi300"},
        {"a block of 8,192 bytes", oversized, "paper02", "dpi360"},
    };
    for (const auto& c : cases) {
        char destination[paper_block_capacity] = "kept";
        EXPECT_EQ(ExtractPaperBlock(c.text.c_str(), c.paper, c.section, destination), -1) << c.name;
        EXPECT_STREQ(destination, "kept") << c.name;
    }
    char destination[paper_block_capacity];
    ASSERT_EQ(ExtractPaperBlock(base.c_str(), "paper12", "dpi720", destination), 0);
    // The extracted block keeps the newline and indentation that follow its section tag.
    EXPECT_EQ(std::string(destination).substr(0, 14), "\n      <gamma>");
}

TEST(WriteDefinitionText, BlocksOfAReshapedDocumentGiveTheCanonicalLayout) {
    const std::string reshaped = reshaped_document();
    ASSERT_TRUE(ValidateDefinitionText(reshaped.c_str()));
    SplitIntoPaperBlocks(reshaped.c_str());

    // The returned length must equal the length of the text written into DefinitionText.
    const std::size_t length = WriteDefinitionText(Definition_Source::paper_blocks);

    EXPECT_EQ(std::string(DefinitionText), canonical_sample_document());
    EXPECT_EQ(length, std::strlen(DefinitionText));
}

} // namespace
