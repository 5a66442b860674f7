#include "farbschrittindizes.h"

#include "entwicklungshilfen.h"
#include "farbschrittpaare.h"
#include "core/zeilenspuren.h"

#include <algorithm>
#include <cstdlib>

namespace
{

using spuren::IV;
using spuren::kSpuren;

// Difference d (offset by m) pulled toward m by a, never across it.
inline std::int64_t Entsaettige(std::int64_t d, std::int64_t a, std::int64_t m)
{
    return d > m ? std::max(d - a, m) : std::min(d + a, m);
}

void Skalar(const FarbschrittQuelle& q, std::size_t von, std::size_t anzahl, std::int32_t* r, std::int32_t* g,
            std::int32_t* b)
{
    const std::int32_t M = q.maximum;
    for (std::size_t j = 0; j < anzahl; ++j) {
        const std::size_t i = von + j;
        const std::int32_t gruen = q.gruen[i];
        std::int64_t d1 = q.rotDifferenz[i];
        std::int64_t d3 = q.blauDifferenz[i];
        const std::int32_t a = q.entsaettigung[i];
        if (a > q.schwelle) {
            d1 = Entsaettige(d1, a, M);
            d3 = Entsaettige(d3, a, M);
        }
        std::int32_t rgb[3];
        SchwarzwertFarbe(q.c, M, q.schwarz, static_cast<std::int32_t>(gruen + d1 - M), gruen,
                         static_cast<std::int32_t>(gruen + d3 - M), rgb);
        r[j] = rgb[0];
        g[j] = rgb[1];
        b[j] = rgb[2];
    }
}

// The groups of eight from `von`; the caller takes the rest. Planes, limits and coefficients
// are read into locals first: the stores into r, g and b could alias q's fields, which would
// make the compiler reload them for every group.
template <class Satz>
[[gnu::always_inline]] inline std::size_t Spuren(Satz satz, const FarbschrittQuelle& q, std::size_t von,
                                                 std::size_t anzahl, std::int32_t* r, std::int32_t* g, std::int32_t* b)
{
    const std::uint16_t* const gruenEbene = q.gruen + von;
    const std::uint16_t* const rotEbene = q.rotDifferenz + von;
    const std::uint16_t* const blauEbene = q.blauDifferenz + von;
    const std::uint16_t* const entsaettigungsEbene = q.entsaettigung + von;
    const std::int32_t schwelle = q.schwelle, maximum = q.maximum, schwarz = q.schwarz;
    const IV M = IV{} + maximum;
    IV c[9];
    for (int k = 0; k < 9; ++k)
        c[k] = IV{} + q.c[k];
    std::int32_t* const ziele[3] = {r, g, b};
    std::size_t j = 0;
    for (; j + kSpuren <= anzahl; j += kSpuren) {
        const IV gg = spuren::Acht(satz, gruenEbene + j) - schwarz;
        const IV a = spuren::Acht(satz, entsaettigungsEbene + j);
        const IV zug = a & (a > schwelle);  // 0 where it does not desaturate
        // The differences less the maximum, pulled toward 0 (Entsaettige less the maximum).
        const IV rot = gg + spuren::ZurMitte(spuren::Acht(satz, rotEbene + j) - M, zug, IV{});
        const IV blau = gg + spuren::ZurMitte(spuren::Acht(satz, blauEbene + j) - M, zug, IV{});
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            const IV v = (rot * c[3 * k] + gg * c[3 * k + 1] + blau * c[3 * k + 2]) >> 10;
            spuren::SpeichereAcht(ziele[k] + j, spuren::Begrenzt(v, 0, maximum));
        }
    }
    return j;
}

}  // namespace

