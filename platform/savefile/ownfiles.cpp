#include "ownfiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char kMarkName[] = "user.kestrix.made";
// Longer than any kind the program writes, so a longer value reads as another's.
constexpr std::size_t kMarkBytes = 64;

bool keepsNoMarks(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// renameat2's flags are refused by the file system rather than the rename itself.
bool refusesNoReplace(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

bool refusesLinks(int error)
{
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP;
}

int linkThenUnlink(int fromDir, const char* from, int toDir, const char* to)
{
    if (::linkat(fromDir, from, toDir, to, 0) != 0)
        return errno;
    if (::unlinkat(fromDir, from, 0) == 0)
        return 0;
    const int error = errno;
    // Not named twice: the new name goes again, while it is still the file just linked.
    struct stat linked {}, source {};
    if (::fstatat(fromDir, from, &source, AT_SYMLINK_NOFOLLOW) == 0
        && ::fstatat(toDir, to, &linked, AT_SYMLINK_NOFOLLOW) == 0 && ownfiles::sameFile(source, linked))
        ::unlinkat(toDir, to, 0);
    return error;
}

// Where there are no links: nothing else in this process names a file meanwhile, and another
// process of ours waits on the folder's lock.
int checkThenRename(int fromDir, const char* from, int toDir, const char* to)
{
    static std::mutex namingLock;
    std::lock_guard<std::mutex> guard(namingLock);
    const int folder = ::openat(toDir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        while (::flock(folder, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    struct stat taken {};
    int result = 0;
    if (::fstatat(toDir, to, &taken, AT_SYMLINK_NOFOLLOW) == 0)
        result = EEXIST;
    else if (errno != ENOENT)
        result = errno;
    else if (::renameat(fromDir, from, toDir, to) != 0)
        result = errno;
    if (folder >= 0)
        ::close(folder);
    return result;
}

} // namespace

namespace ownfiles {

bool mark(int fd, const char* kind)
{
    return ::fsetxattr(fd, kMarkName, kind, std::strlen(kind), 0) == 0;
}

void unmark(int fd)
{
    ::fremovexattr(fd, kMarkName);
}

Mark markOf(int fd, const char* kind)
{
    char value[kMarkBytes];
    const ssize_t size = ::fgetxattr(fd, kMarkName, value, sizeof value);
    if (size < 0)
        return keepsNoMarks(errno) ? Mark::NoMarks : Mark::NotOurs;
    return std::size_t(size) == std::strlen(kind) && std::memcmp(value, kind, std::size_t(size)) == 0
        ? Mark::Ours : Mark::NotOurs;
}

bool ownedBySelf(const struct stat& info)
{
    return info.st_uid == ::geteuid();
}

int renameNoReplace(int fromDir, const char* from, int toDir, const char* to)
{
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0)
        return 0;
    int error = errno;
    if (!refusesNoReplace(error))
        return error;
    error = linkThenUnlink(fromDir, from, toDir, to);
    if (!refusesLinks(error))
        return error;
    return checkThenRename(fromDir, from, toDir, to);
}

} // namespace ownfiles
