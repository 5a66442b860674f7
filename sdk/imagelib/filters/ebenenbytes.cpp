#include "filters/ebenenbytes.h"

#include "filters/ebenenbytes_vorlage.h"
#include "general/befehlssatz.h"

std::int64_t EbenenNachBytesAvx2(const std::uint16_t* erste, const std::uint16_t* zweite,
                                 const std::uint16_t* dritte, std::uint8_t* b, std::int64_t n, int shift, bool alfa);

std::int64_t EbenenNachBytesSpuren(const std::uint16_t* erste, const std::uint16_t* zweite,
                                   const std::uint16_t* dritte, std::uint8_t* b, std::int64_t n, int shift, bool alfa)
{
    if (!spuren::Aktiv())
        return 0;
    if (MitAvx2())
        return EbenenNachBytesAvx2(erste, zweite, dritte, b, n, shift, alfa);
    using S = vektor::Sse2;
    constexpr int kGruppe = 2 * S::k16;
    const __m128i s = _mm_cvtsi32_si128(shift);
    std::int64_t i = 0;
    S::V u[4];
    if (alfa) {
        const S::V vierte = S::Setze16(0xFFFF);
        for (; i + kGruppe <= n; i += kGruppe, b += 4 * kGruppe) {
            ebenenbytes::Pixel<S>(erste + i, zweite + i, dritte + i, s, vierte, u);
            for (int k = 0; k < 4; ++k)
                S::Speichere(b + 16 * k, u[k]);
        }
        return i;
    }
    // Each store of 12 bytes writes 16: the last group keeps four bytes of pixels after it.
    const S::V vierte = S::Null();
    for (; i + kGruppe + 2 <= n; i += kGruppe, b += 3 * kGruppe) {
        ebenenbytes::Pixel<S>(erste + i, zweite + i, dritte + i, s, vierte, u);
        for (int k = 0; k < 4; ++k)
            S::Speichere(b + 12 * k, S::DreiVonVier(u[k]));
    }
    return i;
}
