#include "libusbif.h"

#include "cameras/common/cameraclasslog.h"
#include "imagetransferplan.h"
#include "libusbapi.h"
#include "libusbeventthread.h"
#include "libusbglobals.h"
#include "libusbhandleeventsthread.h"
#include "usbdebugsink.h"
#include "usbwireformat.h"
#include "uusbdeviceids.h"

#include <libusb.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace {

enum : int32_t
{
    kDeviceAlreadyOpen = -111001,
    kCreateContext = -111002,
    kGetDeviceList = -111003,
    kDeviceNotFound = -111004,
    kOpenDevice = -111005,
    kSetConfiguration = -111006,
    kGetConfigDescriptor = -111007,
    kNoCamera = -111009,
    kControlLength = -111010,
    kSendNoDevice = -111011,
    kBulkSend = -111012,
    kBulkSendLength = -111013,
    kRecvNoDevice = -111014,
    kBulkRecv = -111015,
    kCommandCode = -111016,
    kReceiveLength = -111017,
    kEventNoCamera = -111018,
    kEventTimeout = -111019,
    kEventWaitAborted = -111020,
    kEventCameraClosed = -111021,
    kReadImageNoCamera = -111022,
    kReadImageLength = -111024,
    kReadImageStatus = -111025,
    kNoImageTransfer = -111029,
    kAddDataLength = -111030,
    kAddDataHeader = -111031,
    kAddDataCamLength = -111032,
    kStringsOpen = -111033,
    kStringsClaim = -111034,
    kStringsRead = -111035,
    kClaimInterface = -111037,
    kSpeedNoHandle = -111038,
    kSpeedNoDevice = -111039,
    kResetNoHandle = -111040,
    kResetReconnect = -111041,
    kReset = -111042,
    kCtrlTimeout = -111043,
    kCtrlNotSupported = -111044,
    kCtrlDisconnected = -111045,
    kCtrlUnknown = -111046,
    kCtrlLength = -111047,
    kAllocAddData = -111048,
    kAllocFlushBuffer = -111050,
    kLibUsbBase = -111100,
    kParamNotFound = -112004,
    kSensorGetProperty = -112010,
};

// Event-transfer flags.
enum : uint32_t
{
    kDeviceOpen = 0x01,
    kStopRequest = 0x04,
    kThreadStopped = 0x08,
    kEventIdle = 0x20,
    kCallbackRan = 0x40,
};
// Image-ready flags.
enum : uint32_t
{
    kReadyShutDown = 0x04,
    kReadyAborted = 0x10,
    kReadyNewStatus = 0x20,
};
constexpr uint32_t kImageTransfersDone = 0x40;

constexpr int kInterface = 0;
constexpr int kTextSize = 64;
constexpr int32_t kCloseWaitMs = 1000;
constexpr uint32_t kDrainTimeoutMs = 10;
constexpr int kDrainSize = 1024;
// A device that keeps answering must not hold the command path.
constexpr int kDrainMaxReads = 64;
constexpr auto kDrainMaxTime = std::chrono::milliseconds(100);
constexpr int kFlushChunk = 65536;
constexpr uint32_t kFlushTimeoutMs = 10;

int32_t fail(int32_t code)
{
    CLASS_CHECK(code);
    return code;
}

bool listed(const UUsbDeviceId* ids, int32_t idCount, uint16_t vendorId, uint16_t productId)
{
    for (int32_t i = 0; i < idCount; ++i) {
        if (uint32_t(ids[i].vendorId) == vendorId && uint32_t(ids[i].productId) == productId)
            return true;
    }
    return false;
}

// Reads a string descriptor into a NUL-terminated text of at most 63 characters.
int readString(const LibUsbApi& api, libusb_device_handle* handle, uint8_t index, char* text)
{
    std::memset(text, 0, kTextSize);
    if (index == 0)
        return 0;
    const int result = api.get_string_descriptor_ascii(handle, index, reinterpret_cast<unsigned char*>(text), kTextSize);
    text[kTextSize - 1] = 0;
    return result;
}

int elapsedMs(std::chrono::steady_clock::time_point begin)
{
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    return int((std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() + 500) / 1000);
}

} // namespace

LibUsbIf::LibUsbIf(int32_t mode)
    : m_mode(mode)
{
    if (m_mode == 0) {
        m_eventThread = new LibUsbEventThread;
        start();
    }
}

