/*
 * Joins the driver interface that callers use with a thread of its own, whose body is run().
 * Before a successful openDevice, commands return -111009; opening an instance that is already
 * open returns -111001. Commands, image reads and event packets have separate locks, flags and
 * libusb transfers, while the handle and endpoints are common to the instance. Lengths passed by
 * reference carry the caller's room in and the received size out, so they must be set again before
 * each call.
 */
#pragma once

#include "common/base/eventflags.h"
#include "common/base/thread.h"
#include "imagestatusrecord.h"
#include "usbdriverif.h"
#include "usbendpoints.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// Only pointers to these types appear below, so this header needs no libusb.h of its own.
struct libusb_context;
struct libusb_device_handle;
struct libusb_transfer;
class LibUsbEventThread;
class LibUsbHandleEventsThread;

// The USB transport over libusb: finds and opens a camera, frames its commands, reads its images
// and event packets. Mode 0 is a device instance with its event-transfer thread; mode 1 only lists.
class LibUsbIf : public UsbDriverIf, public Threading::Thread
{
public:
    explicit LibUsbIf(int32_t mode);
    ~LibUsbIf() override;

    // On entry count is the room in records, on return the number filled. With room for 16, a call
    // can return 22 and leave count at 16, so loop over count and not over the result.
    int32_t listDevices(const UUsbDeviceId* ids, int32_t idCount, int32_t& count,
                        UsbDeviceRecord* records) override;
    // A null serialNumber accepts a matching device whatever its serial.
    int32_t openDevice(const UUsbDeviceId* ids, int32_t idCount, const char* serialNumber) override;
    int32_t closeDevice() override;
    int32_t shutdown() override;
    // Direction 2 reads data from the camera. The lengths that come back leave out the 8-byte
    // header: a 2048-byte data phase gives a dataLength of 2040.
    int32_t executeCommand(uint16_t command, uint16_t paramLength, const uint8_t* params,
                           uint16_t& replyLength, uint8_t* reply, uint16_t dataDirection,
                           uint32_t& dataLength, uint8_t* data, uint32_t timeoutMs) override;
    // Overlong requests, such as 501 parameter bytes or room for 505 reply bytes, return -111010
    // before anything is sent.
    int32_t executeCommandNoData(uint16_t command, uint16_t paramLength, const uint8_t* params,
                                 uint16_t& replyLength, uint8_t* reply, uint32_t timeoutMs,
                                 uint32_t delayMs) override;
    int32_t executeCommandNoParams(uint16_t command, uint32_t timeoutMs, uint32_t delayMs) override;
    int32_t executeControlPipeCommand(uint16_t command, uint16_t paramLength, const uint8_t* params,
                                      uint32_t timeoutMs) override;
    int32_t flushImageFifo(bool logResult) override;
    int32_t startReadImageData(uint8_t* buffer, uint32_t length, uint32_t timeoutMs) override;
    int32_t waitForImageReadyEvent(uint32_t timeoutMs, ImageStatusRecord* record) override;
    int32_t abortImageReadyWait() override;
    int32_t setEventCallback(UsbEventCallback callback, void* context) override;
    int32_t getSpeed(int32_t& speed) override;
    int32_t resetDevicePort() override;
    int32_t disableImageTransferLock() override;
    // Camera errors reach the caller offset by -112000, so status -5 becomes -112005.
    virtual int32_t mapCameraStatus(int32_t status);
    virtual int32_t assignEndpoints();

protected:
    void run() override;

private:
    // One command transaction with the command lock held.
    int32_t transact(uint16_t command, uint16_t paramLength, const uint8_t* params, uint16_t replyHeaderLength,
                     uint16_t& replyLength, uint8_t* reply, uint16_t dataDirection, uint32_t& dataLength,
                     uint8_t* data, uint32_t timeoutMs, uint32_t delayMs);
    int32_t bulkSend(int32_t endpoint, const uint8_t* data, int32_t length, uint32_t timeoutMs);
    int32_t bulkRecv(int32_t endpoint, uint8_t* buffer, int32_t& length, uint32_t timeoutMs);
    // A reply starts with the command's echo, and its status sits at byte 4. An echo of another
    // command ends the exchange with -111016.
    int32_t readReply(uint16_t command, uint16_t& replyLength, uint8_t* reply, uint32_t timeoutMs);
    int32_t cmdAdditionalDataCamToHost(uint16_t command, uint8_t* buffer, uint32_t capacity,
                                       uint32_t& received, uint32_t timeoutMs);
    void recoverAfter(int32_t result);
    int32_t transferImage(uint8_t* buffer, uint32_t length, uint32_t timeoutMs);
    int32_t openLocked(const UUsbDeviceId* ids, int32_t idCount, const char* serialNumber, bool& failed);
    // libusb calls back through a plain function pointer, so these are static and get no instance
    // except through the transfer.
    static void eventTransferCallback(libusb_transfer* transfer);
    static void imageTransferCallback(libusb_transfer* transfer);

    int32_t m_mode;
    libusb_context* m_deviceContext = nullptr;
    libusb_context* m_enumerationContext = nullptr;
    libusb_device_handle* m_handle = nullptr;
    // -1 cannot be mistaken for a real configuration; libusb reports 0 for an unconfigured device.
    int32_t m_configurationValue = -1;
    UsbEndpoints m_endpoints;
    // Recursive, so a thread holding it can enter another locking method without blocking itself.
    std::recursive_mutex m_commandLock;
    std::mutex m_imageLock;
    std::atomic<int32_t> m_completedImageTransfers{0};
    std::atomic<bool> m_holdGlobalLock{true};
    libusb_transfer* m_imageTransfers[2] = {nullptr, nullptr};
    EventFlags m_imageTransferFlags;
    ImageStatusRecord m_imageStatus;
    std::mutex m_imageStatusLock;
    std::atomic<bool> m_closing{false};
    std::mutex m_imageReadyLock;
    EventFlags m_imageReadyFlags;
    libusb_transfer* m_eventTransfer = nullptr;
    EventFlags m_eventTransferFlags;
    // libusb forbids freeing or resubmitting a transfer before its completion callback has run,
    // even after a cancel.
    std::atomic<bool> m_eventTransferInFlight{false};
    // Cleared by closeDevice before it cancels, so that the loop never submits behind its back.
    std::atomic<bool> m_eventTransferAllowed{false};
    // Room for the 4-byte type and length header plus 60 data bytes. It must stay valid while a
    // transfer using it is in flight.
    uint8_t m_eventBuffer[64] = {};
    LibUsbEventThread* m_eventThread = nullptr;
    LibUsbHandleEventsThread* m_handleEventsThread = nullptr;
    // Where a 1-byte read at the end of a whole-packet image lands.
    uint8_t m_scratch = 0;
    // The cache entry of the open device.
    uint32_t m_cacheIds[4] = {0, 0, 0, 0};
};
