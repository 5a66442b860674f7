/*
 * Gathers colour and brightness statistics of whole images. The two colour histograms shift values
 * down by a power of two until they fit the histogram's columns, then count through Zaehle. The
 * three means share Farbmittel, which averages values of a log table and maps the averages back
 * through the inverse table. The percentiles build a full histogram and walk it from the top. The
 * public functions return 0 in every case, running out of memory included.
 */
#include "farbstatistik.h"

#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"
#include "lutgeneratoren.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace
{

std::size_t Flaeche(std::int32_t zeilen, std::int32_t spalten)
{
    return zeilen > 0 && spalten > 0 ? static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten) : 0;
}

// Smallest shift that brings values below a under breite: 256 columns and a = 4096 give 4, and
// 4095 >> 4 is 255. breite must be at least 1; the loop then ends long before the cap of 40 for
// any int a.
int Reduktion(std::int64_t breite, std::int64_t a)
{
    int k = 0;
    while (k < 40 && (breite << k) < a)
        ++k;
    return k;
}

void Zaehle(I2Matrix& h, std::int64_t zeile, std::int64_t spalte)
{
    // The shift is derived from the column count alone, so a histogram with fewer rows than
    // columns drops its upper rows here.
    if (zeile < 0 || spalte < 0 || zeile >= h.rows || spalte >= h.columns)
        return;
    std::uint16_t& bin = h.pixels[static_cast<std::size_t>(zeile) * h.columns + spalte];
    // Saturates instead of wrapping round to 0.
    if (bin < 0xfffe)
        ++bin;
}

void Leeren(I2Matrix& h)
{
    std::fill(h.pixels, h.pixels + Flaeche(h.rows, h.columns), std::uint16_t{0});
}

// L = log table of n + 1 entries and its inverse E; empty when out of memory.
struct LogTabellen
{
    explicit LogTabellen(int n)
    {
        try
        {
            l.resize(static_cast<std::size_t>(n) + 1);
            e.resize(static_cast<std::size_t>(n) + 1);
            std::vector<std::uint16_t> identitaet(static_cast<std::size_t>(n) + 1);
            ErzeugeLogLut(n, l.data());
            ErzeugeIdentitaetsLut(n, identitaet.data());
            InvertiereLut(n, l.data(), identitaet.data(), e.data());
        }
        catch (const std::bad_alloc&)
        {
            l.clear();
            e.clear();
        }
    }
    // Rounds to the nearest entry, so 2.6 reads entry 3, and holds the index inside the table.
    // Must not be called on empty tables, which have no valid index.
    double E(double v) const
    {
        const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(v + 0.5), 0, static_cast<std::int64_t>(e.size()) - 1);
        return e[static_cast<std::size_t>(i)];
    }
    std::vector<std::uint16_t> l, e;
};

enum class Mittel
{
    Geometrisch,
    Differenzen,
    Gewichtet
};

int Farbmittel(int n, const C3I2Matrizen& bild, double* farbe, Mittel art)
{
    // Set first, so that each early return below leaves a usable colour.
    farbe[0] = farbe[1] = farbe[2] = 1;
    if (n < 2)
        return 0;
    const LogTabellen t(n);
    if (t.l.empty())
        return 0;
    const std::size_t anzahl = Flaeche(bild.rows, bild.columns);
    double s1 = 0, s2 = 0, s3 = 0, gewicht = 0;
    std::int64_t j = 0;
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        const int c1 = bild.planes[0][i], c2 = bild.planes[1][i], c3 = bild.planes[2][i];
        // Leaves out pixels without a logarithm in some channel, and those from n upwards.
        if (c1 < 1 || c2 < 1 || c3 < 1 || c1 >= n || c2 >= n || c3 >= n)
            continue;
        const std::int64_t l1 = t.l[c1], l2 = t.l[c2], l3 = t.l[c3];
        ++j;
        switch (art)
        {
        case Mittel::Geometrisch:
            // The mean of logarithms, mapped back, is the geometric mean.
            s1 += l1, s2 += l2, s3 += l3;
            break;
        case Mittel::Differenzen:
            // Averages the distances to the second channel, whose mean is added again at the end;
            // apart from rounding this equals the geometric case.
            s1 += l1 - l2, s2 += l2, s3 += l3 - l2;
            break;
        case Mittel::Gewichtet:
            // Weights each pixel by its second channel's log value: l2 of 10 and 30 with l1 of 20
            // and 40 gives (200 + 1200) / 40 = 35 instead of 30.
            s1 += static_cast<double>(l2 * l1), s2 += static_cast<double>(l2 * l2), s3 += static_cast<double>(l2 * l3);
            gewicht += l2;
            break;
        }
    }
    // The weights can add up to 0 although pixels were counted, namely when their l2 are all 0.
    if (j == 0 || (art == Mittel::Gewichtet && gewicht == 0))
        return 0;
    const double teiler = art == Mittel::Gewichtet ? gewicht : static_cast<double>(j);
    const double g = s2 / teiler;
    if (art == Mittel::Differenzen)
    {
        farbe[0] = t.E(s1 / teiler + g);
        farbe[1] = t.E(g);
        farbe[2] = t.E(s3 / teiler + g);
        return 0;
    }
    farbe[0] = t.E(s1 / teiler);
    farbe[1] = t.E(g);
    farbe[2] = t.E(s3 / teiler);
    return 0;
}

} // namespace

