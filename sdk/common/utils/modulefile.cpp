#include "common/utils/modulefile.h"

#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

std::string resolvedPath(const char* path)
{
    char resolved[PATH_MAX];
    return realpath(path, resolved) ? std::string(resolved) : std::string();
}

bool isTrustedModuleFile(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return false;
    return status.st_uid == geteuid() || status.st_uid == 0;
}
