// Modal and modeless dialogs: the message map, OK and Cancel, the opening,
// the template lookup and the owner of a dialog made without a parent.
#include "mfc_test_support.h"

#include <functional>
#include <vector>

namespace {

using namespace mfc_test;

// The custom properties template with a message map that records its handlers.
class RecordingDialog : public CDialog {
  public:
    // The template id decides which controls exist, so the GetDlgItem call and the map entries
    // below refer to controls of IDD_CUSTOM_SETTINGS; with no parent given, the ownership tests
    // expect the active window to become the owner.
    explicit RecordingDialog(CWnd* parent = nullptr) : CDialog(IDD_CUSTOM_SETTINGS, parent) {}

    // Each handler appends a fixed string here, so a test compares the whole sequence in order:
    // "OnInitDialog" first, then the handlers in the order of the script, and "OnOK" or "OnCancel"
    // last.
    std::vector<std::string> calls;
    // Runs inside the Paper Config click handler while this dialog's modal run is still going, so
    // a test can open a nested dialog from there; when it is empty the click is only recorded.
    std::function<void(RecordingDialog&)> on_paper_config;

    // The two items are added before the base call, so the script can select index 0 or 1; the
    // combo box starts with no selection, so the first select of index 0 counts as a change and a
    // second select of 0 does not.
    BOOL OnInitDialog() override {
        calls.push_back("OnInitDialog");
        // The cast gives null if the item is missing or is not a combo box object, and then the
        // list simply stays empty.
        CComboBox* paper = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAPER_TYPE));
        if (paper != nullptr) {
            paper->AddString(u"Bond Sheet");
            paper->AddString(u"Vellum Sheet");
        }
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        calls.push_back("OnOK");
        CDialog::OnOK();
    }
    void OnCancel() override {
        calls.push_back("OnCancel");
        CDialog::OnCancel();
    }

  protected:
    afx_msg void OnBnClickedHelp() { calls.push_back("help clicked"); }
    // The test expects iCtrlId to be IDC_COMPARE1, the control the script touched just before
    // help(); returning TRUE marks the help request as handled.
    afx_msg BOOL OnHelpInfo(HELPINFO* info) {
        calls.push_back("help info " + std::to_string(info->iCtrlId));
        return TRUE;
    }
    afx_msg void OnCbnSelchangePaperType() { calls.push_back("paper changed"); }
    afx_msg void OnCbnCloseupCompare1() { calls.push_back("compare 1 closed up"); }
    // The callback gets this dialog while its window is still alive, so a nested DoModal started
    // here runs with this dialog as the active window.
    afx_msg void OnBnClickedPaperConfig() {
        calls.push_back("paper config");
        if (on_paper_config)
            on_paper_config(*this);
    }

    DECLARE_MESSAGE_MAP()
};

// A notification with no matching id and code here falls through to CDialog's map.
BEGIN_MESSAGE_MAP(RecordingDialog, CDialog)
ON_BN_CLICKED(IDC_HELP_BUTTON, &RecordingDialog::OnBnClickedHelp)
ON_WM_HELPINFO()
ON_CBN_SELCHANGE(IDC_PAPER_TYPE, &RecordingDialog::OnCbnSelchangePaperType)
ON_CBN_CLOSEUP(IDC_COMPARE1, &RecordingDialog::OnCbnCloseupCompare1)
ON_BN_CLICKED(IDC_PAPER_CONFIG, &RecordingDialog::OnBnClickedPaperConfig)
END_MESSAGE_MAP()

// A derived map: its entry for a control comes before the base class's.
class OverridingDialog : public RecordingDialog {
  protected:
    afx_msg void OnOwnHelp() { calls.push_back("own help"); }
    DECLARE_MESSAGE_MAP()
};

// Only IDC_HELP_BUTTON is overridden, and the test expects "own help" without "help clicked": the
// first matching entry wins and the base entry is not also called. The other RecordingDialog
// entries still apply.
BEGIN_MESSAGE_MAP(OverridingDialog, RecordingDialog)
ON_BN_CLICKED(IDC_HELP_BUTTON, &OverridingDialog::OnOwnHelp)
END_MESSAGE_MAP()

// A control the template lacks fails the opening exchange.
class MissingControlDialog : public CDialog {
  public:
    MissingControlDialog() : CDialog(IDD_DETAIL_SETTING) {}
    CComboBox m_absent;

