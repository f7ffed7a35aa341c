// Behaviour of the standard controls: their state and what they tell their
// parent.
#include <gtest/gtest.h>

#include "ui_test_support.h"

using ui_test::RecordingParent;

namespace {

// Sends synchronously, with wParam and lParam defaulting to zero for messages that take no
// arguments.
LRESULT send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(hwnd, message, wParam, lParam);
}

// Passes a UTF-16 string pointer in the LPARAM slot that the string-taking messages read.
LPARAM text(const char16_t* s) {
    return reinterpret_cast<LPARAM>(s);
}

// Drop-down list with id 1002. It has no CBS_SORT, so the entries keep the order they were added
// (indices 0 to 4). Entries 0 and 3 both begin with "bond" in different case, which the search
// cases rely on.
HWND paper_list(RecordingParent& parent) {
    HWND combo = parent.add(WC_COMBOBOXW, CBS_DROPDOWNLIST, 1002);
    for (const char16_t* name : {u"Bond Sheet", u"Vellum Sheet", u"Coated Bright Sheet",
                                 u"bond paper", u"Heavy Flat Sheet"})
        send(combo, CB_ADDSTRING, 0, text(name));
    return combo;
}

} // namespace

// A start of -1 searches from entry 0. A start of k searches from k+1 and wraps, so entry k is
// tried last. For example, start 3 with "bond" tries 4 (Heavy), then wraps to 0 (Bond Sheet) and
// returns 0.
TEST(ComboBox, SearchFollowsPrefixCaseStartAndWrapRules) {
    struct Case {
        const char* name;
        UINT message;
        int start;
        const char16_t* key;
        LRESULT expected;
    };
    const Case cases[] = {
        {"prefix from the first entry", CB_FINDSTRING, -1, u"bond", 0},
        {"prefix ignores case", CB_FINDSTRING, -1, u"VELL", 1},
        {"search starts after the index", CB_FINDSTRING, 0, u"bond", 3},
        {"search wraps past the end", CB_FINDSTRING, 3, u"bond", 0},
        {"the start entry itself comes last", CB_FINDSTRING, 1, u"Vellum", 1},
        {"no entry begins with it", CB_FINDSTRING, -1, u"Sheet", CB_ERR},
        {"empty text finds nothing", CB_FINDSTRING, -1, u"", CB_ERR},
        {"exact needs the whole text", CB_FINDSTRINGEXACT, -1, u"Bond", CB_ERR},
        {"exact ignores case", CB_FINDSTRINGEXACT, -1, u"BOND PAPER", 3},
        {"exact wraps too", CB_FINDSTRINGEXACT, 4, u"bond sheet", 0},
    };
    RecordingParent parent;
    HWND combo = paper_list(parent);
    // The start is cast to WPARAM so that -1 reaches the control as all bits set.
    for (const Case& c : cases)
        EXPECT_EQ(send(combo, c.message, static_cast<WPARAM>(c.start), text(c.key)), c.expected)
            << c.name;
}

TEST(ComboBox, SelectStringSelectsOnlyOnAMatch) {
    RecordingParent parent;
    HWND combo = paper_list(parent);
    // "coated" is a case-insensitive prefix of entry 2 only, so entry 2 is selected and its index
    // returned.
    EXPECT_EQ(send(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), text(u"coated")), 2);
    EXPECT_EQ(send(combo, CB_GETCURSEL), 2);
    EXPECT_EQ(send(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), text(u"x")), CB_ERR);
    EXPECT_EQ(send(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), text(u"")), CB_ERR);
    // The two failed selects above leave the earlier selection of entry 2 in place.
    EXPECT_EQ(send(combo, CB_GETCURSEL), 2) << "no match keeps the selection";
    EXPECT_EQ(ui_test::text_of(combo), u"Coated Bright Sheet");
    EXPECT_EQ(parent.count(WM_COMMAND, CBN_SELCHANGE), 0) << "programmatic changes notify nothing";
}

