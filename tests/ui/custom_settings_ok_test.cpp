// OK and Cancel: the items written, the working copy rewritten, the other
// resolution's items from the document, and Export's permission.
#include "custom_settings_fixture.h"
#include "definition_samples.h"

#include "color_tables.h"
#include "custom_property_keys.h"
#include "ui_state.h"

#include "odrin/alloc_testing.h"
#include "win32/testing.h"

namespace {

using namespace ui_testing;

// Pairs the 360 dpi and 720 dpi keys of one setting with its Paper_Settings member, so that one
// table drives both what is offered and what is expected.
struct Per_Resolution_Key {
    std::u16string_view key_360;
    std::u16string_view key_720;
    std::int32_t Paper_Settings::*field;
};

const Per_Resolution_Key per_resolution_keys[] = {
    {custom_key::GammaMode_360, custom_key::GammaMode_720, &Paper_Settings::gamma},
    {custom_key::BothSideProcess_360, custom_key::BothSideProcess_720, &Paper_Settings::bothway},
    {custom_key::InkDensity_360, custom_key::InkDensity_720, &Paper_Settings::inkdensity},
    {custom_key::PathDelayTime_360, custom_key::PathDelayTime_720, &Paper_Settings::delaytime},
    {custom_key::FeedOffset_360, custom_key::FeedOffset_720, &Paper_Settings::feedoffset},
    {custom_key::VacuumIndex_360, custom_key::VacuumIndex_720, &Paper_Settings::vacuum},
    {custom_key::RollTensionMode_360, custom_key::RollTensionMode_720,
     &Paper_Settings::rolltension},
    {custom_key::PaperThick_360, custom_key::PaperThick_720, &Paper_Settings::paperthick},
    {custom_key::PlatenGapMode_360, custom_key::PlatenGapMode_720, &Paper_Settings::gap},
    {custom_key::MonoGammaMode_360, custom_key::MonoGammaMode_720, &Paper_Settings::mono},
};

class Ok_And_Cancel : public Custom_Settings_Test {
  protected:
    bool has_item(std::u16string_view key) const {
        return definition_->get_plotter_configuration()->get_custom_configuration()->find_item(
                   key) != nullptr;
    }
};

// The current resolution's items take what the dialog shows, the other
// resolution's (configured, not offered) what the document holds for the
// paper there; a missing one is skipped.
TEST_F(Ok_And_Cancel, OtherResolutionTakesTheDocumentsValuesOfThePaper) {
    struct Case {
        const char* name;
        float resolution;
        bool shown_in_360_items;
        int paper = 2;
        bool other_from_document = true;
        std::u16string_view missing = {};
    };
    // Only the first case leaves an item out. Its 720 dpi mono gamma item is never configured, so
    // the dialog must not create it. The last case's paper index 9 lies past the list, so the
    // other resolution keeps the value 99 it was given.
    const Case cases[] = {
        {"360 dpi", 360.0f, true, 2, true, custom_key::MonoGammaMode_720},
        {"720 dpi", 720.0f, false},
        {"300 dpi keeps the 720 dpi items and has 360 dpi blocks", 300.0f, false},
        {"a paper beyond its list has no block", 360.0f, true, 9, false},
    };
    // The values follow the member order of Paper_Settings and are read back through each key's
    // member pointer.
    const Paper_Settings shown = {1, 0, -12, 7, 33, 2, 3, 9, 4, 1};
    constexpr std::int32_t untouched = 99;
    for (const Case& c : cases) {
        start_over();
        select_mode(colour, c.resolution);
        put_working_copy(canonical_sample_document());
        set_offered(custom_key::PaperKindMode_mk_color, c.paper);
        for (const Per_Resolution_Key& key : per_resolution_keys) {
            // In the 300 dpi case the 720 dpi keys are the shown ones, as they are in the 720 dpi
            // case.
            const auto [current, other] = c.shown_in_360_items
                                              ? std::pair(key.key_360, key.key_720)
                                              : std::pair(key.key_720, key.key_360);
            set_offered(current, shown.*key.field);
            // Other-resolution items are configured only and never offered, and 99 shows whether
            // OK overwrote them.
            if (other != c.missing)
                configure_long(other, untouched);
        }
        EXPECT_EQ(run_modal({automation::select(IDC_GAMMA, 0), automation::click(IDOK)}), IDOK)
            << c.name;

        const float other_resolution = c.shown_in_360_items ? 720.0f : 360.0f;
        // The paper index is zero-based and sample_settings takes a paper number, so index 2 reads
        // paper 3.
        const Paper_Settings document = sample_settings(c.paper + 1, other_resolution);
        for (const Per_Resolution_Key& key : per_resolution_keys) {
            const auto [current, other] = c.shown_in_360_items
                                              ? std::pair(key.key_360, key.key_720)
                                              : std::pair(key.key_720, key.key_360);
            // The script selected entry 0 of IDC_GAMMA, so the gamma item expects 0. Every other
            // item keeps its shown value.
            const std::int32_t chosen = key.field == &Paper_Settings::gamma ? 0 : shown.*key.field;
            EXPECT_EQ(long_value(current), chosen) << c.name;
            if (other == c.missing)
                EXPECT_FALSE(has_item(other)) << c.name << ": not created";
            else
                EXPECT_EQ(long_value(other),
                          c.other_from_document ? document.*key.field : untouched)
                    << c.name;
        }
    }
}

// The paper indices go to the items of the device kind in use; the other
// kind's items would read the other values if they were written.
TEST_F(Ok_And_Cancel, PaperIndicesGoToTheItemsOfTheDeviceKind) {
    using namespace custom_key;
    struct Case {
        const char* name;
        std::int32_t color_value;
        std::int32_t mk_color, pk_color, mk_mono, pk_mono;
    };
    const Case cases[] = {
        {"colour", colour, 3, 4, 5, 1},
        {"monochrome", monochrome, 5, 4, 3, 1},
    };
    for (const Case& c : cases) {
        start_over();
        select_mode(c.color_value, 360.0f);
        // Every kind starts with a known index, so only the kind in use may change to the selected
        // 3. With colour that is mk_color, which goes from 5 to 3; with monochrome it is mk_mono,
        // which also goes from 5 to 3.
        set_offered(PaperKindMode_mk_color, 5);
        set_offered(PaperKindMode_pk_color, 4);
        set_offered(PaperKindMode_mk_mono, 5);
        set_offered(PaperKindMode_pk_mono, 1);
        EXPECT_EQ(run_modal({automation::select(IDC_PAPER_TYPE, 3), automation::click(IDOK)}),
                  IDOK);
        EXPECT_EQ(long_value(PaperKindMode_mk_color), c.mk_color) << c.name;
        EXPECT_EQ(long_value(PaperKindMode_pk_color), c.pk_color) << c.name;
        EXPECT_EQ(long_value(PaperKindMode_mk_mono), c.mk_mono) << c.name;
        EXPECT_EQ(long_value(PaperKindMode_pk_mono), c.pk_mono) << c.name;
    }
}

TEST_F(Ok_And_Cancel, ColourListsAndSwitchesAreWrittenFromTheControls) {
    using namespace custom_key;
    configure_boolean(RASTER_ChangeColor, true);
    configure_boolean(RASTER_ConvertColor1, true);
    configure_boolean(RASTER_Draw2Black, false);
    // Neither value needs to match a list entry. Only Compare1 is picked, so Swap1 must keep
    // 0xFEFEFE.
    configure_long(RASTER_RGB_Compare1_IndexColor, 0x0000FF);
    configure_long(RASTER_RGB_Swap1_IndexColor, 0xFEFEFE);
    constexpr int black_entry = 7;
    EXPECT_EQ(run_modal({automation::pick(IDC_COMPARE1, black_entry),
                         automation::check(IDC_CONVERT_COLOR2, true), automation::click(IDOK)}),
              IDOK);
    // Entry 7 of the list writes that entry's value from BasicColorValues.
    EXPECT_EQ(long_value(RASTER_RGB_Compare1_IndexColor), BasicColorValues[black_entry]);
    EXPECT_EQ(long_value(RASTER_RGB_Swap1_IndexColor), 0xFEFEFE) << "Other Colors";
    EXPECT_EQ(long_value(RASTER_ChangeColor), 1);
    EXPECT_EQ(long_value(RASTER_ConvertColor1), 1);
    EXPECT_EQ(long_value(RASTER_Draw2Black), 0);
    // ConvertColor2 was checked in the dialog but never configured, and its absence after OK shows
    // that a switch's item is not created.
    EXPECT_FALSE(has_item(RASTER_ConvertColor2)) << "items are never created";
    // The item was configured as Boolean and must keep that type after OK, though long_value reads
    // it as 1 or 0.
    EXPECT_EQ(definition_->get_plotter_configuration()
                  ->get_custom_configuration()
                  ->find_item(RASTER_ChangeColor)
                  ->get_data()
                  ->get_type(),
              ZT_Custom_Data_Type::Boolean);
}

// Vellum Sheet with Matte Black shows no colour mode; the value is kept.
TEST_F(Ok_And_Cancel, ColourModeHiddenOnVellumSheetIsStillWritten) {
    set_offered(custom_key::ColorCorrectMode, 1);
    set_offered(custom_key::PaperKindMode_mk_color, 2);
    // Entry 1 of mk_papers is Vellum Sheet, so mk_color becomes 1 while the hidden colour mode
    // keeps its configured 1.
    EXPECT_EQ(run_modal({automation::select(IDC_PAPER_TYPE, 1), automation::click(IDOK)}), IDOK);
    EXPECT_EQ(long_value(custom_key::ColorCorrectMode), 1);
    EXPECT_EQ(long_value(custom_key::PaperKindMode_mk_color), 1);
}

// A value that cannot be allocated, or whose copy cannot be, skips its item
// alone.
TEST_F(Ok_And_Cancel, ValueThatCannotBeAllocatedSkipsItsItem) {
    // Failing the first or the second allocation after the inspect step covers both the value and
    // its copy.
    for (const std::size_t failing : {1, 2}) {
        start_over();
        set_offered(custom_key::ColorCorrectMode, 0);
        set_offered(custom_key::BothSideProcess_360, 0);
        EXPECT_EQ(
            run_modal({automation::select(IDC_COLOR_CORRECT_MODE, 1),
                       automation::click(IDC_BIDIRECTIONAL), automation::inspect([failing](HWND) {
                           odrin::alloc_testing::fail_allocation(failing);
                       }),
                       automation::click(IDOK)}),
            IDOK);
        // This is reset before the checks so that later allocations in the test are not affected.
        odrin::alloc_testing::reset();
        EXPECT_EQ(long_value(custom_key::ColorCorrectMode), 0) << failing;
        // Bidirectional went from 0 to 1 and is still written, which shows only the color-mode
        // item was skipped.
        EXPECT_EQ(long_value(custom_key::BothSideProcess_360), 1) << failing;
    }
}

// A working copy of another layout comes back in the canonical one.
TEST_F(Ok_And_Cancel, WorkingCopyIsRewrittenInTheCanonicalLayout) {
    put_working_copy(reshaped_document());
    const Paper_Settings first_paper = sample_settings(1, 360.0f);
    // The offered 360 dpi items hold paper 1's sample values.
    for (const Per_Resolution_Key& key : per_resolution_keys)
        set_offered(key.key_360, first_paper.*key.field);
    EXPECT_EQ(run_modal({automation::click(IDOK)}), IDOK);
    EXPECT_EQ(working_copy(), canonical_sample_document());
    // A successful OK also allows Export.
    EXPECT_EQ(DetailSettings.export_allowed, 1);
}

// A working copy that cannot be written is told, with the file and the
// system's reason, and commits nothing: the dialog stays open, and an OK once
// the file can be written commits all.
TEST_F(Ok_And_Cancel, UnwritableWorkingCopyIsToldAndKeepsTheDialogOpen) {
    const struct {
        const char* name;
        void (*fault)();
        const char16_t* reason;
    } cases[] = {
        {"cannot be created", [] { win32::testing::fail_open_at(1); }, u"Permission denied"},
        {"disk full", [] { win32::testing::fail_write_at(1, ERROR_DISK_FULL, 100); },
         u"No space left on device"},
        {"cannot be renamed", [] { win32::testing::fail_move_at(1); }, u"Permission denied"},
    };
    for (const auto& c : cases) {
        start_over();
        put_working_copy(reshaped_document());
        set_offered(custom_key::GammaMode_360, 0);
        // This runs while the dialog is still open after the failed OK. It checks for a single
        // error box that names the working copy and the system's reason, that the gamma item still
        // holds 0, that the file is whole and that Export is still off.
        const auto nothing_committed = [this, &c](HWND) {
            const auto& boxes = automation::message_boxes_shown();
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_EQ(boxes[0].caption, u"Custom Properties Error");
            EXPECT_NE(boxes[0].text.find(WorkingCopyPath), std::u16string::npos) << c.name;
            EXPECT_NE(boxes[0].text.find(c.reason), std::u16string::npos) << c.name;
            EXPECT_EQ(long_value(custom_key::GammaMode_360), 0) << c.name;
            EXPECT_EQ(working_copy(), reshaped_document()) << c.name << ": kept whole";
            EXPECT_EQ(DetailSettings.export_allowed, 0) << c.name;
        };
        EXPECT_EQ(
            run_modal({automation::select(IDC_GAMMA, 1),
                       automation::inspect([&c](HWND) { c.fault(); }), automation::click(IDOK),
                       automation::inspect(nothing_committed), automation::click(IDOK)}),
            IDOK)
            << c.name;
        win32::testing::reset();
        // After the second OK the selected gamma 1 is written and the file is rewritten from the
        // reshaped layout.
        EXPECT_EQ(long_value(custom_key::GammaMode_360), 1) << c.name;
        EXPECT_NE(working_copy(), reshaped_document()) << c.name;
    }
}

TEST_F(Ok_And_Cancel, WithoutItemsOkWritesNoItem) {
    EXPECT_EQ(run_modal({automation::click(IDOK)}), IDOK);
    EXPECT_TRUE(
        definition_->get_plotter_configuration()->get_custom_configuration()->get_items().empty());
}

// Cancel forbids Export even when nothing changed, and writes nothing.
TEST_F(Ok_And_Cancel, CancelWritesNothingAndForbidsExport) {
    struct Case {
        const char* name;
        automation::Script script;
    };
    const Case cases[] = {
        {"unchanged", {automation::click(IDCANCEL)}},
        {"after changes",
         {automation::select(IDC_GAMMA, 1), automation::select(IDC_PAPER_TYPE, 2),
          automation::cancel()}},
    };
    for (const Case& c : cases) {
        start_over();
        put_working_copy(reshaped_document());
        set_offered(custom_key::GammaMode_360, 0);
        // Export starts allowed, so the check below shows that Cancel turned it off.
        DetailSettings.export_allowed = 1;
        EXPECT_EQ(run_modal(c.script), IDCANCEL) << c.name;
        EXPECT_EQ(DetailSettings.export_allowed, 0) << c.name;
        EXPECT_EQ(long_value(custom_key::GammaMode_360), 0) << c.name;
        EXPECT_EQ(working_copy(), reshaped_document()) << c.name;
    }
}

} // namespace
