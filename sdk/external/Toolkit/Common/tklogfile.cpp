/*
 * Formats text, numbers and time stamps and appends them to an open descriptor. The typed writes
 * build their text and pass it through writeFormat or writeText to the virtual writeRaw, so one
 * override redirects them all. The section guards the descriptor and the number base; methods that
 * hold it call others that take it again, so it must let its holder re-enter.
 */
#include "tklogfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

TKLogFile::TKLogFile() = default;

TKLogFile::~TKLogFile()
{
    close();
}

// The path is recorded even when opening fails. The descriptor then stays -1 from the close above
// it, because TKFilePath::open stores one only on success.
int TKLogFile::open(const TKFilePath& path, char mode)
{
    TKCriticalSectionAutoBlock block(&mSection);
    close();
    mPath = path;
    return mPath.open(mode, &mFile);
}

void TKLogFile::close()
{
    TKCriticalSectionAutoBlock block(&mSection);
    if (mFile >= 0)
        ::close(mFile);
    // Marks the log closed, so a second close cannot hit a descriptor number the system has since
    // given to another file.
    mFile = -1;
}

bool TKLogFile::isOpen() const
{
    return mFile >= 0;
}

void TKLogFile::setBase(int base)
{
    TKCriticalSectionAutoBlock block(&mSection);
    // Keeps writeDigits sound: base 0 would divide by zero and base 1 would never bring the value
    // down to 0.
    mBase = base < 2 ? 10 : base;
}

// The system may take fewer bytes than asked, so the loop continues from the count written so far
// and repeats a call that a signal interrupted. On -1, the bytes of earlier rounds remain in the
// file.
int64_t TKLogFile::writeToFile(const void* data, int64_t n)
{
    if (mFile < 0 || n <= 0)
        return n;
    const auto* bytes = static_cast<const char*>(data);
    int64_t done = 0;
    while (done < n) {
        const int64_t chunk = std::min<int64_t>(n - done, 0x7FFFFFFF);
        const ssize_t written = ::write(mFile, bytes + done, static_cast<size_t>(chunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += written;
    }
    ::fsync(mFile);
    return n;
}

// The section is held over all chunks, so the output of two threads does not mix within one call.
int64_t TKLogFile::writeRaw(const void* data, int64_t n)
{
    TKCriticalSectionAutoBlock block(&mSection);
    return writeToFile(data, n);
}

int64_t TKLogFile::writeText(const char* text)
{
    if (!text)
        return 0;
    return writeRaw(text, static_cast<int64_t>(std::strlen(text)));
}

int TKLogFile::writeFormat(const char* format, ...)
{
    // Sized per call, so no text is ever cut or overflows.
    char local[512];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass over the same arguments needs its own
    // copy.
    va_copy(again, args);
    const int length = std::vsnprintf(local, sizeof local, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return -1;
    }
    // The length excludes the terminating zero: 511 characters still fit the local buffer, 512 go
    // to the heap.
    if (static_cast<size_t>(length) < sizeof local) {
        va_end(again);
        return writeRaw(local, length) < 0 ? -1 : length;
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    return writeRaw(buffer.data(), length) < 0 ? -1 : length;
}

// The caller holds the section, as the base must not change between digits.
int64_t TKLogFile::writeDigits(uint64_t value)
{
    // Other bases: each digit in decimal, most significant first, leading zeros left out.
    std::vector<unsigned> digits;
    // Runs at least once, so 0 is written as "0". In base 12, 23 yields 11 and then 1, written as
    // "111".
    do {
        digits.push_back(static_cast<unsigned>(value % static_cast<uint64_t>(mBase)));
        value /= static_cast<uint64_t>(mBase);
    } while (value != 0);
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        text += std::to_string(*it);
    return writeText(text.c_str());
}

// Only base 10 shows a sign. The other bases write the 64-bit two's complement pattern, so -1 in
// base 16 is 0xffffffffffffffff.
int64_t TKLogFile::writeInt(int64_t value)
{
    TKCriticalSectionAutoBlock block(&mSection);
    switch (mBase) {
    case 10:
        return writeFormat("%lld", static_cast<long long>(value));
    case 8:
        return writeFormat("0%llo", static_cast<unsigned long long>(value));
    case 16:
        return writeFormat("0x%llx", static_cast<unsigned long long>(value));
    default:
        return writeDigits(static_cast<uint64_t>(value));
    }
}

// 255 is written as 255, 0377 or 0xff in bases 10, 8 and 16.
int64_t TKLogFile::writeUInt(uint64_t value)
{
    TKCriticalSectionAutoBlock block(&mSection);
    switch (mBase) {
    case 10:
        return writeFormat("%llu", static_cast<unsigned long long>(value));
    case 8:
        return writeFormat("0%llo", static_cast<unsigned long long>(value));
    case 16:
        return writeFormat("0x%llx", static_cast<unsigned long long>(value));
    default:
        return writeDigits(value);
    }
}

// The highest byte comes first, and the number is decimal whatever the base. The value 10 has
// unprintable zero bytes and is written as just 10.
int64_t TKLogFile::writeFourCC(uint32_t value)
{
    TKCriticalSectionAutoBlock block(&mSection);
    const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    bool printable = true;
    for (unsigned char b : bytes)
        printable = printable && std::isprint(b);
    if (!printable)
        return writeFormat("%u", value);
    return writeFormat("'%c%c%c%c'(%u)", bytes[0], bytes[1], bytes[2], bytes[3], value);
}

std::string TKLogFile::timeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own structure rather than the library's shared one, so threads can make
    // time stamps without the section.
    localtime_r(&now, &local);
    char text[64];
    const size_t n = std::strftime(text, sizeof text, "%Y, %b, %d, %H:%M:%S\n", &local);
    // strftime returns 0 when the text does not fit, which gives an empty string.
    return std::string(text, n);
}

int64_t TKLogFile::writeTimeStamp()
{
    return writeText(timeStamp().c_str());
}
