// The opening: the working copy of the Advanced Definitions file, its paper
// blocks and the shared screen palette.
#include "custom_settings_fixture.h"
#include "definition_samples.h"

#include "paper_blocks.h"
#include "paper_defaults.h"
#include "ui_state.h"

#include "win32/testing.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

using namespace ui_testing;

// The exact size of default_document(). The padding case below builds a 45,055-byte file from it.
constexpr std::size_t default_document_size = 10887;

class Custom_Settings_Opening : public Custom_Settings_Test {
  protected:
    // Opens and closes the dialog; the message boxes it showed.
    std::vector<automation::MessageBoxRecord> open_once() {
        // Only boxes shown during this opening are returned, since the record builds up over the
        // test.
        const auto before = automation::message_boxes_shown().size();
        open_dialog();
        const auto& shown = automation::message_boxes_shown();
        return {shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()};
    }

    static Paper_Settings block_values(int paper_number, float resolution) {
        // Paper numbers 1 to 12 are colour and 13 onwards monochrome. Each group holds two
        // cartridges of six. For example, paper 9 gives colour, cartridge (9-1)>=6 so 1, and index
        // 8-6=2. Paper 22 gives monochrome, first 13, offset 9, cartridge 1 and index 3.
        const int colour = paper_number <= 12 ? 1 : 0;
        const int first = colour ? 1 : 13;
        const int cartridge = (paper_number - first) >= 6 ? 1 : 0;
        Paper_Settings settings{};
        EXPECT_TRUE(
            ParsePaperBlock(GetPaperBlockBuffer(resolution, cartridge,
                                                paper_number - first - 6 * cartridge, colour),
                            settings))
            << paper_number;
        return settings;
    }

    void expect_default_blocks() {
        // Every paper number is checked at both resolutions against the defaults row of that paper
        // and colour kind.
        for (int n = 1; n <= paper_number_count; ++n) {
            for (float resolution : {360.0f, 720.0f}) {
                const Paper_Settings* row =
                    DefaultsRow(DefaultsRowOfPaper(n - 1, resolution, n <= 12 ? 1 : 0));
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(block_values(n, resolution), *row) << n << " at " << resolution;
            }
        }
    }
};

TEST_F(Custom_Settings_Opening, FirstOpeningWritesTheDefaultsWithoutAMessage) {
    EXPECT_TRUE(open_once().empty());
    EXPECT_EQ(working_copy().size(), default_document_size);
    EXPECT_EQ(working_copy(), default_document());
    expect_default_blocks();
    std::string folder = folder_.host("velko/");
    // TempFolder uses backslashes and keeps its trailing separator, so the host path is converted
    // before the two are compared.
    std::replace(folder.begin(), folder.end(), '/', '\\');
    EXPECT_EQ(std::u16string(TempFolder), std::u16string(folder.begin(), folder.end()));
    EXPECT_EQ(std::u16string(WorkingCopyPath), std::u16string(TempFolder) + u"velko4xx6xx.px_");
}

TEST_F(Custom_Settings_Opening, ValidWorkingCopyIsUsedAsItIs) {
    put_working_copy(reshaped_document());
    EXPECT_TRUE(open_once().empty());
    EXPECT_EQ(working_copy(), reshaped_document()) << "not rewritten";
    EXPECT_EQ(block_values(9, 720.0f), sample_settings(9, 720.0f));
    EXPECT_EQ(block_values(22, 360.0f), sample_settings(22, 360.0f));
}

TEST_F(Custom_Settings_Opening, IncorrectWorkingCopyIsReportedOnceAndReplaced) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const std::vector<Case> cases = {
        {"an element missing", replaced(default_document(), "<vacuum>0</vacuum>", "", "<dpi720>")},
        {"empty", ""},
        {"45,056 bytes", std::string(45056, ' ')},
        {"45,055 bytes of padding", default_document() + std::string(45055 - 10887, ' ')},
    };
    for (const Case& c : cases) {
        start_over();
        put_working_copy(c.contents);
        const auto boxes = open_once();
        // Only the padded case is exactly 45,055 bytes, and it alone must be accepted. The file of
        // 45,056 spaces must be rejected.
        const bool valid = c.contents.size() == 45055;
        ASSERT_EQ(boxes.size(), valid ? 0u : 1u) << c.name;
        if (!valid) {
            EXPECT_EQ(boxes[0].text,
                      u"The contents of the definition file are incorrect.\nDefaults will be used.")
                << c.name;
            EXPECT_EQ(boxes[0].caption, u"Custom Properties Error") << c.name;
            EXPECT_EQ(boxes[0].icon, static_cast<UINT>(MB_ICONERROR)) << c.name;
            EXPECT_EQ(boxes[0].buttons, static_cast<UINT>(MB_OK)) << c.name;
            // After the single error box the incorrect copy is replaced with the default document,
            // and the defaults are in use.
            EXPECT_EQ(working_copy(), default_document()) << c.name;
            expect_default_blocks();
        }
    }
}

TEST_F(Custom_Settings_Opening, ShorterCopyAfterALongerOneIsReadAlone) {
    // The first half of a valid document is not one, whatever the text held
    // before.
    const std::string longer = canonical_sample_document();
    put_working_copy(longer);
    EXPECT_TRUE(open_once().empty());
    // The truncated file is read by itself, so it fails validation after an opening that accepted
    // the full document.
    put_working_copy(longer.substr(0, longer.size() / 2));
    EXPECT_EQ(open_once().size(), 1u);
    EXPECT_EQ(working_copy(), default_document());
}

