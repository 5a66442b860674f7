#include "core/main/tests/modules/fakecamera.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "cameras/common/factorysettings.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"
#include "common/utils/internimage.h"
#include "core/main/tests/modules/fakecam.h"
#include "fakecamdefaultsets.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <algorithm>

namespace {

constexpr int32_t kModeId = 1;
// The pipeline numbers a frame carries for its four output kinds.
constexpr int32_t kColourPipelines[4] = {1, 3, 1, 3};
constexpr int32_t kMonochromePipelines[4] = {0, 0, 1, 3};
std::atomic<int32_t> g_paceMs{5};
std::atomic<bool> g_paused{false};
std::atomic<void (*)(InternImage*)> g_frameHook{nullptr};
std::atomic<int32_t> g_releasedFrames{0};

class FakeFactorySettings : public FactorySettings
{
public:
    using FactorySettings::FactorySettings;
    int32_t setDefaults() override { return 0; }
};

} // namespace

void FakeCamera::setPace(int32_t milliseconds, bool paused)
{
    g_paceMs.store(milliseconds);
    g_paused.store(paused);
}

FakeCamera::FakeCamera(uint64_t context, const FakeSensor& sensor, void (*onRelease)(FakeCamera*))
    : AbstractCamera(context), m_sensor(sensor), m_onRelease(onRelease)
{
}

int32_t FakeCamera::release()
{
    m_onRelease(this);
    delete this;
    return 0;
}

int32_t FakeCamera::closeDevice()
{
    return resetImageModes();
}

int32_t FakeCamera::getDefaultParameterSet(const char** text, int32_t* length)
{
    const char* set = m_sensor.defaultSet;
    if (!set)
        set = m_sensor.channels == 1 ? kFakecamMonochromeSet : kFakecamColourSet;
    *text = set;
    *length = static_cast<int32_t>(std::strlen(set));
    return 0;
}

int32_t FakeCamera::openDevice()
{
    return setCameraString(0, "Fake camera");
}

int32_t FakeCamera::initFrameList()
{
    FrameRecord frameTemplate{};
    frameTemplate.imageMode = kModeId;
    frameTemplate.repetitions = 1;
    frameTemplate.active = 1;
    frameTemplate.exposureUs = 2000;
    frameTemplate.gain = 1.0;
    FrameRecord minimum = frameTemplate;
    minimum.exposureUs = 100;
    minimum.gain = 1.0;
    FrameRecord maximum = frameTemplate;
    maximum.exposureUs = 2000000;
    maximum.gain = 8.0;
    FrameListSetup setup;
    setup.frameCount = 1;
    setup.frameTemplate = &frameTemplate;
    setup.minimum = &minimum;
    setup.maximum = &maximum;
    auto* frames = static_cast<FrameListManagerUserParameter*>(frameListManager());
    const int32_t result = frames->setFrameList(setup);
    if (result < 0)
        return result;
    return frames->setControlActive(1);
}

FactorySettingsManager* FakeCamera::createFactorySettings()
{
    return new FakeFactorySettings(this);
}

int32_t FakeCamera::startAcquisitionInCamera()
{
    // The SDK asks for one repetition in single acquisition and none (endless) in live.
    int32_t repetitions = 1;
    parameters()->getIntParameter(ParameterIdFrameFeaturesListRepetitions, &repetitions, 0, 1, 0);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_kind = repetitions == 0 ? 1 : 0;
    m_running = true;
    m_cancelled = false;
    return frameListManager()->startFrameList();
}

int32_t FakeCamera::abortAcquisitionInCamera(int32_t)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = false;
    }
    m_wake.notify_all();
    return frameListManager()->stopFrameList();
}

int32_t FakeCamera::readImageModes(ImageModeList& modes, int32_t& shadingIndex)
{
    SImageModeParameter mode;
    mode.id = kModeId;
    mode.resultWidth.set(m_sensor.width);
    mode.resultHeight.set(m_sensor.height);
    mode.bitsPerPixel.set(m_sensor.bits);
    modes.push_back(mode);
    // A camera with shading takes its references in its one mode.
    shadingIndex = m_sensor.blackShading || m_sensor.whiteShading ? 0 : -1;
    return 0;
}

int32_t FakeCamera::readSensorData(SensorData& sensor)
{
    sensor.width = m_sensor.width;
    sensor.height = m_sensor.height;
    sensor.colorChannels = m_sensor.channels;
    sensor.bits = m_sensor.bits;
    sensor.pixelSizeX = 5.0;
    sensor.pixelSizeY = 5.0;
    std::strcpy(sensor.name, "fake");
    return 0;
}

int32_t FakeCamera::readCameraProperties(CameraPropertyRecord& record, int32_t)
{
    record.hasBlackLines = m_sensor.blackLinesMaximum > 0;
    record.lineNoiseCompensation = m_sensor.lineNoiseCompensation;
    record.blackShadingSupported = m_sensor.blackShading;
    record.whiteShadingSupported = m_sensor.whiteShading;
    return 0;
}

int32_t FakeCamera::setIntParameterInCamera(uint32_t, int32_t value)
{
    m_blackLines = value;
    return 0;
}

