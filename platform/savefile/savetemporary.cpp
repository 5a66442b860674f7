#include "savetemporary.h"

#include "ownfiles.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kLetterCount = sizeof kLetters - 1;
constexpr std::size_t kSuffixLetters = 6;
// Our own ending, so that no one else's hidden file (a sync tool's ".name.abc123") is ever taken for
// a temporary of ours.
constexpr char kEnding[] = ".kxsave";
constexpr std::size_t kEndingBytes = sizeof kEnding - 1;
// ".", the name, ".", the letters and the ending.
constexpr std::size_t kDecorationBytes = 2 + kSuffixLetters + kEndingBytes;
// A name's longest anywhere: FAT and exFAT say 1,530 bytes (255 characters of up to six bytes)
// while their names stop at 255 characters, and some folders do not say.
constexpr long kLongestName = NAME_MAX;

bool isLetter(char c)
{
    return std::memchr(kLetters, c, kLetterCount) != nullptr;
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

namespace savetemporary {

std::string name(const std::string& target, long nameMax)
{
    static std::atomic<unsigned long long> serial{0};
    unsigned long long seed = (++serial * 0x9E3779B97F4A7C15ULL)
                            ^ static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count())
                            ^ (static_cast<unsigned long long>(::getpid()) << 32);
    if (nameMax <= 0 || nameMax > kLongestName)
        nameMax = kLongestName;
    std::size_t kept = target.size();
    if (kept + kDecorationBytes > std::size_t(nameMax)) {
        kept = std::size_t(nameMax) > kDecorationBytes ? std::size_t(nameMax) - kDecorationBytes : 0;
        while (kept > 0 && isContinuationByte(target[kept]))
            --kept;
    }
    std::string made = '.' + target.substr(0, kept) + '.';
    for (std::size_t i = 0; i < kSuffixLetters; ++i) {
        made += kLetters[seed % kLetterCount];
        seed /= kLetterCount;
    }
    return made + kEnding;
}

bool isName(const char* entry)
{
    const std::size_t length = std::strlen(entry);
    if (entry[0] != '.' || length < kDecorationBytes)
        return false;
    const char* letters = entry + length - kEndingBytes - kSuffixLetters;
    if (std::strcmp(letters + kSuffixLetters, kEnding) != 0 || letters[-1] != '.')
        return false;
    for (std::size_t i = 0; i < kSuffixLetters; ++i) {
        if (!isLetter(letters[i]))
            return false;
    }
    return true;
}

bool lock(int fd)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void removeOrphans(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!isName(entry->d_name) || (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN))
            continue;
        const int fd = ::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, named {};
        // Ours alone (our mark where marks are kept, our user), and only while we hold its lock,
        // which a writer keeps until its commit; the name must still be that file when it goes.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ownfiles::ownedBySelf(held)
            && ownfiles::markOf(fd, kMark) != ownfiles::Mark::NotOurs && lock(fd)
            && ::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ownfiles::sameFile(held, named))
            ::unlinkat(folder, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace savetemporary
