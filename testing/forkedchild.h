#pragma once
// Runs a test body in a forked child under a resource limit: an address-space limit for memory
// bombs, a file-size limit for writes on a full disk. The child never returns into the test.

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Sanitizer runtimes reserve far more address space than an address-space limit allows.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif

// The child's exit status (body's result), or -1 when the child could not run or did not end
// normally; 100 when the limit could not be set.
inline int runWithLimit(int resource, rlim_t limitBytes, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // A write past a file-size limit then fails with EFBIG instead of killing the child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        if (::setrlimit(resource, &limit) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

inline int runWithAddressSpaceLimit(rlim_t limitBytes, const std::function<int()>& body)
{
    return runWithLimit(RLIMIT_AS, limitBytes, body);
}

// 1 when `write` returned true, 0 when it returned false, -1 as above.
inline int runOnAFullDisk(const std::function<bool()>& write, rlim_t limit = 4096)
{
    return runWithLimit(RLIMIT_FSIZE, limit, [&] { return write() ? 1 : 0; });
}
