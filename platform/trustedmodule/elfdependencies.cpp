/*
 * Reads a 64-bit ELF file's dynamic section through its descriptor and collects the library names
 * and search folders it asks for. The path runs from the file header to the program headers, from
 * there to the dynamic entries, and last to the string table that the entries index. Each step
 * depends on the one before, and a failed read or a size over the limits returns a result that is
 * still empty, because names are added only once all tables are in memory.
 */
#include "elfdependencies.h"

#include <cstring>

#include <elf.h>
#include <link.h>
#include <unistd.h>

namespace {

// Limits against a hostile file: far above what any real library holds.
constexpr std::size_t kMaxProgramHeaders = 256;
constexpr std::size_t kMaxTableBytes = 4 * 1024 * 1024;

// Fills the whole buffer or fails. pread may deliver less than asked, so the loop goes on from
// where it stopped; end of file counts as failure. The descriptor's own position does not move.
bool readAt(int fd, void* buffer, std::size_t size, off_t offset)
{
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = pread(fd, bytes, size, offset);
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// The file offset of a virtual address, through the segment that loads it.
bool fileOffset(const std::vector<ElfW(Phdr)>& headers, ElfW(Addr) address, off_t& offset)
{
    for (const ElfW(Phdr)& header : headers) {
        // The first comparison keeps the unsigned subtraction from wrapping. With p_vaddr 0x1000,
        // p_offset 0x400 and p_filesz 0x200, address 0x1050 gives offset 0x450, while 0x1200 lies
        // outside.
        if (header.p_type == PT_LOAD && address >= header.p_vaddr
            && address - header.p_vaddr < header.p_filesz) {
            offset = static_cast<off_t>(header.p_offset + (address - header.p_vaddr));
            return true;
        }
    }
    return false;
}

void splitFolders(const std::string& list, std::vector<std::string>& folders)
{
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t colon = list.find(':', start);
        const std::size_t end = colon == std::string::npos ? list.size() : colon;
        // Empty parts are dropped: "/a::/b" gives "/a" and "/b".
        if (end > start)
            folders.push_back(list.substr(start, end - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
}

} // namespace

ElfDependencies readElfDependencies(int fd)
{
    ElfDependencies result;
    ElfW(Ehdr) file;
    if (!readAt(fd, &file, sizeof file, 0) || std::memcmp(file.e_ident, ELFMAG, SELFMAG) != 0
        || file.e_ident[EI_CLASS] != ELFCLASS64 || file.e_phentsize != sizeof(ElfW(Phdr))
        || file.e_phnum == 0 || file.e_phnum > kMaxProgramHeaders)
        return result;
    std::vector<ElfW(Phdr)> headers(file.e_phnum);
    if (!readAt(fd, headers.data(), headers.size() * sizeof(ElfW(Phdr)), static_cast<off_t>(file.e_phoff)))
        return result;

    std::vector<ElfW(Dyn)> dynamic;
    for (const ElfW(Phdr)& header : headers) {
        if (header.p_type != PT_DYNAMIC)
            continue;
        // The size comes from the file, so it is bounded before it decides an allocation.
        if (header.p_filesz > kMaxTableBytes)
            return result;
        dynamic.resize(header.p_filesz / sizeof(ElfW(Dyn)));
        if (!readAt(fd, dynamic.data(), dynamic.size() * sizeof(ElfW(Dyn)), static_cast<off_t>(header.p_offset)))
            return result;
    }

    ElfW(Addr) stringTable = 0;
    std::size_t stringSize = 0;
    // Only offsets are gathered in this pass, as the string table's entry may come after the
    // entries that refer to it.
    std::vector<std::size_t> neededAt;
    std::size_t runPathAt = 0, oldPathAt = 0;
    bool runPath = false, oldPath = false;
    for (const ElfW(Dyn)& entry : dynamic) {
        if (entry.d_tag == DT_NULL)
            break;
        switch (entry.d_tag) {
        case DT_STRTAB: stringTable = entry.d_un.d_ptr; break;
        case DT_STRSZ: stringSize = entry.d_un.d_val; break;
        case DT_NEEDED: neededAt.push_back(entry.d_un.d_val); break;
        case DT_RUNPATH: runPath = true; runPathAt = entry.d_un.d_val; break;
        case DT_RPATH: oldPath = true; oldPathAt = entry.d_un.d_val; break;
        default: break;
        }
    }
    off_t stringOffset = 0;
    // The dynamic section gives the table's memory address, which has to be turned into a file
    // offset because nothing is mapped.
    if (stringSize == 0 || stringSize > kMaxTableBytes || !fileOffset(headers, stringTable, stringOffset))
        return result;
    std::string strings(stringSize, '\0');
    if (!readAt(fd, &strings[0], stringSize, stringOffset))
        return result;
    // An offset beyond the table gives an empty text, and a name without a terminator ends at the
    // string's own.
    const auto text = [&strings](std::size_t at) {
        return at < strings.size() ? std::string(strings.c_str() + at) : std::string();
    };
    for (const std::size_t at : neededAt) {
        const std::string name = text(at);
        if (!name.empty())
            result.needed.push_back(name);
    }
    // The loader ignores the old rpath of an object that has a run path.
    if (runPath)
        splitFolders(text(runPathAt), result.searchFolders);
    else if (oldPath)
        splitFolders(text(oldPathAt), result.searchFolders);
    return result;
}