LibUsbIf::~LibUsbIf()
{
    if (isRunning()) {
        m_eventTransferFlags.set(kStopRequest);
        join();
    }
    closeDevice();
    if (m_eventThread) {
        m_eventThread->stop();
        delete m_eventThread;
    }
    if (m_enumerationContext)
        libUsbApi().exit(m_enumerationContext);
}

int32_t LibUsbIf::listDevices(const UUsbDeviceId* ids, int32_t idCount, int32_t& count, UsbDeviceRecord* records)
{
    const LibUsbApi& api = libUsbApi();
    std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
    const int32_t capacity = count;
    count = 0;
    if (!m_enumerationContext) {
        const int result = api.init(&m_enumerationContext);
        if (result < 0) {
            m_enumerationContext = nullptr;
            return result;
        }
    }
    libusb_device** list = nullptr;
    const ssize_t seen = api.get_device_list(m_enumerationContext, &list);
    if (seen < 0)
        return int32_t(seen);
    for (ssize_t i = 0; i < seen && count < capacity; ++i) {
        libusb_device* device = list[i];
        libusb_device_descriptor desc;
        if (api.get_device_descriptor(device, &desc) < 0 || !listed(ids, idCount, desc.idVendor, desc.idProduct)
            || desc.iSerialNumber == 0)
            continue;
        UsbDeviceRecord& record = records[count];
        DeviceStringCache::Entry cached;
        if (DeviceStringCache::instance().find(desc.idVendor, desc.idProduct, api.get_bus_number(device),
                                               api.get_device_address(device), cached)) {
            std::memcpy(record.serialNumber, cached.serialNumber, kTextSize);
            std::memcpy(record.product, cached.product, kTextSize);
        } else {
            libusb_device_handle* handle = nullptr;
            if (api.open(device, &handle) < 0) {
                fail(kStringsOpen);
                continue;
            }
            if (api.claim_interface(handle, kInterface) < 0) {
                fail(kStringsClaim);
                api.close(handle);
                continue;
            }
            const bool ok = readString(api, handle, desc.iSerialNumber, record.serialNumber) >= 0
                            && readString(api, handle, desc.iProduct, record.product) >= 0;
            api.release_interface(handle, kInterface);
            api.close(handle);
            if (!ok) {
                fail(kStringsRead);
                continue;
            }
        }
        record.vendorId = desc.idVendor;
        record.productId = desc.idProduct;
        ++count;
    }
    api.free_device_list(list, 1);
    return int32_t(seen);
}

int32_t LibUsbIf::openDevice(const UUsbDeviceId* ids, int32_t idCount, const char* serialNumber)
{
    if (m_mode != 0)
        return -1;
    bool failed = false;
    int32_t result;
    {
        std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
        result = openLocked(ids, idCount, serialNumber, failed);
    }
    // Closing takes the image lock before the global one: never under the global lock.
    if (failed)
        closeDevice();
    return result;
}

