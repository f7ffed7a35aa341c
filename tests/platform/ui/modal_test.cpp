// Modal dialogs, message boxes and file dialogs answered by the automation.
#include <gtest/gtest.h>

#include "win32/msgbox.h"

#include "ui_test_support.h"

namespace automation = win32::automation;

namespace {

// Seen records what paper_config_proc observes. The fixture resets the single global before each
// test, so nothing carries over between tests.
struct Seen {
    LPARAM init_param = 0;
    std::vector<std::pair<int, int>> commands; // id, code
    // It stays -2 until a WM_HELP arrives, so a test can tell whether help was asked for at all.
    int help_control = -2;
    HWND active_during = nullptr;
    bool owner_enabled_during = true;
    // When set, IDCANCEL is recorded but does not end the dialog.
    bool refuse_cancel = false;
};
Seen seen;

INT_PTR CALLBACK paper_config_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        seen.init_param = lParam;
        // The trackbar range is -50 to 50, with the two values packed as 16-bit halves. Later
        // slides are clamped to this range.
        SendDlgItemMessageW(dialog, 1034, TBM_SETRANGE, TRUE, MAKELPARAM(-50, 50));
        SendDlgItemMessageW(dialog, 1036, EM_LIMITTEXT, 3, 0);
        // This is taken during WM_INITDIALOG. The owner test expects the active window at that
        // point not to be the owner.
        seen.active_during = GetActiveWindow();
        return TRUE;
    case WM_COMMAND:
        seen.commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        // Only IDOK, and IDCANCEL when not refused, end the dialog. Every other command is only
        // recorded.
        if (LOWORD(wParam) == IDOK || (LOWORD(wParam) == IDCANCEL && !seen.refuse_cancel))
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    case WM_HELP:
        seen.help_control = reinterpret_cast<HELPINFO*>(lParam)->iCtrlId;
        return TRUE;
    }
    return FALSE;
}

INT_PTR run_paper_config(HWND owner = nullptr) {
    // 77 comes back as the lParam of WM_INITDIALOG and is checked through seen.init_param.
    return DialogBoxParamW(ui_test::driver_templates(), MAKEINTRESOURCEW(133), owner,
                           paper_config_proc, 77);
}

class Modal : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both the automation state and seen start empty in each test.
        automation::reset();
        seen = Seen{};
    }
};

} // namespace

TEST_F(Modal, ScriptTypesSlidesAndEndsWithEnter) {
    std::u16string typed;
    int slider_position = 0;
    // The steps run in order inside the modal loop: type, slide, then inspect reads the controls
    // while the dialog is still up, and ok() ends it.
    automation::queue_dialog({
        automation::type(1036, u"-5x9"),
        automation::slide(1034, 80),
        automation::inspect([&](HWND dialog) {
            typed = ui_test::text_of(GetDlgItem(dialog, 1036));
            slider_position = static_cast<int>(SendDlgItemMessageW(dialog, 1034, TBM_GETPOS, 0, 0));
        }),
        automation::ok(),
    });
    EXPECT_EQ(run_paper_config(), IDOK);
    EXPECT_EQ(seen.init_param, 77);
    // Typing "-5x9" into a three-character edit keeps "-5x". Sliding to 80 is clamped to the
    // range's top, 50.
    EXPECT_EQ(typed, u"-5x") << "the limit of three characters held";
    EXPECT_EQ(slider_position, 50);
    EXPECT_EQ(seen.commands.back(), std::make_pair(IDOK, int(BN_CLICKED)))
        << "Enter pressed the default button";
    ASSERT_EQ(automation::dialogs_shown().size(), 1u);
    EXPECT_EQ(automation::dialogs_shown()[0].caption, u"Paper Config");
    EXPECT_EQ(automation::dialogs_shown()[0].result, IDOK);
    EXPECT_FALSE(automation::dialogs_shown()[0].script_ran_out);
}

