/*
 * Corrects pixels in place with integer arithmetic, taking the geometry afresh from the image on
 * each call. List entries are shifted by the offsets into image coordinates, clipped or skipped,
 * and handed to a point rule or to LaufPixel, which both store through Setze. Because the writes
 * go straight into the image, later entries read the values that earlier ones left, so the order
 * of points, columns and rows affects the result.
 */
#include "blemishkorrektur2.h"

#include "basisregeln.h"

#include "core/cblemishpixel.h"
#include "core/i2matrix.h"

#include <algorithm>

int BlemishKorrektur2::SetzeParameter(const std::int32_t* ints)
{
    if (ints)
        rowOffset = ints[0], columnOffset = ints[1];
    return 1;
}

int BlemishKorrektur2::HoleParameter(std::int32_t* ints) const
{
    if (ints)
        ints[0] = rowOffset, ints[1] = columnOffset;
    return 1;
}

void BlemishKorrektur2::InitGeometrie(I2Matrix& b)
{
    bild = &b;
    basisregeln::Geometrie(*this, bild, 3);
}

void BlemishKorrektur2::SetzeBildZeiger()
{
    pixel = bild ? bild->pixels : nullptr;
}

// Clips in 64 bits before narrowing, so an estimate of -3 becomes minimum instead of wrapping to
// 65533.
void BlemishKorrektur2::Setze(std::uint16_t* p, std::int64_t v) const
{
    *p = static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, minimum, std::max(minimum, maximum)));
}

void BlemishKorrektur2::LaufPixel(std::uint16_t* p, std::int64_t s, std::int64_t k, std::int64_t n) const
{
    using basisregeln::Einseitig;
    // Within three pixels of an edge the estimate looks inward only. An axis of 6 just suffices: k
    // = 2 reads up to 5, k = 3 reads down to 0, which is why ZuKlein must be tested before any
    // call.
    if (k < 3 || n - 1 - k < 3)
        return Setze(p, Einseitig(p, k < 3 ? s : -s));
    // Mean of the neighbours plus the mean of the two colour differences.
    Setze(p, ((p[-s] + p[s]) >> 1) +
                 (p[-2 * s] + p[2 * s] - ((p[-3 * s] + p[-s]) >> 1) - ((p[3 * s] + p[s]) >> 1)) / 2);
}

int BlemishKorrektur2::KorrigiereAlle(I2Matrix& b, CBlemishPixel& l)
{
    liste = &l;
    InitGeometrie(b);
    punkte = &l.points;
    spalten = &l.columnDefects;
    zeilen = &l.rowDefects;
    pointCount = punkte->Gueltig();
    columnCount = spalten->Gueltig();
    rowCount = zeilen->Gueltig();
    if (ZuKlein())
        return 1;
    // The subtraction is done in 64 bits, so extreme list coordinates end up outside the image and
    // are skipped instead of overflowing.
    for (std::int32_t i = 0; i < pointCount; ++i)
    {
        const std::int64_t r = std::int64_t{(*punkte)[i].row} - rowOffset;
        const std::int64_t c = std::int64_t{(*punkte)[i].column} - columnOffset;
        if (r < 0 || r >= rows || c < 0 || c >= columns)
            continue;
        std::uint16_t* p = pixel + r * columns + c;
        Setze(p, basisregeln::Punkt(p, r, c, rows, columns));
    }
    std::int64_t linie, von, bis;
    // Column runs are estimated across the run with step 1, row runs below with step columns. The
    // offsets and sizes passed to Lauf swap places accordingly: first the axis that fixes the
    // line, then the one along it.
    for (std::int32_t i = 0; i < columnCount; ++i)
        if (basisregeln::Lauf((*spalten)[i], columnOffset, rowOffset, columns, rows, linie, von, bis))
            for (std::int64_t r = von; r <= bis; ++r)
                LaufPixel(pixel + r * columns + linie, 1, linie, columns);
    for (std::int32_t i = 0; i < rowCount; ++i)
        if (basisregeln::Lauf((*zeilen)[i], rowOffset, columnOffset, rows, columns, linie, von, bis))
            for (std::int64_t c = von; c <= bis; ++c)
                LaufPixel(pixel + linie * columns + c, columns, linie, rows);
    return 1;
}

// In a column entry, row holds the column number, while column and value hold the first and last
// row. Returns 0 for an image that is too small as well.
int BlemishKorrektur2::Spaltenkorrektur(I2Matrix& b, const PunktWertListe& l, std::int32_t a, std::int32_t s)
{
    if (a < 1 || s < 1)
        return -1;
    InitGeometrie(b);
    spalten = &l;
    columnCount = l.Gueltig();
    if (ZuKlein())
        return 0;
    for (std::int32_t i = 0; i < columnCount; ++i)
    {
        const PunktWert& e = l[i];
        const std::int64_t x = std::int64_t{e.row} - columnOffset;
        // A column between two sampled ones does not exist in this image, so its entry is skipped.
        if (x % a != 0)
            continue;
        const std::int64_t c = x / a;
        if (c < 0 || c >= columns)
            continue;
        // One extra row at either end covers what the division rounds away. With offsets 0 and
        // steps of 2, the entry {6, 11, 20} gives column 3 and rows 4 to 11.
        const std::int64_t von = std::max<std::int64_t>((std::int64_t{e.column} - rowOffset) / s - 1, 0);
        const std::int64_t bis = std::min<std::int64_t>((std::int64_t{e.value} - rowOffset) / s + 1, rows - 1);
        for (std::int64_t r = von; r <= bis; ++r)
            LaufPixel(pixel + r * columns + c, 1, c, columns);
    }
    return 0;
}

int BlemishKorrektur2::SpaltenkorrekturEinSchritt(I2Matrix& b, const PunktWertListe& l, std::int32_t a)
{
    return Spaltenkorrektur(b, l, a, a);
}
