// Acquisition of the T27 models: frame sequence, buffer pools, frame queue, header decoding,
// expansion in place and the buffers' way back.
#include "t27base.h"

#include "Vexcam.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/framelists/framelistmanager.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "control1394memory.h"
#include "firec.h"
#include "firewirecommand.h"
#include "framefeaturest27.h"
#include "tkbase.h"
#include "win32system.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kUnsupportedValue = kFireWireUnsupportedValue;
constexpr int32_t kNoDevice = kFireWireNoDevice;
constexpr int32_t kAlreadyRunning = fireCamVCode(16);
constexpr int kStatusFrame = 5;
constexpr int kStatusRestart = 7;
constexpr uint32_t kScannerPark = 255;

// The model field 0x17 sends one channel, every other model a Bayer mosaic.
int32_t colourChannelsOf(uint64_t guid) { return ((guid >> 16) & 0xFFFFFF) == 0x17 ? 1 : 4; }

} // namespace

bool T27base::acquisitionRunning() const
{
    std::lock_guard<std::recursive_mutex> lock(const_cast<std::recursive_mutex&>(m_acquisitionMutex));
    return m_acquisitionRunning;
}

void T27base::acquisitionCallback(int status, void* context, void* descriptor)
{
    auto* camera = static_cast<T27base*>(context);
    if (!camera)
        return;
    if (status == kStatusFrame && descriptor)
        camera->m_frameQueue.append(descriptor);
    camera->m_lastStatus.store(status);
}

int32_t T27base::startAcquisitionInCamera()
{
    if (deviceGuid() == 0 || !connected())
        return CLASS_FAIL(kNoDevice);
    const int32_t started = m_scanner.startScan();
    if (!CLASS_CHECK(started))
        return started;
    std::lock_guard<std::recursive_mutex> lock(m_acquisitionMutex);
    return startWithRetry();
}

int32_t T27base::abortAcquisitionInCamera(int32_t)
{
    m_scanner.abortScan();
    std::lock_guard<std::recursive_mutex> lock(m_acquisitionMutex);
    return stopAcquisition();
}

int32_t T27base::startWithRetry()
{
    if (deviceGuid() == 0 || !connected())
        return CLASS_FAIL(kNoDevice);
    if (!frameListManager())
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    int32_t result = startTransfer();
    if (result >= 0 || result == kAlreadyRunning || result == E_FIRECAMV_NO_ACTIVE_FRAMES)
        return result;
    // Once more on a fresh connection after a bus reset.
    FireC_CloseFrameTransfer(deviceGuid());
    FireC_DisconnectCamera(deviceGuid());
    FireC_InternConfig(deviceGuid(), nullptr, kFireWireBusReset);
    sleepMs(1000);
    FireC_ConnectCamera(deviceGuid(), nullptr, nullptr);
    sleepMs(100);
    result = startTransfer();
    if (result < 0)
        m_scanner.abortScan();
    return result;
}

int32_t T27base::startTransfer()
{
    if (deviceGuid() == 0 || !connected())
        return CLASS_FAIL(kNoDevice);
    FrameListManager* frames = frameListManager();
    if (!frames)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    if (m_acquisitionRunning)
        return CLASS_FAIL(kAlreadyRunning);
    m_acquisitionRunning = true;

    std::vector<FRAME_SEQUENCE_ENTRY> entries;
    std::vector<uint32_t> factors;
    bool scannerOn = false;
    for (int32_t i = 0; i < frames->frameCount(); ++i) {
        const FrameRecord& frame = frames->editedFrame(i);
        if (!frame.active)
            continue;
        if (entries.empty())
            scannerOn = frame.scannerEnable != 0;
        const SImageModeParameterT27* mode = t27Mode(findImageMode(frame.imageMode));
        entries.push_back({uint32_t(i), uint32_t(std::max(frame.repetitions, 1)), 0});
        factors.push_back(mode && mode->transferBits == 8 ? 2 : 1);
    }
    int32_t result = E_OK;
    if (entries.empty())
        result = CLASS_FAIL(E_FIRECAMV_NO_ACTIVE_FRAMES);
    if (result >= 0 && scannerOn)
        result = m_scanner.enable(1);

    FRAME_SEQUENCE* sequence = nullptr;
    if (result >= 0) {
        sequence = FireC_Alloc_FRAME_SEQUENCE(unsigned(entries.size()));
        if (!sequence)
            result = CLASS_FAIL(E_FIRECAMV_ALLOCMEM_ERROR);
    }
    if (result >= 0) {
        sequence->count = uint32_t(entries.size());
        std::copy(entries.begin(), entries.end(), sequence->entries);
        result = fireWireResult(FireC_OpenFrameTransfer(deviceGuid(), sequence));
    }
    if (result >= 0) {
        // Compressed frames are expanded to 16 bits in their buffers.
        for (uint32_t i = 0; i < sequence->count && i < factors.size(); ++i)
            sequence->entries[i].segmentSize *= factors[i];
        result = frames->startFrameList();
    }
    uint32_t loops = 0;
    if (result >= 0) {
        loops = uint32_t(std::max(frames->listRepetitions(), 0));
        auto pool = std::make_unique<Control1394memory>(*sequence, loops, uint32_t(kCopySlots));
        m_currentPool = pool.get();
        m_pools.push_front(std::move(pool));
    }
    ACQPARA* parameters = nullptr;
    if (result >= 0) {
        parameters = FireC_Alloc_ACQPARA(unsigned(entries.size()));
        if (!parameters)
            result = CLASS_FAIL(E_FIRECAMV_ALLOCMEM_ERROR);
    }
    if (result >= 0) {
        parameters->nBuffers = m_currentPool->count();
        parameters->buffers = m_currentPool->table();
        parameters->framesPerBuffer = loops == 0 ? -1 : int32_t(loops);
        parameters->nValues = uint32_t(entries.size());
        parameters->handler = &T27base::acquisitionCallback;
        parameters->context = this;
        for (size_t i = 0; i < entries.size(); ++i)
            parameters->values[i] = entries[i].id;
        m_continuous = loops == 0;
        result = fireWireResult(FireC_StartAcquisition(deviceGuid(), parameters));
    }
    std::free(parameters);
    std::free(sequence);
    if (result < 0) {
        if (m_currentPool) {
            m_currentPool->finishAll();
            dropCurrentPool();
        }
        m_acquisitionRunning = false;
        frames->stopFrameList();
        CLASS_CHECK(result);
    }
    return result;
}

