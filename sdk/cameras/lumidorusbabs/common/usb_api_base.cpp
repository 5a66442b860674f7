#include "usb_api_base.h"

#include "cameraclassmanagerusbabs.h"
#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "dynapi.h"
#include "tkbase.h"
#include "tkcriticalsection.h"
#include "usb_api_static.h"
#include "usb_firmwareupdate.h"
#include "usbabsmodeltable.h"
#include "usbabsrecordfields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void OptiluxParams::markAllPending()
{
    exposureTime.markPending();
    pixelType.markPending();
    gain.markPending();
    resolution.markPending();
    triggerInputMode.markPending();
    triggerOutputMode.markPending();
}

namespace {

// Function ids of the camera module.
constexpr uint64_t kFunctionResolution = 0;
constexpr uint64_t kFunctionPixelType = 1;
constexpr uint64_t kFunctionGainCaps = 4;
constexpr uint64_t kFunctionExposureCaps = 8;
constexpr uint64_t kFunctionCooling = 128;
constexpr uint64_t kFunctionCoolingSetting = 0x100000000000ull;
constexpr uint64_t kFunctionGainRegister = 1024;
constexpr uint64_t kFunctionLimit = 0x8000;
constexpr uint64_t kFunctionPorts = 0x20000;

// Module codes of a connection.
constexpr int32_t kNotListed = 1280;
constexpr int32_t kBeyondList = 1282;
constexpr int32_t kOccupied = 1042;
constexpr int32_t kResolutionMismatch = 109;
constexpr int32_t kNoResolutionEntry = 3;

constexpr int32_t kDefaultImageTimeoutMs = 10000;
constexpr uint32_t kReconnectPauseMs = 250;
constexpr int32_t kPortRecordSize = 12;
constexpr int32_t kCoolingRecordSize = 64;
constexpr uint16_t kPortInputBit = 0x10;
constexpr uint16_t kPortOutputBit = 0x01;
constexpr uint8_t kPortTriggerModeBit = 0x20;

struct Format
{
    uint32_t code;
    uint32_t bits;
    uint32_t channels;
};

constexpr Format kPixelTypes[] = {
    {0x01080001, 8, 1},  {0x01100003, 10, 1}, {0x01100005, 12, 1}, {0x01100007, 16, 1},
    {0x0110022A, 14, 4}, {0x01080008, 8, 4},  {0x0110000C, 10, 4}, {0x01100010, 12, 4},
    {0x01100220, 14, 1}, {0x01100239, 16, 4},
};

constexpr Format kColourTypes[] = {
    {1, 8, 1},    {3, 10, 1},  {5, 12, 1},  {7, 16, 1},    {544, 14, 1},
    {8, 8, 4},    {12, 10, 4}, {16, 12, 4}, {554, 14, 4},  {569, 16, 4},
};

// A 16-bit port record with a 32-bit tail.
void portRecord(unsigned char* record, int16_t port, uint16_t flags, uint16_t value, uint16_t mode)
{
    std::memset(record, 0, kPortRecordSize);
    putRecordWord16(record, static_cast<uint16_t>(port));
    putRecordWord16(record + 2, flags);
    putRecordWord16(record + 4, value);
    putRecordWord16(record + 6, mode);
}

// The current trigger mode of an output port record: 1 or 2, 0 in manual mode.
uint16_t outputTriggerMode(const unsigned char* record)
{
    if (!(record[2] & kPortTriggerModeBit))
        return 0;
    return recordWord16(record + 4) == 1 ? 1 : 2;
}

// Ranges of three 32-bit values behind a 32-bit count; false when the record is too short.
bool parseRanges(const std::vector<unsigned char>& caps, std::vector<uint32_t>& values)
{
    if (caps.size() < 4)
        return false;
    const uint32_t count = recordWord32(caps.data());
    if (count == 0 || count > (caps.size() - 4) / 12)
        return false;
    values.resize(count * 3);
    for (uint32_t i = 0; i < count * 3; ++i)
        values[i] = recordWord32(caps.data() + 4 + 4 * i);
    // Ranges (lower, upper, step) come ascending; an inverted or unordered list is no range at all.
    for (uint32_t i = 0; i < count; ++i) {
        if (values[3 * i] > values[3 * i + 1] || (i > 0 && values[3 * i] < values[3 * i - 2]))
            return false;
    }
    return true;
}

int32_t roundToInt(double value) { return static_cast<int32_t>(std::lround(value)); }

uint32_t alignDown(uint32_t value, uint32_t step) { return step ? value / step * step : value; }

} // namespace