int32_t LibUsbIf::openLocked(const UUsbDeviceId* ids, int32_t idCount, const char* serialNumber, bool& failed)
{
    const LibUsbApi& api = libUsbApi();
    if (m_deviceContext || m_handle)
        return fail(kDeviceAlreadyOpen);
    m_closing = false;
    if (api.init(&m_deviceContext) < 0) {
        m_deviceContext = nullptr;
        return fail(kCreateContext);
    }
    libusb_device** list = nullptr;
    const ssize_t seen = api.get_device_list(m_deviceContext, &list);
    if (seen < 0) {
        failed = true;
        return fail(kGetDeviceList);
    }
    std::unique_ptr<libusb_device*, void (*)(libusb_device**)> listGuard(
        list, [](libusb_device** l) { libUsbApi().free_device_list(l, 1); });

    libusb_device* found = nullptr;
    libusb_device_descriptor desc{};
    char serial[kTextSize] = {};
    char product[kTextSize] = {};
    for (ssize_t i = 0; i < seen && !found; ++i) {
        if (api.get_device_descriptor(list[i], &desc) < 0 || !listed(ids, idCount, desc.idVendor, desc.idProduct))
            continue;
        libusb_device_handle* probe = nullptr;
        if (api.open(list[i], &probe) < 0)
            continue;
        bool match = api.claim_interface(probe, kInterface) >= 0;
        if (match) {
            readString(api, probe, desc.iSerialNumber, serial);
            readString(api, probe, desc.iProduct, product);
            match = !serialNumber || !*serialNumber || std::strcmp(serial, serialNumber) == 0;
            api.release_interface(probe, kInterface);
        }
        api.close(probe);
        if (match)
            found = list[i];
    }
    if (!found) {
        failed = true;
        return fail(kDeviceNotFound);
    }
    if (api.open(found, &m_handle) < 0) {
        m_handle = nullptr;
        failed = true;
        return fail(kOpenDevice);
    }
    m_configurationValue = 1;
    int current = 0;
    int32_t result = 0;
    if ((api.get_configuration(m_handle, &current) < 0 || current != m_configurationValue)
        && api.set_configuration(m_handle, m_configurationValue) < 0)
        result = kSetConfiguration;
    else if (api.claim_interface(m_handle, kInterface) < 0)
        result = kClaimInterface;
    else
        result = assignEndpoints();
    if (result < 0) {
        api.close(m_handle);
        m_handle = nullptr;
        failed = true;
        return fail(result);
    }
    m_handleEventsThread = new LibUsbHandleEventsThread(m_deviceContext);

    DeviceStringCache::Entry entry{};
    entry.vendorId = desc.idVendor;
    entry.productId = desc.idProduct;
    std::memcpy(entry.serialNumber, serial, kTextSize);
    std::memcpy(entry.product, product, kTextSize);
    entry.bus = api.get_bus_number(found);
    entry.address = api.get_device_address(found);
    DeviceStringCache::instance().add(entry);
    m_cacheIds[0] = entry.vendorId;
    m_cacheIds[1] = entry.productId;
    m_cacheIds[2] = entry.bus;
    m_cacheIds[3] = entry.address;

    m_imageTransfers[0] = api.alloc_transfer(0);
    m_imageTransfers[1] = api.alloc_transfer(0);
    if (!m_imageTransfers[0] || !m_imageTransfers[1]) {
        failed = true;
        return fail(kNoImageTransfer);
    }
    m_eventTransfer = api.alloc_transfer(0);
    m_eventTransferFlags.mask(0);
    m_eventTransferAllowed = true;
    m_eventTransferFlags.set(kDeviceOpen | kEventIdle);
    return 0;
}

int32_t LibUsbIf::assignEndpoints()
{
    const LibUsbApi& api = libUsbApi();
    std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
    libusb_config_descriptor* config = nullptr;
    if (api.get_config_descriptor_by_value(api.get_device(m_handle), uint8_t(m_configurationValue), &config) < 0)
        return kGetConfigDescriptor;
    const int32_t result = m_endpoints.assign(*config);
    api.free_config_descriptor(config);
    return result;
}

int32_t LibUsbIf::closeDevice()
{
    const LibUsbApi& api = libUsbApi();
    if (m_deviceContext && m_eventTransfer) {
        m_eventTransferAllowed = false;
        m_eventTransferFlags.mask(~uint32_t(kDeviceOpen | kEventIdle));
        m_imageReadyFlags.set(kReadyAborted);
        bool inFlight;
        {
            std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
            inFlight = m_eventTransferInFlight;
            if (inFlight)
                api.cancel_transfer(m_eventTransfer);
        }
        if (inFlight)
            m_eventTransferFlags.wait(kCallbackRan, EventFlags::WaitAny, kCloseWaitMs);
        std::lock_guard<std::mutex> leave(m_imageReadyLock);
    }
    m_closing = true;
    std::lock_guard<std::mutex> image(m_imageLock);
    std::lock_guard<std::mutex> ready(m_imageReadyLock);
    std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
    if (m_handle) {
        for (libusb_transfer*& transfer : m_imageTransfers) {
            if (transfer)
                api.free_transfer(transfer);
            transfer = nullptr;
        }
        api.release_interface(m_handle, kInterface);
        if (m_handleEventsThread)
            m_handleEventsThread->requestStop();
        api.close(m_handle);
        DeviceStringCache::instance().remove(m_cacheIds[0], m_cacheIds[1], m_cacheIds[2], m_cacheIds[3]);
        if (m_handleEventsThread) {
            CLASS_CHECK(m_handleEventsThread->joinWithTimeout());
            delete m_handleEventsThread;
            m_handleEventsThread = nullptr;
        }
        m_configurationValue = -1;
        m_handle = nullptr;
        m_endpoints = UsbEndpoints();
    }
    for (libusb_transfer*& transfer : m_imageTransfers) {
        if (transfer)
            api.free_transfer(transfer);
        transfer = nullptr;
    }
    if (m_eventTransfer) {
        api.free_transfer(m_eventTransfer);
        m_eventTransfer = nullptr;
    }
    if (m_deviceContext) {
        api.exit(m_deviceContext);
        m_deviceContext = nullptr;
    }
    return 0;
}

