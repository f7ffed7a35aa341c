/*
 * Implements module loading, freeing and lookup. LoadLibraryW finds the file through the module
 * search, then dlopens it under the loader lock. It keeps one ModuleRecord per distinct linked
 * object and counts its loads; a handle is the address of that record. A module's own DllMain runs
 * on its first load and on its final free. The other calls look up records under the same lock,
 * and the host executable has a permanent record. The latest load failure text is kept for tests.
 */
#include "win32/module.h"

#include "elf_resources.h"
#include "host_executable.h"
#include "module_record.h"
#include "module_search.h"
#include "shared_object_check.h"
#include "win32/testing.h"

#include <algorithm>
#include <dlfcn.h>

namespace win32 {

namespace {

using EntryPoint = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// Has its own mutex, so tests can read the text without taking the loader lock.
std::mutex load_error_mutex;
std::string load_error;

void note_load_error(const char* message) {
    std::lock_guard lock(load_error_mutex);
    load_error = message != nullptr ? message : "";
}

// A symbol that the module itself defines, not one of its dependencies.
void* own_symbol(const ModuleRecord& module, const char* name) {
    // dlsym on a library handle also searches its dependencies. defined_in rejects those symbols,
    // so a dependency's DllMain or export is never taken for this module's.
    void* symbol = dlsym(module.library.get(), name);
    return symbol != nullptr && defined_in(symbol, module) ? symbol : nullptr;
}

// The module's start-up and detach routine; a module without one (such as a
// resource-only library) simply loads.
EntryPoint entry_point(const ModuleRecord& module) {
    return reinterpret_cast<EntryPoint>(own_symbol(module, "DllMain"));
}

HMODULE load_module(const ModuleLocation& location) {
    // Checked before dlopen, and reported as ERROR_BAD_EXE_FORMAT.
    if (!is_complete_shared_object(location.host_path)) {
        note_load_error("not a complete shared object");
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    // RTLD_NOW makes unresolved symbols fail the load here rather than later. RTLD_LOCAL keeps the
    // module's symbols out of the global scope.
    void* library = dlopen(location.host_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        note_load_error(dlerror());
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    auto module = std::make_unique<ModuleRecord>(location.windows_path, library);
    // Records are matched by linker object, not by path. Two paths that open one file therefore
    // share a record and its count.
    if (ModuleRecord* loaded = find_loaded_by_object(module->library.object())) {
        ++loaded->load_count; // the new record drops its extra dlopen reference
        return loaded->handle();
    }
    module->load_count = 1;
    module->resources = read_resource_section(location.host_path);
    ModuleRecord& added = add_module(std::move(module));
    const EntryPoint start = entry_point(added);
    // The record is in the table before DllMain runs, so the module can look itself up. A FALSE
    // result removes the record and drops its dlopen reference without a detach call.
    if (start != nullptr && start(added.handle(), DLL_PROCESS_ATTACH, nullptr) == FALSE) {
        remove_module(added);
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return added.handle();
}

} // namespace

namespace testing {

std::string last_load_error() {
    std::lock_guard lock(load_error_mutex);
    return load_error;
}

} // namespace testing

} // namespace win32

using namespace win32;

extern "C" {

HMODULE LoadLibraryW(LPCWSTR file_name) {
    if (file_name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The file-system search runs before the loader lock is taken.
    const std::optional<ModuleLocation> location = locate_module(file_name);
    if (!location) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard lock(loader_lock());
    return load_module(*location);
}

BOOL FreeLibrary(HMODULE handle) {
    std::lock_guard lock(loader_lock());
    ModuleRecord* module = find_module(handle);
    // A count of 0 means the detach is still running, so a free during it is refused.
    if (module == nullptr || module->load_count == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The host record is never unloaded.
    if (module == &host_module())
        return TRUE;
    if (--module->load_count > 0)
        return TRUE;
    // During detach the count is 0 and the record is still in the table. find_module still finds
    // it, but the lookups by object and by name skip it.
    if (const EntryPoint detach = entry_point(*module))
        detach(handle, DLL_PROCESS_DETACH, nullptr);
    remove_module(*module);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR proc_name) {
    std::lock_guard lock(loader_lock());
    const ModuleRecord* module = find_module(handle);
    if (module == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Exports by ordinal do not exist here.
    void* symbol = IS_INTRESOURCE(proc_name) ? nullptr : own_symbol(*module, proc_name);
    if (symbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

DWORD GetModuleFileNameW(HMODULE handle, LPWSTR file_name, DWORD size) {
    std::u16string path;
    {
        std::lock_guard lock(loader_lock());
        const ModuleRecord* module = handle == nullptr ? &host_module() : find_module(handle);
        if (module == nullptr) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        // The host's path comes from host_executable_path, so a test override shows here.
        path = module == &host_module() ? host_executable_path() : module->windows_path;
    }
    if (size == 0 || file_name == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The path fits only with room for the terminator. A 10-unit path with size 11 returns 10.
    // With size 10 it gets 9 units, a terminator, return value 10 and ERROR_INSUFFICIENT_BUFFER.
    if (path.size() < size) {
        std::copy(path.begin(), path.end(), file_name);
        file_name[path.size()] = u'\0';
        return static_cast<DWORD>(path.size());
    }
    std::copy_n(path.begin(), size - 1, file_name);
    file_name[size - 1] = u'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

HMODULE GetModuleHandleW(LPCWSTR module_name) {
    std::lock_guard lock(loader_lock());
    if (module_name == nullptr)
        return host_module().handle();
    // The default extension is applied first, so "name" also finds "name.dll".
    if (ModuleRecord* module = find_loaded_by_name(with_default_extension(module_name)))
        return module->handle();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}
}
