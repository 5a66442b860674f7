// Operations of a rectangular region on images (members of CBereich).
#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/cbereich.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{

// A plane of `bytes` bytes a pixel, rows x columns, stride = columns.
struct Flaeche
{
    // The view borrows an image's pixels and frees nothing. It hands out a writable pointer even
    // when made from a const image, so each routine must keep to its own rule about which view it
    // only reads.
    std::uint8_t* basis;
    std::int64_t zeilen;
    std::int64_t spalten;
    int bytes;

    std::uint8_t* Pixel(std::int64_t zeile, std::int64_t spalte) const
    {
        // The 64-bit factors keep the offset of a large image from overflowing. In a 3-byte view
        // with 640 columns, pixel (2, 5) starts at byte (2 * 640 + 5) * 3 = 3855. Callers clip or
        // test the coordinates first, since none are checked here.
        return basis + (zeile * spalten + spalte) * bytes;
    }
};

Flaeche Ansicht(const I2Matrix& bild)
{
    return {reinterpret_cast<std::uint8_t*>(bild.pixels), bild.rows, bild.columns, 2};
}

Flaeche Ansicht(const I1Matrix& bild)
{
    return {bild.pixels, bild.rows, bild.columns, 1};
}

Flaeche Ansicht(const C3I1Matrix& bild)
{
    return {bild.pixels, bild.rows, bild.columns, 3};
}

// k must be 0, 1 or 2. The planes share one row count and one column count, so a check on one
// plane's view holds for the others.
Flaeche Ebene(const C3I2Matrizen& ebenen, int k)
{
    return {reinterpret_cast<std::uint8_t*>(ebenen.planes[k]), ebenen.planeRows, ebenen.planeColumns, 2};
}

// Both ends belong to the region, hence the + 1: rows 10 to 19 give 10. An inverted region gives 0
// or less, which PasstNach rejects. Widening before the subtraction keeps extreme bounds from
// overflowing 32 bits.
std::int64_t Hoehe(const CBereich& b)
{
    return static_cast<std::int64_t>(b.lastRow) - b.firstRow + 1;
}

std::int64_t Breite(const CBereich& b)
{
    return static_cast<std::int64_t>(b.lastColumn) - b.firstColumn + 1;
}

// Reads just the origin of the region. How much is copied follows from the output's size, so the
// region's last row and column have no effect here.
void KopiereAusschnitt(const CBereich& bereich, const Flaeche& ein, const Flaeche& aus)
{
    // With origin 0 and equal sizes the rows lie identically in both buffers, so one block copy
    // does. An image copied onto itself is left alone, because memcpy must not get overlapping
    // ranges.
    if (bereich.firstRow == 0 && bereich.firstColumn == 0 && ein.zeilen == aus.zeilen && ein.spalten == aus.spalten)
    {
        if (ein.zeilen > 0 && ein.spalten > 0 && ein.basis != aus.basis)
            std::memcpy(aus.basis, ein.basis, static_cast<std::size_t>(ein.zeilen * ein.spalten * ein.bytes));
        return;
    }
    // Only the part of the output that lies inside the input from the region origin on.
    const std::int64_t r0 = std::max<std::int64_t>(0, -static_cast<std::int64_t>(bereich.firstRow));
    // With first row -2, 10 input rows and 8 output rows, r runs from 2 to 7 and reads input rows
    // 0 to 5; output rows 0 and 1 keep their values.
    const std::int64_t r1 = std::min<std::int64_t>(aus.zeilen, ein.zeilen - bereich.firstRow);
    const std::int64_t c0 = std::max<std::int64_t>(0, -static_cast<std::int64_t>(bereich.firstColumn));
    const std::int64_t c1 = std::min<std::int64_t>(aus.spalten, ein.spalten - bereich.firstColumn);
    // Besides ending early when nothing overlaps, this keeps a negative width from turning into a
    // huge size_t below.
    if (r1 <= r0 || c1 <= c0)
        return;
    const std::size_t bytes = static_cast<std::size_t>((c1 - c0) * ein.bytes);
    for (std::int64_t r = r0; r < r1; ++r)
        std::memmove(aus.Pixel(r, c0), ein.Pixel(bereich.firstRow + r, bereich.firstColumn + c0), bytes);
}

