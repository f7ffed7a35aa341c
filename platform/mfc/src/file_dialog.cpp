/*
 * Runs the common open or save dialog for CFileDialog over the OPENFILENAME in m_ofn. The
 * constructor points m_ofn at the object's own name and title buffers and turns a '|'-separated
 * filter into the NUL-separated form. DoModal calls the classic API directly, or for the newer
 * style builds a win32::FileDialogRequest from m_ofn and writes the chosen path back into m_ofn's
 * buffers and offsets. The GetPathName family therefore reads the same fields either way.
 */
#include "mfc/file_dialog.h"

#include "win32/wstring.h"

#include <algorithm>

namespace {

constexpr std::size_t longest_filter = 32768; // characters of a filter set in m_ofn

// The text of a fixed buffer, up to its terminator or its end.
std::u16string bounded_text(LPCWSTR text, std::size_t capacity) {
    if (text == nullptr)
        return {};
    // A buffer with no terminator within capacity is taken whole, so the read never passes
    // capacity characters.
    return std::u16string(text, std::find(text, text + capacity, u'\0'));
}

// NUL-separated pairs up to the empty text that ends them, bounded; in the
// window system's form, which keeps the last pair's terminator only.
std::u16string filter_pairs(LPCWSTR pairs) {
    std::u16string filter;
    // Copies at most longest_filter - 1 characters, stopping after a NUL that another NUL follows:
    // u"A\0*.a\0\0" gives A, NUL, *.a and one NUL.
    for (std::size_t i = 0; i + 1 < longest_filter; ++i) {
        filter.push_back(pairs[i]);
        if (pairs[i] == u'\0' && pairs[i + 1] == u'\0')
            break;
    }
    return filter;
}

// Where the name of a path starts, after its last separator.
std::size_t name_start(const std::u16string& path) {
    // Either separator counts: "dir/f.txt" gives 4, and a path without one gives 0.
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? 0 : separator + 1;
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName,
                         DWORD dwFlags, LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD,
                         BOOL bVistaStyle)
    : m_bOpenFileDialog(bOpenFileDialog), m_bVistaStyle(bVistaStyle), m_strDefExt(lpszDefExt) {
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof(m_ofn);
    // The name and title buffers are the object's own MAX_PATH arrays, which run_vista_style and
    // the getters read back.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.Flags = dwFlags;
    if (lpszDefExt != nullptr)
        m_ofn.lpstrDefExt = m_strDefExt;
    // An initial name is only a suggestion: one too long for the buffer is cut.
    if (lpszFileName != nullptr)
        wcsncpy_s(m_szFileName, MAX_PATH, lpszFileName, _TRUNCATE);
    // The filter is kept twice: as given, for the newer dialog, and for m_ofn with each '|' made
    // NUL plus one more NUL, so "Text|*.txt|" becomes Text, NUL, *.txt, NUL, NUL.
    if (lpszFilter != nullptr) {
        m_strFilterGiven = lpszFilter;
        m_strFilterPairs = m_strFilterGiven;
        std::replace(m_strFilterPairs.begin(), m_strFilterPairs.end(), u'|', u'\0');
        m_strFilterPairs.push_back(u'\0'); // the pairs end with an empty text in any case
        m_ofn.lpstrFilter = m_strFilterPairs.c_str();
    }
}

// Both paths give only IDOK or IDCANCEL; a classic dialog that fails also gives IDCANCEL.
INT_PTR CFileDialog::DoModal() {
    HWND owner = safe_owner_handle(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr);
    if (m_bVistaStyle)
        return run_vista_style(owner);
    m_ofn.hwndOwner = owner;
    const BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

// The text as given is used only while m_ofn still points at the constructor's pairs; a filter the
// caller placed in m_ofn is read through filter_pairs.
std::u16string CFileDialog::filter_for_request() const {
    if (m_ofn.lpstrFilter == nullptr)
        return {};
    if (m_ofn.lpstrFilter == m_strFilterPairs.c_str())
        return m_strFilterGiven;
    return filter_pairs(m_ofn.lpstrFilter);
}

INT_PTR CFileDialog::run_vista_style(HWND owner) {
    win32::FileDialogRequest request;
    request.save = !m_bOpenFileDialog;
    request.vista_style = true;
    request.owner = owner;
    request.filter = filter_for_request();
    request.default_extension = bounded_text(m_ofn.lpstrDefExt, MAX_PATH);
    request.initial_file = bounded_text(m_ofn.lpstrFile, m_ofn.nMaxFile);
    request.initial_folder = bounded_text(m_ofn.lpstrInitialDir, MAX_PATH);
    request.flags = m_ofn.Flags;
    request.title = bounded_text(m_ofn.lpstrTitle, longest_filter);

    const std::optional<std::u16string> answer = win32::run_file_dialog(request);
    // A path that would not fit with its terminator in nMaxFile characters gives IDCANCEL and
    // leaves the buffers untouched.
    if (!answer || m_ofn.lpstrFile == nullptr || answer->size() >= m_ofn.nMaxFile)
        return IDCANCEL;
    const std::u16string& path = *answer;
    const std::size_t name_at = name_start(path);
    const std::size_t dot = path.find_last_of(u'.');
    // Only a dot inside the name counts; with none, the offset is the path's length. In d.x\f the
    // dot at 1 lies before the name at 4, so the offset is 5.
    const std::size_t extension_at =
        dot == std::u16string::npos || dot < name_at ? path.size() : dot + 1;
    path.copy(m_ofn.lpstrFile, path.size());
    m_ofn.lpstrFile[path.size()] = u'\0';
    // Both offsets are WORDs, so each is capped at 0xFFFF.
    m_ofn.nFileOffset = static_cast<WORD>(std::min<std::size_t>(name_at, 0xFFFF));
    m_ofn.nFileExtension = static_cast<WORD>(std::min<std::size_t>(extension_at, 0xFFFF));
    const std::u16string name = path.substr(name_at);
    // The title is written only when it fits with its terminator; otherwise the title buffer keeps
    // what it held.
    if (m_ofn.lpstrFileTitle != nullptr && name.size() < m_ofn.nMaxFileTitle) {
        name.copy(m_ofn.lpstrFileTitle, name.size());
        m_ofn.lpstrFileTitle[name.size()] = u'\0';
    }
    return IDOK;
}

CString CFileDialog::GetPathName() const {
    return CString(bounded_text(m_ofn.lpstrFile, m_ofn.nMaxFile));
}

CString CFileDialog::GetFileName() const {
    const std::u16string path = bounded_text(m_ofn.lpstrFile, m_ofn.nMaxFile);
    return CString(std::u16string_view(path).substr(name_start(path)));
}

// No dot gives an empty extension; "a.tar.gz" gives "gz".
CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

// "a.tar.gz" gives "a.tar"; a name without a dot comes back whole.
CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot < 0 ? name : name.Left(dot);
}
