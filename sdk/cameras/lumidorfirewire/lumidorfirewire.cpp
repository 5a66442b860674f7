#include "lumidorfirewire.h"

#include "cameras/common/cameraclasslog.h"
#include "cameras/common/cameraguid.h"
#include "common/base/errorcodes.h"
#include "common/utils/ioctlgroup.h"
#include "firec.h"
#include "firewirecommand.h"
#include "firewireplugevents.h"
#include "firmwareimages.h"
#include "firmwareupdate1394.h"
#include "tkbase.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFpgaKind = 0x02;
constexpr uint32_t kBlemishKind = 0x56;
constexpr uint32_t kFpgaTimeoutMs = 60000;
constexpr uint32_t kBlemishTimeoutMs = 5000;
constexpr uint16_t kBlemishMagic = 0x2345;
constexpr uint32_t kBlemishHeader = 8;
constexpr uint32_t kBlemishWorkBuffer = 32768;
constexpr uint32_t kReadBlemishIoctl = 0x488;
// The transport's result for a garbled answer or a wrong echo.
constexpr int32_t kTransportWrongAnswer = -500023;

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

int32_t blockResult(int transportResult) { return fireWireResult(transportResult); }

} // namespace

int32_t FactorySettingsFireCamV::setDefaults()
{
    int32_t result = setFactoryString(FactoryStringFirmwareUpdateFile, "Lumidor_T27*.hex");
    if (result >= 0)
        result = setFactoryString(FactoryStringFactorySettingsFile, "Lumidor_T27.xml");
    return result;
}

LumidorFirewire::LumidorFirewire(uint64_t handle, uint64_t deviceGuid, bool loaderMode, const char* identifier)
    : AbstractCamera(handle), m_deviceGuid(deviceGuid), m_loaderMode(loaderMode),
      m_firmwareUpdate(std::make_unique<FirmwareUpdate1394>(this, deviceGuid))
{
    if (identifier)
        std::strncpy(m_identifier, identifier, sizeof m_identifier - 1);
}

LumidorFirewire::~LumidorFirewire() = default;

int32_t LumidorFirewire::getImage(InternImage**, int32_t) { return E_NOT_IMPLEMENTED; }
int32_t LumidorFirewire::cancelGetImage() { return E_NOT_IMPLEMENTED; }
int32_t LumidorFirewire::releaseImage(InternImage*) { return E_NOT_IMPLEMENTED; }

int32_t LumidorFirewire::openDevice() { return m_loaderMode ? openLoader() : openCamera(); }

int32_t LumidorFirewire::disconnect()
{
    m_connected = false;
    return blockResult(FireC_DisconnectCamera(m_deviceGuid));
}

int32_t LumidorFirewire::fpgaIsCurrent(const EmbeddedFpga& fpga, bool* current)
{
    int status = 0;
    int32_t result = fireWireResult(FireC_GetFPGAStatus(m_deviceGuid, &status));
    if (result < 0)
        return result;
    *current = status == 2;
    if (inServiceMode() || !*current)
        return E_OK;
    uint8_t camera[kFireWireVersionRecordSize] = {};
    const uint8_t command[4] = {0x0B, 0, 0, 1};
    result = operateFireWireCommand(m_deviceGuid, {command, sizeof command, 1000, false}, camera);
    if (result < 0)
        return result;
    uint8_t embedded[kFireWireVersionRecordSize];
    parseIdRomVersion(std::string(fpga.versionText, fpga.versionLength).c_str(), embedded);
    // High, low, year, month, day: any difference reloads the design.
    const int order[] = {4, 5, 11, 10, 9, 8};
    *current = std::all_of(std::begin(order), std::end(order), [&](int i) { return camera[i] == embedded[i]; });
    return E_OK;
}

int32_t LumidorFirewire::openCamera()
{
    FireC_ConnectCamera(m_deviceGuid, nullptr, nullptr);
    EmbeddedFpga fpga{};
    bool current = false;
    int32_t result = getEmbeddedFpga(fpga);
    if (result >= 0)
        result = fpgaIsCurrent(fpga, &current);
    if (result >= 0 && !current)
        result = loadFpgaIntoCamera(fpga.bitstream, fpga.length);
    if (result >= 0) {
        m_connected = true;
        result = restoreCameraFeatures();
    }
    if (!CLASS_CHECK(result))
        disconnect();
    return result;
}

