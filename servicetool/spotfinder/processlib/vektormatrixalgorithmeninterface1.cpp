/*
 * Implements the vector facade on row-major 16-bit images and int arrays. The public methods are
 * thin: line extraction goes through Linie, the means and deviations through PaarMittel and
 * PaarStatistik, circle sampling through KreisPixel, histograms through Zaehle and the in-place
 * arithmetic through JederWert, while the filters are passed on to the classes of
 * vektorfilter000.h. Samples two pixels apart are kept together throughout, so the four phases of
 * a 2 x 2 pixel pattern never mix in the row and column means. The object's only state here is the
 * time table, so the calls do not depend on one another.
 */
#include "vektormatrixalgorithmeninterface1.h"

#include "core/cbereich.h"
#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"
#include "filters/bildinfo.h"
#include "vektorfilter000.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr double kZweiPi = 6.283185307178;

// Guards the pixel access: pixel() checks nothing itself, so the methods reject null, unallocated
// and zero-sized images here first.
bool leer(const I2Matrix* bild)
{
    return !bild || !bild->pixels || bild->rows <= 0 || bild->columns <= 0;
}

// Unchecked row-major access; both indices must already lie inside the image. Widening to size_t
// before the multiplication keeps the offset of a large image from overflowing int.
int pixel(const I2Matrix& bild, int zeile, int spalte)
{
    return bild.pixels[size_t(zeile) * size_t(bild.columns) + size_t(spalte)];
}

// Samples start, start + schritt, ... below laenge of a row or column (step 1 or 2), with their
// positions; 0 when the line is outside the image or the capacity is too small.
int Linie(const I2Matrix* bild, bool spalte, int index, int start, int schritt, int kapazitaet, int* positionen,
          int* werte)
{
    if (leer(bild) || !positionen || !werte)
        return 0;
    // laenge is the extent along the line and quer the one across it, which is the range index has
    // to stay in.
    const int laenge = spalte ? bild->rows : bild->columns;
    const int quer = spalte ? bild->columns : bild->rows;
    if (index < 0 || index >= quer)
        return 0;
    // Rounds the count up. A line of 7 gives (7 + 1) / 2 = 4 even positions (0, 2, 4, 6) and (6 +
    // 1) / 2 = 3 odd ones (1, 3, 5). With too little capacity nothing is written, not even a part.
    const int anzahl = (laenge - start + schritt - 1) / schritt;
    if (anzahl <= 0 || kapazitaet < anzahl)
        return 0;
    for (int i = 0; i < anzahl; ++i) {
        const int p = start + i * schritt;
        positionen[i] = p;
        werte[i] = spalte ? pixel(*bild, p, index) : pixel(*bild, index, p);
    }
    return anzahl;
}

// Integer mean of row zeile over columns von, von + 2, ..., bis (or column spalte over rows).
int PaarMittel(const I2Matrix& bild, bool spalte, int index, int von, int bis)
{
    // The 64-bit sum holds long lines of 16-bit pixels. The mean is truncated, so 10 and 11 give
    // 10, and an empty range gives 0.
    long long summe = 0;
    int n = 0;
    for (int p = von; p <= bis; p += 2, ++n)
        summe += spalte ? pixel(bild, p, index) : pixel(bild, index, p);
    return n ? int(summe / n) : 0;
}

// Mean and (n - 1) deviation of row zeile at columns von, von + 2, ..., bis.
void PaarStatistik(const I2Matrix& bild, int zeile, int von, int bis, float& mittel, float& abweichung)
{
    double summe = 0;
    double quadrate = 0;
    int n = 0;
    for (int c = von; c <= bis; c += 2, ++n) {
        const double v = pixel(bild, zeile, c);
        summe += v;
        quadrate += v * v;
    }
    mittel = n ? float(summe / n) : 0.0f;
    // For 2, 4, 6 this is (56 - 144 / 3) / 2 = 4, a deviation of 2. Rounding can push the
    // difference slightly below zero for nearly constant values, hence the test before the square
    // root.
    const double varianz = n > 1 ? (quadrate - summe * summe / n) / (n - 1) : 0.0;
    abweichung = float(varianz > 0 ? std::sqrt(varianz) : 0.0);
}

