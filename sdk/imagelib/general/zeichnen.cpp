/*
 * Draws lines, filled shapes and point lists into 16-bit images. Lines go through LaufeLinie,
 * which hands every visited pixel to a setter; diamond, ellipse and circle give FuelleZeilenweise
 * a half width per row; rectangles end in FuelleBlock. LinieDurchBild turns an angle and a
 * distance into two end points, and Geradenschar does this for a list of entries. Pixels of lines,
 * round shapes and point lists that fall outside the image are skipped without an error.
 */
#include "zeichnen.h"

#include "pixelklassifikation.h"

#include "core/c3i2matrizen.h"
#include "core/cbereich.h"
#include "filters/maximaliste.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

bool Innen(const I2Matrix& bild, std::int64_t zeile, std::int64_t spalte)
{
    return zeile >= 0 && spalte >= 0 && zeile < bild.rows && spalte < bild.columns;
}

// Does not check the range; callers test with Innen or limit their loops first. The 64-bit row
// keeps the product from overflowing int.
std::uint16_t& Pixel(I2Matrix& bild, std::int64_t zeile, std::int64_t spalte)
{
    return bild.pixels[zeile * bild.columns + spalte];
}

// Takes as many steps as the longer axis has, so that axis advances by exactly one pixel a step:
// no gaps, and no pixel is visited twice, which LinieXor relies on. From (0, 0) to (2, 5) there
// are 5 steps, and k = 3 gives row 1, column 3.
template <class Setzen>
void LaufeLinie(int z0, int s0, int z1, int s1, I2Matrix& bild, Setzen setzen)
{
    const std::int64_t dz = std::int64_t{z1} - z0, ds = std::int64_t{s1} - s0;
    const std::int64_t schritte = std::max(std::llabs(dz), std::llabs(ds));
    for (std::int64_t k = 0; k <= schritte; ++k)
    {
        std::int64_t z = z0, s = s0;
        // Equal end points give 0 steps: one pixel is set and the division is skipped.
        if (schritte > 0)
        {
            // Truncated toward zero, as the interpolation is written.
            z = z0 + dz * k / schritte;
            s = s0 + ds * k / schritte;
        }
        // Tested per pixel instead of shortening the line, so the visible part keeps the course of
        // the full line.
        if (Innen(bild, z, s))
            setzen(Pixel(bild, z, s));
    }
}

// Fills rows zeile - h .. zeile + h with the half width breite(dr) around the column.
template <class Breite>
void FuelleZeilenweise(std::int64_t zeile, std::int64_t spalte, std::int64_t h, int wert, I2Matrix& bild,
                       Breite breite)
{
    for (std::int64_t dr = -h; dr <= h; ++dr)
    {
        const std::int64_t z = zeile + dr;
        if (z < 0 || z >= bild.rows)
            continue;
        const std::int64_t b = breite(dr);
        // Cut to the image on both sides; a span wholly outside becomes an empty loop.
        const std::int64_t von = std::max<std::int64_t>(spalte - b, 0);
        const std::int64_t bis = std::min<std::int64_t>(spalte + b, std::int64_t{bild.columns} - 1);
        for (std::int64_t s = von; s <= bis; ++s)
            Pixel(bild, z, s) = static_cast<std::uint16_t>(wert);
    }
}

void FuelleBlock(std::int64_t z0, std::int64_t z1, std::int64_t s0, std::int64_t s1, std::int64_t zeilen,
                 std::int64_t spalten, std::uint16_t* pixel, std::uint16_t wert)
{
    // Sorting has to come first, since the limits below treat z0 and s0 as the lower ends.
    if (z0 > z1)
        std::swap(z0, z1);
    if (s0 > s1)
        std::swap(s0, s1);
    z0 = std::max<std::int64_t>(z0, 0);
    s0 = std::max<std::int64_t>(s0, 0);
    z1 = std::min(z1, zeilen - 1);
    s1 = std::min(s1, spalten - 1);
    for (std::int64_t z = z0; z <= z1; ++z)
        std::fill(pixel + z * spalten + s0, pixel + z * spalten + s1 + 1, wert);
}

} // namespace

