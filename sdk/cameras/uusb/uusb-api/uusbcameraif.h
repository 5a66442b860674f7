#pragma once

#include "uusbcommandset.h"

#include <cstdint>
#include <functional>
#include <vector>

// One listed camera: ids, serial number, then product string.
struct UUsbCameraRecord
{
    uint32_t vendorId;
    uint32_t productId;
    char serialNumber[64];
    char product[64];
};

// What getImage hands the camera class with every image.
struct UUsbImageRecord
{
    int32_t frameId;
    int32_t offsetX;
    int32_t offsetY;
    int32_t width;
    int32_t height;
    int32_t significantBits;
    int32_t exposure;
    int32_t gain;
    int32_t temperature; // 16.16 degrees Celsius
    int32_t level;
    int32_t blackLines;
    int32_t bufferSize;
    // The decoding table when the buffer stays square-root compressed, else null.
    const uint16_t* decodeTable;
    uint8_t raw[128];
    int32_t rawLength;
};

enum EUUsbCameraEventId : int32_t
{
    UUsbCameraEventParameterChanged = 1,
    UUsbCameraEventProcessingData = 2,
    UUsbCameraEventOther = 0xFFFF,
};

// (event id, unsigned detail, two values).
using UUsbCameraEventCallback = std::function<void(int32_t, uint32_t, int32_t, int32_t)>;

// One USB camera as the camera class sees it.
class UUsbCameraIf
{
public:
    virtual int32_t listCameras(UUsbCameraRecord* records, int32_t& count) = 0;
    virtual int32_t release() = 0;
    virtual int32_t open(const UUsbCameraRecord* record) = 0;
    virtual int32_t close() = 0;
    virtual bool hasParameter(uint64_t key) = 0;
    virtual int32_t setIntParameter(uint64_t key, int32_t value) = 0;
    virtual int32_t setParameterArray(uint64_t key, const int32_t* values, int32_t count) = 0;
    virtual int32_t getIntParameter(uint64_t key, int32_t& value, int32_t query) = 0;
    virtual int32_t getParameterArray(uint64_t key, int32_t* values, int32_t count, int32_t query) = 0;
    virtual int32_t configureFrameSettings(const std::vector<UUsbFrameSetting>& entries) = 0;
    virtual int32_t getAllFrameSettings(std::vector<UUsbFrameSetting>& entries) = 0;
    virtual int32_t startLive(bool flushLog) = 0;
    virtual int32_t stopLive() = 0;
    virtual int32_t shot(int32_t count) = 0;
    virtual int32_t getImage(uint8_t** buffer, UUsbImageRecord* record) = 0;
    virtual int32_t getImageInfo(uint8_t** buffer, int32_t& width, int32_t& height, int32_t& bits) = 0;
    virtual int32_t releaseImage(uint8_t* buffer) = 0;
    virtual int32_t ioctl(uint32_t code, void* buffer1, uint32_t* length1, void* buffer2, uint32_t* length2);
    virtual int32_t setEventCallback(UUsbCameraEventCallback callback);
    virtual ~UUsbCameraIf() = default;
};
