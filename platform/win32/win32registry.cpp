#include "win32registry.h"
#include "win32object.h"
#include "win32sync.h"

#include <strings.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

std::string trim(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// Key paths and value names compare without case, as in the registry.
using Section = std::map<std::string, std::string>;

// The whole file, or nothing when a line is neither a section, a value, a comment nor blank.
bool readIni(std::map<std::string, Section>& out)
{
    std::ifstream in(win32RegistryFile());
    if (!in)
        return false;
    std::string line, section;
    bool haveSection = false;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = lower(trim(line.substr(1, line.size() - 2)));
            haveSection = true;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || !haveSection) {
            out.clear();
            return false;
        }
        out[section][lower(trim(line.substr(0, eq)))] = trim(line.substr(eq + 1));
    }
    return true;
}

bool parseDword(const std::string& text, DWORD& value)
{
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v > 0xFFFFFFFFull)
        return false;
    value = static_cast<DWORD>(v);
    return true;
}

class KeyObject : public win32::Object
{
public:
    explicit KeyObject(std::string path) : path(std::move(path)) {}
    std::string path;
};

} // namespace

std::string win32RegistryFile()
{
    const char* xdg = getenv("XDG_CONFIG_HOME");
    std::string base;
    if (xdg && *xdg)
        base = xdg;
    else
        base = std::string(getenv("HOME") ? getenv("HOME") : ".") + "/.config";
    return base + "/kestrix/registry.ini";
}

LONG RegOpenKeyExA(HKEY parent, LPCSTR subKey, DWORD, DWORD, HKEY* result)
{
    if (parent != HKEY_CURRENT_USER || !subKey || !result)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    std::map<std::string, Section> ini;
    if (!readIni(ini) || !ini.count(lower(subKey)))
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    *result = win32::addHandle(std::make_shared<KeyObject>(lower(subKey)));
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size)
{
    auto k = win32::findHandleAs<KeyObject>(key);
    if (!k || !name)
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    std::map<std::string, Section> ini;
    if (!readIni(ini))
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    const Section& section = ini[k->path];
    auto it = section.find(lower(name));
    DWORD value = 0;
    if (it == section.end() || !parseDword(it->second, value))
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    if (type)
        *type = REG_DWORD;
    if (data) {
        if (!size || *size < sizeof(DWORD)) {
            if (size)
                *size = sizeof(DWORD);
            return static_cast<LONG>(234); // ERROR_MORE_DATA
        }
        memcpy(data, &value, sizeof value);
    }
    if (size)
        *size = sizeof(DWORD);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    return CloseHandle(key) ? ERROR_SUCCESS : static_cast<LONG>(ERROR_INVALID_HANDLE);
}
