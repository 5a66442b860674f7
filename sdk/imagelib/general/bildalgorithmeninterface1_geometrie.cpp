// Copies, turns, mirrors, cut-outs and pastes (slots 43 to 73).
#include "bildalgorithmeninterface1.h"

#include "core/c3i2matrizen.h"
#include "core/cbereich.h"
#include "filters/bmflip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{

// Builds a range from 64-bit bounds so that callers can compute "start + size - 1" or "size -
// position - 1" without 32-bit overflow. Both ends are inclusive, so a last row or column below
// the first one stands for an empty range.
CBereich Bereich(std::int64_t ersteZeile, std::int64_t ersteSpalte, std::int64_t letzteZeile,
                 std::int64_t letzteSpalte)
{
    // Saturates instead of wrapping: 2147483648 becomes 2147483647. A plain cast would turn such
    // an end negative and make a huge range look empty.
    auto begrenzt = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    CBereich b;
    b.firstRow = begrenzt(ersteZeile);
    b.firstColumn = begrenzt(ersteSpalte);
    b.lastRow = begrenzt(letzteZeile);
    b.lastColumn = begrenzt(letzteSpalte);
    return b;
}

// A bild of 480 rows gives rows 0 to 479. With 0 rows the last row is -1, which is an empty range.
CBereich GanzesBild(const I2Matrix& bild)
{
    return Bereich(0, 0, std::int64_t{bild.rows} - 1, std::int64_t{bild.columns} - 1);
}

// The whole source, cut to what the target holds from the position on.
CBereich Einfuegebereich(std::int32_t quellZeilen, std::int32_t quellSpalten, const std::int32_t* position,
                         std::int32_t zielZeilen, std::int32_t zielSpalten)
{
    // The far edges alone are cut. With 100 source rows, 480 target rows and position 450 this
    // gives min(100, 30) - 1 = 29, so source rows 0 to 29 land on target rows 450 to 479. At
    // position 500 the last row is -21, an empty range. A negative position does not move the
    // start of the range; it reaches the CBereich routine as it stands.
    return Bereich(0, 0, std::min<std::int64_t>(quellZeilen, std::int64_t{zielZeilen} - position[0]) - 1,
                   std::min<std::int64_t>(quellSpalten, std::int64_t{zielSpalten} - position[1]) - 1);
}

// A block given by start point and size, its last row and column cut at the source's; an
// empty block for a negative start or a size below 1.
CBereich Block(const int* start, std::int32_t zeilen, std::int32_t spalten, std::int32_t quellZeilen,
               std::int32_t quellSpalten)
{
    // 0 to -1 is the inclusive form of "nothing". The result code for such a block then comes from
    // the CBereich routine it is used with.
    if (start[0] < 0 || start[1] < 0 || zeilen < 1 || spalten < 1)
        return Bereich(0, 0, -1, -1);
    // The sum is taken in 64 bits, so a large start plus a large size cannot overflow before the
    // cut. Start 470 with 20 rows in a source of 480 gives min(490, 480) - 1 = 479, that is 10
    // rows instead of 20. A start of 500 gives 500 to 479, which is empty as well.
    return Bereich(start[0], start[1], std::min<std::int64_t>(std::int64_t{start[0]} + zeilen, quellZeilen) - 1,
                   std::min<std::int64_t>(std::int64_t{start[1]} + spalten, quellSpalten) - 1);
}

// Paste position around a point: point - size / 2, raised to 0.
void UmPunkt(const int* punkt, std::int32_t zeilen, std::int32_t spalten, std::int32_t* position)
{
    // For point 100 and 5 rows the paste starts at 98 and covers 98 to 102, with the point in the
    // middle; with 4 rows it covers 98 to 101. Near the upper or left edge the raise to 0 shifts
    // the image inwards instead of cutting it, so it is no longer centred on the point.
    position[0] = std::max(0, punkt[0] - zeilen / 2);
    position[1] = std::max(0, punkt[1] - spalten / 2);
}

// Sets the pixels to 0 and leaves the size alone. The block is cleared in one go, which relies on
// rows lying back to back without padding.
void Loesche(I2Matrix& bild)
{
    // The size checks must come before the product: the factors are converted to an unsigned type,
    // and a negative count would become a huge length.
    if (bild.pixels && bild.rows > 0 && bild.columns > 0)
        std::memset(bild.pixels, 0, sizeof(std::uint16_t) * bild.rows * bild.columns);
}

