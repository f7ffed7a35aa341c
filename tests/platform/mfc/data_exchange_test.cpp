// Dialog data exchange in both directions: lists by text, check boxes, edit
// texts with their maximum length, and the notifications held back meanwhile.
#include "mfc_test_support.h"

#include <functional>
#include <stdexcept>

namespace {

using namespace mfc_test;

// The custom properties template, its paper list and conversion check box;
// the gamma list is exchanged by its exact text.
class ListAndCheckDialog : public CDialog {
  public:
    ListAndCheckDialog() : CDialog(IDD_CUSTOM_SETTINGS) {}
    CString m_strPaper;
    CString m_strCompare;
    CString m_strGamma;
    int m_nChangeColor = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // The check box is exchanged first, then the lists; gamma matches the whole text.
        DDX_Check(pDX, IDC_CHANGE_COLOR, m_nChangeColor);
        DDX_CBString(pDX, IDC_PAPER_TYPE, m_strPaper);
        DDX_CBString(pDX, IDC_COMPARE1, m_strCompare);
        DDX_CBStringExact(pDX, IDC_GAMMA, m_strGamma);
    }
};

// The Paper Config template: two edits, one limited, with an update handler.
class EditDialog : public CDialog {
  public:
    EditDialog() : CDialog(IDD_DETAIL_SETTING) {}
    CString m_strInkDensity;
    // Starts at a sentinel text so a test can tell whether saving reached this edit.
    CString m_strDelayTime = u"untouched";
    // Counts the EN_UPDATE notifications that reach the handler.
    int updates = 0;
    // Makes DoDataExchange throw after both edits are exchanged.
    bool throw_after_exchange = false;

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_INK_DENSITY_EDIT, m_strInkDensity);
        // When loading, this sets the edit's limit to 3. When saving, a longer text fails with a
        // message box and stops the exchange before the next edit.
        DDV_MaxChars(pDX, m_strInkDensity, 3);
        DDX_Text(pDX, IDC_PATH_DELAY_TIME_EDIT, m_strDelayTime);
        if (throw_after_exchange)
            throw std::runtime_error("exchange failed");
    }
    afx_msg void OnEnUpdateInkDensity() { ++updates; }
    DECLARE_MESSAGE_MAP()
};

// Routes EN_UPDATE from the density edit to the counter.
BEGIN_MESSAGE_MAP(EditDialog, CDialog)
ON_EN_UPDATE(IDC_INK_DENSITY_EDIT, &EditDialog::OnEnUpdateInkDensity)
END_MESSAGE_MAP()

class DataExchange : public MfcTest {
  protected:
    // A modeless dialog, shown, for exchanges outside a modal run.
    void open(CDialog& dialog, UINT id) {
        // A failed ASSERT here returns only from open, not from the test that calls it.
        ASSERT_TRUE(dialog.Create(id));
        dialog.ShowWindow(SW_SHOW);
    }
};

// Replaces a list's entries through messages, outside any data exchange, so only the following
// UpdateData decides the selection.
void fill(HWND combo, std::initializer_list<const char16_t*> entries) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const char16_t* entry : entries)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

// The paper list is loaded by the beginning of its text, the gamma list by
// the whole text.
TEST_F(DataExchange, ListLoadingSelectsAnEntryBeginningWithTheTextOrOfExactlyIt) {
    struct Case {
        const char* name;
        const char16_t* text;
        int selection; // the selections after loading, from entry 1 selected
        int exact_selection;
    };
    // The entries are 0 Bond Sheet, 1 Vellum Sheet, 2 Heavy Flat Sheet, 3 Heavy Flat Sheet Thin, 4
    // Vellum. Both searches ignore case. The prefix search takes the first match, so "vellum" hits
    // entry 1, while the exact search picks entry 4.
    const Case cases[] = {
        {"the whole text", u"Heavy Flat Sheet", 2, 2},
        {"a prefix, ignoring case", u"heavy", 2, 1},
        {"a longer prefix picks the later entry", u"HEAVY FLAT SHEET T", 3, 1},
        {"the first entry", u"b", 0, 1},
        {"an entry that a longer one comes before", u"vellum", 1, 4},
        {"an empty text leaves the selection", u"", 1, 1},
        {"an unmatched text leaves the selection", u"Satin", 1, 1},
        {"a text longer than every entry leaves the selection", u"Bond Sheets", 1, 1},
    };
    ListAndCheckDialog dialog;
    open(dialog, IDD_CUSTOM_SETTINGS);
    HWND paper = GetDlgItem(dialog.m_hWnd, IDC_PAPER_TYPE);
    HWND gamma = GetDlgItem(dialog.m_hWnd, IDC_GAMMA);
    for (HWND list : {paper, gamma})
        fill(list, {u"Bond Sheet", u"Vellum Sheet", u"Heavy Flat Sheet", u"Heavy Flat Sheet Thin",
                    u"Vellum"});
    for (const Case& c : cases) {
        // Entry 1 is selected before each case, so a selection left unchanged reads as 1.
        SendMessageW(paper, CB_SETCURSEL, 1, 0);
        SendMessageW(gamma, CB_SETCURSEL, 1, 0);
        dialog.m_strPaper = c.text;
        dialog.m_strGamma = c.text;
        EXPECT_TRUE(dialog.UpdateData(FALSE)) << c.name;
        EXPECT_EQ(selection_of(paper), c.selection) << c.name;
        EXPECT_EQ(selection_of(gamma), c.exact_selection) << c.name;
        // Loading never writes back to the member, even when nothing matched.
        EXPECT_EQ(dialog.m_strPaper, CString(c.text)) << c.name << ": loading keeps the member";
    }
    dialog.DestroyWindow();
}

