#pragma once
// What lets the program prove that a file is one it made, before it removes, renames or replaces
// anything: a mark set on the file when it is created, its owner, and naming a file without ever
// replacing another, on every file system it writes to.

#include <sys/stat.h>

namespace ownfiles {

// The program's mark: an extended attribute holding what made the file ("recording", "savefile"),
// set on the descriptor right after the file was created. False where the file system keeps no
// extended attributes, or on failure.
bool mark(int fd, const char* kind);

// Removes the mark, once the file has its visible name and is the user's.
void unmark(int fd);

enum class Mark {
    Ours,    // marked by `kind`
    NotOurs, // unmarked, or marked by another kind
    NoMarks  // this file system keeps no extended attributes
};
// `fd` is open for reading or writing (not O_PATH).
Mark markOf(int fd, const char* kind);

// The file belongs to the effective user, as root too.
bool ownedBySelf(const struct stat& info);

// Both describe one file: the same inode on the same device.
inline bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Names `from` (relative to fromDir) as `to` (relative to toDir) without ever replacing a file:
// renameat2(RENAME_NOREPLACE); where the file system refuses that (as exfat-fuse and fusefat do) a
// hard link and an unlink; where it has no links either, a check that `to` is free and a rename,
// under a lock of this process and a flock on a descriptor of its own of toDir (a caller holding a
// flock on toDir itself would wait for ever). Answers 0, EEXIST when `to` is taken, or the
// system's error.
int renameNoReplace(int fromDir, const char* from, int toDir, const char* to);

} // namespace ownfiles
