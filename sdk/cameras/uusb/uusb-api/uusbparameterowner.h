#pragma once

#include <cstdint>
#include <vector>

struct UUsbSensorMode;

// The image format the register parameters work out for the protocol object's metadata template.
struct UUsbImageFormat
{
    int32_t width;
    int32_t height;
    int32_t transferBits;
    int32_t significantBits;
    int32_t imageSize;
    int32_t bufferSize;
    bool compressed;
    bool expand8To12;
};

// What the register parameters ask of the protocol object that owns them.
class UUsbParameterOwner
{
public:
    virtual ~UUsbParameterOwner() = default;
    virtual int32_t readRegisters(const uint32_t* ids, uint32_t count, int32_t* values) = 0;
    virtual int32_t writeRegisters(const uint32_t* ids, const int32_t* values, uint32_t count) = 0;
    virtual int32_t readCameraInfoItem(uint32_t index, uint8_t* buffer, uint32_t minimum, uint32_t* capacity) = 0;
    virtual int32_t ioctl(uint32_t code, void* buffer1, uint32_t* length1, void* buffer2, uint32_t* length2) = 0;
    virtual int32_t readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity) = 0;
    virtual void setImageFormat(const UUsbImageFormat& format) = 0;
};
