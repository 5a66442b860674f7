#include "cameraclassuusb.h"

#include "Vexcam.h"
#include "cameras/common/camerafileinfo.h"
#include "cameras/common/cameraevent.h"
#include "cameras/common/scanner/scanner.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"
#include "uusbcamera.h"
#include "uusbcameradatablock.h"
#include "uusbcameratables.h"
#include "uusbclasslog.h"
#include "uusbfirmwareupdate.h"
#include "uusbpersistentstore.h"

#include <cstring>

namespace {

const char* const kFileNames[2] = {"uusb.dll", "winusb.sys"};
const uint32_t kFileKinds[2] = {1, 3};

int32_t cameraFileInfo(void* outBuffer, const int32_t* outSize)
{
    auto* info = static_cast<Vexcam_SIoctlCameraFileInfo*>(outBuffer);
    if (!info || !outSize || *outSize < int32_t(sizeof *info) || info->size != sizeof *info)
        return E_UUSBCAM_IOCTL_CAMERAFILEINFO_BUFFER;
    if (info->index < 2) {
        info->kind = kFileKinds[info->index];
        std::memset(info->name, 0, sizeof info->name);
        std::strcpy(info->name, kFileNames[info->index]);
    }
    return E_OK;
}

} // namespace

int32_t CameraClassUUsb::ioctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                               int32_t* outSize)
{
    int32_t result = E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
    switch (code) {
    case 0x100:
    case 0x101:
    case 0x102:
    case 0x103:
    case 0x180:
    case 0x181:
        result = m_firmwareUpdate ? m_firmwareUpdate->ioctl(code, inBuffer, inSize, outBuffer, outSize)
                                  : E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
        break;
    case 0x200:
        if (outBuffer && outSize && *outSize >= 4) {
            const int32_t files = 2;
            std::memcpy(outBuffer, &files, 4);
            *outSize = 4;
        }
        result = E_OK;
        break;
    case 0x201:
        result = cameraFileInfo(outBuffer, outSize);
        break;
    case 0x10000: {
        result = checkIoctlBuffers(inBuffer, inSize, outBuffer, outSize, 4, 4);
        if (result < 0)
            break;
        uint32_t value = 0;
        std::memcpy(&value, inBuffer, 4);
        uint32_t length = 4;
        result = m_protocol->ioctl(0xF002, &value, &length, nullptr, nullptr);
        if (result >= 0) {
            std::memcpy(outBuffer, &value, 4);
            *outSize = 4;
        }
        break;
    }
    case 0x10001: {
        result = checkIoctlBuffers(inBuffer, inSize, nullptr, nullptr, 8, 0);
        if (result < 0)
            break;
        uint32_t values[2];
        std::memcpy(values, inBuffer, 8);
        uint32_t length = 8;
        result = m_protocol->ioctl(0xF001, values, &length, nullptr, nullptr);
        break;
    }
    case 0x20006:
        result = setReplacementImage(inBuffer, inSize);
        break;
    case 0x20020:
    case 0x20021:
        result = transferCameraDataBlock(*m_protocol, code == 0x20021,
                                         static_cast<UUsbCameraDataBlock*>(const_cast<void*>(inBuffer)),
                                         uint32_t(inSize));
        break;
    case 0x20100:
    case 0x20101:
        result = scannerIoctl(code, inBuffer, inSize, outBuffer, outSize);
        break;
    default:
        break;
    }
    if (result == E_NOT_IMPLEMENTED)
        result = E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
    UUSB_CHECK(result);
    return result;
}

int32_t CameraClassUUsb::scannerIoctl(uint32_t code, const void* inBuffer, int32_t inSize, void* outBuffer,
                                      int32_t* outSize)
{
    Scanner* scanner = getScanner();
    if (!scanner)
        return E_UUSBCAM_IOCTL_NO_SCANNER;
    return scanner->ioctl(code, inBuffer, inSize, outBuffer, outSize);
}

int32_t CameraClassUUsb::setReplacementImage(const void* inBuffer, int32_t inSize)
{
    std::lock_guard<std::recursive_mutex> lock(m_classLock);
    if (!inBuffer || inSize == 0) {
        m_replacement.clear();
        return E_GENERAL_INVALID_PARAMETER;
    }
    ReplacementHeader header;
    if (inSize <= int32_t(sizeof header))
        return E_GENERAL_INVALID_PARAMETER;
    std::memcpy(&header, inBuffer, sizeof header);
    const int64_t pixels = int64_t(header.width) * header.height;
    if (int64_t(inSize) != pixels * 2 + int64_t(sizeof header))
        return E_GENERAL_INVALID_PARAMETER;
    m_replacementHeader = header;
    m_replacement.resize(std::size_t(pixels));
    std::memcpy(m_replacement.data(), static_cast<const uint8_t*>(inBuffer) + sizeof header, std::size_t(pixels) * 2);
    return E_OK;
}