OptiluxApiBase::OptiluxApiBase(const UsbAbsModelRecord* model, uint32_t serial)
    : m_gainMin(model ? model->gainMin : 1.0),
      m_gainMax(model ? model->gainMax : 1.0),
      m_serial(serial),
      m_model(model)
{
}

OptiluxApiBase::~OptiluxApiBase()
{
    delete m_updater;
    m_capsMutex.lock();
    m_exposureRanges.clear();
    m_capsMutex.unlock();
    m_imageMutex.lock();
    for (const HandedOut& out : m_handedOut)
        optiluxReleaseImage(out.image, out.header, out.cameraIndex);
    m_handedOut.clear();
    m_imageMutex.unlock();
}

int32_t OptiluxApiBase::pixelTypeFormat(uint32_t code, uint32_t* bits, uint32_t* channels)
{
    for (const Format& format : kPixelTypes) {
        if (format.code == code) {
            *bits = format.bits;
            *channels = format.channels;
            return 0;
        }
    }
    return E_USB_API_BASE_UNSUPPORTED_PIXELTYPE;
}

int32_t OptiluxApiBase::pixelTypeFor(uint32_t bits, uint32_t channels, uint32_t* code)
{
    if (channels != 1 && channels != 4)
        return E_USB_API_BASE_NUM_CHANNELS_INVALID;
    if (bits == 16 && channels == 1)
        return E_USB_API_BASE_NUM_CHANNELS_INVALID;
    for (const Format& format : kPixelTypes) {
        if (format.bits == bits && format.channels == channels) {
            *code = format.code;
            return 0;
        }
    }
    return E_USB_API_BASE_UNSUPPORTED_BITDEPTH;
}

int32_t OptiluxApiBase::colourTypeFormat(uint32_t colourType, uint32_t* bits, uint32_t* channels)
{
    if (colourType < 0x1000000 || colourType > 0x1FFFFFF)
        return E_USB_API_BASE_UNEXPECTED_IMG_TYPE;
    for (const Format& format : kColourTypes) {
        if (format.code == (colourType & 0xFFFF)) {
            *bits = format.bits;
            *channels = format.channels;
            return 0;
        }
    }
    return E_USB_API_BASE_UNEXPECTED_IMG_ID;
}

int32_t OptiluxApiBase::imageWaitStatus(int32_t moduleError)
{
    switch (moduleError) {
    case 258: return 4;
    case 524:
    case 1089: return 2;
    case 1060: return 6;
    case 1280: return 5;
    case 1281: return 1;
    case 1544: return 3;
    default: return 8;
    }
}

// The module's own report of a failed call decides: no error means the call did its job.
int32_t OptiluxApiBase::confirmedFailure(int32_t code) const
{
    const int32_t error = optiluxGetLastError(m_cameraIndex);
    return error == 0 || optiluxIsNoError(error) ? 0 : CLASS_FAIL(code);
}

double OptiluxApiBase::gainScale() const
{
    TKCriticalSectionAutoBlock listed(&usbAbsListLock());
    return 1000.0 * cameraScaleFactor(m_cameraIndex);
}

bool OptiluxApiBase::readCaps(uint64_t id, std::vector<unsigned char>& buffer) const
{
    uint32_t size = 0;
    buffer.clear();
    if (!optiluxGetFunctionCaps(id, nullptr, &size, m_cameraIndex) || size == 0)
        return false;
    buffer.assign(size, 0);
    if (!optiluxGetFunctionCaps(id, buffer.data(), &size, m_cameraIndex)) {
        buffer.clear();
        return false;
    }
    buffer.resize(std::min<std::size_t>(size, buffer.size()));
    return true;
}

int32_t OptiluxApiBase::connect()
{
    const int32_t moduleCode = connectSteps();
    if (moduleCode == 0)
        return 0;
    if (m_cameraIndex != 255)
        disconnect();
    return CLASS_FAIL(moduleCode == kOccupied ? E_USB_API_BASE_ALREADY_OCCUPIED
                                              : E_USB_API_BASE_CONNECT_FAILED);
}

