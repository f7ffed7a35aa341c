/*
 * Runs the load command: loads the driver, checks its members, and prints the module's full path
 * and the resource library it took, both as host paths. A Host_Error is printed and gives exit
 * status 1.
 */
#include "load_command.h"

#include "driver_members.h"
#include "driver_resource_library.h"
#include "host_error.h"
#include "loaded_driver.h"
#include "win32/host_path.h"

#include <windows.h>

#include <cstdio>

namespace plothost {

namespace {

std::u16string module_path(HMODULE module) {
    WCHAR path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    // A failed call (length 0) gives an empty string, and so does a path that fills the whole
    // buffer and may be cut short.
    return std::u16string(path, length < MAX_PATH ? length : 0);
}

// The resource library the driver took: the one in its language folder or
// the one beside it.
std::u16string loaded_resource_library(const std::u16string& driver_path) {
    // A candidate counts as taken when a module of that path is already loaded in this process.
    for (const std::u16string& candidate : resource_library_places(driver_path))
        if (GetModuleHandleW(candidate.c_str()) != nullptr)
            return candidate;
    return {};
}

} // namespace

int run_load_command(const std::u16string& driver_path) try {
    const Loaded_Driver driver(driver_path);
    driver_members_of(driver.module(), driver_path);
    const std::u16string path = module_path(driver.module());
    std::printf("driver:           %s\n", win32::to_host_path(path).c_str());
    std::printf("resource library: %s\n",
                win32::to_host_path(loaded_resource_library(path)).c_str());
    return 0;
} catch (const Host_Error& error) {
    print_host_error(error);
    return 1;
}

} // namespace plothost
