#include "trustedmodule.h"

#include "elfdependencies.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

namespace {

// As many symbolic links as the kernel follows in one path.
constexpr int kMaxLinks = 40;
// Fresh descriptor numbers tried when a name is taken by a module loaded before.
constexpr int kMaxNameAttempts = 8;
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;
constexpr const char* kOriginTokens[] = {"${ORIGIN}", "$ORIGIN"};
constexpr const char* kPluginInstance = "qt_plugin_instance";
constexpr const char* kPluginMetaData = "qt_plugin_query_metadata";

std::string modeText(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

bool trustedOwner(uid_t owner)
{
    return owner == 0 || owner == geteuid();
}

std::string ownerText(uid_t owner)
{
    return "belongs to user " + std::to_string(owner) + ", neither root nor this user";
}

std::deque<std::string> components(const std::string& path)
{
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string descriptorName(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// The path an open folder has now.
std::string folderPath(int fd)
{
    char path[PATH_MAX];
    const ssize_t length = readlink(descriptorName(fd).c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

bool nameLoaded(const std::string& name)
{
    struct Search
    {
        const std::string* name;
        bool found;
    } search{&name, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && *s->name == info->dlpi_name)
                s->found = true;
            return s->found ? 1 : 0;
        },
        &search);
    return search.found;
}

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

TrustedModule::TrustedModule(const std::string& path)
{
    m_path = path;
    const std::size_t slash = path.rfind('/');
    if (path.empty() || path[0] != '/' || slash == path.size() - 1) {
        refuse("not the absolute path of a file");
        return;
    }
    const std::string file = path.substr(slash + 1);
    int folder = -1;
    if (!openFolder(path.substr(0, slash), folder))
        return;
    m_folder = folderPath(folder);
    m_path = (m_folder == "/" ? std::string() : m_folder) + "/" + file;
    m_fd = openat(folder, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int openError = errno;
    close(folder);
    if (m_fd < 0) {
        refuse(openError == ELOOP ? "it is a symbolic link" : std::string("it cannot be opened: ") + std::strerror(openError));
        return;
    }
    checkFile();
}

TrustedModule::~TrustedModule()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool TrustedModule::refuse(const std::string& reason)
{
    m_error = m_path + " refused: " + reason;
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    return false;
}

// Walks down from the root, one checked folder at a time, so no folder can be swapped between
// its check and the step into it. A symbolic link is followed only where it lies in a folder that
// passed, so only a trusted user can have put it there.
bool TrustedModule::openFolder(const std::string& folder, int& fd)
{
    fd = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return refuse(std::string("the root folder cannot be opened: ") + std::strerror(errno));
    std::string where = "/";
    if (!checkFolder(fd, where))
        return false;
    std::deque<std::string> rest = components(folder);
    int links = 0;
    while (!rest.empty()) {
        const std::string name = rest.front();
        rest.pop_front();
        if (name == ".")
            continue;
        const int next = openat(fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        const std::string step = (where == "/" ? std::string() : where) + "/" + name;
        struct stat status;
        if (next < 0 || fstat(next, &status) != 0) {
            const int error = errno;
            if (next >= 0)
                close(next);
            close(fd);
            return refuse("the folder " + step + " cannot be opened: " + std::strerror(error));
        }
        if (S_ISLNK(status.st_mode)) {
            char target[PATH_MAX];
            const ssize_t length = readlinkat(next, "", target, sizeof target - 1);
            close(next);
            if (length <= 0 || ++links > kMaxLinks) {
                close(fd);
                return refuse("the symbolic link " + step + " cannot be followed");
            }
            std::deque<std::string> linked = components(std::string(target, static_cast<std::size_t>(length)));
            rest.insert(rest.begin(), linked.begin(), linked.end());
            if (target[0] == '/') {
                close(fd);
                fd = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                where = "/";
                if (fd < 0)
                    return refuse(std::string("the root folder cannot be opened: ") + std::strerror(errno));
            }
            continue;
        }
        close(fd);
        fd = next;
        where = folderPath(fd);
        if (!S_ISDIR(status.st_mode)) {
            close(fd);
            return refuse(step + " is no folder");
        }
        if (!checkFolder(fd, where))
            return false;
    }
    return true;
}

bool TrustedModule::checkFolder(int fd, const std::string& name)
{
    struct stat status;
    std::string reason;
    if (fstat(fd, &status) != 0)
        reason = std::string("cannot be read: ") + std::strerror(errno);
    else if (!trustedOwner(status.st_uid))
        reason = ownerText(status.st_uid);
    else if ((status.st_mode & kWritableByOthers) && !(status.st_mode & S_ISVTX))
        reason = "can be written by others (mode " + modeText(status.st_mode) + ") and is not sticky";
    if (reason.empty())
        return true;
    close(fd);
    return refuse("the folder " + name + " " + reason);
}

bool TrustedModule::checkFile()
{
    if (fstat(m_fd, &m_status) != 0)
        return refuse(std::string("it cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(m_status.st_mode))
        return refuse("it is no regular file");
    if (!trustedOwner(m_status.st_uid))
        return refuse("it " + ownerText(m_status.st_uid));
    if (m_status.st_mode & kWritableByOthers)
        return refuse("it can be written by others (mode " + modeText(m_status.st_mode) + ")");
    return true;
}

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
                m_error = m_path + " refused: its library " + dependency.error();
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
    if (!isTrusted())
        return nullptr;
    void* handle = dlopen(m_path.c_str(), flags);
    if (!handle) {
        m_error = m_path + " cannot be loaded: " + dlerror();
        return nullptr;
    }
    if (!loadedFrom(handle, m_status)) {
        dlclose(handle);
        m_error = m_path + " refused: it changed while it was being loaded";
        return nullptr;
    }
    return handle;
}

// The dynamic loader takes a name it knows for the module of that name: a descriptor number that a
// module loaded before (and since closed) was loaded by gets a fresh number.
void* TrustedModule::loadByDescriptor(int flags)
{
    int fd = m_fd;
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        while (fd >= 0 && nameLoaded(descriptorName(fd))) {
            const int fresh = fcntl(m_fd, F_DUPFD_CLOEXEC, fd + 1);
            if (fd != m_fd)
                close(fd);
            fd = fresh;
        }
        if (fd < 0)
            break;
        void* handle = dlopen(descriptorName(fd).c_str(), flags);
        if (!handle) {
            m_error = m_path + " cannot be loaded: " + dlerror();
            break;
        }
        if (loadedFrom(handle, m_status)) {
            if (fd != m_fd)
                close(fd);
            return handle;
        }
        // A module loaded before under another name that this number once stood for.
        dlclose(handle);
        const int fresh = fcntl(m_fd, F_DUPFD_CLOEXEC, fd + 1);
        if (fd != m_fd)
            close(fd);
        fd = fresh;
    }
    if (fd >= 0 && fd != m_fd)
        close(fd);
    if (m_error.empty())
        m_error = m_path + " cannot be loaded: no free descriptor name";
    return nullptr;
}

QObject* TrustedModule::pluginInstance()
{
    if (!m_handle)
        return nullptr;
    using InstanceFunction = QObject* (*)();
    void* instance = dlsym(m_handle, kPluginInstance);
    if (!instance || !dlsym(m_handle, kPluginMetaData)) {
        m_error = m_path + " is no Qt plug-in";
        return nullptr;
    }
    return reinterpret_cast<InstanceFunction>(instance)();
}