// 0 or the module code that ended the connection; the camera index is set once it is open.
int32_t OptiluxApiBase::connectSteps()
{
    unsigned char record[kUsbAbsListRecordSize];
    int32_t index;
    {
        // The poll thread may rebuild the list at any time: what is needed is copied here.
        TKCriticalSectionAutoBlock locked(&usbAbsListLock());
        index = findCameraIndex(m_model->modelCode, m_serial);
        if (index < 0)
            return kNotListed;
        const unsigned char* listed = cameraListRecord(index);
        if (!listed || index > 254)
            return kBeyondList;
        std::memcpy(record, listed, sizeof record);
    }
    if (!optiluxInitCamera(index, m_serial)) {
        const int32_t error = optiluxGetLastError(index);
        if (error != 0 && !optiluxIsNoError(error))
            return error;
    }
    m_cameraIndex = static_cast<uint8_t>(index);
    uint32_t heartBeat = 0;
    if (!optiluxHeartBeatCfg(&heartBeat, m_cameraIndex)) {
        const int32_t error = optiluxGetLastError(m_cameraIndex);
        return error != 0 ? error : 1;
    }

    m_colour = (recordWord32(record + 68) >> 25) & 1;
    std::vector<unsigned char> caps;
    m_hasGainCaps = false;
    if (readCaps(kFunctionGainCaps, caps) && caps.size() >= 4) {
        const uint16_t count = recordWord16(caps.data() + 2);
        if (count > 0 && caps.size() >= 4 + 12u * count) {
            const double scale = gainScale();
            const uint32_t lowest = recordWord32(caps.data() + 4 + 4);
            const uint32_t highest = recordWord32(caps.data() + 4 + 12 * (count - 1) + 8);
            const double gainMin = std::max(m_model->gainMin, lowest / scale);
            const double gainMax = std::min(m_model->gainMax, highest / scale);
            // A range the model's own limits leave empty is no range: the model's stays.
            if (gainMin <= gainMax) {
                m_gainMin = gainMin;
                m_gainMax = gainMax;
                m_hasGainCaps = true;
            }
        }
    }

    // The limit of function 0x8000 goes to its largest allowed value.
    std::vector<uint32_t> limits;
    if (readCaps(kFunctionLimit, caps) && parseRanges(caps, limits)) {
        unsigned char value[4] = {};
        uint32_t size = sizeof value;
        const uint32_t upper = limits[limits.size() - 2];
        if (optiluxGetFunction(kFunctionLimit, value, &size, nullptr, 0, m_cameraIndex) &&
            recordWord32(value) != upper) {
            putRecordWord32(value, upper);
            optiluxSetFunction(kFunctionLimit, value, sizeof value, m_cameraIndex);
        }
    }

    findPorts();
    writeOutputPin(false);

    delete m_updater;
    m_updater = new OptiluxFirmwareUpdate(m_cameraIndex, record);

    m_appliedExposure = -1;
    m_requestedExposure = -1;
    readExposureCaps();
    readCaps(kFunctionPixelType, m_pixelTypeCaps);
    readCaps(kFunctionResolution, m_sensorCaps);
    m_coolingScale = 0;
    if (readCaps(kFunctionCooling, m_coolingCaps) && m_coolingCaps.size() >= 3) {
        m_coolingScale = recordWord16(m_coolingCaps.data());
        m_coolingDefault = m_coolingCaps[2];
    }
    readCaps(kFunctionCoolingSetting, m_coolingSettingCaps);
    mergeExtraExposure();
    if (readCaps(kFunctionGainRegister, caps) && caps.size() >= 6) {
        m_gainRegisterLimits[0] = recordWord16(caps.data());
        m_gainRegisterLimits[1] = recordWord16(caps.data() + 2);
        m_gainRegisterBase = recordWord16(caps.data() + 4);
    }
    setGain(1.0, 8);
    return 0;
}

// The first input port whose state can be read and the first output port.
void OptiluxApiBase::findPorts()
{
    m_inputPort = -1;
    m_outputPort = -1;
    std::vector<unsigned char> caps;
    if (!readCaps(kFunctionPorts, caps) || caps.size() < 2)
        return;
    const uint16_t count = recordWord16(caps.data());
    for (uint16_t i = 0; i < count && caps.size() >= 2 + 4u * (i + 1); ++i) {
        const int16_t port = static_cast<int16_t>(recordWord16(caps.data() + 2 + 4 * i));
        const uint16_t flags = recordWord16(caps.data() + 4 + 4 * i);
        unsigned char record[kPortRecordSize];
        if ((flags & kPortInputBit) && m_inputPort < 0 && readPort(port, record) == 0)
            m_inputPort = port;
        if ((flags & kPortOutputBit) && m_outputPort < 0)
            m_outputPort = port;
    }
}

int32_t OptiluxApiBase::readPort(int16_t port, unsigned char* record) const
{
    if (port < 0)
        return 1;
    unsigned char parameter[2];
    putRecordWord16(parameter, static_cast<uint16_t>(port));
    uint32_t size = kPortRecordSize;
    std::memset(record, 0, kPortRecordSize);
    return optiluxGetFunction(kFunctionPorts, record, &size, parameter, sizeof parameter,
                              m_cameraIndex)
               ? 0
               : 1;
}

