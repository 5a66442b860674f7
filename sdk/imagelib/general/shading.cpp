#include "shading.h"

#include "core/i2matrix.h"
#include "shadingspuren.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

int ReduktionAufAchtBit(int maximum)
{
    int k = 0;
    while ((maximum >> k) > 255)
        ++k;
    return k;
}

namespace
{

std::int64_t Anzahl(int spalten, int zeilen)
{
    return spalten > 0 && zeilen > 0 ? std::int64_t{spalten} * zeilen : 0;
}

// One loop for every kernel: v = wert(i), clipped to 0..obergrenze and stored, from pixel
// `von` on. The value type is the kernel's: 32-bit lanes vectorise, 64-bit ones serve
// arguments beyond them.
template <class Zahl, class Pixel, class Wert>
void Korrigiere(int spalten, int zeilen, Pixel* p, Zahl obergrenze, Wert wert, std::int64_t von = 0)
{
    const std::int64_t n = Anzahl(spalten, zeilen);
    for (std::int64_t i = von; i < n; ++i)
    {
        const Zahl v = wert(i);
        p[i] = static_cast<Pixel>(v < 0 ? 0 : (v > obergrenze ? obergrenze : v));
    }
}

std::int32_t Obergrenze16(int maximum)
{
    return std::clamp(maximum, 0, 65535);
}

// Offsets beyond +-2^20 clip every result the same way as at +-2^20, so the 32-bit forms
// take them cut there.
std::int32_t Gekappt(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -(1 << 20), 1 << 20));
}

// (d x f) >> s rounded toward minus infinity in 32-bit lanes, for |d| <= 65535, f <= 65535
// and 1 <= s <= 30 (the product's magnitude fits 32 unsigned bits); magnitudes above 2^20
// are cut, as every stored value clips below that.
inline std::int32_t MalShift32(std::int32_t d, std::uint32_t f, int s)
{
    const std::uint32_t betrag = static_cast<std::uint32_t>(d < 0 ? -d : d) * f;
    const std::uint32_t rest = betrag & ((1u << s) - 1u);
    const std::int32_t q = static_cast<std::int32_t>(std::min(betrag >> s, 1u << 20));
    return d < 0 ? -q - static_cast<std::int32_t>(rest != 0) : q;
}

// The product and shift of the white-shading kernels: 32-bit lanes when the offset (and so
// every difference) stays within 16 bits and 1 <= s <= 30, else 64 bits. differenz(i, zahl)
// gives the pixel's difference in the type of `zahl`; vorne(o, obergrenze) corrects the
// leading pixels of the 32-bit form in vector lanes and returns how many.
template <class Pixel, class Differenz, class Vorne>
void WeissKorrektur(int spalten, int zeilen, Pixel* p, const std::uint16_t* faktoren, int s, std::int64_t offset,
                    std::int32_t obergrenze, Differenz differenz, Vorne vorne)
{
    if (s >= 1 && s <= 30 && offset >= 0 && offset <= 65535)
    {
        const std::int32_t o = static_cast<std::int32_t>(offset);
        const std::int64_t k = vorne(o, obergrenze);
        Korrigiere<std::int32_t>(
            spalten, zeilen, p, obergrenze,
            [&](std::int64_t i) { return MalShift32(differenz(i, std::int32_t{}), faktoren[i], s) + o; }, k);
        return;
    }
    Korrigiere<std::int64_t>(spalten, zeilen, p, obergrenze, [&](std::int64_t i) {
        return (differenz(i, std::int64_t{}) * faktoren[i] >> s) + offset;
    });
}

// The 8-bit forms have no vector lanes.
std::int64_t OhneSpuren(std::int32_t, std::int32_t)
{
    return 0;
}

} // namespace

int BlackShadingI1(int spalten, int zeilen, std::uint8_t* p, const std::uint16_t* schwarz, int offset, int maximum)
{
    const int k = ReduktionAufAchtBit(maximum);
    const std::int32_t o = Gekappt(offset >> k);
    Korrigiere<std::int32_t>(spalten, zeilen, p, 255, [&](std::int64_t i) { return p[i] + o - (schwarz[i] >> k); });
    return 0;
}

int BlackShadingI2(int spalten, int zeilen, std::uint16_t* p, const std::uint16_t* schwarz, int offset, int maximum)
{
    const std::int32_t o = Gekappt(offset);
    Korrigiere<std::int32_t>(spalten, zeilen, p, Obergrenze16(maximum),
                             [&](std::int64_t i) { return std::int32_t{p[i]} + o - schwarz[i]; });
    return 0;
}

int WhiteShadingI1(int spalten, int zeilen, std::uint8_t* p, const std::uint16_t* faktoren, int s, int offset,
                   int maximum)
{
    const std::int64_t o = offset >> ReduktionAufAchtBit(maximum);
    WeissKorrektur(
        spalten, zeilen, p, faktoren, s, o, 255,
        [&](std::int64_t i, auto zahl) {
            using Zahl = decltype(zahl);
            return static_cast<Zahl>(p[i]) - static_cast<Zahl>(o);
        },
        OhneSpuren);
    return 0;
}

int WhiteShadingI2(int spalten, int zeilen, std::uint16_t* p, const std::uint16_t* faktoren, int s, int offset,
                   int maximum)
{
    const std::int64_t n = Anzahl(spalten, zeilen);
    WeissKorrektur(
        spalten, zeilen, p, faktoren, s, offset, Obergrenze16(maximum),
        [&](std::int64_t i, auto zahl) {
            using Zahl = decltype(zahl);
            return static_cast<Zahl>(p[i]) - static_cast<Zahl>(offset);
        },
        [&](std::int32_t o, std::int32_t grenze) {
            return WeissKorrekturSpuren(p, nullptr, static_cast<std::uint16_t>(o), faktoren, s, o, grenze, n);
        });
    return 0;
}