TEST_F(Custom_Settings_Opening, FailedReadOrHugeCopyCountsAsIncorrect) {
    put_working_copy(default_document());
    // Only the next read comes back short, so the file itself stays valid.
    win32::testing::short_read_at(1, 100);
    EXPECT_EQ(open_once().size(), 1u) << "a short read";

    // start_over keeps the file, so the resize applies to the default document that was just
    // rewritten.
    start_over();
    // This makes a sparse file of 2^31 bytes, which is too large to be accepted whatever it holds.
    std::filesystem::resize_file(working_copy_host_path(), 2147483648ULL); // sparse
    EXPECT_EQ(open_once().size(), 1u) << "2 GB";
    EXPECT_EQ(working_copy(), default_document());
}

TEST_F(Custom_Settings_Opening, WorkingCopyThatDoesNotOpenIsNotReported) {
    // This creates the private velko folder, and the file is then replaced by a directory of the
    // same name.
    put_working_copy("");
    std::filesystem::remove(working_copy_host_path());
    std::filesystem::create_directories(working_copy_host_path());
    EXPECT_TRUE(open_once().empty());
    EXPECT_TRUE(std::filesystem::is_directory(working_copy_host_path())) << "left alone";
    expect_default_blocks();
}

// A link is never followed: the file behind it stays as it was, and a file of
// its own replaces the link.
TEST_F(Custom_Settings_Opening, LinkedWorkingCopyIsReplacedNotFollowed) {
    struct Case {
        const char* name;
        bool target_exists;
    };
    for (const Case c : {Case{"to a valid document", true}, Case{"to nothing", false}}) {
        start_over();
        // This creates the velko folder with owner-only permissions before the file is replaced by
        // a link.
        put_working_copy("");
        std::filesystem::remove(working_copy_host_path());
        const std::string target = folder_.host(c.target_exists ? "elsewhere" : "absent");
        if (c.target_exists)
            folder_.put("elsewhere", canonical_sample_document());
        std::filesystem::create_symlink(target, working_copy_host_path());

        EXPECT_EQ(open_once().size(), 1u) << c.name;
        EXPECT_FALSE(std::filesystem::is_symlink(working_copy_host_path())) << c.name;
        EXPECT_EQ(working_copy(), default_document()) << c.name;
        // The link's target is neither created nor removed, and an existing target keeps its
        // contents.
        EXPECT_EQ(std::filesystem::exists(target), c.target_exists) << c.name;
        if (c.target_exists) {
            EXPECT_EQ(folder_.contents("elsewhere"), canonical_sample_document()) << c.name;
        }
        expect_default_blocks();
    }
}

TEST_F(Custom_Settings_Opening, TrueColourDisplayGetsNoScreenPalette) {
    // The palette is process-wide, so an earlier opening may already have made it, and this test
    // checks only that it does not change.
    CPalette* const before = ScreenPalette.get();
    open_once();
    EXPECT_EQ(ScreenPalette.get(), before) << "null unless an earlier opening made it";
}

TEST_F(Custom_Settings_Opening, PaletteDisplayGetsOneScreenPaletteWithCubeAndGreys) {
    // The palette is made at most once per process, so a palette made earlier cannot be checked
    // for creation here.
    if (ScreenPalette.get() != nullptr)
        GTEST_SKIP() << "an earlier test of this process made the screen palette";
    automation::set_palette_display(true);
    open_once();
    CPalette* const created = ScreenPalette.get();
    ASSERT_NE(created, nullptr);
    open_once();
    EXPECT_EQ(ScreenPalette.get(), created) << "made once per process";

    std::vector<PALETTEENTRY> entries(256);
    ASSERT_EQ(created->GetPaletteEntries(0, 256, entries.data()), 256u);
    std::vector<PALETTEENTRY> system(256);
    {
        CDC screen;
        ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
        // A memory DC compatible with the screen reads the system palette. The DC is deleted when
        // the block ends.
        ASSERT_EQ(GetSystemPaletteEntries(screen, 0, 256, system.data()), 256u);
    }
    automation::set_palette_display(false);

    auto same = [](const PALETTEENTRY& a, const PALETTEENTRY& b) {
        return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue &&
               a.peFlags == b.peFlags;
    };
    // The first and last ten entries are the system's, so spot checks at 0, 9, 236 and 255 compare
    // them.
    for (int i : {0, 9, 236, 255})
        EXPECT_TRUE(same(entries[i], system[i])) << "system entry " << i;
    std::vector<int> cube_levels;
    // Entries 10 to 225 are 216 = 6×6×6 colours, so red takes six distinct levels.
    for (int i = 10; i < 226; ++i) {
        EXPECT_EQ(entries[i].peFlags, PC_NOCOLLAPSE) << i;
        cube_levels.push_back(entries[i].peRed);
    }
    std::sort(cube_levels.begin(), cube_levels.end());
    cube_levels.erase(std::unique(cube_levels.begin(), cube_levels.end()), cube_levels.end());
    EXPECT_EQ(cube_levels.size(), 6u) << "six levels of red";
    const BYTE greys[] = {0, 28, 56, 85, 113, 141, 170, 198, 226, 255};
    // Entries 226 to 235 are ten greys that rise from 0 to 255.
    for (int k = 0; k < 10; ++k) {
        const PALETTEENTRY& grey = entries[226 + k];
        EXPECT_TRUE(same(grey, PALETTEENTRY{greys[k], greys[k], greys[k], PC_NOCOLLAPSE}))
            << "grey " << k;
    }
}

} // namespace