int32_t LumidorFirewire::openLoader()
{
    int32_t result = fireWireResult(FireC_ConnectLoader(m_deviceGuid));
    if (result < 0) {
        FireC_InternConfig(m_deviceGuid, nullptr, kFireWireBusReset);
        sleepMs(1000);
        result = fireWireResult(FireC_ConnectLoader(m_deviceGuid));
    }
    EmbeddedFirmware firmware{};
    if (result >= 0)
        result = getEmbeddedFirmware(firmware);
    if (result >= 0)
        result = loadFirmwareIntoCamera(firmware.text, firmware.length);
    FireC_DisconnectCamera(m_deviceGuid);
    CLASS_CHECK(result);
    return result;
}

int32_t LumidorFirewire::reloadKeepingFrames() { return E_OK; }

int32_t LumidorFirewire::loadFirmwareIntoCamera(const char* text, size_t length)
{
    if (!text || length == 0)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_WRONG_FIRMWARE_CONTENT);
    // A caller's image need not be terminated: the content check runs on a terminated copy.
    const std::string copy(text, strnlen(text, length));
    if (classifyFireWireImage(copy.c_str()) != FireWireImageKind::Firmware)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_WRONG_FIRMWARE_CONTENT);
    if (!beginFireWireUpdate(m_deviceGuid))
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_TWICE_FIRMWARE_UPDATE);
    callPlugHandlers(FireWirePlugEnteredLoader, m_deviceGuid);
    int32_t result = m_firmwareUpdate->updateFirmware(copy.data(), copy.size());
    if (result < 0) {
        callPlugHandlers(FireWirePlugRemoved, m_deviceGuid);
    } else {
        callPlugHandlers(FireWirePlugUpdateFinished, m_deviceGuid);
        char serial[128] = {};
        getSerialFromGuid(m_identifier, serial, sizeof serial);
        if (std::strncmp(serial, "@@@@-@@-", 8) != 0) {
            result = reloadKeepingFrames();
            if (result == E_FIRECAMV_NULLPOINTER)
                result = E_OK;
        }
    }
    endFireWireUpdate();
    CLASS_CHECK(result);
    return result;
}

int32_t LumidorFirewire::loadFpgaIntoCamera(const uint8_t* bitstream, size_t length)
{
    if (!bitstream || length == 0)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_WRONG_FPGA_CONTENT);
    const int32_t result = blockResult(FireC_WriteDataToCamera(m_deviceGuid, uint32_t(length),
                                                               const_cast<uint8_t*>(bitstream), kFpgaKind, 0,
                                                               nullptr, kFpgaTimeoutMs));
    CLASS_CHECK(result);
    return result;
}

int32_t LumidorFirewire::checkedCommand(const uint8_t* command, size_t count, int32_t error, uint8_t* answer)
{
    // The transport reports a wrong echo or the camera's status as its own result and hands the
    // answer over all the same: a marker no camera sends tells whether an answer arrived.
    const uint8_t marker[2] = {uint8_t(~command[0]), 0xFF};
    std::memcpy(answer, marker, sizeof marker);
    const int32_t result = operateFireWireCommand(m_deviceGuid, {command, count, 1000, true, error}, answer);
    if (result == E_OK)
        return E_OK;
    const bool answered = std::memcmp(answer, marker, sizeof marker) != 0;
    const bool wrongAnswer = result == kFireWireWrongEcho || result == kTransportWrongAnswer
                             || (answered && (answer[0] != command[0] || answer[1] != 0));
    return CLASS_FAIL(wrongAnswer ? error : result);
}

int32_t LumidorFirewire::pinCommand(uint8_t mode, uint8_t direction, int32_t levels, int32_t error, uint8_t* answer)
{
    const uint8_t command[5] = {0x4F, mode, 0xFF, direction, uint8_t(levels)};
    return checkedCommand(command, levels < 0 ? 4 : 5, error, answer);
}

int32_t LumidorFirewire::setOutputPins(const PinRecord& pins)
{
    int32_t levels = 0;
    for (int pin = 0; pin < 4; ++pin)
        levels |= (pins.level[pin] & 3) << (2 * pin);
    uint8_t answer[128];
    return pinCommand(0x05, 0x01, levels, E_LUMIDOR_FIREWIRE_SET_OUT_PINS_FAILED, answer);
}

int32_t LumidorFirewire::getOutputPins(PinRecord& pins)
{
    uint8_t answer[128] = {};
    const int32_t result = pinCommand(0x0C, 0x01, -1, E_LUMIDOR_FIREWIRE_GET_OUT_PINS_FAILED, answer);
    if (result < 0)
        return result;
    for (int pin = 0; pin < 4; ++pin)
        pins.level[pin] = (answer[4] >> (2 * pin)) & 3;
    return E_OK;
}

int32_t LumidorFirewire::getInputPins(int32_t* level)
{
    if (!level)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    uint8_t answer[128] = {};
    const int32_t result = pinCommand(0x0C, 0x00, -1, E_LUMIDOR_FIREWIRE_GET_IN_PINS_FAILED, answer);
    if (result < 0)
        return result;
    *level = answer[4] & 3;
    return E_OK;
}

