/*
 * Checks that ScreenPalette builds its palette from the first LOGPALETTE given to create_once,
 * then keeps that same CPalette and ignores later ones.
 */
#include "ui_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// LOGPALETTE already holds one entry, hence 255 more. The caller's storage holds the bytes and
// must outlive each use.
LOGPALETTE* grey_palette(std::vector<unsigned char>& storage, BYTE level) {
    storage.assign(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY), 0);
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = 256;
    for (int i = 0; i < 256; ++i)
        palette->palPalEntry[i] = {level, level, level, 0};
    return palette;
}

TEST(ScreenPalette, IsCreatedOnceAndKept) {
    // The palette is process-wide and kept, so a second creation cannot be tested.
    if (ScreenPalette.get() != nullptr)
        GTEST_SKIP() << "an earlier test of this process made the screen palette";
    std::vector<unsigned char> first_storage;
    std::vector<unsigned char> second_storage;

    ASSERT_TRUE(ScreenPalette.create_once(grey_palette(first_storage, 10)));
    CPalette* created = ScreenPalette.get();
    ASSERT_NE(created, nullptr);
    ASSERT_TRUE(ScreenPalette.create_once(grey_palette(second_storage, 200)));

    EXPECT_EQ(ScreenPalette.get(), created);
    PALETTEENTRY entry{};
    ASSERT_EQ(created->GetPaletteEntries(0, 1, &entry), 1u);
    // The first entry is still 10, not the second call's 200.
    EXPECT_EQ(entry.peRed, 10);
}

} // namespace