  protected:
    // 4711 names no control in the template, so DDX_Control fails during the opening exchange; the
    // test expects DoModal to give -1 and m_hWnd to stay null.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 4711, m_absent); }
};

// The Paper Config template with notification handlers of its slider.
class SliderDialog : public CDialog {
  public:
    SliderDialog() : CDialog(IDD_DETAIL_SETTING) {}
    // Bound to IDC_INK_DENSITY by DoDataExchange, which runs inside the base OnInitDialog; that is
    // why SetRange comes only after the base call, when m_slider has a window.
    CSliderCtrl m_slider;
    // The slider position each time capture is released, in order.
    std::vector<int> released_at;
    int custom_draws = 0;
    // Stays 0 until the out-of-memory handler runs, so a test can tell whether a notification from
    // another control reached it.
    UINT_PTR out_of_memory_from = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_INK_DENSITY, m_slider);
    }
    BOOL OnInitDialog() override {
        BOOL result = CDialog::OnInitDialog();
        // Positions are clamped to -50..50: the script slides to -35 and to 80, and the recorded
        // positions are -35 and 50.
        m_slider.SetRange(-50, 50);
        return result;
    }
    afx_msg void OnNMReleasedcapture(NMHDR*, LRESULT* pResult) {
        released_at.push_back(m_slider.GetPos());
        *pResult = 0;
    }
    afx_msg void OnNMCustomdraw(NMHDR*, LRESULT* pResult) {
        ++custom_draws;
        *pResult = CDRF_DODEFAULT;
    }
    // The 77 placed in *pResult comes back as the return value of the SendMessageW that sent
    // WM_NOTIFY.
    afx_msg void OnNMOutofmemory(NMHDR* header, LRESULT* pResult) {
        out_of_memory_from = header->idFrom;
        *pResult = 77;
    }
    DECLARE_MESSAGE_MAP()
};

// All three entries name IDC_INK_DENSITY, so an NM_OUTOFMEMORY from IDC_PATH_DELAY_TIME finds no
// entry here.
BEGIN_MESSAGE_MAP(SliderDialog, CDialog)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_INK_DENSITY, &SliderDialog::OnNMReleasedcapture)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_INK_DENSITY, &SliderDialog::OnNMCustomdraw)
ON_NOTIFY(NM_OUTOFMEMORY, IDC_INK_DENSITY, &SliderDialog::OnNMOutofmemory)
END_MESSAGE_MAP()

class Dialog : public MfcTest {};

// One scripted modal run: the actions to play, the handler calls expected in order, and the
// expected DoModal result.
struct ModalCase {
    const char* name;
    automation::Script script;
    std::vector<std::string> calls;
    INT_PTR result;
};

TEST_F(Dialog, MessageMapHandlersRunAndTheScriptEndsTheDialog) {
    const std::vector<ModalCase> cases = {
        {"handlers, then Enter",
         {automation::click(IDC_HELP_BUTTON), automation::select(IDC_PAPER_TYPE, 1),
          automation::close_up(IDC_COMPARE1), automation::help(), automation::ok()},
         {"OnInitDialog", "help clicked", "paper changed", "compare 1 closed up",
          "help info " + std::to_string(IDC_COMPARE1), "OnOK"},
         IDOK},
        {"the OK button", {automation::click(IDOK)}, {"OnInitDialog", "OnOK"}, IDOK},
        {"Escape", {automation::cancel()}, {"OnInitDialog", "OnCancel"}, IDCANCEL},
        {"the Cancel button",
         {automation::click(IDCANCEL)},
         {"OnInitDialog", "OnCancel"},
         IDCANCEL},
        {"the close box", {automation::close()}, {"OnInitDialog", "OnCancel"}, IDCANCEL},
        {"an unchanged selection sends no change",
         {automation::select(IDC_PAPER_TYPE, 0), automation::select(IDC_PAPER_TYPE, 0),
          automation::ok()},
         {"OnInitDialog", "paper changed", "OnOK"},
         IDOK},
    };
    // reset() at the start of each case clears the shown-dialog list, so dialogs_shown()[0] is
    // this case's dialog; a new object for each case starts with an empty calls list.
    for (const ModalCase& c : cases) {
        automation::reset();
        RecordingDialog dialog;
        // The script is queued before DoModal, which plays it on the dialog it shows.
        automation::queue_dialog(c.script);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(dialog.calls, c.calls) << c.name;
        EXPECT_EQ(dialog.m_hWnd, nullptr)
            << c.name << ": the object is detached from its closed window";
        ASSERT_EQ(automation::dialogs_shown().size(), 1u) << c.name;
        EXPECT_EQ(automation::dialogs_shown()[0].caption, u"VELKO Custom Properties") << c.name;
        // Each case ends with an action that closes the dialog, so the script must not have run
        // out before the dialog ended.
        EXPECT_FALSE(automation::dialogs_shown()[0].script_ran_out) << c.name;
    }
}

