#include "uusbcameraioctl.h"

#include "usbdriverif.h"
#include "usbwireformat.h"
#include "uusbcommandset.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

enum : int32_t
{
    kBadGetParamResponse = -110102,
    kIoctlNotSupported = -110105,
    kIoctlBufferSize = -110106,
    kIoctlBadParameter = -110108,
    kIoctlCommandNotSupported = -110111,
    kSensorSpecLength = -110113,
};

constexpr uint32_t kTimeoutMs = 1000;
constexpr uint32_t kFirmwareWriteTimeoutMs = 120000;
constexpr uint32_t kFirmwareReadTimeoutMs = 5000;
constexpr uint32_t kStoreTimeoutMs = 5000;
constexpr uint32_t kResetTimeoutMs = 300;
constexpr uint16_t kFirmwareCommand = 0x1000;
constexpr uint16_t kStoreCommand = 0x1005;
constexpr uint16_t kResetCommand = 0x1010;
constexpr uint16_t kDataCommand = 0x1100;
constexpr uint16_t kF000Command = 0xF000;
constexpr uint32_t kStoreBlockSize = 484;
constexpr uint32_t kStoreValueSize = 448;
constexpr uint32_t kTagSize = 32;
// Offsets in the caller's 488-byte store record.
constexpr uint32_t kRecordValueLength = 4;
constexpr uint32_t kRecordTag = 8;
constexpr uint32_t kRecordValue = 40;

using UsbWire::get16;
using UsbWire::get32;
using UsbWire::put16;
using UsbWire::put32;

uint16_t clamp16(uint32_t value)
{
    return uint16_t(std::min<uint32_t>(value, std::numeric_limits<uint16_t>::max()));
}

} // namespace

UUsbCameraIoctl::UUsbCameraIoctl(UsbDriverIf& driver, UUsbCommandSet& commands,
                                 const UUsbCameraInformation& information, const char (&cameraText)[37])
    : m_driver(driver), m_commands(commands), m_information(information), m_cameraText(cameraText)
{
}

int32_t UUsbCameraIoctl::ioctl(uint32_t code, void* buffer1, uint32_t* length1, void* buffer2, uint32_t* length2)
{
    const UUsbCameraInformation& info = m_information;
    switch (code) {
    case 0x10: {
        if (!buffer1 || !length1 || *length1 != 4)
            return kIoctlBadParameter;
        int32_t speed = 0;
        const int32_t result = m_driver.getSpeed(speed);
        if (result == 0)
            std::memcpy(buffer1, &speed, 4);
        return result;
    }
    case 0x100:
    case 0x101:
        return registers(code == 0x101, buffer1, length1, buffer2, length2);
    case 0x1000:
        return copyOut(info.matrix, sizeof info.matrix, buffer1, length1);
    case 0x1001:
        return copyOut(&info.value1, 4, buffer1, length1);
    case 0x1002: {
        const uint32_t values[3] = {info.values16[0], info.values16[1], info.values16[2]};
        return copyOut(values, sizeof values, buffer1, length1);
    }
    case 0x1003:
        return copyOut(&info.level, 4, buffer1, length1);
    case 0x1004:
        return copyOut(info.pair, sizeof info.pair, buffer1, length1);
    case 0x1005:
    case 0x1006: {
        if (!buffer1 || !length1)
            return kIoctlBadParameter;
        // No reply can be longer than the transport's limit.
        uint32_t capacity = std::min(*length1, UsbWire::kMaxReplyLength);
        const int32_t result = m_commands.readCameraInfoItem(code == 0x1005 ? 5 : 6, static_cast<uint8_t*>(buffer1),
                                                             code == 0x1005 ? 1 : 0, &capacity);
        if (result == 0)
            *length1 = capacity;
        return result;
    }
    case 0x1007:
        return copyOut(m_cameraText, sizeof m_cameraText, buffer1, length1);
    case 0x1008:
    case 0x1009:
    case 0x100A:
        return copyOut(info.triples + 3 * (code - 0x1008), 12, buffer1, length1);
    case 0x2000:
        return m_driver.executeCommandNoParams(48, kTimeoutMs, 0);
    case 0x3000:
    case 0x3001:
        return firmware(code == 0x3000, buffer1, length1, length2);
    case 0x3002:
        // The record is written whole: a smaller buffer is refused.
        if (!buffer1 || !length1 || *length1 < UUsbCommandSet::kVersionRecordSize)
            return kIoctlBadParameter;
        return m_commands.readVersion(static_cast<uint8_t*>(buffer1));
    case 0x3005:
    case 0x3006:
        return store(code == 0x3005, buffer1, length1);
    case 0x3010:
        return m_driver.executeCommandNoParams(kResetCommand, kResetTimeoutMs, 0);
    case 0x3011:
        return m_driver.resetDevicePort();
    case 0x3012:
        return m_driver.executeControlPipeCommand(kResetCommand, 0, nullptr, kResetTimeoutMs);
    case 0x3100:
        return dataCommand(buffer1, length1, buffer2, length2);
    case 0x3101:
        return genericCommand(buffer1, length1);
    case 0xF001:
    case 0xF002:
        return command0xF000(code, buffer1, length1);
    default:
        return kIoctlNotSupported;
    }
}

int32_t UUsbCameraIoctl::copyOut(const void* source, uint32_t size, void* buffer, uint32_t* length)
{
    if (!length)
        return kIoctlBadParameter;
    if (*length < size) {
        *length = size;
        return kIoctlBufferSize;
    }
    if (!buffer)
        return kIoctlBadParameter;
    std::memcpy(buffer, source, size);
    return 0;
}