int32_t CameraClassUUsb::cameraEventCallback(int32_t eventId, uint32_t a, int32_t b, int32_t c)
{
    CameraEvent event{};
    event.data1 = b;
    event.data2 = c;
    int32_t result = E_OK;
    switch (eventId) {
    case 1:
        event.eventId = 1;
        result = translateParameterEvent(b, c, event);
        break;
    case 2:
        result = translateProcessingEvent(b, event);
        break;
    case 0xFFFF:
        result = translateOtherEvent(a, b, c, event);
        break;
    default:
        result = E_UUSBCAM_UNKNOWN_CAMERA_EVENT_ID;
        break;
    }
    if (!UUSB_CHECK(result))
        return result;
    // The base holds its callback lock throughout and drops events without a callback.
    reportDeviceEvent(&event);
    return E_OK;
}

int32_t CameraClassUUsb::translateParameterEvent(int32_t cameraId, int32_t value, CameraEvent& event)
{
    std::lock_guard<std::recursive_mutex> lock(m_classLock);
    switch (cameraId) {
    case 102:
        m_written.imageMode = value;
        event.data1 = ParameterIdImageModeIndex;
        return E_OK;
    case 201:
        m_written.exposureUs = value;
        event.data1 = ParameterIdImageCaptureExposureTimeUsec;
        return E_OK;
    case 202:
        m_written.gain = value / 65536.0;
        event.doubleValue = value / 65536.0;
        event.data1 = int32_t(ParameterIdImageCaptureGain);
        return E_OK;
    case 210: {
        event.data1 = ParameterIdFrameFeaturesTestPattern;
        int32_t sdk = 0;
        if (!uusbTestPatternToSdk(value, &sdk)) {
            event.data2 = 0;
            return E_UUSBCAM_UNKNOWN_TEST_PATTERN_EVENT;
        }
        event.data2 = sdk;
        return E_OK;
    }
    default:
        event.data1 = 0;
        return E_UUSBCAM_UNKNOWN_CAMERA_EVENT_PARAMETER_ID;
    }
}

int32_t CameraClassUUsb::translateProcessingEvent(int32_t kind, CameraEvent& event)
{
    event.eventId = 2;
    switch (kind) {
    case 0:
        event.data1 = 1;
        return E_OK;
    case 1:
    case 513:
        event.data1 = 3;
        return E_OK;
    case 512:
        event.data1 = 2;
        return E_OK;
    case 2:
    case 768:
    case 769:
        event.data1 = kind;
        return E_OK;
    default:
        return E_UUSBCAM_UNKNOWN_PROCESSING_DATA_TYPE;
    }
}

int32_t CameraClassUUsb::translateOtherEvent(uint32_t, int32_t, int32_t, CameraEvent&)
{
    return E_OK;
}

int32_t CameraClassUUsb::setPersistentValue(const char* tag, const void* value, uint32_t length)
{
    const int32_t result = ::setPersistentValue(*m_protocol, tag, value, length);
    UUSB_CHECK(result);
    return result;
}

int32_t CameraClassUUsb::getPersistentValue(const char* tag, void* buffer, uint32_t& length)
{
    const int32_t result = ::getPersistentValue(*m_protocol, tag, buffer, length);
    UUSB_CHECK(result);
    return result;
}

int32_t CameraClassUUsb::setStringInCamera(int32_t kind, const char* text)
{
    static const char* const kTags[7] = {"ProductName", "SensorName", "SerialNumber", "BoardNumber",
                                         nullptr,       nullptr,      "FactoryData"};
    if (kind < 0 || kind > 6 || !kTags[kind])
        return UUSB_FAIL(E_UUSBCAM_SET_STRING_IN_CAM_UNKNOWN_PARAMETER);
    if (!text)
        return UUSB_FAIL(E_GENERAL_POINTER_ZERO);
    return setPersistentValue(kTags[kind], text, uint32_t(std::strlen(text) + 1));
}

int32_t CameraClassUUsb::setSensorName(int32_t kind, const char* text)
{
    return setStringInCamera(kind, text);
}

int32_t CameraClassUUsb::getStringFromCamera(int32_t kind, char* buffer, int32_t length)
{
    if (kind != 6)
        return AbstractCameraParameter::getStringFromCamera(kind, buffer, length);
    if (!buffer || length < 0)
        return UUSB_FAIL(E_GENERAL_POINTER_ZERO);
    uint32_t size = uint32_t(length);
    return getPersistentValue("FactoryData", buffer, size);
}