int32_t T27base::stopAcquisition()
{
    int32_t result = E_OK;
    if (m_acquisitionRunning) {
        result = fireWireResult(FireC_AbortAcquisition(deviceGuid()));
        if (result >= 0) {
            sleepMs(250);
            result = fireWireResult(FireC_CloseFrameTransfer(deviceGuid()));
            m_acquisitionRunning = false;
        }
    }
    if (FrameListManager* frames = frameListManager()) {
        const int32_t stopped = frames->stopFrameList();
        if (result >= 0)
            result = stopped;
    }
    const int32_t cleared = m_frameQueue.clear();
    if (result >= 0)
        result = cleared;
    CLASS_CHECK(result);
    if (m_currentPool) {
        m_currentPool->finishAll();
        if (!m_currentPool->isBusy())
            dropCurrentPool();
    }
    return result;
}

void T27base::dropCurrentPool()
{
    m_pools.erase(std::find_if(m_pools.begin(), m_pools.end(), [&](const auto& p) { return p.get() == m_currentPool; }));
    m_currentPool = nullptr;
}

Control1394memory* T27base::poolHolding(const void* data, size_t length, size_t* capacity)
{
    std::lock_guard<std::recursive_mutex> lock(m_acquisitionMutex);
    for (const auto& pool : m_pools) {
        uint32_t index = 0;
        if (pool->findEntry(data, &index) == 0) {
            *capacity = pool->entry(index).frame.size;
            return *capacity >= length ? pool.get() : nullptr;
        }
    }
    return nullptr;
}

int32_t T27base::getImage(InternImage** image, int32_t timeoutMs)
{
    if (deviceGuid() == 0)
        return CLASS_FAIL(kNoDevice);
    if (!image)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    FRAME_BUFFER frame{};
    int32_t result = m_frameQueue.get(&frame, timeoutMs);
    if (result < 0)
        return result;
    if (!frame.data)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    size_t capacity = 0;
    if (!poolHolding(frame.data, frame.size, &capacity)) {
        OutputDebugStringA("E_FIRECAMV_BAD_POINTER\n");
        return CLASS_FAIL(E_FIRECAMV_BAD_POINTER);
    }
    T27FrameInfo info{};
    result = decodeT27FrameHeader(static_cast<const uint8_t*>(frame.data), capacity, info);
    if (!CLASS_CHECK(result))
        return result; // not claimed: the buffer stays with the transport
    auto* out = new (std::nothrow) InternImage;
    if (!out)
        return CLASS_FAIL(E_FIRECAMV_ALLOCMEM_ERROR);
    void* buffer = frame.data;
    result = claimFrameBuffer(&buffer);
    if (!CLASS_CHECK(result)) {
        delete out;
        return result;
    }
    result = fillFrameMetaData(out, info);
    if (result >= 0) {
        if (info.compression)
            expandT27Frame(static_cast<uint8_t*>(buffer), info);
        const int32_t channels = colourChannelsOf(deviceGuid());
        result = out->assignImage(buffer, info.binnedWidth, info.binnedHeight, 14, channels,
                                  reinterpret_cast<void*>(creationContext()), int32_t(info.headerBytes));
        out->setColorChannels(channels);
    }
    if (result >= 0) {
        const FrameRecord* next = nullptr;
        frameListManager()->nextFrame(&next);
        *image = out;
        return E_OK;
    }
    CLASS_CHECK(result);
    out->removeImage();
    delete out;
    releaseFrameBuffer(buffer, false);
    return result;
}

