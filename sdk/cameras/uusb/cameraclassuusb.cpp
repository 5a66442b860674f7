/*
 * Brings up one USB camera and tells the SDK what it can do: opening, feature probing, image
 * modes, sensor data, limits and the starting state of the frame list. Camera access goes through
 * the protocol object, which the constructor creates and openDevice checks, so the methods that
 * read or write the camera need a successful openDevice first. initAfterOpen records the feature
 * flags and colour channels that readImageModes and initFrameList depend on. initFrameList copies
 * the camera's present settings into m_written, the baseline for later frame settings. Gains and
 * frame rates cross the protocol as integers scaled by 65536.
 */
#include "cameraclassuusb.h"

#include "Vexcam.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"
#include "cameras/common/scanner/scanner.h"
#include "cimillumination.h"
#include "cameras/common/cameraguid.h"
#include "common/base/errorcodes.h"
#include "uusbcamera.h"
#include "uusbcameratables.h"
#include "uusbclasslog.h"
#include "uusbdefaultsets.h"
#include "uusbfirmwareupdate.h"
#include "usbwireformat.h"
#include "uusbparameterbase.h"
#include "uusbpreprocessing.h"
#include "uusbsettings.h"

#include <cstring>
#include <new>

namespace {

constexpr uint64_t key(int32_t id)
{
    return UUsbParameterBase::key(id);
}

// Per axis: averaging when both factors agree, summing when only the first is above 1,
// subsampling when only the second is.
void setBinning(int32_t first, int32_t second, ValidValue<int32_t>& subsampling, ValidValue<int32_t>& averaging,
                ValidValue<int32_t>& summing)
{
    // A first factor above 1 that differs from the second counts as summing, whatever the second
    // is: 2 and 1 give summing 2, 2 and 2 averaging 2, 1 and 2 subsampling 2. Targets not chosen
    // keep the caller's value.
    if (first > 1) {
        if (second == first)
            averaging = {first, true};
        else
            summing = {first, true};
    } else if (second > 1) {
        subsampling = {second, true};
    }
}

} // namespace

CameraClassUUsb::CameraClassUUsb(uint64_t handle, const char* identifier) : AbstractCamera(handle)
{
    // m_identifier starts zeroed and its last byte is not written here, so an identifier that had
    // to be cut is still terminated.
    if (identifier)
        std::strncpy(m_identifier, identifier, sizeof m_identifier - 1);
    initFrameRecord(m_written, 2);
    // A constructor cannot return an error, so a null result is left for openDevice to report.
    m_protocol = UUsbCamera::create(1, 0, 0);
}

CameraClassUUsb::~CameraClassUUsb()
{
    if (m_protocol)
        m_protocol->release();
    delete m_customerSettings;
}

int32_t CameraClassUUsb::release()
{
    // The object must come from new, and no member may be touched after this call.
    delete this;
    return E_OK;
}

int32_t CameraClassUUsb::closeDevice()
{
    return m_protocol ? m_protocol->close() : E_OK;
}

int32_t CameraClassUUsb::getDefaultParameterSet(const char** text, int32_t* length)
{
    if (!text || !length)
        return UUSB_FAIL(E_GENERAL_POINTER_ZERO);
    // Relies on the channel count read by initAfterOpen. Counts other than 1 and 4 have no default
    // set, and the lengths leave out the terminating zero.
    if (m_colourChannels == 4) {
        *text = kUUsbDefaultSetColour;
        *length = int32_t(sizeof kUUsbDefaultSetColour - 1);
    } else if (m_colourChannels == 1) {
        *text = kUUsbDefaultSetMonochrome;
        *length = int32_t(sizeof kUUsbDefaultSetMonochrome - 1);
    } else {
        return UUSB_FAIL(E_UUSBCAM_NO_IMAGE_PROCESSING_CONFIG);
    }
    return E_OK;
}

int32_t CameraClassUUsb::readParameter(int32_t id, int32_t& value, int32_t query)
{
    return m_protocol->getIntParameter(key(id), value, query);
}

int32_t CameraClassUUsb::writeParameter(int32_t id, int32_t value)
{
    return m_protocol->setIntParameter(key(id), value);
}

