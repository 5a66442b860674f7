#include "gradienten.h"

#include <cstdint>
#include <cstdlib>

namespace
{

bool GleicheGroesse(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

// a + b / 2 of two absolute differences, saturated at 65535.
inline std::uint16_t Betrag(std::int32_t waagerecht, std::int32_t senkrecht)
{
    const std::int32_t v = std::abs(waagerecht) + std::abs(senkrecht) / 2;
    return static_cast<std::uint16_t>(v > 65535 ? 65535 : v);
}

}  // namespace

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
    if (!GleicheGroesse(quelle, ziel))
        return -1;
    const std::int64_t w = quelle.columns;
    for (std::int64_t r = 0; r < quelle.rows; ++r)
    {
        const std::uint16_t* p = quelle.pixels + r * w;
        std::uint16_t* z = ziel.pixels + r * w;
        for (std::int64_t c = 0; c < w; ++c)
            z[c] = c >= 2 && c < w - 2 ? static_cast<std::uint16_t>(std::abs(p[c + 2] - p[c - 2])) : 0;
    }
    return 0;
}

int SchnellerGradient(const I2Matrix& quelle, I2Matrix& ziel)
{
    if (!GleicheGroesse(quelle, ziel))
        return -1;
    const std::int64_t w = quelle.columns;
    // Rows 1 .. rows - 2 are one run in memory, so the end columns' outer neighbours are the
    // adjacent rows' end pixels and never lie outside the image.
    for (std::int64_t i = w, ende = (static_cast<std::int64_t>(quelle.rows) - 1) * w; i < ende; ++i)
    {
        const std::uint16_t* p = quelle.pixels;
        ziel.pixels[i] = Betrag(p[i + 1] - p[i - 1], p[i + w] - p[i - w]);
    }
    return 0;
}
