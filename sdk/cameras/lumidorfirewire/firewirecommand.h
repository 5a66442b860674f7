#pragma once

// The camera command layer of the FireWire cameras: a command block through the transport, the
// answer's check and the mapping of transport results to SDK codes.
#include <cstddef>
#include <cstdint>

// Transport result 0 → 0, 1..49 → -500000 - r, above → -500073.
int32_t fireWireResult(int transportResult);

// Codes of the camera family without a row of their own: -500000 - n.
constexpr int32_t fireCamVCode(int32_t n) { return -500000 - n; }
constexpr int32_t kFireWireUnsupportedValue = fireCamVCode(5);
constexpr int32_t kFireWireNoDevice = fireCamVCode(13); // a missing or unconnected device
constexpr int32_t kFireWireOutsideWritableBits = fireCamVCode(42);
// The transport's bus-reset request (FireC_InternConfig), "BRST".
constexpr uint32_t kFireWireBusReset = 0x42525354;

struct FireWireCommand
{
    const uint8_t* bytes; // command code first, then its parameters (at most 32 bytes)
    size_t count;
    uint32_t timeoutMs;
    bool checkAnswer;             // echo and status are tested
    int32_t statusError = -500024; // code of a non-zero status when checked
};

constexpr int32_t kFireWireWrongEcho = -500074;

// Sends the command to the camera of guid; answer receives the 128-byte answer (may be null
// only when the answer is not checked).
int32_t operateFireWireCommand(uint64_t guid, const FireWireCommand& command, uint8_t* answer);
