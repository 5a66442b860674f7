#include "cameraclassusbabsbase.h"

#include "Vexcam.h"
#include "cameras/common/camerafileinfo.h"
#include "cameras/common/modebinningmetadata.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "common/utils/ioctlgroup.h"
#include "common/utils/miscfunctions.h"
#include "tkbase.h"
#include "tkcriticalsection.h"
#include "usb_api_static.h"
#include "usb_frmfeat.h"
#include "usbabsmodeltable.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int32_t kMinimumRoi = 32;
constexpr uint32_t kFirmwareResetIoctl = 0x103;

uint32_t nearest(uint32_t a, uint32_t b)
{
    return b ? (a + b / 2) / b : a;
}

int32_t featureByte(const UsbAbsModelRecord* model, int32_t byte)
{
    return (model->featureWord >> (8 * byte)) & 0xFF;
}

bool hasTriggerOutput(const UsbAbsModelRecord* model)
{
    return featureByte(model, 1) == 1 || featureByte(model, 2) == 1 || featureByte(model, 3) == 1;
}

} // namespace

CameraClassUsbAbsBase::CameraClassUsbAbsBase(uint64_t handle, const char* guid,
                                             const UsbAbsModelRecord* model)
    : AbstractCamera(handle),
      m_api(std::make_unique<OptiluxApiBase>(model, parseSerialFromGuid(guid))),
      m_params(std::make_unique<OptiluxParams>()),
      m_model(model)
{
    m_acquisitionFlags.set(kNoFetch);
    m_params->triggerInputMode.setSupport(featureByte(model, 0) == 1 ? OptiluxParams::Supported
                                                                     : OptiluxParams::NotSupported);
    m_params->triggerOutputMode.setSupport(hasTriggerOutput(model) ? OptiluxParams::Supported
                                                                   : OptiluxParams::NotSupported);
}

CameraClassUsbAbsBase::~CameraClassUsbAbsBase()
{
    // Releases a fetch still waiting.
    m_acquisitionFlags.set(kCancelled);
    m_params.reset();
    m_api.reset();
}

int32_t CameraClassUsbAbsBase::release()
{
    delete this;
    return 0;
}

int32_t CameraClassUsbAbsBase::closeDevice()
{
    char ids[1][kUsbAbsIdTextSize];
    int32_t count = 1;
    int32_t result = 0;
    {
        TKCriticalSectionAutoBlock listed(&usbAbsListLock());
        // The SDK closes its cameras after the library's exit, when no list is kept: the module
        // stays loaded and would keep such a camera occupied, so it is freed unlisted.
        if (isCameraListActive())
            result = listModelCameras(ids, &count, 1, m_model->modelCode);
    }
    if (!CLASS_CHECK(result))
        count = 0;
    // A camera pulled out is not closed in the module any more.
    if (count > 0)
        m_api->disconnect();
    m_acquisitionFlags.set(kCancelled);
    if (frameListManager())
        frameListManager()->setControlActive(0);
    return 0;
}

int32_t CameraClassUsbAbsBase::openDevice()
{
    const int32_t result = m_api->connect();
    if (!CLASS_CHECK(result))
        return result;
    return 0;
}

int32_t CameraClassUsbAbsBase::getDefaultParameterSet(const char** text, int32_t* length)
{
    if (!text || !length)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    *text = m_model->defaultParameterSet;
    *length = m_model->defaultParameterSetLength;
    return 0;
}

FrameListManager* CameraClassUsbAbsBase::createFrameListManager()
{
    return new (std::nothrow) CUsbFrmFeat(this);
}

FactorySettingsManager* CameraClassUsbAbsBase::createFactorySettings()
{
    auto* settings = new (std::nothrow) FactorySettingsUsbAbs(this);
    if (!settings)
        return nullptr;
    settings->setFactoryString(FactoryStringFirmwareUpdateFile, m_model->firmwarePattern);
    settings->setDefaults();
    return settings;
}

Scanner* CameraClassUsbAbsBase::getScanner()
{
    return nullptr;
}

