#include "uusbcamera.h"

#include "cameras/common/cameraclasslog.h"
#include "imagebuffermanager.h"
#include "libusbif.h"
#include "usbdebugsink.h"
#include "usbwireformat.h"
#include "uusbparameter.h"
#include "uusbsqrtdecoder.h"

#include <omp.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace {

enum : int32_t
{
    kNotCapturing = -110101,
    kNoIoctls = -110104,
    kCaptureStarted = -110107,
    kEventsNotSupported = -110112,
    kInvalidMetadata = -110114,
    kGetImageAborted = -110115,
    kAllocFailed = -110120,
    kReadImageLength = -111024,
    kReadImageStatus = -111025,
};

// Thread flags.
enum : uint32_t
{
    kStop = 0x01,
    kLive = 0x02,
    kShot = 0x04,
    kPauseRequest = 0x08,
    kPaused = 0x10,
};
constexpr uint32_t kQueued = 0x01;

constexpr uint32_t kTimeoutMs = 1000;
constexpr uint32_t kMinimumWaitMs = 1000;
constexpr int32_t kQueueWaitMs = 1000;
constexpr auto kBufferRetry = std::chrono::milliseconds(50);
constexpr auto kRestartPause = std::chrono::milliseconds(30);
constexpr uint32_t kFlushWaitMs = 10;
constexpr uint32_t kMaxDataLength = 0x100000;
constexpr int64_t kMaxImageSize = 104857600;
constexpr uint16_t kEventsCommand = 272;
constexpr uint16_t kPropertyCommand = 18;
constexpr uint16_t kAcquisitionCommand = 32;
constexpr int32_t kExposureId = 201;
constexpr int32_t kGainId = 202;
constexpr uint16_t kParameterEvent = 0x101;
constexpr uint16_t kProcessingEvent = 0x200;

std::atomic<int> g_processorCount{0};

int32_t logged(int32_t code)
{
    if (code < 0)
        CLASS_CHECK(code);
    return code;
}

int32_t parameterId(uint64_t key)
{
    return uint32_t(key >> 32) == UUsbParameterBase::kGroup ? int32_t(uint32_t(key)) : 0;
}

// Camera registers that events name, as parameter ids; 0 skips the pair.
uint32_t eventParameterId(uint32_t reg)
{
    if (reg >= 0x8000 && reg <= 0xBFFF)
        return reg;
    switch (reg) {
    case 0x1001: return 102;
    case 0x1012: return 201;
    case 0x1013: return 202;
    case 0x1020: return 210;
    case 0x1100: return 300;
    default: return 0;
    }
}

} // namespace

int32_t UUsbCameraIf::ioctl(uint32_t, void*, uint32_t*, void*, uint32_t*)
{
    return kNoIoctls;
}

int32_t UUsbCameraIf::setEventCallback(UUsbCameraEventCallback)
{
    return kEventsNotSupported;
}