int Linie(int zeile0, int spalte0, int zeile1, int spalte1, int wert, I2Matrix& bild)
{
    const std::uint16_t w = static_cast<std::uint16_t>(wert);
    LaufeLinie(zeile0, spalte0, zeile1, spalte1, bild, [w](std::uint16_t& p) { p = w; });
    return 0;
}

int LinieXor(int zeile0, int spalte0, int zeile1, int spalte1, int wert, I2Matrix& bild)
{
    // The remainder keeps the sign of wert, so the second step lifts it into 0..16383: -1 becomes
    // 16383.
    const int w = ((wert % 16384) + 16384) % 16384;
    // The upper two bits of the pixel are dropped. For pixels up to 16383, drawing the same line
    // twice restores the image.
    LaufeLinie(zeile0, spalte0, zeile1, spalte1, bild,
               [w](std::uint16_t& p) { p = static_cast<std::uint16_t>(w ^ (p & 0x3FFF)); });
    return 0;
}

int LinieDurchBild(double d, double phi, int wert, bool xorFlag, double toleranz, I2Matrix& bild)
{
    if (bild.rows < 1 || bild.columns < 1)
        return 1;
    // Integer division on purpose of whole-pixel centres: 5 columns and 4 columns both give 2.
    const double cx = bild.columns / 2, cy = bild.rows / 2;
    const double c = std::cos(phi), s = std::sin(phi);
    const double xMax = bild.columns - 1, yMax = bild.rows - 1;
    // (x - cx) cos phi + (y - cy) sin phi = d, met with the four borders.
    std::vector<std::pair<double, double>> punkte;
    // Accepts a crossing only inside the image and only once: a line through a corner meets two
    // borders there and would otherwise count double. The floor of 1e-9 merges such points even
    // with a tolerance of 0.
    auto nimm = [&](double x, double y) {
        if (!(x >= 0 && x <= xMax && y >= 0 && y <= yMax))
            return;
        for (const auto& p : punkte)
            if (std::hypot(p.first - x, p.second - y) < std::max(toleranz, 1e-9))
                return;
        punkte.emplace_back(x, y);
    };
    // Nearly vertical lines have no usable crossing with the left and right borders, and s would
    // be a divisor near 0; the next block does the same for horizontal ones.
    if (std::fabs(s) > 1e-12)
    {
        for (double x : {0.0, xMax})
            nimm(x, cy + (d - (x - cx) * c) / s);
    }
    if (std::fabs(c) > 1e-12)
    {
        for (double y : {0.0, yMax})
            nimm(cx + (d - (y - cy) * s) / c, y);
    }
    // A line that misses the image or only touches a corner ends here with 1. For 101 x 101
    // pixels, phi = 0 and d = 10 the crossings are (60, 0) and (60, 100), which gives column 60.
    if (punkte.size() != 2)
        return 1;
    const int z0 = static_cast<int>(punkte[0].second), s0 = static_cast<int>(punkte[0].first);
    const int z1 = static_cast<int>(punkte[1].second), s1 = static_cast<int>(punkte[1].first);
    return xorFlag ? LinieXor(z0, s0, z1, s1, wert, bild) : Linie(z0, s0, z1, s1, wert, bild);
}

int Geradenschar(const MaximaListe& liste, int wert, bool xorFlag, double toleranz, int winkelAnzahl, int breite,
                 I2Matrix& bild)
{
    if (winkelAnzahl < 1 || !liste.eintraege)
        return 1;
    // The count may exceed the storage, so the smaller of the two bounds the loop.
    const int n = std::min(liste.anzahl, liste.kapazitaet);
    for (int i = 0; i < n; ++i)
    {
        const MaximumEintrag& e = liste.eintraege[i];
        // Column breite / 2 stands for distance 0. The result is ignored: an entry whose line
        // misses the image does not stop the others.
        LinieDurchBild(e.spalte - breite / 2, e.zeile * 1.25 * 3.14159265358979323846 / winkelAnzahl, wert, xorFlag, toleranz, bild);
    }
    return 0;
}

int RauteFuellen(int zeile, int spalte, int halbeHoehe, int halbeBreite, int wert, I2Matrix& bild)
{
    if (halbeHoehe < 1 || halbeBreite < 1)
        return 1;
    FuelleZeilenweise(zeile, spalte, halbeHoehe, wert, bild, [&](std::int64_t dr) {
        // Multiplies before dividing to keep the precision: half height 4 and half width 10 give
        // 10 in the middle row, 7 one row away and 0 at the tips.
        return std::int64_t{halbeBreite} * (halbeHoehe - std::llabs(dr)) / halbeHoehe;
    });
    return 0;
}

