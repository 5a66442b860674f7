#include "uusbsqrtdecoder.h"

#include <cstring>

namespace {

enum : int32_t
{
    kDestinationTooSmall = -110901,
    kInvalidOutBits = -110902,
};

constexpr int kBlock = 16;

struct Tables
{
    // 14, 12 and 10 bits, one after another.
    uint16_t t[3][256];

    Tables()
    {
        for (int i = 0; i < 255; ++i) {
            t[0][i] = uint16_t(i * i / 4);
            t[1][i] = uint16_t(i * i / 16);
        }
        t[0][255] = 16383;
        t[1][255] = 4095;
        // Steps of 1 to 8 between these breaks.
        const int ends[] = {43, 80, 116, 147, 178, 209, 240, 254};
        int value = 0;
        int step = 1;
        t[2][0] = 0;
        for (int i = 1; i <= 254; ++i) {
            if (i > ends[step - 1])
                ++step;
            value += step;
            t[2][i] = uint16_t(value);
        }
        t[2][255] = 1023;
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

inline void store16(uint8_t* out, uint16_t value)
{
    std::memcpy(out, &value, 2); // little-endian host
}

} // namespace

const uint16_t* UUsbSqrtDecoder::table(int32_t significantBits)
{
    switch (significantBits) {
    case 14: return tables().t[0];
    case 12: return tables().t[1];
    case 10: return tables().t[2];
    default: return nullptr;
    }
}

namespace {

// Replaces count bytes by 16-bit values from the last to the first. Each block is read whole
// before it is written, so the wider output never overwrites bytes still to be read.
template <typename Map>
void widenFromEnd(uint8_t* buffer, uint64_t count, Map map)
{
    uint64_t i = count;
    while (i >= kBlock) {
        i -= kBlock;
        uint8_t in[kBlock];
        std::memcpy(in, buffer + i, kBlock);
        uint16_t out[kBlock];
        for (int k = 0; k < kBlock; ++k)
            out[k] = map(in[k]);
        std::memcpy(buffer + 2 * i, out, sizeof out);
    }
    while (i > 0) {
        --i;
        store16(buffer + 2 * i, map(buffer[i]));
    }
}

} // namespace

int32_t UUsbSqrtDecoder::decode(uint8_t* buffer, uint64_t count, uint64_t capacity, int32_t significantBits)
{
    const uint16_t* t = table(significantBits);
    if (!t)
        return kInvalidOutBits;
    if (capacity < 2 * count)
        return kDestinationTooSmall;
    widenFromEnd(buffer, count, [t](uint8_t b) { return t[b]; });
    return 0;
}

void UUsbSqrtDecoder::widen8To12(uint8_t* buffer, uint64_t count)
{
    widenFromEnd(buffer, count, [](uint8_t b) { return uint16_t(b << 4 | b >> 4); });
}
