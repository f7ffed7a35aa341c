// Reading regular files by host path inside the stand-in, never blocking on
// a FIFO or a device put where a file is expected.
#pragma once

#include "file_objects.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace win32 {

struct RegularFile {
    FileDescriptor fd{-1}; // invalid when the path is no readable regular file
    std::uint64_t size = 0;
};

RegularFile open_regular_file(const std::string& host_path);

// [offset, offset + size) lies within a file of file_size bytes.
constexpr bool lies_within(std::uint64_t offset, std::uint64_t size, std::uint64_t file_size) {
    return offset <= file_size && size <= file_size - offset;
}

// Reads exactly `size` bytes at `offset`; false when the file holds fewer.
bool read_exactly_at(int fd, std::uint64_t offset, void* out, std::size_t size);

} // namespace win32