UUsbCamera* UUsbCamera::create(int32_t mode, uint32_t vendorId, uint32_t productId)
{
    try {
        return new UUsbCamera(mode, vendorId, productId);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void UUsbCamera::setProcessorCountForTesting(int count)
{
    g_processorCount = count;
}

UUsbCamera::UUsbCamera(int32_t mode, uint32_t vendorId, uint32_t productId)
    : m_mode(mode),
      m_driver(new LibUsbIf(mode == 1 ? 0 : 1)),
      m_commands(*m_driver),
      m_ioctl(*m_driver, m_commands, m_information, m_cameraText)
{
    const UUsbDeviceId* ids = nullptr;
    int32_t count = 0;
    // An unsupported pair leaves the list empty, so that no device is found.
    if (logged(findUUsbSupportedDeviceIds(int32_t(vendorId), int32_t(productId), &ids, &count)) == 0)
        m_ids.assign(ids, ids + count);
    if (m_mode == 1) {
        m_buffers = std::make_unique<ImageBufferManager>(uint32_t(m_bufferCount), true);
        start();
    }
}

UUsbCamera::~UUsbCamera()
{
    if (isRunning()) {
        m_threadFlags.set(kStop);
        m_driver->abortImageReadyWait();
        join();
    }
    dropQueuedImages();
    m_driver->shutdown();
}

int32_t UUsbCamera::listCameras(UUsbCameraRecord* records, int32_t& count)
{
    const int32_t capacity = std::max(count, 0);
    std::unique_ptr<UsbDeviceRecord[]> scratch(new (std::nothrow) UsbDeviceRecord[size_t(capacity) + 1]);
    if (!scratch)
        return logged(kAllocFailed);
    int32_t found = capacity;
    const int32_t result = m_driver->listDevices(m_ids.data(), int32_t(m_ids.size()), found, scratch.get());
    count = 0;
    if (result < 0)
        return logged(result);
    for (int32_t i = 0; i < found && i < capacity; ++i) {
        UUsbCameraRecord& r = records[i];
        r.vendorId = scratch[size_t(i)].vendorId;
        r.productId = scratch[size_t(i)].productId;
        std::memcpy(r.serialNumber, scratch[size_t(i)].serialNumber, sizeof r.serialNumber);
        std::memcpy(r.product, scratch[size_t(i)].product, sizeof r.product);
        r.serialNumber[sizeof r.serialNumber - 1] = 0;
        r.product[sizeof r.product - 1] = 0;
        ++count;
    }
    return result;
}

int32_t UUsbCamera::open(const UUsbCameraRecord* record)
{
    if (m_mode != 1)
        return -1;
    return logged(startUp(record));
}

int32_t UUsbCamera::startUp(const UUsbCameraRecord* record)
{
    m_opened = true;
    int32_t result = m_driver->openDevice(m_ids.data(), int32_t(m_ids.size()), record ? record->serialNumber : nullptr);
    if (result < 0)
        return result;
    // A failed command list leaves it empty; the camera then offers no optional command.
    CLASS_CHECK(m_commands.readCommandList());
    if (m_commands.readCameraText(m_cameraText) < 0)
        std::memset(m_cameraText, 0, sizeof m_cameraText);
    if (m_commands.isListed(kPropertyCommand)) {
        uint8_t params[4] = {0, 0, 0, 0};
        uint8_t reply[4] = {};
        uint16_t length = 4;
        result = m_driver->executeCommandNoData(kPropertyCommand, 4, params, length, reply, kTimeoutMs, 0);
        if (result < 0)
            return result;
        if (length == 4 && UsbWire::get32(reply) == 0)
            m_driver->disableImageTransferLock();
    }
    if (m_commands.isListed(kEventsCommand)) {
        if ((result = m_commands.setEvents(true)) < 0)
            return result;
    }
    m_driver->setEventCallback(&UUsbCamera::dispatchEvent, this);

    m_parameters.reset(new (std::nothrow) UUsbParameter(this));
    if (!m_parameters)
        return kAllocFailed;
    if ((result = m_parameters->init()) < 0)
        return result;
    if ((result = m_parameters->readImageFormat()) < 0)
        return result;
    if ((result = m_commands.readCameraInformation(m_information)) < 0)
        return result;
    int32_t exposure = 0;
    if ((result = getIntParameter(UUsbParameterBase::key(kExposureId), exposure, 0)) < 0)
        return result;
    return acquisitionControl(0, false);
}

int32_t UUsbCamera::close()
{
    int32_t first = 0;
    const auto keep = [&first](int32_t result) {
        if (result < 0 && first == 0)
            first = result;
    };
    if (m_opened) {
        keep(stopLive());
        if (m_commands.isListed(kEventsCommand))
            keep(m_commands.setEvents(false));
    }
    dropQueuedImages();
    keep(m_driver->closeDevice());
    m_opened = false;
    m_parameters.reset();
    return logged(first);
}

int32_t UUsbCamera::release()
{
    const int32_t result = m_mode == 1 ? close() : 0;
    m_driver->shutdown();
    m_threadFlags.set(kStop);
    m_driver->abortImageReadyWait();
    join();
    delete this;
    return result;
}

bool UUsbCamera::hasParameter(uint64_t key)
{
    return m_parameters && m_parameters->hasParameter(key);
}

void UUsbCamera::noteParameter(int32_t id, int32_t value)
{
    std::lock_guard<std::mutex> lock(m_templateLock);
    if (id == kExposureId) {
        m_template.status.entries[8] = {value, true};
        m_imageEventTimeout.set(uint32_t(value), m_capturing && !m_singleShot);
    } else if (id == kGainId) {
        m_template.status.entries[9] = {value, true};
    }
}

int32_t UUsbCamera::setIntParameter(uint64_t key, int32_t value)
{
    return setParameterArray(key, &value, 1);
}

int32_t UUsbCamera::setParameterArray(uint64_t key, const int32_t* values, int32_t count)
{
    if (!m_parameters)
        return logged(UUsbParameterBase().setParameterArray(key, values, count));
    const int32_t result = m_parameters->setParameterArray(key, values, count);
    if (result == 0 && count == 1)
        noteParameter(parameterId(key), values[0]);
    return logged(result);
}

int32_t UUsbCamera::getIntParameter(uint64_t key, int32_t& value, int32_t query)
{
    return getParameterArray(key, &value, 1, query);
}

int32_t UUsbCamera::getParameterArray(uint64_t key, int32_t* values, int32_t count, int32_t query)
{
    if (!m_parameters)
        return logged(UUsbParameterBase().getParameter(key, values, count, query));
    const int32_t result = m_parameters->getParameter(key, values, count, query);
    if (result == 0 && query == 0 && count == 1)
        noteParameter(parameterId(key), values[0]);
    return logged(result);
}

int32_t UUsbCamera::configureFrameSettings(const std::vector<UUsbFrameSetting>& entries)
{
    return logged(m_commands.configureFrameSettings(entries));
}

int32_t UUsbCamera::getAllFrameSettings(std::vector<UUsbFrameSetting>& entries)
{
    return logged(m_commands.getAllFrameSettings(entries));
}

int32_t UUsbCamera::ioctl(uint32_t code, void* buffer1, uint32_t* length1, void* buffer2, uint32_t* length2)
{
    return logged(m_ioctl.ioctl(code, buffer1, length1, buffer2, length2));
}

int32_t UUsbCamera::setEventCallback(UUsbCameraEventCallback callback)
{
    std::lock_guard<std::mutex> lock(m_callbackLock);
    m_eventCallback = std::move(callback);
    return 0;
}

int32_t UUsbCamera::readRegisters(const uint32_t* ids, uint32_t count, int32_t* values)
{
    return m_commands.readRegisters(ids, count, values);
}

int32_t UUsbCamera::writeRegisters(const uint32_t* ids, const int32_t* values, uint32_t count)
{
    return m_commands.writeRegisters(ids, values, count);
}

int32_t UUsbCamera::readCameraInfoItem(uint32_t index, uint8_t* buffer, uint32_t minimum, uint32_t* capacity)
{
    return m_commands.readCameraInfoItem(index, buffer, minimum, capacity);
}

int32_t UUsbCamera::readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity)
{
    return m_commands.readSensorModes(modes, capacity);
}

void UUsbCamera::setImageFormat(const UUsbImageFormat& format)
{
    std::lock_guard<std::mutex> lock(m_templateLock);
    ImageStatusRecord::Entry* e = m_template.status.entries;
    e[1] = {format.width, true};
    e[2] = {format.height, true};
    e[4] = {format.transferBits, true};
    e[5] = {format.significantBits, true};
    m_template.imageSize = format.imageSize;
    m_template.bufferSize = format.bufferSize;
    m_template.compressed = format.compressed;
    m_expand8To12 = format.expand8To12;
}

int32_t UUsbCamera::acquisitionControl(uint32_t mode, bool flushLog)
{
    if (m_buffers)
        m_buffers->freeUnusedBuffers();
    if (mode != 0) {
        if (m_parameters)
            m_parameters->lockExpand();
        const int32_t result = m_driver->flushImageFifo(flushLog);
        if (result < 0)
            return result;
    }
    uint8_t params[4];
    UsbWire::put32(params, mode);
    uint8_t none = 0;
    uint16_t length = 0;
    return m_driver->executeCommandNoData(kAcquisitionCommand, 4, params, length, &none, kTimeoutMs, 0);
}

int32_t UUsbCamera::startLive(bool flushLog)
{
    return logged(startAcquisition(0, flushLog));
}

int32_t UUsbCamera::shot(int32_t count)
{
    return logged(startAcquisition(std::max(count, 0), false));
}

int32_t UUsbCamera::startAcquisition(int32_t count, bool flushLog)
{
    if (m_capturing)
        return kCaptureStarted;
    if (m_buffers) {
        const int32_t result = m_buffers->resize(uint32_t(std::max(m_bufferCount, count)));
        if (result < 0)
            return result;
    }
    const int32_t result = acquisitionControl(count == 0 ? 2 : 1, flushLog);
    if (result < 0)
        return result;
    dropQueuedImages();
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_lastResult = 0;
        m_singleShot = count > 0;
        m_shotsLeftThread = count;
        m_shotsLeftConsumer = count;
        m_capturing = true;
    }
    m_threadFlags.set(count == 0 ? kLive : kShot);
    return 0;
}