int32_t UUsbCameraIoctl::registers(bool write, void* ids, uint32_t* length1, void* values, uint32_t* length2)
{
    if (!ids || !values || !length1 || !length2 || *length1 != *length2 || *length1 % 4 != 0)
        return kIoctlBadParameter;
    const uint32_t count = *length1 / 4;
    if (write)
        return m_commands.writeRegisters(static_cast<const uint32_t*>(ids), static_cast<const int32_t*>(values), count);
    return m_commands.readRegisters(static_cast<const uint32_t*>(ids), count, static_cast<int32_t*>(values));
}

int32_t UUsbCameraIoctl::firmware(bool write, void* buffer, uint32_t* length1, uint32_t* length2)
{
    if (!buffer || !length1)
        return kIoctlBadParameter;
    uint8_t none = 0;
    uint16_t replyLength = 0;
    uint32_t dataLength = *length1;
    const int32_t result =
        m_driver.executeCommand(kFirmwareCommand, 0, nullptr, replyLength, &none,
                                write ? UsbWire::HostToCamera : UsbWire::CameraToHost, dataLength,
                                static_cast<uint8_t*>(buffer), write ? kFirmwareWriteTimeoutMs : kFirmwareReadTimeoutMs);
    // A read leaves length1 alone; length2, when given, says how much came, so that a verify can
    // refuse a short read-back.
    if (!write && result == 0 && length2)
        *length2 = dataLength;
    return result;
}

int32_t UUsbCameraIoctl::store(bool write, void* record, const uint32_t* length)
{
    if (!record || !length || *length != kStoreRecordSize)
        return kIoctlBadParameter;
    uint8_t* r = static_cast<uint8_t*>(record);
    if (!m_commands.isListed(kStoreCommand))
        return kIoctlCommandNotSupported;
    uint8_t block[kStoreBlockSize] = {};
    block[0] = write ? 1 : 0;
    block[1] = write ? r[0] : 0;
    uint32_t valueLength;
    std::memcpy(&valueLength, r + kRecordValueLength, 4);
    put16(block + 2, uint16_t(valueLength));
    std::memcpy(block + 4, r + kRecordTag, kTagSize);
    block[4 + kTagSize - 1] = 0;
    if (write)
        std::memcpy(block + 4 + kTagSize, r + kRecordValue, kStoreValueSize);
    uint8_t reply[kStoreBlockSize];
    uint16_t replyLength = kStoreBlockSize;
    const int32_t result =
        m_driver.executeCommandNoData(kStoreCommand, kStoreBlockSize, block, replyLength, reply, kStoreTimeoutMs, 0);
    if (result < 0 || write)
        return result;
    if (replyLength != kStoreBlockSize)
        return kSensorSpecLength;
    std::memcpy(r + kRecordValue, reply + 4 + kTagSize, kStoreValueSize);
    valueLength = get16(reply + 2);
    std::memcpy(r + kRecordValueLength, &valueLength, 4);
    return 0;
}

int32_t UUsbCameraIoctl::dataCommand(const void* params, const uint32_t* length1, void* data, uint32_t* length2)
{
    if (!length1 || !length2 || (*length1 && !params) || !data)
        return kIoctlBadParameter;
    uint8_t none = 0;
    uint16_t replyLength = 0;
    return m_driver.executeCommand(kDataCommand, clamp16(*length1), static_cast<const uint8_t*>(params), replyLength,
                                   &none, UsbWire::CameraToHost, *length2, static_cast<uint8_t*>(data), kTimeoutMs);
}

int32_t UUsbCameraIoctl::genericCommand(void* record, const uint32_t* length)
{
    if (!record || !length || *length != sizeof(UUsbGenericCommand))
        return kIoctlBadParameter;
    UUsbGenericCommand& c = *static_cast<UUsbGenericCommand*>(record);
    if (!m_commands.isListed(c.code))
        return kIoctlCommandNotSupported;
    if (c.direction > UsbWire::CameraToHost || (c.paramLength && !c.params)
        || (c.direction != UsbWire::NoDataPhase && c.dataLength && !c.data))
        return kIoctlBadParameter;
    uint8_t none = 0;
    uint16_t replyLength = clamp16(c.replyLength);
    uint32_t dataLength = c.direction == UsbWire::NoDataPhase ? 0 : c.dataLength;
    const int32_t result =
        m_driver.executeCommand(c.code, clamp16(c.paramLength), c.params, replyLength, c.reply ? c.reply : &none,
                                uint16_t(c.direction), dataLength, c.data, c.timeoutMs);
    if (result == 0) {
        c.replyLength = replyLength;
        c.dataLength = dataLength;
    }
    return result;
}

int32_t UUsbCameraIoctl::command0xF000(uint32_t code, void* buffer, const uint32_t* length)
{
    const uint32_t size = code == 0xF001 ? 8 : 4;
    if (!length || *length != size)
        return kIoctlBufferSize;
    if (!buffer)
        return kIoctlBadParameter;
    uint8_t* b = static_cast<uint8_t*>(buffer);
    uint8_t params[12];
    put32(params, code == 0xF001 ? 1 : 2);
    std::memcpy(params + 4, b, size);
    uint8_t reply[8];
    const uint16_t expected = code == 0xF001 ? 4 : 8;
    uint16_t replyLength = expected;
    const int32_t result =
        m_driver.executeCommandNoData(kF000Command, uint16_t(4 + size), params, replyLength, reply, kTimeoutMs, 0);
    if (result < 0 || code == 0xF001)
        return result;
    if (replyLength != expected)
        return kBadGetParamResponse;
    const uint32_t value = get32(reply + 4);
    std::memcpy(b, &value, 4);
    return 0;
}