// The pixel a circle of the radius around the centre meets at the angle, or false outside.
bool KreisPixel(const I2Matrix& bild, int zeileZentrum, int spalteZentrum, double radius, double winkel, int& wert)
{
    // The sine is subtracted because rows count downwards while angles run counterclockwise.
    // Adding 0.5 makes the later cast round to the nearest pixel. The range test must come before
    // that cast: -0.5 would truncate to 0 and pass as the first row.
    const double zeile = zeileZentrum - std::sin(winkel) * radius + 0.5;
    const double spalte = std::cos(winkel) * radius + spalteZentrum + 0.5;
    if (zeile < 0 || spalte < 0 || zeile >= bild.rows || spalte >= bild.columns)
        return false;
    wert = pixel(bild, int(zeile), int(spalte));
    return true;
}

} // namespace

VektorMatrixAlgorithmenInterface1::VektorMatrixAlgorithmenInterface1() : m_timeTable(std::make_unique<CTimeTable>())
{
}

// Defined here, where CTimeTable is complete, as destroying the owned table requires.
VektorMatrixAlgorithmenInterface1::~VektorMatrixAlgorithmenInterface1() = default;

// Reports 1.1.2; each pointer is optional and skipped when null.
int VektorMatrixAlgorithmenInterface1::HoleVersion(int* version, int* unterversion, int* revision)
{
    if (version)
        *version = 1;
    if (unterversion)
        *unterversion = 1;
    if (revision)
        *revision = 2;
    return 0;
}

int VektorMatrixAlgorithmenInterface1::Init()
{
    return 0;
}

// The facade has no parameters: setting and reading accept any id, do nothing and return 0, in
// line with PrmGroesse, which reports zero ints and doubles for each id.
int VektorMatrixAlgorithmenInterface1::SetzePrm(int, const int*, const double*)
{
    return 0;
}

int VektorMatrixAlgorithmenInterface1::HolePrm(int, int*, double*)
{
    return 0;
}

int VektorMatrixAlgorithmenInterface1::PrmGroesse(int, int* ints, int* doubles)
{
    if (ints)
        *ints = 0;
    if (doubles)
        *doubles = 0;
    return 0;
}

int VektorMatrixAlgorithmenInterface1::ZeileGeradeWerte(const I2Matrix* bild, int zeile, int kapazitaet,
                                                        int* positionen, int* werte)
{
    return Linie(bild, false, zeile, 0, 2, kapazitaet, positionen, werte);
}

int VektorMatrixAlgorithmenInterface1::ZeileUngeradeWerte(const I2Matrix* bild, int zeile, int kapazitaet,
                                                          int* positionen, int* werte)
{
    return Linie(bild, false, zeile, 1, 2, kapazitaet, positionen, werte);
}

int VektorMatrixAlgorithmenInterface1::ZeileTrennen(const I2Matrix* bild, int zeile, int kapazitaet, int* gerade,
                                                    int* ungerade)
{
    if (leer(bild) || !gerade || !ungerade || zeile < 0 || zeile >= bild->rows)
        return 0;
    // Only full pairs count. With 7 columns there are 3 pairs, and column 6 goes to neither
    // output.
    const int paare = bild->columns / 2;
    if (kapazitaet < paare)
        return 0;
    for (int i = 0; i < paare; ++i) {
        gerade[i] = pixel(*bild, zeile, 2 * i);
        ungerade[i] = pixel(*bild, zeile, 2 * i + 1);
    }
    return paare;
}

// Inverse of ZeileTrennen for one row. With an odd column count the last pixel keeps its value.
// Inputs are narrowed to 16 bits without clamping, so 65537 is stored as 1.
int VektorMatrixAlgorithmenInterface1::ZeileZusammenfuegen(I2Matrix* bild, int zeile, int kapazitaet,
                                                           const int* gerade, const int* ungerade)
{
    if (leer(bild) || !gerade || !ungerade || zeile < 0 || zeile >= bild->rows)
        return 0;
    const int paare = bild->columns / 2;
    if (kapazitaet < paare)
        return 0;
    uint16_t* z = bild->pixels + size_t(zeile) * size_t(bild->columns);
    for (int i = 0; i < paare; ++i) {
        z[2 * i] = uint16_t(gerade[i]);
        z[2 * i + 1] = uint16_t(ungerade[i]);
    }
    return paare;
}

int VektorMatrixAlgorithmenInterface1::ZeileWerte(const I2Matrix* bild, int zeile, int kapazitaet, int* positionen,
                                                  int* werte)
{
    return Linie(bild, false, zeile, 0, 1, kapazitaet, positionen, werte);
}

