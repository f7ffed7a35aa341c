// Export and Import of the Advanced Definitions file: the file dialogs, the
// refusals with their messages, and what an accepted import changes.
#include "custom_settings_fixture.h"
#include "definition_samples.h"

#include "custom_property_keys.h"
#include "ui_state.h"

#include "win32/testing.h"

#include <filesystem>

namespace {

using namespace ui_testing;

// Message texts are compared exactly with the text of each message box.
constexpr const char16_t* export_not_allowed =
    u"You cannot export until the Custom Properties settings have been set.\n\n"
    u"Push the OK button to close Custom Properties,\n"
    u"then re-open Custom Properties to export.";
constexpr const char16_t* folder_refused = u"The selected folder cannot be used for export.";
constexpr const char16_t* working_copy_refused = u"You cannot import the selected file.";
constexpr const char16_t* kind_refused = u"You cannot import this kind of file.";
constexpr const char16_t* file_unreadable = u"The selected file cannot be read.";
constexpr const char16_t* contents_incorrect = u"Contents of the selected file are incorrect.";

// ASCII-only upper-casing, used to show that paths differing from the working copy or temporary
// folder only in case are still refused.
std::u16string upper(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return text;
}

class Import_Export : public Custom_Settings_Test {
  protected:
    // Presses a button of an open dialog, the file dialog answered with
    // `choice`; the texts of the message boxes it showed.
    std::vector<std::u16string> press(const CDlgCustomSettings& dialog, int button,
                                      std::optional<std::u16string> choice) {
        // Only the boxes shown after this count belong to this press.
        const std::size_t before = automation::message_boxes_shown().size();
        // The queued answer must be in place before the click, because the click opens the file
        // dialog.
        automation::queue_file_dialog(std::move(choice));
        EXPECT_TRUE(automation::perform(dialog.m_hWnd, automation::click(button)));
        std::vector<std::u16string> texts;
        const auto& shown = automation::message_boxes_shown();
        for (std::size_t i = before; i < shown.size(); ++i) {
            // Each box must be an error box with only an OK button, owned by the dialog.
            EXPECT_EQ(shown[i].caption, u"Custom Properties Error");
            EXPECT_EQ(shown[i].icon, static_cast<UINT>(MB_ICONERROR));
            EXPECT_EQ(shown[i].buttons, static_cast<UINT>(MB_OK));
            EXPECT_EQ(shown[i].owner, dialog.m_hWnd);
            texts.push_back(shown[i].text);
        }
        return texts;
    }

    // A file of the test's own, made with its folders.
    std::u16string put(const char* name, const std::string& bytes) {
        // Names such as "exports/velko4xx6xx.px_" need their folder to exist before the file can
        // be put.
        std::filesystem::create_directories(
            std::filesystem::path(folder_.host(name)).parent_path());
        folder_.put(name, bytes);
        return folder_.file(name);
    }

