/*
 * Finds the ".rsrc" section of an ELF module by reading the file header, the section header table
 * and the section name table in turn, then reads that section's bytes. Each offset and size taken
 * from the file is checked before it is used, and any mismatch answers an empty vector rather than
 * an error.
 */
#include "elf_resources.h"

#include "regular_file.h"

#include <elf.h>

#include <cstring>

namespace win32 {

std::vector<std::uint8_t> read_resource_section(const std::string& host_path) {
    const RegularFile regular = open_regular_file(host_path);
    if (!regular.fd.valid())
        return {};
    const int file = regular.fd.get();

    Elf64_Ehdr header{};
    // The header has to read whole, carry the ELF magic and the 64-bit class, use the 64-bit
    // section header size, and name a string table index below the section count.
    if (!read_exactly_at(file, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return {};

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!read_exactly_at(file, header.e_shoff, sections.data(),
                         sections.size() * sizeof(Elf64_Shdr)))
        return {};

    const Elf64_Shdr& names = sections[header.e_shstrndx];
    // Offset and size come from the file, so they are checked against the size open_regular_file
    // measured before anything is allocated or read.
    if (!lies_within(names.sh_offset, names.sh_size, regular.size))
        return {};
    // The extra zero byte lets strcmp stop even when the last name in the table lacks its
    // terminator.
    std::vector<char> name_table(names.sh_size + 1, '\0');
    if (!read_exactly_at(file, names.sh_offset, name_table.data(), names.sh_size))
        return {};

    for (const Elf64_Shdr& section : sections) {
        // A name offset past the table cannot be read; SHT_NOBITS sections occupy no bytes in the
        // file.
        if (section.sh_name >= names.sh_size || section.sh_type == SHT_NOBITS)
            continue;
        if (std::strcmp(name_table.data() + section.sh_name, ".rsrc") != 0)
            continue;
        // Only the first section named ".rsrc" is read; if its range is bad, the result is empty
        // without looking further.
        if (!lies_within(section.sh_offset, section.sh_size, regular.size))
            return {};
        std::vector<std::uint8_t> data(section.sh_size);
        if (!read_exactly_at(file, section.sh_offset, data.data(), data.size()))
            return {};
        return data;
    }
    return {};
}

} // namespace win32
