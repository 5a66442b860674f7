/*
 * Supplies the geometry, the cursor steps and the border treatment for block demosaicers. Region
 * and mosaic first give an even-sized block area in phase with the colour pattern; that area is
 * moved in by the border width, and row and block cursors walk it. Afterwards the valid output
 * area is set from four margins and the border around it is filled from the interior, by mirroring
 * or along edges. The methods share the region, mosaic and output pointers, which have to be set
 * before the geometry is computed.
 */
#include "bmrgb888farbinterpolation000.h"

#include "core/beschreibung.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// First index and even count of one direction inside [erste, letzte] of a mosaic of n.
void Achse(int erste, int letzte, int phasenBit, int n, std::int32_t& start, std::int32_t& anzahl)
{
    // Rounds down to even, adds the phase and steps on if that lands before the region. With erste
    // 0, letzte 9 and phase 1 the start is 1; a count of 10 would end at 10, so it drops to 8 and
    // covers 1 to 8.
    start = (erste & ~1) + phasenBit;
    if (start < erste)
        start += 2;
    anzahl = (letzte - erste + 1) & ~1;
    while (anzahl > 0 && start + anzahl > letzte + 1)
        anzahl -= 2;
    // Steps of two keep the colour phase while a negative start moves into the image.
    while (start < 0) {
        start += 2;
        anzahl -= 2;
    }
    // An overhang past the mosaic is rounded up to even so that whole blocks remain: one index too
    // many removes two.
    const int ende = start + anzahl - 1;
    if (ende > n - 1)
        anzahl -= (ende - (n - 1) + 1) & ~1;
    if (anzahl < 0)
        anzahl = 0;
}

}  // namespace

int BMRGB888Farbinterpolation000::InitGeometrie()
{
    // Bit 1 of the offset is the row phase, bit 0 the column phase; offset 2 starts blocks on odd
    // rows and even columns.
    Achse(region->firstRow, region->lastRow, (region->offset >> 1) & 1, mosaic->rows, firstRow, rowCount);
    Achse(region->firstColumn, region->lastColumn, region->offset & 1, mosaic->columns, firstColumn, columnCount);
    return 0;
}

int BMRGB888Farbinterpolation000::Freigabe() { return 0; }

int BMRGB888Farbinterpolation000::NaechsteIterationZeiger()
{
    // Changes the stored geometry, so every further call moves the area in again. Ten rows at
    // phase 0 with a width of 2 leave rows 2 to 7, with blocks starting at 2, 4 and 6.
    firstRow += borderWidth;
    firstColumn += borderWidth;
    rowCount -= 2 * borderWidth;
    columnCount -= 2 * borderWidth;
    const std::ptrdiff_t n = mosaic->columns;
    mosaikZeile = mosaic->pixels + firstRow * n + firstColumn;
    // Keeps the first column's offset, so a cursor stepping two rows at a time meets it exactly. A
    // count of zero or less puts it at or before the start, and the walk handles no block.
    mosaikEnde = mosaikZeile + n * rowCount;
    // Output and mosaic share coordinates (the region starts at the origin).
    ausgabeZeile = output->pixels + (firstRow - region->firstRow) * 3 * static_cast<std::ptrdiff_t>(output->columns) +
                   3 * (firstColumn - region->firstColumn);
    return 0;
}

int BMRGB888Farbinterpolation000::ZeilenAnfang()
{
    ZeilenAnfang000();
    return 0;
}

int BMRGB888Farbinterpolation000::NaechsterBlock()
{
    NaechsterBlock000();
    return 0;
}

int BMRGB888Farbinterpolation000::NaechsteZeile()
{
    NaechsteZeile000();
    return 0;
}

int BMRGB888Farbinterpolation000::NaechsteIteration()
{
    rowCount -= 2 * borderWidth;
    columnCount -= 2 * borderWidth;
    return 0;
}

int BMRGB888Farbinterpolation000::Reserviert1() { return 1; }
int BMRGB888Farbinterpolation000::Reserviert2() { return 1; }

