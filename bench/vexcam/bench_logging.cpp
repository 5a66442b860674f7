// Error-table lookups (every leave line and error line names its code) and one API line written
// to a file.

#include "common/base/errortable.h"
#include "common/base/vexcamlogger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void BM_LookupLastRow(benchmark::State& state)
{
    const char* description = nullptr;
    const char* name = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(lookupErrorCode(-1000000, &description, &name));
}
BENCHMARK(BM_LookupLastRow);

void BM_LookupUnknownCode(benchmark::State& state)
{
    const char* description = nullptr;
    const char* name = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(lookupErrorCode(-1000001, &description, &name));
}
BENCHMARK(BM_LookupUnknownCode);

void BM_ApiLineToFile(benchmark::State& state)
{
    char path[] = "/tmp/vexcam-bench-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd >= 0)
        ::close(fd);
    VexcamLogger logger;
    logger.open(VexcamLogger::ApiChannel, path);
    void* handle = &logger;
    for (auto _ : state)
        writeApiLeave(&logger, "Vexcam_GetIntParameter", 0, "handle: %p, paramId: %s, *pValue: %d", handle,
                      "ParameterIdImageCaptureExposureTimeUsec", 1000);
    logger.closeAll();
    ::unlink(path);
}
BENCHMARK(BM_ApiLineToFile);

// Both channels off: an exported call's two lines must cost next to nothing.
void BM_ApiLineChannelOff(benchmark::State& state)
{
    VexcamLogger logger;
    void* handle = &logger;
    for (auto _ : state)
        writeApiEnter(&logger, "Vexcam_GetIntParameter", "handle: %p, paramId: 0x%X, pValue: %p, num: %d, query: %d",
                      handle, 0x20000000u, handle, 1, 0);
}
BENCHMARK(BM_ApiLineChannelOff);

} // namespace