// length is a local copy, so a size written back by the protocol object does not reach the caller;
// initFrameList calls the protocol object directly where it needs that size.
int32_t CameraClassUUsb::protocolIoctl(uint32_t code, void* buffer, uint32_t length)
{
    return m_protocol->ioctl(code, buffer, &length, nullptr, nullptr);
}

int32_t CameraClassUUsb::createPreProcessing(UUsbPreProcessing** out)
{
    *out = new (std::nothrow) UUsbPreProcessing;
    return *out ? E_OK : E_UUSBCAM_CREATE_PREPROCESSING;
}

UUsbFirmwareUpdate* CameraClassUUsb::createFirmwareUpdate()
{
    char serial[64] = {};
    getSerialFromGuid(m_identifier, serial, sizeof serial);
    return new (std::nothrow) UUsbFirmwareUpdate(this, *m_protocol, serial);
}

int32_t CameraClassUUsb::openDevice()
{
    if (!m_protocol)
        return UUSB_FAIL(E_UUSBCAM_ALLOC_FIRMWARE_UPDATE_HANDLER);
    // Both helpers are created through virtual methods and before the camera is opened, so an
    // allocation failure shows up while the device is still untouched.
    UUsbPreProcessing* preProcessing = nullptr;
    int32_t result = createPreProcessing(&preProcessing);
    if (!UUSB_CHECK(result))
        return result;
    m_preProcessing.reset(preProcessing);
    m_firmwareUpdate.reset(createFirmwareUpdate());
    if (!m_firmwareUpdate)
        return UUSB_FAIL(E_UUSBCAM_ALLOC_FIRMWARE_UPDATE_HANDLER);
    UUsbCameraRecord record{};
    getSerialFromGuid(m_identifier, record.serialNumber, sizeof record.serialNumber);
    getModelFromGuid(m_identifier, record.product, sizeof record.product);
    result = m_protocol->open(&record);
    if (!UUSB_CHECK(result))
        return result;
    result = initAfterOpen(record);
    if (!UUSB_CHECK(result))
        return result;
    // Registered last, so that events find the feature flags, channel count and base gain already
    // set. The lambda holds a bare this and must not be called once the object is gone.
    return m_protocol->setEventCallback(
        [this](int32_t id, uint32_t a, int32_t b, int32_t c) { cameraEventCallback(id, a, b, c); });
}

int32_t CameraClassUUsb::initAfterOpen(const UUsbCameraRecord& record)
{
    // These flags decide later which parameters initFrameList reads and applyFrameSettings writes.
    m_roiSupported = m_protocol->hasParameter(key(UsbWire::ParamRoi));
    m_frameRateSupported = m_protocol->hasParameter(key(UsbWire::ParamFrameRate));
    int32_t result = setCameraString(0, record.product);
    if (!UUSB_CHECK(result))
        return result;
    char text[64] = {};
    result = protocolIoctl(0x1007, text, sizeof text);
    if (!UUSB_CHECK(result))
        return result;
    // The reply may fill all 64 bytes, so the last one is forced to zero before the text is used
    // as a string.
    text[63] = '\0';
    result = setCameraString(2, text);
    if (!UUSB_CHECK(result))
        return result;
    result = writeParameter(UsbWire::ParamExpand8To12, 0);
    if (!UUSB_CHECK(result))
        return result;
    // Has to precede readImageModes, which hands the channel count to uusbProcessingSelectors for
    // each mode.
    result = readParameter(3, m_colourChannels);
    if (!UUSB_CHECK(result))
        return result;
    int32_t gain = 0;
    // A camera whose base gain cannot be read still opens, with factor 1.0; a raw value of 98304
    // gives 1.5.
    m_baseGain = UUSB_CHECK(readParameter(5, gain)) ? gain / 65536.0 : 1.0;
    m_customerSettings = new (std::nothrow) CustomerSettingsUUsb(this);
    if (!m_customerSettings)
        return UUSB_FAIL(E_UUSBCAM_ALLOC_CUSTOMER_SETTINGS);
    return addGroup(m_customerSettings, 11);
}

// readImageModes asks for this only where bitsPerPixel is 9 or more and secondBits at most 8; an
// override can select another kind for those modes.
int32_t CameraClassUUsb::getExpandKind()
{
    return 0;
}

