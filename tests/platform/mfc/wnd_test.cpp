// The window handle map: temporary and permanent objects, attaching,
// subclassing and detaching, and the window calls of CWnd.
#include "mfc_test_support.h"

namespace {

using namespace mfc_test;

// Counts the messages that reach it.
class CountingButton : public CButton {
  public:
    int messages = 0;
    int destroyed_notices = 0;

  protected:
    // Counts every message that passes through the object before the base class handles it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        ++messages;
        return CButton::WindowProc(message, wParam, lParam);
    }
    // Counts the final notice after the window is destroyed, so tests can tell whether it came and
    // how many times.
    void PostNcDestroy() override { ++destroyed_notices; }
};

class Wnd : public MfcTest {
  protected:
    // Each test gets a new modeless dialog made from IDD_CUSTOM_SETTINGS, and TearDown destroys it
    // before the automation is reset.
    void SetUp() override {
        MfcTest::SetUp();
        ASSERT_TRUE(dialog.Create(IDD_CUSTOM_SETTINGS));
    }
    void TearDown() override {
        dialog.DestroyWindow();
        MfcTest::TearDown();
    }
    // Uses the raw API, so it gives a handle without making any CWnd object for it.
    HWND item(int id) const { return GetDlgItem(dialog.m_hWnd, id); }

    CDialog dialog{IDD_CUSTOM_SETTINGS};
};

// A control with no permanent object gets a temporary one of the class that matches the control's
// kind; a second lookup gives the same object, and FromHandlePermanent still gives null.
TEST_F(Wnd, FromHandleGivesOneTemporaryObjectOfTheControlsClass) {
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    struct Case {
        const char* name;
        int id;
        bool (*is_kind)(CWnd*);
    };
    const Case cases[] = {
        {"check box", IDC_CHANGE_COLOR,
         [](CWnd* w) { return dynamic_cast<CButton*>(w) != nullptr; }},
        {"list", IDC_PAPER_TYPE, [](CWnd* w) { return dynamic_cast<CComboBox*>(w) != nullptr; }},
        {"static", IDC_QUALITY, [](CWnd* w) { return dynamic_cast<CStatic*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        CWnd* first = dialog.GetDlgItem(c.id);
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(first->m_hWnd, item(c.id)) << c.name;
        EXPECT_TRUE(c.is_kind(first)) << c.name;
        EXPECT_EQ(CWnd::FromHandle(item(c.id)), first) << c.name << ": the same object again";
        EXPECT_EQ(CWnd::FromHandlePermanent(item(c.id)), nullptr) << c.name << ": not permanent";
    }
    EXPECT_EQ(dialog.GetDlgItem(4711), nullptr);

    // The Paper Config template adds an edit box and a slider, each mapped to its own class.
    CDialog paper_config(IDD_DETAIL_SETTING);
    ASSERT_TRUE(paper_config.Create(IDD_DETAIL_SETTING));
    EXPECT_NE(dynamic_cast<CEdit*>(paper_config.GetDlgItem(IDC_INK_DENSITY_EDIT)), nullptr);
    EXPECT_NE(dynamic_cast<CSliderCtrl*>(paper_config.GetDlgItem(IDC_INK_DENSITY)), nullptr);
    paper_config.DestroyWindow();
}

TEST_F(Wnd, AttachAndDetachPermanentObjects) {
    HWND box = item(IDC_CHANGE_COLOR);
    // Taken before Attach; afterwards FromHandle gives the permanent object, while this temporary
    // still refers to the same window.
    CButton* temporary = dynamic_cast<CButton*>(CWnd::FromHandle(box));
    CButton first;
    ASSERT_TRUE(first.Attach(box));
    EXPECT_EQ(CWnd::FromHandle(box), &first) << "the permanent object comes first";
    EXPECT_EQ(CWnd::FromHandlePermanent(box), &first);

    CButton second;
    // Attach fails on a window that already has a permanent object, on an object that already
    // holds a window, and on a null handle.
    EXPECT_FALSE(second.Attach(box)) << "one permanent object per window";
    EXPECT_FALSE(first.Attach(item(IDC_DRAW2BLACK))) << "one window per object";
    EXPECT_FALSE(second.Attach(nullptr));

    first.SetCheck(BST_CHECKED);
    EXPECT_EQ(temporary->GetCheck(), BST_CHECKED) << "both objects speak to the same window";

    EXPECT_EQ(first.Detach(), box);
    EXPECT_EQ(first.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(box), nullptr);
    EXPECT_TRUE(IsWindow(box)) << "detaching keeps the window";
    // Once Detach has removed the map entry, another object can attach to the same window.
    EXPECT_TRUE(second.Attach(box));
    EXPECT_EQ(second.Detach(), box);
}

TEST_F(Wnd, DestroyingAnAttachedObjectDestroysItsWindow) {
    HWND box = item(IDC_DRAW2BLACK);
    {
        CButton owner_of_box;
        // The object is destroyed at the end of this block while still attached, and the window is
        // destroyed with it.
        ASSERT_TRUE(owner_of_box.Attach(box));
    }
    EXPECT_FALSE(IsWindow(box));
}

TEST_F(Wnd, SubclassedWindowSendsItsMessagesThroughTheObject) {
    HWND box = item(IDC_CONVERT_COLOR1);
    CountingButton counting;
    // The object is attached to the existing control, so messages pass through WindowProc first
    // and then reach the control's own procedure, which still stores and returns the text.
    ASSERT_TRUE(counting.SubclassDlgItem(IDC_CONVERT_COLOR1, &dialog));
    counting.SetWindowText(u"Apply now");
    EXPECT_GT(counting.messages, 0);
    CString text;
    counting.GetWindowText(text);
    EXPECT_EQ(text, CString(u"Apply now")) << "the window's own procedure still answers";

    // Unsubclassing gives back the handle and restores the control's own procedure; the window
    // survives, so PostNcDestroy never runs.
    EXPECT_EQ(counting.UnsubclassWindow(), box);
    const int before = counting.messages;
    SetWindowTextW(box, u"Apply");
    EXPECT_EQ(counting.messages, before) << "the detached window has its own procedure back";
    EXPECT_EQ(text_of(box), u"Apply");
    EXPECT_EQ(counting.destroyed_notices, 0);
}

TEST_F(Wnd, DestroyedWindowDetachesItsObject) {
    HWND box = item(IDC_CONVERT_COLOR2);
    CountingButton counting;
    ASSERT_TRUE(counting.SubclassWindow(box));
    // Destroying through the object removes the window, clears m_hWnd, runs PostNcDestroy once and
    // drops the map entry.
    EXPECT_TRUE(counting.DestroyWindow());
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(counting.m_hWnd, nullptr);
    EXPECT_EQ(counting.destroyed_notices, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(box), nullptr);
}

TEST_F(Wnd, WindowCallsReachTheWindow) {
    CWnd* paper = dialog.GetDlgItem(IDC_PAPER_TYPE);
    EXPECT_TRUE(paper->IsWindowEnabled());
    paper->EnableWindow(FALSE);
    EXPECT_FALSE(IsWindowEnabled(item(IDC_PAPER_TYPE)));
    paper->EnableWindow();
    EXPECT_TRUE(paper->IsWindowEnabled());

    paper->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Bond Sheet"));
    EXPECT_EQ(paper->SendMessage(CB_GETCOUNT), 1);
    EXPECT_EQ(paper->GetDlgCtrlID(), IDC_PAPER_TYPE);
    EXPECT_EQ(paper->GetParent(), &dialog);

    dialog.SetDlgItemText(IDC_QUALITY, u"Quality Selection: Fast");
    CString quality;
    // 23 is the length of "Quality Selection: Fast".
    EXPECT_EQ(dialog.GetDlgItemText(IDC_QUALITY, quality), 23);
    EXPECT_EQ(quality, CString(u"Quality Selection: Fast"));
    EXPECT_EQ(dialog.GetDlgItem(IDC_QUALITY)->GetWindowTextLength(), 23);

    // The id range runs from IDC_PHOTO_BLACK to IDC_MATTE_BLACK: the last id is checked and the
    // others in the range are cleared.
    dialog.CheckRadioButton(IDC_PHOTO_BLACK, IDC_MATTE_BLACK, IDC_MATTE_BLACK);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MATTE_BLACK), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PHOTO_BLACK), BST_UNCHECKED);
    dialog.CheckDlgButton(IDC_BIDIRECTIONAL, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog.m_hWnd, IDC_BIDIRECTIONAL), BST_CHECKED);
}

