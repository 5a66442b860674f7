#include "savefile.h"

#include "ownfiles.h"
#include "savetemporary.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Large enough that a codec's small writes cost few system calls, small beside any image.
constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr int kNameAttempts = 64;
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;
constexpr mode_t kUsualMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

std::string reasonOf(int error)
{
    char text[256] = {};
    // The GNU form returns the text, which need not be the buffer.
    return ::strerror_r(error, text, sizeof text);
}

// Where a file system has no unnamed files (or the kernel does not know them), the temporary is
// named from the start.
bool refusesUnnamed(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// A link is saved through: its target is replaced, the link stays.
std::string resolvedTarget(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

SaveFile::SaveFile(std::string path, Access access) : m_path(std::move(path)), m_access(access) {}

SaveFile::~SaveFile()
{
    discard();
}

bool SaveFile::fail(int error)
{
    if (m_error == 0) {
        m_error = error ? error : EIO;
        m_reason = reasonOf(m_error);
    }
    return false;
}

bool SaveFile::open()
{
    if (m_fd >= 0 || m_committed)
        return fail(EBUSY);
    if (m_path.empty())
        return fail(ENOENT);
    m_path = resolvedTarget(m_path);
    struct stat previous {};
    const bool replaces = ::stat(m_path.c_str(), &previous) == 0;
    if (replaces && S_ISDIR(previous.st_mode))
        return fail(EISDIR);
    const std::size_t slash = m_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_path.substr(0, slash);
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    m_folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0)
        return fail(errno);
    // What saves killed before their commit left here goes before this one adds its own.
    savetemporary::removeOrphans(m_folder);
    // Private until the previous file's mode is copied, so no one else opens it meanwhile.
    const mode_t mode = replaces || m_access == PrivateAccess ? kPrivateMode : kUsualMode;
    // Unnamed until the commit, so a process killed while it writes leaves nothing behind.
    m_fd = ::openat(m_folder, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, mode);
    if (m_fd < 0 && refusesUnnamed(errno))
        openNamed(mode);
    if (m_fd < 0) {
        const int error = errno;
        discard();
        return fail(error);
    }
    // Marked before anything is written, so that a later save can tell it from another's; where
    // the file system keeps no marks, the name form and the owner tell.
    ownfiles::mark(m_fd, savetemporary::kMark);
    // A named temporary's lock tells a later save that it is still being written; an unnamed one
    // takes it too for the moment it is named at the commit.
    savetemporary::lock(m_fd);
    m_lock = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (m_lock < 0 || (replaces && m_access == KeepAccess && ::fchmod(m_fd, previous.st_mode & 07777) != 0)) {
        const int error = errno;
        discard();
        return fail(error);
    }
    m_buffer.reset(new char[kBufferBytes]);
    return true;
}

void SaveFile::openNamed(mode_t mode)
{
    const long nameMax = ::fpathconf(m_folder, _PC_NAME_MAX);
    for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
        m_temporary = savetemporary::name(m_name, nameMax);
        m_fd = ::openat(m_folder, m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd < 0 && errno != EEXIST)
            break;
        // A save that swept the folder just now found it unlocked and removes it: another name.
        if (m_fd >= 0 && !savetemporary::lock(m_fd) && errno == EWOULDBLOCK) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    if (m_fd < 0)
        m_temporary.clear();
}

// Gives the unnamed temporary a name beside the target, for the rename that replaces the target in
// one step.
bool SaveFile::linkUnnamed()
{
    const long nameMax = ::fpathconf(m_folder, _PC_NAME_MAX);
    const std::string self = "/proc/self/fd/" + std::to_string(m_lock);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = savetemporary::name(m_name, nameMax);
        int linked = ::linkat(AT_FDCWD, self.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc the file can still be named through its descriptor.
        if (linked != 0 && errno == ENOENT)
            linked = ::linkat(m_lock, "", m_folder, name.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool SaveFile::flushBuffer()
{
    const char* bytes = m_buffer.get();
    std::size_t done = 0;
    while (done < m_buffered) {
        const ssize_t n = ::pwrite(m_fd, bytes + done, m_buffered - done, off_t(m_bufferStart + std::int64_t(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : ENOSPC);
        done += std::size_t(n);
    }
    m_bufferStart += std::int64_t(m_buffered);
    m_buffered = 0;
    return true;
}

bool SaveFile::write(const void* data, std::size_t size)
{
    if (m_fd < 0)
        return fail(EBADF);
    if (failed())
        return false;
    if (size == 0)
        return true;
    // A write elsewhere than behind the buffered bytes starts a new buffer.
    if (m_position != m_bufferStart + std::int64_t(m_buffered)) {
        if (!flushBuffer())
            return false;
        m_bufferStart = m_position;
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (m_buffered == kBufferBytes && !flushBuffer())
            return false;
        const std::size_t part = std::min(size, kBufferBytes - m_buffered);
        std::memcpy(m_buffer.get() + m_buffered, bytes, part);
        m_buffered += part;
        bytes += part;
        size -= part;
        m_position += std::int64_t(part);
        m_end = std::max(m_end, m_position);
    }
    return true;
}

bool SaveFile::seek(std::int64_t position)
{
    if (m_fd < 0)
        return fail(EBADF);
    if (failed())
        return false;
    if (position < 0)
        return fail(EINVAL);
    m_position = position;
    return true;
}

bool SaveFile::commit()
{
    if (m_fd < 0)
        return fail(EBADF);
    bool whole = !failed() && flushBuffer();
    // The file must stand before its name does: a crash after the rename finds it whole.
    if (whole && ::fdatasync(m_fd) != 0)
        whole = fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && whole)
        whole = fail(errno);
    if (whole && m_temporary.empty())
        whole = linkUnnamed();
    if (whole && ::renameat(m_folder, m_temporary.c_str(), m_folder, m_name.c_str()) != 0)
        whole = fail(errno);
    if (whole) {
        m_temporary.clear();
        // The user's file now; a crash before this leaves a file with a visible name, never swept.
        ownfiles::unmark(m_lock);
    }
    m_committed = whole;
    release();
    return whole;
}

void SaveFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    release();
}

void SaveFile::release()
{
    if (!m_temporary.empty() && m_folder >= 0)
        ::unlinkat(m_folder, m_temporary.c_str(), 0);
    m_temporary.clear();
    // The lock goes last, once the temporary's name is gone.
    for (int* fd : {&m_lock, &m_folder}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_buffer.reset();
}

bool SaveFile::writeWhole(const std::string& path, const void* data, std::size_t size, std::string* reason,
                          Access access)
{
    SaveFile file(path, access);
    const bool saved = file.open() && file.write(data, size) && file.commit();
    if (!saved && reason)
        *reason = file.errorString();
    return saved;
}
