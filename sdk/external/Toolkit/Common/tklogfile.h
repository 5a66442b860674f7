#pragma once

#include "tkcriticalsection.h"
#include "tkfilepath.h"

#include <cstdint>

// A log file that writes text and numbers; every operation holds the log's critical section.
// Without an open file the writes go nowhere (a derived log may send them elsewhere).
class TKLogFile
{
public:
    TKLogFile();
    virtual ~TKLogFile();
    TKLogFile(const TKLogFile&) = delete;
    TKLogFile& operator=(const TKLogFile&) = delete;

    // Writes n bytes in chunks of at most 0x7FFFFFFF and flushes them to disk: n, or -1 when
    // the file refused them.
    virtual int64_t writeRaw(const void* data, int64_t n);

    // Opens path in the mode of TKFilePath::open, closing a file opened before.
    int open(const TKFilePath& path, char mode);
    void close();
    bool isOpen() const;
    const TKFilePath& path() const { return mPath; }

    // Number base of the integer writes: 10 at creation; a base below 2 counts as 10.
    void setBase(int base);
    int base() const { return mBase; }

    int64_t writeText(const char* text);
    // printf-style; the formatted length, or -1.
    int writeFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int64_t writeInt(int64_t value);
    int64_t writeUInt(uint64_t value);
    // 'ABCD'(1094861636) when all four bytes are printable, else only the number.
    int64_t writeFourCC(uint32_t value);
    // The local time as "%Y, %b, %d, %H:%M:%S\n".
    int64_t writeTimeStamp();

    static std::string timeStamp();

protected:
    // Writes to the open file (nothing without one); the caller holds the section.
    int64_t writeToFile(const void* data, int64_t n);

    TKCriticalSection mSection;
    int mBase = 10;
    TKFilePath mPath;
    int mFile = -1;

private:
    int64_t writeDigits(uint64_t value);
};