// Checks of the positioned copies.
bool PasstNach(const CBereich& bereich, std::int64_t einZeilen, std::int64_t einSpalten, const std::int32_t* position,
               std::int64_t ausZeilen, std::int64_t ausSpalten)
{
    if (!position)
        return false;
    if (bereich.firstRow < 0 || bereich.firstColumn < 0 || position[0] < 0 || position[1] < 0)
        return false;
    if (Hoehe(bereich) < 1 || Breite(bereich) < 1)
        return false;
    // The last row and column are inclusive, so 480 input rows allow a last row of 479 at most.
    // 1LL keeps the sum from overflowing at the largest 32-bit value.
    if (einZeilen < bereich.lastRow + 1LL || einSpalten < bereich.lastColumn + 1LL)
        return false;
    // A region 50 rows high placed at row 100 needs at least 150 output rows.
    return ausZeilen >= position[0] + Hoehe(bereich) && ausSpalten >= position[1] + Breite(bereich);
}

// Visits every pixel of the region with its target pixel, row by row.
template <class Pixel, class Aktion>
void JederPixel(const CBereich& bereich, const Flaeche& ein, const std::int32_t* position, const Flaeche& aus,
                Aktion aktion)
{
    // Needs a passed PasstNach, and a Pixel type as wide as the `bytes` of both views; otherwise
    // the column index steps by the wrong distance.
    const std::int64_t hoehe = Hoehe(bereich);
    const std::int64_t breite = Breite(bereich);
    for (std::int64_t r = 0; r < hoehe; ++r)
    {
        const Pixel* quelle = reinterpret_cast<const Pixel*>(ein.Pixel(bereich.firstRow + r, bereich.firstColumn));
        Pixel* ziel = reinterpret_cast<Pixel*>(aus.Pixel(position[0] + r, position[1]));
        for (std::int64_t c = 0; c < breite; ++c)
            aktion(quelle[c], ziel[c]);
    }
}

// Plain row copies after a passed PasstNach. memmove allows the source and target row to overlap
// when both views show the same image.
void KopiereNach(const CBereich& bereich, const Flaeche& ein, const std::int32_t* position, const Flaeche& aus)
{
    const std::size_t bytes = static_cast<std::size_t>(Breite(bereich) * ein.bytes);
    for (std::int64_t r = 0; r < Hoehe(bereich); ++r)
        std::memmove(aus.Pixel(position[0] + r, position[1]), ein.Pixel(bereich.firstRow + r, bereich.firstColumn),
                     bytes);
}

// Reuses the copy checks with the image as its own target at {0, 0}; a region inside the image
// then always fits the target too.
bool PasstAusschnitt(const CBereich& bereich, const Flaeche& bild)
{
    const std::int32_t ursprung[2] = {0, 0};
    return PasstNach(bereich, bild.zeilen, bild.spalten, ursprung, bild.zeilen, bild.spalten);
}

void Ausschneiden(const CBereich& bereich, const Flaeche& bild)
{
    // Each target row lies at or before its source row, and rows move in order, so no
    // source is overwritten before it is read.
    const std::size_t bytes = static_cast<std::size_t>(Breite(bereich) * bild.bytes);
    // Target rows are packed by the region's width, not the old stride. For columns 20 to 29 from
    // row 10 of a 2-byte image with 100 columns, region row 1 moves from byte (11 * 100 + 20) * 2
    // = 2240 to byte 20.
    for (std::int64_t r = 0; r < Hoehe(bereich); ++r)
        std::memmove(bild.basis + r * static_cast<std::int64_t>(bytes),
                     bild.Pixel(bereich.firstRow + r, bereich.firstColumn), bytes);
}

void LoescheRand(const CBereich& bereich, const Flaeche& bild)
{
    if (!bild.basis || bild.zeilen <= 0 || bild.spalten <= 0)
        return;
    const std::int64_t erste = std::clamp<std::int64_t>(bereich.firstRow, 0, bild.zeilen);
    // Using the start as lower limit keeps the end from falling before it, which std::clamp also
    // needs for a valid range. An inverted region therefore counts as empty and the whole image is
    // cleared.
    const std::int64_t letzte = std::clamp<std::int64_t>(bereich.lastRow + 1LL, erste, bild.zeilen);
    const std::int64_t links = std::clamp<std::int64_t>(bereich.firstColumn, 0, bild.spalten);
    const std::int64_t rechts = std::clamp<std::int64_t>(bereich.lastColumn + 1LL, links, bild.spalten);
    const std::size_t zeilenBytes = static_cast<std::size_t>(bild.spalten * bild.bytes);
    for (std::int64_t r = 0; r < erste; ++r)
        std::memset(bild.Pixel(r, 0), 0, zeilenBytes);
    for (std::int64_t r = letzte; r < bild.zeilen; ++r)
        std::memset(bild.Pixel(r, 0), 0, zeilenBytes);
    for (std::int64_t r = erste; r < letzte; ++r)
    {
        // With 100 columns and a region from 10 to 89, columns 0 to 9 and 90 to 99 become 0. A
        // side without border gets a length of 0.
        std::memset(bild.Pixel(r, 0), 0, static_cast<std::size_t>(links * bild.bytes));
        std::memset(bild.Pixel(r, rechts), 0, static_cast<std::size_t>((bild.spalten - rechts) * bild.bytes));
    }
}

