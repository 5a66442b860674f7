#include "uusbcommandset.h"

#include "usbdriverif.h"
#include "usbwireformat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kTimeoutMs = 1000;
constexpr int32_t kBadGetParamResponse = -110102;
constexpr int32_t kBadGetParamId = -110103;
constexpr int32_t kSensorSpecLength = -110113;
constexpr int32_t kParamTooLong = -111010;
constexpr int32_t kGetVersionNotSupported = -110109;
constexpr uint16_t kVersionReplySize = 52;

uint32_t readU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void writeU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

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
    uint8_t reply[UsbWire::kMaxReplyLength];
    uint16_t length = 4;
    int32_t result = m_driver.executeCommandNoData(1, 0, nullptr, length, reply, kTimeoutMs, 0);
    if (result < 0)
        return result;
    if (length != 4)
        return kSensorSpecLength;
    m_maxDataLength = readU32(reply);
    length = uint16_t(std::min<uint32_t>(m_maxDataLength, UsbWire::kMaxReplyLength) & ~1u);
    result = m_driver.executeCommandNoData(2, 0, nullptr, length, reply, kTimeoutMs, 0);
    if (result < 0)
        return result;
    m_commands.clear();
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
        writeU32(record + 36 + 4 * i, uint32_t(int32_t(uint16_t(reply[36 + 2 * i] | reply[37 + 2 * i] << 8))));
    return 0;
}

int32_t UUsbCommandSet::readRegisters(const uint32_t* ids, uint32_t count, int32_t* values)
{
    if (count > kMaxRegistersPerCommand)
        return kParamTooLong;
    uint8_t params[4 + 4 * kMaxRegistersPerCommand];
    writeU32(params, count);
    for (uint32_t i = 0; i < count; ++i)
        writeU32(params + 4 + 4 * i, ids[i]);
    uint8_t reply[4 + 8 * kMaxRegistersPerCommand];
    const uint16_t expected = uint16_t(4 + 8 * count);
    uint16_t length = expected;
    const int32_t result =
        m_driver.executeCommandNoData(258, uint16_t(4 + 4 * count), params, length, reply, kTimeoutMs, 0);
    if (result < 0)
        return result;
    if (length != expected || readU32(reply) != count)
        return kBadGetParamResponse;
    for (uint32_t i = 0; i < count; ++i) {
        if (readU32(reply + 4 + 8 * i) != ids[i])
            return kBadGetParamId;
        values[i] = int32_t(readU32(reply + 8 + 8 * i));
    }
    return 0;
}

int32_t UUsbCommandSet::writeRegisters(const uint32_t* ids, const int32_t* values, uint32_t count)
{
    if (count > kMaxRegistersPerCommand)
        return kParamTooLong;
    uint8_t params[4 + 8 * kMaxRegistersPerCommand];
    writeU32(params, count);
    for (uint32_t i = 0; i < count; ++i) {
        writeU32(params + 4 + 8 * i, ids[i]);
        writeU32(params + 8 + 8 * i, uint32_t(values[i]));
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
    writeU32(params, index);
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
    const uint32_t shift = readU32(item);
    for (int i = 0; i < 9; ++i)
        info.matrix[i] = std::ldexp(double(int32_t(readU32(item + 4 + 4 * i))), -int(std::min<uint32_t>(shift, 1100)));

    if ((result = readCameraInfoItem(1, item, 4, nullptr)) < 0)
        return result;
    info.value1 = readU32(item);

    if ((result = readCameraInfoItem(2, item, 16, nullptr)) < 0)
        return result;
    const uint32_t bits = readU32(item);
    for (int i = 0; i < 3; ++i)
        info.values16[i] = to16Bits(readU32(item + 4 + 4 * i), bits);

    info.level = readCameraInfoItem(3, item, 4, nullptr) < 0 ? 0xA80 : readU32(item);

    uint8_t pair[36];
    if (readCameraInfoItem(4, pair, 36, nullptr) == 0 && readU32(pair) == 1) {
        info.pair[0] = readU32(pair + 4);
        info.pair[1] = readU32(pair + 8);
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
            info.triples[i] = readU32(triples + 4 * i);
    } else {
        std::memcpy(info.triples, kDefaultTriples, sizeof kDefaultTriples);
    }
    return 0;
}