int32_t LibUsbIf::shutdown()
{
    if (isRunning()) {
        m_eventTransferFlags.set(kStopRequest);
        m_eventTransferFlags.waitForever(kThreadStopped, EventFlags::WaitAny);
        join();
    }
    m_imageReadyFlags.set(kReadyShutDown);
    if (m_eventThread)
        m_eventThread->stop();
    return closeDevice();
}

void LibUsbIf::run()
{
    uint32_t mask = kDeviceOpen | kStopRequest | kEventIdle;
    for (;;) {
        const uint32_t flags = m_eventTransferFlags.waitForever(mask, EventFlags::WaitAny);
        if (flags & kStopRequest)
            break;
        if (!(flags & kDeviceOpen))
            mask &= ~uint32_t(kEventIdle);
        else
            mask |= kEventIdle;
        if ((flags & kDeviceOpen) && (flags & kEventIdle)) {
            m_eventTransferFlags.mask(~uint32_t(kCallbackRan));
            std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
            if (!m_handle || !m_eventTransfer || !m_eventTransferAllowed) {
                m_eventTransferFlags.mask(~uint32_t(kDeviceOpen));
                continue;
            }
            libusb_fill_interrupt_transfer(m_eventTransfer, m_handle, uint8_t(m_endpoints.event), m_eventBuffer,
                                           sizeof m_eventBuffer, eventTransferCallback, this, 0);
            m_eventTransferFlags.mask(~uint32_t(kEventIdle));
            if (libUsbApi().submit_transfer(m_eventTransfer) == 0) {
                m_eventTransferInFlight = true;
                mask &= ~uint32_t(kDeviceOpen);
            } else {
                m_eventTransferFlags.mask(~uint32_t(kDeviceOpen));
                m_eventTransferFlags.set(kEventIdle | kCallbackRan);
            }
        } else {
            mask |= kDeviceOpen;
        }
    }
    m_eventTransferFlags.set(kThreadStopped);
}

void LibUsbIf::eventTransferCallback(libusb_transfer* transfer)
{
    auto* self = static_cast<LibUsbIf*>(transfer->user_data);
    self->m_eventTransferInFlight = false;
    const uint8_t* packet = transfer->buffer;
    if (transfer->status == LIBUSB_TRANSFER_COMPLETED && transfer->actual_length >= 4
        && (packet[0] | packet[1] << 8) == 1) {
        {
            std::lock_guard<std::mutex> guard(self->m_imageStatusLock);
            self->m_imageStatus.decode(packet, transfer->actual_length);
        }
        self->m_imageReadyFlags.set(kReadyNewStatus);
    } else {
        if (transfer->status == LIBUSB_TRANSFER_NO_DEVICE)
            self->m_eventTransferFlags.mask(~uint32_t(kDeviceOpen));
        if (self->m_eventThread)
            self->m_eventThread->enqueue(transfer);
    }
    // Both bits at once: raised one after the other, the loop could resubmit in between and the
    // late "callback ran" would then stand for a transfer still in flight.
    self->m_eventTransferFlags.set(kEventIdle | kCallbackRan);
}

int32_t LibUsbIf::executeCommand(uint16_t command, uint16_t paramLength, const uint8_t* params,
                                 uint16_t& replyLength, uint8_t* reply, uint16_t dataDirection,
                                 uint32_t& dataLength, uint8_t* data, uint32_t timeoutMs)
{
    return transact(command, paramLength, params, replyLength, replyLength, reply, dataDirection, dataLength,
                    data, timeoutMs, 0);
}

int32_t LibUsbIf::executeCommandNoData(uint16_t command, uint16_t paramLength, const uint8_t* params,
                                       uint16_t& replyLength, uint8_t* reply, uint32_t timeoutMs, uint32_t delayMs)
{
    uint32_t noData = 0;
    return transact(command, paramLength, params, replyLength, replyLength, reply, UsbWire::NoDataPhase, noData,
                    nullptr, timeoutMs, delayMs);
}

