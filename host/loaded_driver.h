// A driver module loaded for one command and unloaded when it ends.
#pragma once

#include <windows.h>

#include <string>

namespace plothost {

class Loaded_Driver {
  public:
    explicit Loaded_Driver(const std::u16string& path) : m_module(LoadLibraryW(path.c_str())) {}
    ~Loaded_Driver() {
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }
    Loaded_Driver(const Loaded_Driver&) = delete;
    Loaded_Driver& operator=(const Loaded_Driver&) = delete;

    HMODULE module() const noexcept { return m_module; }

  private:
    HMODULE m_module;
};

// Why LoadLibraryW failed, from its last error.
inline const char* load_failure_reason(DWORD error) {
    switch (error) {
    case ERROR_MOD_NOT_FOUND:
        return "the module or one it needs was not found";
    case ERROR_DLL_INIT_FAILED:
        return "its start-up failed";
    case ERROR_BAD_EXE_FORMAT:
        return "it is not a complete shared object (damaged or cut short)";
    default:
        return "it could not be loaded";
    }
}

} // namespace plothost
