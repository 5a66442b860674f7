#include "processing/loadstoreshadingdata.h"

#include "cameraguid.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "processing/resultimage.h"

#include <cstring>

namespace LoadStoreShadingData {

namespace {

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

bool rawFormat(int32_t format)
{
    return format == 1 || format == 6;
}

} // namespace

uint32_t readField(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16
        | static_cast<uint32_t>(at[3]) << 24;
}

void writeField(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    at[2] = static_cast<uint8_t>(value >> 16);
    at[3] = static_cast<uint8_t>(value >> 24);
}

uint64_t bufferSize(uint64_t width, uint64_t height)
{
    return 2 * width * height + kHeaderSize + 4;
}

int32_t getBufferSize(const ResultImage& image, uint32_t& length)
{
    length = static_cast<uint32_t>(bufferSize(image.width(), image.height()));
    return E_OK;
}

int32_t generateFromResultImage(const ResultImage& image, const CameraGuid* identifier, uint8_t* buffer,
                                uint32_t& length)
{
    if (!rawFormat(image.outputFormat()))
        return failed(E_LOAD_STORE_SHADING_DATA_NO_RAW_IMAGE);
    const uint64_t required = bufferSize(image.width(), image.height());
    if (!buffer) {
        length = static_cast<uint32_t>(required);
        return E_OK;
    }
    if (length < required)
        return failed(E_LOAD_STORE_SHADING_DATA_BUFFER_TOO_SMALL);
    const ResultImageInfo& info = image.info();
    std::memset(buffer, 0, kHeaderSize);
    writeField(buffer, kHeaderMagic);
    writeField(buffer + 4, kVersion);
    writeField(buffer + 8, kHeaderSize);
    writeField(buffer + 144, image.width());
    writeField(buffer + 148, image.height());
    writeField(buffer + 152, static_cast<uint32_t>(info.rawBlackOffset16));
    const int32_t bits = info.sensorBits > 0 && info.sensorBits <= 16 ? info.sensorBits : 16;
    writeField(buffer + 156, (1u << bits) - 1u);
    writeField(buffer + kExposureOffset, static_cast<uint32_t>(info.exposureTimeUsec));
    writeField(buffer + 164, info.whiteShadingEnable ? 1 : 0);
    writeField(buffer + 168, info.blackShadingEnable ? 1 : 0);
    writeField(buffer + 172, kDataMagic);
    length = static_cast<uint32_t>(required);
    if (!identifier || !image.data())
        return failed(E_LOAD_STORE_SHADING_DATA_NO_CAMERA_ASSIGNED);
    std::memcpy(buffer + kIdentifierOffset, identifier->bytes, CameraGuid::kSize);
    const size_t sampleBytes = static_cast<size_t>(required) - kHeaderSize - 4;
    std::memcpy(buffer + kHeaderSize, image.data(), sampleBytes);
    writeField(buffer + kHeaderSize + sampleBytes, kEndMagic);
    return E_OK;
}

int32_t extractDataAndCheck(const uint8_t* buffer, uint32_t length, ShadingDataHeader& header,
                            const uint16_t*& samples, const CameraGuid* camera)
{
    if (!buffer || length < kHeaderSize)
        return failed(E_LOAD_STORE_SHADING_DATA_NO_HEADER);
    if (readField(buffer) != kHeaderMagic || readField(buffer + 172) != kDataMagic
        || readField(buffer + 4) != kVersion || readField(buffer + 8) != kHeaderSize)
        return failed(E_LOAD_STORE_SHADING_DATA_INVALID_HEADER);
    const char* identifier = reinterpret_cast<const char*>(buffer + kIdentifierOffset);
    if (camera) {
        static const char zeros[CameraGuid::kSize] = {};
        if (std::memcmp(identifier, camera->bytes, CameraGuid::kSize) != 0
            && std::memcmp(identifier, zeros, CameraGuid::kSize) != 0)
            return failed(E_LOAD_STORE_SHADING_DATA_WRONG_CAMERA);
    }
    if (readField(buffer + 164) != 0 || readField(buffer + 168) != 0)
        return failed(E_LOAD_STORE_SHADING_DATA_PROCESSED_IMAGE);
    const uint64_t width = readField(buffer + 144);
    const uint64_t height = readField(buffer + 148);
    if (length != bufferSize(width, height))
        return failed(E_LOAD_STORE_SHADING_DATA_INVALID_BUFFER_LENGTH);
    if (readField(buffer + length - 4) != kEndMagic)
        return E_LOAD_STORE_SHADING_DATA_INVALID_END_MARKER;
    std::memcpy(header.identifier, identifier, sizeof header.identifier);
    header.kind = readField(buffer + kKindOffset);
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.blackLevel = readField(buffer + 152);
    header.maximum = readField(buffer + 156);
    header.exposureUs = readField(buffer + kExposureOffset);
    header.whiteShaded = readField(buffer + 164);
    header.blackShaded = readField(buffer + 168);
    samples = reinterpret_cast<const uint16_t*>(buffer + kHeaderSize);
    return E_OK;
}

void setKind(uint8_t* buffer, int32_t kind)
{
    writeField(buffer + kKindOffset, static_cast<uint32_t>(kind));
}

} // namespace LoadStoreShadingData
