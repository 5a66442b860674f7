#include "cameraclasssynthcam.h"

#include "Vexcam.h"
#include "cameras/common/camerafileinfo.h"
#include "cameras/common/factorysettings.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"
#include "cameras/common/modebinningmetadata.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "synthcamdefaultset.h"
#include "synthcampatterns.h"

#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace {

constexpr int32_t kSensorWidth = 4000;
constexpr int32_t kSensorHeight = 3000;
constexpr int32_t kBits = 12;

struct ModeRow
{
    int32_t width, height, skip, average, shots, base;
};

constexpr ModeRow kModes[] = {
    {1920, 1080, 2, 4, 1, 0}, {4000, 3000, 1, 1, 1, 0}, {1280, 720, 2, 4, 1, 0}, {3840, 2160, 1, 1, 1, 0},
    {1280, 960, 2, 4, 1, 0},  {640, 480, 2, 4, 1, 0},   {320, 240, 2, 4, 1, 0},  {3840, 2880, 1, 1, 36, 2},
};
constexpr int32_t kModeCount = int32_t(sizeof kModes / sizeof kModes[0]);

class FactorySettingsSynthCam : public FactorySettings
{
public:
    using FactorySettings::FactorySettings;
    int32_t setDefaults() override { return E_OK; }
};

// One channel, intensity 0 to 100.
class SynthCamIlluminationIf : public IlluminationIf
{
public:
    int32_t getChannelCount() override { return 1; }
    int32_t getIntensityRange(std::vector<int32_t>& minimum, std::vector<int32_t>& maximum) override
    {
        minimum = {0};
        maximum = {100};
        return E_OK;
    }
    int32_t readIntensities(std::vector<int32_t>& intensities) override
    {
        intensities = {m_intensity};
        return E_OK;
    }
    int32_t writeIntensities(const std::vector<int32_t>& intensities) override
    {
        if (intensities.empty())
            return E_GENERAL_INVALID_PARAMETER;
        m_intensity = intensities[0];
        return E_OK;
    }

private:
    int32_t m_intensity = 50;
};

// Range 0 to 1000.
class SynthCamZControlIf : public ZControlIf
{
public:
    int32_t getRange(int32_t* minimum, int32_t* maximum) override
    {
        *minimum = 0;
        *maximum = 1000;
        return E_OK;
    }
    int32_t readPosition(int32_t* position) override
    {
        *position = m_position;
        return E_OK;
    }
    int32_t moveTo(int32_t position) override
    {
        m_position = position;
        return E_OK;
    }

private:
    int32_t m_position = 100;
};

} // namespace

int32_t ScannerSynthCam::setUp()
{
    for (int32_t grid = 2; grid <= kGridCount; ++grid) {
        ScannerPosition* table = positionTable(grid * grid);
        for (int32_t i = 0; i < table->count; ++i) {
            table->x[i] = 10 * i;
            table->y[i] = 5 * i;
        }
        table->calibrated = 1;
        table->scanWord = 1;
    }
    return E_OK;
}

CameraClassSynthCam::CameraClassSynthCam(uint64_t handle)
    : AbstractCamera(handle), m_scanner(std::make_unique<ScannerSynthCam>(this))
{
    m_flags.set(kIdle);
}

CameraClassSynthCam::~CameraClassSynthCam() = default;

int32_t CameraClassSynthCam::release()
{
    delete this;
    return E_OK;
}

int32_t CameraClassSynthCam::closeDevice()
{
    m_flags.set(kCancel);
    return E_OK;
}

int32_t CameraClassSynthCam::cancelGetImage()
{
    m_flags.set(kCancel);
    return E_OK;
}

int32_t CameraClassSynthCam::releaseImage(InternImage* image)
{
    if (image)
        m_frameMemory.give(image->takeMemory());
    delete image;
    return E_OK;
}

int32_t CameraClassSynthCam::getDefaultParameterSet(const char** text, int32_t* length)
{
    if (!text || !length)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    *text = kSynthCamDefaultSet;
    *length = int32_t(sizeof kSynthCamDefaultSet - 1);
    return E_OK;
}

