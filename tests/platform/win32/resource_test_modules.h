// The built modules that carry resources, loaded for the resource and
// version-record tests.
#pragma once

#include "win32/module.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace resource_test {

inline std::u16string widen(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// The resource library of the installed layout.
inline std::u16string resource_library_path() {
    return widen(VELKO_OUT_DIR "/drivers/en/" VELKO_DRIVER_NAME "Res.dll");
}

// A module built with the driver's resource script and nothing else.
inline std::u16string driver_resources_path() {
    return widen(VELKO_OUT_DIR "/../tests/fixtures/driver_resources.zdi");
}

struct FreeModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using LoadedModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule>;

inline LoadedModule load(const std::u16string& path) {
    return LoadedModule(LoadLibraryW(path.c_str()));
}

} // namespace resource_test