int32_t CameraClassUsbAbsBase::readSensorData(SensorData& sensor)
{
    UsbAbsSensorInfo info{};
    const int32_t result = m_api->sensorInfo(&info);
    if (result != 0)
        return CLASS_FAIL(E_USB_API_BASE_CAPS_NOT_INIT);
    sensor.width = static_cast<int32_t>(info.width);
    sensor.height = static_cast<int32_t>(info.height);
    sensor.bits = static_cast<int32_t>(info.bits);
    sensor.colorChannels = m_model->colourChannels;
    sensor.redOffset = m_model->modeWord;
    sensor.pixelSizeX = m_model->pixelPitchX;
    sensor.pixelSizeY = m_model->pixelPitchY;
    sensor.frequencyCount = 1;
    sensor.frequencies[0] = m_model->sensorClock;
    std::snprintf(sensor.name, sizeof sensor.name, "%s", m_model->modelCode);
    return 0;
}

int32_t CameraClassUsbAbsBase::findShadingImageMode(const UsbAbsModeEntry* modes, int32_t count,
                                                    int32_t* index)
{
    if (!index)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER);
    *index = -1;
    for (int32_t i = 0; modes && i < count; ++i) {
        if (modes[i].flag == 1)
            *index = i;
    }
    return 0;
}

int32_t CameraClassUsbAbsBase::readImageModes(ImageModeList& modes, int32_t& shadingIndex)
{
    if (!m_model)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER);
    if (!modes.empty())
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_IMAGE_MODE_LIST_FILLED);
    uint32_t cameraBits = 0;
    int32_t result = m_api->bitDepth(&cameraBits);
    if (result != 0)
        return CLASS_FAIL(result);
    findShadingImageMode(m_model->modes, m_model->modeCount, &shadingIndex);
    for (int32_t i = 0; i < m_model->modeCount; ++i) {
        const UsbAbsModeEntry& entry = m_model->modes[i];
        if (entry.resolutionIndex < 0 || entry.resolutionIndex >= m_model->resolutionCount)
            return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_WRONG_BASE_MODE_INDEX);
        const UsbAbsReadoutMode& readout = m_model->readoutModes[entry.resolutionIndex];
        const int32_t gx = readout.granularity[0];
        const int32_t gy = readout.granularity[1];
        const int32_t bx = entry.pixelRatio[0];
        const int32_t by = entry.pixelRatio[1];
        if (gx <= 0 || gy <= 0 || bx <= 0 || by <= 0 || (entry.width * bx) % gx != 0 ||
            (entry.height * by) % gy != 0)
            return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_INCREMENT_MISMATCH);

        auto data = std::make_shared<UsbAbsModeData>();
        data->roiIncrement[0] = 2 * ((gx + 2 * bx - 1) / (2 * bx));
        data->roiIncrement[1] = 2 * ((gy + 2 * by - 1) / (2 * by));
        std::memcpy(data->timingWords, entry.builderValues, sizeof data->timingWords);
        data->entry = &entry;

        const bool live = entry.acquisitionMode == 1;
        SImageModeParameter mode;
        mode.id = i;
        mode.resultWidth = {entry.width, true};
        mode.resultHeight = {entry.height, true};
        mode.subsamplingX = {readout.subsampling[0], true};
        mode.subsamplingY = {readout.subsampling[1], true};
        mode.averagingX = {readout.averaging[0], true};
        mode.averagingY = {readout.averaging[1], true};
        mode.summingX = {readout.summing[0], true};
        mode.summingY = {readout.summing[1], true};
        mode.scale = static_cast<double>(readout.summing[0]) * readout.summing[1];
        std::memcpy(mode.colourArrangement, entry.colourArrangement, sizeof mode.colourArrangement);
        mode.pixelRatio = {entry.pixelRatio[0], entry.pixelRatio[1], entry.pixelRatio[2],
                           entry.pixelRatio[3], false};
        mode.modeWordExtra = {1, true};
        mode.scanImages = {1, true};
        mode.name = entry.name;
        mode.modeWord = m_model->modeWord;
        mode.further = readout.readoutIndex;
        const uint32_t bits = live ? 8 : cameraBits;
        mode.bitsPerPixel = {static_cast<int32_t>(bits), true};
        mode.secondBits = {live ? 8 : 16, true};
        mode.preferredAcqMode = {entry.acquisitionMode, true};
        result = OptiluxApiBase::pixelTypeFor(bits, static_cast<uint32_t>(m_model->colourChannels),
                                              &data->pixelFormat);
        mode.cameraData = data;
        modes.push_back(mode);
        if (result != 0)
            return CLASS_FAIL(result);
    }
    return 0;
}