int32_t LumidorFirewire::firmwareIoctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                                       int32_t* outSize)
{
    return m_firmwareUpdate->ioctl(code, inBuffer, inSize, outBuffer, outSize);
}

int32_t LumidorFirewire::scannerIoctl(uint32_t, const void*, int32_t, void*, int32_t*)
{
    return CLASS_FAIL(E_LUMIDOR_FIREWAIRE_NO_SCANNER);
}

int32_t LumidorFirewire::ReadBlemishEData(void* buffer, uint32_t* size)
{
    if (!size)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    uint8_t answer[128] = {};
    const uint8_t command[3] = {0x25, 0x00, 0x56};
    int32_t result = checkedCommand(command, sizeof command, E_LUMIDOR_FIREWIRE_WRONG_ANSWER, answer);
    if (result < 0)
        return result;
    const uint32_t area = le32(answer + 12);
    if (!buffer) {
        *size = std::min(area, kBlemishCapacity);
        return E_OK;
    }
    // The area size comes from the camera: it must fit the work buffer.
    if (area > kBlemishWorkBuffer)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_WRONG_ANSWER);
    std::vector<uint8_t> work(kBlemishWorkBuffer, 0);
    result = blockResult(FireC_ReadDataFromCamera(m_deviceGuid, area, work.data(), kBlemishKind, 0, nullptr,
                                                  kBlemishTimeoutMs));
    if (!CLASS_CHECK(result))
        return result;
    const uint32_t n = le16(work.data() + 2);
    if (n > *size)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_BLEMISH_BUFFER_TOO_SHORT);
    if (le16(work.data()) != kBlemishMagic || n == 0 || n + kBlemishHeader > area)
        return E_LUMIDOR_FIREWIRE_BLEMISH_WRONG_VERSION;
    std::memcpy(buffer, work.data() + kBlemishHeader, n);
    *size = n;
    return E_OK;
}

int32_t LumidorFirewire::WriteBlemishEData(const void* data, uint32_t length)
{
    uint32_t capacity = 0;
    int32_t result = ReadBlemishEData(nullptr, &capacity);
    if (result < 0)
        return result;
    if (capacity < length)
        return CLASS_FAIL(E_LUMIDOR_FIREWIRE_BLEMISH_WRITE_TOO_LONG);
    if (length > 0 && !data)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const uint32_t sum = std::accumulate(bytes, bytes + length, 0u);
    std::vector<uint8_t> area(kBlemishHeader + length);
    const uint8_t header[kBlemishHeader] = {uint8_t(kBlemishMagic), uint8_t(kBlemishMagic >> 8), uint8_t(length),
                                            uint8_t(length >> 8), uint8_t(sum), uint8_t(sum >> 8),
                                            uint8_t(sum >> 16), uint8_t(sum >> 24)};
    std::copy(header, header + kBlemishHeader, area.begin());
    std::copy(bytes, bytes + length, area.begin() + kBlemishHeader);
    result = blockResult(FireC_WriteDataToCamera(m_deviceGuid, uint32_t(area.size()), area.data(), kBlemishKind, 0,
                                                 nullptr, kBlemishTimeoutMs));
    CLASS_CHECK(result);
    return result;
}

int32_t LumidorFirewire::ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                               int32_t* outSize)
{
    int32_t result = E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
    const int32_t group = getIoctlGroup(code);
    if (code == kReadBlemishIoctl) {
        uint32_t* size = reinterpret_cast<uint32_t*>(outSize);
        const bool sizeQuery = !inBuffer && inSize == 0 && !outBuffer && outSize;
        result = ReadBlemishEData(sizeQuery ? nullptr : outBuffer, size);
    } else if (group == 1 || group == 2) {
        result = firmwareIoctl(code, inBuffer, inSize, outBuffer, outSize);
    } else if (group == 3) {
        result = getCameraFileInfo(code, inBuffer, inSize, outBuffer, outSize);
    } else if (group == 10) {
        result = scannerIoctl(code, inBuffer, inSize, outBuffer, outSize);
    }
    if (result == E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED || result == E_NOT_IMPLEMENTED)
        return AbstractCamera::ioctl(code, inBuffer, inSize, outBuffer, outSize);
    return result;
}

FactorySettingsManager* LumidorFirewire::createFactorySettings()
{
    auto* settings = new FactorySettingsFireCamV(this);
    uint32_t capacity = 0;
    if (ReadBlemishEData(nullptr, &capacity) >= 0)
        settings->setFactoryValue(FactoryValueBlemishBufferLength, int32_t(capacity));
    settings->setDefaults();
    return settings;
}
