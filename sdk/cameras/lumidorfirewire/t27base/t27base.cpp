#include "t27base.h"

#include "Vexcam.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/camerafileinfo.h"
#include "common/base/errorcodes.h"
#include "cameras/common/framelists/framelistmanager.h"
#include "control1394memory.h"
#include "firec.h"
#include "firewirecommand.h"
#include "firmwareimages.h"
#include "framefeaturest27.h"
#include "t27images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kCameraFileCount = 0x200;
constexpr uint32_t kCameraFileRecord = 0x201;

const struct
{
    const char* name;
    uint32_t kind;
} kCameraFiles[] = {{"t27plus.dll", 1}, {"t1394bus_x64.sys", 3}};

// The embedded images without their terminators.
constexpr size_t kFirmwareLength = sizeof kT27Firmware - 1;
constexpr size_t kFpgaLength = sizeof kT27FpgaBitstream - 1;
constexpr size_t kIdRomLength = sizeof kT27IdRom - 1;

constexpr int32_t kNoDevice = kFireWireNoDevice;

// Property numbers of the two areas: start x, start y (minimum list), end x, end y (maximum list).
constexpr uint8_t kSensorAreaNumbers[4] = {64, 66, 65, 67};
constexpr uint8_t kActiveAreaNumbers[4] = {68, 70, 69, 71};
constexpr int32_t kMinimumList = 0x01000000;
constexpr int32_t kMaximumList = 0x02000000;

constexpr double kPixelSizeUm = 6.45;
constexpr int32_t kSensorBits = 14;
constexpr int32_t kSensorFrequencies[] = {12288000, 24576000};
constexpr double kColourFactors[3] = {1.468, 1.0, 2.041};
constexpr int32_t kTriggerInputModes = 6;
constexpr int32_t kTriggerOutputModes = 4;

// The areas of the first camera opened serve every FireWire camera of the process.
struct AreaCache
{
    std::mutex mutex;
    bool known = false;
    T27base::Area sensor{};
    T27base::Area active{};
};

AreaCache& areaCache()
{
    static AreaCache cache;
    return cache;
}

// The binning code of the vertical summing: 2 → 3, 3 → 1, 5 → 2.
int32_t summingYCode(int32_t summingY)
{
    switch (summingY) {
    case 2:
        return 3;
    case 3:
        return 1;
    case 5:
        return 2;
    default:
        return 0;
    }
}

} // namespace

T27base::T27base(uint64_t handle, const char* guidText, const ClassRecord& record, const T27ModelDescription& model)
    : LumidorFirewire(handle, record.guid, record.loaderMode != 0, guidText), m_record(record), m_model(model),
      m_scanner(this)
{}

T27base::~T27base()
{
    // The transport must not fill buffers that go with the pools.
    std::lock_guard<std::recursive_mutex> lock(m_acquisitionMutex);
    if (m_acquisitionRunning)
        stopAcquisition();
}

int32_t T27base::release()
{
    closeDevice();
    delete this;
    return E_OK;
}

int32_t T27base::closeDevice()
{
    int32_t result = kNoDevice;
    if (deviceGuid() != 0) {
        {
            std::lock_guard<std::recursive_mutex> lock(m_acquisitionMutex);
            if (m_acquisitionRunning)
                stopAcquisition();
        }
        result = resetImageModes();
        const int32_t closed = fireWireResult(FireC_CloseFrameTransfer(deviceGuid()));
        const int32_t scannerOff = m_scanner.enable(0);
        const int32_t left = disconnect();
        for (int32_t step : {closed, scannerOff, left})
            if (result >= 0)
                result = step;
    }
    if (frameListManager())
        frameListManager()->setControlActive(0);
    CLASS_CHECK(result);
    return result;
}

FrameListManager* T27base::createFrameListManager()
{
    return new (std::nothrow) CFrameFeaturesT27(deviceGuidPointer(), this);
}

CFrameFeaturesT27* T27base::frameFeatures() const { return dynamic_cast<CFrameFeaturesT27*>(frameListManager()); }

int32_t T27base::initFrameList()
{
    CFrameFeaturesT27* features = frameFeatures();
    if (!features)
        return CLASS_FAIL(E_FIRECAMV_NULLPOINTER);
    const int32_t result = features->loadFromCamera();
    if (!CLASS_CHECK(result))
        return result;
    return features->setControlActive(1);
}

int32_t T27base::reloadKeepingFrames()
{
    CFrameFeaturesT27* features = frameFeatures();
    return features ? features->reloadKeepingFrames() : E_OK;
}

int32_t T27base::getDefaultParameterSet(const char** text, int32_t* length)
{
    if (!text || !length)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    *text = m_model.defaultParameterSet;
    *length = m_model.defaultParameterSetLength;
    return E_OK;
}