const UsbAbsModeData* CameraClassUsbAbsBase::modeData(const SImageModeParameter* mode) const
{
    return mode ? static_cast<const UsbAbsModeData*>(mode->cameraData.get()) : nullptr;
}

int32_t CameraClassUsbAbsBase::roiIncrements(int32_t modeId, int32_t* x, int32_t* y)
{
    if (!x || !y)
        return E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER;
    const UsbAbsModeData* data = modeData(findImageMode(modeId));
    if (!data)
        return E_CAMERA_CLASS_USB_ABS_BASE_NO_IMAGE_MODE;
    *x = data->roiIncrement[0];
    *y = data->roiIncrement[1];
    return 0;
}

int32_t getRoiIncrements(AbstractCamera* camera, int32_t modeId, int32_t* x, int32_t* y)
{
    auto* usbCamera = dynamic_cast<CameraClassUsbAbsBase*>(camera);
    if (!x || !y)
        return E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER;
    if (!usbCamera)
        return E_CAMERA_CLASS_USB_ABS_BASE_NO_IMAGE_MODE;
    return usbCamera->roiIncrements(modeId, x, y);
}

int32_t CameraClassUsbAbsBase::getFrameLimits(FrameRecord* minimum, FrameRecord* maximum,
                                              FrameRecord* defaults)
{
    if (!minimum || !maximum || !defaults)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER);
    initFrameRecord(*minimum, 0);
    initFrameRecord(*maximum, 1);
    initFrameRecord(*defaults, 2);
    double low = 0;
    double high = 0;
    int32_t result = m_api->getRange(OptiluxApiBase::ExposureRange, &low, &high);
    if (!CLASS_CHECK(result))
        return result;
    minimum->exposureUs = static_cast<int32_t>(low);
    maximum->exposureUs = static_cast<int32_t>(high);
    defaults->exposureUs = m_model->defaultExposureUs;
    result = m_api->getRange(OptiluxApiBase::GainRange, &low, &high);
    if (!CLASS_CHECK(result))
        return result;
    minimum->gain = low;
    maximum->gain = high;
    defaults->gain = 1.0;
    const SImageModeParameter* first = findImageMode(0);
    if (!first)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NO_IMAGE_MODE);
    const SensorData& sensor = sensorData();
    minimum->imageMode = 0;
    maximum->imageMode = static_cast<int32_t>(imageModes().size()) - 1;
    defaults->imageMode = 0;
    minimum->repetitions = 0;
    maximum->repetitions = 2147483646;
    defaults->repetitions = 1;
    minimum->roiX = minimum->roiY = 0;
    maximum->roiX = sensor.width - 2;
    maximum->roiY = sensor.height - 2;
    minimum->roiWidth = minimum->roiHeight = kMinimumRoi;
    maximum->roiWidth = sensor.width;
    maximum->roiHeight = sensor.height;
    defaults->roiWidth = first->resultWidth.value;
    defaults->roiHeight = first->resultHeight.value;
    defaults->active = 1;
    maximum->triggerInputMode = 2;
    maximum->triggerOutputMode[0] = 2;
    return 0;
}

int32_t CameraClassUsbAbsBase::initFrameList()
{
    FrameRecord minimum;
    FrameRecord maximum;
    FrameRecord defaults;
    int32_t result = getFrameLimits(&minimum, &maximum, &defaults);
    if (!CLASS_CHECK(result))
        return result;
    FrameListSetup setup;
    setup.frameCount = 1;
    setup.minimum = &minimum;
    setup.maximum = &maximum;
    setup.frameTemplate = &defaults;
    setup.featureIds = {ParameterIdFrameFeaturesRoiStartX, ParameterIdFrameFeaturesRoiStartY,
                        ParameterIdFrameFeaturesRoiWidth, ParameterIdFrameFeaturesRoiHeight};
    setup.minimumRoiWidth = kMinimumRoi;
    setup.minimumRoiHeight = kMinimumRoi;
    auto* frames = static_cast<FrameListManagerUserParameter*>(frameListManager());
    result = frames->setFrameList(setup);
    if (result >= 0)
        result = frames->setFeatureIds(
            {ParameterIdFrameFeaturesExposureTimeUsec, ParameterIdFrameFeaturesGain,
             ParameterIdFrameFeaturesRoiStartX, ParameterIdFrameFeaturesRoiStartY,
             ParameterIdFrameFeaturesRoiWidth, ParameterIdFrameFeaturesRoiHeight,
             ParameterIdFrameFeaturesTriggerOutputModeT1});
    if (result >= 0)
        result = frames->setControlActive(1);
    if (!CLASS_CHECK(result))
        return result;
    return 0;
}

