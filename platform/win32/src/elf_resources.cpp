#include "elf_resources.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace win32 {

namespace {

bool read_at(std::ifstream& file, std::uint64_t offset, void* out, std::size_t size) {
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(file.gcount()) == size;
}

} // namespace

std::vector<std::uint8_t> read_resource_section(const std::string& host_path) {
    std::ifstream file(host_path, std::ios::binary);
    if (!file)
        return {};
    file.seekg(0, std::ios::end);
    const std::uint64_t file_size = static_cast<std::uint64_t>(file.tellg());

    Elf64_Ehdr header{};
    if (!read_at(file, 0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return {};

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!read_at(file, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return {};

    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_offset > file_size || names.sh_size > file_size - names.sh_offset)
        return {};
    std::vector<char> name_table(names.sh_size + 1, '\0');
    if (!read_at(file, names.sh_offset, name_table.data(), names.sh_size))
        return {};

    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= names.sh_size || section.sh_type == SHT_NOBITS)
            continue;
        if (std::strcmp(name_table.data() + section.sh_name, ".rsrc") != 0)
            continue;
        if (section.sh_offset > file_size || section.sh_size > file_size - section.sh_offset)
            return {};
        std::vector<std::uint8_t> data(section.sh_size);
        if (!read_at(file, section.sh_offset, data.data(), data.size()))
            return {};
        return data;
    }
    return {};
}

} // namespace win32
