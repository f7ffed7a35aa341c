#include "shared_object_check.h"

#include "file_objects.h"

#include <elf.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win32 {

namespace {

bool read_at(int fd, std::uint64_t offset, void* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, static_cast<char*>(out) + done, size - done,
                                  static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// [offset, offset + size) within a file of file_size bytes, without overflow.
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t file_size) {
    return offset <= file_size && size <= file_size - offset;
}

bool is_shared_object_header(const Elf64_Ehdr& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_ident[EI_DATA] == ELFDATA2LSB &&
           header.e_type == ET_DYN && header.e_phentsize == sizeof(Elf64_Phdr) &&
           header.e_phnum > 0;
}

} // namespace

bool is_complete_shared_object(const std::string& host_path) {
    // Non-blocking: a FIFO under a module's name must not hold the loader.
    const FileDescriptor fd(open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const auto file_size = static_cast<std::uint64_t>(status.st_size);

    Elf64_Ehdr header{};
    if (!within(0, sizeof header, file_size) || !read_at(fd.get(), 0, &header, sizeof header) ||
        !is_shared_object_header(header))
        return false;
    const std::uint64_t table_size = std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    if (!within(header.e_phoff, table_size, file_size))
        return false;
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!read_at(fd.get(), header.e_phoff, segments.data(), table_size))
        return false;
    for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_LOAD && !within(segment.p_offset, segment.p_filesz, file_size))
            return false;
    return true;
}

} // namespace win32