// A source beyond the valid area repeats its far edge, so nothing outside it is read.
int BMRGB888Farbinterpolation000::RandSpiegelung(C3I1Matrix& ausgabe)
{
    const int r0 = validRow, c0 = validColumn, nr = validRows, nc = validColumns;
    // An empty valid area, or one reaching outside the output, leaves the image as it is; the
    // result is 1 here too.
    if (nr <= 0 || nc <= 0 || r0 < 0 || c0 < 0 || r0 + nr > ausgabe.rows || c0 + nc > ausgabe.columns)
        return 1;
    const std::ptrdiff_t stride = 3 * static_cast<std::ptrdiff_t>(ausgabe.columns);
    const auto px = [&](int r, int c) { return ausgabe.pixels + r * stride + 3 * c; };
    const auto quelle = [](int k, int anzahl) { return std::min(k, anzahl - 1); };
    // The edge row itself is repeated first: for r0 = 4 and at least four valid rows, row 3 copies
    // row 4 and row 0 copies row 7.
    for (int k = 0; k < r0; ++k)
        std::memcpy(px(r0 - 1 - k, c0), px(r0 + quelle(k, nr), c0), 3 * static_cast<std::size_t>(nc));
    for (int k = 0; r0 + nr + k < ausgabe.rows; ++k)
        std::memcpy(px(r0 + nr + k, c0), px(r0 + nr - 1 - quelle(k, nr), c0), 3 * static_cast<std::size_t>(nc));
    // Covers every row after the row copies, so the corners come from border rows that are already
    // filled.
    for (int r = 0; r < ausgabe.rows; ++r) {
        for (int k = 0; k < c0; ++k)
            std::memcpy(px(r, c0 - 1 - k), px(r, c0 + quelle(k, nc)), 3);
        for (int k = 0; c0 + nc + k < ausgabe.columns; ++k)
            std::memcpy(px(r, c0 + nc + k), px(r, c0 + nc - 1 - quelle(k, nc)), 3);
    }
    return 1;
}

int BMRGB888Farbinterpolation000::RandReduktion(int oben, int links, int unten, int rechts)
{
    // Margins add up over calls, because they apply to the current valid area and not to the
    // region.
    validRow += oben;
    validColumn += links;
    validRows -= oben + unten;
    validColumns -= links + rechts;
    if (output)
        RandSpiegelung(*output);
    return 1;
}

int BMRGB888Farbinterpolation000::Randbreite() { return 0; }

int BMRGB888Farbinterpolation000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text)
{
    char zeilen[2][80] = {"Basisklasse der Farbinterpolation [BMRGB888Farbinterpolation000]",
                          "Algorithmenbeschreibung nicht vorhanden"};
    return BeschreibungZusammensetzen(capacity, length, text, 2, 0, &zeilen[0][0]);
}

bool BMRGB888Farbinterpolation000::Passend(const CBereich_Offset& b, const I2Matrix& m, const C3I1Matrix& o) const
{
    // The cursors rely on these terms: region and image share their origin, a pixel is three
    // bytes, and blocks look two pixels back, hence the least border width.
    return b.firstRow == 0 && b.firstColumn == 0 && b.lastRow == m.rows - 1 && b.lastColumn == m.columns - 1 &&
           m.rows > 0 && m.columns > 0 && o.rows == m.rows && o.columns == m.columns && o.format == 0 &&
           o.alphaState == 0 && o.pixels && m.pixels && borderWidth >= 2;
}

int BMRGB888Farbinterpolation000::SetzeRand(int oben, int links, int unten, int rechts)
{
    validRow = region->firstRow + oben;
    validColumn = region->firstColumn + links;
    validRows = region->lastRow - region->firstRow + 1 - oben - unten;
    validColumns = region->lastColumn - region->firstColumn + 1 - links - rechts;
    if (refillMode > 0)
        RandFuellungGeglaettet();
    else
        RandFuellung();
    return 1;
}

int BMRGB888Farbinterpolation000::RandFuellung()
{
    Fuellen(false);
    return 1;
}

int BMRGB888Farbinterpolation000::RandFuellungGeglaettet()
{
    Fuellen(true);
    return 1;
}