// BMRotation answers 1 after a run.
int Drehung(const CBereich& b, const I2Matrix& ein, I2Matrix& aus, bool links)
{
    // links picks the quarter turn to the left, otherwise the range is transposed. The run code 1
    // is turned into 0 so that it matches the other slots here; other codes pass unchanged.
    BMRotation rotation;
    const int ergebnis = links ? rotation.Drehung90Links(&b, &ein, &aus) : rotation.Transponiere(&b, &ein, &aus);
    return ergebnis == 1 ? 0 : ergebnis;
}

// Colour flips by kind (1 mirror, 2 flip, 3 half turn) and format; 1 for anything else.
int FarbFlip(int art, const C3I1Matrix& ein, C3I1Matrix& aus)
{
    // Format 0 goes to the RGB routines, 11 to the UYVY ones. In UYVY two neighbouring pixels
    // share their colour values, so it cannot be mirrored by swapping whole RGB-like pixels.
    if (ein.format == 0)
    {
        switch (art)
        {
        case 1: return ein.SpiegelungHorizontalRGB(aus);
        case 2: return ein.SpiegelungVertikalRGB(aus);
        case 3: return ein.Drehung180RGB(aus);
        default: return 1;
        }
    }
    if (ein.format == 11)
    {
        switch (art)
        {
        case 1: return ein.SpiegelungHorizontalUYVY(aus);
        case 2: return ein.SpiegelungVertikalUYVY(aus);
        case 3: return ein.Drehung180UYVY(aus);
        default: return 1;
        }
    }
    return 1;
}

// Common core of the full-size copies. The caller compares the sizes and passes the outcome as
// gleich; on a mismatch the answer is -1 before a pixel is touched. proPixel is the number of
// array elements per image pixel. An empty image is no error and answers 0.
template <class Pixel>
int KopiereGleichGross(const Pixel* quelle, Pixel* ziel, std::int32_t zeilen, std::int32_t spalten, bool gleich,
                       std::size_t proPixel)
{
    if (!gleich)
        return -1;
    // Copying an image onto itself is skipped, and memmove also copes with partly overlapping
    // buffers, which memcpy would not. The tests for positive sizes keep negative counts out of
    // the unsigned length.
    if (quelle != ziel && zeilen > 0 && spalten > 0)
        std::memmove(ziel, quelle, sizeof(Pixel) * proPixel * zeilen * spalten);
    return 0;
}

} // namespace

// Works on the whole image: 0 copies, 1 turns left by 90 degrees, 2 transposes. The last argument
// is ignored.
int BildAlgorithmenInterface1::BildDrehung(int typ, const I2Matrix* quelle, I2Matrix* ziel, int)
{
    if (typ == 0)
        return BildCopy(quelle, ziel);
    if (typ == 1 || typ == 2)
        return Drehung(GanzesBild(*quelle), *quelle, *ziel, typ == 1);
    // An unknown typ yields a zeroed target and still answers 0, so the result code does not tell
    // it apart from a real turn.
    Loesche(*ziel);
    return 0;
}

int BildAlgorithmenInterface1::BildTransformationC3I1(int typ, const C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    // Differs from BildFlip for an unknown typ: FarbFlip answers 1 and leaves the target as it
    // was. Kind 0 is also the one that accepts formats other than 0 and 11.
    return typ == 0 ? BildCopyC3I1(quelle, ziel) : FarbFlip(typ, *quelle, *ziel);
}

int BildAlgorithmenInterface1::BildFlip(int typ, const I2Matrix* quelle, I2Matrix* ziel, int)
{
    if (typ == 0)
        return BildCopy(quelle, ziel);
    // Kinds 1 to 3 have the same meaning as in FarbFlip, applied here to the full inclusive range
    // of the source.
    const CBereich b = GanzesBild(*quelle);
    switch (typ)
    {
    case 1: return SpiegelungHorizontal(&b, quelle, ziel);
    case 2: return SpiegelungVertikal(&b, quelle, ziel);
    case 3: return Drehung180(&b, quelle, ziel);
    // As in BildDrehung, an unknown typ clears the target and counts as success.
    default: Loesche(*ziel); return 0;
    }
}

// Same path as BildDrehung with typ 1, but for a range chosen by the caller, which is dereferenced
// and handed on without being cut to the image.
int BildAlgorithmenInterface1::Drehung90Links(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel)
{
    return Drehung(*bereich, *quelle, *ziel, true);
}

