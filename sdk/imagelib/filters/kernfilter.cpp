/*
 * Both filters check the sizes, give the output its starting values and let Filtere compute the
 * positions the kernel reaches, with a lambda that turns each 64-bit sum into a sample. Filtere
 * chooses the accumulator width from the kernel's weights, and Positionen does the summing, a
 * block of columns at a time. The starting values must come first, since Positionen leaves the
 * border alone.
 */
#include "filters/kernfilter.h"

#include "core/i2matrix.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// Output columns accumulated together: a stack block, so that no call allocates.
constexpr int kBlock = 256;

// Null pixel pointers are refused too. A kernel of at least 1 x 1 also keeps the division by the
// number of taps in KorrelationMitKernI2 from dividing by zero.
bool Pruefe(const I2Matrix& kern, const I2Matrix& ein, const I2Matrix& aus)
{
    return ein.rows == aus.rows && ein.columns == aus.columns && kern.rows >= 1 && kern.columns >= 1 &&
           kern.rows <= ein.rows && kern.columns <= ein.columns && kern.pixels && ein.pixels && aus.pixels;
}

// For every kernel position: aus(centre) = ausgabe(sum of (k - mittel) x pixel). The weight
// goes outside the column loop so that each kernel tap is one multiply-add over a block of
// the row; Akku is 32-bit wherever no sum can overflow it.
template <class Akku, class Ausgabe>
void Positionen(const I2Matrix& kern, std::int64_t mittel, const I2Matrix& ein, I2Matrix& aus, Ausgabe ausgabe)
{
    const int kr = kern.rows, kc = kern.columns, spalten = ein.columns;
    // With 10 rows and a 3-row kernel yEnde is 7, so output rows 1 to 7 are computed. A kernel as
    // tall or as wide as the image computes nothing.
    const int yEnde = ein.rows - kr, xEnde = spalten - kc;
    Akku summe[kBlock];
    for (int y = 0; y < yEnde; ++y)
    {
        std::uint16_t* ziel = aus.pixels + static_cast<std::ptrdiff_t>(y + kr / 2) * spalten + kc / 2;
        for (int x0 = 0; x0 < xEnde; x0 += kBlock)
        {
            const int n = std::min(kBlock, xEnde - x0);
            std::fill(summe, summe + n, Akku{0});
            for (int i = 0; i < kr; ++i)
            {
                const std::uint16_t* zeile = ein.pixels + static_cast<std::ptrdiff_t>(y + i) * spalten + x0;
                for (int j = 0; j < kc; ++j)
                {
                    // The mean is taken off in 64 bits before narrowing; Filtere has made sure
                    // that the result fits Akku.
                    const Akku w = static_cast<Akku>(kern.pixels[static_cast<std::ptrdiff_t>(i) * kc + j] - mittel);
                    const std::uint16_t* p = zeile + j;
                    for (int x = 0; x < n; ++x)
                        summe[x] += w * static_cast<Akku>(p[x]);
                }
            }
            for (int x = 0; x < n; ++x)
                ziel[x0 + x] = ausgabe(static_cast<std::int64_t>(summe[x]));
        }
    }
}

template <class Ausgabe>
void Filtere(const I2Matrix& kern, std::int64_t mittel, const I2Matrix& ein, I2Matrix& aus, Ausgabe ausgabe)
{
    const std::ptrdiff_t taps = static_cast<std::ptrdiff_t>(kern.rows) * kern.columns;
    std::int64_t betraege = 0;
    for (std::ptrdiff_t k = 0; k < taps; ++k)
        betraege += std::llabs(kern.pixels[k] - mittel);
    // The limit is 32768: even with every sample at 65535 a sum then stays within 2147450880, and
    // so does every partial sum, whatever the signs of the weights.
    if (betraege <= INT32_MAX / 65535)
        Positionen<std::int32_t>(kern, mittel, ein, aus, ausgabe);
    else
        Positionen<std::int64_t>(kern, mittel, ein, aus, ausgabe);
}

