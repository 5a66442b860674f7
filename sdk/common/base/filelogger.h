#pragma once

#include "common/base/classexport.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

// Text log with a few channels, each off or writing to a file or to standard output. One mutex
// covers opening, closing and each whole line, so lines never interleave and nobody writes to a
// closed stream. A line that would take a file beyond the size limit first moves the file to its
// older name (replacing the one there) and starts a new file: a log keeps at most two files of at
// most the limit each, the newest lines in the file of its own name.
class VEXCAM_CLASS_API FileLogger
{
public:
    static constexpr int kChannelCount = 2;
    static constexpr uint64_t kDefaultSizeLimit = 104857600;
    static constexpr const char* kOlderFileSuffix = ".1";

    // Where a full file's lines go when a new file begins.
    static std::string olderFileName(const std::string& fileName) { return fileName + kOlderFileSuffix; }

    explicit FileLogger(uint64_t sizeLimit = kDefaultSizeLimit);
    ~FileLogger();
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    // How a file channel is opened.
    enum class OpenMode
    {
        Truncate,       // "wb": create or truncate, following links
        RegularFileOnly // never follows a link; only a regular file is truncated and written
    };

    // Switches a channel to fileName ("stdout" for the standard output), or off for a null name
    // or a file that cannot be opened. A name that another channel has open shares its stream.
    void open(int channel, const char* fileName, OpenMode mode = OpenMode::Truncate);
    void close(int channel);
    void closeAll();

    // Cheap test without the mutex; writers check it before formatting anything.
    bool isOpen(int channel) const;
    // The name the channel was opened with, empty when it is off.
    std::string fileName(int channel) const;

    // Writes the prefixes, then text, then flushes; nothing when the channel is off.
    void writeLine(int channel, const char* text, std::size_t length);

    // Append the two prefix parts of a line: "hh:mm:ss::mmm " and "threadID:%8s ".
    static void writeTime(std::string& line);
    static void writeThread(std::string& line);

private:
    struct Channel
    {
        FILE* stream = nullptr;
        bool isStdout = false;
        std::string name;
        OpenMode mode = OpenMode::Truncate;
        // A failed move to the older name is told once in the log, not on every line after it.
        bool rotationFailureTold = false;
    };

    bool validChannel(int channel) const { return channel >= 0 && channel < kChannelCount; }
    void closeLocked(int channel);
    bool sharedWithOther(int channel) const;
    static FILE* openFile(const char* fileName, OpenMode mode);
    bool needsNewFileLocked(const Channel& channel, std::size_t lineLength) const;
    void startNewFileLocked(Channel& channel);
    void tellRotationFailureLocked(Channel& channel, const std::string& what, int error);
    void setSharersLocked(FILE* stream, FILE* replacement, bool rotationFailureTold);

    mutable std::mutex m_mutex;
    Channel m_channels[kChannelCount];
    std::atomic<bool> m_open[kChannelCount];
    const uint64_t m_sizeLimit;
};