int32_t UUsbCamera::stopLive()
{
    const bool running = isRunning();
    int32_t stopped;
    {
        std::lock_guard<std::mutex> control(m_controlLock);
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_capturing = false;
            m_lastResult = 0;
        }
        m_queueFlags.set(kQueued); // a waiting getImage sees the stop at once
        stopped = acquisitionControl(0, false);
        if (running) {
            m_threadFlags.mask(~(kLive | kShot | kPaused));
            m_threadFlags.set(kPauseRequest);
            m_driver->abortImageReadyWait();
        }
    }
    if (running) {
        m_threadFlags.waitForever(kPaused, EventFlags::WaitAny);
        m_threadFlags.mask(~kPaused);
    }
    const int32_t flushed = acquisitionControl(3, false);
    return logged(stopped < 0 ? stopped : flushed);
}

void UUsbCamera::stopForRestart()
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_capturing = false;
        m_lastResult = 0;
    }
    CLASS_CHECK(acquisitionControl(0, false));
    m_threadFlags.mask(~(kLive | kShot | kPaused));
    m_driver->abortImageReadyWait();
    CLASS_CHECK(acquisitionControl(3, true));
}

uint32_t UUsbCamera::threadFlagsNow()
{
    return m_threadFlags.waitFor(0xFFFFFFFFu, EventFlags::WaitAny, 0);
}

