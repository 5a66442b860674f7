/*
 * Maps a 64-bit ELF file read-only, walks its section headers and collects the named, defined
 * symbols of each full symbol table. A file that cannot be opened or mapped, or is not 64-bit ELF,
 * gives an empty map, the same as a stripped library.
 */
#pragma once

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

// The symbol table of a shared library file: name to offset from the load address. Reads the
// full table (.symtab), which also lists the library's hidden symbols.
inline std::map<std::string, uint64_t> readElfSymbols(const char* path)
{
    std::map<std::string, uint64_t> symbols;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return symbols;
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return symbols;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    // An empty file also ends here, since mmap refuses a length of 0.
    if (map == MAP_FAILED)
        return symbols;
    const auto* base = static_cast<const unsigned char*>(map);
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(base);
    if (size >= sizeof(Elf64_Ehdr) && std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0
        && header->e_ident[EI_CLASS] == ELFCLASS64) {
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(base + header->e_shoff);
        for (int i = 0; i < header->e_shnum; ++i) {
            if (sections[i].sh_type != SHT_SYMTAB)
                continue;
            const auto* table = reinterpret_cast<const Elf64_Sym*>(base + sections[i].sh_offset);
            // For a symbol table, sh_link is the index of the section with its names; st_name is
            // an offset into that.
            const char* names = reinterpret_cast<const char*>(base + sections[sections[i].sh_link].sh_offset);
            const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
            // Undefined entries are imports without an address here. When local symbols share a
            // name, the last one wins.
            for (size_t k = 0; k < count; ++k)
                if (table[k].st_name && table[k].st_shndx != SHN_UNDEF)
                    symbols[names + table[k].st_name] = table[k].st_value;
        }
    }
    ::munmap(map, size);
    return symbols;
}
