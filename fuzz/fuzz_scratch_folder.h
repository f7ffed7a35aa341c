// A folder of this fuzzing process for the readers that take a file, and
// the writing of one input into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fuzz {

// Made on first use, removed when the process ends; each process has its own.
class Scratch_Folder {
  public:
    Scratch_Folder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("velko_fuzz_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~Scratch_Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    Scratch_Folder(const Scratch_Folder&) = delete;
    Scratch_Folder& operator=(const Scratch_Folder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

inline const std::filesystem::path& scratch_folder() {
    static const Scratch_Folder folder;
    return folder.path();
}

// The input as the whole of file `name` of the scratch folder.
inline std::filesystem::path write_input(const std::string& name, const std::uint8_t* data,
                                         std::size_t size) {
    const std::filesystem::path path = scratch_folder() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace fuzz
