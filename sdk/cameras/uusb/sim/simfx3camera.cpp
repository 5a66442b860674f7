#include "simfx3camera.h"

#include <algorithm>

namespace {

constexpr int16_t kUnknownCommand = -3;
constexpr int16_t kMissingRegister = -4;
constexpr int16_t kReadOnlyRegister = -5;

uint32_t readU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

void SimFx3Camera::onBulkOut(FakeLibUsb& bus, int deviceId, const uint8_t* data, int length)
{
    if (length < 12)
        return;
    const uint16_t code = uint16_t(data[0] | data[1] << 8);
    const uint32_t paramLength = std::min<uint32_t>(uint32_t(data[2] | data[3] << 8), uint32_t(length - 12));
    std::vector<uint8_t> payload;
    const int16_t status = answer(code, data + 12, paramLength, payload);
    std::vector<uint8_t> reply{uint8_t(code), uint8_t(code >> 8), 0, 0, uint8_t(status),
                               uint8_t(uint16_t(status) >> 8), 0, 0};
    if (status >= 0)
        reply.insert(reply.end(), payload.begin(), payload.end());
    bus.queueIn(deviceId, 0x81, std::move(reply));
}

int SimFx3Camera::onControl(FakeLibUsb&, int, uint8_t requestType, uint8_t, const uint8_t*, int length)
{
    return requestType == 0x20 ? length : LIBUSB_ERROR_PIPE;
}

int16_t SimFx3Camera::answer(uint16_t code, const uint8_t* params, uint32_t paramLength, std::vector<uint8_t>& out)
{
    if (code != 1 && code != 2 && std::find(commands.begin(), commands.end(), code) == commands.end())
        return kUnknownCommand;
    const uint32_t count = paramLength >= 4 ? readU32(params) : 0;
    switch (code) {
    case 1:
        putU32(out, maxDataLength);
        return 0;
    case 2:
        for (size_t i = 0; i < commands.size() && 2 * (i + 1) <= maxDataLength; ++i) {
            out.push_back(uint8_t(commands[i]));
            out.push_back(uint8_t(commands[i] >> 8));
        }
        return 0;
    case 3:
        out.assign(36, 0);
        std::copy_n(text.begin(), std::min<size_t>(text.size(), 36), out.begin());
        return 0;
    case 4: // status word, the two 16-byte fields, then eight uint16
        putU32(out, count == 0xFFFFFFFFu ? 0x55u : 0x77u);
        for (int i = 0; i < 32; ++i)
            out.push_back(uint8_t('a' + i));
        for (uint16_t v : {1, 2, 2026, 12, 14, 3, 59, 0xFFFF}) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        }
        return 0;
    case 17:
        return paramLength == 4 ? answerItem(count, out) : kUnknownCommand;
    case 257:
        if (paramLength < 4 + 8ull * count)
            return kUnknownCommand;
        for (uint32_t i = 0; i < count; ++i) {
            auto it = registers.find(readU32(params + 4 + 8 * i));
            if (it == registers.end())
                return kMissingRegister;
            if (it->second.readOnly)
                return kReadOnlyRegister;
            it->second.value = int32_t(readU32(params + 8 + 8 * i));
        }
        return 0;
    case 258: {
        if (paramLength < 4 + 4ull * count)
            return kUnknownCommand;
        putU32(out, count);
        for (uint32_t n = 0; n < count; ++n) {
            const uint32_t i = reorderReadReplies ? count - 1 - n : n;
            const uint32_t id = readU32(params + 4 + 4 * i);
            auto it = registers.find(id);
            if (it == registers.end())
                return kMissingRegister;
            putU32(out, id);
            putU32(out, uint32_t(it->second.value));
        }
        return 0;
    }
    default:
        return 0;
    }
}

int16_t SimFx3Camera::answerItem(uint32_t item, std::vector<uint8_t>& out)
{
    switch (item) {
    case 0: // shift 16, identity matrix
        putU32(out, 16);
        for (int i = 0; i < 9; ++i)
            putU32(out, i % 4 == 0 ? 65536u : 0u);
        return 0;
    case 1:
        putU32(out, 1);
        return 0;
    case 2:
        putU32(out, whiteBits);
        for (uint32_t v : whiteValues)
            putU32(out, v);
        return 0;
    case 3:
        putU32(out, 4000);
        return 0;
    case 4:
        for (uint32_t v : {1u, 64u, 8u})
            putU32(out, v);
        out.resize(36, 0);
        return 0;
    case 7:
        if (item7Length == 0)
            return kUnknownCommand;
        for (uint32_t i = 0; i < item7Length / 4; ++i)
            putU32(out, item7[i]);
        return 0;
    case 8:
        putU32(out, 4);
        return 0;
    default:
        return kUnknownCommand;
    }
}