// Gets the list itself, so an override can add several modes or none for one camera mode. The
// unnamed argument is the number of camera modes.
int32_t CameraClassUUsb::addImageMode(ImageModeList& modes, SImageModeParameter& mode, int32_t)
{
    modes.push_back(mode);
    return E_OK;
}

// Switches the camera through its modes one by one and reads back the parameters describing each.
// The camera is left in the last mode, which is why the current mode has to be read again rather
// than assumed, as initFrameList does.
int32_t CameraClassUUsb::readImageModes(ImageModeList& modes, int32_t& shadingIndex)
{
    int32_t redOffset = 0;
    int32_t result = protocolIoctl(0x1001, &redOffset, 4);
    if (!UUSB_CHECK(result))
        return result;
    int32_t maximum = 0;
    result = readParameter(UsbWire::ParamCameraMode, maximum, 2);
    if (!UUSB_CHECK(result))
        return result;
    // The unsigned comparison also rejects negative values, as -1 becomes 0xFFFFFFFF, and
    // 0x7FFFFFFF, for which maximum + 1 would overflow.
    if (uint32_t(maximum) > 0x7FFFFFFEu)
        return UUSB_FAIL(E_UUSBCAM_CONFIG_IMAGE_MODES_NUM);
    const int32_t count = maximum + 1;
    ImageModeList list;
    for (int32_t i = 0; i < count; ++i) {
        result = writeParameter(UsbWire::ParamCameraMode, i);
        // The order is fixed because v is used by position: width, height, first factor in x and
        // y, second factor in x and y, bitsPerPixel, secondBits.
        static const int32_t kIds[] = {103, 104, 110, 111, 112, 113, 108, 107};
        int32_t v[8] = {};
        // A failed mode switch skips the reads, which would otherwise describe the mode selected
        // before.
        for (int k = 0; k < 8 && result >= 0; ++k)
            result = readParameter(kIds[k], v[k]);
        if (!UUSB_CHECK(result))
            return result; // the partial list is dropped with `list`
        SImageModeParameter mode;
        mode.id = i;
        mode.resultWidth = {v[0], true};
        mode.resultHeight = {v[1], true};
        mode.scanImages = {1, true};
        mode.modeWord = redOffset;
        mode.bitsPerPixel = {v[6], true};
        mode.secondBits = {v[7], true};
        mode.preferredAcqMode = {3, true};
        // Both numbers are i, so applyRoi has nothing to rescale unless addImageMode stores a
        // different pair.
        mode.cameraData = std::make_shared<SImageModeCameraData>(SImageModeCameraData{i, i});
        // 12 bitsPerPixel with 8 secondBits asks getExpandKind; 12 with 12, or 8 with 8, gives 0.
        const int32_t expand = v[6] < 9 || v[7] > 8 ? 0 : getExpandKind();
        mode.expandKind = {expand, true};
        uusbProcessingSelectors(m_colourChannels, mode.preferredAcqMode.value, v[6], expand,
                                mode.colourArrangement);
        // setBinning sets at most one factor per axis, so the others must start at 1 to be neutral
        // in products such as modeKind below and the sizes in roiMetadata.
        mode.subsamplingX = mode.subsamplingY = mode.averagingX = mode.averagingY = {1, true};
        mode.summingX = mode.summingY = {1, true};
        setBinning(v[2], v[4], mode.subsamplingX, mode.averagingX, mode.summingX);
        setBinning(v[3], v[5], mode.subsamplingY, mode.averagingY, mode.summingY);
        mode.modeKind = {mode.summingX.value * mode.summingY.value != 1 ? 1 : 0, true};
        result = addImageMode(list, mode, count);
        if (!UUSB_CHECK(result))
            return result;
    }
    // Results are published only after every mode was read, so a failure part way leaves
    // m_redOffset and the caller's list unchanged.
    m_redOffset = redOffset;
    modes.insert(modes.end(), list.begin(), list.end());
    shadingIndex = -1;
    return E_OK;
}