int32_t LibUsbIf::executeCommandNoParams(uint16_t command, uint32_t timeoutMs, uint32_t delayMs)
{
    uint16_t replyLength = 0;
    uint32_t noData = 0;
    uint8_t none = 0;
    return transact(command, 0, nullptr, 0, replyLength, &none, UsbWire::NoDataPhase, noData, nullptr, timeoutMs,
                    delayMs);
}

int32_t LibUsbIf::transact(uint16_t command, uint16_t paramLength, const uint8_t* params,
                           uint16_t replyHeaderLength, uint16_t& replyLength, uint8_t* reply,
                           uint16_t dataDirection, uint32_t& dataLength, uint8_t* data, uint32_t timeoutMs,
                           uint32_t delayMs)
{
    std::lock_guard<std::recursive_mutex> commandLock(m_commandLock);
    if (!m_handle)
        return fail(kNoCamera);
    if (paramLength > UsbWire::kMaxParamLength || replyHeaderLength > UsbWire::kMaxReplyLength)
        return fail(kControlLength);

    const uint32_t dataPhaseLength = dataDirection == UsbWire::NoDataPhase ? 0 : dataLength + UsbWire::kDataPhaseHeaderSize;
    uint8_t out[UsbWire::kCommandHeaderSize + UsbWire::kMaxParamLength];
    UsbWire::writeCommandHeader(out, command, paramLength, replyHeaderLength, dataDirection, dataPhaseLength);
    if (paramLength)
        std::memcpy(out + UsbWire::kCommandHeaderSize, params, paramLength);
    int32_t result = bulkSend(m_endpoints.command, out, int32_t(UsbWire::kCommandHeaderSize + paramLength), timeoutMs);
    if (result >= 0 && dataDirection == UsbWire::HostToCamera) {
        std::unique_ptr<uint8_t[]> phase(new (std::nothrow) uint8_t[dataPhaseLength]);
        if (!phase) {
            result = kAllocAddData;
        } else {
            UsbWire::writeDataPhaseHeader(phase.get(), command, dataLength);
            if (dataLength)
                std::memcpy(phase.get() + UsbWire::kDataPhaseHeaderSize, data, dataLength);
            result = bulkSend(m_endpoints.command, phase.get(), int32_t(dataPhaseLength), timeoutMs);
        }
    } else if (result >= 0 && dataDirection == UsbWire::CameraToHost) {
        std::unique_ptr<uint8_t[]> phase(new (std::nothrow) uint8_t[dataPhaseLength]);
        uint32_t received = 0;
        if (!phase)
            result = kAllocAddData;
        else
            result = cmdAdditionalDataCamToHost(command, phase.get(), dataPhaseLength, received, timeoutMs);
        if (result >= 0) {
            dataLength = received - UsbWire::kDataPhaseHeaderSize;
            std::memcpy(data, phase.get() + UsbWire::kDataPhaseHeaderSize, dataLength);
        }
    }
    if (result >= 0) {
        if (delayMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        replyLength = replyHeaderLength;
        result = readReply(command, replyLength, reply, timeoutMs);
    }
    recoverAfter(result);
    return result;
}

int32_t LibUsbIf::readReply(uint16_t command, uint16_t& replyLength, uint8_t* reply, uint32_t timeoutMs)
{
    uint8_t in[UsbWire::kReplyHeaderSize + UsbWire::kMaxReplyLength];
    int32_t received = int32_t(UsbWire::kReplyHeaderSize + replyLength);
    const int32_t result = bulkRecv(m_endpoints.reply, in, received, timeoutMs);
    if (result < 0)
        return result;
    if (received < int32_t(UsbWire::kReplyHeaderSize))
        return kReceiveLength;
    const UsbWire::ReplyHeader header = UsbWire::readReplyHeader(in);
    if (header.echo != command)
        return kCommandCode;
    if (header.status < 0)
        return mapCameraStatus(header.status);
    if (received > int32_t(UsbWire::kReplyHeaderSize + replyLength))
        return kReceiveLength;
    replyLength = uint16_t(received - int32_t(UsbWire::kReplyHeaderSize));
    if (replyLength)
        std::memcpy(reply, in + UsbWire::kReplyHeaderSize, replyLength);
    return 0;
}

int32_t LibUsbIf::cmdAdditionalDataCamToHost(uint16_t command, uint8_t* buffer, uint32_t capacity,
                                             uint32_t& received, uint32_t timeoutMs)
{
    const uint32_t packet = uint32_t(m_endpoints.maxPacketSize);
    int32_t first = int32_t(std::min(capacity, packet));
    int32_t result = bulkRecv(m_endpoints.reply, buffer, first, timeoutMs);
    if (result < 0)
        return result;
    if (first < int32_t(UsbWire::kDataPhaseHeaderSize))
        return kAddDataLength;
    const uint32_t headerLength = uint32_t(buffer[4]) | uint32_t(buffer[5]) << 8 | uint32_t(buffer[6]) << 16
                                  | uint32_t(buffer[7]) << 24;
    const uint64_t total = uint64_t(headerLength) + UsbWire::kDataPhaseHeaderSize;
    if ((buffer[0] | buffer[1] << 8) != command || capacity < total)
        return kAddDataHeader;
    received = uint32_t(first);
    if (uint32_t(first) == packet && total > packet) {
        int32_t rest = int32_t(std::min<uint64_t>(capacity, total) - uint32_t(first));
        const int32_t asked = rest;
        result = bulkRecv(m_endpoints.reply, buffer + first, rest, timeoutMs);
        if (result < 0)
            return result;
        received += uint32_t(rest);
        if (asked % int32_t(packet) == 0) {
            int32_t one = 1;
            bulkRecv(m_endpoints.reply, &m_scratch, one, timeoutMs);
        }
    }
    if (received != total)
        return kAddDataCamLength;
    return 0;
}

void LibUsbIf::recoverAfter(int32_t result)
{
    if (result >= 0)
        return;
    CLASS_CHECK(result);
    if (result == kParamNotFound || result == kSensorGetProperty || !m_handle)
        return;
    const LibUsbApi& api = libUsbApi();
    uint8_t drain[kDrainSize];
    const auto begin = std::chrono::steady_clock::now();
    for (int reads = 0; reads < kDrainMaxReads && std::chrono::steady_clock::now() - begin < kDrainMaxTime; ++reads) {
        int got = 0;
        std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
        if (api.bulk_transfer(m_handle, uint8_t(m_endpoints.reply), drain, kDrainSize, &got, kDrainTimeoutMs) < 0)
            break;
    }
}

int32_t LibUsbIf::bulkSend(int32_t endpoint, const uint8_t* data, int32_t length, uint32_t timeoutMs)
{
    std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
    if (!m_handle)
        return kSendNoDevice;
    int sent = 0;
    if (libUsbApi().bulk_transfer(m_handle, uint8_t(endpoint), const_cast<uint8_t*>(data), length, &sent, timeoutMs) < 0)
        return kBulkSend;
    return sent == length ? 0 : kBulkSendLength;
}

int32_t LibUsbIf::bulkRecv(int32_t endpoint, uint8_t* buffer, int32_t& length, uint32_t timeoutMs)
{
    std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
    if (!m_handle)
        return kRecvNoDevice;
    const LibUsbApi& api = libUsbApi();
    const BulkReceiveSplit split = splitBulkReceive(uint32_t(length), uint32_t(m_endpoints.maxPacketSize));
    int first = 0;
    if (api.bulk_transfer(m_handle, uint8_t(endpoint), buffer, int(split.first), &first, timeoutMs) < 0)
        return kBulkRecv;
    length = first;
    if (split.second && uint32_t(first) == split.first) {
        int second = 0;
        if (api.bulk_transfer(m_handle, uint8_t(endpoint), buffer + first, int(split.second), &second, timeoutMs) < 0)
            return kBulkRecv;
        length += second;
    }
    return 0;
}

int32_t LibUsbIf::executeControlPipeCommand(uint16_t command, uint16_t paramLength, const uint8_t* params,
                                            uint32_t timeoutMs)
{
    std::lock_guard<std::recursive_mutex> commandLock(m_commandLock);
    if (!m_handle)
        return fail(kNoCamera);
    if (paramLength > UsbWire::kMaxParamLength)
        return fail(kControlLength);
    uint8_t out[UsbWire::kCommandHeaderSize + UsbWire::kMaxParamLength];
    UsbWire::writeCommandHeader(out, command, paramLength, 0, UsbWire::NoDataPhase, 0);
    if (paramLength)
        std::memcpy(out + UsbWire::kCommandHeaderSize, params, paramLength);
    const int total = int(UsbWire::kCommandHeaderSize + paramLength);
    int result;
    {
        std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
        result = libUsbApi().control_transfer(m_handle, 0x20, 0, 0, 0, out, uint16_t(total), timeoutMs);
    }
    if (result == total || result == 0)
        return 0;
    switch (result) {
    case LIBUSB_ERROR_PIPE: return fail(kCtrlNotSupported);
    case LIBUSB_ERROR_TIMEOUT: return fail(kCtrlTimeout);
    case LIBUSB_ERROR_NO_DEVICE: return fail(kCtrlDisconnected);
    default: return fail(result < 0 ? kCtrlUnknown : kCtrlLength);
    }
}

int32_t LibUsbIf::flushImageFifo(bool logResult)
{
    std::lock_guard<std::mutex> image(m_imageLock);
    int32_t result = 0;
    if (m_handle) {
        std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kFlushChunk]);
        if (!buffer) {
            result = fail(kAllocFlushBuffer);
        } else {
            int reads = 0;
            int total = 0;
            for (;;) {
                int got = 0;
                std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
                const int r = libUsbApi().bulk_transfer(m_handle, uint8_t(m_endpoints.image), buffer.get(),
                                                        kFlushChunk, &got, kFlushTimeoutMs);
                if (r < 0)
                    break;
                ++reads;
                total += got;
                if (got != kFlushChunk)
                    break;
            }
            if (logResult)
                usbDebugPrintf("   image fifo flushed: num packets=%d, readLen=%d, tid=0x%08X,\n", reads, total,
                               usbDebugThreadId());
        }
    }
    m_imageTransferFlags.mask(~kImageTransfersDone);
    m_imageReadyFlags.mask(~uint32_t(kReadyNewStatus));
    return result;
}