void OptiluxApiBase::readExposureCaps()
{
    std::vector<unsigned char> caps;
    std::vector<uint32_t> values;
    const bool read = readCaps(kFunctionExposureCaps, caps) && parseRanges(caps, values);
    m_capsMutex.lock();
    m_exposureRanges.clear();
    for (std::size_t i = 0; read && i + 2 < values.size(); i += 3)
        m_exposureRanges.push_back({values[i], values[i + 1], values[i + 2]});
    m_hasExposureCaps = read;
    m_capsMutex.unlock();
}

// The model's own range replaces what it overlaps of the camera's ranges.
void OptiluxApiBase::mergeExtraExposure()
{
    const UsbAbsExposureRange& extra = m_model->extraExposure;
    if (extra.count == 0)
        return;
    const Range added{static_cast<uint32_t>(extra.lower), static_cast<uint32_t>(extra.upper),
                      static_cast<uint32_t>(extra.step)};
    m_capsMutex.lock();
    if (m_hasExposureCaps) {
        std::vector<Range> merged;
        for (const Range& range : m_exposureRanges) {
            if (range.upper < added.lower || range.lower > added.upper) {
                merged.push_back(range);
                continue;
            }
            if (range.lower < added.lower)
                merged.push_back({range.lower, added.lower, range.step});
            if (range.upper > added.upper)
                merged.push_back({added.upper, range.upper, range.step});
        }
        merged.push_back(added);
        std::sort(merged.begin(), merged.end(),
                  [](const Range& a, const Range& b) { return a.lower < b.lower; });
        m_exposureRanges = merged;
    }
    m_capsMutex.unlock();
}

int32_t OptiluxApiBase::disconnect()
{
    const bool freed = optiluxFreeCamera(m_cameraIndex) != 0;
    m_cameraIndex = 255;
    m_capsMutex.lock();
    m_exposureRanges.clear();
    m_hasExposureCaps = false;
    m_hasGainCaps = false;
    m_capsMutex.unlock();
    return freed ? 0 : CLASS_FAIL(E_USB_API_BASE_FREE_CAMERA);
}

int32_t OptiluxApiBase::abortAcquisition()
{
    bool failed = !optiluxAbortGetImage(m_cameraIndex) && confirmedFailure(E_USB_API_BASE_ABORT_ACQUISITION);
    failed = (!optiluxSetCaptureMode(0, m_cameraIndex) &&
              confirmedFailure(E_USB_API_BASE_ABORT_ACQUISITION)) ||
             failed;
    return failed ? E_USB_API_BASE_ABORT_ACQUISITION : 0;
}

int32_t OptiluxApiBase::getImage(int32_t timeoutMs, uint32_t size, void** image, void** header)
{
    if (m_triggerInputActive)
        timeoutMs = -1;
    else if (timeoutMs == 0)
        timeoutMs = kDefaultImageTimeoutMs;
    void* data = nullptr;
    void* moduleHeader = nullptr;
    const uint8_t index = m_cameraIndex;
    if (!optiluxGetImage(&data, &moduleHeader, size, index, timeoutMs) || !data || !moduleHeader) {
        *image = nullptr;
        *header = nullptr;
        return imageWaitStatus(optiluxGetLastError(index));
    }
    m_imageMutex.lock();
    m_handedOut.push_back({data, moduleHeader, index});
    m_imageMutex.unlock();
    *image = data;
    *header = moduleHeader;
    return 0;
}

int32_t OptiluxApiBase::releaseImage(void* image)
{
    if (!image)
        return CLASS_FAIL(E_USB_API_BASE_NULLPOINTER);
    m_imageMutex.lock();
    const auto found = std::find_if(m_handedOut.begin(), m_handedOut.end(),
                                    [image](const HandedOut& out) { return out.image == image; });
    const bool known = found != m_handedOut.end();
    if (known) {
        optiluxReleaseImage(found->image, found->header, found->cameraIndex);
        m_handedOut.erase(found);
    }
    m_imageMutex.unlock();
    return known ? 0 : CLASS_FAIL(E_USB_API_BASE_NULLPOINTER);
}

int32_t OptiluxApiBase::fillImageHeader(UsbAbsImageLayout* layout, void* data,
                                        const void* moduleHeader)
{
    if (!layout || !data || !moduleHeader)
        return CLASS_FAIL(E_USB_API_BASE_NO_IMAGE);
    const auto* bytes = static_cast<const unsigned char*>(moduleHeader);
    const int32_t result = colourTypeFormat(recordWord32(bytes + 20), &layout->bits, &layout->channels);
    if (result != 0)
        return CLASS_FAIL(result);
    for (int i = 0; i < 4; ++i)
        layout->window[i] = recordWord32(bytes + 24 + 4 * i);
    layout->data = data;
    layout->headerLength = 0;
    return 0;
}