int VektorMatrixAlgorithmenInterface1::SpalteGeradeWerte(const I2Matrix* bild, int spalte, int kapazitaet,
                                                         int* positionen, int* werte)
{
    return Linie(bild, true, spalte, 0, 2, kapazitaet, positionen, werte);
}

int VektorMatrixAlgorithmenInterface1::SpalteUngeradeWerte(const I2Matrix* bild, int spalte, int kapazitaet,
                                                           int* positionen, int* werte)
{
    return Linie(bild, true, spalte, 1, 2, kapazitaet, positionen, werte);
}

int VektorMatrixAlgorithmenInterface1::SpalteWerte(const I2Matrix* bild, int spalte, int kapazitaet,
                                                   int* positionen, int* werte)
{
    return Linie(bild, true, spalte, 0, 1, kapazitaet, positionen, werte);
}

int VektorMatrixAlgorithmenInterface1::ZeilenMittelwerteBayer(int bayer, const I2Matrix* bild, int ersteSpalte,
                                                              int letzteSpalte, int zeilenGrenze,
                                                              int* const zeilen[4], int* const mittelwerte[4],
                                                              int* anzahl)
{
    // Phase p goes to output pair p ^ d: d = 1 swaps the columns, 2 the rows, 3 both.
    const int d = ((ersteSpalte + (bayer & 1)) & 1) + 2 * ((bayer >> 1) & 1);
    // With ersteSpalte 0 and bayer 1, d is 1: phases 0, 1, 2, 3 go to outputs 1, 0, 3, 2. Only
    // pointers are exchanged, so row numbers and means move together. Both pointer arrays are read
    // here, before ZeilenMittelwerte tests its arguments, and must therefore be given.
    int* z[4];
    int* m[4];
    for (int p = 0; p < 4; ++p) {
        z[p] = zeilen[p ^ d];
        m[p] = mittelwerte[p ^ d];
    }
    return ZeilenMittelwerte(bild, ersteSpalte, letzteSpalte, zeilenGrenze, z, m, anzahl);
}

int VektorMatrixAlgorithmenInterface1::ZeilenMittelwerte(const I2Matrix* bild, int ersteSpalte, int letzteSpalte,
                                                         int zeilenGrenze, int* const zeilen[4],
                                                         int* const mittelwerte[4], int* anzahl)
{
    if (anzahl)
        *anzahl = 0;
    if (leer(bild) || !zeilen || !mittelwerte)
        return 0;
    // Clearing the lowest bit leaves whole row pairs: a limit of 5 handles rows 0 to 3. A limit of
    // zero or less ends with a count of 0.
    const int grenze = std::min(zeilenGrenze, bild->rows) & ~1;
    // Phase B reads one column further, so the last column stays inside the image.
    const int von = std::max(ersteSpalte, 0);
    // For 8 columns bis is at most 6. The first phase then reads columns 0, 2, 4, 6 and the
    // second, shifted by one, 1, 3, 5, 7.
    const int bis = std::min(letzteSpalte, bild->columns - 2);
    int paare = 0;
    for (int r = 0; r < grenze; r += 2, ++paare) {
        const int i = r / 2;
        const int werte[4] = {PaarMittel(*bild, false, r, von, bis), PaarMittel(*bild, false, r, von + 1, bis + 1),
                              PaarMittel(*bild, false, r + 1, von, bis),
                              PaarMittel(*bild, false, r + 1, von + 1, bis + 1)};
        // p / 2 selects the row of the pair and p % 2 the column phase, the numbering that
        // ZeilenMittelwerteBayer relies on for its exchange.
        for (int p = 0; p < 4; ++p) {
            zeilen[p][i] = r + p / 2;
            mittelwerte[p][i] = werte[p];
        }
    }
    if (anzahl)
        *anzahl = paare;
    return paare;
}