int32_t LibUsbIf::startReadImageData(uint8_t* buffer, uint32_t length, uint32_t timeoutMs)
{
    std::lock_guard<std::mutex> image(m_imageLock);
    if (!m_handle)
        return fail(kReadImageNoCamera);
    if (m_holdGlobalLock) {
        std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
        return transferImage(buffer, length, timeoutMs);
    }
    return transferImage(buffer, length, timeoutMs);
}

void LibUsbIf::imageTransferCallback(libusb_transfer* transfer)
{
    auto* self = static_cast<LibUsbIf*>(transfer->user_data);
    ++self->m_completedImageTransfers;
    self->m_imageTransferFlags.set(kImageTransfersDone);
}

int32_t LibUsbIf::transferImage(uint8_t* buffer, uint32_t length, uint32_t timeoutMs)
{
    const LibUsbApi& api = libUsbApi();
    ImageTransferPlan plan;
    if (!plan.build(length, uint32_t(m_endpoints.maxPacketSize)))
        return fail(kReadImageLength);
    m_completedImageTransfers = 0;
    m_imageTransferFlags.mask(~kImageTransfersDone);

    struct Outcome
    {
        int status;
        int asked;
        int got;
    };
    Outcome firstBad{-1, 0, 0};
    Outcome lastChunk{0, 0, 0};
    Outcome tail{0, 0, 0};
    bool allComplete = true;
    bool allFull = true;
    int32_t submitError = 0;
    int submitted = 0;
    uint32_t offset = 0;
    const auto begin = std::chrono::steady_clock::now();

    auto submit = [&](int index) {
        libusb_transfer* transfer = m_imageTransfers[index % 2];
        const bool scratch = plan.scratchTail && index == plan.count - 1;
        uint8_t* target = scratch ? &m_scratch : buffer + offset;
        libusb_fill_bulk_transfer(transfer, m_handle, uint8_t(m_endpoints.image), target, int(plan.lengths[index]),
                                  imageTransferCallback, this, timeoutMs);
        if (!scratch)
            offset += plan.lengths[index];
        const int result = api.submit_transfer(transfer);
        if (result < 0)
            submitError = kLibUsbBase + result;
        else
            ++submitted;
        return result >= 0;
    };
    // At most two transfers are outstanding: the next is submitted as the oldest completes.
    for (int i = 0; i < plan.count && i < 2; ++i) {
        if (!submit(i))
            break;
    }
    for (int i = 0; i < submitted; ++i) {
        while (m_completedImageTransfers <= i)
            m_imageTransferFlags.waitForever(kImageTransfersDone, EventFlags::WaitAny | EventFlags::WaitClear);
        const libusb_transfer* done = m_imageTransfers[i % 2];
        const Outcome outcome{done->status, done->length, done->actual_length};
        const bool isTail = i == plan.count - 1 && plan.count > 1;
        if (outcome.status != LIBUSB_TRANSFER_COMPLETED)
            allComplete = false;
        if (isTail) {
            tail = outcome;
            const bool scratchOk = plan.scratchTail && outcome.got <= 1;
            if (!scratchOk && outcome.got != outcome.asked)
                allFull = false;
        } else {
            lastChunk = outcome;
            if ((outcome.status != LIBUSB_TRANSFER_COMPLETED || outcome.got != outcome.asked) && firstBad.status < 0)
                firstBad = outcome;
            if (outcome.got != outcome.asked)
                allFull = false;
        }
        if (submitError == 0 && submitted < plan.count && allComplete)
            submit(submitted);
    }
    if (submitError)
        return fail(submitError);
    const Outcome& shown = firstBad.status >= 0 ? firstBad : lastChunk;
    const int elapsed = elapsedMs(begin);
    const char* first = !allComplete ? "### Wrong receive status=(0x%02x,0x%02x), reqLen=(%d,%d), readLen=(%d,%d),\n"
                                     : "### Wrong read length: status=(0x%02x,0x%02x), reqLen=(%d,%d), readLen=(%d,%d),\n";
    if (submitted < plan.count || !allComplete || !allFull) {
        usbDebugPrintf(first, shown.status, tail.status, shown.asked, tail.asked, shown.got, tail.got);
        usbDebugPrintf("    numTransfers=%d, timeout=%d, elapsed=%d ms, tid=0x%08X,\n", plan.count, int(timeoutMs),
                       elapsed, usbDebugThreadId());
        return fail(!allComplete || submitted < plan.count ? kReadImageStatus : kReadImageLength);
    }
    return 0;
}