int32_t OptiluxApiBase::getImageInfo(const UsbAbsImageWindow& window, UsbAbsImageInfo* info)
{
    if (!info)
        return CLASS_FAIL(E_USB_API_BASE_NULLPOINTER);
    info->exposureUs = m_exposureUs;
    info->exposureValid = true;
    info->gain = m_gain;
    info->gainValid = true;
    if (m_model->modelProperty == kUsbAbsDelayedExposureProperty) {
        int32_t mode = 255;
        int32_t flag = 0;
        if (optiluxGetCaptureMode(&mode, &flag, m_cameraIndex) && mode == 2) {
            // The camera exposes two images ahead of what it delivers.
            info->exposureUs = m_startExposures[0];
            m_startExposures[0] = m_startExposures[1];
            m_startExposures[1] = m_startExposures[2];
            m_startExposures[2] = m_exposureUs;
        }
    }
    for (int i = 0; i < 4; ++i) {
        info->region[i] = window.region[i];
        info->regionValid[i] = true;
    }
    const uint32_t bits = window.bits;
    if (bits < 12)
        info->blackOffset = (m_gainRegister + (1u << (11 - bits))) >> (12 - bits);
    else
        info->blackOffset = static_cast<uint32_t>(m_gainRegister) << (bits - 12);
    return 0;
}

int32_t OptiluxApiBase::getRange(int32_t kind, double* low, double* high)
{
    if (!low || !high)
        return CLASS_FAIL(E_USB_API_BASE_CAPS_NOT_INIT);
    int32_t result = 0;
    m_capsMutex.lock();
    if (kind == ExposureRange) {
        if (!m_hasExposureCaps || m_exposureRanges.empty()) {
            result = E_USB_API_BASE_CAPS_NOT_INIT;
        } else {
            const double offset = m_model->exposureOffsetUs;
            *low = m_exposureRanges.front().lower + offset;
            *high = m_exposureRanges.back().upper + offset;
            if (m_model->exposureMinUs != 0)
                *low = std::max<double>(*low, m_model->exposureMinUs);
            if (m_model->exposureCapUs != 0)
                *high = std::min<double>(*high, m_model->exposureCapUs);
            // Camera ranges wholly beyond the model's limits leave no range.
            if (*low > *high)
                result = E_USB_API_BASE_CAPS_NOT_INIT;
        }
    } else if (kind == GainRange) {
        if (!m_hasGainCaps) {
            result = E_USB_API_BASE_CAPS_NOT_INIT;
        } else {
            *low = m_gainMin;
            *high = m_gainMax;
        }
    } else {
        result = E_USB_API_BASE_WRONG_RANGE_TYPE;
    }
    m_capsMutex.unlock();
    return result == 0 ? 0 : CLASS_FAIL(result);
}

int32_t OptiluxApiBase::setGain(double value, uint32_t bits)
{
    const double scale = gainScale();
    uint32_t steps = static_cast<uint32_t>(roundToInt(value * scale));
    if (optiluxSetGain(&steps, m_cameraIndex) || optiluxIsNoError(optiluxGetLastError(m_cameraIndex)))
        value = steps / scale;
    else
        return 1;
    const bool ownBase = m_model->gainBase < 0;
    const double base = ownBase ? m_gainRegisterBase : m_model->gainBase;
    const double span = ownBase ? m_gainRegisterBase : m_model->gainSlope;
    // The gain scale is 1000 times the camera's factor.
    int32_t reg = roundToInt(((value - 1.0) * span + base) * scale / 1000.0);
    if (bits < 12) {
        const int32_t multiple = 1 << (12 - bits);
        reg = (reg + multiple - 1) / multiple * multiple;
    }
    reg = std::max<int32_t>(m_gainRegisterLimits[0], std::min<int32_t>(m_gainRegisterLimits[1], reg));
    unsigned char record[32] = {};
    putRecordWord16(record, 257);
    putRecordWord16(record + 2, static_cast<uint16_t>(reg));
    if (!optiluxSetFunction(kFunctionGainRegister, record, sizeof record, m_cameraIndex))
        return 1;
    m_gainRegister = static_cast<uint16_t>(reg);
    m_gain = value;
    return 0;
}