// The transposed counterpart of ZeilenMittelwerte: it walks column pairs and averages every second
// row. The phase numbering stays the same, so p % 2 is still the column and p / 2 the row, which
// is why the position written below uses p % 2.
int VektorMatrixAlgorithmenInterface1::SpaltenMittelwerte(const I2Matrix* bild, int ersteZeile, int letzteZeile,
                                                          int spaltenGrenze, int* const spalten[4],
                                                          int* const mittelwerte[4], int* anzahl)
{
    if (anzahl)
        *anzahl = 0;
    if (leer(bild) || !spalten || !mittelwerte)
        return 0;
    const int grenze = std::min(spaltenGrenze, bild->columns) & ~1;
    const int von = std::max(ersteZeile, 0);
    const int bis = std::min(letzteZeile, bild->rows - 2);
    int paare = 0;
    for (int c = 0; c < grenze; c += 2, ++paare) {
        const int i = c / 2;
        const int werte[4] = {PaarMittel(*bild, true, c, von, bis), PaarMittel(*bild, true, c + 1, von, bis),
                              PaarMittel(*bild, true, c, von + 1, bis + 1),
                              PaarMittel(*bild, true, c + 1, von + 1, bis + 1)};
        for (int p = 0; p < 4; ++p) {
            spalten[p][i] = c + p % 2;
            mittelwerte[p][i] = werte[p];
        }
    }
    if (anzahl)
        *anzahl = paare;
    return paare;
}

int VektorMatrixAlgorithmenInterface1::ZeilenStatistik(const I2Matrix* bild, int ersteSpalte, int letzteSpalte,
                                                       int ersteZeile, int letzteZeile, int zeilenKapazitaet,
                                                       int* const zeilen[8], float* const werte[8], int* anzahl)
{
    if (anzahl)
        *anzahl = 0;
    if (leer(bild) || !zeilen || !werte || ersteZeile < 0)
        return 0;
    const int von = std::max(ersteSpalte, 0);
    const int bis = std::min(letzteSpalte, bild->columns - 2);
    // The capacity counts image rows, not pairs: 4 rows from row 0 allow the pairs starting at 0
    // and 2. letzteZeile bounds the first row of a pair, and the second is read one below it,
    // hence the limit of rows - 2.
    const int letzte = std::min({ersteZeile + zeilenKapazitaet - 1, letzteZeile, bild->rows - 2});
    int paare = 0;
    for (int r = ersteZeile; r <= letzte; r += 2, ++paare) {
        const int i = paare;
        // Each phase k fills two neighbouring outputs: 2k receives the mean and 2k + 1 the
        // deviation, both with the same row number.
        for (int k = 0; k < 4; ++k) {
            const int zeile = r + k / 2;
            const int spalte = von + k % 2;
            zeilen[2 * k][i] = zeile;
            zeilen[2 * k + 1][i] = zeile;
            PaarStatistik(*bild, zeile, spalte, bis + k % 2, werte[2 * k][i], werte[2 * k + 1][i]);
        }
    }
    if (anzahl)
        *anzahl = paare;
    return paare;
}

// Measures how strongly the pixels vary along rings around the centre. The end point matters only
// through its distance: the rings grow in equal steps until the last one passes through it.
int VektorMatrixAlgorithmenInterface1::LinienKontrast(const I2Matrix* bild, int zeileZentrum, int spalteZentrum,
                                                      int zeileEnde, int spalteEnde, int kapazitaet, int* schritte,
                                                      int* kontraste, int* anzahl)
{
    if (anzahl)
        *anzahl = 0;
    const int dz = zeileEnde - zeileZentrum;
    const int ds = spalteEnde - spalteZentrum;
    const bool zeilenweise = std::abs(dz) >= std::abs(ds);
    const int laenge = std::max(std::abs(dz), std::abs(ds));
    // A centre equal to the end point has no rings; leaving here also keeps the division by laenge
    // below from meeting zero.
    if (laenge == 0 || leer(bild) || kapazitaet < laenge || !schritte || !kontraste)
        return 0;
    for (int h = 1; h <= laenge; ++h) {
        // The longer axis moves one pixel per step, the other follows linearly.
        const double entlang = h;
        // For an offset of 3 rows and 4 columns the column axis leads and laenge is 4. Step 1 has
        // radius hypot(1, 0.75) = 1.25, step 4 hypot(4, 3) = 5.
        const double quer = double(h) * (zeilenweise ? ds : dz) / laenge;
        const double radius = std::hypot(entlang, quer);
        // About one sample per pixel of circumference, and at least one: radius 1.25 gives
        // int(7.85 + 1) = 8.
        const int stellen = int(kZweiPi * radius + 1);
        int minimum = 0;
        int maximum = 0;
        // The first hit sets both extremes, since a start value of 0 would pass for a real
        // minimum. Samples outside the image are skipped, so a ring that is cut off is judged by
        // its remaining part.
        bool getroffen = false;
        for (int i = 0; i < stellen; ++i) {
            int wert = 0;
            if (!KreisPixel(*bild, zeileZentrum, spalteZentrum, radius, i * kZweiPi / stellen, wert))
                continue;
            minimum = getroffen ? std::min(minimum, wert) : wert;
            maximum = getroffen ? std::max(maximum, wert) : wert;
            getroffen = true;
        }
        schritte[h - 1] = h;
        // Contrast in per mille: 100 and 300 give 200 * 1000 / 400 = 500. A black ring, or one
        // wholly outside the image, gives 0 instead of a division by zero.
        kontraste[h - 1] = maximum + minimum < 1 ? 0 : (maximum - minimum) * 1000 / (maximum + minimum);
    }
    if (anzahl)
        *anzahl = laenge;
    return laenge;
}