int BildAlgorithmenInterface1::Transponiere(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel)
{
    return Drehung(*bereich, *quelle, *ziel, false);
}

// The three C3I1 slots fix the kind for FarbFlip and cover the whole image. A format other than 0
// or 11 answers 1 without writing.
int BildAlgorithmenInterface1::SpiegelungHorizontalC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    return FarbFlip(1, *quelle, *ziel);
}

int BildAlgorithmenInterface1::SpiegelungVertikalC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    return FarbFlip(2, *quelle, *ziel);
}

int BildAlgorithmenInterface1::Drehung180C3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    return FarbFlip(3, *quelle, *ziel);
}

// The three range flips use a temporary BMFlip and return its answer unchanged, without the
// mapping of 1 to 0 that Drehung needs.
int BildAlgorithmenInterface1::SpiegelungHorizontal(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel)
{
    return BMFlip().SpiegelungHorizontal(bereich, quelle, ziel);
}

int BildAlgorithmenInterface1::SpiegelungVertikal(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel)
{
    return BMFlip().SpiegelungVertikal(bereich, quelle, ziel);
}

int BildAlgorithmenInterface1::Drehung180(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel)
{
    return BMFlip().Drehung180(bereich, quelle, ziel);
}

int BildAlgorithmenInterface1::QuadrantenTausch(const I2Matrix* quelle, I2Matrix* ziel)
{
    return quelle->QuadrantenTausch(*ziel);
}

int BildAlgorithmenInterface1::BildCopyC3I1(const C3I1Matrix* quelle, C3I1Matrix* ziel)
{
    return Protokolliert("BildCopy", [&] {
        // The format is taken over only when the sizes match, so a refused copy leaves both the
        // pixels and the format of the target alone.
        const bool gleich = quelle->rows == ziel->rows && quelle->columns == ziel->columns;
        if (gleich)
            ziel->format = quelle->format;
        // Format 11 holds 2 elements per pixel, the others are copied with 3: a 640 x 480 image
        // moves 614400 elements in UYVY and 921600 in RGB.
        return KopiereGleichGross(quelle->pixels, ziel->pixels, quelle->rows, quelle->columns, gleich,
                                  quelle->format == 11 ? 2 : 3);
    });
}

int BildAlgorithmenInterface1::BildCopyEbenen(const C3I2Matrizen* quelle, C3I2Matrizen* ziel)
{
    return Protokolliert("BildCopy", [&] {
        // The plane sizes decide, not rows and columns, and the latter are not carried over to the
        // target. As gleich is the same for the three planes, a mismatch stops the loop at plane 0
        // with nothing copied.
        const bool gleich = quelle->planeRows == ziel->planeRows && quelle->planeColumns == ziel->planeColumns;
        int ergebnis = 0;
        for (int k = 0; k < 3 && ergebnis == 0; ++k)
            ergebnis = KopiereGleichGross(quelle->planes[k], ziel->planes[k], quelle->planeRows, quelle->planeColumns,
                                          gleich, 1);
        return ergebnis;
    });
}

int BildAlgorithmenInterface1::BildCopy(const I2Matrix* quelle, I2Matrix* ziel)
{
    return Protokolliert("BildCopy", [&] {
        return KopiereGleichGross(quelle->pixels, ziel->pixels, quelle->rows, quelle->columns,
                                  quelle->rows == ziel->rows && quelle->columns == ziel->columns, 1);
    });
}

int BildAlgorithmenInterface1::BildCopyI1(const I1Matrix* quelle, I1Matrix* ziel)
{
    return Protokolliert("BildCopy", [&] {
        return KopiereGleichGross(quelle->pixels, ziel->pixels, quelle->rows, quelle->columns,
                                  quelle->rows == ziel->rows && quelle->columns == ziel->columns, 1);
    });
}

int BildAlgorithmenInterface1::BildCopyBereichEbenen(const int* start, const C3I2Matrizen* quelle, C3I2Matrizen* ziel)
{
    return Protokolliert("BildCopy", [&] {
        // The target dictates the size of the block and start is its corner in the source. A
        // target of 100 rows and start row 450 in a source of 480 gives rows 450 to 479; the block
        // then fills only the first 30 target rows, as the position is 0, 0.
        const CBereich b = Block(start, ziel->planeRows, ziel->planeColumns, quelle->planeRows, quelle->planeColumns);
        const std::int32_t position[2] = {0, 0};
        return b.BereichCopyNachI2x3(*quelle, position, *ziel);
    });
}

