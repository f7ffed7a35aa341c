/*
 * Checks that a file is a regular file holding a complete little-endian 64-bit ELF shared object
 * before it is loaded. It reads the ELF header, then the whole program header table, then bounds
 * each PT_LOAD segment's file bytes by the size taken at open.
 */
#include "shared_object_check.h"

#include "regular_file.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace win32 {

namespace {

bool is_shared_object_header(const Elf64_Ehdr& header) {
    // e_phentsize must equal sizeof(Elf64_Phdr) so the table can be read straight into Elf64_Phdr
    // records.
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_ident[EI_DATA] == ELFDATA2LSB &&
           header.e_type == ET_DYN && header.e_phentsize == sizeof(Elf64_Phdr) &&
           header.e_phnum > 0;
}

} // namespace

bool is_complete_shared_object(const std::string& host_path) {
    const RegularFile file = open_regular_file(host_path);
    Elf64_Ehdr header{};
    if (!file.fd.valid() || !read_exactly_at(file.fd.get(), 0, &header, sizeof header) ||
        !is_shared_object_header(header))
        return false;
    // Cannot overflow: e_phnum is at most 65535 and each entry is 56 bytes.
    const std::uint64_t table_size = std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    if (!lies_within(header.e_phoff, table_size, file.size))
        return false;
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!read_exactly_at(file.fd.get(), header.e_phoff, segments.data(), table_size))
        return false;
    for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_LOAD &&
            !lies_within(segment.p_offset, segment.p_filesz, file.size))
            return false;
    return true;
}

} // namespace win32