void UUsbCamera::raisePriority()
{
    const int processors = g_processorCount ? g_processorCount.load() : omp_get_num_procs();
    if (processors <= 1)
        return;
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    const int result = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    if (result != 0)
        usbDebugPrintf("   image thread priority not raised: tid=0x%08X, res=%d,\n", usbDebugThreadId(), result);
}

void UUsbCamera::run()
{
    raisePriority();
    for (;;) {
        const uint32_t flags =
            m_threadFlags.waitForever(kStop | kLive | kShot | kPauseRequest, EventFlags::WaitAny);
        if (flags & kStop)
            return;
        if (flags & kPauseRequest) {
            m_threadFlags.mask(~kPauseRequest);
            m_threadFlags.set(kPaused);
            continue;
        }
        uint32_t waitMs = 0;
        m_imageEventTimeout.getWaitTime(waitMs);
        ImageStatusRecord status;
        int32_t result = m_driver->waitForImageReadyEvent(std::max(waitMs, kMinimumWaitMs), &status);
        if (result < 0) {
            CLASS_CHECK(result);
            // Only an acquisition still running hears of it.
            if (threadFlagsNow() & (kLive | kShot))
                queueEntry(nullptr, Metadata(), result);
            continue;
        }
        result = receiveImage(flags, status);
        if (result < 0) {
            CLASS_CHECK(result);
            handleFailedImageTransfer(result);
        }
    }
}