int32_t FakeCamera::getIntParameterFromCamera(uint32_t, int32_t query, int32_t* values, int32_t)
{
    *values = query == ParameterQueryMax ? m_sensor.blackLinesMaximum : query == ParameterQueryMin ? 0 : m_blackLines;
    return 0;
}

int32_t FakeCamera::ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer, int32_t* outSize)
{
    if (code == 0x489) {
        ++m_defectListsWritten;
        return 0;
    }
    const std::vector<uint8_t>* reference = code == 0x20001 ? &m_sensor.whiteImage
        : code == 0x20002                                   ? &m_sensor.whiteBuffer
        : code == 0x20004                                   ? &m_sensor.blackBuffer
                                                            : nullptr;
    if (reference && !reference->empty()) {
        const auto size = static_cast<int32_t>(reference->size());
        if (outBuffer) {
            if (*outSize < size)
                return -11102;
            std::memcpy(outBuffer, reference->data(), reference->size());
        }
        *outSize = size;
        return 0;
    }
    if (code != 0x488)
        return AbstractCamera::ioctl(code, inBuffer, inSize, outBuffer, outSize);
    if (m_sensor.defectListLength < 0)
        return m_sensor.defectListLength;
    if (!outBuffer) {
        *outSize = m_sensor.defectListLength;
        return 0;
    }
    std::memset(outBuffer, 0, static_cast<std::size_t>(std::min(*outSize, m_sensor.defectListLength)));
    return 0;
}

int32_t FakeCamera::getImage(InternImage** image, int32_t)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_cancelled) {
            m_cancelled = false;
            return E_NOT_IMPLEMENTED;
        }
        if (m_running && !g_paused.load())
            break;
        m_wake.wait_for(lock, std::chrono::milliseconds(5));
    }
    m_wake.wait_for(lock, std::chrono::milliseconds(g_paceMs.load()), [this] { return m_cancelled; });
    if (m_cancelled) {
        m_cancelled = false;
        return E_NOT_IMPLEMENTED;
    }
    const int32_t counter = ++m_counter;
    // One list step per image; a single acquisition's last step stops the list, and the camera is
    // idle until the next start.
    const FrameRecord* next = nullptr;
    if (frameListManager()->nextFrame(&next) < 0 || !next)
        m_running = false;
    lock.unlock();
    auto* frame = new InternImage;
    void* owner = reinterpret_cast<void*>(creationContext());
    if (m_sensor.bits >= 1 && m_sensor.bits <= 16) {
        frame->createImage(m_sensor.width, m_sensor.height, m_sensor.bits, 0, owner);
    } else {
        // A depth no raw image may have: the frame sits in an outside buffer.
        auto* buffer = new uint16_t[static_cast<std::size_t>(m_sensor.width) * m_sensor.height]();
        frame->metaData().exposureTimeUs = {2000, 1};
        frame->metaData().kind = {m_kind, 1};
        frame->metaData().seriesIndex = {0, 1};
        frame->assignImage(buffer, m_sensor.width, m_sensor.height, m_sensor.bits, 0, owner, 0);
    }
    frame->setColorChannels(m_sensor.channels);
    const int64_t samples = static_cast<int64_t>(m_sensor.width) * m_sensor.height;
    if (m_sensor.bits < 1 || m_sensor.bits > 16) {
        // Left zero.
    } else if (m_sensor.bits > 8) {
        auto* pixels = static_cast<uint16_t*>(frame->getPixelData());
        for (int64_t i = 0; i < samples; ++i)
            pixels[i] = fakecamSample(i, counter, m_sensor.bits);
    } else {
        auto* pixels = static_cast<uint8_t*>(frame->getPixelData());
        for (int64_t i = 0; i < samples; ++i)
            pixels[i] = static_cast<uint8_t>(fakecamSample(i, counter, m_sensor.bits));
    }
    InternImageMetaData& meta = frame->metaData();
    meta.exposureTimeUs = {2000, 1};
    meta.kind = {m_kind, 1};
    meta.seriesIndex = {0, 1};
    meta.frameCounter = {counter, 1};
    meta.imageModeId = {kModeId, 1};
    meta.roiWidth = {m_sensor.width, 1};
    meta.roiHeight = {m_sensor.height, 1};
    const int32_t* pipelines = m_sensor.channels == 1 ? kMonochromePipelines : kColourPipelines;
    for (int k = 0; k < 4; ++k)
        meta.colorArrangement[k] = {pipelines[k], 1};
    if (auto hook = g_frameHook.load())
        hook(frame);
    *image = frame;
    return 0;
}

int32_t FakeCamera::cancelGetImage()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
    }
    m_wake.notify_all();
    return 0;
}

int32_t FakeCamera::releaseImage(InternImage* image)
{
    if (!image->hasInternalMemory()) {
        delete[] static_cast<uint16_t*>(image->getAssignedBuffer());
        image->removeImage();
    }
    delete image;
    g_releasedFrames.fetch_add(1);
    return 0;
}

void FakeCamera::setFrameHook(void (*hook)(InternImage* frame))
{
    g_frameHook.store(hook);
}

int32_t FakeCamera::releasedFrames()
{
    return g_releasedFrames.load();
}