int32_t LibUsbIf::waitForImageReadyEvent(uint32_t timeoutMs, ImageStatusRecord* record)
{
    std::lock_guard<std::mutex> ready(m_imageReadyLock);
    m_imageReadyFlags.mask(~uint32_t(kReadyAborted));
    if (!m_handle)
        return fail(kEventNoCamera);
    const uint32_t flags = m_imageReadyFlags.waitFor(kReadyNewStatus | kReadyAborted | kReadyShutDown,
                                                     EventFlags::WaitAny, int32_t(timeoutMs));
    if (m_closing)
        return kEventCameraClosed;
    if (flags & kReadyAborted)
        return kEventWaitAborted;
    if (flags & kReadyNewStatus) {
        if (record) {
            std::lock_guard<std::mutex> guard(m_imageStatusLock);
            *record = m_imageStatus;
        }
        m_imageReadyFlags.mask(~uint32_t(kReadyNewStatus));
        return 0;
    }
    return kEventTimeout;
}

int32_t LibUsbIf::abortImageReadyWait()
{
    m_imageReadyFlags.set(kReadyAborted);
    std::lock_guard<std::mutex> leave(m_imageReadyLock);
    return 0;
}

int32_t LibUsbIf::setEventCallback(UsbEventCallback callback, void* context)
{
    if (m_eventThread)
        m_eventThread->setCallback(callback, context);
    return 0;
}

int32_t LibUsbIf::getSpeed(int32_t& speed)
{
    std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
    if (!m_handle)
        return fail(kSpeedNoHandle);
    libusb_device* device = libUsbApi().get_device(m_handle);
    if (!device)
        return fail(kSpeedNoDevice);
    const int value = libUsbApi().get_device_speed(device);
    speed = value >= LIBUSB_SPEED_LOW && value <= LIBUSB_SPEED_SUPER ? value : 0;
    return 0;
}

int32_t LibUsbIf::resetDevicePort()
{
    std::lock_guard<std::recursive_mutex> global(libUsbGlobalLock());
    if (!m_handle)
        return fail(kResetNoHandle);
    const int result = libUsbApi().reset_device(m_handle);
    if (result == LIBUSB_ERROR_NOT_FOUND)
        return fail(kResetReconnect);
    return result < 0 ? fail(kReset) : 0;
}

int32_t LibUsbIf::disableImageTransferLock()
{
    m_holdGlobalLock = false;
    return 0;
}

int32_t LibUsbIf::mapCameraStatus(int32_t status)
{
    return UsbWire::mapCameraStatus(status);
}
