#include "uusbfirmwareupdate.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "uusbcameraif.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr uint32_t kVersionRecordSize = 68;
constexpr uint32_t kVersionTextSize = 64;
constexpr char kFirmwareName[] = "Firmware";

const uint8_t* imageOf(uint64_t address)
{
    return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
}

// The version text and the six build-time values behind it in the reply.
void fillReply(FirmwareVersionReply& reply, bool valid, const FirmwareFileVersion& v)
{
    std::memset(reply.version, 0, sizeof reply.version);
    reply.count = valid ? 1 : 0;
    if (valid) {
        const std::string text = UUsbFirmwareUpdate::versionText(v.major, v.minor);
        std::strncpy(reply.version, text.c_str(), kVersionTextSize - 1);
        const int32_t time[6] = {v.year, v.month, v.day, v.hour, v.minute, v.second};
        std::memcpy(reply.version + kVersionTextSize, time, sizeof time);
    }
}

} // namespace

UUsbFirmwareUpdate::UUsbFirmwareUpdate(AbstractCamera* camera, UUsbCameraIf& protocol,
                                       const std::string& serialNumber, int32_t permissions)
    : FirmwareUpdateBase(camera, permissions), m_protocol(protocol), m_serialNumber(serialNumber)
{
}

std::string UUsbFirmwareUpdate::versionText(int32_t major, int32_t minor)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", major, minor);
    return text;
}

int32_t UUsbFirmwareUpdate::getStatus(void* outBuffer, int32_t* outSize)
{
    uint8_t record[kVersionRecordSize] = {};
    const int32_t component = -1;
    std::memcpy(record, &component, 4);
    uint32_t length = sizeof record;
    int32_t status = 1;
    const int32_t result = m_protocol.ioctl(0x3002, record, &length, nullptr, nullptr);
    if (CLASS_CHECK(result))
        std::memcpy(&status, record, 4);
    std::memcpy(outBuffer, &status, 4);
    if (outSize)
        *outSize = 4;
    return E_OK;
}

int32_t UUsbFirmwareUpdate::readImageVersion(const uint8_t* image, uint32_t length, FirmwareFileVersion& version)
{
    int32_t result = checkImage(image, length);
    if (result < 0)
        return result;
    std::unique_ptr<CimFirmwareVersionFromFile> reader = createVersionReader();
    return reader->readVersion(image, length, version);
}

int32_t UUsbFirmwareUpdate::getVersionInfo(const FirmwareVersionRequest* request, FirmwareVersionReply* reply,
                                           int32_t*)
{
    if (request->component != 0)
        return CLASS_FAIL(E_UUSB_FIRMWARE_UPDATE_COMPONENT_INFO);
    reply->size = int32_t(sizeof *reply);
    reply->component = request->component;
    reply->location = request->location;
    reply->count = 1;
    FirmwareFileVersion version{};
    int32_t result = E_OK;
    if (request->location == FirmwareLocationCamera) {
        uint8_t record[kVersionRecordSize] = {};
        std::memcpy(record, &request->component, 4);
        uint32_t length = sizeof record;
        const int32_t read = m_protocol.ioctl(0x3002, record, &length, nullptr, nullptr);
        // A silent camera is not an error here: the reply says the information is missing.
        if (CLASS_CHECK(read))
            std::memcpy(&version, record + 36, sizeof version);
        fillReply(*reply, read >= 0, version);
    } else if (request->location == FirmwareLocationMemory) {
        if (!request->imageAddress || request->imageLength <= 0)
            result = E_UUSB_FIRMWARE_UPDATE_NO_FILE_SPECIFIED;
        else
            result = readImageVersion(imageOf(request->imageAddress), uint32_t(request->imageLength), version);
        CLASS_CHECK(result);
        fillReply(*reply, result >= 0, version);
    } else {
        result = CLASS_FAIL(E_UUSB_FIRMWARE_UPDATE_COMPONENT_INFO_LOCATION);
    }
    std::memset(reply->name, 0, sizeof reply->name);
    std::strcpy(reply->name, kFirmwareName);
    return result;
}

int32_t UUsbFirmwareUpdate::update(const FirmwareImageRequest* request)
{
    FirmwareVersionRequest versionRequest{};
    versionRequest.size = int32_t(sizeof versionRequest);
    versionRequest.location = FirmwareLocationMemory;
    versionRequest.imageAddress = request->imageAddress;
    versionRequest.imageLength = request->imageLength;
    FirmwareVersionReply reply{};
    int32_t result = getVersionInfo(&versionRequest, &reply, nullptr);
    if (!CLASS_CHECK(result))
        return result;
    int32_t time[6];
    std::memcpy(time, reply.version + kVersionTextSize, sizeof time);
    char line[200];
    std::snprintf(line, sizeof line, "firmware update: image version %s built %04d-%02d-%02d %02d:%02d:%02d, camera %s",
                  reply.version, time[0], time[1], time[2], time[3], time[4], time[5], m_serialNumber.c_str());
    logCameraClassError(VEXCAM_SOURCE_PATH, __LINE__, E_OK, "E_OK", line);
    uint32_t length = uint32_t(request->imageLength);
    result = m_protocol.ioctl(0x3000, const_cast<uint8_t*>(imageOf(request->imageAddress)), &length, nullptr,
                              nullptr);
    CLASS_CHECK(result);
    return result;
}

int32_t UUsbFirmwareUpdate::sendControlCommand()
{
    uint32_t length = 0;
    return m_protocol.ioctl(0x3010, nullptr, &length, nullptr, nullptr);
}

int32_t UUsbFirmwareUpdate::updateComponent(const FirmwareImageRequest* request)
{
    if (request->reserved != 0)
        return CLASS_FAIL(E_UUSB_FIRMWARE_UPDATE_INVALID_UPDATE_INDEX);
    FirmwareImageRequest whole{};
    whole.size = int32_t(sizeof whole);
    whole.imageAddress = request->imageAddress;
    whole.imageLength = request->imageLength;
    return update(&whole);
}

int32_t UUsbFirmwareUpdate::verify(const FirmwareImageRequest* request, void*, int32_t*)
{
    if (request->reserved != 0)
        return CLASS_FAIL(E_UUSB_FIRMWARE_UPDATE_INVALID_VERIFY_INDEX);
    const uint8_t* image = imageOf(request->imageAddress);
    if (!image || request->imageLength <= 0)
        return CLASS_FAIL(E_UUSB_FIRMWARE_UPDATE_NO_FILE_SPECIFIED);
    const uint32_t size = uint32_t(request->imageLength);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[size]);
    if (!buffer)
        return CLASS_FAIL(E_UUSB_FIRMWARE_UPDATE_ALLOC_FIRMWARE_BUFFER);
    uint32_t length = size;
    uint32_t received = 0;
    const int32_t result = m_protocol.ioctl(0x3001, buffer.get(), &length, nullptr, &received);
    if (!CLASS_CHECK(result))
        return result;
    // A short read-back cannot prove the image arrived.
    if (received < size || std::memcmp(buffer.get(), image, size) != 0)
        return CLASS_FAIL(E_UUSB_FIRMWARE_UPDATE_VERIFY_DIFFERENT);
    return result;
}

std::unique_ptr<CimFirmwareVersionFromFile> UUsbFirmwareUpdate::createVersionReader()
{
    return std::make_unique<CimFirmwareVersionFromFile>();
}

int32_t UUsbFirmwareUpdate::checkImage(const uint8_t*, uint32_t)
{
    return E_OK;
}
