#pragma once

#include "common/base/classexport.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

// Text log with a few channels, each off or writing to a file or to standard output. One mutex
// covers opening, closing and each whole line, so lines never interleave and nobody writes to a
// closed stream. Before each line a file beyond the size limit starts again at its beginning.
class VEXCAM_CLASS_API FileLogger
{
public:
    static constexpr int kChannelCount = 2;
    static constexpr uint64_t kDefaultSizeLimit = 104857600;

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
    };

    bool validChannel(int channel) const { return channel >= 0 && channel < kChannelCount; }
    void closeLocked(int channel);
    bool sharedWithOther(int channel) const;
    static FILE* openFile(const char* fileName, OpenMode mode);
    void enforceSizeLimitLocked(Channel& channel);

    mutable std::mutex m_mutex;
    Channel m_channels[kChannelCount];
    std::atomic<bool> m_open[kChannelCount];
    const uint64_t m_sizeLimit;
};
