#pragma once

#include <cstdint>

// How one raw image is read from the image endpoint: whole packets in bulk transfers of at most
// 4 MB (so that two outstanding stay within Linux's usbfs limit), then the remainder, or a
// 1-byte read when the image ends on a packet boundary so the device's short packet is taken.
struct ImageTransferPlan
{
    static constexpr uint32_t kMaxChunk = 4194304;
    // 100 MiB in 4 MB chunks, plus the tail.
    static constexpr int kMaxTransfers = 32;

    uint32_t lengths[kMaxTransfers];
    int32_t count = 0;
    // The last transfer is the 1-byte scratch read.
    bool scratchTail = false;

    // False when the image needs more transfers than the plan holds or packetSize is 0.
    bool build(uint32_t length, uint32_t packetSize);
};

// bulkRecv's split: a length above the packet size that is not a multiple of it is read as the
// whole packets, then the rest; anything else in one transfer (second = 0).
struct BulkReceiveSplit
{
    uint32_t first;
    uint32_t second;
};
BulkReceiveSplit splitBulkReceive(uint32_t length, uint32_t packetSize);
