#include "t27base.h"

#include "Vexcam.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/camerafileinfo.h"
#include "common/base/errorcodes.h"
#include "firewirecommand.h"
#include "firmwareimages.h"
#include "t27images.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

} // namespace

T27base::T27base(uint64_t handle, const char* guidText, const ClassRecord& record)
    : LumidorFirewire(handle, record.guid, record.loaderMode != 0, guidText), m_record(record), m_scanner(this)
{}

T27base::~T27base() = default;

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