TEST_F(Dialog, NotificationsReachTheirHandlersWithTheResult) {
    SliderDialog dialog;
    LRESULT answered = 0;
    // Starts at 1 so that reading 0 inside the inspect step proves the IDC_PATH_DELAY_TIME
    // notification, sent just before, did not reach the handler.
    UINT_PTR before_own = 1;
    automation::queue_dialog({
        automation::slide(IDC_INK_DENSITY, -35),
        automation::slide(IDC_INK_DENSITY, 80),
        automation::notify(IDC_PATH_DELAY_TIME, NM_OUTOFMEMORY),
        automation::inspect([&](HWND hwnd) {
            before_own = dialog.out_of_memory_from;
            // The header fields are hwndFrom, idFrom and code; using the slider's own id sends the
            // message to the handler, which answers 77.
            NMHDR header{GetDlgItem(hwnd, IDC_INK_DENSITY), IDC_INK_DENSITY, NM_OUTOFMEMORY};
            answered =
                SendMessageW(hwnd, WM_NOTIFY, IDC_INK_DENSITY, reinterpret_cast<LPARAM>(&header));
        }),
        automation::ok(),
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // -35 lies inside the range and is kept as it is; 80 is clamped to the upper end, 50.
    EXPECT_EQ(dialog.released_at, (std::vector<int>{-35, 50})) << "the position within the range";
    EXPECT_GT(dialog.custom_draws, 0) << "painting the slider asked its parent";
    EXPECT_EQ(before_own, 0u) << "another slider's notification has no entry";
    EXPECT_EQ(dialog.out_of_memory_from, static_cast<UINT_PTR>(IDC_INK_DENSITY));
    EXPECT_EQ(answered, 77) << "the handler's result is the message's";
}

TEST_F(Dialog, DerivedEntriesComeBeforeTheBaseClassEntries) {
    OverridingDialog dialog;
    automation::queue_dialog({automation::click(IDC_HELP_BUTTON), automation::cancel()});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"OnInitDialog", "own help", "OnCancel"}));
}

// 4711 matches no template, so DoModal gives -1 before any window is made, and nothing appears in
// dialogs_shown().
TEST_F(Dialog, MissingTemplateOrControlFailsTheRun) {
    CDialog missing_template(4711);
    EXPECT_EQ(missing_template.DoModal(), -1);
    EXPECT_TRUE(automation::dialogs_shown().empty()) << "no window was made";

    MissingControlDialog missing_control;
    EXPECT_EQ(missing_control.DoModal(), -1) << "the opening exchange failed";
    EXPECT_EQ(missing_control.m_hWnd, nullptr);
}

TEST_F(Dialog, TemplateComesFromTheResourceHandleThenTheModule) {
    // With a null resource handle the lookup falls back to the module, and this test binary
    // carries no templates, so the run fails with -1.
    AfxSetResourceHandle(nullptr);
    CDialog nowhere(IDD_DETAIL_SETTING);
    EXPECT_EQ(nowhere.DoModal(), -1) << "this test binary has no templates of its own";

    // The handle of the template module is restored, so the same id is now found and shown with
    // its caption.
    AfxSetResourceHandle(templates_module());
    CDialog found(IDD_DETAIL_SETTING);
    automation::queue_dialog({automation::ok()});
    EXPECT_EQ(found.DoModal(), IDOK);
    ASSERT_EQ(automation::dialogs_shown().size(), 1u);
    EXPECT_EQ(automation::dialogs_shown()[0].caption, u"Paper Config");
}

