#include "kitversion.h"

#include "win32.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

uint32_t packVersion(const char* text)
{
    uint32_t value = 0;
    int count = 0;
    const char* p = text;
    while (count < 4 && *p) {
        int number = 0;
        int used = 0;
        if (sscanf(p, " %i%n", &number, &used) != 1)
            break;
        value = (value << 8) | (static_cast<uint32_t>(number) & 0xFF);
        ++count;
        p += used;
        p += strspn(p, " ");
        if (*p != '.' && *p != ',')
            break;
        ++p;
    }
    for (; count < 4; ++count)
        value <<= 8;
    return value;
}

} // namespace

int KitGetFileVersion(const char* path, const char* valueName, char* buffer, int length, uint32_t* number)
{
    if (number)
        *number = 0;
    DWORD handle = 0;
    const DWORD size = path ? GetFileVersionInfoSizeA(path, &handle) : 0;
    if (size == 0)
        return 0;
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path, handle, size, block.data()))
        return 0;
    LPVOID translation = nullptr;
    UINT translationLength = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &translation, &translationLength)
        || translationLength < 4)
        return 0;
    WORD words[2];
    memcpy(words, translation, sizeof words);
    char key[256];
    snprintf(key, sizeof key, "\\StringFileInfo\\%08lx\\%s",
             static_cast<unsigned long>((uint32_t{words[0]} << 16) | words[1]), valueName ? valueName : "");
    LPVOID value = nullptr;
    UINT valueLength = 0;
    if (!VerQueryValueA(block.data(), key, &value, &valueLength))
        return 0;
    const char* text = static_cast<const char*>(value);
    int copied = 0;
    if (buffer && length > 0) {
        copied = static_cast<int>(std::min<size_t>(strlen(text), static_cast<size_t>(length - 1)));
        memcpy(buffer, text, static_cast<size_t>(copied));
        buffer[copied] = '\0';
    }
    if (number)
        *number = packVersion(text);
    return copied;
}

std::string KitGetModuleVersion()
{
    static std::string s_version;
    Dl_info info{};
    char version[81] = "", description[81] = "";
    if (dladdr(reinterpret_cast<void*>(&KitGetModuleVersion), &info) && info.dli_fname) {
        KitGetFileVersion(info.dli_fname, "FileVersion", version, sizeof version);
        KitGetFileVersion(info.dli_fname, "FileDescription", description, sizeof description);
    }
    char text[200];
    snprintf(text, sizeof text, "%s(%s)", description, version);
    s_version = text;
    return s_version;
}