int LogFarbwertHistogramm(int a, int o, const C3I2Matrizen& bild, I2Matrix& histogramm)
{
    // Cleared before any check, so an early return leaves zeros rather than old counts.
    Leeren(histogramm);
    const int g = histogramm.columns / 2;
    if (histogramm.columns < 6)
        return 0;
    std::vector<std::uint16_t> l;
    try
    {
        l.resize(static_cast<std::size_t>(g));
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    ErzeugeLogLut(g - 1, l.data());
    const int k = Reduktion(g, a);
    const std::size_t anzahl = Flaeche(bild.rows, bild.columns);
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        std::int64_t q[3];
        bool gut = true;
        for (int e = 0; e < 3; ++e)
        {
            const std::int64_t c = bild.planes[e][i];
            // With 512 columns g is 256; a = 4096 gives k = 4, and c = 1600 with o = 0 gives q =
            // 100. A value below the offset o ends up negative and fails q >= 1.
            q[e] = (c - o) >> k;
            gut = gut && c < a && q[e] >= 1 && q[e] < g;
        }
        // The differences can be negative; adding g moves them into the image, so a pixel with
        // three equal q lands on bin (g, g).
        if (gut)
            Zaehle(histogramm, l[q[2]] - l[q[1]] + g, l[q[0]] - l[q[1]] + g);
    }
    return 0;
}

int FarbpaarHistogramme(int a, const C3I2Matrizen& bild, C3I2Matrizen& histogramme)
{
    I2Matrix ebene[3];
    for (int e = 0; e < 3; ++e)
    {
        ebene[e].rows = histogramme.rows;
        ebene[e].columns = histogramme.columns;
        // Points at the caller's plane, so that Leeren and Zaehle write straight into the result.
        ebene[e].pixels = histogramme.planes[e];
        Leeren(ebene[e]);
    }
    if (histogramme.columns < 1)
        return 0;
    const int k = Reduktion(histogramme.columns, a);
    const std::size_t anzahl = Flaeche(bild.rows, bild.columns);
    for (std::size_t i = 0; i < anzahl; ++i)
    {
        // Nothing is compared with a here; a value whose q exceeds the image is dropped by Zaehle.
        const int q1 = bild.planes[0][i] >> k, q2 = bild.planes[1][i] >> k, q3 = bild.planes[2][i] >> k;
        Zaehle(ebene[0], q2, q1);
        Zaehle(ebene[1], q3, q1);
        Zaehle(ebene[2], q3, q2);
    }
    return 0;
}

int MittlereFarbeGeometrisch(int n, const C3I2Matrizen& bild, double* farbe)
{
    return Farbmittel(n, bild, farbe, Mittel::Geometrisch);
}

int MittlereFarbeUeberDifferenzen(int n, const C3I2Matrizen& bild, double* farbe)
{
    return Farbmittel(n, bild, farbe, Mittel::Differenzen);
}