int32_t CameraClassSynthCam::ioctl(uint32_t code, const void*, int32_t, void* outBuffer, int32_t* outSize)
{
    if (code == 0x200 && outBuffer && outSize && *outSize >= 4) {
        const int32_t files = 1;
        std::memcpy(outBuffer, &files, 4);
        return E_OK;
    }
    auto* info = static_cast<Vexcam_SIoctlCameraFileInfo*>(outBuffer);
    if (code == 0x201 && info && outSize && *outSize >= int32_t(sizeof *info) && info->size == sizeof *info) {
        info->kind = 1;
        std::memset(info->name, 0, sizeof info->name);
        std::strcpy(info->name, "synthcam.dll");
        return E_OK;
    }
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t CameraClassSynthCam::openDevice()
{
    return E_OK;
}

int32_t CameraClassSynthCam::readImageModes(ImageModeList& modes, int32_t& shadingIndex)
{
    for (int32_t i = 0; i < kModeCount; ++i) {
        const ModeRow& row = kModes[i];
        SImageModeParameter mode;
        mode.id = i;
        mode.resultWidth = {row.width, true};
        mode.resultHeight = {row.height, true};
        mode.bitsPerPixel = {kBits, true};
        mode.secondBits = {16, true};
        mode.subsamplingX = mode.subsamplingY = {row.skip, true};
        mode.averagingX = mode.averagingY = {row.average, true};
        mode.summingX = mode.summingY = {1, true};
        // Every mode pictures the whole sensor, as a binned mode of a real one does: one of its
        // pixels covers the sensor's width and height divided by the mode's, whatever its skip
        // and average factors say.
        mode.pixelRatio = {kSensorWidth, row.width, kSensorHeight, row.height, true};
        mode.scanImages = {row.shots, true};
        mode.baseModeId = {row.base, true};
        mode.preferredAcqMode = {3, true};
        const int32_t selectors[4] = {1, 3, 1, 3};
        std::memcpy(mode.colourArrangement, selectors, sizeof selectors);
        modes.push_back(mode);
    }
    shadingIndex = -1;
    return E_OK;
}

int32_t CameraClassSynthCam::readSensorData(SensorData& sensor)
{
    sensor.width = kSensorWidth;
    sensor.height = kSensorHeight;
    sensor.colorChannels = 4;
    sensor.redOffset = 0;
    sensor.pixelSizeX = 10.5;
    sensor.pixelSizeY = 12.0;
    sensor.bits = kBits;
    sensor.frequencyCount = 1;
    sensor.frequencies[0] = 24000000;
    std::strcpy(sensor.name, "SynthSensor");
    return E_OK;
}

int32_t CameraClassSynthCam::readCameraProperties(CameraPropertyRecord& record, int32_t)
{
    record.baseGain = {1.0, true};
    record.hasCooling = false;
    record.hasVentilation = false;
    record.hasBlackLines = false;
    record.hasTriggerInputPin = false;
    record.hasTriggerOutputPin = false;
    record.illumination = std::make_shared<SynthCamIlluminationIf>();
    record.zControl = std::make_shared<SynthCamZControlIf>();
    return E_OK;
}

int32_t CameraClassSynthCam::initFrameList()
{
    const SImageModeParameter* first = findImageMode(0);
    if (!first)
        return CLASS_FAIL(E_SYNTHCAM_IMAGEMODE_MISSING);
    FrameRecord minimum;
    FrameRecord maximum;
    FrameRecord defaults;
    for (FrameRecord* r : {&minimum, &maximum, &defaults})
        initFrameRecord(*r, 2);
    minimum.imageMode = 0;
    maximum.imageMode = int32_t(imageModes().size()) - 1;
    minimum.repetitions = 0;
    maximum.repetitions = 2147483646;
    minimum.exposureUs = 1;
    maximum.exposureUs = 1000000;
    defaults.exposureUs = 10000;
    maximum.gain = 128.0;
    maximum.scannerX = maximum.scannerY = 1000;
    maximum.scannerEnable = 1;
    maximum.roiX = kSensorWidth - 2;
    maximum.roiY = kSensorHeight - 2;
    minimum.roiWidth = minimum.roiHeight = 2;
    maximum.roiWidth = kSensorWidth;
    maximum.roiHeight = kSensorHeight;
    defaults.roiWidth = first->resultWidth.value;
    defaults.roiHeight = first->resultHeight.value;
    defaults.active = 1;
    maximum.triggerInputMode = 5;
    for (int32_t& t : maximum.triggerOutputMode)
        t = 3;
    FrameListSetup setup;
    setup.frameCount = 36;
    setup.minimum = &minimum;
    setup.maximum = &maximum;
    setup.frameTemplate = &defaults;
    setup.featureIds = {ParameterIdFrameFeaturesScannerPosX, ParameterIdFrameFeaturesScannerPosY,
                        ParameterIdFrameFeaturesScannerEnable, ParameterIdFrameFeaturesRoiStartX,
                        ParameterIdFrameFeaturesRoiStartY, ParameterIdFrameFeaturesRoiWidth,
                        ParameterIdFrameFeaturesRoiHeight};
    auto* frames = static_cast<FrameListManagerUserParameter*>(frameListManager());
    int32_t result = frames->setFrameList(setup);
    if (result >= 0)
        result = frames->setFeatureIds({ParameterIdFrameFeaturesExposureTimeUsec, ParameterIdFrameFeaturesGain,
                                        ParameterIdFrameFeaturesRoiStartX, ParameterIdFrameFeaturesRoiStartY,
                                        ParameterIdFrameFeaturesRoiWidth, ParameterIdFrameFeaturesRoiHeight});
    if (result >= 0)
        result = frames->setControlActive(1);
    if (!CLASS_CHECK(result))
        return result;
    return E_OK;
}

FactorySettingsManager* CameraClassSynthCam::createFactorySettings()
{
    auto* settings = new (std::nothrow) FactorySettingsSynthCam(this);
    if (settings)
        settings->setDefaults();
    return settings;
}

int32_t CameraClassSynthCam::startAcquisitionInCamera()
{
    int32_t result = frameListManager()->startFrameList();
    if (result >= 0)
        result = m_scanner->startScan();
    if (!CLASS_CHECK(result))
        return result;
    m_flags.mask(~kCancel);
    m_flags.set(kRunning);
    return E_OK;
}

int32_t CameraClassSynthCam::abortAcquisitionInCamera(int32_t)
{
    m_flags.mask(~kRunning);
    const int32_t result = frameListManager()->stopFrameList();
    m_scanner->abortScan();
    if (!CLASS_CHECK(result))
        return result;
    if (m_flags.wait(kIdle, EventFlags::WaitAny, kAbortWaitMs) == 0)
        return CLASS_FAIL(E_SYNTHCAM_ABORT_ACQ_TIMEOUT);
    return result;
}

int32_t CameraClassSynthCam::applyCurrentFrame()
{
    return E_OK;
}

Scanner* CameraClassSynthCam::getScanner()
{
    return m_scanner.get();
}

int32_t CameraClassSynthCam::getImage(InternImage** image, int32_t timeoutMs)
{
    if (!image)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    *image = nullptr;
    const uint32_t seen = m_flags.wait(kRunning | kCancel, EventFlags::WaitAny, timeoutMs);
    if (seen == 0)
        return E_SYNTHCAM_GET_IMAGE_TIMEOUT;
    if (seen & kCancel)
        return E_SYNTHCAM_GET_IMAGE_ABORT;
    // Idle is cleared only while an image is produced: an abort after the image thread has
    // ended (closing the camera) finds it set at once instead of waiting out its time-out.
    m_flags.mask(~kIdle);
    const int32_t result = produceImage(image);
    const FrameRecord* next = nullptr;
    if (!CLASS_CHECK(frameListManager()->nextFrame(&next)) || !next)
        m_flags.mask(~kRunning);
    m_flags.set(kIdle);
    return result;
}

int32_t CameraClassSynthCam::produceImage(InternImage** image)
{
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    int32_t result = frameListManager()->frameListControlGetCurrentImageMode(&mode, &frame);
    if (!CLASS_CHECK(result))
        return result;
    if (!mode || !frame)
        return E_OK;
    std::this_thread::sleep_for(std::chrono::milliseconds(synthCamPaceMs(frame->exposureUs)));
    const int32_t width = frame->roiWidth & ~1;
    const int32_t height = frame->roiHeight & ~1;
    auto* out = new (std::nothrow) InternImage;
    if (!out)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    const int32_t bits = mode->bitsPerPixel.value;
    result = out->createImage(width, height, bits, 4, reinterpret_cast<void*>(creationContext()),
                              m_frameMemory.take(InternImage::pixelBytes(width, height, bits)));
    if (!CLASS_CHECK(result)) {
        delete out;
        return result;
    }
    out->setColorChannels(4);
    InternImageMetaData& meta = out->metaData();
    fillImageMetaData(out, frame, mode);
    meta.exposureTimeUs = {frame->exposureUs, 1};
    meta.seriesIndex = {0, 1};
    meta.roiStartX = {frame->roiX, 1};
    meta.roiStartY = {frame->roiY, 1};
    meta.roiWidth = {width, 1};
    meta.roiHeight = {height, 1};
    meta.baseGain = {1.0, 1};
    copyModeBinning(*mode, meta);
    m_scanner->getNextScanPosition(&meta);
    int32_t level = 0;
    const int32_t k = synthCamNextCounter(&level);
    meta.frameCounter = {level, 1};
    writeSynthPattern(static_cast<uint16_t*>(out->getPixelData()), width, height, frame->roiX, frame->roiY,
                      SynthPattern(k % 3), uint16_t(level));
    if (!(m_flags.waitFor(kRunning, EventFlags::WaitAny, 0) & kRunning)) {
        releaseImage(out);
        return CLASS_FAIL(E_SYNTHCAM_ACQUISITION_ABORTED);
    }
    *image = out;
    return E_OK;
}
