// The loader's records of modules: one per loaded module, plus one for the
// host executable. An HMODULE is the address of its record.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <link.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// One dlopen reference, dropped with its holder.
class LibraryReference {
  public:
    explicit LibraryReference(void* handle) : handle_(handle) {}
    ~LibraryReference();
    LibraryReference(const LibraryReference&) = delete;
    LibraryReference& operator=(const LibraryReference&) = delete;

    void* get() const { return handle_; }
    // The dynamic linker's entry of the object: what tells its own symbols
    // from those of its dependencies.
    const link_map* object() const;

  private:
    void* handle_;
};

struct ModuleRecord {
    ModuleRecord(std::u16string path, void* library_handle)
        : windows_path(std::move(path)), library(library_handle) {}

    HMODULE handle() { return reinterpret_cast<HMODULE>(this); }

    std::u16string windows_path; // full path; the host's comes from host_executable_path()
    LibraryReference library;
    unsigned load_count = 0; // 0 while the detach runs
    std::vector<std::uint8_t> resources;
};

// The loader lock, recursive: start-up and detach code run under it and may
// load and free further modules.
std::recursive_mutex& loader_lock();

// The rest need the loader lock held.
ModuleRecord& host_module();
// A loaded module or the host; null for anything else.
ModuleRecord* find_module(HMODULE handle);
// A module with loads left that was opened from the same object.
ModuleRecord* find_loaded_by_object(const link_map* object);
// A module with loads left whose full path (a name with a folder) or file
// name (a bare name) matches, regardless of case; the host executable too.
ModuleRecord* find_loaded_by_name(std::u16string_view name);
ModuleRecord& add_module(std::unique_ptr<ModuleRecord> module);
// Drops the record and with it its dlopen reference.
void remove_module(ModuleRecord& module);

// Whether the symbol at address is defined by the module's own object.
bool defined_in(const void* address, const ModuleRecord& module);

} // namespace win32
