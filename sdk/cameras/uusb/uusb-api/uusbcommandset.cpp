#include "uusbcommandset.h"

#include "usbdriverif.h"
#include "usbwireformat.h"
#include "uusbparametermap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kTimeoutMs = 1000;
constexpr int32_t kBadGetParamResponse = -110102;
constexpr int32_t kBadGetParamId = -110103;
constexpr int32_t kSensorSpecLength = -110113;
constexpr int32_t kParamTooLong = -111010;
constexpr int32_t kGetVersionNotSupported = -110109;
constexpr uint16_t kVersionReplySize = 52;
constexpr int32_t kConfigureFramesNotSupported = -110116;
constexpr int32_t kReadFramesNotSupported = -110117;
constexpr int32_t kReadFramesLength = -110118;
constexpr int32_t kInvalidNumValues = -110119;
constexpr int32_t kAllocFailed = -110120;
constexpr uint16_t kFrameSettingsCommand = 264;
constexpr uint32_t kFrameItemSize = 16;
// 4 + 288 items.
constexpr uint32_t kMaxFrameSettingsLength = 4612;

using UsbWire::get32;
using UsbWire::put32;

// Brings a value of b significant bits to a 16-bit scale.
uint16_t to16Bits(uint32_t value, uint32_t bits)
{
    if (bits < 16)
        return uint16_t(value << (16 - bits));
    if (bits > 16)
        return uint16_t(bits - 16 >= 32 ? 0 : value >> (bits - 16));
    return uint16_t(value);
}

const uint32_t kDefaultTriples[9] = {1, 1000000, 1, 65536, 8388608, 8192, 65536, 1310720, 32768};

} // namespace

UUsbCommandSet::UUsbCommandSet(UsbDriverIf& driver) : m_driver(driver) {}

int32_t UUsbCommandSet::readCommandList()
{
    // A failed read leaves no stale list of an earlier camera behind.
    m_commands.clear();
    uint8_t reply[UsbWire::kMaxReplyLength];
    uint16_t length = 4;
    int32_t result = m_driver.executeCommandNoData(1, 0, nullptr, length, reply, kTimeoutMs, 0);
    if (result < 0)
        return result;
    if (length != 4)
        return kSensorSpecLength;
    m_maxDataLength = get32(reply);
    length = uint16_t(std::min<uint32_t>(m_maxDataLength, UsbWire::kMaxReplyLength) & ~1u);
    result = m_driver.executeCommandNoData(2, 0, nullptr, length, reply, kTimeoutMs, 0);
    if (result < 0)
        return result;
    for (uint16_t i = 0; i + 1 < length; i += 2)
        m_commands.push_back(uint16_t(reply[i] | reply[i + 1] << 8));
    return 0;
}

bool UUsbCommandSet::isListed(uint16_t code) const
{
    return std::find(m_commands.begin(), m_commands.end(), code) != m_commands.end();
}

int32_t UUsbCommandSet::readCameraText(char (&text)[37])
{
    uint8_t reply[36] = {};
    uint16_t length = 36;
    const int32_t result = m_driver.executeCommandNoData(3, 0, nullptr, length, reply, kTimeoutMs, 0);
    std::memcpy(text, reply, 36);
    text[36] = 0;
    return result;
}

int32_t UUsbCommandSet::readVersion(uint8_t* record)
{
    if (!isListed(4))
        return kGetVersionNotSupported;
    uint8_t reply[kVersionReplySize] = {};
    uint16_t length = kVersionReplySize;
    const int32_t result = m_driver.executeCommandNoData(4, 4, record, length, reply, kTimeoutMs, 0);
    if (result < 0)
        return result;
    if (length != kVersionReplySize)
        return kSensorSpecLength;
    std::memcpy(record, reply, 36);
    for (int i = 0; i < 8; ++i)
        put32(record + 36 + 4 * i, uint32_t(int32_t(uint16_t(reply[36 + 2 * i] | reply[37 + 2 * i] << 8))));
    return 0;
}

