// A scratch folder for the file tests, removed with its contents at the end.
#pragma once

#include "win32/host_path.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace win32_test {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "w32test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& host() const { return path_; }
    static void touch(const std::string& host_path) { std::ofstream{host_path}; }
    // A file in it, in Windows form.
    std::u16string file(const char* name) const {
        return win32::to_windows_path(path_ + "/" + name);
    }

  private:
    std::string path_;
};

} // namespace win32_test