// Saving copies the selected entry's text, and a list with no selection saves an empty text.
TEST_F(DataExchange, ListSavingReadsTheSelectedEntry) {
    ListAndCheckDialog dialog;
    open(dialog, IDD_CUSTOM_SETTINGS);
    HWND paper = GetDlgItem(dialog.m_hWnd, IDC_PAPER_TYPE);
    HWND compare = GetDlgItem(dialog.m_hWnd, IDC_COMPARE1);
    fill(paper, {u"Bond Sheet", u"Vellum Sheet"});
    fill(compare, {u"White", u"Red"});

    SendMessageW(paper, CB_SETCURSEL, 1, 0);
    SendMessageW(compare, CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_strPaper, CString(u"Vellum Sheet"));
    EXPECT_EQ(dialog.m_strCompare, CString(u"White")) << "an owner-drawn list that keeps its texts";

    // CB_SETCURSEL with -1 clears the selection.
    SendMessageW(paper, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_strPaper, CString()) << "no selection saves an empty text";
    dialog.DestroyWindow();
}

// Loading checks the box only for 1 and rewrites any other member value to 0; saving a checked box
// gives 1.
TEST_F(DataExchange, CheckBoxInBothDirections) {
    struct Case {
        const char* name;
        int loaded;
        UINT shown;
        int member_after;
    };
    const Case cases[] = {
        {"checked", 1, BST_CHECKED, 1},
        {"unchecked", 0, BST_UNCHECKED, 0},
        {"a value out of range loads as unchecked", 7, BST_UNCHECKED, 0},
        {"a negative value loads as unchecked", -1, BST_UNCHECKED, 0},
    };
    ListAndCheckDialog dialog;
    open(dialog, IDD_CUSTOM_SETTINGS);
    for (const Case& c : cases) {
        // The box is first set to the opposite state, so each case proves that loading changed it.
        CheckDlgButton(dialog.m_hWnd, IDC_CHANGE_COLOR,
                       c.shown == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        dialog.m_nChangeColor = c.loaded;
        EXPECT_TRUE(dialog.UpdateData(FALSE)) << c.name;
        EXPECT_EQ(IsDlgButtonChecked(dialog.m_hWnd, IDC_CHANGE_COLOR), c.shown) << c.name;
        EXPECT_EQ(dialog.m_nChangeColor, c.member_after) << c.name;
    }
    CheckDlgButton(dialog.m_hWnd, IDC_CHANGE_COLOR, BST_CHECKED);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_nChangeColor, 1) << "saving reads the box";
    dialog.DestroyWindow();
}

TEST_F(DataExchange, TextLoadsLimitsAndSaves) {
    EditDialog dialog;
    open(dialog, IDD_DETAIL_SETTING);
    HWND density = GetDlgItem(dialog.m_hWnd, IDC_INK_DENSITY_EDIT);
    dialog.m_strInkDensity = u"-50";
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(text_of(density), u"-50");
    EXPECT_EQ(SendMessageW(density, EM_GETLIMITTEXT, 0, 0), 3)
        << "the edit takes at most 3 characters";

    SetWindowTextW(density, u"42");
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_strInkDensity, CString(u"42"));
    EXPECT_EQ(dialog.m_strDelayTime, CString(u"untouched"))
        << "the loading wrote the member's text";
    // A text within the limit raises no message box.
    EXPECT_TRUE(automation::message_boxes_shown().empty());
    dialog.DestroyWindow();
}

// "1234" exceeds the 3-character limit. Saving fails, one exclamation box appears, and the delay
// edit after the density edit is never read. The density edit gets the focus with all 4 characters
// selected.
TEST_F(DataExchange, TooLongTextFailsWithTheStandardMessage) {
    EditDialog dialog;
    open(dialog, IDD_DETAIL_SETTING);
    HWND density = GetDlgItem(dialog.m_hWnd, IDC_INK_DENSITY_EDIT);
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    SetWindowTextW(density, u"1234");
    SetDlgItemTextW(dialog.m_hWnd, IDC_PATH_DELAY_TIME_EDIT, u"9");
    dialog.m_strDelayTime = u"before";

    EXPECT_FALSE(dialog.UpdateData(TRUE));
    ASSERT_EQ(automation::message_boxes_shown().size(), 1u);
    const automation::MessageBoxRecord& box = automation::message_boxes_shown()[0];
    EXPECT_EQ(box.text, u"Please enter no more than 3 characters.");
    EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(dialog.m_strDelayTime, CString(u"before")) << "the exchange stopped at the failure";
    EXPECT_EQ(GetFocus(), density) << "the focus is back on the offending edit";
    // Start at values that EM_GETSEL must overwrite for the checks to pass.
    DWORD start = 1, end = 0;
    SendMessageW(density, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u) << "with its text selected";
    dialog.DestroyWindow();
}

