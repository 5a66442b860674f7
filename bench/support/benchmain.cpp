// Main of every benchmark program.
#include "openmpwaitpolicy.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // Comes before Initialize, which removes the flags it recognises from argv, so this call still
    // sees the full command line.
    restartWithPassiveOpenMpWaits(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