int32_t UUsbCamera::receiveImage(uint32_t flags, const ImageStatusRecord& status)
{
    Metadata meta;
    bool expand;
    {
        std::lock_guard<std::mutex> lock(m_templateLock);
        meta = m_template;
        expand = m_expand8To12;
    }
    ImageStatusRecord::Entry* e = meta.status.entries;
    for (int i = 0; i < ImageStatusRecord::kEntryCount; ++i) {
        if (status.entries[i].valid)
            e[i] = status.entries[i];
    }
    std::memcpy(meta.status.raw, status.raw, sizeof status.raw);
    meta.status.rawLength = status.rawLength;
    if (!m_parameters || !m_parameters->hasParameter(UUsbParameterBase::key(206)))
        e[23] = {0, true};

    int64_t size = meta.imageSize;
    int32_t result = 0;
    const ImageStatusRecord::Entry* s = status.entries;
    if (!s[1].valid || !s[2].valid || !s[4].valid || !s[5].valid || !s[6].valid) {
        const int32_t shift = 16 - e[5].value;
        e[22] = {shift >= 0 && shift < 32 ? int32_t(m_information.level >> shift) : 0, true};
    } else {
        const int64_t bytes = (int64_t(uint32_t(e[4].value)) + 7) / 8;
        size = int64_t(uint32_t(e[1].value)) * uint32_t(e[2].value) * bytes;
        if (e[3].valid && size < int64_t(uint32_t(e[3].value)) && int64_t(uint32_t(e[3].value)) <= kMaxImageSize)
            size = uint32_t(e[3].value);
        const bool doubled = bytes == 1 && (e[6].value == 1 || expand);
        const bool valid = e[6].value == 1 ? bytes == 1 && e[5].value >= 9 && e[5].value <= 16
                                           : bytes == (int64_t(e[5].value) + 7) / 8;
        // The camera is a peer: a size beyond 100 MiB is never read.
        if (!valid || size > kMaxImageSize)
            result = kInvalidMetadata;
        meta.imageSize = int32_t(size);
        meta.bufferSize = int32_t(doubled ? 2 * size : size);
        meta.compressed = e[6].value == 1;
    }

    uint8_t* buffer = nullptr;
    if (result == 0) {
        while ((result = m_buffers->getBuffer(&buffer, uint32_t(meta.bufferSize))) < 0) {
            const uint32_t now = threadFlagsNow();
            if (!(now & (kLive | kShot)) || (now & (kStop | kPauseRequest)) || m_buffers->countAllocated() == 0)
                break;
            std::this_thread::sleep_for(kBufferRetry);
        }
    }
    if (result == 0)
        result = m_driver->startReadImageData(buffer, uint32_t(meta.imageSize), kTimeoutMs);
    if ((flags & kShot) && --m_shotsLeftThread <= 0)
        m_threadFlags.mask(~kShot);
    if (result < 0 && buffer) {
        m_buffers->releaseBuffer(buffer);
        buffer = nullptr;
    }
    queueEntry(buffer, meta, result);
    return result;
}

void UUsbCamera::queueEntry(uint8_t* buffer, const Metadata& metadata, int32_t result)
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.push_back({buffer, metadata, result});
        m_lastResult = result;
    }
    m_queueFlags.set(kQueued);
}

void UUsbCamera::handleFailedImageTransfer(int32_t result)
{
    if (result == kReadImageLength || result == kReadImageStatus) {
        std::lock_guard<std::mutex> control(m_controlLock);
        if (!m_capturing || m_singleShot)
            return;
        usbDebugPrintf("   RESTART LIVE: tid=0x%08X, res=%d,\n", usbDebugThreadId(), result);
        const auto begin = std::chrono::steady_clock::now();
        stopForRestart();
        std::this_thread::sleep_for(kRestartPause);
        CLASS_CHECK(startAcquisition(0, true));
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
        usbDebugPrintf("   RESTART time was %d ms,\n", int(elapsed.count()));
        return;
    }
    if (!m_capturing || m_singleShot)
        return;
    int32_t wait;
    while ((wait = m_driver->waitForImageReadyEvent(kFlushWaitMs, nullptr)) == 0) {
    }
    usbDebugPrintf("   handleFailedImageTransfer => FLUSH  tid=0x%08X, res=%d,\n", usbDebugThreadId(), wait);
    CLASS_CHECK(m_driver->flushImageFifo(true));
}

void UUsbCamera::dropQueuedImages()
{
    std::lock_guard<std::mutex> lock(m_queueLock);
    for (const ImageEntry& entry : m_queue) {
        if (entry.buffer && m_buffers)
            m_buffers->releaseBuffer(entry.buffer);
    }
    m_queue.clear();
}

