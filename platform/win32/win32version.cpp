#include "win32version.h"
#include "win32sync.h"

#include <elf.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The text of the ELF section ".verinfo", or nothing.
bool readSection(const char* file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)
        || header.e_shstrndx >= header.e_shnum)
        return false;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    in.seekg(static_cast<std::streamoff>(header.e_shoff));
    if (!in.read(reinterpret_cast<char*>(sections.data()), static_cast<std::streamsize>(sections.size() * sizeof(Elf64_Shdr))))
        return false;
    auto read = [&in](const Elf64_Shdr& s, std::string& out) {
        if (s.sh_type == SHT_NOBITS || s.sh_size > (1u << 20))
            return false;
        out.resize(s.sh_size);
        in.seekg(static_cast<std::streamoff>(s.sh_offset));
        return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(out.size())));
    };
    std::string names;
    if (!read(sections[header.e_shstrndx], names))
        return false;
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_name < names.size() && strcmp(names.c_str() + s.sh_name, ".verinfo") == 0)
            return read(s, text);
    }
    return false;
}

// Block: language and code page words, then "name\0value\0" pairs, then an empty name.
std::string buildBlock(const std::string& text)
{
    WORD translation[2] = {0, 0};
    std::string pairs;
    std::istringstream lines(std::string(text.c_str())); // up to the first terminator
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        if (name == "Translation") {
            const unsigned long both = strtoul(value.c_str(), nullptr, 16);
            translation[0] = static_cast<WORD>(both >> 16);
            translation[1] = static_cast<WORD>(both & 0xFFFF);
        } else {
            pairs += name + '\0' + value + '\0';
        }
    }
    std::string block(reinterpret_cast<const char*>(translation), sizeof translation);
    return block + pairs + '\0';
}

} // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle)
{
    if (handle)
        *handle = 0;
    std::string text;
    if (!file || !readSection(file, text)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(buildBlock(text).size());
}

BOOL GetFileVersionInfoA(LPCSTR file, DWORD, DWORD length, LPVOID data)
{
    std::string text;
    if (!file || !data || !readSection(file, text)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const std::string block = buildBlock(text);
    if (length < block.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memcpy(data, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length)
{
    if (!block || !subBlock || !buffer || !length)
        return FALSE;
    const char* base = static_cast<const char*>(block);
    if (strcasecmp(subBlock, "\\VarFileInfo\\Translation") == 0) {
        *buffer = const_cast<char*>(base);
        *length = 4;
        return TRUE;
    }
    const char prefix[] = "\\StringFileInfo\\";
    if (strncasecmp(subBlock, prefix, sizeof prefix - 1) != 0)
        return FALSE;
    WORD translation[2];
    memcpy(translation, base, sizeof translation);
    char key[16];
    snprintf(key, sizeof key, "%04x%04x\\", translation[0], translation[1]);
    const char* rest = subBlock + sizeof prefix - 1;
    if (strncasecmp(rest, key, strlen(key)) != 0)
        return FALSE;
    const char* name = rest + strlen(key);
    for (const char* p = base + 4; *p; ) {
        const char* value = p + strlen(p) + 1;
        if (strcmp(p, name) == 0) {
            *buffer = const_cast<char*>(value);
            *length = static_cast<UINT>(strlen(value));
            return TRUE;
        }
        p = value + strlen(value) + 1;
    }
    return FALSE;
}
