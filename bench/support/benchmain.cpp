// Main of every benchmark program. The OpenMP runtime reads its wait policy once, when it loads,
// before main runs: a program that does not find the policy set sets it and starts again, so
// idle workers sleep instead of spinning on the cores that the other threads need.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (!std::getenv("OMP_WAIT_POLICY")) {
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
