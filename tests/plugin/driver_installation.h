// A driver installation in a temporary folder for in-process tests: a
// module standing in for the driver (the application's instance), its
// description file in the language folder, and the resource library the
// application keeps.
#pragma once

#include "mfcdll1_app.h"

#include "odrin/exception.h"

#include <filesystem>
#include <string>
#include <vector>

namespace plugin_testing {

namespace fs = std::filesystem;

// Modules built for the tests.
fs::path built_resource_library();
fs::path built_description_file();
fs::path fixture_module(const char* name); // no_translation, two_translations, no_version

std::u16string wide(const fs::path& path);

class Driver_Installation {
  public:
    // The driver stand-in is a copy of `module` named `driver_file_name`,
    // in a folder padded so that its Windows path is `path_length`
    // characters long (0: no padding). The description file is the built
    // one.
    explicit Driver_Installation(
        const fs::path& module = built_resource_library(), std::size_t path_length = 0,
        const std::string& driver_file_name = "velko_lf4xx6xx_en15_64_12.zdi");
    ~Driver_Installation();
    Driver_Installation(const Driver_Installation&) = delete;
    Driver_Installation& operator=(const Driver_Installation&) = delete;

    // The driver's module path as the system reports it.
    std::u16string driver_path() const;
    fs::path description_path() const;
    void write_description(const std::string& json) const;
    void remove_description() const;
    // The resource library the application object keeps (the built one
    // unless replaced).
    void use_resource_library(const fs::path& module);

  private:
    fs::path root_;
    fs::path driver_folder_;
    std::string driver_stem_;
    HMODULE driver_ = nullptr;
    HMODULE resources_ = nullptr;
};

// What a thrown error record carried.
struct Caught_Record {
    bool thrown = false;
    int severity = 0;
    std::int32_t code = 0;
    HINSTANCE module = nullptr;
    std::u16string function_name;
    std::string function_name_ansi;
    std::u16string detail;
    std::u16string revision;
    std::vector<std::u16string> trace;
};

template <class Body> Caught_Record catch_record(Body&& body) {
    Caught_Record caught;
    try {
        body();
    } catch (const ZT_Exception& error) {
        caught.thrown = true;
        caught.severity = error.get_severity();
        caught.code = error.get_code();
        caught.module = error.get_module_handle();
        caught.function_name = error.get_function_name();
        caught.function_name_ansi = error.get_function_name_ansi();
        caught.detail = error.get_detail();
        caught.revision = error.get_revision();
        for (int i = 0; i < error.get_trace_count(); ++i)
            caught.trace.emplace_back(error.get_trace(i));
    }
    return caught;
}

std::string narrow(std::u16string_view text);

} // namespace plugin_testing