bool CameraClassUsbAbsBase::isBlackShadingAvailable()
{
    int32_t index = -1;
    return CLASS_CHECK(findShadingImageMode(m_model->modes, m_model->modeCount, &index)) && index >= 0;
}

bool CameraClassUsbAbsBase::isWhiteShadingAvailable()
{
    return isBlackShadingAvailable();
}

int32_t CameraClassUsbAbsBase::readCameraProperties(CameraPropertyRecord& record, int32_t)
{
    if (featureByte(m_model, 0) == 1) {
        record.triggerInputModeCount = 3;
        record.triggerInputModes[0] = 0;
        record.triggerInputModes[1] = 1;
        record.triggerInputModes[2] = 2;
    }
    if (featureByte(m_model, 1) == 1)
        record.triggerOutputs[0] = {3, {0, 1, 2, 0}};
    record.hasTriggerOutputPin = featureByte(m_model, 1) == 1;
    record.hasTriggerInputPin = false;
    record.hasVentilation = false;
    record.hasBlackLines = false;
    record.hasCooling = m_api->hasCooling();
    record.baseGain = {1.0, true};
    for (int i = 0; i < 3; ++i)
        record.defaultColourBalance[i] = {m_model->colourFactors[i], true};
    record.blackShadingSupported = isBlackShadingAvailable();
    record.whiteShadingSupported = isWhiteShadingAvailable();
    record.further[0] = 0;
    record.further[1] = 1;
    record.further[2] = 4;
    record.further[3] = 1;
    return 0;
}

int32_t CameraClassUsbAbsBase::getIntParameterFromCamera(uint32_t id, int32_t, int32_t* values,
                                                         int32_t)
{
    if (!values)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER);
    int32_t result;
    switch (id) {
    case ParameterIdCameraFeaturesCooling:
        result = m_api->readCooling(values);
        break;
    case ParameterIdCameraFeaturesTriggerOutputPin:
        result = m_api->readOutputPin(values);
        break;
    default:
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_UNKNOWN_GET_PARAM);
    }
    return CLASS_CHECK(result) ? 0 : result;
}

int32_t CameraClassUsbAbsBase::setIntParameterInCamera(uint32_t id, int32_t value)
{
    int32_t result;
    switch (id) {
    case ParameterIdCameraFeaturesCooling:
        result = m_api->writeCooling(value);
        break;
    case ParameterIdCameraFeaturesTriggerOutputPin:
        result = m_api->writeOutputPin(value != 0);
        break;
    default:
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_UNKNOWN_SET_PARAM);
    }
    return CLASS_CHECK(result) ? 0 : result;
}

int32_t CameraClassUsbAbsBase::applyFrameToCamera(const SImageModeParameter* mode,
                                                  const FrameRecord* frame)
{
    if (mode && frame) {
        const UsbAbsModeData* data = modeData(mode);
        m_params->exposureTime.set(static_cast<unsigned long>(frame->exposureUs));
        m_params->pixelType.set(data ? data->pixelFormat : 0);
        m_params->gain.set(frame->gain);
        if (m_params->triggerInputMode.getSupport() == OptiluxParams::Supported)
            m_params->triggerInputMode.set(static_cast<Vexcam_ETriggerInputMode>(frame->triggerInputMode));
        if (m_params->triggerOutputMode.getSupport() == OptiluxParams::Supported)
            m_params->triggerOutputMode.set(
                static_cast<Vexcam_ETriggerOutputMode>(frame->triggerOutputMode[0]));
        OptiluxParams::UsbResolution region;
        region.field[0] = static_cast<uint32_t>(mode->id);
        region.field[1] = static_cast<uint32_t>(frame->effectiveRoiX);
        region.field[2] = static_cast<uint32_t>(frame->effectiveRoiY);
        region.field[3] = static_cast<uint32_t>(frame->effectiveRoiWidth);
        region.field[4] = static_cast<uint32_t>(frame->effectiveRoiHeight);
        m_params->resolution.set(region);
    }
    return m_api->applyParameters(*m_params);
}

