#pragma once

// The OpenMP runtime reads its wait policy once, when it loads, before main runs. A program
// that does not find the policy set sets it to passive and starts itself again, so idle workers
// sleep instead of spinning on the cores its other threads need. Call first thing in main.

#include <cstdlib>
#include <unistd.h>

inline void restartWithPassiveOpenMpWaits(char** argv)
{
    if (std::getenv("OMP_WAIT_POLICY"))
        return;
    setenv("OMP_WAIT_POLICY", "passive", 1);
    // The program's own path keeps its name in process lists.
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length > 0) {
        path[length] = '\0';
        execv(path, argv);
    }
    // Could not start again: run with the runtime's own policy.
}
