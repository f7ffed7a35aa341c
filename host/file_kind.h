// What a path names, in words, when it is not a regular file.
#pragma once

#include <filesystem>

namespace plothost {

inline const char* file_kind(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
    case file_type::directory:
        return "a folder";
    case file_type::fifo:
        return "a FIFO";
    case file_type::character:
        return "a character device";
    case file_type::block:
        return "a block device";
    case file_type::socket:
        return "a socket";
    default:
        return "not a regular file";
    }
}

} // namespace plothost
