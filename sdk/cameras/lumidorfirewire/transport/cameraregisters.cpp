/*
 * Moves register contents between host and camera over a CVhpd channel, adding each register
 * offset to the camera's base address. Block writes convert a copy to wire order, while the raw
 * functions pass bytes through untouched, leaving conversion to the caller, for instance with
 * loadBe32 and storeBe32.
 */
#include "cameraregisters.h"

#include <cstring>
#include <vector>

uint32_t loadBe32(const uint8_t* p)
{
    // The bytes 12 34 56 78 (hex) give 0x12345678 whatever the host's byte order.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void storeBe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

DWORD writeRegisterRaw(CVhpd& channel, uint32_t reg, const void* wire, DWORD bytes, int timeoutMs)
{
    const vhpd::TransferRecord record{vhpd::kCameraRegisterBase + reg, bytes, 16};
    DWORD written = 0;
    return channel.AsyncWriteSync(record, wire, bytes, &written, timeoutMs);
}

DWORD writeRegisterBlock(CVhpd& channel, uint32_t reg, const void* hostBlock, DWORD bytes, int timeoutMs,
                         uint32_t transferWord)
{
    uint8_t small[64];
    std::vector<uint8_t> large;
    uint8_t* wire = small;
    // Blocks of up to 64 bytes avoid the heap. Either way the swap happens in a copy, so the
    // caller's block keeps its host order.
    if (bytes > sizeof small) {
        large.resize(bytes);
        wire = large.data();
    }
    memcpy(wire, hostBlock, bytes);
    vhpd::swapQuadlets(wire, bytes);
    const vhpd::TransferRecord record{vhpd::kCameraRegisterBase + reg, bytes, transferWord};
    DWORD written = 0;
    return channel.AsyncWriteSync(record, wire, bytes, &written, timeoutMs);
}

DWORD readRegisterRaw(CVhpd& channel, uint32_t reg, void* wire, DWORD bytes, DWORD* got, int timeoutMs,
                      uint32_t transferWord)
{
    const vhpd::TransferRecord record{vhpd::kCameraRegisterBase + reg, bytes, transferWord};
    DWORD read = 0;
    const DWORD status = channel.AsyncReadSync(record, wire, bytes, &read, timeoutMs);
    // Set on failure as well, so check the status before using the data.
    if (got)
        *got = read;
    return status;
}

DWORD writeNotificationAddress(CVhpd& channel, uint32_t quadlet0, uint32_t quadlet1)
{
    // For kind 3 and start 0xA00000001000, announceRange passes 0x00001000 and 0x0003A000.
    const uint32_t block[2] = {quadlet0, quadlet1};
    return writeRegisterBlock(channel, RegNotification, block, 8, kNoTimeout);
}
