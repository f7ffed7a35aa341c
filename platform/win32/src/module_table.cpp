/*
 * Holds the loader's module records in a vector inside a table that is never destroyed; that
 * table's recursive mutex is the loader lock. The host executable's record is kept apart and built
 * on first use from dlopen(nullptr). Every lookup scans the vector. Which module owns a symbol or
 * an address is decided by comparing link_map pointers obtained through dlinfo and dladdr1.
 */
#include "module_record.h"

#include "case_fold.h"
#include "elf_resources.h"
#include "host_executable.h"
#include "module_table.h"

#include <algorithm>
#include <dlfcn.h>

namespace win32 {

namespace {

struct ModuleTable {
    std::recursive_mutex lock;
    std::vector<std::unique_ptr<ModuleRecord>> modules;
};

// Never destroyed: modules still loaded at exit stay loaded, as on the target.
ModuleTable& table() {
    static ModuleTable* const instance = new ModuleTable;
    return *instance;
}

std::u16string_view file_name_part(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

// Both separators are equal: a name given with '/' finds a module loaded with '\\'.
bool matches_name(std::u16string_view path, std::u16string_view name) {
    const bool has_folder = name.find_first_of(u"\\/") != std::u16string_view::npos;
    if (!has_folder)
        return equal_ignoring_case(file_name_part(path), name);
    std::u16string windows_name(name);
    std::replace(windows_name.begin(), windows_name.end(), u'/', u'\\');
    return equal_ignoring_case(path, windows_name);
}

} // namespace

LibraryReference::~LibraryReference() {
    // A reference whose handle is null holds nothing, so nothing is closed.
    if (handle_ != nullptr)
        dlclose(handle_);
}

const link_map* LibraryReference::object() const {
    link_map* object = nullptr;
    // Null when the object cannot be determined.
    if (handle_ == nullptr || dlinfo(handle_, RTLD_DI_LINKMAP, &object) != 0)
        return nullptr;
    return object;
}

std::recursive_mutex& loader_lock() {
    return table().lock;
}

ModuleRecord& host_module() {
    static ModuleRecord* const host = [] {
        // dlopen(nullptr) gives the main program. The path stays empty because callers take the
        // host's path from host_executable_path. A count of 1 is never decremented, because
        // FreeLibrary returns early for the host.
        auto* record = new ModuleRecord(std::u16string{}, dlopen(nullptr, RTLD_NOW));
        record->load_count = 1;
        record->resources = read_resource_section("/proc/self/exe");
        return record;
    }();
    return *host;
}

ModuleRecord* find_module(HMODULE handle) {
    if (handle == nullptr)
        return nullptr;
    // The host is not stored in the vector, so it is checked separately.
    if (handle == host_module().handle())
        return &host_module();
    for (const auto& module : table().modules)
        if (module->handle() == handle)
            return module.get();
    return nullptr;
}

ModuleRecord* find_loaded_by_object(const link_map* object) {
    // Records with a count of 0 are being detached and are skipped.
    for (const auto& module : table().modules)
        if (module->load_count > 0 && module->library.object() == object)
            return module.get();
    return nullptr;
}

ModuleRecord* find_loaded_by_name(std::u16string_view name) {
    for (const auto& module : table().modules)
        if (module->load_count > 0 && matches_name(module->windows_path, name))
            return module.get();
    // The host is tried only after every loaded module.
    if (matches_name(host_executable_path(), name))
        return &host_module();
    return nullptr;
}

ModuleRecord& add_module(std::unique_ptr<ModuleRecord> module) {
    table().modules.push_back(std::move(module));
    return *table().modules.back();
}

void remove_module(ModuleRecord& module) {
    auto& modules = table().modules;
    const auto entry = std::find_if(modules.begin(), modules.end(), [&](const auto& candidate) {
        return candidate.get() == &module;
    });
    if (entry == modules.end())
        return;
    // Out of the table before the unload: the module's destructors may load
    // and free modules themselves.
    const std::unique_ptr<ModuleRecord> unloading = std::move(*entry);
    modules.erase(entry);
}

bool defined_in(const void* address, const ModuleRecord& module) {
    Dl_info info{};
    link_map* object = nullptr;
    // RTLD_DL_LINKMAP fills object with the linked object that contains the address.
    if (dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0)
        return false;
    return object != nullptr && object == module.library.object();
}

HMODULE module_holding(const void* address) {
    Dl_info info{};
    link_map* object = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 ||
        object == nullptr)
        return nullptr;
    // Unlike the functions above, this takes the loader lock itself.
    std::lock_guard lock(loader_lock());
    if (ModuleRecord* module = find_loaded_by_object(object))
        return module->handle();
    return object == host_module().library.object() ? host_module().handle() : nullptr;
}

std::span<const std::uint8_t> module_resource_data(HMODULE handle) {
    std::lock_guard lock(loader_lock());
    const ModuleRecord* module = find_module(handle);
    if (module == nullptr)
        return {};
    // The span points into the record's own vector, so it stays valid only while that module stays
    // loaded.
    return module->resources;
}

} // namespace win32
