#pragma once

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

// Runs body in a forked child whose address space is limited to limitBytes; returns the child's
// exit status (body's result), or -1 when the child did not exit normally.
inline int runWithAddressSpaceLimit(rlim_t limitBytes, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        rlimit limit{limitBytes, limitBytes};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