int VektorMatrixAlgorithmenInterface1::KreisWerte(const I2Matrix* bild, int zeileZentrum, int spalteZentrum,
                                                  int zeilePunkt, int spaltePunkt, int kapazitaet, int* winkel,
                                                  int* werte, int stuetzstellen, double ausduennung, int* anzahl)
{
    if (anzahl)
        *anzahl = 0;
    if (leer(bild) || !winkel || !werte)
        return 0;
    // The given point fixes both the radius and the start angle, so the sampling begins at that
    // point.
    const double radius = std::hypot(double(zeilePunkt - zeileZentrum), double(spaltePunkt - spalteZentrum));
    const double schritt = kZweiPi / std::max(stuetzstellen, 1);
    // ausduennung shortens the sampled arc and leaves the spacing alone: with 360 support points
    // and a value of 4 about 90 samples cover a quarter circle. Values below 1 count as 1, the
    // full circle.
    const int n = int(kZweiPi / (std::max(1.0, ausduennung) * schritt));
    if (kapazitaet < n)
        return 0;
    // The row difference is reversed to match the counterclockwise angles of KreisPixel. Since
    // atan2 starts anywhere between -pi and pi, the reported angles can be negative and are not
    // wrapped.
    const double start = std::atan2(double(zeileZentrum - zeilePunkt), double(spaltePunkt - spalteZentrum));
    for (int i = 0; i < n; ++i) {
        const double w = start + i * schritt;
        winkel[i] = int(w * 1000);
        // Pixel values are unsigned, so -1 is unambiguous for a sample outside the image. It keeps
        // its place in the output, and the arrays stay evenly spaced.
        int wert = -1;
        if (!KreisPixel(*bild, zeileZentrum, spalteZentrum, radius, w, wert))
            wert = -1;
        werte[i] = wert;
    }
    if (anzahl)
        *anzahl = n;
    return n;
}

namespace {

// Counts the region's pixels into histogramme[phase of the pixel]; bins + 1 entries each.
void Zaehle(const CBereich& bereich, int klassen, const I2Matrix& bild, int* const histogramme[4], int bayer,
            bool nachPhase)
{
    // Clips the region to the image; a region entirely outside leaves the loops empty and the
    // histograms as they were.
    const int z0 = std::max(bereich.firstRow, 0);
    const int s0 = std::max(bereich.firstColumn, 0);
    const int z1 = std::min(bereich.lastRow, bild.rows - 1);
    const int s1 = std::min(bereich.lastColumn, bild.columns - 1);
    for (int z = z0; z <= z1; ++z) {
        const uint16_t* zeile = bild.pixels + size_t(z) * size_t(bild.columns);
        // The row decides between histograms 0/1 and 2/3, the column within the pair. Pixel (0, 0)
        // counts in histogram 0 for bayer 0, in 1 for bayer 1, in 2 for bayer 2 and in 3 for bayer
        // 3.
        const int zeilenPhase = nachPhase ? 2 * ((z + (bayer >> 1)) & 1) : 0;
        for (int s = s0; s <= s1; ++s) {
            int* h = histogramme[nachPhase ? zeilenPhase + ((s + bayer) & 1) : 0];
            // Values above klassen are counted in the last entry: with klassen 255 a pixel of 300
            // goes to entry 255.
            ++h[std::min<int>(zeile[s], klassen)];
        }
    }
}

} // namespace

