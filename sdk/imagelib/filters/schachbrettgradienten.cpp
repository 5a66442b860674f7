/*
 * Computes edge measures and a guided interpolation on the green samples of a mosaic. UeberPaare
 * does the walk for all of them: it clears the outputs, then passes each pair's neighbourhood to a
 * callable that writes at i and i + 1. Five measures go through Gradient, which adds the size
 * checks, and differ just in their formulas; the directional measure and the interpolation call
 * UeberPaare themselves. As clearing comes before reading, an output must not share pixels with
 * the source or the guide.
 */
#include "filters/schachbrettgradienten.h"

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// The green neighbourhood of one pair: C at column g of row r, Q at g + 1.
struct Paar
{
    std::int32_t c, ul, ur, ll, lr;  // around C
    // U and D are the same samples as UR and LR, since Q lies one column right of C.
    std::int32_t r, u, d;            // around Q (L = c)
};

bool Leer(const I2Matrix& b) { return b.rows <= 0 || b.columns <= 0 || !b.pixels; }
// Tests the samples of b alone; those of a must have passed Leer before.
bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b) { return a.rows == b.rows && a.columns == b.columns && b.pixels; }

// Clears the `anzahl` outputs, then hands every processed pair to schreibe(paar, index of C).
template <class Schreibe>
void UeberPaare(int phase, const I2Matrix& q, std::uint16_t* const* ziele, int anzahl, Schreibe schreibe)
{
    const int H = q.rows, W = q.columns;
    for (int k = 0; k < anzahl; ++k)
        std::memset(ziele[k], 0, static_cast<std::size_t>(H) * W * sizeof(std::uint16_t));
    // Holds the wanted parity itself: 0 for phases 1 and 2, 1 for every other value.
    const int gerade = (phase == 1 || phase == 2) ? 0 : 1;  // parity of row + column at green sites
    for (int r = 1; r + 1 < H; ++r)
    {
        const std::uint16_t* o = q.pixels + static_cast<std::ptrdiff_t>(r - 1) * W;
        const std::uint16_t* m = o + W;
        const std::uint16_t* u = m + W;
        // Tests whether column 1 is green. For phase 1, row 1 starts at 1 and row 2 at 2; with W =
        // 8 their pairs begin at 1, 3, 5 and at 2, 4. Starting at 1 or later keeps g - 1 inside
        // the row, and the loop's limit does so for g + 2.
        const int g0 = ((r + 1) & 1) == gerade ? 1 : 2;
        for (int g = g0; g + 1 <= W - 2; g += 2)
            schreibe(Paar{m[g], o[g - 1], o[g + 1], u[g - 1], u[g + 1], m[g + 2], o[g + 1], u[g + 1]},
                     static_cast<std::ptrdiff_t>(r) * W + g);
    }
}

template <class C, class Q>
int Gradient(int phase, const I2Matrix& quelle, I2Matrix& aus, C beiC, Q beiQ)
{
    if (Leer(quelle))
        return 1;
    if (!GleicheGroesse(quelle, aus))
        return 2;
    std::uint16_t* const ziel[1] = {aus.pixels};
    UeberPaare(phase, quelle, ziel, 1, [&](const Paar& p, std::ptrdiff_t i) {
        // Sums above 65535 wrap: differences of 40000 and 30000 give 70000, stored as 4464.
        aus.pixels[i] = static_cast<std::uint16_t>(beiC(p));
        aus.pixels[i + 1] = static_cast<std::uint16_t>(beiQ(p));
    });
    return 0;
}

std::int32_t Kreuz(const Paar& p) { return std::abs(p.u - p.d) + std::abs(p.c - p.r); }
std::int32_t Diagonalen(const Paar& p)
{
    return std::abs(p.ll - p.c) + std::abs(p.lr - p.c) + std::abs(p.ul - p.c) + std::abs(p.ur - p.c);
}

}  // namespace

int SchachbrettGradient(int phase, const I2Matrix& quelle, I2Matrix& aus)
{
    return Gradient(
        phase, quelle, aus, [](const Paar& p) { return std::abs(p.ul - p.c) + std::abs(p.ur - p.c); }, Kreuz);
}

int SchachbrettGradientDiagonal(int phase, const I2Matrix& quelle, I2Matrix& aus)
{
    return Gradient(
        phase, quelle, aus,
        [](const Paar& p) {
            // C itself plays no part. The shift comes before abs and rounds down, so a difference
            // of 3 counts as 1 but -3 as 2.
            return std::abs((p.ul + p.ur - p.ll - p.lr) >> 1) + std::abs((p.ul + p.ll - p.ur - p.lr) >> 1);
        },
        Kreuz);
}

