// Palettes on shared, copy-on-write entries, and colour cubes installed in
// them.
#include "odrin/alloc_testing.h"
#include "odrin/palette.h"

#include <gtest/gtest.h>

namespace {

// TearDown resets the allocation-failure setting, so a test that arms fail_allocation cannot make
// a later test's allocations fail.
class Palette : public ::testing::Test {
  protected:
    void TearDown() override { odrin::alloc_testing::reset(); }
};

TEST_F(Palette, NewPaletteReadsZeroAndRefusesIndicesOutside) {
    ZT_Palette palette;
    EXPECT_EQ(palette.get_entry(0), 0u);
    EXPECT_EQ(palette.get_entry(255), 0u);
    // Valid indices run from 0 to 255. Outside that range set_entry answers false and get_entry
    // answers 0.
    EXPECT_FALSE(palette.set_entry(-1, 1));
    EXPECT_FALSE(palette.set_entry(256, 1));
    EXPECT_EQ(palette.get_entry(256), 0u);
    EXPECT_TRUE(palette.set_entry(255, 0xFF123456u));
    EXPECT_EQ(palette.get_entry(255), 0xFF123456u);
}

TEST_F(Palette, CopiesShareEntriesUntilOneIsWritten) {
    ZT_Palette original;
    ASSERT_TRUE(original.set_entry(3, 0xFF0000FFu));
    ZT_Palette copy(original);
    EXPECT_TRUE(copy.shares_entries_with(original));
    // The first write to a shared copy gives that copy entries of its own, so the original keeps
    // 0xFF0000FF.
    ASSERT_TRUE(copy.set_entry(3, 0xFFFF0000u));
    EXPECT_FALSE(copy.shares_entries_with(original));
    EXPECT_EQ(original.get_entry(3), 0xFF0000FFu);
    EXPECT_EQ(copy.get_entry(3), 0xFFFF0000u);

    ZT_Palette assigned;
    assigned = original;
    EXPECT_TRUE(assigned.shares_entries_with(original));
}

TEST_F(Palette, WriteWithoutMemoryIsRefusedAndChangesNothing) {
    ZT_Palette original;
    ASSERT_TRUE(original.set_entry(0, 7));
    ZT_Palette copy(original);
    // The allocation that copy-on-write needs is made to fail. The write is then refused, and the
    // copy still shares the original's entries.
    odrin::alloc_testing::fail_allocation(1);
    EXPECT_FALSE(copy.set_entry(0, 9));
    EXPECT_EQ(copy.get_entry(0), 7u);
    EXPECT_TRUE(copy.shares_entries_with(original));
}

TEST_F(Palette, CubeFillsItsEntriesFromTheFirstOn) {
    ZT_Palette palette;
    ASSERT_TRUE(palette.set_entry(0, 0xFFABCDEFu));
    // Six levels per channel make 216 colours in entries 1 to 216, stepping by 0x33 per level.
    // Entry 2 is blue level 1, entry 7 (1 + 6) is green level 1, entry 37 (1 + 36) is red level 1,
    // and entry 216 (1 + 215) has every channel at level 5, which is 0xFF.
    ZT_Color_Cube cube({6, 6, 6}, 1.0f, 1);
    ASSERT_TRUE(palette.install(cube));
    EXPECT_EQ(palette.get_entry(0), 0xFFABCDEFu);
    EXPECT_EQ(palette.get_entry(1), 0xFF000000u);
    EXPECT_EQ(palette.get_entry(2), 0xFF000033u);  // blue varies fastest
    EXPECT_EQ(palette.get_entry(7), 0xFF003300u);  // then green
    EXPECT_EQ(palette.get_entry(37), 0xFF330000u); // then red
    EXPECT_EQ(palette.get_entry(216), 0xFFFFFFFFu);
    EXPECT_EQ(palette.get_entry(217), 0u);
}

TEST_F(Palette, CubeThatDoesNotFitOrFindsNoMemoryIsRefused) {
    ZT_Palette palette;
    ASSERT_TRUE(palette.set_entry(40, 5));
    struct Case {
        const char* name;
        ZT_Color_Cube cube;
        std::size_t failing_allocation;
    };
    const Case cases[] = {
        {"one entry too many", ZT_Color_Cube({6, 6, 6}, 1.0f, 41), 0},
        {"negative first entry", ZT_Color_Cube({2, 2, 2}, 1.0f, -1), 0},
        {"no memory", ZT_Color_Cube({6, 6, 6}, 1.0f, 1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        odrin::alloc_testing::fail_allocation(c.failing_allocation);
        EXPECT_FALSE(palette.install(c.cube));
        // After each refusal, entries 40 and 41 are as before, so install writes nothing unless it
        // succeeds as a whole.
        EXPECT_EQ(palette.get_entry(40), 5u);
        EXPECT_EQ(palette.get_entry(41), 0u);
        odrin::alloc_testing::reset();
    }
    EXPECT_TRUE(palette.install(ZT_Color_Cube({6, 6, 6}, 1.0f, 40)));
}

TEST_F(Palette, CubeKeepsItsLevelsWithinRange) {
    // Level counts below 2 are raised to 2 and those above 256 are cut to 256. A gamma that is not
    // positive becomes 1.0.
    ZT_Color_Cube cube({0, 1, 300}, -2.0f, 0);
    EXPECT_EQ(cube.get_levels(), (ZT_Int_RGB{2, 2, 256}));
    EXPECT_EQ(cube.get_gamma(), 1.0f);
    cube.set_levels({6, 6, 6});
    EXPECT_EQ(cube.get_entry_count(), 216);
    // With 216 entries the colours are indexed 0 to 215, so index 216 answers 0.
    EXPECT_EQ(cube.get_color(216), 0u);
}

} // namespace
