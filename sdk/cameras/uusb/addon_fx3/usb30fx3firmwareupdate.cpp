#include "usb30fx3firmwareupdate.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kListRoom = 256;

} // namespace

int32_t findMarkedEntry(const uint8_t* image, uint32_t length, const char* marker, const char* text)
{
    int32_t offset = 0;
    if (findMarkerInBuffer(image, int32_t(length), marker, &offset) < 0)
        return E_USB30FX3_FIRMWARE_UPDATE_MARKER_NOT_FOUND;
    const uint32_t begin = uint32_t(offset) + uint32_t(std::strlen(marker));
    const uint32_t room = std::min(kListRoom, length - begin);
    const char* list = reinterpret_cast<const char*>(image + begin);
    const size_t listLength = strnlen(list, room);
    if (listLength == room)
        return E_USB30FX3_FIRMWARE_UPDATE_MARKER_CONTENT;
    // Only a whole entry names the camera: a part of a longer entry does not.
    const size_t textLength = std::strlen(text);
    for (size_t start = 0; start <= listLength;) {
        const char* end = static_cast<const char*>(std::memchr(list + start, ';', listLength - start));
        const size_t entryLength = (end ? size_t(end - list) : listLength) - start;
        if (entryLength == textLength && std::memcmp(list + start, text, textLength) == 0)
            return E_OK;
        if (!end)
            break;
        start += entryLength + 1;
    }
    return E_USB30FX3_FIRMWARE_UPDATE_MARKER_CONTENT;
}

Usb30Fx3FirmwareUpdate::Usb30Fx3FirmwareUpdate(AbstractCamera* camera, UUsbCameraIf& protocol,
                                               const std::string& serialNumber, const std::string& productNameId,
                                               const std::string& serialTriple)
    : UUsbFirmwareUpdate(camera, protocol, serialNumber, 0), m_productNameId(productNameId),
      m_serialTriple(serialTriple)
{
}

int32_t Usb30Fx3FirmwareUpdate::checkImage(const uint8_t* image, uint32_t length)
{
    int32_t result = findMarkedEntry(image, length, "SERIAL_NUMBER_TRIPLES:", m_serialTriple.c_str());
    // The product list counts only for images without a serial list.
    if (result == E_USB30FX3_FIRMWARE_UPDATE_MARKER_NOT_FOUND)
        result = findMarkedEntry(image, length, "PRODUCT_NAME_ID:", m_productNameId.c_str());
    if (!CLASS_CHECK(result))
        return result;
    // The image carries its own checksum: the running value ends at 0.
    result = crc32Update(0, image, length) == 0 ? E_OK : E_USB30FX3_FIRMWARE_UPDATE_CRC32;
    CLASS_CHECK(result);
    return result;
}
