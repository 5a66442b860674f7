#include "usb_firmwareupdate.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "dynapi.h"
#include "usbabsrecordfields.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Component
{
    uint32_t bit;
    uint16_t itemType;
    const char* name;
};

constexpr Component kComponents[OptiluxFirmwareUpdate::kComponentCount] = {
    {1, 3, "Bootloader"},
    {2, 0, "Application"},
    {4, 2, "CPLD"},
};

constexpr int32_t kMaxItems = 3;
constexpr int32_t kVerifyMode = 2;
constexpr int32_t kInstallMode = 3;

uint32_t moduleInstallMode(int32_t mode)
{
    switch (mode) {
    case 0: return 0x80000000u;
    case kVerifyMode: return 0x8000003Cu;
    case kInstallMode: return 60;
    default: return 0;
    }
}

bool selects(uint32_t bits, uint16_t itemType)
{
    for (const Component& component : kComponents) {
        if ((bits & component.bit) && component.itemType == itemType)
            return true;
    }
    return false;
}

// The packet opened in the module and its first items read; closes the packet when it goes.
class OpenPacket
{
public:
    OpenPacket(const FirmwareImageRequest* request)
    {
        const auto* data = reinterpret_cast<const unsigned char*>(request->imageAddress);
        const int32_t length = request->imageLength > 0 && data ? request->imageLength : 0;
        std::vector<unsigned char> copy(data, data + length);
        m_result = OptiluxFirmwareUpdate::translateResult(
            optiluxUpdOpenPacketFromMem(copy.data(), static_cast<uint32_t>(copy.size())));
        if (m_result < 0) {
            CLASS_FAIL(m_result);
            return;
        }
        const int32_t available = optiluxUpdGetItems(nullptr, 0);
        m_items.assign(static_cast<std::size_t>(kMaxItems) * OptiluxFirmwareUpdate::kItemSize, 0);
        if (available > 0)
            optiluxUpdGetItems(m_items.data(), kMaxItems);
        m_count = available < kMaxItems ? (available > 0 ? available : 0) : kMaxItems;
        if (m_count == 0)
            m_result = CLASS_FAIL(E_USB_UPD_DLL_GET_INFORMATION);
    }
    ~OpenPacket() { optiluxUpdFree(); }

    int32_t result() const { return m_result; }
    int32_t count() const { return m_count; }
    const unsigned char* item(int32_t i) const
    {
        return m_items.data() + static_cast<std::size_t>(i) * OptiluxFirmwareUpdate::kItemSize;
    }

private:
    std::vector<unsigned char> m_items;
    int32_t m_result = 0;
    int32_t m_count = 0;
};

void writeVersion(FirmwareVersionReply* reply, uint16_t word)
{
    std::snprintf(reply->version, sizeof reply->version, "%d.%d", word >> 8, word & 0xFF);
    reply->count = 1;
}

} // namespace

OptiluxFirmwareUpdate::OptiluxFirmwareUpdate(uint8_t cameraIndex, const unsigned char* listRecord)
    : FirmwareUpdateBase(nullptr, UpdateOnlyInServiceMode), m_cameraIndex(cameraIndex)
{
    std::memcpy(m_identification, listRecord + 8, 4);
    std::memcpy(m_identification + 4, listRecord + 12, 8);
    std::memcpy(m_identification + 12, listRecord + 20, 2);
    std::memcpy(m_identification + 14, listRecord + 27, 2);
    std::memcpy(m_versionWords, listRecord + 32, sizeof m_versionWords);
}

int32_t OptiluxFirmwareUpdate::translateResult(int32_t moduleResult)
{
    if (moduleResult == 1035)
        return E_USB_UPD_DLL_OUT_OF_MEMORY;
    if (moduleResult == 1042)
        return E_USB_UPD_DLL_BUSY;
    if (moduleResult >= 1056 && moduleResult <= 1062)
        return E_USB_UPD_DLL_PROTOCOL_ERROR;
    if (moduleResult == 1089)
        return E_USB_UPD_DLL_UNKNOWN_ERROR;
    if (moduleResult == 1568 || moduleResult == 1569)
        return E_USB_UPD_DLL_INVALID_PACKET;
    if (moduleResult == 1572)
        return E_USB_UPD_DLL_INVALID_INFO;
    if (moduleResult == 1577)
        return E_USB_UPD_DLL_BETA_FIRMWARE;
    if (moduleResult == 1584)
        return E_USB_UPD_DLL_DOWNGRADE;
    return 0;
}