TEST_F(Wnd, CreatedChildIsAttachedBeforeItsFirstMessage) {
    CountingButton button;
    ASSERT_TRUE(button.Create(u"Button", u"Made", BS_PUSHBUTTON | WS_VISIBLE, RECT{1, 2, 60, 22},
                              &dialog, 4000));
    EXPECT_EQ(GetDlgItem(dialog.m_hWnd, 4000), button.m_hWnd);
    // More than one message during Create shows the object was attached before the window's first
    // creation messages arrived.
    EXPECT_GT(button.messages, 1) << "creation messages came through the object";
    EXPECT_EQ(text_of(button.m_hWnd), u"Made");
    CButton orphan;
    // Create with a null parent fails and gives FALSE.
    EXPECT_FALSE(orphan.Create(u"Button", u"", 0, RECT{}, nullptr, 1)) << "a child needs a parent";
}

TEST_F(Wnd, TemporaryMadeOutsideAModalRunOutlivesIt) {
    CWnd* outside = CWnd::FromHandle(dialog.m_hWnd);
    ASSERT_EQ(outside, &dialog) << "the dialog is permanent";
    // A temporary made before the modal run; the one made inside the run, for the slider, does not
    // replace it, and this one keeps both its handle and its map entry afterwards.
    CWnd* temporary = CWnd::FromHandle(item(IDC_GAMMA));
    CDialog modal(IDD_DETAIL_SETTING);
    automation::queue_dialog({automation::inspect([](HWND hwnd) {
                                  CWnd::FromHandle(GetDlgItem(hwnd, IDC_INK_DENSITY));
                              }),
                              automation::ok()});
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(temporary->m_hWnd, item(IDC_GAMMA));
    EXPECT_EQ(CWnd::FromHandle(item(IDC_GAMMA)), temporary);
}

TEST(CStringFormat, FormatsIntoTheString) {
    CString text;
    text.Format(u"Print Spool Status (%d Copies)", 3);
    EXPECT_EQ(text, CString(u"Print Spool Status (3 Copies)"));
    text.Format(u"%d|%s", -70, u"x");
    EXPECT_EQ(text, CString(u"-70|x"));
    // A lone trailing '%' is a bad format, and the string is left empty.
    text.Format(u"%d%", 5);
    EXPECT_TRUE(text.IsEmpty()) << "a bad format leaves it empty";
}

} // namespace