int32_t UUsbCamera::getImage(uint8_t** buffer, UUsbImageRecord* record)
{
    if (!m_capturing)
        return logged(kNotCapturing);
    *buffer = nullptr;
    std::unique_lock<std::mutex> lock(m_queueLock);
    while (m_queue.empty() && m_lastResult >= 0) {
        lock.unlock();
        m_queueFlags.wait(kQueued, EventFlags::WaitAny | EventFlags::WaitClear, kQueueWaitMs);
        lock.lock();
        if (!m_capturing)
            break;
    }
    Metadata meta;
    int32_t result = 0;
    if (!m_queue.empty()) {
        *buffer = m_queue.front().buffer;
        meta = m_queue.front().metadata;
        // An error entry answers with its own error, even when later images reset the last result.
        result = m_queue.front().result;
        m_queue.pop_front();
    }
    const bool got = *buffer != nullptr;
    if (!got) {
        if (result == 0)
            result = m_lastResult < 0 ? m_lastResult : kGetImageAborted;
        m_lastResult = 0;
    }
    if (m_singleShot && --m_shotsLeftConsumer <= 0) {
        m_capturing = false;
        m_singleShot = false;
    }
    if (!got)
        return logged(result);

    const ImageStatusRecord::Entry* e = meta.status.entries;
    UUsbImageRecord r{};
    r.frameId = e[0].value;
    r.offsetX = e[10].value;
    r.offsetY = e[11].value;
    r.width = e[1].value;
    r.height = e[2].value;
    r.significantBits = e[5].value;
    r.exposure = e[8].value;
    r.gain = e[9].value;
    r.temperature = int32_t(uint32_t(e[15].value) << 8);
    r.level = e[22].value;
    r.blackLines = e[23].value;
    r.bufferSize = meta.bufferSize;
    std::memcpy(r.raw, meta.status.raw, sizeof r.raw);
    r.rawLength = meta.status.rawLength;
    int32_t decode = 1;
    if (m_parameters)
        m_parameters->getParameter(UUsbParameterBase::key(311), &decode, 1, 0);
    if (meta.compressed && decode == 0) {
        r.decodeTable = UUsbSqrtDecoder::table(r.significantBits);
    } else if (meta.compressed) {
        result = UUsbSqrtDecoder::decode(*buffer, uint32_t(meta.imageSize), uint32_t(meta.bufferSize), r.significantBits);
    } else if (m_expand8To12 && meta.bufferSize >= 2 * int64_t(meta.imageSize)) {
        UUsbSqrtDecoder::widen8To12(*buffer, uint32_t(meta.imageSize));
    }
    if (result < 0) {
        m_buffers->releaseBuffer(*buffer);
        *buffer = nullptr;
        return logged(result);
    }
    if (record)
        *record = r;
    return 0;
}

int32_t UUsbCamera::getImageInfo(uint8_t** buffer, int32_t& width, int32_t& height, int32_t& bits)
{
    UUsbImageRecord record{};
    const int32_t result = getImage(buffer, &record);
    if (result == 0) {
        width = record.width;
        height = record.height;
        bits = record.significantBits;
    }
    return result;
}

int32_t UUsbCamera::releaseImage(uint8_t* buffer)
{
    if (!buffer || !m_buffers)
        return 0;
    return logged(m_buffers->releaseBuffer(buffer));
}

void UUsbCamera::dispatchEvent(uint16_t type, uint32_t length, const uint8_t* data, void* context)
{
    UUsbCamera* self = static_cast<UUsbCamera*>(context);
    std::lock_guard<std::mutex> lock(self->m_callbackLock);
    if (!self->m_eventCallback)
        return;
    if (type == kParameterEvent) {
        if (length < 12 || length != 8ull * UsbWire::get32(data) + 4)
            return;
        const uint32_t count = UsbWire::get32(data);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t id = eventParameterId(UsbWire::get32(data + 4 + 8 * i));
            if (id)
                self->m_eventCallback(UUsbCameraEventParameterChanged, 0, int32_t(id),
                                      int32_t(UsbWire::get32(data + 8 + 8 * i)));
        }
    } else if (type == kProcessingEvent) {
        self->m_eventCallback(UUsbCameraEventProcessingData, kProcessingEvent,
                              length >= 4 ? int32_t(UsbWire::get32(data)) : 0, 0);
    } else if (length >= 8) {
        self->m_eventCallback(UUsbCameraEventOther, type, int32_t(UsbWire::get32(data)),
                              int32_t(UsbWire::get32(data + 4)));
    }
}
