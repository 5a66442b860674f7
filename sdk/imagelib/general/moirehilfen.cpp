#include "moirehilfen.h"

#include "glaettung.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

int MarkierungAusbreitenI2(int n, const I2Matrix& ein, I2Matrix& aus, int v, int c)
{
    if (ein.rows != aus.rows || c > ein.columns || c > aus.columns)
        return -1;
    return KastenMittelwertI2Ausschnitt(n, ein, aus, v, c);
}

namespace
{

// Shared body of both relative gradients; `grenze` is the largest value that is scaled.
int RelativerGradient(int n, const I2Matrix& ein, I2Matrix& aus, std::int64_t grenze)
{
    if (ein.rows != aus.rows || ein.columns != aus.columns)
        return -1;
    if (n < 1)
        return -2;
    if (n >= ein.columns)
        return -3;
    if (n >= ein.rows)
        return -4;
    const int zeilen = ein.rows;
    const int spalten = ein.columns;
    const std::ptrdiff_t schritt = static_cast<std::ptrdiff_t>(n) * spalten;
    for (int y = 0; y < zeilen; ++y)
    {
        const std::uint16_t* p = ein.pixels + static_cast<std::ptrdiff_t>(y) * spalten;
        std::uint16_t* q = aus.pixels + static_cast<std::ptrdiff_t>(y) * spalten;
        const bool oben = y >= n;
        const bool unten = y + n < zeilen;
        for (int x = 0; x < spalten; ++x)
        {
            const int wert = p[x];
            int summe = 0;
            int anzahl = 0;
            if (x >= n)
            {
                summe += std::abs(p[x - n] - wert);
                ++anzahl;
            }
            if (x + n < spalten)
            {
                summe += std::abs(p[x + n] - wert);
                ++anzahl;
            }
            if (oben)
            {
                summe += std::abs(p[x - schritt] - wert);
                ++anzahl;
            }
            if (unten)
            {
                summe += std::abs(p[x + schritt] - wert);
                ++anzahl;
            }
            std::int64_t mittel = summe / anzahl;
            if (wert <= grenze)
                mittel = mittel * 100 / (wert + 1);
            q[x] = static_cast<std::uint16_t>(std::min<std::int64_t>(mittel, 65535));
        }
    }
    return 0;
}

} // namespace

int ParallelerGradientenBetragRelativ(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return RelativerGradient(n, ein, aus, 65535);
}

int ParallelerGradientenBetragRelativ1(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return RelativerGradient(n, ein, aus, 99);
}
