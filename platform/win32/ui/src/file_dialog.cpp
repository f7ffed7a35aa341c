// File dialogs: the request goes to the automation, which answers with a
// path or cancels.
#include <algorithm>

#include "win32/filedialog.h"

#include "automation_state.h"

namespace win32 {
namespace {

// Upper bound on units copied from a filter list.
constexpr std::size_t longest_filter = 32768; // characters, for the double-NUL form

// Holds the code CommDlgExtendedError reports; each request clears it first, so a cancel leaves it
// 0.
DWORD& extended_error() {
    static DWORD error = 0;
    return error;
}

// Copies up to and including the first NUL of the closing double NUL. Example: u"Text\0*.txt\0\0"
// gives "Text\0*.txt\0"; a list without a double NUL stops after longest_filter - 1 units.
std::u16string filter_of(LPCWSTR pairs) {
    std::u16string filter;
    if (!pairs)
        return filter;
    // Pairs of texts, each NUL-terminated, ended by an empty text.
    for (std::size_t i = 0; i + 1 < longest_filter; ++i) {
        filter.push_back(pairs[i]);
        if (pairs[i] == 0 && pairs[i + 1] == 0)
            break;
    }
    return filter;
}

BOOL run_common_dialog(LPOPENFILENAMEW request, bool save) {
    extended_error() = 0;
    if (!request || request->lStructSize != sizeof(OPENFILENAMEW)) {
        extended_error() = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!request->lpstrFile || request->nMaxFile == 0) {
        extended_error() = CDERR_INITIALIZATION;
        return FALSE;
    }
    FileDialogRequest asked;
    asked.save = save;
    asked.vista_style = (request->Flags & OFN_EXPLORER) != 0;
    asked.owner = request->hwndOwner;
    asked.filter = filter_of(request->lpstrFilter);
    asked.default_extension = request->lpstrDefExt ? request->lpstrDefExt : u"";
    // The initial file is the buffer up to its first NUL, or all nMaxFile units if it has none.
    asked.initial_file.assign(
        request->lpstrFile,
        std::find(request->lpstrFile, request->lpstrFile + request->nMaxFile, u'\0'));
    asked.initial_folder = request->lpstrInitialDir ? request->lpstrInitialDir : u"";
    asked.flags = request->Flags;
    asked.title = request->lpstrTitle ? request->lpstrTitle : u"";

    std::optional<std::u16string> answer = run_file_dialog(asked);
    if (!answer)
        return FALSE;
    const std::u16string& path = *answer;
    // The path needs room for its terminating NUL. Example: nMaxFile 10 and a 12-unit path fail,
    // and lpstrFile[0] becomes 13.
    if (path.size() >= request->nMaxFile) {
        // The size the buffer needs goes into its first unit, as the target does.
        extended_error() = FNERR_BUFFERTOOSMALL;
        if (request->nMaxFile >= 1)
            request->lpstrFile[0] =
                static_cast<WCHAR>(std::min<std::size_t>(path.size() + 1, 0xFFFF));
        return FALSE;
    }
    // Example: "C:\dir\a.txt" gives name_at 7 and extension_at 9; a dot only in a folder name, or
    // none, puts extension_at at the path's end.
    std::size_t name_at = path.find_last_of(u"\\/");
    name_at = name_at == std::u16string::npos ? 0 : name_at + 1;
    std::size_t dot = path.find_last_of(u'.');
    std::size_t extension_at = dot == std::u16string::npos || dot < name_at ? path.size() : dot + 1;
    std::u16string name = path.substr(name_at);
    // The title buffer is checked before any write, so this failure leaves both buffers as they
    // were.
    if (request->lpstrFileTitle && request->nMaxFileTitle > 0 &&
        name.size() >= request->nMaxFileTitle) {
        extended_error() = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    path.copy(request->lpstrFile, path.size());
    request->lpstrFile[path.size()] = 0;
    if (request->lpstrFileTitle && request->nMaxFileTitle > 0) {
        name.copy(request->lpstrFileTitle, name.size());
        request->lpstrFileTitle[name.size()] = 0;
    }
    request->nFileOffset = static_cast<WORD>(std::min<std::size_t>(name_at, 0xFFFF));
    request->nFileExtension = static_cast<WORD>(std::min<std::size_t>(extension_at, 0xFFFF));
    return TRUE;
}

} // namespace

std::optional<std::u16string> run_file_dialog(const FileDialogRequest& request) {
    using namespace automation;
    // Every request is recorded with its answer, cancels included.
    std::optional<std::u16string> answer = current_user().on_file_dialog(request);
    state().file_dialogs.push_back(FileDialogRecord{request, answer});
    return answer;
}

} // namespace win32

extern "C" BOOL GetOpenFileNameW(LPOPENFILENAMEW request) {
    return win32::run_common_dialog(request, false);
}

extern "C" BOOL GetSaveFileNameW(LPOPENFILENAMEW request) {
    return win32::run_common_dialog(request, true);
}

extern "C" DWORD CommDlgExtendedError() {
    return win32::extended_error();
}
