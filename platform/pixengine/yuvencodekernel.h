#pragma once
// Internal: the vector body of the RGB -> Y'CbCr 4:2:0 row pair, written once over a vector
// width. Included only by the files that instantiate it, each compiled for its own instruction
// set; everything here has internal linkage so the forms never mix. Same arithmetic as the
// scalar form: luma's green weight is split as 33039 = -32497 + 65536, and
// (a + g * 65536) >> 16 == (a >> 16) + g, so each product fits a 16-bit multiply-add.
#include "yuvencoderow.h"

#include <immintrin.h>

#include <cstdint>

namespace pixengine {
namespace {

// Shuffle masks putting channel c of the eight pixels of a 128-bit lane into 16-bit slots, from
// the lane's first 16 source bytes (first) and from 16 bytes at `8 * CN - 16` (second).
struct ChannelMasks
{
    alignas(16) std::uint8_t first[3][16];
    alignas(16) std::uint8_t second[3][16];
};

constexpr ChannelMasks channelMasks(int cn, bool bgr)
{
    ChannelMasks m{};
    const int offset = 8 * cn - 16;
    for (int c = 0; c < 3; ++c) {
        const int at = bgr ? 2 - c : c;
        for (int k = 0; k < 8; ++k) {
            const int byte = cn * k + at;
            m.first[c][2 * k] = std::uint8_t(byte < 16 ? byte : 0x80);
            m.second[c][2 * k] = std::uint8_t(byte < 16 ? 0x80 : byte - offset);
            m.first[c][2 * k + 1] = 0x80;
            m.second[c][2 * k + 1] = 0x80;
        }
    }
    return m;
}

template <int CN, bool BGR>
struct MasksOf
{
    static constexpr ChannelMasks value = channelMasks(CN, BGR);
};

// Two 16-bit factors for a pair (lo, hi) of one 32-bit multiply-add.
constexpr int pairTerm(int lo, int hi)
{
    return int((std::uint32_t(std::uint16_t(hi)) << 16) | std::uint16_t(lo));
}

// R, G, B of one group of pixels (eight per lane) as 16-bit values in pixel order.
template <typename V>
struct Rgb
{
    typename V::T r, g, b;
};

template <typename V, int CN, bool BGR>
inline Rgb<V> loadGroup(const std::uint8_t* p)
{
    using T = typename V::T;
    constexpr const ChannelMasks& m = MasksOf<CN, BGR>::value;
    const T a = V::loadLanes(p, 8 * CN);
    const T b = V::loadLanes(p + 8 * CN - 16, 8 * CN);
    T ch[3];
    for (int c = 0; c < 3; ++c)
        ch[c] = V::orr(V::shuffle(a, V::mask(m.first[c])), V::shuffle(b, V::mask(m.second[c])));
    return Rgb<V>{ch[0], ch[1], ch[2]};
}

template <typename V>
inline typename V::T lumaOf(const Rgb<V>& p)
{
    const auto rg = V::set32(pairTerm(16829, -32497));
    const auto bOffset = V::set32(pairTerm(6416, 16384));
    const auto offsetFactor = V::set16(66); // 66 * 16384 = (16 << 16) + (1 << 15)
    const auto lo = V::add32(V::madd(V::unpacklo16(p.r, p.g), rg), V::madd(V::unpacklo16(p.b, offsetFactor), bOffset));
    const auto hi = V::add32(V::madd(V::unpackhi16(p.r, p.g), rg), V::madd(V::unpackhi16(p.b, offsetFactor), bOffset));
    return V::add16(V::packs32(V::srai32(lo, 16), V::srai32(hi, 16)), p.g);
}

// One chroma value per horizontal pair from the two rows' sums: the multiply-add with the same
// weight twice adds the pair.
template <typename V>
inline typename V::T chromaOf(const Rgb<V>& sums, int wr, int wg, int wb)
{
    const auto offset = V::set32((128 << 18) + (1 << 17));
    const auto v = V::add32(V::add32(V::madd(sums.r, V::set32(pairTerm(wr, wr))), V::madd(sums.g, V::set32(pairTerm(wg, wg)))),
                            V::add32(V::madd(sums.b, V::set32(pairTerm(wb, wb))), offset));
    return V::srai32(v, 18);
}

// Sixteen pixels per lane of both rows; returns the pixels done.
template <typename V, int CN, bool BGR, bool NV12>
inline int encodeRows(const RowPair420& rows)
{
    constexpr int kStep = 16 * V::kLanes;
    constexpr int kGroup = kStep / 2;
    int x = 0;
    for (; x + kStep <= rows.width; x += kStep) {
        typename V::T luma[2][2], cb[2], cr[2];
        for (int g = 0; g < 2; ++g) {
            const int at = (x + g * kGroup) * CN;
            const Rgb<V> p0 = loadGroup<V, CN, BGR>(rows.src0 + at);
            const Rgb<V> p1 = loadGroup<V, CN, BGR>(rows.src1 + at);
            luma[0][g] = lumaOf<V>(p0);
            luma[1][g] = lumaOf<V>(p1);
            const Rgb<V> sums{V::add16(p0.r, p1.r), V::add16(p0.g, p1.g), V::add16(p0.b, p1.b)};
            cb[g] = chromaOf<V>(sums, -9714, -19070, 28784);
            cr[g] = chromaOf<V>(sums, 28784, -24103, -4681);
        }
        // The second row last: an odd last row writes the same luma row twice.
        V::storeBytes(rows.y0 + x, V::packBytes(luma[0][0], luma[0][1]));
        V::storeBytes(rows.y1 + x, V::packBytes(luma[1][0], luma[1][1]));
        const auto chroma = V::packBytes(V::packWords(cb[0], cb[1]), V::packWords(cr[0], cr[1]));
        if (NV12)
            V::storeInterleaved(rows.cb + x, chroma);
        else
            V::storeHalves(rows.cb + x / 2, rows.cr + x / 2, chroma);
    }
    return x;
}

template <typename V>
inline int encodeRowsOf(const RowPair420& rows, int channels, bool bgr)
{
    const bool nv12 = rows.chromaStep == 2;
    if (channels == 3) {
        if (bgr)
            return nv12 ? encodeRows<V, 3, true, true>(rows) : encodeRows<V, 3, true, false>(rows);
        return nv12 ? encodeRows<V, 3, false, true>(rows) : encodeRows<V, 3, false, false>(rows);
    }
    if (channels == 4) {
        if (bgr)
            return nv12 ? encodeRows<V, 4, true, true>(rows) : encodeRows<V, 4, true, false>(rows);
        return nv12 ? encodeRows<V, 4, false, true>(rows) : encodeRows<V, 4, false, false>(rows);
    }
    return 0;
}

} // namespace
} // namespace pixengine
