/*
 * Turns path text into one backslash form and hands it to the system calls with '/' separators.
 * Both set and join end in normalise, which rebuilds the full path and the file name together, so
 * the two stay in step. The system calls get their text from systemPath or, in isDirectory, from a
 * trimmed copy.
 */
#include "tkfilepath.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t kBackslash = u'\\';

// Expects '/' to be converted already, so "//srv" also counts as a network path. Three leading
// backslashes keep no prefix and collapse to one.
size_t keptPrefix(const std::u16string& path)
{
    if (path.compare(0, 4, u"\\\\?\\") == 0)
        return 4;
    if (path.compare(0, 2, u"\\\\") == 0 && (path.size() < 3 || path[2] != kBackslash))
        return 2;
    return 0;
}

} // namespace

void TKFilePath::set(const TKString& path)
{
    mFullPath = path;
    normalise();
}

void TKFilePath::normalise()
{
    std::u16string path(mFullPath.data());
    for (char16_t& c : path)
        if (c == u'/')
            c = kBackslash;
    const size_t prefix = keptPrefix(path);
    std::u16string out(path, 0, prefix);
    // A backslash is dropped when the output already ends with one: "a//b/c.txt" becomes
    // "a\b\c.txt", whose last backslash is at 3, so the name is characters 4 to 8.
    for (size_t i = prefix; i < path.size(); ++i)
        if (path[i] != kBackslash || out.empty() || out.back() != kBackslash)
            out.push_back(path[i]);
    mFullPath = TKString(out.c_str());
    const int32_t last = mFullPath.findReverse(kBackslash);
    mFileName = last < 0 ? mFullPath : mFullPath.substring(last + 1, mFullPath.length() - 1);
}

// Without a backslash, or with the last one at index 0, the parent is empty.
TKFilePath TKFilePath::parent() const
{
    const int32_t last = mFullPath.findReverse(kBackslash);
    return TKFilePath(last <= 0 ? TKString() : mFullPath.substring(0, last - 1));
}

// "a.tar.gz" gives "a.tar"; ".profile" gives an empty text.
TKString TKFilePath::baseName() const
{
    const int32_t dot = mFileName.findReverse(u'.');
    if (dot < 0)
        return mFileName;
    return dot == 0 ? TKString() : mFileName.substring(0, dot - 1);
}

bool TKFilePath::join(const TKFilePath& folder, const TKString& name, bool create)
{
    TKString path = folder.fullPath();
    const int32_t n = path.length();
    if (n > 0 && path.at(n - 1) != kBackslash)
        path.append(u"\\");
    path.append(name);
    set(path);
    // The path is already set here and stays so when mkdir fails, which it also does for an
    // existing directory.
    return !create || ::mkdir(systemPath(), 0777) == 0;
}

bool TKFilePath::isDirectory() const
{
    TKString path = mFullPath;
    const int32_t n = path.length();
    // The zero shortens the text by one, since lengths count up to the first zero. A lone "\" is
    // left whole so that the root can be tested.
    if (n > 1)
        path.replaceAt(n - 1, kBackslash, 0);
    std::string system = path.toUtf8();
    for (char& c : system)
        if (c == '\\')
            c = '/';
    struct stat info;
    return ::stat(system.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int TKFilePath::open(char mode, int* fd) const
{
    int flags = 0;
    switch (mode) {
    case 'a':
    case 'w':
        flags = O_RDWR | O_CREAT;
        break;
    case 'r':
        flags = O_RDONLY;
        break;
    default:
        return EINVAL;
    }
    const int handle = ::open(systemPath(), flags | O_CLOEXEC, 0666);
    if (handle < 0)
        return errno;
    if (mode == 'a' && ::lseek(handle, 0, SEEK_END) < 0) {
        ::close(handle);
        return -1;
    }
    // Without fd the call only tests the opening, though 'a' and 'w' still create the file.
    if (fd)
        *fd = handle;
    else
        ::close(handle);
    return 0;
}

// The result points into a buffer that the next call on this object rewrites.
const char* TKFilePath::systemPath() const
{
    mSystemPath = mFullPath.toUtf8();
    for (char& c : mSystemPath)
        if (c == '\\')
            c = '/';
    return mSystemPath.c_str();
}