bool OptiluxApiBase::applyExposure(OptiluxParams& params)
{
    if (!params.exposureTime.needsApply())
        return true;
    const unsigned long value = params.exposureTime.lockAndGet();
    const unsigned long offset = static_cast<unsigned long>(std::max(0, m_model->exposureOffsetUs));
    const int64_t requested = value > offset ? static_cast<int64_t>(value - offset) : 0;
    int64_t halfStep = 0;
    m_capsMutex.lock();
    for (const Range& range : m_exposureRanges) {
        if (m_appliedExposure >= range.lower && m_appliedExposure <= range.upper) {
            halfStep = range.step / 2;
            break;
        }
    }
    m_capsMutex.unlock();
    bool ok = true;
    if (m_appliedExposure < 0 || requested < m_appliedExposure - halfStep ||
        requested > m_appliedExposure + halfStep) {
        uint32_t exposure = static_cast<uint32_t>(requested);
        ok = optiluxSetExposureTime(&exposure, m_cameraIndex) == 1;
        if (ok) {
            m_requestedExposure = requested;
            m_appliedExposure = exposure;
            m_exposureUs = static_cast<uint32_t>(offset + exposure);
        }
    }
    params.exposureTime.release(ok);
    return ok;
}

bool OptiluxApiBase::applyTriggerInput(OptiluxParams& params)
{
    if (!params.triggerInputMode.needsApply())
        return true;
    const int32_t mode = params.triggerInputMode.lockAndGet();
    const bool triggered = mode == 1 || mode == 2;
    unsigned char record[kPortRecordSize];
    portRecord(record, m_inputPort, 16, static_cast<uint16_t>(triggered ? mode : 0), 0);
    const bool ok = optiluxSetCaptureMode(triggered ? 1 : 0, m_cameraIndex) &&
                    (!triggered || m_inputPort >= 0) &&
                    (m_inputPort < 0 ||
                     optiluxSetFunction(kFunctionPorts, record, 6, m_cameraIndex));
    if (ok)
        m_triggerInputActive = triggered;
    params.triggerInputMode.release(ok);
    return ok;
}

bool OptiluxApiBase::applyTriggerOutput(OptiluxParams& params)
{
    if (!params.triggerOutputMode.needsApply())
        return true;
    const int32_t mode = params.triggerOutputMode.lockAndGet();
    unsigned char record[kPortRecordSize];
    bool ok = m_outputPort >= 0;
    if (ok && (mode == 1 || mode == 2)) {
        portRecord(record, m_outputPort, kPortTriggerModeBit, static_cast<uint16_t>(mode), 0);
    } else if (ok) {
        unsigned char current[kPortRecordSize];
        ok = readPort(m_outputPort, current) == 0;
        const uint16_t previous = outputTriggerMode(current);
        portRecord(record, m_outputPort, 1, previous == 1 ? 2 : previous == 2 ? 1 : 0, 1);
    }
    ok = ok && optiluxSetFunction(kFunctionPorts, record, kPortRecordSize, m_cameraIndex);
    params.triggerOutputMode.release(ok);
    return ok;
}

int32_t OptiluxApiBase::applyParameters(OptiluxParams& params)
{
    bool failed = !applyExposure(params);
    if (!failed)
        failed = !applyTriggerInput(params);
    failed = !applyTriggerOutput(params) || failed;

    bool pixelTypeChanged = false;
    uint32_t pixelType = 0;
    if (params.pixelType.needsApply()) {
        pixelType = static_cast<uint32_t>(params.pixelType.lockAndGet());
        unsigned char current[4] = {};
        uint32_t size = sizeof current;
        bool ok = optiluxGetFunction(kFunctionPixelType, current, &size, nullptr, 0, m_cameraIndex);
        if (ok && recordWord32(current) != pixelType) {
            putRecordWord32(current, pixelType);
            ok = optiluxSetFunction(kFunctionPixelType, current, sizeof current, m_cameraIndex);
            pixelTypeChanged = ok;
        }
        params.pixelType.release(ok);
        failed = !ok || failed;
    } else {
        pixelType = static_cast<uint32_t>(params.pixelType.lockAndGet());
        params.pixelType.release(false);
    }

    uint32_t bits = 0;
    uint32_t channels = 0;
    if (pixelTypeFormat(pixelType, &bits, &channels) != 0) {
        CLASS_FAIL(E_USB_API_BASE_UNSUPPORTED_PIXELTYPE);
        failed = true;
    } else if (params.gain.needsApply() || pixelTypeChanged) {
        const double gain = params.gain.lockAndGet();
        const bool ok = setGain(gain, bits) == 0;
        params.gain.release(ok);
        failed = !ok || failed;
    }

    bool resolutionChanged = false;
    if (params.resolution.needsApply()) {
        const OptiluxParams::UsbResolution region = params.resolution.lockAndGet();
        resolutionChanged = setResolution(region, pixelType, nullptr) == 0;
        params.resolution.release(resolutionChanged);
        failed = !resolutionChanged || failed;
    }
    if (pixelTypeChanged || resolutionChanged) {
        readExposureCaps();
        mergeExtraExposure();
    }
    return failed ? CLASS_FAIL(E_USB_API_BASE_SET_ACQ_PARAMS) : 0;
}

