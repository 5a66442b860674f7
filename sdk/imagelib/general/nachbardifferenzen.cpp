#include "nachbardifferenzen.h"

#include "core/pixelhilfen.h"

#include <cstdlib>

using namespace pixelhilfen;

int NachbarDifferenzMittel(int /*n*/, const I2Matrix& ein, I2Matrix& aus)
{
    if (!GleicheGroesse(ein, aus))
        return -1;
    if (ein.columns <= 1)
        return -3;
    if (ein.rows <= 1)
        return -4;
    const int zeilen = ein.rows;
    const int spalten = ein.columns;
    for (int y = 0; y < zeilen; ++y)
    {
        const std::uint16_t* mitte = Zeile(ein, y);
        const std::uint16_t* oben = y > 0 ? Zeile(ein, y - 1) : nullptr;
        const std::uint16_t* unten = y + 1 < zeilen ? Zeile(ein, y + 1) : nullptr;
        std::uint16_t* ziel = Zeile(aus, y);
        const int senkrecht = (oben ? 1 : 0) + (unten ? 1 : 0);
        for (int x = 0; x < spalten; ++x)
        {
            const int c = mitte[x];
            int summe = 0;
            int anzahl = senkrecht;
            if (x > 0)
            {
                summe += std::abs(mitte[x - 1] - c);
                ++anzahl;
            }
            if (x + 1 < spalten)
            {
                summe += std::abs(mitte[x + 1] - c);
                ++anzahl;
            }
            if (oben)
                summe += std::abs(oben[x] - c);
            if (unten)
                summe += std::abs(unten[x] - c);
            ziel[x] = static_cast<std::uint16_t>(summe / anzahl);
        }
    }
    return 0;
}

namespace
{

int PruefeAbstand(int n, const I2Matrix& ein, int zeilen, int spalten)
{
    if (ein.rows != zeilen || ein.columns != spalten)
        return -1;
    if (n < 1)
        return -2;
    if (n >= ein.columns)
        return -3;
    if (n >= ein.rows)
        return -4;
    return 0;
}

// Mean absolute difference to the neighbours at distance n that exist (0 without any).
int MittlereDifferenz(const I2Matrix& bild, int y, int x, int n)
{
    const std::uint16_t* mitte = Zeile(bild, y);
    const int c = mitte[x];
    int summe = 0;
    int anzahl = 0;
    if (x >= n)
    {
        summe += std::abs(mitte[x - n] - c);
        ++anzahl;
    }
    if (x + n < bild.columns)
    {
        summe += std::abs(mitte[x + n] - c);
        ++anzahl;
    }
    if (y >= n)
    {
        summe += std::abs(Zeile(bild, y - n)[x] - c);
        ++anzahl;
    }
    if (y + n < bild.rows)
    {
        summe += std::abs(Zeile(bild, y + n)[x] - c);
        ++anzahl;
    }
    return anzahl > 0 ? summe / anzahl : 0;
}

int RelativeDifferenz(int n, const I2Matrix& ein, I2Matrix& aus, int schwelle)
{
    const int pruefung = PruefeAbstand(n, ein, aus.rows, aus.columns);
    if (pruefung != 0)
        return pruefung;
    for (int y = 0; y < ein.rows; ++y)
    {
        const std::uint16_t* mitte = Zeile(ein, y);
        std::uint16_t* ziel = Zeile(aus, y);
        for (int x = 0; x < ein.columns; ++x)
        {
            const std::int64_t m = MittlereDifferenz(ein, y, x, n);
            const int c = mitte[x];
            const std::int64_t wert = c >= schwelle ? m : m * 100 / (c + 1);
            ziel[x] = Clip16(wert);
        }
    }
    return 0;
}

// Difference along one line at distance n: forward where only the later sample exists,
// halved central where both exist, backward where only the earlier one exists.
int Richtungsdifferenz(const std::uint16_t* p, std::ptrdiff_t schritt, int position, int laenge, int n)
{
    const bool vorher = position >= n;
    const bool nachher = position + n < laenge;
    const int c = p[0];
    if (vorher && nachher)
        return (p[n * schritt] - p[-n * schritt]) >> 1;
    if (nachher)
        return p[n * schritt] - c;
    if (vorher)
        return c - p[-n * schritt];
    return 0;
}

int Richtungen(int n, const I2Matrix& ein, C3I2Matrizen& ebenen, int halbieren)
{
    const int pruefung = PruefeAbstand(n, ein, ebenen.planeRows, ebenen.planeColumns);
    if (pruefung != 0)
        return pruefung;
    const std::ptrdiff_t spalten = ein.columns;
    for (int y = 0; y < ein.rows; ++y)
    {
        const std::uint16_t* quelle = Zeile(ein, y);
        std::uint16_t* ebene0 = ebenen.planes[0] + y * spalten;
        std::uint16_t* ebene1 = ebenen.planes[1] + y * spalten;
        std::uint16_t* ebene2 = ebenen.planes[2] + y * spalten;
        for (int x = 0; x < ein.columns; ++x)
        {
            const int h = Richtungsdifferenz(quelle + x, 1, x, ein.columns, n);
            const int v = Richtungsdifferenz(quelle + x, spalten, y, ein.rows, n);
            const int teil0 = h - v > 0 ? h - v : 0;
            const int teil1 = -(h + v) > 0 ? -(h + v) : 0;
            ebene0[x] = Low16(teil0 >> halbieren);
            ebene1[x] = Low16(teil1 >> halbieren);
            ebene2[x] = Low16(v > 0 ? v : 0);
        }
    }
    return 0;
}

} // namespace

int NachbarDifferenzRelativ(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return RelativeDifferenz(n, ein, aus, 100);
}

int NachbarDifferenzProzent(int n, const I2Matrix& ein, I2Matrix& aus)
{
    // Every centre counts as dark: the relative form applies to all pixels.
    return RelativeDifferenz(n, ein, aus, 65536);
}

int RichtungsAnteile(int n, const I2Matrix& ein, C3I2Matrizen& ebenen)
{
    return Richtungen(n, ein, ebenen, 0);
}

int RichtungsAnteileHalb(int n, const I2Matrix& ein, C3I2Matrizen& ebenen)
{
    return Richtungen(n, ein, ebenen, 1);
}