int32_t T27base::queryArea(const uint8_t (&numbers)[4], Area* area)
{
    int32_t start[6] = {2, kMinimumList, numbers[0], 0, numbers[1], 0};
    int32_t result = fireWireResult(FireC_QueryFrame(deviceGuid(), start));
    int32_t end[6] = {2, kMaximumList, numbers[2], 0, numbers[3], 0};
    if (result >= 0)
        result = fireWireResult(FireC_QueryFrame(deviceGuid(), end));
    if (!CLASS_CHECK(result))
        return result;
    *area = {start[3], start[5], end[3], end[5]};
    return E_OK;
}

int32_t T27base::readAreas(Area* sensor, Area* active)
{
    if (deviceGuid() == 0 || !connected())
        return CLASS_FAIL(kNoDevice);
    AreaCache& cache = areaCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (!cache.known) {
        Area s{}, a{};
        int32_t result = queryArea(kSensorAreaNumbers, &s);
        if (result >= 0)
            result = queryArea(kActiveAreaNumbers, &a);
        if (result < 0)
            return result;
        cache.sensor = s;
        cache.active = a;
        cache.known = true;
    }
    *sensor = cache.sensor;
    *active = cache.active;
    return E_OK;
}

int32_t T27base::getShadingImageModeIndex() const
{
    int32_t index = -1;
    for (int32_t i = 0; i < m_model.modeCount; ++i)
        if (m_model.modes[i].shading)
            index = i;
    return index;
}

bool T27base::allowsKind(int32_t kind) const
{
    switch (m_record.modeKind) {
    case 1:
        return true;
    case 2:
        return kind == 2 || kind == 4;
    case 3:
        return kind == 3 || kind == 4;
    case 4:
        return kind == 4;
    default:
        return false;
    }
}

int32_t T27base::readImageModes(ImageModeList& modes, int32_t& shadingIndex)
{
    if (deviceGuid() == 0)
        return CLASS_FAIL(kNoDevice);
    if (loaderMode())
        return CLASS_FAIL(E_FIRECAMV_CAMERA_IN_LOADER_MODE);
    Area sensor{}, active{};
    const int32_t result = readAreas(&sensor, &active);
    if (result < 0)
        return result;
    const int32_t shading = getShadingImageModeIndex();
    if (shading >= 0 && !allowsKind(m_model.modes[shading].scannerKind))
        return CLASS_FAIL(E_FIRECAMV_SHADING_MODE_SKIPPED);

    for (int32_t i = 0; i < m_model.modeCount; ++i) {
        const T27ModeEntry& row = m_model.modes[i];
        if (row.bits != 8 && row.bits != 16)
            return CLASS_FAIL(E_FIRECAMV_INVALID_TRANSFERBITSPERPIXEL);
        if (!allowsKind(row.scannerKind))
            continue;
        const Area& area = row.flag ? sensor : active;
        const int32_t width = (area.x2 - area.x1) / row.stepXDivisor * row.stepXMultiplier;
        const int32_t height = (area.y2 - area.y1) / row.stepYDivisor * row.stepYMultiplier;

        auto t27 = std::make_shared<SImageModeParameterT27>();
        t27->useSensorArea = uint8_t(row.flag);
        t27->transferBits = row.bits;
        t27->compressed = row.bits != 16;
        t27->furtherValues[0] = row.valueA;
        t27->furtherValues[1] = row.valueB;
        t27->alignX = (row.stepXDivisor / 2 + 2 * row.stepXMultiplier) / row.stepXDivisor;
        t27->alignY = (row.stepYDivisor / 2 + 2 * row.stepYMultiplier) / row.stepYDivisor;
        t27->summingYCode = summingYCode(row.summingY);
        t27->acquisitionMode = row.acquisitionMode;

        SImageModeParameter mode;
        mode.id = i;
        mode.resultWidth = {width, true};
        mode.resultHeight = {height, true};
        mode.modeWord = getRedOffset();
        mode.bitsPerPixel = {kSensorBits, true};
        mode.secondBits = {16, true};
        mode.summingX = {row.summingX, true};
        mode.summingY = {row.summingY, true};
        mode.further = t27->summingYCode;
        mode.scanImages = {row.scanImages, true};
        mode.baseModeId = {row.scanImages >= 2 ? shading : -1, row.scanImages >= 2};
        mode.scanOutputScale = row.modeInteger;
        mode.pixelRatio = {row.pixelRatio[0], row.pixelRatio[1], row.pixelRatio[2], row.pixelRatio[3], true};
        std::copy(std::begin(row.colourArrangement), std::end(row.colourArrangement), mode.colourArrangement);
        mode.name = row.name;
        mode.preferredAcqMode = {row.acquisitionMode, true};
        if (row.width != 0 || row.height != 0) {
            mode.resultWidth.value = row.width;
            mode.resultHeight.value = row.height;
            mode.roiOffsetX = t27->alignX * (((width - row.width) >> 1) / t27->alignX);
            mode.roiOffsetY = t27->alignY * (((height - row.height) >> 1) / t27->alignY);
        }
        mode.cameraData = std::move(t27);
        if (m_scanner.isScanModeCalibrated(row.scanImages))
            modes.push_back(std::move(mode));
    }
    shadingIndex = shading;
    return E_OK;
}