int32_t CameraClassUUsb::readSensorData(SensorData& sensor)
{
    int32_t v[4] = {};
    int32_t result = E_OK;
    // Parameters 1 to 4 are width, height, colour channels and bits, in that order. The first
    // failure ends the loop and, below, the whole call before sensor is touched.
    for (int k = 0; k < 4 && result >= 0; ++k)
        result = readParameter(k + 1, v[k]);
    int32_t redOffset = 0;
    int32_t level = 0;
    if (result >= 0)
        result = protocolIoctl(0x1001, &redOffset, 4);
    if (result >= 0)
        result = protocolIoctl(0x1003, &level, 4);
    if (!UUSB_CHECK(result))
        return result;
    sensor.width = v[0];
    sensor.height = v[1];
    sensor.colorChannels = v[2];
    sensor.redOffset = redOffset;
    sensor.bits = v[3];
    sensor.frequencyCount = 1;
    sensor.frequencies[0] = 24000000;
    sensor.pixelSizeX = 2.2;
    sensor.pixelSizeY = 2.2;
    char name[64] = {};
    // The name has three sources in falling order: the camera's text, the stored SensorName value
    // and a fixed text. A missing name therefore does not fail the call.
    if (protocolIoctl(0x1005, name, sizeof name) >= 0) {
        name[63] = '\0'; // the camera's text need not be terminated
    } else {
        // Offers 63 of the 64 bytes to keep room for the terminator; the returned length is
        // bounded again before it serves as an index.
        uint32_t length = sizeof name - 1;
        if (getPersistentValue("SensorName", name, length) >= 0)
            name[std::min<uint32_t>(length, 63)] = '\0';
        else
            std::strcpy(name, "uUSB Sensor");
    }
    // Copies as many bytes as sensor.name holds, so that field must not be larger than the 64-byte
    // local buffer.
    std::memcpy(sensor.name, name, sizeof sensor.name);
    sensor.name[sizeof sensor.name - 1] = '\0';
    return E_OK;
}

int32_t CameraClassUUsb::readCameraProperties(CameraPropertyRecord& record, int32_t)
{
    record.hasCooling = false;
    record.hasVentilation = false;
    record.hasBlackLines = m_protocol->hasParameter(key(UsbWire::ParamBlackLines));
    record.baseGain = {m_baseGain, true};
    record.further[0] = 0;
    record.further[1] = 4;
    // Illumination and z control are optional: when init fails, the object is dropped, the
    // record's field stays as it was and the call goes on.
    auto illumination = std::make_shared<CimIllumination>(*m_protocol);
    if (UUSB_CHECK(illumination->init()))
        record.illumination = illumination;
    auto zControl = std::make_shared<CimZControl>(*m_protocol);
    if (UUSB_CHECK(zControl->init()))
        record.zControl = zControl;
    int32_t factors[3] = {};
    const int32_t result = protocolIoctl(0x1002, factors, sizeof factors);
    // The record gets usable balance factors even here, but the error is still returned and the
    // trigger outputs below are not probed.
    if (!UUSB_CHECK(result)) {
        const double fallback[3] = {1.5, 1.0, 1.28};
        for (int k = 0; k < 3; ++k)
            record.defaultColourBalance[k] = {fallback[k], true};
        return result;
    }
    for (int k = 0; k < 3; ++k)
        record.defaultColourBalance[k] = {factors[k] / 65536.0, true};
    for (int t = 0; t < 3; ++t) {
        // Relies on the three trigger output parameters having consecutive numbers. The flags also
        // gate the reads in initFrameList and the writes in applyFrameSettings.
        m_triggerOutputSupported[t] = m_protocol->hasParameter(key(UsbWire::ParamTriggerOutput1 + t));
        if (m_triggerOutputSupported[t]) {
            record.triggerOutputs[t].count = 4;
            for (int k = 0; k < 4; ++k)
                record.triggerOutputs[t].modes[k] = k;
        }
    }
    return E_OK;
}

int32_t CameraClassUUsb::setIntParameterInCamera(uint32_t id, int32_t value)
{
    if (id != ParameterIdCameraFeaturesBlackLines)
        return UUSB_FAIL(E_UUSBCAM_SET_INT_PARAM_IN_CAM_ID);
    return writeParameter(UsbWire::ParamBlackLines, value);
}

int32_t CameraClassUUsb::getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values, int32_t)
{
    if (query < 0 || query > 2)
        return UUSB_FAIL(E_UUSBCAM_PARAM_QUERY);
    if (id != ParameterIdCameraFeaturesBlackLines)
        return UUSB_FAIL(E_UUSBCAM_GET_INT_PARAM_FROM_CAM_ID);
    // Writes one value whatever the query, so values needs room for a single integer.
    return readParameter(UsbWire::ParamBlackLines, *values, query);
}