int VektorMatrixAlgorithmenInterface1::PhasenHistogramme(const CBereich_Offset* bereich, int klassen,
                                                         const I2Matrix* bild, int* const histogramme[4], int)
{
    if (!bereich || klassen < 0 || !histogramme)
        return 0;
    // Cleared before the image is tested, so an empty image yields all-zero histograms rather than
    // old counts.
    for (int p = 0; p < 4; ++p)
        std::fill(histogramme[p], histogramme[p] + klassen + 1, 0);
    if (!leer(bild))
        Zaehle(*bereich, klassen, *bild, histogramme, bereich->offset & 3, true);
    return 0;
}

int VektorMatrixAlgorithmenInterface1::Histogramm(const CBereich* bereich, int klassen, const I2Matrix* bild,
                                                  int* histogramm, int)
{
    if (!bereich || klassen < 0 || !histogramm)
        return 0;
    std::fill(histogramm, histogramm + klassen + 1, 0);
    // Zaehle expects four targets. Without phase separation it uses entry 0 only; the others just
    // fill the array.
    int* const einer[4] = {histogramm, histogramm, histogramm, histogramm};
    if (!leer(bild))
        Zaehle(*bereich, klassen, *bild, einer, 0, false);
    return 0;
}

int VektorMatrixAlgorithmenInterface1::MedianFilter(int fenster, int anzahl, const int* ein, int* aus, int)
{
    VektorMeanFilter000().Run(fenster, anzahl, ein, aus);
    return 0;
}

int VektorMatrixAlgorithmenInterface1::GaussFilter(int ordnung, int anzahl, const int* ein, int* aus, int)
{
    VektorGaussFilter000().Run(ordnung, anzahl, ein, aus);
    return 0;
}

int VektorMatrixAlgorithmenInterface1::KastenFilter(int halbeBreite, int anzahl, const int* ein, int* aus, int)
{
    // The int thrown for a bad length passes through to the caller; it is not turned into a return
    // code here.
    VektorKastenFilter000().Run(halbeBreite, anzahl, ein, aus);
    return 0;
}

int VektorMatrixAlgorithmenInterface1::Autokorrelation(int anzahl, const int* ein, int* aus, int)
{
    VektorAutokorrelation000().Run(anzahl, ein, aus);
    return 0;
}

// Least squares from running sums. The points (1, 3) and (2, 5) give sx 3, sy 8, sxx 5, sxy 13 and
// nenner 1, hence steigung 2 * 13 - 3 * 8 = 2 and offset 5 * 8 - 13 * 3 = 1.
int VektorMatrixAlgorithmenInterface1::Ausgleichsgerade(int anzahl, const int* x, const int* y, double* steigung,
                                                        double* offset, int durchUrsprung)
{
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;
    for (int i = 0; i < anzahl; ++i) {
        sx += x[i];
        sy += y[i];
        // Converted before multiplying, because the product of two large ints would overflow.
        sxx += double(x[i]) * x[i];
        sxy += double(x[i]) * y[i];
    }
    double a = 0;
    double b = 0;
    if (durchUrsprung == 1) {
        if (sxx != 0)
            a = sxy / sxx;
    } else {
        const double nenner = anzahl * sxx - sx * sx;
        // nenner is zero for no points, a single point or equal x values. No line is determined
        // then, and both results stay 0.
        if (nenner != 0) {
            a = (anzahl * sxy - sx * sy) / nenner;
            b = (sxx * sy - sxy * sx) / nenner;
        }
    }
    if (steigung)
        *steigung = a;
    if (offset)
        *offset = b;
    return 0;
}

int VektorMatrixAlgorithmenInterface1::Statistik(int anzahl, const int* werte, CBildInfo* info)
{
    if (!info)
        return 0;
    // A negative count is treated as zero. An empty input still reaches SetzeWerte, with zeros for
    // all values.
    const int n = std::max(anzahl, 0);
    double summe = 0;
    double quadrate = 0;
    int minimum = 0;
    int maximum = 0;
    int minimumIndex = 0;
    int maximumIndex = 0;
    for (int i = 0; i < n; ++i) {
        const int v = werte[i];
        summe += v;
        quadrate += double(v) * v;
        // The strict comparison keeps the first position among equal values: for 4, 2, 2 the
        // minimum index is 1.
        if (i == 0 || v < minimum) {
            minimum = v;
            minimumIndex = i;
        }
        if (i == 0 || v > maximum) {
            maximum = v;
            maximumIndex = i;
        }
    }
    const double mittel = n ? summe / n : 0.0;
    const double varianz = n > 1 ? (quadrate - summe * summe / n) / (n - 1) : 0.0;
    info->SetzeWerte(n, mittel, varianz > 0 ? std::sqrt(varianz) : 0.0, minimum, minimumIndex, 0, maximum,
                     maximumIndex, 0);
    return 0;
}

