#include "comregistry.h"

#include "savefile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comreg {
namespace {

using Keys = std::map<std::string, std::map<std::string, std::string>>;

std::string configHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

void makeFolders(const std::string& file)
{
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
        mkdir(file.substr(0, slash).c_str(), 0700);
}

// Holds the registry's lock file for one read or read-modify-write.
class FileLock
{
public:
    explicit FileLock(const std::string& file)
    {
        makeFolders(file);
        m_fd = open((file + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            flock(m_fd, LOCK_EX);
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            close(m_fd); // releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd = -1;
};

Keys load(const std::string& file)
{
    Keys keys;
    std::ifstream in(file);
    std::string line;
    std::map<std::string, std::string>* current = nullptr;
    while (std::getline(in, line)) {
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            current = &keys[line.substr(1, line.size() - 2)];
            continue;
        }
        const size_t eq = line.find('=');
        if (current && eq != std::string::npos) // lines without "=" carry nothing
            (*current)[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

bool save(const std::string& file, const Keys& keys)
{
    std::string text;
    for (const auto& key : keys) {
        text += '[' + key.first + "]\n";
        for (const auto& value : key.second)
            text += value.first + '=' + value.second + '\n';
    }
    // The registry file is replaced whole or not at all.
    return SaveFile::writeWhole(file, text.data(), text.size());
}

bool isBelow(const std::string& key, const std::string& parent)
{
    return key.size() > parent.size() + 1 && key.compare(0, parent.size(), parent) == 0 && key[parent.size()] == '\\';
}

} // namespace

std::string registryFile()
{
    return configHome() + "/Kestrix/comregistry";
}

bool setValue(const std::string& key, const std::string& name, const std::string& value)
{
    if (value.find('\n') != std::string::npos || name.find('=') != std::string::npos)
        return false;
    const std::string file = registryFile();
    FileLock lock(file);
    Keys keys = load(file);
    // Parents exist as keys of their own, as in a hierarchical registry.
    for (size_t slash = key.find('\\'); slash != std::string::npos; slash = key.find('\\', slash + 1))
        keys[key.substr(0, slash)];
    keys[key][name] = value;
    return save(file, keys);
}

bool getValue(const std::string& key, const std::string& name, std::string* value)
{
    const auto all = values(key);
    const auto it = all.find(name);
    if (it == all.end())
        return false;
    if (value)
        *value = it->second;
    return true;
}

std::map<std::string, std::string> values(const std::string& key)
{
    const std::string file = registryFile();
    FileLock lock(file);
    const Keys keys = load(file);
    const auto it = keys.find(key);
    return it == keys.end() ? std::map<std::string, std::string>{} : it->second;
}

bool deleteKey(const std::string& key)
{
    const std::string file = registryFile();
    FileLock lock(file);
    Keys keys = load(file);
    bool changed = false;
    for (auto it = keys.begin(); it != keys.end();) {
        if (it->first == key || isBelow(it->first, key)) {
            it = keys.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    return !changed || save(file, keys);
}

std::vector<std::string> subKeys(const std::string& key)
{
    const std::string file = registryFile();
    FileLock lock(file);
    std::vector<std::string> names;
    for (const auto& entry : load(file)) {
        if (isBelow(entry.first, key) && entry.first.find('\\', key.size() + 1) == std::string::npos)
            names.push_back(entry.first.substr(key.size() + 1));
    }
    return names;
}

bool keyExists(const std::string& key)
{
    const std::string file = registryFile();
    FileLock lock(file);
    return load(file).count(key) != 0;
}

} // namespace comreg