TEST_F(Modal, CancelCloseAndAnEmptyScriptEndWithIdCancel) {
    struct Case {
        const char* name;
        automation::Script script;
        bool runs_out;
    };
    // All three cases end in IDCANCEL. Only the empty script runs out, and running out is what
    // leaves a note.
    const Case cases[] = {
        {"Escape", {automation::cancel()}, false},
        {"close box", {automation::close()}, false},
        {"no script", {}, true},
    };
    for (const Case& c : cases) {
        // Resetting between cases makes dialogs_shown().at(0) and notes() describe this case
        // alone.
        automation::reset();
        automation::queue_dialog(c.script);
        EXPECT_EQ(run_paper_config(), IDCANCEL) << c.name;
        EXPECT_EQ(automation::dialogs_shown().at(0).script_ran_out, c.runs_out) << c.name;
        EXPECT_EQ(automation::notes().empty(), !c.runs_out) << c.name;
    }
}

TEST_F(Modal, ADialogThatIgnoresCancelIsEndedWithANote) {
    // The script clicks 1031 and then has no more steps, and the dialog ignores IDCANCEL. The
    // dialog still ends with IDCANCEL, and two notes result, the second about that forced end.
    seen.refuse_cancel = true;
    automation::queue_dialog({automation::click(1031)});
    EXPECT_EQ(run_paper_config(), IDCANCEL);
    ASSERT_EQ(automation::notes().size(), 2u);
    EXPECT_NE(automation::notes()[1].find("ended with IDCANCEL"), std::string::npos);
}

TEST_F(Modal, OwnerIsDisabledWhileTheDialogRunsAndF1AsksForHelp) {
    ui_test::RecordingParent owner;
    // inspect runs while the modal loop holds the owner disabled. help() sends WM_HELP for the
    // focused control, and the click on IDOK ends the dialog.
    automation::queue_dialog({
        automation::inspect(
            [&](HWND) { seen.owner_enabled_during = IsWindowEnabled(owner.hwnd()); }),
        automation::help(),
        automation::click(IDOK),
    });
    EXPECT_EQ(run_paper_config(owner.hwnd()), IDOK);
    EXPECT_FALSE(seen.owner_enabled_during);
    // Once DialogBoxParamW returns, the owner is enabled again and becomes the active window.
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_NE(seen.active_during, owner.hwnd());
    EXPECT_EQ(seen.help_control, 1034) << "WM_HELP names the focused control";
    EXPECT_EQ(GetActiveWindow(), owner.hwnd());
}

TEST_F(Modal, ActionsOnMissingOrDisabledControlsAreRefused) {
    // A modeless instance lets perform be called directly on the dialog, outside any script.
    HWND dialog = CreateDialogParamW(ui_test::driver_templates(), MAKEINTRESOURCEW(133), nullptr,
                                     paper_config_proc, 0);
    ASSERT_NE(dialog, nullptr);
    // 4711 names no control, 1031 is then disabled, and list 1032 has no entry 3. Each refusal
    // returns false and adds one note, three in all.
    EXPECT_FALSE(automation::perform(dialog, automation::click(4711)));
    EnableWindow(GetDlgItem(dialog, 1031), FALSE);
    EXPECT_FALSE(automation::perform(dialog, automation::click(1031)));
    EXPECT_FALSE(automation::perform(dialog, automation::pick(1032, 3))) << "an empty list";
    EXPECT_EQ(automation::notes().size(), 3u);
    DestroyWindow(dialog);
    // After DestroyWindow the handle names no window, so even ok() is refused.
    EXPECT_FALSE(automation::perform(dialog, automation::ok()));
}