namespace {

// The arithmetic operations: 1 and nothing changed for no values, else 0 after f on each.
template <typename F>
int JederWert(int anzahl, int* werte, F f)
{
    if (anzahl <= 0 || !werte)
        return 1;
    for (int i = 0; i < anzahl; ++i)
        werte[i] = f(werte[i]);
    return 0;
}

// Shifting a 32-bit value by 32 or more is undefined in C++, so the range ends at 31. A shift of 0
// is refused as well: the callers return 1 and leave the values alone.
bool ShiftGueltig(int shift)
{
    return shift >= 1 && shift <= 31;
}

} // namespace

int VektorMatrixAlgorithmenInterface1::ShiftLinksBegrenzt(int shift, int maximum, int anzahl, int* werte)
{
    if (!ShiftGueltig(shift))
        return 1;
    return JederWert(anzahl, werte, [&](int v) {
        // Multiplying in 64 bits handles negative values and cannot overflow, as the product stays
        // within 2^62. 3000 shifted by 4 is 48000 and is cut to a maximum of 4095.
        const int64_t geschoben = int64_t(v) * (int64_t(1) << shift);
        return int(std::max<int64_t>(std::min<int64_t>(geschoben, maximum), INT32_MIN));
    });
}

int VektorMatrixAlgorithmenInterface1::ShiftLinks(int shift, int anzahl, int* werte)
{
    if (!ShiftGueltig(shift))
        return 1;
    // Going through uint32_t makes lost high bits well defined: 0x40000001 shifted by 2 gives 4.
    // Nothing is clamped here, unlike in ShiftLinksBegrenzt.
    return JederWert(anzahl, werte, [&](int v) { return int(uint32_t(v) << shift); });
}

int VektorMatrixAlgorithmenInterface1::ShiftRechts(int shift, int anzahl, int* werte)
{
    if (!ShiftGueltig(shift))
        return 1;
    // Negative values keep their sign and round down: -5 shifted by 1 gives -3, not -2.
    return JederWert(anzahl, werte, [&](int v) { return v >> shift; });
}

int VektorMatrixAlgorithmenInterface1::AddiereBegrenzt(int summand, int maximum, int anzahl, int* werte)
{
    return JederWert(anzahl, werte, [&](int v) {
        // The 64-bit sum cannot overflow. The maximum is applied last, so it wins over the lower
        // bound of 0 if it is negative. With a maximum of 4095, 100 - 150 gives 0 and 100 + 5000
        // gives 4095.
        return int(std::min<int64_t>(std::max<int64_t>(int64_t(v) + summand, 0), maximum));
    });
}

int VektorMatrixAlgorithmenInterface1::AddiereNichtNegativ(int summand, int anzahl, int* werte)
{
    return JederWert(anzahl, werte, [&](int v) {
        return int(std::min<int64_t>(std::max<int64_t>(int64_t(v) + summand, 0), INT32_MAX));
    });
}

int VektorMatrixAlgorithmenInterface1::MultipliziereNichtNegativ(double faktor, int anzahl, int* werte)
{
    return JederWert(anzahl, werte, [&](int v) {
        const double produkt = v * faktor;
        // Both limits are applied while the value is still a double, because converting one
        // outside the int range is undefined. The rest truncates: 7 * 1.5 = 10.5 gives 10, and
        // negative products give 0.
        return produkt >= double(INT32_MAX) ? INT32_MAX : std::max(int(std::max(produkt, -1.0)), 0);
    });
}

// Shifts larger than the array wrap: for 1, 2, 3, 4 a shift of 6 acts like 2 and gives 3, 4, 1, 2.
// A multiple of the length changes nothing, and a negative shift is refused with 1.
int VektorMatrixAlgorithmenInterface1::Rotiere(int shift, int anzahl, int* werte)
{
    if (anzahl <= 0 || !werte || shift < 0)
        return 1;
    // Rotating right by s: the last s values come first.
    std::rotate(werte, werte + (anzahl - shift % anzahl), werte + anzahl);
    return 0;
}

CTimeTable* VektorMatrixAlgorithmenInterface1::HoleTimeTable()
{
    // A non-owning pointer, valid only as long as this facade exists.
    return m_timeTable.get();
}