const SImageModeParameterT27* T27base::t27Mode(const SImageModeParameter* mode)
{
    return mode ? static_cast<const SImageModeParameterT27*>(mode->cameraData.get()) : nullptr;
}

int32_t T27base::getRoiAlignment(int32_t modeId, int32_t* x, int32_t* y)
{
    if (!x || !y)
        return CLASS_FAIL(E_LUMIDOR_T27BASE_NULL_POINTER);
    const SImageModeParameterT27* mode = t27Mode(findImageMode(modeId));
    if (!mode)
        return CLASS_FAIL(E_LUMIDOR_T27BASE_NO_IMAGE_MODE);
    *x = mode->alignX;
    *y = mode->alignY;
    return E_OK;
}

int32_t T27base::readSensorData(SensorData& sensor)
{
    Area area{}, active{};
    const int32_t result = readAreas(&area, &active);
    if (result < 0)
        return result;
    sensor.width = area.x2 - area.x1;
    sensor.height = area.y2 - area.y1;
    sensor.pixelSizeX = kPixelSizeUm;
    sensor.pixelSizeY = kPixelSizeUm;
    sensor.bits = kSensorBits;
    sensor.frequencyCount = int32_t(std::size(kSensorFrequencies));
    std::copy(std::begin(kSensorFrequencies), std::end(kSensorFrequencies), sensor.frequencies);
    std::snprintf(sensor.name, sizeof sensor.name, "%s", m_model.sensorName);
    sensor.colorChannels = m_model.colourChannels;
    sensor.redOffset = getRedOffset();
    return E_OK;
}

int32_t T27base::readCameraProperties(CameraPropertyRecord& record, int32_t)
{
    record.triggerInputModeCount = kTriggerInputModes;
    for (int32_t i = 0; i < kTriggerInputModes; ++i)
        record.triggerInputModes[i] = i;
    for (CameraPropertyRecord::TriggerOutput& output : record.triggerOutputs) {
        output.count = kTriggerOutputModes;
        for (int32_t i = 0; i < kTriggerOutputModes; ++i)
            output.modes[i] = i;
    }
    record.hasTriggerOutputPin = true;
    record.hasTriggerInputPin = true;
    record.hasCooling = m_record.featureFlag != 0;
    record.hasVentilation = m_record.featureFlag != 0;
    record.hasBlackLines = false;
    record.blackShadingSupported = record.whiteShadingSupported = getShadingImageModeIndex() >= 0;
    record.baseGain = {1.0, true};
    for (int32_t i = 0; i < 3; ++i)
        record.defaultColourBalance[i] = {kColourFactors[i], true};
    return E_OK;
}

Scanner* T27base::getScanner() { return &m_scanner; }

int32_t T27base::scannerIoctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                              int32_t* outSize)
{
    return m_scanner.ioctl(code, inBuffer, inSize, outBuffer, outSize);
}

int32_t T27base::getCameraFileInfo(uint32_t code, const void*, int32_t, void* outBuffer, int32_t* outSize)
{
    if (code == kCameraFileCount && outBuffer && outSize && *outSize >= 4) {
        const int32_t count = int32_t(std::size(kCameraFiles));
        std::memcpy(outBuffer, &count, sizeof count);
        *outSize = int32_t(sizeof count);
        return E_OK;
    }
    auto* info = static_cast<Vexcam_SIoctlCameraFileInfo*>(outBuffer);
    if (code == kCameraFileRecord && info && outSize && *outSize >= int32_t(sizeof *info)
        && info->size == sizeof *info && info->index < std::size(kCameraFiles)) {
        info->kind = kCameraFiles[info->index].kind;
        std::memset(info->name, 0, sizeof info->name);
        std::strcpy(info->name, kCameraFiles[info->index].name);
        return E_OK;
    }
    return E_NOT_IMPLEMENTED;
}

int32_t T27base::getEmbeddedVersionInfo(int32_t component, uint8_t* record, int32_t size)
{
    if (!record || size < int32_t(kFireWireVersionRecordSize))
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    if (component == 0)
        parseFirmwareVersion(kT27Firmware, record);
    else if (component == 1 && inServiceMode())
        parseIdRomVersion(kT27IdRom, record);
    else
        return E_NOT_IMPLEMENTED;
    return E_OK;
}