// The first OK fails on a 5-character text and leaves the dialog visible. After the text is
// replaced with "12", the second OK succeeds, so exactly one box was shown.
TEST_F(DataExchange, FailedExchangeKeepsTheDialogOpenOnOK) {
    EditDialog dialog;
    automation::queue_dialog({
        automation::inspect(
            [](HWND hwnd) { SetDlgItemTextW(hwnd, IDC_INK_DENSITY_EDIT, u"12345"); }),
        automation::ok(),
        automation::inspect([](HWND hwnd) {
            EXPECT_TRUE(IsWindowVisible(hwnd)) << "still open after the refused OK";
        }),
        automation::replace(IDC_INK_DENSITY_EDIT, u"12"),
        automation::ok(),
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strInkDensity, CString(u"12"));
    EXPECT_EQ(automation::message_boxes_shown().size(), 1u);
}

// EN_UPDATE raised by setting the text inside UpdateData is not dispatched, while a change made
// outside it and typing are. The last loading of "89" sends nothing because the edit already shows
// that text.
TEST_F(DataExchange, ControlNotificationsAreHeldBackDuringTheExchange) {
    EditDialog dialog;
    open(dialog, IDD_DETAIL_SETTING);
    dialog.m_strInkDensity = u"7";
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(dialog.updates, 0) << "the loading's text change is not dispatched";

    SetDlgItemTextW(dialog.m_hWnd, IDC_INK_DENSITY_EDIT, u"8");
    EXPECT_EQ(dialog.updates, 1) << "a change outside the exchange is";
    ASSERT_TRUE(automation::perform(dialog.m_hWnd, automation::type(IDC_INK_DENSITY_EDIT, u"9")));
    EXPECT_EQ(dialog.updates, 2) << "and so is typing";

    dialog.m_strInkDensity = u"89";
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(dialog.updates, 2) << "an unchanged text is not set again";
    dialog.DestroyWindow();
}

// DoDataExchange throws after the texts are loaded, and the exception leaves UpdateData;
// notifications must still be dispatched afterwards.
TEST_F(DataExchange, ControlNotificationsComeBackWhenTheExchangeThrows) {
    EditDialog dialog;
    open(dialog, IDD_DETAIL_SETTING);
    dialog.m_strInkDensity = u"7";
    dialog.throw_after_exchange = true;
    EXPECT_THROW(dialog.UpdateData(FALSE), std::runtime_error);
    EXPECT_EQ(dialog.updates, 0) << "the loading's text change is not dispatched";

    SetDlgItemTextW(dialog.m_hWnd, IDC_INK_DENSITY_EDIT, u"8");
    EXPECT_EQ(dialog.updates, 1) << "a change after the failed exchange is";
    dialog.DestroyWindow();
}

// The first exchange, run while the modeless dialog is created, attaches the slider. FromHandle
// then returns the member itself, later exchanges keep the binding, and destroying the window
// detaches it.
TEST_F(DataExchange, ControlIsBoundOnTheFirstExchange) {
    class BindingDialog : public CDialog {
      public:
        BindingDialog() : CDialog(IDD_DETAIL_SETTING) {}
        CSliderCtrl m_slider;

      protected:
        void DoDataExchange(CDataExchange* pDX) override {
            DDX_Control(pDX, IDC_INK_DENSITY, m_slider);
        }
    };
    BindingDialog dialog;
    open(dialog, IDD_DETAIL_SETTING);
    HWND slider = GetDlgItem(dialog.m_hWnd, IDC_INK_DENSITY);
    EXPECT_EQ(dialog.m_slider.m_hWnd, slider) << "bound by the opening exchange";
    EXPECT_EQ(CWnd::FromHandle(slider), &dialog.m_slider);
    EXPECT_TRUE(dialog.UpdateData(TRUE)) << "later exchanges keep the binding";
    EXPECT_EQ(dialog.m_slider.m_hWnd, slider);

    // A range from -50 to 50 admits negative positions, which are read back through the bound
    // object.
    dialog.m_slider.SetRange(-50, 50);
    dialog.m_slider.SetPos(-20);
    EXPECT_EQ(dialog.m_slider.GetPos(), -20);
    EXPECT_EQ(dialog.m_slider.GetRangeMin(), -50);
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_slider.m_hWnd, nullptr) << "the control is detached with its window";
}

} // namespace