int32_t CameraClassUsbAbsBase::applyCurrentFrame()
{
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    const int32_t result = frameListManager()->frameListControlGetCurrentImageMode(&mode, &frame);
    if (!CLASS_CHECK(result))
        return result;
    return applyFrameToCamera(mode, frame);
}

int32_t CameraClassUsbAbsBase::startAcquisitionInCamera()
{
    FrameListManager* frames = frameListManager();
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    int32_t result = frames->startFrameList();
    if (result >= 0)
        result = frames->frameListControlGetCurrentImageMode(&mode, &frame);
    if (result >= 0)
        result = applyFrameToCamera(mode, frame);
    if (result >= 0)
        result = m_api->startAcquisition(frames->listRepetitions() == 0);
    if (!CLASS_CHECK(result)) {
        const FrameRecord* next = nullptr;
        frames->nextFrame(&next);
        return result;
    }
    m_acquisitionFlags.clear(~kCancelled);
    m_acquisitionFlags.set(kRunning);
    return 0;
}

int32_t CameraClassUsbAbsBase::abortAcquisitionInCamera(int32_t)
{
    m_acquisitionFlags.clear(~kRunning);
    m_api->abortAcquisition();
    const int32_t result = frameListManager()->stopFrameList();
    if (!CLASS_CHECK(result))
        return result;
    uint32_t seen = 0;
    if (m_acquisitionFlags.waitTimeout(kNoFetch, TKFlag::Any, kAbortWaitMs, &seen) != TK_OK)
        return E_CAMERA_CLASS_USB_ABS_BASE_ABORT_ACQ_TIMEOUT;
    return 0;
}

int32_t CameraClassUsbAbsBase::cancelGetImage()
{
    m_acquisitionFlags.set(kCancelled);
    return 0;
}

int32_t CameraClassUsbAbsBase::getImage(InternImage** image, int32_t timeoutMs)
{
    if (!image)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER);
    *image = nullptr;
    m_acquisitionFlags.set(kNoFetch);
    uint32_t seen = 0;
    const int waited =
        timeoutMs == 0
            ? m_acquisitionFlags.wait(kRunning | kCancelled, TKFlag::Any, &seen)
            : m_acquisitionFlags.waitTimeout(kRunning | kCancelled, TKFlag::Any,
                                             static_cast<uint32_t>(timeoutMs), &seen);
    m_acquisitionFlags.clear(~kNoFetch);
    if (seen & kCancelled)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_ABORT);
    if (waited != TK_OK || !(seen & kRunning))
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_TIMEOUT);
    return grabImage(image, timeoutMs);
}

int32_t CameraClassUsbAbsBase::grabImage(InternImage** image, int32_t timeoutMs)
{
    ++m_imageCounter;
    FrameListManager* frames = frameListManager();
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    int32_t result = frames->frameListControlGetCurrentImageMode(&mode, &frame);
    if (result < 0 || !mode || !frame)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NO_IMAGE_MODE);
    if (mode->id < 0 || mode->id >= m_model->modeCount)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_WRONG_IMAGE_MODE_INDEX);
    const int32_t container = mode->secondBits.value;
    if (container != 8 && container != 16)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_WRONG_BIT_DEPTH);
    const UsbAbsModeEntry& entry = m_model->modes[mode->id];
    const uint32_t size = static_cast<uint32_t>(frame->effectiveRoiWidth * entry.pixelRatio[2]) *
                          nearest(static_cast<uint32_t>(frame->effectiveRoiHeight),
                                  static_cast<uint32_t>(entry.pixelRatio[3])) *
                          static_cast<uint32_t>(container / 8);

    void* buffer = nullptr;
    void* header = nullptr;
    if (m_api->getImage(timeoutMs, size, &buffer, &header) != 0)
        result = E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_FAILED;
    else
        result = createImageFromBuffer(image, buffer, header);
    if (result != 0) {
        // Nothing was delivered: the frame stays, and the module has its buffer back at once.
        CLASS_CHECK(result);
        if (buffer)
            m_api->releaseImage(buffer);
        return result;
    }
    const FrameRecord* next = nullptr;
    if (!CLASS_CHECK(frames->nextFrame(&next)) || !next)
        m_acquisitionFlags.clear(~kRunning);
    return 0;
}