int BildAlgorithmenInterface1::BildCopyBereich(const int* start, const I2Matrix* quelle, I2Matrix* ziel)
{
    return Protokolliert("BildCopy", [&] {
        const CBereich b = Block(start, ziel->rows, ziel->columns, quelle->rows, quelle->columns);
        const std::int32_t position[2] = {0, 0};
        return b.BereichCopyNachI2(*quelle, position, *ziel);
    });
}

// Cuts the image down in place. The pixels are moved first and the size fields follow only on
// success, so a failed cut keeps the old sizes.
int BildAlgorithmenInterface1::BildShrink(const int* start, C3I2Matrizen* bild, const int* groesse)
{
    return Protokolliert("BildShrink", [&] {
        const CBereich b = Block(start, groesse[0], groesse[1], bild->planeRows, bild->planeColumns);
        const int ergebnis = b.BereichAusschneidenI2x3(*bild);
        if (ergebnis == 0)
        {
            // The new size comes from the cut block and not from groesse: start 470 with 20 wanted
            // rows out of 480 leaves 10. Afterwards rows equals planeRows, and columns equals
            // planeColumns.
            bild->rows = bild->planeRows = b.lastRow - b.firstRow + 1;
            bild->columns = bild->planeColumns = b.lastColumn - b.firstColumn + 1;
        }
        return ergebnis;
    });
}

int BildAlgorithmenInterface1::BildShrinkI2(const int* start, I2Matrix* bild, const int* groesse)
{
    return Protokolliert("BildShrink", [&] {
        const CBereich b = Block(start, groesse[0], groesse[1], bild->rows, bild->columns);
        const int ergebnis = b.BereichAusschneidenI2(*bild);
        // The sizes must change after the cut, since the routine needs the old column count to
        // find the rows in the buffer.
        if (ergebnis == 0)
        {
            bild->rows = b.lastRow - b.firstRow + 1;
            bild->columns = b.lastColumn - b.firstColumn + 1;
        }
        return ergebnis;
    });
}

// position is the target pixel that receives source pixel 0, 0. What sticks out at the bottom or
// right is dropped, not refused.
int BildAlgorithmenInterface1::BildEinfuegen(const int* position, const I2Matrix* quelle, I2Matrix* ziel)
{
    const CBereich b = Einfuegebereich(quelle->rows, quelle->columns, position, ziel->rows, ziel->columns);
    return b.BereichCopyNachI2(*quelle, position, *ziel);
}

int BildAlgorithmenInterface1::BildEinfuegenZentriert(const I2Matrix* quelle, I2Matrix* ziel)
{
    // 100 rows in a target of 480 start at (480 - 100) / 2 = 190. If the source is larger, the
    // position is 0 and its upper left part is shown, not its middle.
    const std::int32_t position[2] = {std::max(0, (ziel->rows - quelle->rows) / 2),
                                      std::max(0, (ziel->columns - quelle->columns) / 2)};
    return BildEinfuegen(position, quelle, ziel);
}

int BildAlgorithmenInterface1::BildEinfuegenUmPunkt(const int* punkt, const I2Matrix* quelle, I2Matrix* ziel)
{
    std::int32_t position[2];
    UmPunkt(punkt, quelle->rows, quelle->columns, position);
    return BildEinfuegen(position, quelle, ziel);
}

int BildAlgorithmenInterface1::BildEinfuegenInBereich(const CBereich* bereich, const I2Matrix* quelle, I2Matrix* ziel)
{
    // A range that ends outside the target is refused with -1, whereas BildEinfuegen would cut it.
    if (bereich->lastRow >= ziel->rows || bereich->lastColumn >= ziel->columns)
        return -1;
    // Takes the smaller of range and source, without scaling. For target rows 10 to 19 the limit
    // is 9: a source of 50 rows gives rows 0 to 9, one of 5 rows gives 0 to 4 and leaves the rest
    // of the range alone.
    const CBereich b = Bereich(0, 0,
                               std::min<std::int64_t>(std::int64_t{bereich->lastRow} - bereich->firstRow, quelle->rows - 1),
                               std::min<std::int64_t>(std::int64_t{bereich->lastColumn} - bereich->firstColumn,
                                                      quelle->columns - 1));
    const std::int32_t position[2] = {bereich->firstRow, bereich->firstColumn};
    return b.BereichCopyNachI2(*quelle, position, *ziel);
}