TEST_F(Modal, MessageBoxesAreWindowsAnsweredAndRecorded) {
    // Queued answers are used one per box: IDNO answers the first box, nothing is queued for the
    // second, and IDYES is queued for the third.
    automation::queue_message_box(IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"Replace the file?", u"Export", MB_YESNO | MB_ICONQUESTION),
              IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"The contents are incorrect.\nDefaults will be used.",
                          u"Custom Properties Error", MB_OK | MB_ICONERROR),
              IDOK)
        << "without an answer Escape closes an OK box";
    automation::queue_message_box(IDYES);
    // IDYES is no button of a Retry/Cancel box, so the box ends as Escape would, with IDCANCEL.
    EXPECT_EQ(MessageBoxW(nullptr, u"Retry?", u"Print", MB_RETRYCANCEL), IDCANCEL)
        << "an answer that is no button of the box is Escape";
    const auto& boxes = automation::message_boxes_shown();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, u"Replace the file?");
    EXPECT_EQ(boxes[0].caption, u"Export");
    // The style is recorded in separate parts, so icon and buttons hold MB_ICONQUESTION and
    // MB_YESNO apart.
    EXPECT_EQ(boxes[0].icon, UINT(MB_ICONQUESTION));
    EXPECT_EQ(boxes[0].buttons, UINT(MB_YESNO));
    EXPECT_EQ(boxes[1].icon, UINT(MB_ICONERROR));
    EXPECT_EQ(boxes[2].answer, IDCANCEL);
}

TEST_F(Modal, MessageBoxOverADialogIsOwnedByIt) {
    HWND owner_seen = nullptr;
    automation::queue_dialog({
        automation::inspect([&](HWND dialog) {
            // The box is opened from inside the script while the dialog runs, so it is recorded
            // with the dialog as its owner.
            MessageBoxW(dialog, u"Shown over the dialog", u"Note", MB_OK);
            owner_seen = automation::message_boxes_shown().back().owner;
            EXPECT_EQ(GetActiveWindow(), dialog) << "activation returns to the dialog";
        }),
        automation::ok(),
    });
    EXPECT_EQ(run_paper_config(), IDOK);
    EXPECT_NE(owner_seen, nullptr);
}

TEST_F(Modal, FileDialogsAskAndAnswer) {
    // The buffer's contents go out as the initial file name, which the request record shows.
    WCHAR file[32] = u"velko4xx6xx.px_";
    WCHAR title[16] = {};
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    // The filter is a list of name and pattern pairs, each ended by a null, and the literal's own
    // terminator closes the list.
    request.lpstrFilter = u"Advanced Definitions (velko4xx6xx.px_)\0*.px_\0";
    request.lpstrFile = file;
    request.nMaxFile = 32;
    request.lpstrFileTitle = title;
    request.nMaxFileTitle = 16;
    request.lpstrInitialDir = u"c:\\";
    request.lpstrTitle = u"Select Folder";
    request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;

    // "\tmp\out\" is 9 characters, so nFileOffset is 9. "velko4xx6xx." adds 12 more, so
    // nFileExtension is 21.
    automation::queue_file_dialog(u"\\tmp\\out\\velko4xx6xx.px_");
    ASSERT_TRUE(GetSaveFileNameW(&request));
    EXPECT_EQ(std::u16string(file), u"\\tmp\\out\\velko4xx6xx.px_");
    EXPECT_EQ(std::u16string(title), u"velko4xx6xx.px_");
    EXPECT_EQ(request.nFileOffset, 9);
    EXPECT_EQ(request.nFileExtension, 21);

    // nullopt answers like a cancel: the call returns FALSE and leaves no extended error.
    automation::queue_file_dialog(std::nullopt);
    EXPECT_FALSE(GetOpenFileNameW(&request));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "cancel is no error";

    // This answer is longer than nMaxFile, 32, so the call fails with FNERR_BUFFERTOOSMALL.
    automation::queue_file_dialog(u"\\a\\path\\that\\is\\longer\\than\\the\\buffer.px_");
    EXPECT_FALSE(GetOpenFileNameW(&request));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));

    const auto& shown = automation::file_dialogs_shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown[0].request.save);
    EXPECT_TRUE(shown[0].request.vista_style);
    EXPECT_EQ(shown[0].request.initial_file, u"velko4xx6xx.px_");
    EXPECT_EQ(shown[0].request.initial_folder, u"c:\\");
    EXPECT_EQ(shown[0].request.title, u"Select Folder");
    // The 45 characters keep the embedded nulls: 38 for the name, a null, 5 for "*.px_" and the
    // closing null.
    EXPECT_EQ(shown[0].request.filter,
              std::u16string(u"Advanced Definitions (velko4xx6xx.px_)\0*.px_\0", 45));
    EXPECT_FALSE(shown[1].request.save);
}
