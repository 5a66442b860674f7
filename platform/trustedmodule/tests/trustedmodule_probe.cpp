// Checks and loads each module named on the command line as the program's loaders do, then names
// the files the process has mapped. One line per module; fails when one is refused or cannot load.
#include "trustedmodule.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include <dlfcn.h>

int main(int argc, char** argv)
{
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        TrustedModule module(argv[i]);
        if (module.load(RTLD_LAZY | RTLD_LOCAL)) {
            std::printf("loaded %s\n", argv[i]);
        } else {
            std::printf("%s\n", module.error().c_str());
            ++failed;
        }
    }
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos)
            files.insert(line.substr(slash));
    }
    for (const std::string& file : files)
        std::printf("mapped %s\n", file.c_str());
    return failed == 0 ? 0 : 1;
}
