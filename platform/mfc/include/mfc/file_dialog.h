// CFileDialog: the open and save file dialogs, in the newer (Vista) style by
// default; the user (the automation) answers with a path or cancels. The
// request is m_ofn, which callers may adjust before DoModal (initial folder,
// title, flags). The filter is the class library's "Name|*.ext||" form.
#pragma once

#include "mfc/cstring.h"
#include "mfc/dialog.h"

#include "win32/filedialog.h"

class CFileDialog : public CDialog {
  public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr,
                         LPCWSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCWSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr, DWORD dwSize = 0,
                         BOOL bVistaStyle = TRUE);

    // IDOK with the choice in m_ofn, or IDCANCEL when the user cancelled or
    // the chosen path does not fit m_ofn's file buffer.
    INT_PTR DoModal() override;

    CString GetPathName() const;  // the full path of the choice
    CString GetFileName() const;  // its name and extension
    CString GetFileExt() const;   // its extension, without the dot
    CString GetFileTitle() const; // its name without the extension

    OPENFILENAMEW m_ofn{};

  private:
    std::u16string filter_for_request() const;
    INT_PTR run_vista_style(HWND owner);

    BOOL m_bOpenFileDialog;
    BOOL m_bVistaStyle;
    CString m_strDefExt;
    std::u16string m_strFilterGiven; // as given, "Name|*.ext||"
    std::u16string m_strFilterPairs; // NUL-separated pairs, ended by an empty one
    WCHAR m_szFileName[MAX_PATH] = {};
    WCHAR m_szFileTitle[MAX_PATH] = {};
};
