#pragma once

// The shading data buffer, the one exchange format of reference images: a 176-byte header
// (magics, camera identifier, kind, geometry, black level, maximum, exposure, shading flags),
// width x height 16-bit samples and an end magic; exactly 2 x width x height + 180 bytes.

#include <cstddef>
#include <cstdint>

class ResultImage;
struct CameraGuid;

// The header fields behind the magics, as extractDataAndCheck copies them out.
struct ShadingDataHeader
{
    char identifier[128];
    uint32_t kind;
    uint32_t width;
    uint32_t height;
    uint32_t blackLevel;
    uint32_t maximum;
    uint32_t exposureUs;
    uint32_t whiteShaded;
    uint32_t blackShaded;
};

namespace LoadStoreShadingData {

constexpr uint32_t kHeaderMagic = 0x53484153;
constexpr uint32_t kVersion = 0x00010000;
constexpr uint32_t kHeaderSize = 176;
constexpr uint32_t kDataMagic = 0x53484144;
constexpr uint32_t kEndMagic = 0x53484145;
constexpr size_t kIdentifierOffset = 12;
constexpr size_t kKindOffset = 140;
constexpr size_t kExposureOffset = 160;

// 2 x width x height + 180, in 64 bits so no geometry wraps.
uint64_t bufferSize(uint64_t width, uint64_t height);
// Without a buffer the length needed; -2702 for a non-raw image, -2701 for a short buffer,
// -2704 without a camera identifier (the image has no camera).
int32_t generateFromResultImage(const ResultImage& image, const CameraGuid* identifier, uint8_t* buffer,
                                uint32_t& length);
int32_t getBufferSize(const ResultImage& image, uint32_t& length);
// Checks, in this order: -2705 no header, -2706 magics or version, -2707 another camera (an
// all-zero identifier fits any), -2710 shaded data, -2708 length, -2709 end magic (not logged).
int32_t extractDataAndCheck(const uint8_t* buffer, uint32_t length, ShadingDataHeader& header,
                            const uint16_t*& samples, const CameraGuid* camera);
void setKind(uint8_t* buffer, int32_t kind);

uint32_t readField(const uint8_t* at);
void writeField(uint8_t* at, uint32_t value);

} // namespace LoadStoreShadingData
