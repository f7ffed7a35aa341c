/*
 * Runs dialogs from RT_DIALOG templates. load_template finds and locks a template, and DoModal and
 * Create build the window from it under a CreationHook, which attaches this object to the window
 * before its first message. AfxDlgProc answers only WM_INITDIALOG, calling OnInitDialog on the
 * CDialog found for the window. OnInitDialog loads members into controls, and OnOK saves them back
 * and closes, staying open when validation fails.
 */
#include "mfc/dialog.h"

#include "mfc/winapp.h"

#include "win32/resource.h"

#include <optional>

#include "creation_hook.h"
#include "temporary_objects.h"

namespace {

// A template's module, locked data and byte size, in the form the indirect dialog calls take.
struct LoadedTemplate {
    HINSTANCE module;
    const void* data;
    SIZE_T size;
};

// A null module, or a failed find, load or lock, gives no template.
std::optional<LoadedTemplate> find_in(HINSTANCE module, LPCWSTR name) {
    if (module == nullptr)
        return std::nullopt;
    HRSRC found = FindResourceW(module, name, RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    return LoadedTemplate{module, data, SizeofResource(module, found)};
}

// A template present in both modules comes from the resource module, since it is searched first.
std::optional<LoadedTemplate> load_template(LPCWSTR name) {
    if (name == nullptr)
        return std::nullopt;
    if (auto found = find_in(AfxGetResourceHandle(), name))
        return found;
    return find_in(AfxGetInstanceHandle(), name);
}

} // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

// MAKEINTRESOURCEW carries the numeric id in the pointer-typed name.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

// Gives -1 when the object already has a window or no template is found; otherwise
// DialogBoxIndirectParamW's result, the value passed to EndDialog.
INT_PTR CDialog::DoModal() {
    if (m_hWnd != nullptr)
        return -1;
    const auto dialog_template = load_template(m_lpszTemplateName);
    if (!dialog_template)
        return -1;
    HWND owner = safe_owner_handle(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr);
    // Temporary objects made while the dialog runs go with it.
    mfc::TemporaryScope temporaries;
    // Made after the temporaries scope, so it is removed first; both last exactly as long as the
    // modal loop.
    mfc::CreationHook hook(this);
    return DialogBoxIndirectParamW(dialog_template->module, dialog_template->data,
                                   dialog_template->size, owner, AfxDlgProc, 0);
}

// The modeless form keeps the template name and parent only once the template is found. It
// succeeds only when the window created is the one the hook attached to this object.
BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd) {
    if (m_hWnd != nullptr)
        return FALSE;
    const auto dialog_template = load_template(lpszTemplateName);
    if (!dialog_template)
        return FALSE;
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    HWND created = nullptr;
    {
        mfc::CreationHook hook(this);
        created = CreateDialogIndirectParamW(
            dialog_template->module, dialog_template->data, dialog_template->size,
            pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, AfxDlgProc, 0);
    }
    return created != nullptr && created == m_hWnd;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

// A failed load closes the dialog with -1; returning FALSE also stops the system setting the
// default focus.
BOOL CDialog::OnInitDialog() {
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    // A failed save leaves the dialog open, with Fail having already focused the control at fault.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult) {
    ::EndDialog(m_hWnd, nResult);
}

// Every other message returns FALSE and is left to default dialog processing; a window with no
// CDialog attached gets TRUE for WM_INITDIALOG.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    return dialog != nullptr ? dialog->OnInitDialog() : TRUE;
}