int32_t CameraClassUUsb::getRoiLimits(FrameRecord& minimum, FrameRecord& maximum, int32_t* minimumSize)
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t result = readParameter(1, width);
    if (result >= 0)
        result = readParameter(2, height);
    UUSB_CHECK(result);
    minimum.roiX = minimum.roiY = 0;
    minimum.roiWidth = minimum.roiHeight = 2;
    // The highest start leaves room for the smallest ROI: a width of 640 allows starts up to 638.
    maximum.roiX = width - 2;
    maximum.roiY = height - 2;
    maximum.roiWidth = width;
    maximum.roiHeight = height;
    minimumSize[0] = minimumSize[1] = 2;
    return result;
}

// The outputs are written only after both reads succeeded. A raw value of 1966080 is a rate of
// 30.0.
int32_t CameraClassUUsb::getFrameRateLimits(double* minimum, double* maximum)
{
    int32_t low = 0;
    int32_t high = 0;
    int32_t result = readParameter(UsbWire::ParamFrameRate, low, 1);
    if (result >= 0)
        result = readParameter(UsbWire::ParamFrameRate, high, 2);
    if (!UUSB_CHECK(result))
        return result;
    *minimum = low / 65536.0;
    *maximum = high / 65536.0;
    return E_OK;
}

int32_t CameraClassUUsb::readFrameDefaults(FrameRecord& minimum, FrameRecord& maximum)
{
    int32_t exposure[2] = {};
    int32_t gain[2] = {};
    int32_t result = readParameter(UsbWire::ParamExposureUs, exposure[0], 1);
    if (result >= 0)
        result = readParameter(UsbWire::ParamExposureUs, exposure[1], 2);
    if (result >= 0)
        result = readParameter(UsbWire::ParamGain, gain[0], 1);
    if (result >= 0)
        result = readParameter(UsbWire::ParamGain, gain[1], 2);
    if (!UUSB_CHECK(result))
        return result;
    // General defaults go in first, so that the camera's own ranges can replace them below.
    initFrameRecord(minimum, 0);
    initFrameRecord(maximum, 1);
    minimum.exposureUs = exposure[0];
    maximum.exposureUs = exposure[1];
    minimum.gain = gain[0] / 65536.0;
    maximum.gain = gain[1] / 65536.0;
    minimum.imageMode = 0;
    // Needs the image modes to be loaded already, as the limit is the index of the last one.
    maximum.imageMode = int32_t(imageModes().size()) - 1;
    // Zero is allowed because startForFrame takes a zero repetition product as a request for live
    // acquisition.
    minimum.repetitions = 0;
    maximum.repetitions = 0x7FFFFFFE;
    minimum.testPattern = 0;
    maximum.testPattern = 108;
    if (getScanner()) {
        minimum.scannerX = minimum.scannerY = minimum.scannerEnable = 0;
        maximum.scannerX = maximum.scannerY = 255;
        maximum.scannerEnable = 1;
    }
    return E_OK;
}