int32_t UUsbCommandSet::readRegisters(const uint32_t* ids, uint32_t count, int32_t* values)
{
    if (count > kMaxRegistersPerCommand)
        return kParamTooLong;
    uint8_t params[4 + 4 * kMaxRegistersPerCommand];
    put32(params, count);
    for (uint32_t i = 0; i < count; ++i)
        put32(params + 4 + 4 * i, ids[i]);
    uint8_t reply[4 + 8 * kMaxRegistersPerCommand];
    const uint16_t expected = uint16_t(4 + 8 * count);
    uint16_t length = expected;
    const int32_t result =
        m_driver.executeCommandNoData(258, uint16_t(4 + 4 * count), params, length, reply, kTimeoutMs, 0);
    if (result < 0)
        return result;
    if (length != expected || get32(reply) != count)
        return kBadGetParamResponse;
    for (uint32_t i = 0; i < count; ++i) {
        if (get32(reply + 4 + 8 * i) != ids[i])
            return kBadGetParamId;
        values[i] = int32_t(get32(reply + 8 + 8 * i));
    }
    return 0;
}

int32_t UUsbCommandSet::writeRegisters(const uint32_t* ids, const int32_t* values, uint32_t count)
{
    if (count > kMaxRegistersPerCommand)
        return kParamTooLong;
    uint8_t params[4 + 8 * kMaxRegistersPerCommand];
    put32(params, count);
    for (uint32_t i = 0; i < count; ++i) {
        put32(params + 4 + 8 * i, ids[i]);
        put32(params + 8 + 8 * i, uint32_t(values[i]));
    }
    uint8_t none = 0;
    uint16_t length = 0;
    return m_driver.executeCommandNoData(257, uint16_t(4 + 8 * count), params, length, &none, kTimeoutMs, 0);
}

int32_t UUsbCommandSet::readCameraInfoItem(uint32_t index, uint8_t* buffer, uint32_t minimum, uint32_t* capacity)
{
    const uint32_t asked = capacity ? *capacity : minimum;
    if (asked > UsbWire::kMaxReplyLength)
        return kParamTooLong;
    uint8_t params[4];
    put32(params, index);
    uint16_t length = uint16_t(asked);
    const int32_t result = m_driver.executeCommandNoData(17, 4, params, length, buffer, kTimeoutMs, 0);
    if (result < 0)
        return result;
    if (capacity ? (length < minimum || length > *capacity) : length != minimum)
        return kSensorSpecLength;
    if (capacity)
        *capacity = length;
    return 0;
}

int32_t UUsbCommandSet::readCameraInformation(UUsbCameraInformation& info)
{
    uint8_t item[40];
    int32_t result = readCameraInfoItem(0, item, 40, nullptr);
    if (result < 0)
        return result;
    const uint32_t shift = get32(item);
    for (int i = 0; i < 9; ++i)
        info.matrix[i] = std::ldexp(double(int32_t(get32(item + 4 + 4 * i))), -int(std::min<uint32_t>(shift, 1100)));

    if ((result = readCameraInfoItem(1, item, 4, nullptr)) < 0)
        return result;
    info.value1 = get32(item);

    if ((result = readCameraInfoItem(2, item, 16, nullptr)) < 0)
        return result;
    const uint32_t bits = get32(item);
    for (int i = 0; i < 3; ++i)
        info.values16[i] = to16Bits(get32(item + 4 + 4 * i), bits);

    info.level = readCameraInfoItem(3, item, 4, nullptr) < 0 ? 0xA80 : get32(item);

    uint8_t pair[36];
    if (readCameraInfoItem(4, pair, 36, nullptr) == 0 && get32(pair) == 1) {
        info.pair[0] = get32(pair + 4);
        info.pair[1] = get32(pair + 8);
    } else {
        info.pair[0] = 48;
        info.pair[1] = 6;
    }

    uint8_t triples[36] = {};
    bool haveTriples = readCameraInfoItem(7, triples, 36, nullptr) == 0;
    if (!haveTriples) {
        // The six-value form leaves the third triple 0.
        std::memset(triples, 0, sizeof triples);
        haveTriples = readCameraInfoItem(7, triples, 24, nullptr) == 0;
    }
    if (haveTriples) {
        for (int i = 0; i < 9; ++i)
            info.triples[i] = get32(triples + 4 * i);
    } else {
        std::memcpy(info.triples, kDefaultTriples, sizeof kDefaultTriples);
    }
    return 0;
}