int32_t OptiluxApiBase::setResolution(const OptiluxParams::UsbResolution& region, uint32_t,
                                      OptiluxParams::UsbResolution* sensorRegion)
{
    const uint32_t modeIndex = region.field[0];
    if (modeIndex >= static_cast<uint32_t>(m_model->modeCount))
        return kNoResolutionEntry;
    const UsbAbsModeEntry& mode = m_model->modes[modeIndex];
    if (mode.resolutionIndex < 0 || mode.resolutionIndex >= m_model->resolutionCount)
        return kNoResolutionEntry;
    const UsbAbsReadoutMode& entry = m_model->readoutModes[mode.resolutionIndex];
    const uint32_t bx = static_cast<uint32_t>(mode.pixelRatio[0]);
    const uint32_t by = static_cast<uint32_t>(mode.pixelRatio[1]);
    const uint32_t offX = alignDown(
        static_cast<uint32_t>(m_model->sensorWidth - mode.width * mode.pixelRatio[0] + 1) / 2,
        static_cast<uint32_t>(entry.granularity[0]));
    const uint32_t offY = alignDown(
        static_cast<uint32_t>(m_model->sensorHeight - mode.height * mode.pixelRatio[1] + 1) / 2,
        static_cast<uint32_t>(entry.granularity[1]));
    unsigned char record[20] = {};
    putRecordWord16(record, static_cast<uint16_t>(bx * region.field[1] + offX));
    putRecordWord16(record + 2, static_cast<uint16_t>(by * region.field[2] + offY));
    putRecordWord16(record + 4, static_cast<uint16_t>(bx * region.field[3] + mode.builderValues[4]));
    putRecordWord16(record + 6, static_cast<uint16_t>(by * region.field[4] + mode.builderValues[5]));
    putRecordWord32(record + 8, static_cast<uint32_t>(entry.flagWords[0]));
    putRecordWord32(record + 12, static_cast<uint32_t>(entry.flagWords[1]));
    record[16] = 1;
    record[17] = 0;
    putRecordWord16(record + 18, static_cast<uint16_t>(entry.readoutIndex));
    std::memcpy(m_resolutionRecord, record, sizeof record);

    unsigned char answer[20];
    std::memcpy(answer, record, sizeof answer);
    const int32_t checked = optiluxGetCameraResolutionInfo(answer, m_cameraIndex);
    if (checked == 0)
        return optiluxGetLastError(m_cameraIndex);
    if (checked == 1 && (recordWord16(answer) != recordWord16(record) || recordWord16(answer + 2) != recordWord16(record + 2) ||
                         recordWord16(answer + 6) != recordWord16(record + 6)))
        return kResolutionMismatch;
    if (sensorRegion) {
        sensorRegion->field[0] = modeIndex;
        sensorRegion->field[1] = (recordWord16(answer) - offX) / bx;
        sensorRegion->field[2] = (recordWord16(answer + 2) - offY) / by;
        sensorRegion->field[3] = (recordWord16(answer + 4) - mode.builderValues[4]) / bx;
        sensorRegion->field[4] = (recordWord16(answer + 6) - mode.builderValues[5]) / by;
    }
    return optiluxSetFunction(kFunctionResolution, record, sizeof record, m_cameraIndex)
               ? 0
               : optiluxGetLastError(m_cameraIndex);
}

int32_t OptiluxApiBase::startAcquisition(bool continuous)
{
    if (m_triggerInputActive)
        return 0;
    m_startContinuous = continuous;
    if (continuous)
        std::fill(std::begin(m_startExposures), std::end(m_startExposures), m_exposureUs);
    if (!optiluxSetCaptureMode(continuous ? 2 : 0, m_cameraIndex))
        return confirmedFailure(E_USB_API_BASE_START_ACQ);
    return 0;
}

int32_t OptiluxApiBase::reinit()
{
    const bool disconnected = disconnect() == 0;
    sleepMs(kReconnectPauseMs);
    const bool connected = connect() == 0;
    // Lists every camera once so the module's list is fresh again.
    CameraGuidList discarded;
    listAllCameras(discarded);
    return disconnected && connected ? 0 : CLASS_FAIL(E_USB_API_BASE_RE_INIT_FAILED);
}

