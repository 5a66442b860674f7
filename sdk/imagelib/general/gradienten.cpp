#include "gradienten.h"

#include <cstdint>
#include <cstdlib>

namespace
{

bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

inline std::uint16_t Saettige(std::int64_t v)
{
    return static_cast<std::uint16_t>(v > 65535 ? 65535 : v);
}

// a + b / 2 of two absolute differences, saturated at 65535.
inline std::uint16_t Betrag(std::int32_t waagerecht, std::int32_t senkrecht)
{
    return Saettige(std::abs(waagerecht) + std::abs(senkrecht) / 2);
}

// wert(p, i, w) for the flat indices of rows 1 .. rows - 2 (one run in memory, so the end
// columns' outer neighbours are the adjacent rows' end pixels), from index `von` on and
// short of `bisVorEnde` indices before the run's end.
template <class Wert>
int InnereZeilen(const I2Matrix& quelle, I2Matrix& ziel, std::int64_t von, std::int64_t bisVorEnde, Wert wert)
{
    if (!GleicheGroesse(quelle, ziel))
        return -1;
    const std::int64_t w = quelle.columns;
    const std::uint16_t* p = quelle.pixels;
    for (std::int64_t i = w + von, ende = (static_cast<std::int64_t>(quelle.rows) - 1) * w - bisVorEnde; i < ende;
         ++i)
        ziel.pixels[i] = Saettige(wert(p, i, w));
    return 0;
}

// |p(x + d) - p(x - d)| along every row; the first and last d pixels of a row become 0.
int Waagerecht(int d, const I2Matrix& quelle, I2Matrix& ziel)
{
    if (!GleicheGroesse(quelle, ziel))
        return -1;
    const std::int64_t w = quelle.columns;
    for (std::int64_t r = 0; r < quelle.rows; ++r)
    {
        const std::uint16_t* p = quelle.pixels + r * w;
        std::uint16_t* z = ziel.pixels + r * w;
        for (std::int64_t c = 0; c < w; ++c)
            z[c] = c >= d && c < w - d ? static_cast<std::uint16_t>(std::abs(p[c + d] - p[c - d])) : 0;
    }
    return 0;
}

// |p(y + d) - p(y - d)| down every column; the first and last d rows become 0.
int Senkrecht(int d, const I2Matrix& quelle, I2Matrix& ziel)
{
    if (!GleicheGroesse(quelle, ziel))
        return -1;
    const std::int64_t w = quelle.columns;
    for (std::int64_t r = 0; r < quelle.rows; ++r)
    {
        std::uint16_t* z = ziel.pixels + r * w;
        if (r < d || r >= quelle.rows - d)
        {
            for (std::int64_t c = 0; c < w; ++c)
                z[c] = 0;
            continue;
        }
        const std::uint16_t* oben = quelle.pixels + (r - d) * w;
        const std::uint16_t* unten = quelle.pixels + (r + d) * w;
        for (std::int64_t c = 0; c < w; ++c)
            z[c] = static_cast<std::uint16_t>(std::abs(unten[c] - oben[c]));
    }
    return 0;
}

// Second difference plus first difference of a neighbour pair around c.
inline std::int64_t Kruemmung(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return std::llabs(a + b - 2 * c) + std::llabs(a - b);
}

inline std::int64_t Harmonisch(std::int64_t a, std::int64_t b)
{
    return a + b > 0 ? 2 * a * b / (a + b) : 1;
}

} // namespace

int GradientBetragBM(const I2Matrix& quelle, I2Matrix& ziel)
{
    if (!GleicheGroesse(quelle, ziel))
        return -1;
    const std::int64_t w = quelle.columns;
    for (std::int64_t r = 2; r < quelle.rows - 2; ++r)
    {
        const std::uint16_t* p = quelle.pixels + r * w;
        const std::uint16_t* oben = p - 2 * w;
        const std::uint16_t* unten = p + 2 * w;
        std::uint16_t* z = ziel.pixels + r * w;
        for (std::int64_t c = 2; c < w - 2; ++c)
            z[c] = Betrag(p[c + 2] - p[c - 2], unten[c] - oben[c]);
    }
    return 0;
}

int GradientBetragWaagerecht(const I2Matrix& quelle, I2Matrix& ziel)
{
    return Waagerecht(2, quelle, ziel);
}

int GradientBetragNah(const I2Matrix& quelle, I2Matrix& ziel)
{
    return Waagerecht(1, quelle, ziel);
}

int GradientBetragSenkrecht(const I2Matrix& quelle, I2Matrix& ziel)
{
    return Senkrecht(1, quelle, ziel);
}

int GradientBetragSenkrechtBM(const I2Matrix& quelle, I2Matrix& ziel)
{
    return Senkrecht(2, quelle, ziel);
}

int GradientKreuz(const I2Matrix& quelle, I2Matrix& ziel)
{
    if (!GleicheGroesse(quelle, ziel))
        return -1;
    const std::int64_t w = quelle.columns;
    for (std::int64_t c = 0; c < w; ++c)
        ziel.pixels[c] = 0;
    for (std::int64_t r = 1; r < quelle.rows; ++r)
    {
        const std::uint16_t* oben = quelle.pixels + (r - 1) * w;
        const std::uint16_t* p = quelle.pixels + r * w;
        std::uint16_t* z = ziel.pixels + r * w;
        z[0] = 0;
        for (std::int64_t c = 1; c < w; ++c)
            z[c] = Saettige(std::abs(oben[c] - p[c - 1]) / 2 + std::abs(oben[c - 1] - p[c]));
    }
    return 0;
}

int SchnellerGradient(const I2Matrix& quelle, I2Matrix& ziel)
{
    return InnereZeilen(quelle, ziel, 0, 0, [](const std::uint16_t* p, std::int64_t i, std::int64_t w) {
        return std::int64_t{Betrag(p[i + 1] - p[i - 1], p[i + w] - p[i - w])};
    });
}

int KruemmungAchsen(const I2Matrix& quelle, I2Matrix& ziel)
{
    return InnereZeilen(quelle, ziel, 0, 0, [](const std::uint16_t* p, std::int64_t i, std::int64_t w) {
        return Kruemmung(p[i - w], p[i + w], p[i]) + Kruemmung(p[i - 1], p[i + 1], p[i]);
    });
}

// The diagonal measures leave out the first and the last pixel of the run: their outer
// diagonal neighbour lies before the image's first or after its last pixel.
int KruemmungDiagonal(const I2Matrix& quelle, I2Matrix& ziel)
{
    return InnereZeilen(quelle, ziel, 1, 1, [](const std::uint16_t* p, std::int64_t i, std::int64_t w) {
        return Kruemmung(p[i - w + 1], p[i + w - 1], p[i]) + Kruemmung(p[i - w - 1], p[i + w + 1], p[i]);
    });
}

int KruemmungHarmonisch(const I2Matrix& quelle, I2Matrix& ziel)
{
    return InnereZeilen(quelle, ziel, 0, 0, [](const std::uint16_t* p, std::int64_t i, std::int64_t w) {
        return Harmonisch(Kruemmung(p[i - 1], p[i + 1], p[i]), Kruemmung(p[i - w], p[i + w], p[i]));
    });
}

int KruemmungHarmonischDiagonal(const I2Matrix& quelle, I2Matrix& ziel)
{
    return InnereZeilen(quelle, ziel, 1, 1, [](const std::uint16_t* p, std::int64_t i, std::int64_t w) {
        return Harmonisch(Kruemmung(p[i - w - 1], p[i + w + 1], p[i]), Kruemmung(p[i - w + 1], p[i + w - 1], p[i]));
    });
}