int32_t UUsbCommandSet::configureFrameSettings(const std::vector<UUsbFrameSetting>& entries)
{
    if (!isListed(kFrameSettingsCommand))
        return kConfigureFramesNotSupported;
    if (entries.empty())
        return 0;
    std::vector<uint8_t> list;
    try {
        list.assign(4, 0);
        for (const UUsbFrameSetting& entry : entries) {
            const int32_t* registers = nullptr;
            int32_t count = 0;
            const int32_t result = findUUsbParameterAddresses(
                {int32_t(entry.key >> 32), int32_t(uint32_t(entry.key))}, &registers, &count);
            if (result < 0)
                return result;
            if (entry.numValues != count || count > 4)
                return kInvalidNumValues;
            for (int32_t i = 0; i < count; ++i) {
                uint8_t item[kFrameItemSize];
                put32(item, uint32_t(registers[i]));
                put32(item + 4, uint32_t(entry.frameIndex));
                put32(item + 8, uint32_t(entry.values[i]));
                put32(item + 12, entry.flag ? 1u : 0u);
                list.insert(list.end(), item, item + kFrameItemSize);
            }
        }
    } catch (const std::bad_alloc&) {
        return kAllocFailed;
    }
    put32(list.data(), uint32_t((list.size() - 4) / kFrameItemSize));
    uint8_t none = 0;
    uint16_t replyLength = 0;
    uint32_t dataLength = uint32_t(list.size());
    return m_driver.executeCommand(kFrameSettingsCommand, 0, nullptr, replyLength, &none, UsbWire::HostToCamera,
                                   dataLength, list.data(), kTimeoutMs);
}

int32_t UUsbCommandSet::getAllFrameSettings(std::vector<UUsbFrameSetting>& entries)
{
    if (!isListed(kFrameSettingsCommand))
        return kReadFramesNotSupported;
    uint8_t list[kMaxFrameSettingsLength];
    uint8_t none = 0;
    uint16_t replyLength = 0;
    uint32_t dataLength = kMaxFrameSettingsLength;
    int32_t result = m_driver.executeCommand(kFrameSettingsCommand, 0, nullptr, replyLength, &none,
                                             UsbWire::CameraToHost, dataLength, list, kTimeoutMs);
    if (result < 0)
        return result;
    if (dataLength < 4 || dataLength != uint64_t(kFrameItemSize) * get32(list) + 4)
        return kReadFramesLength;
    const uint32_t count = get32(list);
    entries.clear();
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* item = list + 4 + kFrameItemSize * i;
        UUsbParameterKey key{};
        if ((result = findUUsbParameterKey(int32_t(get32(item)), &key)) < 0)
            return result;
        UUsbFrameSetting entry{};
        entry.key = uint64_t(uint32_t(key.set)) << 32 | uint32_t(key.number);
        entry.frameIndex = int32_t(get32(item + 4));
        entry.values[0] = int32_t(get32(item + 8));
        entry.numValues = 1;
        entry.flag = (get32(item + 12) & 1) != 0;
        entries.push_back(entry);
    }
    return 0;
}

int32_t UUsbCommandSet::readSensorModes(std::vector<UUsbSensorMode>& modes, uint32_t capacity)
{
    constexpr uint32_t kEntrySize = 12;
    const uint32_t room = std::min<uint32_t>(m_maxDataLength, UsbWire::kMaxReplyLength);
    const uint32_t asked = std::min(capacity, room < 4 ? 0 : (room - 4) / kEntrySize);
    uint8_t reply[UsbWire::kMaxReplyLength];
    uint16_t length = uint16_t(4 + kEntrySize * asked);
    const int32_t result = m_driver.executeCommandNoData(16, 0, nullptr, length, reply, kTimeoutMs, 0);
    if (result < 0)
        return result;
    if (length < 4)
        return kSensorSpecLength;
    const uint32_t count = std::min({get32(reply), uint32_t(length - 4) / kEntrySize, asked});
    modes.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = reply + 4 + kEntrySize * i;
        modes.push_back({e[0], e[1], UsbWire::get16(e + 2), UsbWire::get16(e + 4), e[6], e[7], e[8], e[9] & 15,
                         e[9] >> 4, e[10] & 15, e[10] >> 4, e[11]});
    }
    return 0;
}

int32_t UUsbCommandSet::setEvents(bool on)
{
    uint8_t params[4];
    put32(params, on ? 1 : 0);
    uint8_t none = 0;
    uint16_t length = 0;
    return m_driver.executeCommandNoData(272, 4, params, length, &none, kTimeoutMs, 0);
}