int32_t CameraClassUsbAbsBase::createImageFromBuffer(InternImage** image, void* buffer, void* header)
{
    auto* out = new (std::nothrow) InternImage;
    if (!out)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NO_METADATA);
    InternImageMetaData& meta = out->metaData();
    meta = InternImageMetaData{};
    const auto fail = [&](int32_t code) {
        delete out;
        return CLASS_FAIL(code);
    };
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    int32_t result = frameListManager()->frameListControlGetCurrentImageMode(&mode, &frame);
    if (result < 0 || !mode || !frame)
        return fail(result < 0 ? result : E_CAMERA_CLASS_USB_ABS_BASE_NO_IMAGE_MODE);

    copyModeBinning(*mode, meta);
    meta.frameValue1 = {static_cast<int32_t>(mode->further), 1};
    meta.frameCounter = {static_cast<int32_t>(m_imageCounter), 1};
    result = fillImageMetaData(out, frame, mode);
    if (result < 0)
        return fail(result);
    meta.seriesIndex = {0, 1};
    meta.frameValue2 = {0, 1};
    meta.modeWord = {m_model->modeWord, 1};

    UsbAbsImageLayout layout;
    result = m_api->fillImageHeader(&layout, buffer, header);
    if (result != 0)
        return fail(result);
    // The module may claim more than it was asked for: such an image is refused.
    const uint64_t needed = uint64_t(layout.window[2]) * layout.window[3] * (layout.bits > 8 ? 2 : 1);
    const UsbAbsModeEntry& entry = m_model->modes[mode->id];
    const uint64_t requested = uint64_t(frame->effectiveRoiWidth * entry.pixelRatio[2]) *
                               nearest(static_cast<uint32_t>(frame->effectiveRoiHeight),
                                       static_cast<uint32_t>(entry.pixelRatio[3])) *
                               uint64_t(mode->secondBits.value / 8);
    if (needed > requested)
        return fail(E_CAMERA_CLASS_USB_ABS_BASE_GET_IMAGE_FAILED);

    const UsbAbsReadoutMode& readout = m_model->readoutModes[entry.resolutionIndex];
    const uint32_t fx = static_cast<uint32_t>(entry.pixelRatio[2]);
    const uint32_t fy = static_cast<uint32_t>(entry.pixelRatio[3]);
    const uint32_t bx = static_cast<uint32_t>(entry.pixelRatio[0]);
    const uint32_t by = static_cast<uint32_t>(entry.pixelRatio[1]);
    const uint32_t gx = static_cast<uint32_t>(readout.granularity[0]);
    const uint32_t gy = static_cast<uint32_t>(readout.granularity[1]);
    const uint32_t offX = ((m_model->sensorWidth - entry.width * entry.pixelRatio[0] + 1) / 2) / gx * gx;
    const uint32_t offY = ((m_model->sensorHeight - entry.height * entry.pixelRatio[1] + 1) / 2) / gy * gy;
    const uint32_t ex = static_cast<uint32_t>(entry.builderValues[4]);
    const uint32_t ey = static_cast<uint32_t>(entry.builderValues[5]);
    meta.roiStartX = {static_cast<int32_t>(nearest(layout.window[0], fx) - nearest(offX, bx)), 1};
    meta.roiStartY = {static_cast<int32_t>(layout.window[1] * fy - nearest(offY, by)), 1};
    meta.roiWidth = {static_cast<int32_t>(nearest(layout.window[2], fx) - nearest(ex, bx)), 1};
    meta.roiHeight = {static_cast<int32_t>(layout.window[3] * fy - nearest(ey, by)), 1};

    UsbAbsImageInfo info;
    const UsbAbsImageWindow window{{layout.window[0], layout.window[1], layout.window[2], layout.window[3]},
                                   layout.bits};
    result = m_api->getImageInfo(window, &info);
    if (result != 0)
        return fail(result);
    meta.exposureTimeUs = {static_cast<int32_t>(info.exposureUs), info.exposureValid};
    meta.gain = {info.gain, info.gainValid};
    meta.blackOffset = {static_cast<int32_t>(info.blackOffset), 1};

    result = out->assignImage(layout.data, static_cast<int32_t>(layout.window[2]),
                              static_cast<int32_t>(layout.window[3]), static_cast<int32_t>(layout.bits),
                              static_cast<int32_t>(layout.channels),
                              reinterpret_cast<void*>(creationContext()),
                              static_cast<int32_t>(layout.headerLength));
    if (result < 0)
        return fail(result);
    out->setColorChannels(static_cast<int32_t>(layout.channels));
    *image = out;
    return 0;
}

