// A driver module loaded for one command and unloaded when it ends.
#pragma once

#include <windows.h>

#include <string>

namespace plothost {

class Loaded_Driver {
  public:
    // File_Error naming the path and why the module did not load.
    explicit Loaded_Driver(const std::u16string& path);
    ~Loaded_Driver() { FreeLibrary(m_module); }
    Loaded_Driver(const Loaded_Driver&) = delete;
    Loaded_Driver& operator=(const Loaded_Driver&) = delete;

    HMODULE module() const noexcept { return m_module; }

  private:
    HMODULE m_module;
};

// What failed, in the form of a failed load, for a module that loaded but
// is not a driver (an export it lacks).
inline constexpr const char* driver_load_failed = "cannot load the driver";

} // namespace plothost