int32_t OptiluxFirmwareUpdate::getStatus(void* outBuffer, int32_t* outSize)
{
    const int32_t status = 3;
    std::memcpy(outBuffer, &status, sizeof status);
    if (outSize)
        *outSize = sizeof status;
    return 0;
}

int32_t OptiluxFirmwareUpdate::getVersionInfo(const FirmwareVersionRequest* request,
                                              FirmwareVersionReply* reply, int32_t*)
{
    const int32_t index = request->component;
    const bool known = index >= 0 && index < kComponentCount;
    reply->size = int32_t(sizeof *reply);
    reply->component = index;
    reply->location = request->location;
    if (known)
        std::snprintf(reply->name, sizeof reply->name, "%s", kComponents[index].name);
    if (request->location == FirmwareLocationCamera) {
        if (known) {
            // Words at 32, 34, 38, each with its fallback eight bytes further on.
            static constexpr int32_t kWordAt[kComponentCount] = {0, 1, 3};
            const uint16_t first = m_versionWords[kWordAt[index]];
            writeVersion(reply, first != 0 ? first : m_versionWords[kWordAt[index] + 4]);
        }
        return 0;
    }
    if (request->location == FirmwareLocationMemory) {
        if (!known)
            return 0;
        return packetVersion(kComponents[index].bit, request, reply);
    }
    return CLASS_FAIL(E_NOT_IMPLEMENTED);
}

int32_t OptiluxFirmwareUpdate::packetVersion(uint32_t bit, const FirmwareVersionRequest* request,
                                             FirmwareVersionReply* reply)
{
    FirmwareImageRequest image{};
    image.imageAddress = request->imageAddress;
    image.imageLength = request->imageLength;
    OpenPacket packet(&image);
    if (packet.result() < 0)
        return packet.result();
    for (int32_t i = 0; i < packet.count(); ++i) {
        const unsigned char* item = packet.item(i);
        if (!selects(bit, recordWord16(item + 12)))
            continue;
        // The module's name text may fill its field: cut it.
        const char* name = reinterpret_cast<const char*>(item + 274);
        const std::size_t room = kItemSize - 274;
        std::size_t length = 0;
        while (length < room && name[length] != '\0')
            ++length;
        std::snprintf(reply->name, sizeof reply->name, "%.*s", static_cast<int>(length), name);
        writeVersion(reply, recordWord16(item + 14));
        break;
    }
    return 0;
}

int32_t OptiluxFirmwareUpdate::install(const FirmwareImageRequest* request, uint32_t bits,
                                       int32_t mode)
{
    OpenPacket packet(request);
    if (packet.result() < 0)
        return packet.result();
    for (int32_t i = 0; i < packet.count(); ++i) {
        const unsigned char* item = packet.item(i);
        if (!selects(bits, recordWord16(item + 12)))
            continue;
        const int32_t result = translateResult(optiluxUpdInstall(
            m_identification, item, static_cast<int32_t>(moduleInstallMode(mode))));
        if (result < 0)
            return CLASS_FAIL(result);
    }
    return 0;
}

int32_t OptiluxFirmwareUpdate::update(const FirmwareImageRequest* request)
{
    // Application first, then the CPLD, as two passes.
    const int32_t application = install(request, 2, kInstallMode);
    if (application < 0)
        return application;
    return install(request, 4, kInstallMode);
}

int32_t OptiluxFirmwareUpdate::sendControlCommand()
{
    return 0;
}

int32_t OptiluxFirmwareUpdate::updateComponent(const FirmwareImageRequest* request)
{
    const int32_t index = request->reserved;
    if (index < 0 || index >= kComponentCount)
        return CLASS_FAIL(E_USB_UPD_DLL_UPDATE_COMP_INDEX);
    return install(request, kComponents[index].bit, kInstallMode);
}

int32_t OptiluxFirmwareUpdate::verify(const FirmwareImageRequest* request, void*, int32_t*)
{
    const int32_t index = request->reserved;
    if (index < 0 || index >= kComponentCount)
        return CLASS_FAIL(E_USB_UPD_DLL_VERIFY_COMP_INDEX);
    return install(request, kComponents[index].bit, kVerifyMode);
}