int32_t CameraClassUsbAbsBase::releaseImage(InternImage* image)
{
    if (!image)
        return CLASS_FAIL(E_CAMERA_CLASS_USB_ABS_BASE_NULL_POINTER);
    const int32_t released = m_api->releaseImage(image->getAssignedBuffer());
    const int32_t result = image->removeImage();
    delete image;
    if (!CLASS_CHECK(released))
        return released;
    return result;
}

int32_t CameraClassUsbAbsBase::fileInfo(void* outBuffer, int32_t* outSize)
{
    const int32_t checked = checkIoctlBuffers(nullptr, 0, outBuffer, outSize, 0,
                                              static_cast<int32_t>(sizeof(Vexcam_SIoctlCameraFileInfo)));
    if (!CLASS_CHECK(checked))
        return checked;
    auto* info = static_cast<Vexcam_SIoctlCameraFileInfo*>(outBuffer);
    if (info->size != sizeof *info)
        return E_CAMERA_CLASS_USB_ABS_BASE_SIZEOF_STRUCT_FILEINFO;
    if (info->index >= kFileCount)
        return E_CAMERA_CLASS_USB_ABS_BASE_FILE_INFO_INDEX;
    // Windows file names, as the camera files are known to the service programs.
    static const char* const kNames[kFileCount] = {nullptr, "Optilux_API64.dll", "Optilux_UPD64.dll",
                                                   "USBCamVDv64.sys"};
    static const uint32_t kKinds[kFileCount] = {1, 2, 2, 3};
    std::memset(info->name, 0, sizeof info->name);
    info->kind = kKinds[info->index];
    char* name = info->name;
    char* version = info->name + 256;
    std::snprintf(name, 256, "%s", info->index == 0 ? m_model->moduleFileName : kNames[info->index]);
    if (info->index == 1 || info->index == 2)
        m_api->moduleVersion(version);
    else if (info->index == 3)
        m_api->driverVersion(version);
    return 0;
}

int32_t CameraClassUsbAbsBase::ioctl(uint32_t code, const void* inBuffer, int32_t inSize,
                                     void* outBuffer, int32_t* outSize)
{
    switch (getIoctlGroup(code)) {
    case 1:
    case 2: {
        const int32_t result = m_api->firmwareIoctl(code, inBuffer, inSize, outBuffer, outSize);
        if (result == E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED || result == E_NOT_IMPLEMENTED)
            return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
        if (!CLASS_CHECK(result))
            return result;
        if (code == kFirmwareResetIoctl) {
            m_params->markAllPending();
            m_api->reinit();
        }
        return result;
    }
    case 3:
        if (code == 0x200) {
            const int32_t checked = checkIoctlBuffers(nullptr, 0, outBuffer, outSize, 0, 4);
            if (!CLASS_CHECK(checked))
                return checked;
            const int32_t count = kFileCount;
            std::memcpy(outBuffer, &count, 4);
            *outSize = 4;
            return 0;
        }
        return fileInfo(outBuffer, outSize);
    case 9:
        if (!inBuffer && inSize == 0 && !outBuffer && outSize) {
            *outSize = 0;
            return 0;
        }
        return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
    default:
        return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
    }
}
