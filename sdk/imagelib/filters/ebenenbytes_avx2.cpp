// Compiled with -mavx2; only reached when the processor runs AVX2.
#include "filters/ebenenbytes_vorlage.h"

#include <cstdint>

// The SSE2 form's steps on 32 pixels a group. The pixel vectors hold in their halves (low,
// high) pixels 0-3 and 8-11, 4-7 and 12-15, 16-19 and 24-27, 20-23 and 28-31; the halves are
// stored in pixel order, so that each 12-byte store's four extra bytes are written over by the
// next.
std::int64_t EbenenNachBytesAvx2(const std::uint16_t* erste, const std::uint16_t* zweite,
                                 const std::uint16_t* dritte, std::uint8_t* b, std::int64_t n, int shift, bool alfa)
{
    using S = vektor::Avx2;
    constexpr int kGruppe = 2 * S::k16;
    const __m128i s = _mm_cvtsi32_si128(shift);
    std::int64_t i = 0;
    S::V u[4];
    if (alfa) {
        const S::V vierte = S::Setze16(0xFFFF);
        for (; i + kGruppe <= n; i += kGruppe, b += 4 * kGruppe) {
            ebenenbytes::Pixel<S>(erste + i, zweite + i, dritte + i, s, vierte, u);
            S::Speichere(b, _mm256_permute2x128_si256(u[0], u[1], 0x20));
            S::Speichere(b + 32, _mm256_permute2x128_si256(u[0], u[1], 0x31));
            S::Speichere(b + 64, _mm256_permute2x128_si256(u[2], u[3], 0x20));
            S::Speichere(b + 96, _mm256_permute2x128_si256(u[2], u[3], 0x31));
        }
        return i;
    }
    const S::V vierte = S::Null();
    for (; i + kGruppe + 2 <= n; i += kGruppe, b += 3 * kGruppe) {
        ebenenbytes::Pixel<S>(erste + i, zweite + i, dritte + i, s, vierte, u);
        for (int h = 0; h < 2; ++h) {
            const S::V a = S::DreiVonVier(u[2 * h]), c = S::DreiVonVier(u[2 * h + 1]);
            std::uint8_t* p = b + 48 * h;
            S::SpeichereUnten(p, a);
            S::SpeichereUnten(p + 12, c);
            S::SpeichereOben(p + 24, a);
            S::SpeichereOben(p + 36, c);
        }
    }
    return i;
}
