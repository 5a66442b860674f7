#pragma once
// A write as on a full disk: run in a forked child whose files may not grow beyond a few KiB.

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The child's exit code: 1 when `write` returned true, 0 when it returned false; -1 when the
// child could not run or did not end normally. The child never returns into the test.
inline int runOnAFullDisk(const std::function<bool()>& write, rlim_t limit = 4096)
{
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(write() ? 1 : 0);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