int Spiegeln(const CBereich& bereich, const Flaeche& bild, int flags)
{
    const std::int64_t zeilen = bild.zeilen;
    const std::int64_t spalten = bild.spalten;
    // The centre test keeps the mirrored reads inside the image: with 100 rows the first row is at
    // most 50, so the fill above reads no further than row 99. The sources may still lie outside a
    // narrow region.
    if (bereich.firstColumn > spalten / 2 || bereich.firstRow > zeilen / 2 || bereich.lastColumn < spalten / 2 ||
        bereich.lastRow < zeilen / 2)
        return -1;
    const std::size_t zeilenBytes = static_cast<std::size_t>(spalten * bild.bytes);
    const int bytes = bild.bytes;
    // With first row 3, rows 2, 1 and 0 take rows 3, 4 and 5.
    if (flags & 8)
        for (std::int64_t k = 0; k < bereich.firstRow; ++k)
            std::memcpy(bild.Pixel(bereich.firstRow - 1 - k, 0), bild.Pixel(bereich.firstRow + k, 0), zeilenBytes);
    // With last row 96 of 100, rows 97, 98 and 99 take rows 96, 95 and 94.
    if (flags & 16)
        for (std::int64_t k = 0; bereich.lastRow + 1 + k < zeilen; ++k)
            std::memcpy(bild.Pixel(bereich.lastRow + 1 + k, 0), bild.Pixel(bereich.lastRow - k, 0), zeilenBytes);
    // Column fills run over all rows, so the corners repeat the mirrored rows.
    if (flags & 2)
        for (std::int64_t r = 0; r < zeilen; ++r)
            for (std::int64_t k = 0; k < bereich.firstColumn; ++k)
                std::memcpy(bild.Pixel(r, bereich.firstColumn - 1 - k), bild.Pixel(r, bereich.firstColumn + k),
                            static_cast<std::size_t>(bytes));
    if (flags & 4)
        for (std::int64_t r = 0; r < zeilen; ++r)
            for (std::int64_t k = 0; bereich.lastColumn + 1 + k < spalten; ++k)
                std::memcpy(bild.Pixel(r, bereich.lastColumn + 1 + k), bild.Pixel(r, bereich.lastColumn - k),
                            static_cast<std::size_t>(bytes));
    return 0;
}

} // namespace

int CBereich::BereichCopyI2(const I2Matrix& ein, I2Matrix& aus) const
{
    KopiereAusschnitt(*this, Ansicht(ein), Ansicht(aus));
    return 0;
}

int CBereich::BereichCopyI1(const I1Matrix& ein, I1Matrix& aus) const
{
    KopiereAusschnitt(*this, Ansicht(ein), Ansicht(aus));
    return 0;
}

int CBereich::BereichCopyC3I1(const C3I1Matrix& ein, C3I1Matrix& aus) const
{
    KopiereAusschnitt(*this, Ansicht(ein), Ansicht(aus));
    return 0;
}

int CBereich::BereichCopyNachI2(const I2Matrix& ein, const std::int32_t* position, I2Matrix& aus) const
{
    if (!PasstNach(*this, ein.rows, ein.columns, position, aus.rows, aus.columns))
        return -1;
    KopiereNach(*this, Ansicht(ein), position, Ansicht(aus));
    return 0;
}

// One check on the shared plane size comes before the loop, so a rejected call leaves the three
// target planes untouched.
int CBereich::BereichCopyNachI2x3(const C3I2Matrizen& ein, const std::int32_t* position, C3I2Matrizen& aus) const
{
    if (!PasstNach(*this, ein.planeRows, ein.planeColumns, position, aus.planeRows, aus.planeColumns))
        return -1;
    for (int k = 0; k < 3; ++k)
        KopiereNach(*this, Ebene(ein, k), position, Ebene(aus, k));
    return 0;
}

int CBereich::BereichCopyMitSchwelleI2(const I2Matrix& ein, const std::int32_t* position, I2Matrix& aus, int t) const
{
    if (!PasstNach(*this, ein.rows, ein.columns, position, aus.rows, aus.columns))
        return -1;
    JederPixel<std::uint16_t>(*this, Ansicht(ein), position, Ansicht(aus),
                              [t](std::uint16_t quelle, std::uint16_t& ziel) {
                                  // Strictly above t, whereas the three-plane version also accepts
                                  // a value equal to its threshold. The comparison is done in int,
                                  // so a negative t copies each pixel.
                                  if (quelle > t)
                                      ziel = quelle;
                              });
    return 0;
}

