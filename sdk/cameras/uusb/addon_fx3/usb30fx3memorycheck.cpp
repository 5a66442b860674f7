/*
 * Compares the machine's rounded-up physical memory with what a model asks for.
 */
#include "usb30fx3memorycheck.h"

#include "api/memorystatus.h"
#include "usb30fx3modeltable.h"

namespace {

constexpr int32_t kOpenWarningMemory = 4;

uint64_t roundUp(uint64_t value, uint64_t step)
{
    return (value + step - 1) / step * step;
}

} // namespace

int32_t usb30Fx3MemoryWarning(const Usb30Fx3ModelRecord& model)
{
    if (model.recommendedMemoryGb <= 0)
        return 0;
    const uint64_t physical = getMemoryStatusMB(nullptr);
    // Memory reported a little under the fitted size still counts: 8100 MB rounds up to 8192,
    // enough for a model that asks for 8 GB.
    const uint64_t rounded = roundUp(physical, physical < 1536 ? 256 : 512);
    return rounded < uint64_t(model.recommendedMemoryGb) * 1024 ? kOpenWarningMemory : 0;
}