// What the nested dialog saw while it ran.
struct Ownership {
    HWND opener = nullptr;
    HWND owner = nullptr;
    // Starts true so that reading false proves the opener was disabled while the nested dialog
    // ran.
    bool opener_enabled = true;
};

// Runs opener modally; the scripted click on Paper Config calls on_paper_config, which opens a
// parentless nested dialog from inside the handler. An inspect step records the nested dialog's
// owner and whether opener is enabled at that time. The result is returned after both dialogs have
// closed.
Ownership run_nested(RecordingDialog& opener) {
    Ownership seen;
    opener.on_paper_config = [&](RecordingDialog& self) {
        seen.opener = self.m_hWnd;
        CDialog nested(IDD_DETAIL_SETTING);
        // Queued during the click, so this script goes to the nested dialog, the next one shown;
        // the opener's remaining ok() runs after the nested DoModal returns.
        automation::queue_dialog({automation::inspect([&](HWND dialog) {
                                      seen.owner = GetWindow(dialog, GW_OWNER);
                                      seen.opener_enabled = opener.IsWindowEnabled() != FALSE;
                                  }),
                                  automation::cancel()});
        EXPECT_EQ(nested.DoModal(), IDCANCEL);
        // After the nested run ends the opener must be enabled again, or its own scripted ok()
        // could not end it.
        EXPECT_TRUE(opener.IsWindowEnabled()) << "the owner is enabled again";
    };
    automation::queue_dialog({automation::click(IDC_PAPER_CONFIG), automation::ok()});
    EXPECT_EQ(opener.DoModal(), IDOK);
    return seen;
}

TEST_F(Dialog, DialogWithoutParentIsOwnedByTheActiveWindow) {
    RecordingDialog opener;
    const Ownership seen = run_nested(opener);
    ASSERT_EQ(automation::dialogs_shown().size(), 2u);
    EXPECT_NE(seen.opener, nullptr);
    EXPECT_EQ(seen.owner, seen.opener);
    EXPECT_FALSE(seen.opener_enabled) << "the owner is disabled while the nested dialog runs";
}

TEST_F(Dialog, ParentThatIsAControlGivesItsTopLevelWindowAsOwner) {
    RecordingDialog opener;
    HWND opener_window = nullptr;
    Ownership seen;
    opener.on_paper_config = [&](RecordingDialog& self) {
        opener_window = self.m_hWnd;
        // The parent is the combo box, a child control; the test expects the owner to be the
        // opener dialog, the control's top-level window, and not the control itself.
        CDialog nested(IDD_DETAIL_SETTING, self.GetDlgItem(IDC_PAPER_TYPE));
        automation::queue_dialog(
            {automation::inspect([&](HWND dialog) { seen.owner = GetWindow(dialog, GW_OWNER); }),
             automation::ok()});
        EXPECT_EQ(nested.DoModal(), IDOK);
    };
    automation::queue_dialog({automation::click(IDC_PAPER_CONFIG), automation::ok()});
    EXPECT_EQ(opener.DoModal(), IDOK);
    EXPECT_EQ(seen.owner, opener_window);
}

// Create makes the window with no modal loop: OnInitDialog runs inside Create, the object becomes
// the permanent one for its handle, and the window lives until DestroyWindow.
TEST_F(Dialog, ModelessDialogLivesUntilDestroyed) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_CUSTOM_SETTINGS));
    ASSERT_NE(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"OnInitDialog"});
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.m_hWnd), &dialog);
    // A second Create on an object that already has a window fails and leaves the first window
    // alone.
    EXPECT_FALSE(dialog.Create(IDD_CUSTOM_SETTINGS)) << "one window per object";
    EXPECT_FALSE(dialog.IsWindowVisible()) << "the template has no WS_VISIBLE";
    dialog.ShowWindow(SW_SHOW);

    // With no modal loop there is no queued script, so the action is performed on the window
    // directly.
    ASSERT_TRUE(automation::perform(dialog.m_hWnd, automation::click(IDC_HELP_BUTTON)));
    EXPECT_EQ(dialog.calls.back(), "help clicked");

    HWND hwnd = dialog.m_hWnd;
    // After destruction the handle is invalid, m_hWnd is cleared and the handle no longer maps to
    // the object.
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

    CDialog missing(4711);
    // A template id that is not found makes Create give FALSE.
    EXPECT_FALSE(missing.Create(4711));
}

} // namespace
