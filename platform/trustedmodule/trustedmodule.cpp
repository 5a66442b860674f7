/*
 * Opens a module through descriptors so that the checks and the later load concern the same file.
 * The constructor walks to the module's folder with openFolder(), which has checkFolder() judge
 * each folder it enters, then opens the file relative to that folder and hands it to checkFile().
 * A module that passes leaves m_fd open. refuse() records a reason and closes m_fd, while a
 * folder's descriptor has to be closed by whichever method holds it.
 */
#include "trustedmodule.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>

#include <fcntl.h>
#include <unistd.h>

namespace {

// As many symbolic links as the kernel follows in one path.
constexpr int kMaxLinks = 40;
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

// The mask drops the file type bits, leaving at most four octal digits: 0100775 gives "0775",
// 01777 gives "1777".
std::string modeText(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// The effective user counts, so in a set-uid program it is not the user who started it.
bool trustedOwner(uid_t owner)
{
    return owner == 0 || owner == geteuid();
}

std::string ownerText(uid_t owner)
{
    return "belongs to user " + std::to_string(owner) + ", neither root nor this user";
}

// Empty parts vanish, so "/usr//lib/" gives "usr" and "lib", and "" gives nothing; "." and ".."
// are kept for the caller.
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

// The path an open folder has now.
std::string folderPath(int fd)
{
    // readlink() writes no terminating zero, so the length it returns bounds the string. A failure
    // gives an empty string.
    char path[PATH_MAX];
    const ssize_t length = readlink(TrustedModule::descriptorName(fd).c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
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
    // For "/a.so" the folder part is empty, and openFolder() then stays at the root.
    const std::string file = path.substr(slash + 1);
    int folder = -1;
    if (!openFolder(path.substr(0, slash), folder))
        return;
    m_folder = folderPath(folder);
    m_path = (m_folder == "/" ? std::string() : m_folder) + "/" + file;
    // O_NOFOLLOW makes a symbolic link fail with ELOOP. O_NONBLOCK keeps a named pipe from
    // blocking here, before checkFile() can turn it down.
    m_fd = openat(folder, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Saved at once, since close() may change errno.
    const int openError = errno;
    close(folder);
    if (m_fd < 0) {
        if (openError == ENOENT)
            m_error = m_path + " cannot be opened: " + std::strerror(openError);
        else
            refuse(openError == ELOOP ? std::string("it is a symbolic link")
                                      : std::string("it cannot be opened: ") + std::strerror(openError));
        return;
    }
    checkFile();
}

// The name is good only in this process and while the descriptor is open.
std::string TrustedModule::descriptorName(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

TrustedModule::~TrustedModule()
{
    if (m_fd >= 0 && !m_keepOpen)
        close(m_fd);
}

// Always answers false, so that a check can return its result directly.
bool TrustedModule::refuse(const std::string& reason)
{
    m_error = m_path + " refused: " + reason;
    m_refused = true;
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
    // O_PATH needs no read permission on the folder, yet fstat() and openat() work on the
    // descriptor.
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
        // With O_PATH and O_NOFOLLOW a symbolic link is itself opened, so it can be recognised and
        // read below. ".." is stepped into like any other name, and its folder is checked too.
        const int next = openat(fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        const std::string step = (where == "/" ? std::string() : where) + "/" + name;
        struct stat status;
        if (next < 0 || fstat(next, &status) != 0) {
            const int error = errno;
            if (next >= 0)
                close(next);
            close(fd);
            if (error == ENOENT) {
                m_error = m_path + " cannot be opened: " + std::strerror(error);
                return false;
            }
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
            // The link's parts go before what is left: in /a/link/c, with link leading to x/y, the
            // rest becomes x, y, c. A relative target goes on from fd, still the folder holding
            // the link.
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

// Closes fd when it refuses, so the caller must not use it again. Mode 0775 is refused, but 01777
// passes: in a sticky folder others cannot rename or remove files they do not own.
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

// The status stays in m_status, against which loadAs() compares the device and inode of what the
// dynamic loader gave.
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
