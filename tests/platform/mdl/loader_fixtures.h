// Plotter definitions for the description loader's tests: a standard
// definition whose meta capabilities name a driver path, with empty
// capabilities and configuration.
#pragma once

#include "odrin/error_handler.h"
#include "odrin/plotter_capabilities.h"
#include "odrin/plotter_configuration.h"
#include "odrin/plotter_definition.h"
#include "odrin/smart_pointer.h"

#include "win32/host_path.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace mdl_test {

// Where the build installs the driver; its description lies in en/ beside it.
inline std::u16string installed_driver_path() {
    return win32::to_windows_path(VELKO_OUT_DIR "/drivers/" VELKO_DRIVER_NAME ".zdi");
}

struct Test_Definition {
    ZT_Smart_Pointer<ZT_Error_Handler> handler{new ZT_Error_Handler()};
    ZT_Smart_Pointer<ZT_Plotter_Definition> definition;

    explicit Test_Definition(const std::u16string& driver_path) {
        definition.reset(new ZT_Std_Plotter_Definition(handler));
        auto* meta = new ZT_Meta_Capabilities();
        meta->set_driver_path(ZT_String(driver_path));
        definition->set_meta_capabilities(meta);
        definition->set_plotter_capabilities(new ZT_Std_Plotter_Capabilities());
        definition->set_plotter_configuration(new ZT_Std_Plotter_Configuration());
    }

    ZT_Smart_Pointer<ZT_Plotter_Capabilities> capabilities() const {
        return definition->get_plotter_capabilities();
    }
    ZT_Smart_Pointer<ZT_Plotter_Configuration> configuration() const {
        return definition->get_plotter_configuration();
    }
};

// A driver in a fresh folder of this process whose language folder "en"
// holds `description` as its .DRC file; removed with the object.
class Scratch_Driver {
  public:
    Scratch_Driver(const std::string& case_name, const std::string& description)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("mdl_tests_" + std::to_string(::getpid()) + "_" + case_name)) {
        std::filesystem::create_directories(m_folder / "en");
        std::ofstream(m_folder / "en" / "scratch.DRC", std::ios::binary) << description;
    }
    ~Scratch_Driver() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::u16string driver_path() const {
        return win32::to_windows_path((m_folder / "scratch.zdi").string());
    }

  private:
    std::filesystem::path m_folder;
};

} // namespace mdl_test