// Whether 32-bit lanes give the scalar loop's 64-bit sums for any 16-bit samples: a desaturated
// difference lies between the sample and the maximum, so R and B lie within
// [-(M + K), 65535 + max(65535, M) - (M + K)] and G within [-K, 65535 - K].
bool FarbschrittInSpuren(const FarbschrittQuelle& q)
{
    if (!spuren::Aktiv())
        return false;
    const std::int64_t M = q.maximum, K = q.schwarz;
    if (M < 0 || M > (1 << 24) || std::llabs(K) > (1 << 24))
        return false;
    const std::int64_t farbe = std::max(std::llabs(M + K), std::llabs(65535 + std::max<std::int64_t>(65535, M) - M - K));
    const std::int64_t gruen = std::max(std::llabs(K), std::llabs(65535 - K));
    for (int k = 0; k < 3; ++k) {
        const std::int64_t summe = std::llabs(std::int64_t{q.c[3 * k]}) * farbe +
                                   std::llabs(std::int64_t{q.c[3 * k + 1]}) * gruen +
                                   std::llabs(std::int64_t{q.c[3 * k + 2]}) * farbe;
        if (summe >= (std::int64_t{1} << 31))
            return false;
    }
    return true;
}

void FarbschrittIndizes(const FarbschrittQuelle& q, std::size_t von, std::size_t anzahl, std::int32_t* r,
                        std::int32_t* g, std::int32_t* b)
{
    std::size_t fertig = q.paare ? FarbschrittPaare(q, von, anzahl, r, g, b) : 0;
    if (q.spuren)
        spuren::MitBefehlssatz([&](auto satz) __attribute__((always_inline)) {
            fertig += Spuren(satz, q, von + fertig, anzahl - fertig, r + fertig, g + fertig, b + fertig);
        });
    Skalar(q, von + fertig, anzahl - fertig, r + fertig, g + fertig, b + fertig);
}

void FarbschrittRgb(const std::uint16_t* lut8, const std::int32_t* r, const std::int32_t* g, const std::int32_t* b,
                    std::size_t anzahl, std::uint8_t* o)
{
    for (std::size_t j = 0; j < anzahl; ++j, o += 3) {
        o[0] = static_cast<std::uint8_t>(lut8[r[j]]);
        o[1] = static_cast<std::uint8_t>(lut8[g[j]]);
        o[2] = static_cast<std::uint8_t>(lut8[b[j]]);
    }
}

namespace
{

inline std::uint8_t Byte(std::int64_t v)
{
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

constexpr std::size_t kUyvyBlock = 512;

}  // namespace

bool UyvyInSpuren(const std::int32_t y[9])
{
    // Byte values times coefficients of 16 bits: three such products stay far below 2^31.
    bool spuren = spuren::Aktiv();
    for (int i = 0; i < 9; ++i)
        spuren = spuren && std::llabs(std::int64_t{y[i]}) <= 32767;
    return spuren;
}

void FarbschrittUyvy(const std::int32_t y[9], bool spuren, const std::uint16_t* lut8, const std::int32_t* r,
                     const std::int32_t* g, const std::int32_t* b, std::size_t von, std::size_t anzahl,
                     std::uint8_t* o)
{
    for (std::size_t teil = 0; teil < anzahl; teil += kUyvyBlock) {
        const std::size_t m = std::min(kUyvyBlock, anzahl - teil);
        // The table's bytes as the lanes' pair products take them: the first two in one word.
        std::uint32_t erste[kUyvyBlock], dritte[kUyvyBlock];
        for (std::size_t j = 0; j < m; ++j) {
            erste[j] = static_cast<std::uint8_t>(lut8[r[teil + j]]) |
                       static_cast<std::uint32_t>(static_cast<std::uint8_t>(lut8[g[teil + j]])) << 16;
            dritte[j] = static_cast<std::uint8_t>(lut8[b[teil + j]]);
        }
        std::uint8_t* p = o + 2 * teil;
        std::size_t j = spuren ? FarbschrittUyvyPaare(y, erste, dritte, von + teil, m, p) : 0;
        for (; j < m; ++j) {
            const std::int64_t v0 = erste[j] & 0xFFFF, v1 = erste[j] >> 16, v2 = dritte[j];
            // U at the 1st, 3rd ... pixel of the whole loop, V between, across row ends.
            const int s = ((von + teil + j) & 1) == 0 ? 2 : 1;
            p[2 * j] = Byte(((y[3 * s] * v0 + y[3 * s + 1] * v1 + y[3 * s + 2] * v2) >> 10) + 128);
            p[2 * j + 1] = Byte((y[0] * v0 + y[1] * v1 + y[2] * v2) >> 10);
        }
    }
}