int CBereich::BereichCopyMitSchwelleI2x3(const C3I2Matrizen& ein, const std::int32_t* position, C3I2Matrizen& aus,
                                         int t0, int t1, int t2) const
{
    if (!PasstNach(*this, ein.planeRows, ein.planeColumns, position, aus.planeRows, aus.planeColumns))
        return -1;
    if (t1 < 0)
        t1 = t0;
    if (t2 < 0)
        t2 = t0;
    const Flaeche quelle[3] = {Ebene(ein, 0), Ebene(ein, 1), Ebene(ein, 2)};
    const Flaeche ziel[3] = {Ebene(aus, 0), Ebene(aus, 1), Ebene(aus, 2)};
    for (std::int64_t r = 0; r < Hoehe(*this); ++r)
    {
        const std::uint16_t* q[3];
        std::uint16_t* z[3];
        for (int k = 0; k < 3; ++k)
        {
            q[k] = reinterpret_cast<const std::uint16_t*>(quelle[k].Pixel(firstRow + r, firstColumn));
            z[k] = reinterpret_cast<std::uint16_t*>(ziel[k].Pixel(position[0] + r, position[1]));
        }
        for (std::int64_t c = 0; c < Breite(*this); ++c)
        {
            // With all thresholds at 100, a pixel (120, 100, 99) fails on its third plane and the
            // target keeps all three old values, so colours are never mixed from source and
            // target.
            if (q[0][c] >= t0 && q[1][c] >= t1 && q[2][c] >= t2)
            {
                z[0][c] = q[0][c];
                z[1][c] = q[1][c];
                z[2][c] = q[2][c];
            }
        }
    }
    return 0;
}

int CBereich::BereichXorI2(const I2Matrix& ein, const std::int32_t* position, I2Matrix& aus) const
{
    if (!PasstNach(*this, ein.rows, ein.columns, position, aus.rows, aus.columns))
        return -1;
    JederPixel<std::uint16_t>(*this, Ansicht(ein), position, Ansicht(aus),
                              [](std::uint16_t quelle, std::uint16_t& ziel) {
                                  // Bits 14 and 15 of the target are always cleared. Pasting the
                                  // same source again restores targets up to 0x3FFF: 5 ^ 3 = 6,
                                  // then 5 ^ 6 = 3.
                                  ziel = static_cast<std::uint16_t>((quelle ^ ziel) & 0x3FFF);
                              });
    return 0;
}

int CBereich::BereichAusschneidenI2(I2Matrix& bild) const
{
    const Flaeche flaeche = Ansicht(bild);
    if (!PasstAusschnitt(*this, flaeche))
        return -1;
    Ausschneiden(*this, flaeche);
    return 0;
}

int CBereich::BereichAusschneidenI2x3(C3I2Matrizen& ebenen) const
{
    if (!PasstAusschnitt(*this, Ebene(ebenen, 0)))
        return -1;
    for (int k = 0; k < 3; ++k)
        Ausschneiden(*this, Ebene(ebenen, k));
    return 0;
}

int CBereich::RandLoeschenI2x3(I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2) const
{
    I2Matrix* ebenen[3] = {&ebene0, &ebene1, &ebene2};
    for (I2Matrix* ebene : ebenen)
    {
        // The size comes from the first plane.
        Flaeche flaeche = Ansicht(ebene0);
        // Only the base pointer is exchanged, so the second and third plane must have the rows,
        // columns and stride of the first.
        flaeche.basis = reinterpret_cast<std::uint8_t*>(ebene->pixels);
        LoescheRand(*this, flaeche);
    }
    return 0;
}

int CBereich::RandLoeschenC3I1(C3I1Matrix& bild) const
{
    LoescheRand(*this, Ansicht(bild));
    return 0;
}

int CBereich::RandSpiegelungI2(I2Matrix& bild, int flags) const
{
    return Spiegeln(*this, Ansicht(bild), flags);
}

int CBereich::RandSpiegelungAlleI2(I2Matrix& bild) const
{
    return Spiegeln(*this, Ansicht(bild), 8 | 16 | 2 | 4);
}

int CBereich::RandSpiegelungC3I1(C3I1Matrix& bild, int flags) const
{
    return Spiegeln(*this, Ansicht(bild), flags);
}
