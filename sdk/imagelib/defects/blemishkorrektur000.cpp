/*
 * Corrects listed points, then column runs, then row runs in place, so later corrections may read
 * pixels that earlier ones have written. Start binds image and list, and InitGeometrie derives the
 * entry counts that drive the loops. Entries that fall outside the image, or any entry in an image
 * that is too small, are skipped with 0.
 */
#include "blemishkorrektur000.h"

#include "basisregeln.h"

#include "core/cblemishpixel.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstdlib>

namespace
{
using basisregeln::Diff;
using basisregeln::Einseitig;

// Keeps results within 1 and 16383, so a corrected pixel never becomes 0: -5 is stored as 1, 20000
// as 16383.
inline std::uint16_t Basisgrenze(std::int64_t v)
{
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 1, 0x3fff));
}

// Column rule across step s (the run lies along the other axis); each side's estimate weighted
// by the other side's gradient.
std::int64_t LaufRegel(const std::uint16_t* p, std::int64_t s, std::int64_t k, std::int64_t n)
{
    // k is the position across the run and n the image size in that direction. The two-sided rule
    // reads 3 steps each way, so with n = 100 positions 0 to 2 and 97 to 99 use only the side
    // facing inwards.
    if (k < 3)
        return Einseitig(p, s);
    if (n - 1 - k < 3)
        return Einseitig(p, -s);
    const std::int64_t dl = Diff(p, -s), dr = Diff(p, s);
    const std::int64_t gl = std::abs(p[-s] - p[-3 * s]), gr = std::abs(p[s] - p[3 * s]);
    // Two flat sides would make the divisor below 0, so their estimates are averaged directly.
    if (gl + gr == 0)
        return ((p[-s] + p[s]) >> 1) + (dl + dr) / 2;
    // The flatter side counts more: estimates 100 left and 200 right with gradients 10 and 30 give
    // (200·10 + 100·30) / 40 = 125.
    return ((p[s] + dr) * gl + (p[-s] + dl) * gr) / (gl + gr);
}
}  // namespace

int BlemishKorrektur000::Init(I2Matrix& b)
{
    bild = &b;
    // Without a list InitGeometrie sets all three counts to 0.
    liste = nullptr;
    InitGeometrie();
    return 0;
}

int BlemishKorrektur000::InitGeometrie()
{
    basisregeln::Geometrie(*this, bild, 3);
    reserve = 0;
    punkte = liste ? &liste->points : nullptr;
    spalten = liste ? &liste->columnDefects : nullptr;
    zeilen = liste ? &liste->rowDefects : nullptr;
    pointCount = punkte ? punkte->Gueltig() : 0;
    columnCount = spalten ? spalten->Gueltig() : 0;
    rowCount = zeilen ? zeilen->Gueltig() : 0;
    return 1;
}

int BlemishKorrektur000::SetzeBildZeiger()
{
    pixel = bild ? bild->pixels : nullptr;
    return 1;
}

int BlemishKorrektur000::Start(I2Matrix& b, CBlemishPixel& l)
{
    bild = &b;
    liste = &l;
    InitGeometrie();
    SetzeBildZeiger();
    for (std::int32_t i = 0; i < pointCount; ++i)
        KorrigierePunkt(i);
    SetzeBildZeiger();
    for (std::int32_t i = 0; i < columnCount; ++i)
        KorrigiereSpalte(i);
    SetzeBildZeiger();
    for (std::int32_t i = 0; i < rowCount; ++i)
        KorrigiereZeile(i);
    return 1;
}

int BlemishKorrektur000::SetzeParameter(const std::int32_t* ints, const double*)
{
    if (ints)
        rowOffset = ints[0], columnOffset = ints[1];
    return 1;
}

int BlemishKorrektur000::HoleParameter(std::int32_t* ints) const
{
    if (ints)
        ints[0] = rowOffset, ints[1] = columnOffset;
    return 1;
}

// One helper serves both run kinds by swapping offsets and sizes: linie is a column for column
// entries and a row for row entries.
bool BlemishKorrektur000::LaufBereich(const PunktWertListe& l, std::int32_t i, bool spalte, std::int64_t& linie,
                                      std::int64_t& von, std::int64_t& bis) const
{
    if (i < 0 || i >= l.Gueltig() || !pixel)
        return false;
    // Columns: {column, first row, last row}; rows: {row, first column, last column}.
    return spalte ? basisregeln::Lauf(l[i], columnOffset, rowOffset, columns, rows, linie, von, bis)
                  : basisregeln::Lauf(l[i], rowOffset, columnOffset, rows, columns, linie, von, bis);
}

int BlemishKorrektur000::KorrigierePunkt(std::int32_t i)
{
    if (!punkte || i < 0 || i >= punkte->Gueltig() || !pixel)
        return 0;
    const std::int64_t r = BildZeile((*punkte)[i].row), c = BildSpalte((*punkte)[i].column);
    if (r < 0 || r >= rows || c < 0 || c >= columns || ZuKlein())
        return 0;
    std::uint16_t* p = pixel + Index(r, c);
    *p = Basisgrenze(basisregeln::Punkt(p, r, c, rows, columns));
    return 1;
}

int BlemishKorrektur000::KorrigiereSpalte(std::int32_t i)
{
    std::int64_t c, von, bis;
    if (!spalten || !LaufBereich(*spalten, i, true, c, von, bis) || ZuKlein())
        return 0;
    for (std::int64_t r = von; r <= bis; ++r)
    {
        // Step 1 reads across the column, so the defective pixels above and below in the same run
        // are not used.
        std::uint16_t* p = pixel + Index(r, c);
        *p = Basisgrenze(LaufRegel(p, 1, c, columns));
    }
    return 1;
}

int BlemishKorrektur000::KorrigiereZeile(std::int32_t i)
{
    std::int64_t r, von, bis;
    if (!zeilen || !LaufBereich(*zeilen, i, false, r, von, bis) || ZuKlein())
        return 0;
    for (std::int64_t c = von; c <= bis; ++c)
    {
        // A step of one image row reads above and below the run, for the same reason.
        std::uint16_t* p = pixel + Index(r, c);
        *p = Basisgrenze(LaufRegel(p, columns, r, rows));
    }
    return 1;
}
