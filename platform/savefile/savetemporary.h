#pragma once
// The names of the save file's temporaries and the removal of those a killed save left behind.
// A temporary is hidden (".name.abc123.kxsave"), so that a gallery or a folder watcher never takes
// the unfinished file for a picture of the user's; it is marked as ours where the file system keeps
// marks, and its writer holds a lock on it for as long as it writes: one that nobody holds was left
// by a process that ended before its commit.

#include <string>

namespace savetemporary {

// What the save file marks its temporaries with when it creates them (ownfiles::mark).
constexpr char kMark[] = "savefile";

// A fresh temporary name for `target` (a name within its folder) that stays within `nameMax`
// bytes, and within 255 whatever the folder says: a long target name is shortened, at a
// character's start.
std::string name(const std::string& target, long nameMax);

// Whether a folder's entry has the form of a temporary's name.
bool isName(const char* entry);

// Takes the lock that tells a live writer's temporary: false when another holds it.
bool lock(int fd);

// Removes from the folder every temporary of ours that no process holds a lock on: of our name
// form, marked by us where the file system keeps marks, and of the effective user.
void removeOrphans(int folder);

} // namespace savetemporary