int SchachbrettGradientSumme(int phase, const I2Matrix& quelle, I2Matrix& aus)
{
    return Gradient(phase, quelle, aus, Diagonalen, Kreuz);
}

int SchachbrettGradientNormiert(int phase, const I2Matrix& quelle, I2Matrix& aus)
{
    // A sum of 1000 gives 724000 >> 10 = 707. The largest product, 262140 x 724, still fits 32
    // bits.
    return Gradient(
        phase, quelle, aus, [](const Paar& p) { return (Diagonalen(p) * 724) >> 10; }, Kreuz);
}

int SchachbrettGradientMittel(int phase, const I2Matrix& quelle, I2Matrix& aus)
{
    return Gradient(
        phase, quelle, aus, [](const Paar& p) { return Diagonalen(p) >> 2; },
        [](const Paar& p) {
            // Compares neighbours around the ring, so U = D = 100 with L = R = 200 gives 100,
            // where Kreuz gives 0.
            return (std::abs(p.d - p.c) + std::abs(p.r - p.d) + std::abs(p.u - p.c) + std::abs(p.r - p.u)) >> 2;
        });
}

int SchachbrettGradientRichtungen(int phase, const I2Matrix& quelle, C3I2Matrizen& aus)
{
    if (Leer(quelle))
        return 1;
    if (aus.rows != quelle.rows || aus.columns != quelle.columns || !aus.planes[0] || !aus.planes[1] ||
        !aus.planes[2])
        return 2;
    // d1 and d2 are at most 131070 each, so all three shifted values fit 16 bits. For d1 = 300 and
    // d2 = 100 the planes get 150, 100 and 50.
    auto schreibe = [&aus](std::ptrdiff_t i, std::int32_t d1, std::int32_t d2) {
        aus.planes[0][i] = static_cast<std::uint16_t>(d1 >> 1);
        aus.planes[1][i] = static_cast<std::uint16_t>((d1 + d2) >> 2);
        aus.planes[2][i] = static_cast<std::uint16_t>(d2 >> 1);
    };
    UeberPaare(phase, quelle, aus.planes, 3, [&](const Paar& p, std::ptrdiff_t i) {
        schreibe(i, std::abs(p.lr - p.c) + std::abs(p.ul - p.c), std::abs(p.ll - p.c) + std::abs(p.ur - p.c));
        schreibe(i + 1, std::abs(p.r - p.u) + std::abs(p.d - p.c), std::abs(p.u - p.c) + std::abs(p.r - p.d));
    });
    return 0;
}

int SchachbrettGefuehrteInterpolation(int phase, const I2Matrix& quelle, const I2Matrix& fuehrung, I2Matrix& aus)
{
    if (Leer(quelle))
        return 1;
    if (!GleicheGroesse(quelle, fuehrung))
        return 2;
    if (!GleicheGroesse(quelle, aus))
        return 3;
    const int W = quelle.columns;
    const std::uint16_t* f = fuehrung.pixels;
    std::uint16_t* const ziel[1] = {aus.pixels};
    UeberPaare(phase, quelle, ziel, 1, [&](const Paar& p, std::ptrdiff_t i) {
        const std::ptrdiff_t q = i + 1;
        const std::int32_t gq = f[q];
        // L, R, U, D with their source values.
        const std::int32_t delta[4] = {std::abs(f[i] - gq), std::abs(f[q + 1] - gq), std::abs(f[q - W] - gq),
                                       std::abs(f[q + W] - gq)};
        // Must keep the order of delta, as both are indexed by k.
        const std::int32_t wert[4] = {p.c, p.r, p.u, p.d};
        const std::int32_t M = *std::max_element(delta, delta + 4);
        // A weight can reach 65536, and times a sample of 65535 that exceeds 32 bits.
        std::int64_t summe = 0, gewichte = 0;
        for (int k = 0; k < 4; ++k)
        {
            // Differences 10, 20, 40, 80 give M = 80 and weights 8, 4, 2, 1; values 100, 200, 300,
            // 400 then yield 2600 / 15 = 173. No weight is below 1, so the divisor is at least 4
            // and the mean stays within the range of the four values.
            const std::int64_t w = delta[k] == 0 ? 1 : (M - (delta[k] >> 1)) / delta[k] + 1;
            summe += wert[k] * w;
            gewichte += w;
        }
        aus.pixels[i] = static_cast<std::uint16_t>(p.c);
        aus.pixels[q] = static_cast<std::uint16_t>(summe / gewichte);
    });
    return 0;
}
