#include "savefile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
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
constexpr int kSuffixLetters = 6;
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;
constexpr mode_t kUsualMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

std::string reasonOf(int error)
{
    char text[256] = {};
    // The GNU form returns the text, which need not be the buffer.
    return ::strerror_r(error, text, sizeof text);
}

// ".name.XXXXXX" beside the target: hidden, so that a gallery or a folder watcher never takes the
// unfinished file for a picture of the user's.
std::string temporaryName(const std::string& target)
{
    static std::atomic<unsigned long long> serial{0};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned long long seed = (++serial * 0x9E3779B97F4A7C15ULL)
                            ^ static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count())
                            ^ (static_cast<unsigned long long>(::getpid()) << 32);
    const std::size_t slash = target.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::string name = target.substr(0, base) + '.' + target.substr(base) + '.';
    for (int i = 0; i < kSuffixLetters; ++i) {
        name += kLetters[seed % (sizeof kLetters - 1)];
        seed /= sizeof kLetters - 1;
    }
    return name;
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
    // Private until the previous file's mode is copied, so no one else opens it meanwhile.
    const mode_t mode = replaces || m_access == PrivateAccess ? kPrivateMode : kUsualMode;
    for (int attempt = 0; attempt < kNameAttempts && m_fd < 0; ++attempt) {
        m_temporary = temporaryName(m_path);
        m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int error = errno;
        m_temporary.clear();
        return fail(error);
    }
    if (replaces && m_access == KeepAccess && ::fchmod(m_fd, previous.st_mode & 07777) != 0) {
        const int error = errno;
        discard();
        return fail(error);
    }
    m_buffer.reset(new char[kBufferBytes]);
    return true;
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
    if (whole && std::rename(m_temporary.c_str(), m_path.c_str()) != 0)
        whole = fail(errno);
    if (!whole)
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_buffer.reset();
    m_committed = whole;
    return whole;
}

void SaveFile::discard()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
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
