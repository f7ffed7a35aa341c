// Export copies the working copy into a folder the user picks; Import makes a
// checked Advanced Definitions file the working copy and loads the current
// paper's values from it. Both replace their target only whole.
#include "custom_settings_dialog.h"

#include "custom_properties_error.h"
#include "paper_blocks.h"
#include "ui_state.h"
#include "working_copy.h"

#include "last_error_text.h"
#include "staged_rewrite.h"

#include "mfc/file_dialog.h"
#include "win32/path.h"
#include "win32/wstring.h"

#include <array>
#include <optional>

namespace {

constexpr const WCHAR* definition_file_name = u"velko4xx6xx.px_";

constexpr const WCHAR* export_not_allowed =
    u"You cannot export until the Custom Properties settings have been set.\n\n"
    u"Push the OK button to close Custom Properties,\n"
    u"then re-open Custom Properties to export.";
constexpr const WCHAR* folder_refused = u"The selected folder cannot be used for export.";
constexpr const WCHAR* working_copy_refused = u"You cannot import the selected file.";
constexpr const WCHAR* kind_refused = u"You cannot import this kind of file.";
constexpr const WCHAR* file_unreadable = u"The selected file cannot be read.";
constexpr const WCHAR* contents_incorrect = u"Contents of the selected file are incorrect.";
constexpr const WCHAR* export_failed = u"The definition file cannot be exported:";

// The longest path the window system names, with its terminator: the file
// dialog hands over any choice, and one beyond our limits is refused with a
// message instead of passing for a cancel.
constexpr DWORD longest_path_capacity = 32768;
// Parts of a split path, terminators included.
constexpr size_t drive_capacity = 3;
constexpr size_t folder_capacity = 256;
constexpr size_t name_capacity = 256;

struct Chosen_File {
    CString path;
    CString name; // name and extension
};

// A file dialog of the newer style over no parent, starting in "c:\"; none
// when the user cancels.
std::optional<Chosen_File> ChooseFile(BOOL open, LPCWSTR initial_name, DWORD flags, LPCWSTR title) {
    CFileDialog dialog(open, u"px_", initial_name, flags,
                       u"Advanced Definitions (velko4xx6xx.px_)|*.px_||", nullptr, 0, TRUE);
    std::array<WCHAR, longest_path_capacity> file{};
    wcsncpy_s(file.data(), file.size(), initial_name, _TRUNCATE);
    dialog.m_ofn.lpstrFile = file.data();
    dialog.m_ofn.nMaxFile = longest_path_capacity;
    dialog.m_ofn.lpstrInitialDir = u"c:\\";
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return Chosen_File{dialog.GetPathName(), dialog.GetFileName()};
}

bool FitsPathLimit(const CString& path) {
    return static_cast<size_t>(path.GetLength()) < ui_path_capacity;
}

// Drive and folder of a chosen path, the folder with its trailing separator;
// none when the path or one of the parts is too long.
std::optional<CString> FolderOf(const CString& path) {
    if (!FitsPathLimit(path))
        return std::nullopt;
    WCHAR drive[drive_capacity];
    WCHAR folder[folder_capacity];
    WCHAR name[name_capacity];
    if (_wsplitpath_s(path, drive, drive_capacity, folder, folder_capacity, name, name_capacity,
                      nullptr, 0) != 0)
        return std::nullopt;
    return CString(drive) + folder;
}

} // namespace

// Only a working copy that the last OK wrote, and nothing has changed since,
// goes out; always under its own name, whatever name was typed.
void CDlgCustomSettings::OnBnClickedExport() {
    if (DetailSettings.export_allowed == 0) {
        ShowCustomPropertiesError(m_hWnd, export_not_allowed);
        return;
    }
    const std::optional<Chosen_File> choice = ChooseFile(
        FALSE, definition_file_name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"Select Folder");
    if (!choice)
        return;
    const std::optional<CString> folder = FolderOf(choice->path);
    if (!folder || _wcsicmp(*folder, TempFolder) == 0) {
        ShowCustomPropertiesError(m_hWnd, folder_refused);
        return;
    }
    const std::optional<DWORD> length = ReadDefinitionFile(WorkingCopyPath);
    if (!length) {
        ShowCustomPropertiesFileError(m_hWnd, export_failed, WorkingCopyPath, LastErrorText());
        return;
    }
    // A file the user keeps, made as any file the user saves.
    const CString target = *folder + definition_file_name;
    std::u16string failure;
    if (!ReplaceFileWhole(target, DefinitionText, *length, Staged_Access::as_saved, &failure))
        ShowCustomPropertiesFileError(m_hWnd, export_failed, static_cast<LPCWSTR>(target), failure);
}

// The items follow the imported values only at OK; the working copy is
// replaced at once.
void CDlgCustomSettings::OnBnClickedImport() {
    const std::optional<Chosen_File> choice =
        ChooseFile(TRUE, u"*.px_", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                   u"Select Advanced Definitions File to Import");
    if (!choice)
        return;
    if (!FitsPathLimit(choice->path)) {
        ShowCustomPropertiesError(m_hWnd, file_unreadable);
        return;
    }
    if (_wcsicmp(choice->path, WorkingCopyPath) == 0) {
        ShowCustomPropertiesError(m_hWnd, working_copy_refused);
        return;
    }
    if (_wcsicmp(choice->name, definition_file_name) != 0) {
        ShowCustomPropertiesError(m_hWnd, kind_refused);
        return;
    }
    const std::optional<DWORD> length = ReadImportedFile(choice->path);
    if (!length)
        return;

    // The bytes checked, not the file again: it may have changed since.
    // The blocks follow only a working copy that took them.
    std::u16string failure;
    if (!ReplaceFileWhole(WorkingCopyPath, DefinitionText, *length, Staged_Access::owner_only,
                          &failure)) {
        ShowCustomPropertiesFileError(
            m_hWnd, u"The selected file cannot be imported: the working copy cannot be replaced:",
            WorkingCopyPath, failure);
        return;
    }
    SplitIntoPaperBlocks(DefinitionText);
    LoadPaper(CurrentPaperIndex(), m_nCartridge, m_fResolutionX);
    if (auto* gamma = dynamic_cast<CComboBox*>(GetDlgItem(IDC_GAMMA)))
        gamma->SetCurSel(ShownGamma());
    ShowBidirectional();
}

// The file's text in DefinitionText, and its length, when it is a valid
// document. A file larger than any working copy can be is not read: the
// next opening would refuse it.
std::optional<DWORD> CDlgCustomSettings::ReadImportedFile(LPCWSTR path) {
    const std::optional<DWORD> length = ReadDefinitionFile(path);
    if (!length) {
        ShowCustomPropertiesError(m_hWnd, file_unreadable);
        return std::nullopt;
    }
    if (!ValidateDefinitionText(DefinitionText)) {
        ShowCustomPropertiesError(m_hWnd, contents_incorrect);
        return std::nullopt;
    }
    return length;
}
