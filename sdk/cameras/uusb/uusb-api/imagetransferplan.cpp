#include "imagetransferplan.h"

bool ImageTransferPlan::build(uint32_t length, uint32_t packetSize)
{
    count = 0;
    scratchTail = false;
    if (packetSize == 0)
        return false;
    if (length < packetSize) {
        lengths[count++] = length;
        return true;
    }
    const uint32_t chunk = packetSize > kMaxChunk ? packetSize : kMaxChunk - kMaxChunk % packetSize;
    const uint32_t remainder = length % packetSize;
    uint32_t whole = length - remainder;
    while (whole > 0) {
        if (count == kMaxTransfers - 1)
            return false;
        const uint32_t part = whole < chunk ? whole : chunk;
        lengths[count++] = part;
        whole -= part;
    }
    scratchTail = remainder == 0;
    lengths[count++] = scratchTail ? 1 : remainder;
    return true;
}

BulkReceiveSplit splitBulkReceive(uint32_t length, uint32_t packetSize)
{
    if (packetSize == 0 || length <= packetSize || length % packetSize == 0)
        return {length, 0};
    return {length - length % packetSize, length % packetSize};
}
