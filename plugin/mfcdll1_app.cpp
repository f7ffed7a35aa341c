/*
 * Defines the driver library's single application object. On start it finds its own module path
 * and loads the companion resource library beside it, first from a language subdirectory, then
 * from the module's own directory, and shows a message and fails start-up when neither loads; on
 * exit it frees the library. get_resource_instance hands the handle to the rest of the driver.
 */
#include "mfcdll1_app.h"

#include <ocreg/language.h>

#include <string>

namespace {

CMfcdll1App the_app;

constexpr WCHAR kResourceLibraryMissing[] = u"DLL not found: VELKO_LF4xx6xx_en15_64_12Res.dll";

struct ModulePathParts {
    // Sizes match the counts passed to _wsplitpath_s.
    WCHAR drive[3] = {};
    WCHAR directory[256] = {};
    WCHAR file_name[256] = {};
    WCHAR extension[256] = {};
};

// Loads <drive><directory><file name>Res.dll; a path that does not fit the
// 260-character buffer counts as not found.
HINSTANCE load_resource_library(const ModulePathParts& parts, const std::u16string& directory) {
    // E.g. drive "C:", directory "\drv\" and file "plug" give "C:\drv\plugRes.dll".
    const std::u16string file_name = std::u16string(parts.file_name) + u"Res";
    WCHAR path[MAX_PATH] = {};
    if (_wmakepath_s(path, MAX_PATH, parts.drive, directory.c_str(), file_name.c_str(), u"dll") !=
        0)
        return nullptr;
    return LoadLibraryW(path);
}

} // namespace

CMfcdll1App::CMfcdll1App() : CWinApp(nullptr) {}

BOOL CMfcdll1App::InitInstance() {
    WCHAR module_path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(AfxGetInstanceHandle(), module_path, MAX_PATH);
    ModulePathParts parts;
    // A length of MAX_PATH means the path was truncated, so it is not split.
    const bool path_usable = length > 0 && length < MAX_PATH &&
                             _wsplitpath_s(module_path, parts.drive, 3, parts.directory, 256,
                                           parts.file_name, 256, parts.extension, 256) == 0;

    if (path_usable) {
        const std::u16string language_directory = std::u16string(parts.directory) + GetLanguage();
        m_resource_dll = load_resource_library(parts, language_directory);
        // Falls back to the module's own directory.
        if (m_resource_dll == nullptr)
            m_resource_dll = load_resource_library(parts, parts.directory);
    }
    if (m_resource_dll == nullptr) {
        AfxMessageBox(kResourceLibraryMissing, MB_OK, 0);
        return FALSE;
    }
    return TRUE;
}

int CMfcdll1App::ExitInstance() {
    // Answers 0 when no library was loaded, 1 after freeing it.
    if (m_resource_dll == nullptr)
        return 0;
    FreeLibrary(m_resource_dll);
    return 1;
}

HINSTANCE get_resource_instance() {
    return the_app.m_resource_dll;
}