// Four passes (top, bottom, left, right). A line runs along the border; each pixel takes the RGB
// of one of three candidates two steps toward the interior, chosen by the raw mosaic
// difference; inner pixels of a line may be smoothed with the three neighbours of the line
// toward the interior.
void BMRGB888Farbinterpolation000::Fuellen(bool glaetten)
{
    const int n = mosaic->columns;
    const std::ptrdiff_t stride = 3 * static_cast<std::ptrdiff_t>(output->columns);
    const std::uint16_t* m = mosaic->pixels;
    std::uint8_t* o = output->pixels;
    const auto M = [&](int r, int c) { return static_cast<int>(m[static_cast<std::ptrdiff_t>(r) * n + c]); };
    const auto O = [&](int r, int c) { return o + r * stride + 3 * c; };

    // One line: pixels (r0 + i·dr, c0 + i·dc), i < laenge; candidates at the given offsets, the
    // smoothing neighbours at (innen) ± the line direction.
    struct Richtung
    {
        // Candidate offsets are even, so a candidate has the same filter colour as the pixel and
        // their raw values can be compared. A lies ahead along the line, S straight inward, B
        // behind.
        int ar, ac, sr, sc, br, bc;  // candidate offsets A, S, B
        int nr, nc;                  // offset of the middle smoothing neighbour
    };
    const auto linie = [&](int r0, int c0, int dr, int dc, int laenge, const Richtung& d) {
        for (int i = 0; i < laenge; ++i) {
            const int r = r0 + i * dr, c = c0 + i * dc;
            const int v = M(r, c);
            const bool vorn = i < 2, hinten = !vorn && i >= laenge - 2;
            // The last two pixels of a line have no A candidate, the first two no B.
            const int dA = hinten ? 0 : std::abs(v - M(r + d.ar, c + d.ac));
            // Raw values decide, but the candidate's finished RGB is copied. With v = 500, A =
            // 480, S = 510 and B = 495 the differences are 20, 10 and 5, so B is taken; if S and B
            // tie ahead of A, B wins as well.
            const int dS = std::abs(v - M(r + d.sr, c + d.sc));
            const std::uint8_t* q;
            if (vorn)
                q = dA < dS ? O(r + d.ar, c + d.ac) : O(r + d.sr, c + d.sc);
            else {
                const int dB = std::abs(v - M(r + d.br, c + d.bc));
                if (hinten)
                    q = dS < dB ? O(r + d.sr, c + d.sc) : O(r + d.br, c + d.bc);
                else
                    q = dA < std::min(dS, dB) ? O(r + d.ar, c + d.ac)
                                              : (dS < dB ? O(r + d.sr, c + d.sc) : O(r + d.br, c + d.bc));
            }
            std::uint8_t* z = O(r, c);
            if (!glaetten || vorn || hinten) {
                std::memcpy(z, q, 3);
                continue;
            }
            const std::uint8_t* mitte = O(r + d.nr, c + d.nc);
            const std::uint8_t* erster = mitte - 3 * dc - stride * dr;
            const std::uint8_t* dritter = mitte + 3 * dc + stride * dr;
            // The weights 1, 2, 4 and 1 add up to 8, so the result fits a byte: neighbours 10, 20
            // and 12 with a candidate of 30 give 182 >> 3 = 22.
            for (int k = 0; k < 3; ++k)
                z[k] = static_cast<std::uint8_t>((erster[k] + 2 * mitte[k] + 4 * q[k] + dritter[k]) >> 3);
        }
    };
    const int zeilen = region->lastRow + 1, spalten = region->lastColumn + 1;
    // Works outward from the valid area. With validRow 4, row 3 takes its candidates from row 5
    // and row 1 takes them from row 3, which has to be filled by then.
    for (int r = validRow - 1; r >= region->firstRow; --r)
        linie(r, validColumn, 0, 1, validColumns, {2, 2, 2, 0, 2, -2, 1, 0});
    for (int r = validRow + validRows; r < zeilen; ++r)
        linie(r, validColumn, 0, 1, validColumns, {-2, 2, -2, 0, -2, -2, -1, 0});
    // The side passes run over the full height, corners included, and read inward columns of the
    // top and bottom rows, so those have to be filled first.
    const int hoehe = zeilen - region->firstRow;
    for (int c = validColumn - 1; c >= region->firstColumn; --c)
        linie(region->firstRow, c, 1, 0, hoehe, {2, 2, 0, 2, -2, 2, 0, 1});
    for (int c = validColumn + validColumns; c < spalten; ++c)
        linie(region->firstRow, c, 1, 0, hoehe, {2, -2, 0, -2, -2, -2, 0, -1});
}