    using Texts = std::vector<std::u16string>;
};

TEST_F(Import_Export, FileDialogsAskForTheAdvancedDefinitionsFile) {
    struct Case {
        const char* name;
        int button;
        bool save;
        const char16_t* initial_file;
        DWORD flags;
        const char16_t* title;
    };
    const Case cases[] = {
        {"Export", IDC_EXPORT, true, u"velko4xx6xx.px_", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
         u"Select Folder"},
        {"Import", IDC_IMPORT, false, u"*.px_", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
         u"Select Advanced Definitions File to Import"},
    };
    // With the flag set, Export goes on to its file dialog instead of refusing.
    DetailSettings.export_allowed = 1;
    const auto dialog = open_dialog();
    for (const Case& c : cases) {
        EXPECT_TRUE(press(*dialog, c.button, std::nullopt).empty()) << c.name;
        // The last recorded dialog is the one this press opened.
        const win32::FileDialogRequest& request = automation::file_dialogs_shown().back().request;
        EXPECT_EQ(request.save, c.save) << c.name;
        EXPECT_TRUE(request.vista_style) << c.name;
        EXPECT_EQ(request.filter, u"Advanced Definitions (velko4xx6xx.px_)|*.px_||") << c.name;
        EXPECT_EQ(request.default_extension, u"px_") << c.name;
        EXPECT_EQ(request.initial_file, c.initial_file) << c.name;
        EXPECT_EQ(request.initial_folder, u"c:\\") << c.name;
        EXPECT_EQ(request.flags, c.flags) << c.name;
        EXPECT_EQ(request.title, c.title) << c.name;
    }
    // One dialog per press, none more.
    EXPECT_EQ(automation::file_dialogs_shown().size(), 2u);
}

// Export goes only after an OK, until Cancel forbids it again; then it
// shows no file dialog.
TEST_F(Import_Export, ExportFollowsTheLastOkOrCancel) {
    // Stored gamma 0, so the value 1 chosen before OK is seen in the committed working copy.
    set_offered(custom_key::GammaMode_360, 0);
    const std::u16string earlier = put("exports/velko4xx6xx.px_", "older copy");
    const std::u16string typed = folder_.file("exports/another name.txt");
    {
        const auto dialog = open_dialog();
        // Before any OK, Export is refused without a file dialog, as the next check confirms.
        EXPECT_EQ(press(*dialog, IDC_EXPORT, typed), Texts{export_not_allowed});
    }
    EXPECT_TRUE(automation::file_dialogs_shown().empty());

    EXPECT_EQ(run_modal({automation::select(IDC_GAMMA, 1), automation::click(IDOK)}), IDOK);
    // The working copy as OK left it, which the export must reproduce.
    const std::string committed = working_copy();
    {
        const auto dialog = open_dialog();
        EXPECT_TRUE(press(*dialog, IDC_EXPORT, typed).empty());
    }
    // The typed name "another name.txt" only gives the folder: the copy goes to velko4xx6xx.px_
    // there, overwriting the older copy, and the typed name is not created.
    EXPECT_EQ(folder_.contents("exports/velko4xx6xx.px_"), committed) << "overwritten";
    EXPECT_NE(committed.find("<gamma>1</gamma>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder_.host("exports/another name.txt")));

    EXPECT_EQ(run_modal({automation::click(IDCANCEL)}), IDCANCEL);
    const std::size_t dialogs = automation::file_dialogs_shown().size();
    const auto dialog = open_dialog();
    // After Cancel, Export is refused again and the file dialog count stays the same.
    EXPECT_EQ(press(*dialog, IDC_EXPORT, typed), Texts{export_not_allowed});
    EXPECT_EQ(automation::file_dialogs_shown().size(), dialogs);
}

// The temporary folder, in any case, and folders beyond the path limits are
// no targets.
TEST_F(Import_Export, ExportRefusesTheTemporaryFolderAndOverlongPaths) {
    const auto dialog = open_dialog();
    DetailSettings.export_allowed = 1;
    // The scratch folder's path, used as the prefix that sets each choice's length.
    const std::u16string folder = folder_.file("");
    struct Case {
        const char* name;
        std::u16string choice;
    };
    // Folder 256 is folder + (256 − size − 1) fillers + "\\" = 256 characters including the
    // separator. Name 256 is 256 'n' before ".px_". The 1,024 case fills the whole path to 1,024.
    const Case cases[] = {
        {"the temporary folder", upper(TempFolder) + u"mine.px_"},
        {"a folder of 256 characters",
         folder + std::u16string(256 - folder.size() - 1, u'f') + u"\\velko4xx6xx.px_"},
        {"a name of 256 characters", folder + std::u16string(256, u'n') + u".px_"},
        {"a path of 1,024 characters",
         folder + u"x." + std::u16string(1024 - folder.size() - 2, u'e')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(press(*dialog, IDC_EXPORT, c.choice), Texts{folder_refused}) << c.name;
    }
    // Within the limits the copy is tried; beyond the window system's path
    // limit it fails, and that is told.
    const std::u16string longest_folder =
        folder + std::u16string(255 - folder.size() - 1, u'f') + u"\\";
    // The folder is 255 characters including its separator, and the 255-character name is ignored.
    // The copy goes to velko4xx6xx.px_ in that folder. The full path passes the checks but exceeds
    // the system's limit, so the copy fails and its error text is shown after the target path.
    const Texts told = press(*dialog, IDC_EXPORT, longest_folder + std::u16string(255, u'n'));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].starts_with(u"The definition file cannot be exported:\n" + longest_folder +
                                    u"velko4xx6xx.px_\n"));
    EXPECT_TRUE(told[0].ends_with(u"File name too long."));
}

// Every refusal shows its message and changes nothing: neither the working
// copy nor the dialog's values.
TEST_F(Import_Export, ImportRefusesWhatItCannotUse) {
    // Each refusal below is checked against this working copy and the values the dialog opened
    // with.
    put_working_copy(canonical_sample_document());
    const auto dialog = open_dialog();
    // Renames only the first <vacuum> after <paper05>, so a single element of one paper at one
    // resolution is missing.
    const std::string lacking =
        replaced(canonical_sample_document(), "<vacuum>", "<vacuun>", "<paper05>");
    std::string oversized = canonical_sample_document();
    // Padding with spaces to 45,056 bytes makes the file larger than any working copy; it is
    // refused as unreadable, not as incorrect.
    oversized.resize(45056, ' ');
    struct Case {
        const char* name;
        std::u16string choice;
        const char16_t* message;
    };
    const Case cases[] = {
        {"the working copy itself", upper(WorkingCopyPath), working_copy_refused},
        {"another name", put("a/definitions.px_", canonical_sample_document()), kind_refused},
        {"a missing file", folder_.file("b/velko4xx6xx.px_"), file_unreadable},
        {"a file lacking one element", put("c/velko4xx6xx.px_", lacking), contents_incorrect},
        {"a file larger than any working copy", put("d/velko4xx6xx.px_", oversized),
         file_unreadable},
        {"a path of 1,024 characters",
         folder_.file("") + std::u16string(1024 - folder_.file("").size() - 15, u'p') +
             u"velko4xx6xx.px_",
         file_unreadable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(press(*dialog, IDC_IMPORT, c.choice), Texts{c.message}) << c.name;
        EXPECT_EQ(working_copy(), canonical_sample_document()) << c.name;
        EXPECT_EQ(dialog->m_nGamma, 0) << c.name;
        EXPECT_EQ(DetailSettings.paper_thick, 1) << c.name;
    }
}

// The imported file becomes the working copy at once; the dialog shows the
// current paper's imported values, the items stay until OK.
// Also when the folder cannot be synced after the rename: the file was
// replaced, so the import and the export are done and say nothing.
TEST_F(Import_Export, ImportLoadsTheCurrentPaperAndReplacesTheWorkingCopy) {
    using namespace custom_key;
    // The second round makes the folder sync after the rename fail. Import and export must still
    // succeed and show no message.
    for (const bool synced : {true, false}) {
        const char* name = synced ? "synced" : "folder not synced";
        const auto folder_sync = [synced] {
            if (!synced)
                win32::testing::fail_folder_sync_at(1);
        };
        // Each round starts from fresh state, since the first round changes the working copy and
        // the options.
        start_over();
        put_working_copy(default_document());
        // Monochrome at 360 dpi with these options makes paper 20 the current paper; its imported
        // values are expected below.
        select_mode(monochrome, 360.0f);
        set_offered(CartrigeOpt, 1);
        set_offered(PaperKindMode_pk_mono, 1);
        set_offered(MonoGammaMode_360, 0);
        // The upper-case name is accepted, and the reshaped layout checks that the import reads
        // any valid layout.
        const std::u16string imported = put("in/VELKO4XX6XX.PX_", reshaped_document());
        const auto dialog = open_dialog();
        DetailSettings.export_allowed = 1;
        // The sync fault is armed just before the import, whose rename is followed by the sync.
        folder_sync();
        EXPECT_TRUE(press(*dialog, IDC_IMPORT, imported).empty()) << name;

        const Paper_Settings expected = sample_settings(20, 360.0f);
        EXPECT_EQ(dialog->m_nMonoGamma, expected.mono) << name;
        EXPECT_EQ(control(*dialog, IDC_GAMMA).items, mono_gamma_names) << name;
        EXPECT_EQ(control(*dialog, IDC_GAMMA).selection, expected.mono) << name;
        EXPECT_EQ(control(*dialog, IDC_BIDIRECTIONAL).checked, static_cast<UINT>(expected.bothway))
            << name;
        EXPECT_EQ(DetailSettings.feed_offset, expected.feedoffset) << name;
        // Import does not clear the permission, so Export in the same opening still works.
        EXPECT_EQ(DetailSettings.export_allowed, 1) << name << ": import leaves it";
        EXPECT_EQ(working_copy(), reshaped_document()) << name;
        // The stored option keeps its old value; only OK writes the dialog's values.
        EXPECT_EQ(long_value(MonoGammaMode_360), 0) << name;

        // Export in an opening that allows it copies the imported file.
        put("out/velko4xx6xx.px_", "an earlier export");
        // Armed again because the export's own rename and sync come next.
        folder_sync();
        // The chosen name x.px_ is ignored: the copy overwrites velko4xx6xx.px_ in out/, byte for
        // byte the imported file.
        EXPECT_TRUE(press(*dialog, IDC_EXPORT, folder_.file("out/x.px_")).empty()) << name;
        EXPECT_EQ(folder_.contents("out/velko4xx6xx.px_"), reshaped_document()) << name;
        // Clears any fault left unused before the next round.
        win32::testing::reset();
    }
}

// Cancel keeps the imported working copy and the old items; OK writes the
// imported values and the canonical layout.
TEST_F(Import_Export, ImportThenCancelOrOk) {
    using namespace custom_key;
    struct Case {
        const char* name;
        automation::Action ending;
        std::int32_t ink_density_360, ink_density_720;
        std::string working_copy;
    };
    // Paper 1's sample values at each resolution, expected after OK.
    const Paper_Settings at_360 = sample_settings(1, 360.0f);
    const Paper_Settings at_720 = sample_settings(1, 720.0f);
    // Cancel leaves both stored densities at 7 and the working copy as the imported bytes. OK
    // writes paper 1's imported densities and rewrites the working copy in the canonical layout.
    const Case cases[] = {
        {"Cancel", automation::click(IDCANCEL), 7, 7, reshaped_document()},
        {"OK", automation::click(IDOK), at_360.inkdensity, at_720.inkdensity,
         canonical_sample_document()},
    };
    for (const Case& c : cases) {
        start_over();
        set_offered(InkDensity_360, 7);
        configure_long(InkDensity_720, 7);
        const std::u16string imported = put("in/velko4xx6xx.px_", reshaped_document());
        // Queued before run_modal, since the import click inside the modal run opens the file
        // dialog.
        automation::queue_file_dialog(imported);
        run_modal({automation::click(IDC_IMPORT), c.ending});
        EXPECT_EQ(long_value(InkDensity_360), c.ink_density_360) << c.name;
        EXPECT_EQ(long_value(InkDensity_720), c.ink_density_720) << c.name;
        EXPECT_EQ(working_copy(), c.working_copy) << c.name;
    }
}

} // namespace