int BildAlgorithmenInterface1::BereichEinfuegen(const CBereich* bereich, const I2Matrix* quelle, const int* position,
                                                I2Matrix* ziel)
{
    // The corners may come in either order; they are sorted before anything is cut.
    std::int64_t z0 = std::min(bereich->firstRow, bereich->lastRow), z1 = std::max(bereich->firstRow, bereich->lastRow);
    std::int64_t s0 = std::min(bereich->firstColumn, bereich->lastColumn);
    std::int64_t s1 = std::max(bereich->firstColumn, bereich->lastColumn);
    // Raising the start to 0 does not move the paste position, so source row 0 then lands on
    // position[0].
    z0 = std::max<std::int64_t>(z0, 0);
    s0 = std::max<std::int64_t>(s0, 0);
    // Needs the final z0, so it must follow the raise to 0. The last term is the source row that
    // falls on the last target row: range 40 to 99, 80 source rows, 50 target rows and position 20
    // give min(99, 79, 69) = 69, so rows 40 to 69 land on 20 to 49.
    z1 = std::min<std::int64_t>({z1, std::int64_t{quelle->rows} - 1, z0 + ziel->rows - position[0] - 1});
    s1 = std::min<std::int64_t>({s1, std::int64_t{quelle->columns} - 1, s0 + ziel->columns - position[1] - 1});
    // Nothing left to paste answers 1 here and the target stays as it was.
    if (z1 < z0 || s1 < s0)
        return 1;
    const CBereich b = Bereich(z0, s0, z1, s1);
    return b.BereichCopyNachI2(*quelle, position, *ziel);
}

int BildAlgorithmenInterface1::BildEinfuegenSchwelleEbenen(const int* position, const C3I2Matrizen* quelle,
                                                           C3I2Matrizen* ziel, int t0, int t1, int t2)
{
    // Cut as in BildEinfuegen, but from the plane sizes, because the copy runs on the planes.
    const CBereich b =
        Einfuegebereich(quelle->planeRows, quelle->planeColumns, position, ziel->planeRows, ziel->planeColumns);
    return b.BereichCopyMitSchwelleI2x3(*quelle, position, *ziel, t0, t1, t2);
}

int BildAlgorithmenInterface1::BildEinfuegenSchwelle(const int* position, const I2Matrix* quelle, I2Matrix* ziel, int t)
{
    const CBereich b = Einfuegebereich(quelle->rows, quelle->columns, position, ziel->rows, ziel->columns);
    return b.BereichCopyMitSchwelleI2(*quelle, position, *ziel, t);
}

int BildAlgorithmenInterface1::BildEinfuegenSchwelleEbenenUmPunkt(const int* punkt, const C3I2Matrizen* quelle,
                                                                  C3I2Matrizen* ziel, int t0, int t1, int t2)
{
    std::int32_t position[2];
    // The centring must use the plane sizes too, so punkt is given in plane coordinates.
    UmPunkt(punkt, quelle->planeRows, quelle->planeColumns, position);
    return BildEinfuegenSchwelleEbenen(position, quelle, ziel, t0, t1, t2);
}

int BildAlgorithmenInterface1::BildEinfuegenSchwelleUmPunkt(const int* punkt, const I2Matrix* quelle, I2Matrix* ziel,
                                                            int t)
{
    std::int32_t position[2];
    UmPunkt(punkt, quelle->rows, quelle->columns, position);
    return BildEinfuegenSchwelle(position, quelle, ziel, t);
}

// The first argument is ignored. The cut is that of BildEinfuegen; the difference lies in the
// routine that joins source and target.
int BildAlgorithmenInterface1::BildEinfuegenXor(int, const int* position, const I2Matrix* quelle, I2Matrix* ziel)
{
    const CBereich b = Einfuegebereich(quelle->rows, quelle->columns, position, ziel->rows, ziel->columns);
    return b.BereichXorI2(*quelle, position, *ziel);
}

int BildAlgorithmenInterface1::BildEinfuegenXorUmPunkt(int unbenutzt, const int* punkt, const I2Matrix* quelle,
                                                       I2Matrix* ziel)
{
    std::int32_t position[2];
    UmPunkt(punkt, quelle->rows, quelle->columns, position);
    // unbenutzt is only handed through; BildEinfuegenXor ignores it.
    return BildEinfuegenXor(unbenutzt, position, quelle, ziel);
}
