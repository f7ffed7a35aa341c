// File dialogs: what the request tells the user, and the answers.
#include "mfc_test_support.h"

namespace {

using namespace mfc_test;

// The filter in pipe form: one description and one pattern, ending with "||".
constexpr const char16_t* filter = u"Advanced Definitions (velko4xx6xx.px_)|*.px_||";

class FileDialog : public MfcTest {};

TEST_F(FileDialog, RequestCarriesTheDialogSettings) {
    struct Case {
        const char* name;
        BOOL open;
        BOOL vista;
        const char16_t* initial_name;
        DWORD flags;
        const char16_t* title;
    };
    const Case cases[] = {
        {"save, newer style", FALSE, TRUE, u"velko4xx6xx.px_",
         OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"Select Folder"},
        {"open, newer style", TRUE, TRUE, u"*.px_", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
         u"Select Advanced Definitions File to Import"},
        {"open, older style", TRUE, FALSE, u"*.px_", OFN_HIDEREADONLY, u"Old"},
    };
    for (const Case& c : cases) {
        automation::reset();
        // The arguments are the open flag, default extension, initial name, flags, filter, no
        // parent, 0 and the style flag.
        CFileDialog dialog(c.open, u"px_", c.initial_name, c.flags, filter, nullptr, 0, c.vista);
        // m_ofn fields set after construction and before DoModal still reach the request.
        dialog.m_ofn.lpstrInitialDir = u"c:\\";
        dialog.m_ofn.lpstrTitle = c.title;
        automation::queue_file_dialog(u"C:\\Exports\\velko4xx6xx.px_");
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.name;
        ASSERT_EQ(automation::file_dialogs_shown().size(), 1u) << c.name;
        const win32::FileDialogRequest& request = automation::file_dialogs_shown()[0].request;
        EXPECT_EQ(request.save, !c.open) << c.name;
        EXPECT_EQ(request.vista_style, c.vista != FALSE) << c.name;
        // The newer style receives the filter text unchanged; the older style receives each '|' as
        // a NUL, so the stored string holds the description, a NUL, the pattern and a NUL.
        if (c.vista)
            EXPECT_EQ(request.filter, filter) << c.name << ": the filter as given";
        else
            EXPECT_EQ(request.filter, std::u16string(u"Advanced Definitions (velko4xx6xx.px_)") +
                                          u'\0' + u"*.px_" + u'\0')
                << c.name << ": the filter as pairs";
        EXPECT_EQ(request.default_extension, u"px_") << c.name;
        EXPECT_EQ(request.initial_file, c.initial_name) << c.name;
        EXPECT_EQ(request.initial_folder, u"c:\\") << c.name;
        EXPECT_EQ(request.flags, c.flags) << c.name;
        EXPECT_EQ(request.title, c.title) << c.name;
        // Name, extension and title all come from the chosen path: the title is the name without
        // its ".px_".
        EXPECT_EQ(dialog.GetPathName(), CString(u"C:\\Exports\\velko4xx6xx.px_")) << c.name;
        EXPECT_EQ(dialog.GetFileName(), CString(u"velko4xx6xx.px_")) << c.name;
        EXPECT_EQ(dialog.GetFileExt(), CString(u"px_")) << c.name;
        EXPECT_EQ(dialog.GetFileTitle(), CString(u"velko4xx6xx")) << c.name;
    }
}

// "C:\\" is 3 characters: 3 + 257 = 260 does not fit the default buffer together with its
// terminator, and 3 + 256 = 259 does, as the last run shows.
TEST_F(FileDialog, CancelAndPathsTooLongForTheBufferGiveCancel) {
    struct Case {
        const char* name;
        std::optional<std::u16string> answer;
        BOOL vista;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, TRUE},
        {"cancelled, older style", std::nullopt, FALSE},
        {"260 characters", u"C:\\" + std::u16string(257, u'a'), TRUE},
        {"260 characters, older style", u"C:\\" + std::u16string(257, u'a'), FALSE},
    };
    for (const Case& c : cases) {
        automation::reset();
        CFileDialog dialog(TRUE, nullptr, u"keep.px_", OFN_HIDEREADONLY, nullptr, nullptr, 0,
                           c.vista);
        automation::queue_file_dialog(c.answer);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
        // Only the newer style is checked: after a cancel or an answer that does not fit, the path
        // name is still the initial "keep.px_".
        if (c.vista) {
            EXPECT_EQ(dialog.GetPathName(), CString(u"keep.px_"))
                << c.name << ": nothing was cut or copied";
        }
    }
    CFileDialog longest(TRUE);
    automation::queue_file_dialog(u"C:\\" + std::u16string(256, u'b'));
    EXPECT_EQ(longest.DoModal(), IDOK) << "259 characters fit";
    // The file name is the 256 characters that follow "C:\\".
    EXPECT_EQ(longest.GetFileName().GetLength(), 256);
}

// A caller may hand the dialog a larger file buffer of its own.
TEST_F(FileDialog, CallersOwnFileBufferTakesLongerChoices) {
    // The caller's buffer replaces the default one through lpstrFile and nMaxFile; nMaxFile counts
    // characters, terminator included.
    std::u16string buffer(2048, u'\0');
    CFileDialog dialog(TRUE);
    dialog.m_ofn.lpstrFile = buffer.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    // 3 + 1200 + 16 = 1219 characters fit in 2048; the second answer, 3 + 2045 = 2048, leaves no
    // room for the terminator and gives IDCANCEL.
    const std::u16string choice = u"C:\\" + std::u16string(1200, u'c') + u"\\velko4xx6xx.px_";
    automation::queue_file_dialog(choice);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), CString(choice.c_str()));
    EXPECT_EQ(dialog.GetFileName(), CString(u"velko4xx6xx.px_"));
    automation::queue_file_dialog(u"C:\\" + std::u16string(2045, u'c'));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "2,048 characters do not fit";
}

TEST_F(FileDialog, DialogWithoutParentIsOwnedByTheActiveWindow) {
    class Opener : public CDialog {
      public:
        Opener() : CDialog(IDD_DETAIL_SETTING) {}
        HWND opener_seen = nullptr;
        HWND owner_seen = nullptr;
        BOOL OnInitDialog() override {
            // Shown first, so that this dialog is the active window when the parentless file
            // dialog opens from OnInitDialog.
            ShowWindow(SW_SHOW);
            opener_seen = m_hWnd;
            CFileDialog dialog(TRUE);
            automation::queue_file_dialog(std::nullopt);
            dialog.DoModal();
            // back() is the request of the file dialog just cancelled, which holds the owner it
            // was given.
            owner_seen = automation::file_dialogs_shown().back().request.owner;
            return CDialog::OnInitDialog();
        }
    };
    Opener opener;
    automation::queue_dialog({automation::ok()});
    ASSERT_EQ(opener.DoModal(), IDOK);
    EXPECT_NE(opener.opener_seen, nullptr);
    EXPECT_EQ(opener.owner_seen, opener.opener_seen);
    ASSERT_EQ(automation::file_dialogs_shown().size(), 1u);

    // The opener has closed by now and no window is active, so this request has a null owner.
    CFileDialog unowned(TRUE);
    automation::queue_file_dialog(std::nullopt);
    unowned.DoModal();
    EXPECT_EQ(automation::file_dialogs_shown().back().request.owner, nullptr)
        << "no active window, no owner";
}

} // namespace
