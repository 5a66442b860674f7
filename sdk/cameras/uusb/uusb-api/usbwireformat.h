#pragma once

#include <cstdint>

// The camera's framing on the bulk pipes, all little-endian.
namespace UsbWire {

constexpr uint32_t kCommandHeaderSize = 12;
constexpr uint32_t kDataPhaseHeaderSize = 8;
constexpr uint32_t kReplyHeaderSize = 8;
constexpr uint32_t kMaxParamLength = 500;
constexpr uint32_t kMaxReplyLength = 504;

inline void put16(uint8_t* out, uint16_t value)
{
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
}

inline void put32(uint8_t* out, uint32_t value)
{
    put16(out, uint16_t(value));
    put16(out + 2, uint16_t(value >> 16));
}

inline uint16_t get16(const uint8_t* in)
{
    return uint16_t(in[0] | in[1] << 8);
}

inline uint32_t get32(const uint8_t* in)
{
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

enum DataPhase : uint16_t
{
    NoDataPhase = 0,
    HostToCamera = 1,
    CameraToHost = 2,
};

// Ids of the camera parameters the camera class reads and writes through the protocol object
// (group 1); the parameter map ties each to its camera registers.
enum ParameterId : int32_t
{
    ParamCameraMode = 102,      // resolution index in the current acquisition mode
    ParamRoi = 114,             // four values
    ParamExposureUs = 201,      // exposure time in microseconds
    ParamGain = 202,            // 16.16 fixed point
    ParamScannerPosition = 203, // frame settings only: x, y
    ParamScannerActive = 204,   // frame settings only
    ParamFrameRate = 205,       // 16.16 fixed point
    ParamBlackLines = 206,
    ParamTestPattern = 210,
    ParamTriggerOutput1 = 301,  // 301 to 303, one per trigger output
    ParamExpand8To12 = 310,     // local to the protocol object
    ParamDecodeInProtocol = 311 // local to the protocol object
};

// {code, parameter length, maximum reply length, data phase, data-phase length with header}.
void writeCommandHeader(uint8_t* out, uint16_t code, uint16_t paramLength, uint16_t replyLength,
                        uint16_t dataPhase, uint32_t dataPhaseLength);
// {code, 0, data length without header}.
void writeDataPhaseHeader(uint8_t* out, uint16_t code, uint32_t dataLength);

struct ReplyHeader
{
    uint16_t echo;
    int16_t status;
};
// Reads the 8-byte reply header; the caller checks that 8 bytes arrived.
ReplyHeader readReplyHeader(const uint8_t* reply);

// Camera status word to the SDK code: -112000 + status.
int32_t mapCameraStatus(int32_t status);

} // namespace UsbWire
