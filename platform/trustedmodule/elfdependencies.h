#pragma once

#include <string>
#include <vector>

// What the dynamic loader would look up for a shared object: its needed names and its search
// folders (run path, else the old rpath), read from the open file without mapping it.
struct ElfDependencies
{
    std::vector<std::string> needed;
    std::vector<std::string> searchFolders; // as written, $ORIGIN not yet replaced
};

// Empty when the file is no ELF object of this machine's class, or its dynamic section is broken.
ElfDependencies readElfDependencies(int fd);
