#pragma once
// Internal: 8-bit Y'CbCr -> RGB per pixel and per 4:2:0 row (BT.601 limited range, 16-bit fixed
// point). The row has vector forms for the video paths (128-bit here, 256-bit chosen at run
// time) and the scalar form they must match to the bit; the tests hold them side by side.

#include "pixengine_export.h"

#include <opencv2/core/hal/intrin.hpp>

#include <array>
#include <cstddef>
#include <cstdint>

namespace pixengine {

constexpr int kYuvShift = 16;
constexpr int kYuvRound = 1 << (kYuvShift - 1);
constexpr int kYuvY = 76309, kYuvRV = 104597, kYuvGU = -25675, kYuvGV = -53279, kYuvBU = 132201;

// Clamping to 0..255 by table: decoded values lie in [-277, 534] for any Y', Cb, Cr.
constexpr int kClipOffset = 384;
inline constexpr std::array<std::uint8_t, 1024> kClip = [] {
    std::array<std::uint8_t, 1024> t{};
    for (int i = 0; i < 1024; ++i)
        t[std::size_t(i)] = std::uint8_t(i < kClipOffset ? 0 : i - kClipOffset > 255 ? 255 : i - kClipOffset);
    return t;
}();

inline std::uint8_t clip8(int v)
{
    return kClip[std::size_t(v + kClipOffset)];
}

// Per-pixel RGB contributions of one chroma pair, rounding included.
struct ChromaTerms
{
    int r, g, b;
};

inline ChromaTerms chromaTerms(int cb, int cr)
{
    const int u = cb - 128;
    const int v = cr - 128;
    return ChromaTerms{kYuvRV * v + kYuvRound, kYuvGU * u + kYuvGV * v + kYuvRound, kYuvBU * u + kYuvRound};
}

// Writes R, G, B at d[r], d[1], d[2 - r] (r = 0: RGB order, r = 2: BGR).
inline void putRgb(std::uint8_t* d, int luma, const ChromaTerms& c, int r = 0)
{
    const int l = (luma - 16) * kYuvY;
    d[r] = clip8((l + c.r) >> kYuvShift);
    d[1] = clip8((l + c.g) >> kYuvShift);
    d[2 - r] = clip8((l + c.b) >> kYuvShift);
}

// Pixels [from, width) of one row; each chroma sample serves two neighbouring pixels.
inline void decodeRow420Scalar(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr,
                               std::uint8_t* out, int from, int width, bool bgr)
{
    const int r = bgr ? 2 : 0;
    for (int x = from; x < width; ++x)
        putRgb(out + 3 * x, y[x], chromaTerms(cb[x / 2], cr[x / 2]), r);
}

// The same row, 16 pixels per step where the target has 128-bit vectors. Each constant above
// 16 bits is split as c = s + k * 65536 with s fitting a 16-bit multiply, and
// (a + k * x * 65536) >> 16 == (a >> 16) + k * x, so the sums stay exact.
inline void decodeRow420(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr,
                         std::uint8_t* out, int width, bool bgr)
{
    int x = 0;
#if CV_SIMD128
    using namespace cv;
    const v_int16x8 lumaTerm(10773, 16384, 10773, 16384, 10773, 16384, 10773, 16384); // with (y, 2)
    const v_int16x8 redTerm(0, -26475, 0, -26475, 0, -26475, 0, -26475);              // with (u, v)
    const v_int16x8 greenTerm(-25675, 12257, -25675, 12257, -25675, 12257, -25675, 12257);
    const v_int16x8 blueTerm(1129, 0, 1129, 0, 1129, 0, 1129, 0);
    const v_int16x8 two = v_setall_s16(2);
    const v_int16x8 lumaBase = v_setall_s16(16);
    const v_int16x8 chromaBase = v_setall_s16(128);
    // Eight pixels of one channel from their luma sums: the 16-bit part and the whole multiples
    // of 65536.
    const auto channel = [](const v_int32x4& lumaLo, const v_int32x4& lumaHi, const v_int16x8& uvLo,
                            const v_int16x8& uvHi, const v_int16x8& term, const v_int16x8& whole) {
        return v_pack(v_dotprod(uvLo, term, lumaLo) >> kYuvShift, v_dotprod(uvHi, term, lumaHi) >> kYuvShift) +
               whole;
    };
    for (; x + 16 <= width; x += 16) {
        v_uint16x8 y0, y1;
        v_expand(v_load(y + x), y0, y1);
        const v_int16x8 u = v_reinterpret_as_s16(v_load_expand(cb + x / 2)) - chromaBase;
        const v_int16x8 v = v_reinterpret_as_s16(v_load_expand(cr + x / 2)) - chromaBase;
        v_int16x8 uPix[2], vPix[2];
        v_zip(u, u, uPix[0], uPix[1]);
        v_zip(v, v, vPix[0], vPix[1]);
        const v_int16x8 luma[2] = {v_reinterpret_as_s16(y0) - lumaBase, v_reinterpret_as_s16(y1) - lumaBase};
        v_int16x8 red[2], green[2], blue[2];
        for (int half = 0; half < 2; ++half) {
            v_int16x8 pairLo, pairHi, uvLo, uvHi;
            v_zip(luma[half], two, pairLo, pairHi);
            v_zip(uPix[half], vPix[half], uvLo, uvHi);
            const v_int32x4 lumaLo = v_dotprod(pairLo, lumaTerm);
            const v_int32x4 lumaHi = v_dotprod(pairHi, lumaTerm);
            const v_int16x8& l = luma[half];
            red[half] = channel(lumaLo, lumaHi, uvLo, uvHi, redTerm, l + vPix[half] + vPix[half]);
            green[half] = channel(lumaLo, lumaHi, uvLo, uvHi, greenTerm, l - vPix[half]);
            blue[half] = channel(lumaLo, lumaHi, uvLo, uvHi, blueTerm, l + uPix[half] + uPix[half]);
        }
        const v_uint8x16 r8 = v_pack_u(red[0], red[1]);
        const v_uint8x16 g8 = v_pack_u(green[0], green[1]);
        const v_uint8x16 b8 = v_pack_u(blue[0], blue[1]);
        if (bgr)
            v_store_interleave(out + 3 * x, b8, g8, r8);
        else
            v_store_interleave(out + 3 * x, r8, g8, b8);
    }
#endif
    decodeRow420Scalar(y, cb, cr, out, x, width, bgr);
}

using Row420 = void (*)(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::uint8_t* out,
                        int width, bool bgr);

// The same row with 256-bit vectors: only where hasAvx2Rows() (elsewhere it is decodeRow420).
PIXENGINE_EXPORT void decodeRow420Avx2(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr,
                                       std::uint8_t* out, int width, bool bgr);
PIXENGINE_EXPORT bool hasAvx2Rows();
// The fastest form this processor runs.
PIXENGINE_EXPORT Row420 fastestRow420();

} // namespace pixengine
