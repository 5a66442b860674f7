#pragma once

#include "tkstring.h"

#include <string>

// A file path kept in its normalised backslash form: every '/' becomes '\', and every run of
// backslashes collapses to one, except a leading "\\?\" prefix or the two backslashes that
// open a network path. The system sees the path with '/' separators.
class TKFilePath
{
public:
    TKFilePath() = default;
    explicit TKFilePath(const TKString& path) { set(path); }
    explicit TKFilePath(const char* path) { set(TKString(path)); }

    void set(const TKString& path);
    const TKString& fullPath() const { return mFullPath; }
    // The text after the last backslash (the whole path without one).
    const TKString& fileName() const { return mFileName; }
    // The path cut at its last backslash.
    TKFilePath parent() const;
    // The file-name part without the text from its last '.' on.
    TKString baseName() const;
    // Makes this path folder + '\' (unless the folder ends with one or is empty) + name. With
    // create, makes the result as a directory (one level) and reports whether that worked.
    bool join(const TKFilePath& folder, const TKString& name, bool create);
    // True for an existing directory; one trailing backslash is ignored.
    bool isDirectory() const;
    // Modes 'a' and 'w' read and write and create a missing file, never truncating; 'a' starts
    // at the end. 'r' reads an existing file. Returns 0 with the descriptor in fd, the system
    // error code, or -1 when positioning failed.
    int open(char mode, int* fd) const;
    // The path as the system takes it: UTF-8 with '/' separators.
    const char* systemPath() const;

private:
    void normalise();

    TKString mFullPath;
    TKString mFileName;
    mutable std::string mSystemPath;  // the owned extra buffer
};
