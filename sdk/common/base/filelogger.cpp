/*
 * Writes prefixed text lines to numbered channels. Channels opened with one name hold the same
 * FILE*, so closing asks first whether another channel still uses it, and a new file is handed to
 * every holder. writeLine builds the line, takes m_mutex, starts a new file if the line would not
 * fit, then writes and flushes. The helpers ending in Locked, and sharedWithOther, expect the
 * caller to hold m_mutex, which is not recursive. m_open mirrors whether a channel has a stream
 * and can be read without the mutex.
 */
#include "common/base/filelogger.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileLogger::FileLogger(uint64_t sizeLimit) : m_sizeLimit(sizeLimit)
{
    // Before C++20 a default-constructed atomic holds no defined value, so each flag is set here.
    for (auto& open : m_open)
        open.store(false, std::memory_order_relaxed);
}

FileLogger::~FileLogger()
{
    closeAll();
}

bool FileLogger::isOpen(int channel) const
{
    return validChannel(channel) && m_open[channel].load(std::memory_order_relaxed);
}

std::string FileLogger::fileName(int channel) const
{
    if (!validChannel(channel))
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_channels[channel].name;
}

FILE* FileLogger::openFile(const char* fileName, OpenMode mode)
{
    if (mode == OpenMode::Truncate)
        return std::fopen(fileName, "wb");

    // Refuse links, FIFOs and devices: only an existing or new regular file is truncated.
    const int fd = ::open(fileName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    // O_NONBLOCK makes opening a FIFO without a reader fail at once; a plain open for writing
    // would block with m_mutex held.
    if (fd < 0)
        return nullptr;
    struct stat info;
    // The type is read from the descriptor, so the file checked is the file truncated. O_TRUNC in
    // the open call would act before the check.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* stream = ::fdopen(fd, "wb");
    // fdopen takes over the descriptor only on success.
    if (!stream)
        ::close(fd);
    return stream;
}

void FileLogger::open(int channel, const char* fileName, OpenMode mode)
{
    if (!validChannel(channel))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Closing first releases the channel's own stream, so reopening a name that no other channel
    // holds truncates the file.
    closeLocked(channel);
    if (!fileName)
        return;

    Channel& target = m_channels[channel];
    if (std::strcmp(fileName, "stdout") == 0) {
        target.stream = stdout;
        target.isStdout = true;
    } else {
        // A second open of a name in use would truncate the file under the other channel and give
        // two streams with separate positions.
        for (int other = 0; other < kChannelCount; ++other) {
            if (other != channel && m_channels[other].stream && m_channels[other].name == fileName) {
                target.stream = m_channels[other].stream;
                target.isStdout = m_channels[other].isStdout;
                break;
            }
        }
        if (!target.stream)
            target.stream = openFile(fileName, mode);
        if (!target.stream)
            return;
    }
    target.name = fileName;
    target.mode = mode;
    target.rotationFailureTold = false;
    m_open[channel].store(true, std::memory_order_relaxed);
}

bool FileLogger::sharedWithOther(int channel) const
{
    for (int other = 0; other < kChannelCount; ++other) {
        if (other != channel && m_channels[other].stream == m_channels[channel].stream)
            return true;
    }
    return false;
}

void FileLogger::closeLocked(int channel)
{
    Channel& target = m_channels[channel];
    m_open[channel].store(false, std::memory_order_relaxed);
    // target.stream must still be set here: sharedWithOther compares it with the other channels'
    // streams.
    if (target.stream && !target.isStdout && !sharedWithOther(channel))
        std::fclose(target.stream);
    target.stream = nullptr;
    target.isStdout = false;
    target.name.clear();
    target.rotationFailureTold = false;
}

void FileLogger::close(int channel)
{
    if (!validChannel(channel))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    closeLocked(channel);
}

void FileLogger::closeAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int channel = 0; channel < kChannelCount; ++channel)
        closeLocked(channel);
}

bool FileLogger::needsNewFileLocked(const Channel& channel, std::size_t lineLength) const
{
    if (channel.isStdout)
        return false;
    // With a limit of 300, a file at 276 bytes takes 24 more but not 25. Position 0 is excluded,
    // and so is -1, which ftell returns on failure.
    const long position = std::ftell(channel.stream);
    // A line longer than the limit still gets a file of its own rather than being cut.
    return position > 0 && static_cast<uint64_t>(position) + lineLength > m_sizeLimit;
}

// With replacement equal to stream only the flag changes, which is how one notice covers all
// channels on a file.
void FileLogger::setSharersLocked(FILE* stream, FILE* replacement, bool rotationFailureTold)
{
    for (Channel& channel : m_channels) {
        if (channel.stream != stream)
            continue;
        channel.stream = replacement;
        channel.rotationFailureTold = rotationFailureTold;
    }
}

void FileLogger::tellRotationFailureLocked(Channel& channel, const std::string& what, int error)
{
    if (channel.rotationFailureTold)
        return;
    std::string line;
    writeTime(line);
    writeThread(line);
    line += "[Log] " + what + ": " + std::strerror(error) + "; the log goes on in this file\n";
    std::fwrite(line.data(), 1, line.size(), channel.stream);
    setSharersLocked(channel.stream, channel.stream, true);
}

void FileLogger::startNewFileLocked(Channel& channel)
{
    // Every line written so far must be in the file before it moves.
    std::fflush(channel.stream);
    const std::string older = olderFileName(channel.name);
    if (std::rename(channel.name.c_str(), older.c_str()) != 0) {
        // Saved before the message is built, since allocating may change errno.
        const int error = errno;
        tellRotationFailureLocked(channel, "cannot move " + channel.name + " to " + older, error);
        return;
    }
    // The open stream follows the moved file, so nothing is lost when no new file can be made.
    FILE* fresh = openFile(channel.name.c_str(), channel.mode);
    if (!fresh) {
        const int error = errno;
        tellRotationFailureLocked(channel, "cannot start a new " + channel.name, error);
        return;
    }
    // channel is itself one of the sharers, so its stream changes in the call below; full keeps
    // the old one for closing.
    FILE* full = channel.stream;
    setSharersLocked(full, fresh, false);
    std::fclose(full);
}

void FileLogger::writeTime(std::string& line)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d::%03d ", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(now.tv_nsec / 1000000));
    line += text;
}

void FileLogger::writeThread(std::string& line)
{
    char id[24];
    std::snprintf(id, sizeof id, "%ld", static_cast<long>(::gettid()));
    char text[48];
    std::snprintf(text, sizeof text, "threadID:%8s ", id);
    line += text;
}

void FileLogger::writeLine(int channel, const char* text, std::size_t length)
{
    if (!isOpen(channel))
        return;
    std::string line;
    // The prefixes take 32 bytes with a thread id of up to 8 digits.
    line.reserve(length + 40);
    writeTime(line);
    writeThread(line);
    line.append(text, length);

    std::lock_guard<std::mutex> lock(m_mutex);
    Channel& target = m_channels[channel];
    // The test at the top ran without the mutex; the channel may have been closed since.
    if (!target.stream)
        return;
    if (needsNewFileLocked(target, line.size()))
        startNewFileLocked(target);
    std::fwrite(line.data(), 1, line.size(), target.stream);
    std::fflush(target.stream);
}
