#include "trustedmodule.h"

#include "elfdependencies.h"

#include <cstring>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace {

constexpr const char* kOriginTokens[] = {"${ORIGIN}", "$ORIGIN"};
constexpr const char* kPluginInstance = "qt_plugin_instance";
constexpr const char* kPluginMetaData = "qt_plugin_query_metadata";

// Whether the loaded object behind the handle is this file.
bool loadedFrom(void* handle, const struct stat& file)
{
    link_map* map = nullptr;
    struct stat loaded;
    return dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && stat(map->l_name, &loaded) == 0
           && loaded.st_dev == file.st_dev && loaded.st_ino == file.st_ino;
}

bool alreadyLoaded(const std::string& name)
{
    void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

std::string withOrigin(std::string folder, const std::string& origin, bool& replaced)
{
    replaced = false;
    for (const char* token : kOriginTokens) {
        for (std::size_t at = folder.find(token); at != std::string::npos; at = folder.find(token, at)) {
            folder.replace(at, std::strlen(token), origin);
            at += origin.size();
            replaced = true;
        }
    }
    return folder;
}

} // namespace

void* TrustedModule::load(int flags)
{
    if (!isTrusted())
        return nullptr;
    if (m_handle)
        return m_handle;
    std::vector<void*> dependencies;
    if (loadDependencies(flags, dependencies))
        m_handle = loadByDescriptor(flags);
    // The module holds what it needs now; a module that failed lets it go again.
    for (void* dependency : dependencies)
        dlclose(dependency);
    return m_handle;
}

// The loader's own expansion of $ORIGIN would give the descriptor's folder under /proc, where
// nothing lies: the libraries a module finds beside itself are loaded first, checked, by their
// names, so that they and their own dependencies keep their real places.
bool TrustedModule::loadDependencies(int flags, std::vector<void*>& loaded)
{
    const ElfDependencies elf = readElfDependencies(m_fd);
    for (const std::string& needed : elf.needed) {
        if (needed.find('/') != std::string::npos || alreadyLoaded(needed))
            continue;
        for (const std::string& written : elf.searchFolders) {
            bool relative = false;
            const std::string candidate = withOrigin(written, m_folder, relative) + "/" + needed;
            if (access(candidate.c_str(), F_OK) != 0)
                continue;
            // A library found in a folder without $ORIGIN is the dynamic loader's to find.
            if (!relative)
                break;
            TrustedModule dependency(candidate);
            void* handle = dependency.loadByName(flags);
            if (!handle) {
                m_refused = dependency.refused();
                m_error = m_path + (m_refused ? " refused: its library " : " cannot be loaded: its library ")
                          + dependency.error();
                return false;
            }
            loaded.push_back(handle);
            break;
        }
    }
    return true;
}

void* TrustedModule::loadByName(int flags)
{
    return isTrusted() ? loadAs(m_path, flags) : nullptr;
}

// The dynamic loader knows the module by the descriptor's name from now on, and answers that name
// with this module, so the descriptor stays open for the rest of the process: closed, its number
// would come back for another file, and the name would give this module in place of that file's.
void* TrustedModule::loadByDescriptor(int flags)
{
    void* handle = loadAs(descriptorName(m_fd), flags);
    m_keepOpen = handle || m_refused;
    return handle;
}

// Whatever name leads to the checked file, the module the dynamic loader answers must be that file.
void* TrustedModule::loadAs(const std::string& name, int flags)
{
    void* handle = dlopen(name.c_str(), flags);
    if (!handle) {
        m_error = m_path + " cannot be loaded: " + dlerror();
        return nullptr;
    }
    if (!loadedFrom(handle, m_status)) {
        dlclose(handle);
        m_refused = true;
        m_error = m_path + " refused: the dynamic loader gave another file for it";
        return nullptr;
    }
    return handle;
}

QObject* TrustedModule::loadPlugin()
{
    // Lazy binding and a scope of its own, as Qt's plug-in loader has them.
    if (!load(RTLD_LAZY | RTLD_LOCAL))
        return nullptr;
    using InstanceFunction = QObject* (*)();
    void* instance = dlsym(m_handle, kPluginInstance);
    if (!instance || !dlsym(m_handle, kPluginMetaData)) {
        m_error = m_path + " is no Qt plug-in";
        unload();
        return nullptr;
    }
    return reinterpret_cast<InstanceFunction>(instance)();
}

void TrustedModule::unload()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    // Once the dynamic loader has let the module go, the descriptor's name leads it to nothing:
    // the descriptor can go too, so loading and unloading again and again keeps no files open.
    if (m_keepOpen && m_fd >= 0 && !alreadyLoaded(descriptorName(m_fd))) {
        close(m_fd);
        m_fd = -1;
        m_keepOpen = false;
    }
}
