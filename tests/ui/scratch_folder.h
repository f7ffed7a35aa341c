// A folder of its own for one test, removed with its contents at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class Scratch_Folder {
  public:
    Scratch_Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "uitest-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string{};
    }
    ~Scratch_Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch_Folder(const Scratch_Folder&) = delete;
    Scratch_Folder& operator=(const Scratch_Folder&) = delete;

    std::string host(const char* name) const { return path_ + "/" + name; }
    // The path as the driver gives it to the window system.
    std::u16string file(const char* name) const {
        const std::string path = host(name);
        return {path.begin(), path.end()};
    }
    void put(const char* name, const std::string& bytes) const {
        std::ofstream(host(name), std::ios::binary) << bytes;
    }
    std::string contents(const char* name) const {
        std::ifstream in(host(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string path_;
};
