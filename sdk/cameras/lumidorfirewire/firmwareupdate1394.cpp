#include "firmwareupdate1394.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "firec.h"
#include "firewirecommand.h"
#include "firmwareimages.h"
#include "lumidorfirewire.h"
#include "tkbase.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kVersionTextSize = 64;
constexpr int32_t kStatusAnswered = -500024;
constexpr uint64_t kLoaderWaitMs = 40000;

const void* imageOf(uint64_t address) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(address)); }

// The version text, then year, month, day and the valid flag as int32 behind it.
void fillReply(FirmwareVersionReply& reply, const FirmwareVersionRequest& request, const uint8_t* record)
{
    std::memset(&reply, 0, sizeof reply);
    reply.size = int32_t(sizeof reply);
    reply.component = request.component;
    reply.location = request.location;
    reply.count = 1;
    std::snprintf(reply.version, kVersionTextSize, "%d.%d", record[4], record[5]);
    const int32_t date[4] = {record[10] | record[11] << 8, record[9], record[8], 1};
    std::memcpy(reply.version + kVersionTextSize, date, sizeof date);
    std::strcpy(reply.name, request.component == 0 ? "Application" : "FPGA");
}

bool passed(uint64_t deadline) { return tkGetTimeMs() > deadline; }

} // namespace

FirmwareUpdate1394::FirmwareUpdate1394(LumidorFirewire* camera, uint64_t guid)
    : FirmwareUpdateBase(camera, UpdateOnlyInServiceMode), m_camera(camera), m_guid(guid), m_hex(guid)
{}

int32_t FirmwareUpdate1394::getStatus(void* outBuffer, int32_t* outSize)
{
    const int32_t count = camera() && camera()->inServiceMode() ? 2 : 1;
    std::memcpy(outBuffer, &count, sizeof count);
    if (outSize)
        *outSize = int32_t(sizeof count);
    return E_OK;
}

int32_t FirmwareUpdate1394::getVersionInfo(const FirmwareVersionRequest* request, FirmwareVersionReply* reply,
                                           int32_t* outSize)
{
    uint8_t record[kFireWireVersionRecordSize] = {};
    int32_t result = E_OK;
    if (request->location != FirmwareLocationCamera && request->location != FirmwareLocationMemory) {
        result = E_FIRMWARE_UPDATE_1394_UNKNOWN_FILE_FORMAT;
    } else if (request->location == FirmwareLocationCamera) {
        const bool serviceMode = camera() && camera()->inServiceMode();
        if (request->component == 0 || (request->component == 1 && serviceMode)) {
            const uint8_t command[4] = {0x0B, 0, 0, uint8_t(request->component)};
            result = operateFireWireCommand(m_guid, {command, sizeof command, 1000, false}, record);
        }
    } else {
        result = versionFromImage(request->component, request->imageLength > 0 ? imageOf(request->imageAddress) : nullptr,
                                  request->imageLength > 0 ? size_t(request->imageLength) : 0, record);
    }
    if (!CLASS_CHECK(result))
        return result;
    fillReply(*reply, *request, record);
    if (outSize)
        *outSize = int32_t(sizeof *reply);
    return E_OK;
}

int32_t FirmwareUpdate1394::update(const FirmwareImageRequest* request)
{
    if (!request->imageAddress || request->imageLength <= 0)
        return CLASS_FAIL(E_FIRMWARE_UPDATE_1394_UNKNOWN_FILE_FORMAT);
    return m_camera->loadFirmwareIntoCamera(static_cast<const char*>(imageOf(request->imageAddress)),
                                            size_t(request->imageLength));
}

int32_t FirmwareUpdate1394::sendControlCommand() { return E_OK; }

int32_t FirmwareUpdate1394::updateComponent(const FirmwareImageRequest*)
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t FirmwareUpdate1394::verify(const FirmwareImageRequest*, void*, int32_t*)
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t FirmwareUpdate1394::checked(uint8_t code, uint8_t a, uint8_t b, uint32_t timeoutMs, uint8_t* answer)
{
    const uint8_t command[3] = {code, a, b};
    uint8_t own[128];
    return operateFireWireCommand(m_guid, {command, sizeof command, timeoutMs, true}, answer ? answer : own);
}