int BlackWhiteShadingI1(int spalten, int zeilen, std::uint8_t* p, const std::uint16_t* schwarz,
                        const std::uint16_t* faktoren, int s, int offset, int maximum)
{
    const int k = ReduktionAufAchtBit(maximum);
    WeissKorrektur(
        spalten, zeilen, p, faktoren, s, offset >> k, 255,
        [&](std::int64_t i, auto zahl) {
            using Zahl = decltype(zahl);
            return static_cast<Zahl>(p[i]) - static_cast<Zahl>(schwarz[i] >> k);
        },
        OhneSpuren);
    return 0;
}

int BlackWhiteShadingI2(int spalten, int zeilen, std::uint16_t* p, const std::uint16_t* schwarz,
                        const std::uint16_t* faktoren, int s, int offset, int maximum)
{
    const std::int64_t n = Anzahl(spalten, zeilen);
    WeissKorrektur(
        spalten, zeilen, p, faktoren, s, offset, Obergrenze16(maximum),
        [&](std::int64_t i, auto zahl) {
            using Zahl = decltype(zahl);
            return static_cast<Zahl>(p[i]) - static_cast<Zahl>(schwarz[i]);
        },
        [&](std::int32_t o, std::int32_t grenze) {
            return WeissKorrekturSpuren(p, schwarz, 0, faktoren, s, o, grenze, n);
        });
    return 0;
}

namespace
{

// Level per Bayer phase: walking down from the maximum, the highest value at which at most
// n x P / 100 samples of the phase lie at or below it. Counts samples above the maximum.
bool PhasenPegel(const I2Matrix& bild, int maximum, double perzentil, std::int64_t pegel[4], std::int64_t& ueber)
{
    const std::size_t bins = static_cast<std::size_t>(maximum) + 1;
    std::int64_t* histogramme = new (std::nothrow) std::int64_t[4 * bins]();
    if (!histogramme)
        return false;
    ueber = 0;
    const std::int64_t w = bild.columns;
    for (std::int64_t r = 0; r < bild.rows; ++r)
    {
        const std::uint16_t* z = bild.pixels + r * w;
        std::int64_t* h = histogramme + (r & 1) * 2 * bins;
        for (std::int64_t c = 0; c < w; ++c)
        {
            const int v = z[c];
            ueber += v > maximum;
            ++h[(c & 1) * bins + static_cast<std::size_t>(std::min(v, maximum))];
        }
    }
    const std::int64_t n = (std::int64_t{bild.rows} / 2) * (bild.columns / 2);
    const std::int64_t t = static_cast<std::int64_t>(static_cast<double>(n) * perzentil / 100.0);
    for (int q = 0; q < 4; ++q)
    {
        const std::int64_t* h = histogramme + q * bins;
        std::int64_t l = maximum, c = n;
        while (l > 0 && c > t)
            c -= h[l--];
        pegel[q] = l;
    }
    delete[] histogramme;
    return true;
}

} // namespace

int I2Matrix::WhiteShadingFaktoren(I2Matrix& faktoren, int s, int schwarz, int maximum, double perzentil) const
{
    if (faktoren.rows != rows || faktoren.columns != columns)
        return 3;
    if (rows % 2 != 0 || columns % 2 != 0)
        return 2;
    std::int64_t pegel[4];
    std::int64_t ueber = 0;
    if (!PhasenPegel(*this, std::max(maximum, 0), perzentil, pegel, ueber))
        return -1;
    double zaehler[4];
    for (int q = 0; q < 4; ++q)
        zaehler[q] = static_cast<double>((pegel[q] - schwarz) * (std::int64_t{1} << s));
    int abgeschnitten = 0;
    const std::int64_t w = columns;
    for (std::int64_t r = 0; r < rows; ++r)
    {
        const std::uint16_t* z = pixels + r * w;
        std::uint16_t* f = faktoren.pixels + r * w;
        for (std::int64_t c = 0; c < w; ++c)
        {
            const double u = zaehler[(r & 1) * 2 + (c & 1)];
            const double faktor = u / static_cast<double>(std::max(z[c] - schwarz, 1));
            if (faktor > 65535.0)
            {
                f[c] = 65535;
                abgeschnitten = 1;
            }
            else
            {
                // A phase level not above the black level gives no negative factor.
                f[c] = faktor > 0.0 ? static_cast<std::uint16_t>(faktor) : 0;
            }
        }
    }
    return static_cast<int>(std::min<std::int64_t>(2 * ueber + abgeschnitten, INT32_MAX));
}

int I2Matrix::FaktorenAusPegeln(const int* pegel, int s)
{
    const std::int64_t w = columns;
    const int shift = s & 63;
    for (std::int64_t r = 0; r + 1 < rows; r += 2)
        for (std::int64_t zeile = r; zeile < r + 2; ++zeile)
        {
            std::uint16_t* p = pixels + zeile * w;
            for (std::int64_t c = 0; c < w; ++c)
            {
                const std::int64_t zaehler =
                    static_cast<std::int64_t>(static_cast<std::uint64_t>(pegel[(zeile & 1) * 2 + (c & 1)]) << shift);
                p[c] = static_cast<std::uint16_t>(p[c] != 0 ? zaehler / p[c] : zaehler);
            }
        }
    return 0;
}