TEST(ComboBox, ItemsDataAndSelectionFollowInsertAndDelete) {
    RecordingParent parent;
    HWND combo = parent.add(WC_COMBOBOXW, CBS_DROPDOWNLIST, 7);
    // Trace: "a" goes to 0, "c" to 1, and inserting "b" at 1 gives a, b, c. Index 9 is past the
    // count of 3, so that insert fails.
    EXPECT_EQ(send(combo, CB_ADDSTRING, 0, text(u"a")), 0);
    EXPECT_EQ(send(combo, CB_ADDSTRING, 0, text(u"c")), 1);
    EXPECT_EQ(send(combo, CB_INSERTSTRING, 1, text(u"b")), 1);
    EXPECT_EQ(send(combo, CB_INSERTSTRING, 9, text(u"z")), CB_ERR);
    EXPECT_EQ(send(combo, CB_SETITEMDATA, 2, 0x123456), CB_OKAY);
    EXPECT_EQ(send(combo, CB_GETITEMDATA, 2), 0x123456);
    // Item data exists only for indices 0 to 2; index 3 is out of range.
    EXPECT_EQ(send(combo, CB_GETITEMDATA, 3), CB_ERR);
    EXPECT_EQ(send(combo, CB_SETCURSEL, 2), 2);
    // Deleting returns the remaining count (2). The selected "c" moves from index 2 to 1.
    EXPECT_EQ(send(combo, CB_DELETESTRING, 0), 2);
    EXPECT_EQ(send(combo, CB_GETCURSEL), 1) << "the selected entry moved up";
    WCHAR buffer[8];
    // CB_GETLBTEXT returns the copied length in characters without the terminator, here 1.
    EXPECT_EQ(send(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 1);
    EXPECT_EQ(std::u16string(buffer), u"c");
    EXPECT_EQ(send(combo, CB_GETLBTEXTLEN, 5), CB_ERR);
    EXPECT_EQ(send(combo, CB_SETCURSEL, 5), CB_ERR);
    EXPECT_EQ(send(combo, CB_GETCURSEL), CB_ERR) << "an index out of range clears the selection";
    send(combo, CB_RESETCONTENT);
    EXPECT_EQ(send(combo, CB_GETCOUNT), 0);
}

// Performs a user pick of entry 3 in control 1002. CBN_SETFOCUS is dropped from the record because
// only the order of the selection notifications is checked.
TEST(ComboBox, UserPickSendsDropDownCloseUpAndSelChange) {
    RecordingParent parent;
    HWND combo = paper_list(parent);
    ASSERT_TRUE(win32::automation::perform(parent.hwnd(), win32::automation::pick(1002, 3)));
    std::vector<UINT> codes;
    for (const auto& r : parent.received())
        if (r.message == WM_COMMAND && r.id == 1002 && r.code != CBN_SETFOCUS)
            codes.push_back(r.code);
    EXPECT_EQ(codes, (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(send(combo, CB_GETCURSEL), 3);
}

TEST(Button, AutoRadioButtonsUncheckTheirGroupOnly) {
    RecordingParent parent;
    // WS_GROUP starts a new radio group, so first and second share a group and other_group stands
    // alone.
    HWND first = parent.add(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_GROUP, 1037);
    HWND second = parent.add(WC_BUTTONW, BS_AUTORADIOBUTTON, 1038);
    HWND other_group = parent.add(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_GROUP, 1040);
    // other_group is checked by the program beforehand; each step then shows that clicks in the
    // other group never clear it.
    send(other_group, BM_SETCHECK, BST_CHECKED);

    struct Step {
        HWND clicked;
        UINT first, second, other;
    };
    const Step steps[] = {
        {first, BST_CHECKED, BST_UNCHECKED, BST_CHECKED},
        {second, BST_UNCHECKED, BST_CHECKED, BST_CHECKED},
        {second, BST_UNCHECKED, BST_CHECKED, BST_CHECKED},
        {first, BST_CHECKED, BST_UNCHECKED, BST_CHECKED},
    };
    int n = 0;
    for (const Step& s : steps) {
        send(s.clicked, BM_CLICK);
        EXPECT_EQ(send(first, BM_GETCHECK), s.first) << "step " << n;
        EXPECT_EQ(send(second, BM_GETCHECK), s.second) << "step " << n;
        EXPECT_EQ(send(other_group, BM_GETCHECK), s.other) << "step " << n;
        ++n;
    }
    EXPECT_EQ(parent.count(WM_COMMAND, BN_CLICKED), 4);
}

TEST(Button, CheckBoxTogglesAndDisabledButtonsIgnoreClicks) {
    RecordingParent parent;
    HWND box = parent.add(WC_BUTTONW, BS_AUTOCHECKBOX, 1001);
    send(box, BM_CLICK);
    EXPECT_EQ(send(box, BM_GETCHECK), BST_CHECKED);
    send(box, BM_CLICK);
    EXPECT_EQ(send(box, BM_GETCHECK), BST_UNCHECKED);
    // A disabled check box ignores the click: its state stays unchecked and no BN_CLICKED is sent,
    // which leaves the count at 2.
    EnableWindow(box, FALSE);
    send(box, BM_CLICK);
    EXPECT_EQ(send(box, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(parent.count(WM_COMMAND, BN_CLICKED), 2);
    HWND push = parent.add(WC_BUTTONW, BS_PUSHBUTTON, 1);
    send(push, BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(send(push, BM_GETCHECK), BST_UNCHECKED) << "push buttons have no check state";
}

TEST(Edit, LimitStopsTypingButNotSetText) {
    RecordingParent parent;
    HWND edit = parent.add(WC_EDITW, WS_BORDER | ES_AUTOHSCROLL, 1036);
    // With a limit of 3, typing "-508" accepts "-50". The fourth character is refused, and that
    // refusal raises EN_MAXTEXT once.
    send(edit, EM_LIMITTEXT, 3);
    EXPECT_EQ(send(edit, EM_GETLIMITTEXT), 3);
    for (char16_t c : std::u16string(u"-508"))
        send(edit, WM_CHAR, c);
    EXPECT_EQ(ui_test::text_of(edit), u"-50");
    EXPECT_EQ(parent.count(WM_COMMAND, EN_MAXTEXT), 1);
    EXPECT_EQ(parent.count(WM_COMMAND, EN_UPDATE), 3) << "one update per accepted character";
    // Text set by the program is not held to the typing limit.
    SetWindowTextW(edit, u"12345");
    EXPECT_EQ(ui_test::text_of(edit), u"12345") << "the limit is the user's";
    EXPECT_EQ(parent.count(WM_COMMAND, EN_UPDATE), 4) << "WM_SETTEXT raises EN_UPDATE too";
}

// As a click into the edit would: the slider that lost the focus repaints
// before the first character arrives.
TEST(Edit, TypingFocusesAndRepaintsBeforeTheFirstKey) {
    // The slider is focused and the queue pumped first, and the record is then cleared, so only
    // the notifications caused by typing remain.
    RecordingParent parent;
    HWND slider = parent.add(TRACKBAR_CLASSW, TBS_HORZ | WS_TABSTOP, 1034);
    HWND edit = parent.add(WC_EDITW, WS_BORDER, 1036);
    SetFocus(slider);
    win32::automation::pump();
    parent.received().clear();
    ASSERT_TRUE(win32::automation::perform(parent.hwnd(), win32::automation::type(1036, u"7")));
    EXPECT_EQ(GetFocus(), edit);
    std::vector<std::pair<int, UINT>> seen;
    for (const auto& r : parent.received())
        if ((r.message == WM_NOTIFY && r.code == NM_CUSTOMDRAW) ||
            (r.message == WM_COMMAND && r.code == EN_UPDATE))
            seen.emplace_back(r.id, r.code);
    // The slider's repaint (NM_CUSTOMDRAW from 1034) must come before the edit's first EN_UPDATE
    // (from 1036). Other entries after these two are not checked.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(1034, static_cast<UINT>(NM_CUSTOMDRAW)));
    EXPECT_EQ(seen[1], std::make_pair(1036, static_cast<UINT>(EN_UPDATE)));
}

TEST(Edit, SelectionCaretAndBackspace) {
    RecordingParent parent;
    HWND edit = parent.add(WC_EDITW, WS_BORDER, 1035);
    SetWindowTextW(edit, u"-70");
    // Both values are preset to 9, so reading 0 proves EM_GETSEL wrote them.
    DWORD start = 9, end = 9;
    send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u) << "new text puts the caret at the start";
    // The caret at 3 is the end of "-70", so backspace removes the '0'.
    send(edit, EM_SETSEL, 3, 3);
    send(edit, WM_CHAR, u'\b');
    EXPECT_EQ(ui_test::text_of(edit), u"-7");
    // An end of -1 selects to the end of the text, so "-7" gives a selection from 0 to 2.
    send(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(send(edit, EM_GETSEL), MAKELRESULT(0, 2));
    send(edit, WM_CHAR, u'5');
    EXPECT_EQ(ui_test::text_of(edit), u"5") << "typing replaces the selection";
    // A start of -1 removes the selection and leaves the caret where it was, after the single "5",
    // at 1.
    send(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(send(edit, EM_GETSEL), MAKELRESULT(1, 1));
}

TEST(Trackbar, PositionIsClampedToTheRange) {
    struct Case {
        const char* name;
        int min, max, asked, expected;
    };
    const Case cases[] = {
        {"inside", -50, 50, 20, 20},        {"below", -50, 50, -80, -50},
        {"above", -70, 70, 99, 70},         {"at the minimum", 0, 4, 0, 0},
        {"single value range", 3, 3, 9, 3},
    };
    RecordingParent parent;
    HWND slider = parent.add(TRACKBAR_CLASSW, TBS_HORZ | TBS_AUTOTICKS, 1034);
    // One slider is reused: each case sets a new range and then a position. For example, -80 in
    // -50..50 clamps to -50, and 9 in the one-value range 3..3 gives 3.
    for (const Case& c : cases) {
        send(slider, TBM_SETRANGE, TRUE, MAKELPARAM(c.min, c.max));
        send(slider, TBM_SETPOS, TRUE, c.asked);
        EXPECT_EQ(send(slider, TBM_GETPOS), c.expected) << c.name;
        EXPECT_EQ(send(slider, TBM_GETRANGEMIN), c.min) << c.name;
        EXPECT_EQ(send(slider, TBM_GETRANGEMAX), c.max) << c.name;
    }
    send(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
    send(slider, TBM_SETPOS, TRUE, 40);
    // The position 40 lies beyond the new maximum of 30, so it is pulled in to 30.
    send(slider, TBM_SETRANGEMAX, TRUE, 30);
    EXPECT_EQ(send(slider, TBM_GETPOS), 30) << "a smaller range pulls the position in";
    send(slider, TBM_SETTICFREQ, 50);
    EXPECT_EQ(send(slider, TBM_GETTICFREQ), 50);
    // No earlier step set a page size, so the 20 returned is the one the slider started with.
    EXPECT_EQ(send(slider, TBM_SETPAGESIZE, 0, 1), 20) << "returns the previous page size";
    EXPECT_EQ(send(slider, TBM_GETPAGESIZE), 1);
}

TEST(Trackbar, OnlyAMovedThumbIsRepainted) {
    RecordingParent parent;
    HWND slider = parent.add(TRACKBAR_CLASSW, TBS_HORZ, 1034);
    // The range is set without redrawing; the pump then lets pending paints happen, so the
    // baseline count excludes them.
    send(slider, TBM_SETRANGE, FALSE, MAKELPARAM(-50, 50));
    win32::automation::pump();
    const auto draws = [&] { return parent.count(WM_NOTIFY, NM_CUSTOMDRAW); };
    const int painted = draws();
    // 0 is already the slider's position, so setting it again must not cause a repaint.
    send(slider, TBM_SETPOS, TRUE, 0);
    win32::automation::pump();
    EXPECT_EQ(draws(), painted) << "the same position";
    send(slider, TBM_SETPOS, TRUE, 80);
    win32::automation::pump();
    EXPECT_GT(draws(), painted) << "a new position";
    const int moved = draws();
    // 80 was already clamped to 50, and 99 clamps to 50 as well, so the thumb does not move and
    // nothing repaints.
    send(slider, TBM_SETPOS, TRUE, 99);
    win32::automation::pump();
    EXPECT_EQ(draws(), moved) << "still clamped to the maximum";
}

TEST(Trackbar, DragSendsScrollsThenReleasedCapture) {
    RecordingParent parent;
    HWND slider = parent.add(TRACKBAR_CLASSW, TBS_HORZ, 1039);
    send(slider, TBM_SETRANGE, FALSE, MAKELPARAM(-70, 70));
    // Drags slider 1039 to -35. Custom-draw notices are filtered out below, because the number of
    // repaints varies while the order of the scroll codes does not.
    ASSERT_TRUE(win32::automation::perform(parent.hwnd(), win32::automation::slide(1039, -35)));
    std::vector<std::pair<UINT, UINT>> seen;
    for (const auto& r : parent.received())
        if (r.message == WM_HSCROLL || (r.message == WM_NOTIFY && r.code != NM_CUSTOMDRAW))
            seen.emplace_back(r.message, r.code);
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, UINT>>{{WM_HSCROLL, TB_THUMBTRACK},
                                                        {WM_HSCROLL, TB_THUMBPOSITION},
                                                        {WM_HSCROLL, TB_ENDTRACK},
                                                        {WM_NOTIFY, NM_RELEASEDCAPTURE}}));
    EXPECT_EQ(parent.received().front().value, -35);
    EXPECT_EQ(send(slider, TBM_GETPOS), -35);
    EXPECT_GE(parent.count(WM_NOTIFY, NM_CUSTOMDRAW), 1) << "the moved slider repainted";
}

TEST(Progress, StepsWrapAndPositionsClamp) {
    RecordingParent parent;
    HWND bar = parent.add(PROGRESS_CLASSW, WS_BORDER, 0);
    // PBM_SETRANGE32 returns the previous range packed as low and high words, here 0 and 100.
    EXPECT_EQ(send(bar, PBM_SETRANGE32, 0, 3), MAKELRESULT(0, 100));
    EXPECT_EQ(send(bar, PBM_SETSTEP, 1), 10);
    std::vector<LRESULT> positions;
    // With a step of 1 in the range 0..3 the positions go 1, 2, 3, and the next step restarts,
    // giving 1 and then 2.
    for (int i = 0; i < 5; ++i) {
        send(bar, PBM_STEPIT);
        positions.push_back(send(bar, PBM_GETPOS));
    }
    EXPECT_EQ(positions, (std::vector<LRESULT>{1, 2, 3, 1, 2})) << "past the end it starts over";
    // 99 is clamped to the maximum of 3; the return value is the position before the call.
    EXPECT_EQ(send(bar, PBM_SETPOS, 99), 2) << "returns the previous position";
    EXPECT_EQ(send(bar, PBM_GETPOS), 3);
    send(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 4209));
    PBRANGE range{};
    // With FALSE, PBM_GETRANGE returns the high limit and also fills the low and high fields of
    // the structure.
    EXPECT_EQ(send(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range)), 4209);
    EXPECT_EQ(range.iLow, 0);
}

TEST(Windows, DestroyedAndUnknownHandlesAreErrorsNotCrashes) {
    HWND gone;
    {
        RecordingParent parent;
        gone = parent.add(WC_EDITW, 0, 5);
        // No child has id 99, so the lookup fails and records ERROR_CONTROL_ID_NOT_FOUND.
        EXPECT_EQ(GetDlgItem(parent.hwnd(), 99), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
        EXPECT_FALSE(SetDlgItemTextW(parent.hwnd(), 99, u"x"));
    }
    EXPECT_FALSE(IsWindow(gone)) << "children go with their parent";
    // Each call on the dead handle fails instead of crashing. The send returns 0 and sets
    // ERROR_INVALID_WINDOW_HANDLE.
    EXPECT_EQ(SendMessageW(gone, WM_SETTEXT, 0, text(u"x")), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(SetWindowTextW(gone, u"x"));
    EXPECT_FALSE(EnableWindow(gone, TRUE));
    EXPECT_FALSE(DestroyWindow(gone));
    EXPECT_EQ(
        CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(
        CreateWindowExW(0, WC_EDITW, u"", WS_CHILD, 0, 0, 1, 1, gone, nullptr, nullptr, nullptr),
        nullptr)
        << "a child needs a live parent";
}

TEST(Windows, SubclassingChainsToTheOriginalProcedure) {
    // These are static because the lambda must have no captures, so that unary + can turn it into
    // a plain function pointer usable as a WNDPROC.
    static WNDPROC original = nullptr;
    static int seen_settext = 0;
    RecordingParent parent;
    HWND edit = parent.add(WC_EDITW, 0, 3);
    auto subclass = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_SETTEXT)
            ++seen_settext;
        return CallWindowProcW(original, hwnd, message, wParam, lParam);
    };
    // The previous procedure is stored before any message reaches the subclass, so CallWindowProcW
    // always has a target.
    original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+subclass)));
    SetWindowLongPtrW(edit, GWLP_USERDATA, 42);
    SetWindowTextW(edit, u"ok");
    EXPECT_EQ(seen_settext, 1);
    EXPECT_EQ(ui_test::text_of(edit), u"ok");
    // Replacing the window procedure does not touch GWLP_USERDATA.
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), 42);
    // The chained call lets the edit's own procedure run, so it still sends EN_UPDATE.
    EXPECT_EQ(parent.count(WM_COMMAND, EN_UPDATE), 1);
}