int EllipseFuellen(int zeile, int spalte, int halbeHoehe, int halbeBreite, int wert, I2Matrix& bild)
{
    if (halbeHoehe < 1 || halbeBreite < 1)
        return 1;
    FuelleZeilenweise(zeile, spalte, halbeHoehe, wert, bild, [&](std::int64_t dr) {
        const double q = static_cast<double>(dr) / halbeHoehe;
        // The maximum keeps rounding from putting a negative value under the root. Half height 2
        // and half width 10 give 8 at dr = 1.
        return static_cast<std::int64_t>(halbeBreite * std::sqrt(std::max(0.0, 1.0 - q * q)));
    });
    return 0;
}

int KreisFuellen(int zeile, int spalte, int randZeile, int randSpalte, int wert, I2Matrix& bild)
{
    const double dz = static_cast<double>(randZeile) - zeile, ds = static_cast<double>(randSpalte) - spalte;
    const double r2 = dz * dz + ds * ds;
    // The radius is the distance from the centre to the given edge point. An offset of (3, 4)
    // gives h = 5 and half width 4 at dr = 3; equal points give a single pixel.
    const std::int64_t h = static_cast<std::int64_t>(std::sqrt(r2));
    FuelleZeilenweise(zeile, spalte, h, wert, bild, [&](std::int64_t dr) {
        return static_cast<std::int64_t>(std::sqrt(std::max(0.0, r2 - static_cast<double>(dr * dr))));
    });
    return 0;
}

int RechteckFuellen(int ersteZeile, int letzteZeile, int ersteSpalte, int letzteSpalte, int wert, I2Matrix& bild)
{
    // The start is held at the second to last row and column at most, so with 100 rows a request
    // for row 99 alone fills rows 98 and 99.
    const std::int64_t z0 = std::min<std::int64_t>(ersteZeile, std::int64_t{bild.rows} - 2);
    const std::int64_t s0 = std::min<std::int64_t>(ersteSpalte, std::int64_t{bild.columns} - 2);
    // Reversed bounds draw nothing here, whereas RechteckFuellenI2 lets FuelleBlock swap them.
    if (z0 > letzteZeile || s0 > letzteSpalte)
        return 0;
    FuelleBlock(z0, letzteZeile, s0, letzteSpalte, bild.rows, bild.columns, bild.pixels,
                static_cast<std::uint16_t>(wert));
    return 0;
}

int RechteckFuellenI2(int wert, const CBereich& bereich, I2Matrix& bild)
{
    FuelleBlock(bereich.firstRow, bereich.lastRow, bereich.firstColumn, bereich.lastColumn, bild.rows, bild.columns,
                bild.pixels, static_cast<std::uint16_t>(wert));
    return 0;
}

int RechteckFuellenC3(const int* werte, const CBereich& bereich, C3I2Matrizen& bild)
{
    // One value per plane over the same area; negative values are stored as 0.
    for (int k = 0; k < 3; ++k)
        FuelleBlock(bereich.firstRow, bereich.lastRow, bereich.firstColumn, bereich.lastColumn, bild.planeRows,
                    bild.planeColumns, bild.planes[k], static_cast<std::uint16_t>(std::max(werte[k], 0)));
    return 0;
}

int PunkteSetzen(int wert, int anzahl, const PixelListe& punkte, I2Matrix& bild)
{
    const int n = std::min(anzahl, punkte.Kapazitaet);
    for (int i = 0; i < n; ++i)
    {
        const PixelEintrag& p = punkte.Eintraege[i];
        if (!Innen(bild, p.row, p.column))
            continue;
        std::uint16_t& ziel = Pixel(bild, p.row, p.column);
        // A negative wert writes each point's stored value; otherwise wert is XORed in, so a point
        // listed twice cancels itself out. Unlike LinieXor, this keeps the upper two bits of the
        // pixel.
        ziel = static_cast<std::uint16_t>(wert < 0 ? p.value : (wert ^ ziel));
    }
    return 0;
}