int32_t T27base::loadComponent(int32_t component, const void* data, size_t length)
{
    if (component == 0)
        return data ? loadFirmwareIntoCamera(static_cast<const char*>(data), length)
                    : loadFirmwareIntoCamera(kT27Firmware, kFirmwareLength);
    if (component != 1)
        return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
    if (!data)
        return loadFpgaIntoCamera(reinterpret_cast<const uint8_t*>(kT27FpgaBitstream), kFpgaLength);
    const char* text = static_cast<const char*>(data);
    const std::string copy(text, strnlen(text, length));
    if (classifyFireWireImage(copy.c_str()) != FireWireImageKind::Fpga)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_WRONG_FPGA_CONTENT);
    const std::vector<uint8_t> bitstream = fpgaTextToBitstream(copy.data(), copy.size());
    return loadFpgaIntoCamera(bitstream.data(), bitstream.size());
}

int32_t T27base::getEmbeddedFirmware(EmbeddedFirmware& firmware)
{
    firmware = {kT27Firmware, kFirmwareLength};
    return E_OK;
}

int32_t T27base::getEmbeddedFpga(EmbeddedFpga& fpga)
{
    fpga = {reinterpret_cast<const uint8_t*>(kT27FpgaBitstream), kFpgaLength, kT27IdRom, kIdRomLength};
    return E_OK;
}

int32_t T27base::setCooling(int32_t value)
{
    uint8_t command[4] = {0x03, 0xAA, 0x55, 0x02};
    if (value != 0) {
        const double scaled = std::min(255.0, value / 10.0 * 255.0);
        const uint16_t level = uint16_t(255 - std::trunc(scaled + 0.5));
        command[1] = 0x11;
        command[2] = uint8_t(level);
        command[3] = uint8_t(level >> 8);
    }
    const int32_t result = operateFireWireCommand(deviceGuid(), {command, sizeof command, 1000, false}, nullptr);
    if (!CLASS_CHECK(result))
        return result;
    m_cooling = value;
    return E_OK;
}

int32_t T27base::setVentilation(bool on)
{
    PinRecord pins{};
    pins.level[2] = on ? PinOn : PinOff;
    const int32_t result = setOutputPins(pins);
    if (result >= 0)
        m_ventilation = on;
    return result;
}

int32_t T27base::restoreCameraFeatures()
{
    if (!m_record.featureFlag)
        return E_OK;
    int32_t result = setCooling(m_cooling);
    if (result >= 0)
        result = setVentilation(m_ventilation);
    if (result >= 0)
        result = setOutputPins({{PinOff, PinUnchanged, PinUnchanged, PinUnchanged}});
    CLASS_CHECK(result);
    return result;
}

int32_t T27base::readPin(bool input, int32_t* on)
{
    int32_t level = PinInvalid;
    PinRecord pins{};
    const int32_t result = input ? getInputPins(&level) : getOutputPins(pins);
    if (result < 0)
        return result;
    if (!input)
        level = pins.level[0];
    if (level == PinUnchanged || level == PinInvalid)
        return CLASS_FAIL(E_LUMIDOR_T27BASE_INVALID_PIN_LEVEL);
    *on = level == PinOn ? 1 : 0;
    return E_OK;
}

int32_t T27base::setIntParameterInCamera(uint32_t id, int32_t value)
{
    switch (id) {
    case ParameterIdCameraFeaturesCooling:
        return setCooling(value);
    case ParameterIdCameraFeaturesVentilation:
        return setVentilation(value != 0);
    case ParameterIdCameraFeaturesTriggerOutputPin:
        return setOutputPins({{value ? PinOn : PinOff, PinUnchanged, PinUnchanged, PinUnchanged}});
    default:
        return CLASS_FAIL(E_LUMIDOR_T27BASE_UNKNOWN_SET_PARAM);
    }
}

int32_t T27base::getIntParameterFromCamera(uint32_t id, int32_t, int32_t* values, int32_t)
{
    if (!values)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    switch (id) {
    case ParameterIdCameraFeaturesCooling:
        *values = m_cooling;
        return E_OK;
    case ParameterIdCameraFeaturesVentilation:
        *values = m_ventilation ? 1 : 0;
        return E_OK;
    case ParameterIdCameraFeaturesTriggerOutputPin:
        return readPin(false, values);
    case ParameterIdCameraFeaturesTriggerInputPin:
        return readPin(true, values);
    default:
        return CLASS_FAIL(E_LUMIDOR_T27BASE_UNKNOWN_GET_PARAM);
    }
}