// Exact floor(s / d) for 0 <= s < 2^31 as a multiply and shift (m = ceil(2^(31 + l) / d),
// 2^l >= d): a division per pixel would cost more than the whole kernel sum.
struct Teiler
{
    explicit Teiler(std::int64_t d) : d(d)
    {
        while ((std::int64_t{1} << l) < d)
            ++l;
        // For d = 9, l is 4 and m is 3817748708; s = 100 then gives 100 x m >> 35 = 11. While l is
        // at most 32, 2^(31 + l) fits in 64 bits, and so does s x m; beyond that m = 0 selects the
        // plain division.
        m = l <= 32 ? ((std::uint64_t{1} << (31 + l)) + static_cast<std::uint64_t>(d) - 1) / static_cast<std::uint64_t>(d) : 0;
    }
    std::int64_t operator()(std::int64_t s) const
    {
        if (m != 0 && s >= 0 && s < (std::int64_t{1} << 31))
            return static_cast<std::int64_t>((static_cast<std::uint64_t>(s) * m) >> (31 + l));
        return s / d;
    }
    std::int64_t d;
    int l = 0;
    std::uint64_t m = 0;
};

std::int64_t Gewichtssumme(const I2Matrix& kern)
{
    std::int64_t summe = 0;
    const std::ptrdiff_t taps = static_cast<std::ptrdiff_t>(kern.rows) * kern.columns;
    for (std::ptrdiff_t k = 0; k < taps; ++k)
        summe += kern.pixels[k];
    return summe;
}

}  // namespace

int FaltungMitKernI2(int a, const I2Matrix& kern, const I2Matrix& ein, I2Matrix& aus)
{
    if (!Pruefe(kern, ein, aus))
        return 1;
    const std::int64_t gewichte = Gewichtssumme(kern);
    // Without any weight there is nothing to divide by.
    if (gewichte == 0)
        return 1;
    // Filtere overwrites only the computed positions, so the border keeps these input values.
    if (aus.pixels != ein.pixels)
        std::memmove(aus.pixels, ein.pixels, static_cast<std::size_t>(ein.rows) * ein.columns * sizeof(std::uint16_t));
    const Teiler teile(gewichte);
    Filtere(kern, 0, ein, aus, [a, teile](std::int64_t s) {
        return static_cast<std::uint16_t>(std::min<std::int64_t>(std::max<std::int64_t>(teile(s), 0), a));
    });
    return 0;
}

int KorrelationMitKernI2(int a, const I2Matrix& kern, const I2Matrix& ein, I2Matrix& aus)
{
    if (!Pruefe(kern, ein, aus))
        return 1;
    const std::int64_t taps = static_cast<std::int64_t>(kern.rows) * kern.columns;
    const std::int64_t summe = Gewichtssumme(kern);
    const std::int64_t mittel = summe / taps;
    // An integer mean makes the deviations add up to exactly zero, so an even area gives a / 2.
    // Weights 1, 2, 3, 6 pass with mean 3; 1, 2, 3, 7 are refused.
    if (mittel * taps != summe)
        return 1;
    std::int64_t positiv = 0;
    for (std::int64_t k = 0; k < taps; ++k)
        positiv += std::max<std::int64_t>(kern.pixels[k] - mittel, 0);
    int z = 0;
    // Deviations -2, -1, 0, 3 give positiv = 3, n = 2 and z = 1. Sums of 0 to 2 need no shift.
    if (positiv > 1)
    {
        int n = 0;
        while ((std::int64_t{1} << n) < positiv)
            ++n;
        z = n - 1;
    }
    const int mitte = a / 2;
    std::fill(aus.pixels, aus.pixels + static_cast<std::ptrdiff_t>(aus.rows) * aus.columns,
              static_cast<std::uint16_t>(mitte));
    Filtere(kern, mittel, ein, aus, [a, mitte, z](std::int64_t s) {
        // The shift rounds down for negative sums as well: -3 >> 1 is -2, where a division would
        // give -1.
        return static_cast<std::uint16_t>(std::min<std::int64_t>(std::max<std::int64_t>(mitte + (s >> z), 0), a));
    });
    return 0;
}
