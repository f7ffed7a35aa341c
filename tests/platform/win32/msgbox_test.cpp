/*
 * Tests that MessageBoxW answers without a user: by default it returns the box's default button,
 * and an installed answerer receives every box, with its owner, text, caption and style, until it
 * is replaced.
 */
#include "win32/msgbox.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, AnswersTheDefaultButtonUnlessTold) {
    const struct {
        const char* name;
        UINT type;
        int answer;
    } cases[] = {
        {"OK", MB_OK | MB_ICONERROR, IDOK},
        {"OK and Cancel", MB_OKCANCEL, IDOK},
        {"second button", MB_YESNO | MB_DEFBUTTON2, IDNO},
        {"third button", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {"default past the last button", MB_OKCANCEL | MB_DEFBUTTON3, IDOK},
        {"retry and cancel", MB_RETRYCANCEL, IDRETRY},
    };
    // A default button past the last one falls back to the first button, so MB_OKCANCEL |
    // MB_DEFBUTTON3 gives IDOK.
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", c.type), c.answer) << c.name;

    SetLastError(0);
    EXPECT_EQ(MessageBoxW(nullptr, u"text", nullptr, 0x7), 0) << "unknown button set";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MSGBOX_STYLE));
}

TEST(MessageBox, OneAnswererSeesEveryBox) {
    {
        // While it is in scope, the recorder answers IDCANCEL to every box and keeps each call's
        // arguments; leaving the block restores the answerer that was there before.
        win32::testing::MessageBoxRecorder recorder(IDCANCEL);
        EXPECT_EQ(MessageBoxW(nullptr, u"DLL not found: x.dll", nullptr, MB_OKCANCEL), IDCANCEL);
        const HWND owner = reinterpret_cast<HWND>(0x1234);
        MessageBoxW(owner, u"incorrect", u"Custom Properties Error", MB_ICONERROR | MB_OK);
        ASSERT_EQ(recorder.calls().size(), 2u);
        EXPECT_EQ(recorder.calls()[0].text, u"DLL not found: x.dll");
        EXPECT_EQ(recorder.calls()[0].caption, u"Error") << "the caption when none is given";
        EXPECT_EQ(recorder.calls()[1].owner, owner);
        EXPECT_EQ(recorder.calls()[1].caption, u"Custom Properties Error");
        EXPECT_EQ(recorder.calls()[1].type, static_cast<UINT>(MB_ICONERROR | MB_OK));
    }
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_OKCANCEL), IDOK)
        << "the previous answerer is back";

    int seen = 0;
    // set_message_box_handler returns the handler it replaces; putting that back at the end keeps
    // default answers for later tests.
    win32::MessageBoxHandler previous = win32::set_message_box_handler([&](const auto&) {
        ++seen;
        return IDNO;
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_YESNO), IDNO);
    EXPECT_EQ(seen, 1);
    win32::set_message_box_handler(std::move(previous));
}

} // namespace