int32_t CameraClassUUsb::initFrameList()
{
    int32_t value = 0;
    int32_t result = readParameter(UsbWire::ParamExposureUs, value);
    // m_written has to mirror the camera: applyFrameSettings skips a value equal to the one kept
    // here, so a stale entry would suppress a write that is needed.
    if (result >= 0)
        m_written.exposureUs = value;
    if (result >= 0 && (result = readParameter(UsbWire::ParamCameraMode, value)) >= 0)
        m_written.imageMode = value;
    if (result >= 0 && (result = readParameter(UsbWire::ParamGain, value)) >= 0)
        m_written.gain = value / 65536.0;
    if (result >= 0 && m_frameRateSupported && (result = readParameter(UsbWire::ParamFrameRate, value)) >= 0)
        m_written.frameRate = value / 65536.0;
    if (!UUSB_CHECK(result))
        return result;
    // Doubles as the probe for test pattern support; a failed read leaves the feature off and does
    // not end the call.
    if (UUSB_CHECK(readParameter(UsbWire::ParamTestPattern, value))) {
        m_testPatternSupported = true;
        uusbTestPatternToSdk(value, &m_written.testPattern);
    }
    if (m_roiSupported) {
        int32_t roi[4] = {};
        result = m_protocol->getParameterArray(key(UsbWire::ParamRoi), roi, 4, 0);
        if (!UUSB_CHECK(result))
            return result;
        setWrittenRoi(roi);
    }
    for (int t = 0; t < 3; ++t) {
        if (m_triggerOutputSupported[t] && (result = readParameter(UsbWire::ParamTriggerOutput1 + t, value)) >= 0)
            m_written.triggerOutputMode[t] = value;
    }
    if (!UUSB_CHECK(result))
        return result;

    FrameRecord minimum{};
    FrameRecord maximum{};
    result = readFrameDefaults(minimum, maximum);
    if (!UUSB_CHECK(result))
        return result;
    FrameListSetup setup;
    setup.frameCount = getScanner() ? 36 : 1;
    // A copy, so that active can be set for the list's frames without changing m_written.
    FrameRecord frameTemplate = m_written;
    frameTemplate.active = 1;
    setup.frameTemplate = &frameTemplate;
    if (m_roiSupported) {
        int32_t minimumSize[2] = {};
        getRoiLimits(minimum, maximum, minimumSize);
        setup.minimumRoiWidth = minimumSize[0];
        setup.minimumRoiHeight = minimumSize[1];
        setup.featureIds.insert(setup.featureIds.end(),
                                {ParameterIdFrameFeaturesRoiStartX, ParameterIdFrameFeaturesRoiStartY,
                                 ParameterIdFrameFeaturesRoiWidth, ParameterIdFrameFeaturesRoiHeight});
    }
    if (m_frameRateSupported) {
        result = getFrameRateLimits(&minimum.frameRate, &maximum.frameRate);
        if (!UUSB_CHECK(result))
            return result;
        setup.featureIds.push_back(ParameterIdFrameFeaturesFrameRate);
    }
    if (getScanner())
        setup.featureIds.insert(setup.featureIds.end(), {ParameterIdFrameFeaturesScannerPosX,
                                                         ParameterIdFrameFeaturesScannerPosY,
                                                         ParameterIdFrameFeaturesScannerEnable});
    if (m_testPatternSupported)
        setup.featureIds.push_back(ParameterIdFrameFeaturesTestPattern);
    // setup points to locals, which have to stay alive until setFrameList returns.
    setup.minimum = &minimum;
    setup.maximum = &maximum;
    // The cast is unchecked: the frame list manager of this class has to be a
    // FrameListManagerUserParameter.
    auto* frames = static_cast<FrameListManagerUserParameter*>(frameListManager());
    result = frames->setFrameList(setup);
    if (result >= 0)
        result = frames->setFeatureIds({ParameterIdFrameFeaturesExposureTimeUsec, ParameterIdFrameFeaturesGain,
                                        ParameterIdFrameFeaturesTestPattern});
    if (result >= 0)
        result = frames->setControlActive(1);
    if (!UUSB_CHECK(result))
        return result;
    if (m_testPatternSupported) {
        uint32_t codes[32] = {};
        uint32_t length = sizeof codes;
        // Narrows the range 0 to 108 to the patterns the camera reports, and a failure is ignored.
        // length comes back in bytes, so 12 means three codes; the loop is bounded by the array's
        // 32 entries too.
        if (m_protocol->ioctl(0x1006, codes, &length, nullptr, nullptr) >= 0 && length >= 4) {
            std::vector<int32_t> allowed;
            for (uint32_t i = 0; i < length / 4 && i < 32; ++i) {
                int32_t sdk = 0;
                if (uusbTestPatternToSdk(int32_t(codes[i]), &sdk))
                    allowed.push_back(sdk);
            }
            // An empty list is not passed on, which leaves the range limits in force.
            if (!allowed.empty())
                frames->setAllowedValues(allowed.data(), int32_t(allowed.size()));
        }
    }
    return E_OK;
}

// Returns null when the allocation fails; otherwise the defaults are loaded before the object is
// handed over.
FactorySettingsManager* CameraClassUUsb::createFactorySettings()
{
    auto* settings = new (std::nothrow) FactorySettingsUUsb(this);
    if (settings)
        settings->setDefaults();
    return settings;
}

// Null while there is no scanner, which the other methods use as their test for one. m_scanner
// keeps ownership.
Scanner* CameraClassUUsb::getScanner()
{
    return m_scanner.get();
}