int MittlereFarbeGewichtet(int n, const C3I2Matrizen& bild, double* farbe)
{
    return Farbmittel(n, bild, farbe, Mittel::Gewichtet);
}

int I2Matrix::Histogramm(int a, int n, int* zaehler) const
{
    // The last bin also collects everything above it: a = 4095 with n = 256 counts all values from
    // 255 up in bin 255. Entries of zaehler past bins stay untouched. The sum is 64 bits wide
    // because a + 1 could overflow an int.
    const std::int64_t bins = std::min<std::int64_t>(n, static_cast<std::int64_t>(a) + 1);
    if (bins < 1)
        return 0;
    std::fill(zaehler, zaehler + bins, 0);
    const std::size_t anzahl = Flaeche(rows, columns);
    for (std::size_t i = 0; i < anzahl; ++i)
        ++zaehler[std::min<std::int64_t>(pixels[i], bins - 1)];
    return 0;
}

namespace
{
// Walks down from the top value while more than X pixels remain at or below it.
int PerzentilAusHistogramm(const std::vector<std::int64_t>& bin, std::int64_t gesamt, std::int64_t x)
{
    // f is the number of pixels with values up to j. Bins {2, 3, 5} with x = 5 start at j = 2, f =
    // 10 and stop at j = 1, f = 5. If x reaches the total, the walk never starts and the top bin
    // is returned, whether or not that value occurs; an empty image gives the same.
    std::int64_t j = static_cast<std::int64_t>(bin.size()) - 1, f = gesamt;
    while (j > 0 && x < f)
        f -= bin[static_cast<std::size_t>(j--)];
    return static_cast<int>(j);
}

// x percent of the total, truncated: 25 percent of 10 pixels is 2. The limits come first because
// casting a double beyond the 64-bit range is undefined.
std::int64_t Schwelle(std::int64_t gesamt, double x)
{
    const double v = static_cast<double>(gesamt) * x * 0.01;
    return v >= 9e18 ? INT64_MAX : v <= -9e18 ? INT64_MIN : static_cast<std::int64_t>(v);
}
} // namespace

int I2Matrix::Perzentil(int n, double x, int* ergebnis) const
{
    const int oben = std::max(n, 0);
    std::vector<std::int64_t> bin;
    try
    {
        bin.assign(static_cast<std::size_t>(oben) + 1, 0);
    }
    catch (const std::bad_alloc&)
    {
        // *ergebnis keeps its old value in this case.
        return 0;
    }
    const std::size_t anzahl = Flaeche(rows, columns);
    for (std::size_t i = 0; i < anzahl; ++i)
        ++bin[std::min<std::size_t>(pixels[i], static_cast<std::size_t>(oben))];
    *ergebnis = PerzentilAusHistogramm(bin, static_cast<std::int64_t>(anzahl), Schwelle(static_cast<std::int64_t>(anzahl), x));
    return 0;
}

int I2Matrix::BayerPerzentile(int n, double x, int* ergebnisse) const
{
    const int oben = std::max(n, 0);
    std::vector<std::int64_t> bin[4];
    try
    {
        for (auto& b : bin)
            b.assign(static_cast<std::size_t>(oben) + 1, 0);
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    // Drops an odd last row or column, so that the four cell positions hold equally many pixels,
    // zellen each: 5 x 7 counts as 4 x 6, or 6 cells. The row stride below remains the full column
    // count.
    const int zeilen = rows > 0 ? rows & ~1 : 0, spalten = columns > 0 ? columns & ~1 : 0;
    for (int r = 0; r < zeilen; ++r)
        for (int c = 0; c < spalten; ++c)
            ++bin[(r & 1) * 2 + (c & 1)][std::min<std::size_t>(pixels[static_cast<std::size_t>(r) * columns + c],
                                                              static_cast<std::size_t>(oben))];
    const std::int64_t zellen = static_cast<std::int64_t>(zeilen / 2) * (spalten / 2);
    // Results in the order top left, top right, bottom left, bottom right.
    for (int p = 0; p < 4; ++p)
        ergebnisse[p] = PerzentilAusHistogramm(bin[p], zellen, Schwelle(zellen, x));
    return 0;
}
