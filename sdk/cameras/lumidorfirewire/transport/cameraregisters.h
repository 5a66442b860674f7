#pragma once

// The camera's register map and the host-side access to it: blocks are converted quadlet by
// quadlet between host and wire order.
#include "cvhpd.h"

#include <cstdint>

enum CameraRegister : uint32_t
{
    RegHostId = 0x00,
    RegOwnership = 0x08,
    RegNotification = 0x10,
    RegCommand = 0x30,
    RegFrameRequest = 0x60,
    RegDataRequest = 0x90,
    RegStatusArea = 0xB0,
    RegLargeCommand = 0x130,
};

constexpr uint32_t C1394_HOSTGUID_VALID = 0x11111111;
constexpr uint32_t C1394_HOSTGUID_INVALID = 0x44444444;
constexpr int kNoTimeout = -1;

// Notification kinds announced through RegNotification.
enum NotificationKind : uint32_t
{
    NotifyCommandAnswers = 1,
    NotifyListedResponses = 2,
    NotifyMessages = 3,
    NotifyFrameStatus = 4,
    NotifyFrameRequests = 5,
};

// Writes a host block (converted on the way) to a register; bytes a multiple of 4.
DWORD writeRegisterBlock(CVhpd& channel, uint32_t reg, const void* hostBlock, DWORD bytes, int timeoutMs,
                         uint32_t transferWord = 16);
// Writes raw wire bytes.
DWORD writeRegisterRaw(CVhpd& channel, uint32_t reg, const void* wire, DWORD bytes, int timeoutMs);
DWORD readRegisterRaw(CVhpd& channel, uint32_t reg, void* wire, DWORD bytes, DWORD* got, int timeoutMs,
                      uint32_t transferWord = 16);
// Announces (or withdraws, bit 31) a host range for a kind: {start low, (kind << 16) | start high}.
DWORD writeNotificationAddress(CVhpd& channel, uint32_t quadlet0, uint32_t quadlet1);
inline DWORD announceRange(CVhpd& channel, uint64_t start, uint32_t kind)
{
    return writeNotificationAddress(channel, uint32_t(start), (kind << 16) | uint32_t((start >> 32) & 0xFFFF));
}

uint32_t loadBe32(const uint8_t* p);
void storeBe32(uint8_t* p, uint32_t v);
