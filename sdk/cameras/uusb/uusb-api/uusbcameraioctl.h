#pragma once

#include <cstdint>

class UsbDriverIf;
class UUsbCommandSet;
struct UUsbCameraInformation;

// The generic command record of ioctl 0x3101, natural alignment.
struct UUsbGenericCommand
{
    uint16_t code;
    const uint8_t* params;
    uint32_t paramLength;
    uint8_t* reply;
    uint32_t replyLength; // in/out
    uint32_t timeoutMs;
    uint32_t direction; // 0 none, 1 host to camera, 2 camera to host
    uint8_t* data;
    uint32_t dataLength; // in/out
};
static_assert(sizeof(UUsbGenericCommand) == 64, "the generic command record is 64 bytes");

// The protocol object's ioctl codes: camera-information copies, register access, firmware, store,
// version and the generic command, each on the commands behind it.
class UUsbCameraIoctl
{
public:
    static constexpr uint32_t kStoreRecordSize = 488;

    UUsbCameraIoctl(UsbDriverIf& driver, UUsbCommandSet& commands, const UUsbCameraInformation& information,
                    const char (&cameraText)[37]);

    int32_t ioctl(uint32_t code, void* buffer1, uint32_t* length1, void* buffer2, uint32_t* length2);

private:
    int32_t copyOut(const void* source, uint32_t size, void* buffer, uint32_t* length);
    int32_t registers(bool write, void* ids, uint32_t* length1, void* values, uint32_t* length2);
    int32_t firmware(bool write, void* buffer, uint32_t* length1, uint32_t* length2);
    int32_t store(bool write, void* record, const uint32_t* length);
    int32_t dataCommand(const void* params, const uint32_t* length1, void* data, uint32_t* length2);
    int32_t genericCommand(void* record, const uint32_t* length);
    int32_t command0xF000(uint32_t code, void* buffer, const uint32_t* length);

    UsbDriverIf& m_driver;
    UUsbCommandSet& m_commands;
    const UUsbCameraInformation& m_information;
    const char (&m_cameraText)[37];
};