int32_t OptiluxApiBase::firmwareIoctl(uint32_t code, const void* inBuffer, int32_t inSize,
                                      void* outBuffer, int32_t* outSize)
{
    if (!m_updater)
        return CLASS_FAIL(E_USB_API_BASE_CONNECT_FAILED);
    return m_updater->ioctl(code, inBuffer, inSize, outBuffer, outSize);
}

int32_t OptiluxApiBase::readCooling(int32_t* level)
{
    unsigned char record[kCoolingRecordSize] = {};
    uint32_t size = sizeof record;
    if (!level || m_coolingScale == 0 ||
        !optiluxGetFunction(kFunctionCoolingSetting, record, &size, nullptr, 0, m_cameraIndex))
        return CLASS_FAIL(E_USB_API_BASE_READ_COOLING);
    // Switched off, the record keeps the default byte: that is no level the user set.
    *level = record[0] == 0 ? 0 : roundToInt(10.0 * record[8] / m_coolingScale);
    return 0;
}

int32_t OptiluxApiBase::writeCooling(int32_t level)
{
    unsigned char record[kCoolingRecordSize] = {};
    if (level > 0) {
        record[0] = 2;
        const int32_t scaled = roundToInt(level / 10.0 * m_coolingScale);
        record[8] = static_cast<uint8_t>(std::min<int32_t>({m_coolingScale, scaled, 255}));
    } else {
        record[0] = 0;
        record[8] = m_coolingDefault;
    }
    if (!optiluxSetFunction(kFunctionCoolingSetting, record, sizeof record, m_cameraIndex))
        return CLASS_FAIL(E_USB_API_BASE_WRITE_COOLING);
    m_coolingLevel = level;
    return 0;
}

int32_t OptiluxApiBase::readOutputPin(int32_t* level)
{
    unsigned char record[kPortRecordSize];
    if (!level || readPort(m_outputPort, record) != 0)
        return CLASS_FAIL(E_USB_API_BASE_READ_OUTPUT_PIN_FAILED);
    if (!(recordWord16(record + 2) & kPortOutputBit))
        return CLASS_FAIL(E_USB_API_BASE_READ_OUTPUT_PIN_IMPOSSIBLE);
    *level = (recordWord16(record + 6) == 1) == (recordWord16(record + 4) == 1) ? 1 : 0;
    return 0;
}

int32_t OptiluxApiBase::writeOutputPin(bool level)
{
    unsigned char record[kPortRecordSize];
    if (readPort(m_outputPort, record) != 0 || outputTriggerMode(record) != 0)
        return CLASS_FAIL(E_USB_API_BASE_WRITE_OUTPUT_PIN_IMPOSSIBLE);
    portRecord(record, m_outputPort, 1, level ? 1 : 2, 1);
    if (!optiluxSetFunction(kFunctionPorts, record, kPortRecordSize, m_cameraIndex))
        return CLASS_FAIL(E_USB_API_BASE_WRITE_OUTPUT_PIN_FAILED);
    return 0;
}

int32_t OptiluxApiBase::sensorPixelCount(uint32_t* count) const
{
    if (!count || m_sensorCaps.size() < 16)
        return E_USB_API_BASE_CAPS_NOT_INIT;
    *count = static_cast<uint32_t>(recordWord16(m_sensorCaps.data() + 2)) * recordWord16(m_sensorCaps.data() + 4);
    return 0;
}

int32_t OptiluxApiBase::bitDepth(uint32_t* bits) const
{
    if (!bits || m_sensorCaps.size() < 16)
        return E_USB_API_BASE_CAPS_NOT_INIT;
    *bits = recordWord16(m_sensorCaps.data() + 14);
    return 0;
}

int32_t OptiluxApiBase::sensorInfo(UsbAbsSensorInfo* info) const
{
    if (!info || m_sensorCaps.size() < 16)
        return 67;
    const unsigned char* caps = m_sensorCaps.data();
    *info = {recordWord16(caps + 2), recordWord16(caps + 4), recordWord16(caps + 14), recordWord16(caps + 10), recordWord16(caps + 12)};
    return 0;
}

namespace {

// "major.minor.build" of a module version read (text: 256 characters of room).
void versionText(uint32_t (*read)(char*, uint16_t, uint16_t*, void*), char* text)
{
    uint16_t build = 0;
    text[0] = '\0';
    const uint32_t version = read(text, 256, &build, nullptr);
    std::snprintf(text, 256, "%u.%u.%u", version >> 16, version & 0xFFFF, build);
}

} // namespace

void OptiluxApiBase::moduleVersion(char* text) const
{
    versionText(&optiluxGetDllVersion, text);
}

void OptiluxApiBase::driverVersion(char* text) const
{
    versionText(&optiluxGetDrvVersion, text);
}