void FirmwareUpdate1394::busReset()
{
    FireC_InternConfig(m_guid, nullptr, kFireWireBusReset);
    sleepMs(500);
}

int32_t FirmwareUpdate1394::updateFirmware(const char* text, size_t length)
{
    int32_t result = startLoader();
    if (result >= 0)
        result = checkLoaderVersion();
    const struct
    {
        uint8_t code, a, b;
        uint32_t timeoutMs;
    } erase[] = {{0xF2, 0x00, 0x00, 10000}, {0xF0, 0x00, 0x00, 30000}, {0xF3, 0x00, 0xAA, 10000}};
    for (const auto& step : erase)
        if (result >= 0)
            result = checked(step.code, step.a, step.b, step.timeoutMs);
    if (result >= 0)
        result = m_hex.writeHexToFlash(text, length);
    if (result >= 0)
        result = checked(0xF3, 0x00, 0xEE, 500);
    if (result >= 0)
        result = checked(0xF2, 0x01, 0x00, 5000);
    if (result >= 0)
        result = startFirmware();
    CLASS_CHECK(result);
    return result;
}

int32_t FirmwareUpdate1394::startLoader()
{
    // A loader reporting status 1 is starting: that counts as success.
    uint8_t answer[128] = {};
    const uint8_t command[1] = {0xFB};
    const int32_t result = operateFireWireCommand(m_guid, {command, 1, 1000, true}, answer);
    if (result != E_OK && !(result == kStatusAnswered && answer[1] < 2))
        return CLASS_FAIL(result);
    sleepMs(2000);
    const uint64_t deadline = tkGetTimeMs() + kLoaderWaitMs;
    uint64_t nextReset = tkGetTimeMs() + 3000;
    while (!passed(deadline) && !stopRequested()) {
        FireC_DisconnectCamera(m_guid);
        sleepMs(250);
        if (FireC_ConnectLoader(m_guid) != 0) {
            if (passed(nextReset)) {
                nextReset += 4000;
                busReset();
            }
            continue;
        }
        sleepMs(500);
        if (checked(0xE1, 0, 0, 500) == E_OK)
            return E_OK;
    }
    return CLASS_FAIL(E_FIRMWARE_UPDATE_1394_START_LOADER_TIMEOUT);
}

int32_t FirmwareUpdate1394::checkLoaderVersion()
{
    uint8_t answer[128] = {};
    const int32_t result = checked(0xE1, 0, 0, 500, answer);
    if (result != E_OK)
        return CLASS_FAIL(result);
    if (std::memcmp(answer + 12, "1394", 4) != 0)
        return CLASS_FAIL(E_FIRMWARE_UPDATE_1394_INVALID_LOADER_VERSION);
    return E_OK;
}

int32_t FirmwareUpdate1394::startFirmware()
{
    const int32_t result = checked(0xFA, 0x00, 0x00, 5000);
    if (result != E_OK)
        return CLASS_FAIL(result);
    const uint64_t start = tkGetTimeMs();
    sleepMs(3000);
    const uint64_t deadline = start + kLoaderWaitMs;
    uint64_t nextReset = start + 4000;
    while (!passed(deadline) && !stopRequested()) {
        FireC_DisconnectCamera(m_guid);
        sleepMs(500);
        if (FireC_ConnectCamera(m_guid, nullptr, nullptr) != 0) {
            if (passed(nextReset)) {
                nextReset += 4000;
                busReset();
            }
            continue;
        }
        sleepMs(200);
        const uint8_t probe[1] = {0x01};
        uint8_t answer[128];
        if (CLASS_CHECK(operateFireWireCommand(m_guid, {probe, 1, 300, true}, answer)))
            return E_OK;
        sleepMs(500);
    }
    return CLASS_FAIL(E_FIRMWARE_UPDATE_1394_START_FIRMWARE_TIMEOUT);
}
