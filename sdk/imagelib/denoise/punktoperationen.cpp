/*
 * Collects pixels above a threshold, averages pixels and splits offsets against a margin.
 */
#include "punktoperationen.h"

#include <algorithm>
#include <cstdint>

int PunkteUeberSchwelle(int schwelle, const I2Matrix& bild, CBlemishPixel& liste, int spaltenVersatz,
                        int zeilenVersatz)
{
    liste.points.Leere();
    const std::int32_t w = bild.columns;
    for (int y = 0; y < bild.rows; ++y)
    {
        const std::uint16_t* zeile = bild.pixels + static_cast<std::int64_t>(y) * w;
        for (int x = 0; x < w; ++x)
            if (zeile[x] > schwelle)
                liste.points.Add(zeilenVersatz + y, spaltenVersatz + x);
    }
    liste.pointCount = liste.points.count;
    return 0;
}

int I2Matrix::Mittelwert(double* ergebnis, int n) const
{
    // Sums the first n pixels in memory order, in 64 bits; n has to be at least 1 and within the
    // plane.
    std::int64_t summe = 0;
    for (int i = 0; i < n; ++i)
        summe += pixels[i];
    *ergebnis = static_cast<double>(summe) / n;
    return 0;
}

// With b 2, a 5 gives 3, 0, 2 and a -5 gives 0, 3, 2.
int TeileVersatz(int a, int b, int* erstes, int* zweites, int* drittes)
{
    *erstes = std::max(a - b, 0);
    *zweites = std::max(-(a + b), 0);
    *drittes = std::max(b, 0);
    return 0;
}

int TeileVersatzHalb(int a, int b, int* erstes, int* zweites, int* drittes)
{
    // The results are never negative, so the shift halves and rounds down: 3 becomes 1.
    TeileVersatz(a, b, erstes, zweites, drittes);
    *erstes >>= 1;
    *zweites >>= 1;
    return 0;
}
