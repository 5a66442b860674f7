#include "common/utils/modulefile.h"

#include <climits>
#include <cstdlib>

std::string resolvedPath(const char* path)
{
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? std::string(resolved) : std::string();
}
