#include "uusbpersistentstore.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "uusbcameraif.h"

#include <cstring>

namespace {

constexpr uint32_t kRecordSize = 488;
constexpr uint32_t kValueLengthOffset = 4;
constexpr uint32_t kTagOffset = 8;
constexpr uint32_t kTagSize = 32;
constexpr uint32_t kValueOffset = 40;
constexpr uint32_t kValueSize = 448;

bool tagFits(const char* tag)
{
    return tag && std::strlen(tag) + 1 <= kTagSize;
}

void fillRecord(uint8_t* record, uint8_t kind, const char* tag, uint32_t length)
{
    record[0] = kind;
    std::memcpy(record + kValueLengthOffset, &length, 4);
    std::memcpy(record + kTagOffset, tag, std::strlen(tag));
}

} // namespace

int32_t setPersistentValue(UUsbCameraIf& camera, const char* tag, const void* value, uint32_t length)
{
    if (!tagFits(tag))
        return E_UUSBCAM_SET_PERSISTENT_TAG_TOO_LONG;
    if (length > kValueSize)
        return E_UUSBCAM_SET_PERSISTENT_VALUE_TOO_LONG;
    if (!value && length)
        return E_GENERAL_POINTER_ZERO;
    uint8_t record[kRecordSize] = {};
    fillRecord(record, 1, tag, length);
    if (length)
        std::memcpy(record + kValueOffset, value, length);
    uint32_t recordLength = sizeof record;
    return camera.ioctl(0x3005, record, &recordLength, nullptr, nullptr);
}

int32_t getPersistentValue(UUsbCameraIf& camera, const char* tag, void* buffer, uint32_t& length)
{
    if (!tagFits(tag))
        return E_UUSBCAM_GET_PERSISTENT_TAG_TOO_LONG;
    if (length > kValueSize)
        return E_UUSBCAM_GET_PERSISTENT_VALUE_TOO_LONG;
    if (!buffer && length)
        return E_GENERAL_POINTER_ZERO;
    uint8_t record[kRecordSize] = {};
    fillRecord(record, 0, tag, length);
    uint32_t recordLength = sizeof record;
    const int32_t result = camera.ioctl(0x3006, record, &recordLength, nullptr, nullptr);
    if (!CLASS_CHECK(result))
        return result;
    uint32_t stored = 0;
    std::memcpy(&stored, record + kValueLengthOffset, 4);
    // The camera's length is checked before anything is copied: never past the caller's buffer.
    if (stored > length || stored > kValueSize)
        return E_UUSBCAM_GET_PERSISITENT_BUFFER_TOO_SHORT;
    std::memcpy(buffer, record + kValueOffset, stored);
    length = stored;
    return E_OK;
}
