// A USB 2.0 transport module that lists the cameras a test gives it and holds none.
#include <cstdint>
#include <vector>

namespace {
std::vector<uint64_t> g_cameras;
}

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void UsbCTest_SetCameras(const uint64_t* ids, int n) { g_cameras.assign(ids, ids + n); }
EXPORT int UsbC_Init(void*, void*) { return 0; }
EXPORT int UsbC_FindCameras(uint64_t mask, int* count, uint64_t* list)
{
    const uint64_t reference = list[0];
    int written = 0;
    for (uint64_t id : g_cameras)
        if ((id & mask) == (reference & mask) && written < *count)
            list[written++] = id;
    *count = written;
    return 0;
}