int32_t T27base::fillFrameMetaData(InternImage* image, const T27FrameInfo& info)
{
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    FrameListManager* frames = frameListManager();
    if (!frames || frames->frameListControlGetCurrentImageMode(&mode, &frame) < 0 || !mode || !frame)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    int32_t result = fillImageMetaData(image, frame, mode);
    if (!CLASS_CHECK(result))
        return result;
    InternImageMetaData& meta = image->metaData();
    meta.exposureTimeUs = {int32_t(info.exposureUs), 1};
    meta.kind = {m_continuous ? 1 : 0, 1};
    meta.seriesIndex = {0, 1};
    meta.scanPositionIndex = {0, 1};
    meta.frameCounter = {int32_t(info.frameCounter), 1};
    meta.modeWord = {getRedOffset(), 1};
    meta.readoutMode = {int32_t(mode->further), 1};
    meta.subsampling[0] = {mode->subsamplingX.value, 1};
    meta.subsampling[1] = {mode->subsamplingY.value, 1};
    meta.averaging[0] = {mode->averagingX.value, 1};
    meta.averaging[1] = {mode->averagingY.value, 1};
    meta.summing[0] = {mode->summingX.value, 1};
    meta.summing[1] = {mode->summingY.value, 1};
    meta.frameValue1 = {mode->modeWordExtra.value, 1};
    meta.roiStartX = {info.binnedX, 1};
    meta.roiStartY = {info.binnedY, 1};
    meta.roiWidth = {info.binnedWidth, 1};
    meta.roiHeight = {info.binnedHeight, 1};
    const bool doubled = info.binning == 2 && info.horizontalBinning;
    meta.blackOffset = {offsetValue() * (doubled ? 2 : 1), 1};
    result = m_scanner.getNextScanPosition(&meta);
    if (result >= 0 && meta.kind.value == 4) {
        // The last image of a scan: the scanner goes back to its rest position.
        const uint8_t park[8] = {0x17, 0x05, 0, 0, uint8_t(kScannerPark), 0, uint8_t(kScannerPark), 0};
        result = operateFireWireCommand(deviceGuid(), {park, sizeof park, 1000, true}, nullptr);
        if (result >= 0)
            result = m_scanner.resumeScan();
    }
    CLASS_CHECK(result);
    return result;
}

int32_t T27base::claimFrameBuffer(void** buffer)
{
    std::lock_guard<std::recursive_mutex> lock(m_acquisitionMutex);
    if (!m_currentPool)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER_ACQ_MEMORY);
    const int32_t result = m_currentPool->claim(buffer, m_copyBuffers);
    if (result >= 0)
        ++m_outstanding;
    return result;
}

int32_t T27base::cancelGetImage() { return m_frameQueue.releaseAllWaitingThreads(); }

int32_t T27base::releaseImage(InternImage* image)
{
    if (!image)
        return CLASS_FAIL(kUnsupportedValue);
    const bool discarded = !image->processed();
    void* buffer = image->getAssignedBuffer();
    image->removeImage();
    delete image;
    return releaseFrameBuffer(buffer, discarded);
}

int32_t T27base::releaseFrameBuffer(void* buffer, bool discarded)
{
    std::lock_guard<std::recursive_mutex> lock(m_acquisitionMutex);
    const auto owner = std::find_if(m_pools.begin(), m_pools.end(), [&](const auto& p) { return p->owns(buffer) == 0; });
    if (owner == m_pools.end())
        return m_copyBuffers.releaseBuffer(buffer) < 0 ? CLASS_FAIL(E_FIRECAMV_BUFFER_NOT_FOUND) : E_OK;
    --m_outstanding;
    Control1394memory* pool = owner->get();
    int32_t result = pool->release(buffer, discarded, m_copyBuffers);
    if (!pool->isBusy()) {
        if (pool == m_currentPool) {
            m_currentPool = nullptr;
            m_acquisitionRunning = false;
            if (FireC_CloseFrameTransfer(deviceGuid()) != 0) {
                FireC_DisconnectCamera(deviceGuid());
                sleepMs(100);
                result = fireWireResult(FireC_ConnectCamera(deviceGuid(), nullptr, nullptr));
                sleepMs(100);
            }
        }
        m_pools.erase(owner);
    }
    if (m_outstanding == 0 && m_lastStatus.load() == kStatusRestart) {
        stopAcquisition();
        return startWithRetry();
    }
    return result;
}
