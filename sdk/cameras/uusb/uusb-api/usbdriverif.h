#pragma once

#include "imagestatusrecord.h"

#include <cstdint>

struct UUsbDeviceId;

// One listed device: ids, product string, then serial number.
struct UsbDeviceRecord
{
    uint32_t vendorId;
    uint32_t productId;
    char product[64];
    char serialNumber[64];
};

using UsbEventCallback = void (*)(uint16_t type, uint32_t length, const uint8_t* data, void* context);

// What the USB camera protocol object needs of a USB transport.
class UsbDriverIf
{
public:
    virtual ~UsbDriverIf() = default;
    virtual int32_t listDevices(const UUsbDeviceId* ids, int32_t idCount, int32_t& count,
                                UsbDeviceRecord* records) = 0;
    virtual int32_t openDevice(const UUsbDeviceId* ids, int32_t idCount, const char* serialNumber) = 0;
    virtual int32_t closeDevice() = 0;
    virtual int32_t shutdown() = 0;
    virtual int32_t executeCommand(uint16_t command, uint16_t paramLength, const uint8_t* params,
                                   uint16_t& replyLength, uint8_t* reply, uint16_t dataDirection,
                                   uint32_t& dataLength, uint8_t* data, uint32_t timeoutMs) = 0;
    virtual int32_t executeCommandNoData(uint16_t command, uint16_t paramLength, const uint8_t* params,
                                         uint16_t& replyLength, uint8_t* reply, uint32_t timeoutMs,
                                         uint32_t delayMs) = 0;
    virtual int32_t executeCommandNoParams(uint16_t command, uint32_t timeoutMs, uint32_t delayMs) = 0;
    virtual int32_t executeControlPipeCommand(uint16_t command, uint16_t paramLength, const uint8_t* params,
                                              uint32_t timeoutMs) = 0;
    virtual int32_t flushImageFifo(bool logResult) = 0;
    virtual int32_t startReadImageData(uint8_t* buffer, uint32_t length, uint32_t timeoutMs) = 0;
    virtual int32_t waitForImageReadyEvent(uint32_t timeoutMs, ImageStatusRecord* record) = 0;
    virtual int32_t abortImageReadyWait() = 0;
    virtual int32_t setEventCallback(UsbEventCallback callback, void* context) = 0;
    virtual int32_t getSpeed(int32_t& speed) = 0;
    virtual int32_t resetDevicePort() = 0;
    virtual int32_t disableImageTransferLock() = 0;
};
