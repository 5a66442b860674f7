/*
 * Assembles a scan from shots taken at shifted positions and evens out brightness differences
 * between those positions. Placement spreads the 2 x 2 colour blocks of a shot over the target
 * planes, nx columns and ny rows apart; completion then mirrors the borders that placement leaves
 * open. The equalisation sorts pixels by phase, their position within an nx x ny cell, and runs
 * means, factors and application in that order. Position and raster arrays carry nx and ny at
 * indices 2 and 3. Red and blue are stored, while greens are added in most placements, so green
 * planes need to start at zero.
 */
#include "piezoscan/scanzusammensetzung.h"

#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Colour (0 R, 1 Gr, 2 Gb, 3 B) of the block sample at row br, column bc (index 2 br + bc).
constexpr int kFarbe[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};

// Block index of a colour in a pattern type.
int BlockStelle(int typ, int farbe)
{
    // Each row of kFarbe holds the four colours once, so the search succeeds for colours 0 to 3.
    // Red in type 2 is found at index 2, that is block row 1, column 0.
    for (int j = 0; j < 4; ++j)
        if (kFarbe[typ][j] == farbe)
            return j;
    return 0;
}

// An empty plane may have null pixels; a plane with cells may not.
bool Ebene(const I2Matrix* e)
{
    return e && e->rows >= 0 && e->columns >= 0 && (e->pixels || std::int64_t{e->rows} * e->columns == 0);
}

// Planes of one size; empty planes take part (they receive nothing).
bool GleichGross(const I2Matrix* a, const I2Matrix* b)
{
    return Ebene(a) && Ebene(b) && a->rows == b->rows && a->columns == b->columns;
}

// With the four sizes equal, callers can use the rows and columns of e[0] for the whole set.
bool VierEbenen(I2Matrix* const* e)
{
    return GleichGross(e[0], e[1]) && GleichGross(e[0], e[2]) && GleichGross(e[0], e[3]);
}

// The product is limited because the phase tables have kScanPhasen entries and are indexed up to
// nx * ny - 1.
bool Raster(const int* raster)
{
    return raster && raster[2] >= 1 && raster[3] >= 1 && std::int64_t{raster[2]} * raster[3] <= kScanPhasen;
}

// p holds ix, iy, nx, ny, with the start inside the first cell of the raster. typ is tested here
// as well because it indexes kFarbe directly.
bool Position(int typ, const int* p)
{
    return p && typ >= 0 && typ <= 3 && p[2] >= 1 && p[3] >= 1 && p[0] >= 0 && p[0] < p[2] && p[1] >= 0 &&
           p[1] < p[3];
}

// Shot columns (rows) used: drop a block while h (c + 1) exceeds the plane, then an odd one.
int Nutzbar(int anzahl, int h, int ebene)
{
    // Steps of two keep whole blocks. With 100 shot rows, h = 2 and a plane of 150 rows, c falls
    // to 74, where 2 * 75 = 150 fits. For h = 0 the product is zero and nothing is dropped.
    std::int64_t c = anzahl;
    while (std::int64_t{h} * (c + 1) > ebene)
        c -= 2;
    if (c % 2 != 0)
        c -= 1;
    return static_cast<int>(std::max<std::int64_t>(c, 0));
}

// Blocks b >= 0 with start + b n + versatz inside 0..groesse - 1.
int PassendeBloecke(int start, int n, int versatz, int groesse)
{
    // Start 1, period 4, offset 2 and size 10 leave rest = 6, so 6 / 4 + 1 = 2 blocks fit: they
    // land on 3 and 7, and the next would be 11. The negative case is caught first because the
    // division rounds towards zero.
    const std::int64_t rest = std::int64_t{groesse} - 1 - versatz - start;
    return rest < 0 ? 0 : static_cast<int>(rest / n + 1);
}

// Destination of one block sample: plane, offset from the base cell, and the mask that keeps
// the cell's value (0xffff adds, 0 stores); a null plane drops the sample.
struct Ziel {
    // Pointer and offset stay separate until a block row is known; behalten replaces a branch per
    // colour in the inner loop.
    std::uint16_t* p = nullptr;
    std::ptrdiff_t versatz = 0;
    std::uint16_t behalten = 0;
};

// Writes without bounds checks, so the caller must pass block counts that fit the planes. Zaehlen
// removes the counting from the inner loop when no counter is wanted.
template <bool Zaehlen>
void PlatziereBloecke(const int* pos, const I2Matrix* bild, int spalten, int bloeckeZ, int bloeckeS,
                      const Ziel* ziele, int saettigung, I2Matrix* zaehler)
{
    const int ix = pos[0], iy = pos[1], nx = pos[2], ny = pos[3];
    const int z = bild->columns;
    for (int i = 0; i < bloeckeZ; ++i) {
        const std::uint16_t* s0 = bild->pixels + static_cast<std::ptrdiff_t>(2 * i) * z;
        const std::uint16_t* s1 = s0 + z;
        // Base cell of block row i: one block covers two shot rows but ny plane rows. With iy = 1,
        // ny = 4 and i = 2 it lies in plane row 9.
        const std::ptrdiff_t basis = static_cast<std::ptrdiff_t>(iy + i * ny) * spalten + ix;
        std::uint16_t* d0 = ziele[0].p + basis + ziele[0].versatz;
        std::uint16_t* d1 = ziele[1].p + basis + ziele[1].versatz;
        std::uint16_t* d2 = ziele[2].p + basis + ziele[2].versatz;
        std::uint16_t* d3 = ziele[3].p + basis + ziele[3].versatz;
        const std::uint16_t b0 = ziele[0].behalten, b1 = ziele[1].behalten, b2 = ziele[2].behalten,
                            b3 = ziele[3].behalten;
        for (int k = 0; k < bloeckeS; ++k) {
            const std::ptrdiff_t c = static_cast<std::ptrdiff_t>(k) * nx;
            const std::uint16_t v0 = s0[2 * k], v1 = s0[2 * k + 1], v2 = s1[2 * k], v3 = s1[2 * k + 1];
            // A mask of 0 leaves just the new sample, 0xffff adds it to the cell. The four writes
            // run one after the other, so two greens that meet in one cell are both counted.
            d0[c] = static_cast<std::uint16_t>((d0[c] & b0) + v0);
            d1[c] = static_cast<std::uint16_t>((d1[c] & b1) + v1);
            d2[c] = static_cast<std::uint16_t>((d2[c] & b2) + v2);
            d3[c] = static_cast<std::uint16_t>((d3[c] & b3) + v3);
            if constexpr (Zaehlen) {
                // The counter is addressed in shot coordinates, not plane coordinates, so repeated
                // calls add up how often a sensor pixel reached saettigung.
                std::uint16_t* z0 = zaehler->pixels + static_cast<std::ptrdiff_t>(2 * i) * z + 2 * k;
                std::uint16_t* z1 = z0 + z;
                z0[0] = static_cast<std::uint16_t>(z0[0] + (v0 >= saettigung));
                z0[1] = static_cast<std::uint16_t>(z0[1] + (v1 >= saettigung));
                z1[0] = static_cast<std::uint16_t>(z1[0] + (v2 >= saettigung));
                z1[1] = static_cast<std::uint16_t>(z1[1] + (v3 >= saettigung));
            }
        }
    }
}

// Placement with the four destinations fixed before the loops: ebenen[colour], greens added.
int Platziere(int typ, const int* pos, const I2Matrix* bild, I2Matrix* const* ebenen, int saettigung,
              I2Matrix* zaehler)
{
    if (!Position(typ, pos) || !Ebene(bild) || !VierEbenen(ebenen) ||
        (zaehler && !GleichGross(bild, zaehler)))
        return -1;
    const int nx = pos[2], ny = pos[3], hx = nx / 2, hy = ny / 2;
    const int zeilen = ebenen[0]->rows, spalten = ebenen[0]->columns;
    // Two limits are needed: Nutzbar works with half periods and ignores the start position, while
    // PassendeBloecke includes the start and tests the largest offset of a block. Smaller offsets
    // then fit as well, and the smaller count protects the unchecked writes.
    const int bloeckeZ = std::min(Nutzbar(bild->rows, hy, zeilen) / 2, PassendeBloecke(pos[1], ny, hy, zeilen));
    const int bloeckeS = std::min(Nutzbar(bild->columns, hx, spalten) / 2, PassendeBloecke(pos[0], nx, hx, spalten));
    // No fitting block counts as success with nothing written. It also keeps empty planes, whose
    // pixels may be null, out of the pointer arithmetic.
    if (bloeckeZ <= 0 || bloeckeS <= 0)
        return 0;
    Ziel ziele[4];
    for (int j = 0; j < 4; ++j) {
        const int farbe = kFarbe[typ][j];
        ziele[j].p = ebenen[farbe]->pixels;
        // Upper or lower half of the block adds hy rows, left or right adds hx columns. With nx =
        // ny = 4 and 100 columns, sample j = 3 lies 2 * 100 + 2 = 202 cells past the base.
        ziele[j].versatz = static_cast<std::ptrdiff_t>(j / 2) * hy * spalten + (j % 2) * hx;
        ziele[j].behalten = (farbe == 1 || farbe == 2) ? 0xffff : 0;
    }
    if (zaehler)
        PlatziereBloecke<true>(pos, bild, spalten, bloeckeZ, bloeckeS, ziele, saettigung, zaehler);
    else
        PlatziereBloecke<false>(pos, bild, spalten, bloeckeZ, bloeckeS, ziele, saettigung, nullptr);
    return 0;
}

// Selects which greens reach the shared green plane: both added up, or one of them stored and the
// other dropped.
enum class RotArt { BeideGruen, NurGr, NurGb };

// The position names the cell of the red sample, and the other three are placed relative to it.
// Offsets can be negative, so this path tests each sample on its own instead of limiting the block
// count by the start.
int PlatziereRotBezug(RotArt art, int typ, const int* pos, const I2Matrix* bild, I2Matrix* rot, I2Matrix* gruen,
                      I2Matrix* blau)
{
    I2Matrix* ebenen[4] = {rot, gruen, gruen, blau};
    if (!Position(typ, pos) || !Ebene(bild) || !VierEbenen(ebenen))
        return -1;
    const int ix = pos[0], iy = pos[1], nx = pos[2], ny = pos[3], hx = nx / 2, hy = ny / 2;
    const int zeilen = rot->rows, spalten = rot->columns;
    const int bloeckeZ = Nutzbar(bild->rows, hy, zeilen) / 2;
    const int bloeckeS = Nutzbar(bild->columns, hx, spalten) / 2;
    const int rotStelle = BlockStelle(typ, 0);
    // Block row and column of red. For type 3 both are 1, so sample 0 gets the offset -hx in both
    // directions.
    const int rr = rotStelle / 2, rc = rotStelle % 2;
    // Per block sample: plane, row and column offset from red (hx both ways), keep mask.
    std::uint16_t* p[4];
    int dz[4], ds[4];
    std::uint16_t behalten[4];
    for (int j = 0; j < 4; ++j) {
        const int farbe = kFarbe[typ][j];
        const bool gr = farbe == 1, gb = farbe == 2;
        p[j] = (art == RotArt::NurGr && gb) || (art == RotArt::NurGb && gr) ? nullptr : ebenen[farbe]->pixels;
        behalten[j] = art == RotArt::BeideGruen && (gr || gb) ? 0xffff : 0;
        dz[j] = (j / 2 - rr) * hx;
        ds[j] = (j % 2 - rc) * hx;
    }
    const int z = bild->columns;
    for (int i = 0; i < bloeckeZ; ++i)
        for (int k = 0; k < bloeckeS; ++k)
            for (int j = 0; j < 4; ++j) {
                const std::int64_t y = std::int64_t{iy} + std::int64_t{i} * ny + dz[j];
                const std::int64_t x = std::int64_t{ix} + std::int64_t{k} * nx + ds[j];
                // Only the sample that falls outside is skipped; the rest of its block is still
                // placed.
                if (!p[j] || y < 0 || y >= zeilen || x < 0 || x >= spalten)
                    continue;
                const std::uint16_t v = bild->pixels[static_cast<std::ptrdiff_t>(2 * i + j / 2) * z + 2 * k + j % 2];
                std::uint16_t& d = p[j][y * spalten + x];
                d = static_cast<std::uint16_t>((d & behalten[j]) + v);
            }
    return 0;
}

// Placement shifts the samples of the lower block row by hy and those of the right column by hx,
// so each colour has its own filled region. The rest of the plane is mirrored from that region.
int Vervollstaendige(int typ, const int* raster, I2Matrix* const* ebenen, int hx, int hy)
{
    if (typ < 0 || typ > 3 || !Raster(raster) || !VierEbenen(ebenen))
        return -1;
    const int nx = raster[2], ny = raster[3];
    int ergebnis = 0;
    for (int farbe = 0; farbe < 4; ++farbe) {
        const int j = BlockStelle(typ, farbe);
        I2Matrix* e = ebenen[farbe];
        const bool unten = j / 2 == 1, rechts = j % 2 == 1;
        CBereich b;
        // Arguments are first column, first row, last column, last row. With nx = 4, hx = 2 and
        // 100 columns, a right-hand colour spans columns 2 to 96 and a left-hand one 0 to 94.
        b.Set(rechts ? hx : 0, unten ? hy : 0, rechts ? e->columns - nx : e->columns - nx - hx,
              unten ? e->rows - ny : e->rows - ny - hy);
        // The mirror refuses a region that does not hold the plane's centre: not a success.
        if (b.RandSpiegelungAlleI2(*e) != 0)
            ergebnis = -1;
    }
    return ergebnis;
}

} // namespace

int PlatziereScanBildVierEbenen(int typ, const int* position, const I2Matrix* bild, I2Matrix* r, I2Matrix* gr,
                                I2Matrix* gb, I2Matrix* b)
{
    I2Matrix* ebenen[4] = {r, gr, gb, b};
    return Platziere(typ, position, bild, ebenen, 0, nullptr);
}

int PlatziereScanBildVierEbenenMitZaehler(int typ, const int* position, const I2Matrix* bild, I2Matrix* r,
                                          I2Matrix* gr, I2Matrix* gb, I2Matrix* b, int saettigung,
                                          I2Matrix* zaehler)
{
    // Platziere takes a null counter as a request not to count, so the missing counter has to be
    // refused here.
    if (!zaehler)
        return -1;
    I2Matrix* ebenen[4] = {r, gr, gb, b};
    return Platziere(typ, position, bild, ebenen, saettigung, zaehler);
}

int PlatziereScanBildDreiEbenen(int typ, const int* position, const I2Matrix* bild, I2Matrix* rot, I2Matrix* gruen,
                                I2Matrix* blau)
{
    // Gr and Gb point to the same plane, so a cell that receives both ends up with their sum, not
    // their mean.
    I2Matrix* ebenen[4] = {rot, gruen, gruen, blau};
    return Platziere(typ, position, bild, ebenen, 0, nullptr);
}

int PlatziereScanBildDreiEbenenRotBezug(int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                                        I2Matrix* gruen, I2Matrix* blau)
{
    return PlatziereRotBezug(RotArt::BeideGruen, typ, position, bild, rot, gruen, blau);
}

int PlatziereScanBildDreiEbenenGr(int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                                  I2Matrix* gruen, I2Matrix* blau)
{
    return PlatziereRotBezug(RotArt::NurGr, typ, position, bild, rot, gruen, blau);
}

int PlatziereScanBildDreiEbenenGb(int typ, const int* position, const I2Matrix* bild, I2Matrix* rot,
                                  I2Matrix* gruen, I2Matrix* blau)
{
    return PlatziereRotBezug(RotArt::NurGb, typ, position, bild, rot, gruen, blau);
}

int VervollstaendigeScanEinzelzelle(int typ, const int* raster, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                    I2Matrix* b)
{
    I2Matrix* ebenen[4] = {r, gr, gb, b};
    return Vervollstaendige(typ, raster, ebenen, 1, 1);
}

int VervollstaendigeScanHalbperiode(int typ, const int* raster, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                    I2Matrix* b)
{
    I2Matrix* ebenen[4] = {r, gr, gb, b};
    // The raster is tested before the call because its entries are already read to form the half
    // periods.
    return Raster(raster) ? Vervollstaendige(typ, raster, ebenen, raster[2] / 2, raster[3] / 2) : -1;
}

// A pixel counts only if its value lies in unten .. oben in each of the four planes, so the four
// means of a phase rest on the same positions. An empty region is accepted and gives means of 0.
int ScanPhasenMittelwerte4(const int* raster, const CBereich* bereich, I2Matrix* const* ebenen, int unten,
                           int oben, int phasen, double* const* mittel)
{
    if (!Raster(raster) || !bereich || !ebenen || !mittel || !VierEbenen(ebenen))
        return -1;
    const CBereich& b = *bereich;
    if (b.firstRow < 0 || b.firstColumn < 0 || b.lastRow >= ebenen[0]->rows || b.lastColumn >= ebenen[0]->columns)
        return -1;
    const int nx = raster[2], ny = raster[3];
    std::int64_t anzahl[kScanPhasen] = {};
    std::int64_t summe[4][kScanPhasen] = {};
    const int spalten = ebenen[0]->columns;
    for (int y = b.firstRow; y <= b.lastRow; ++y) {
        const std::ptrdiff_t zeile = static_cast<std::ptrdiff_t>(y) * spalten;
        const std::uint16_t* e0 = ebenen[0]->pixels + zeile;
        const std::uint16_t* e1 = ebenen[1]->pixels + zeile;
        const std::uint16_t* e2 = ebenen[2]->pixels + zeile;
        const std::uint16_t* e3 = ebenen[3]->pixels + zeile;
        // Phases count from the plane's origin, not from the region's corner, so they match those
        // used when the factors are applied. For nx = 3, ny = 2, the pixel x = 7, y = 5 has phase
        // 3 * 1 + 1 = 4.
        const int zeilenPhase = nx * (y % ny);
        int xm = b.firstColumn % nx;
        for (int x = b.firstColumn; x <= b.lastColumn; ++x) {
            const int v0 = e0[x], v1 = e1[x], v2 = e2[x], v3 = e3[x];
            if (v0 >= unten && v0 <= oben && v1 >= unten && v1 <= oben && v2 >= unten && v2 <= oben &&
                v3 >= unten && v3 <= oben) {
                const int p = zeilenPhase + xm;
                ++anzahl[p];
                summe[0][p] += v0;
                summe[1][p] += v1;
                summe[2][p] += v2;
                summe[3][p] += v3;
            }
            if (++xm == nx)
                xm = 0;
        }
    }
    // Entries from n upwards are left untouched in the caller's arrays. A phase without a counted
    // pixel gets 0 instead of a division by zero.
    const int n = std::min(phasen, nx * ny);
    for (int e = 0; e < 4; ++e)
        for (int p = 0; p < n; ++p)
            mittel[e][p] = anzahl[p] >= 1 ? static_cast<double>(summe[e][p]) * (1.0 / static_cast<double>(anzahl[p])) : 0.0;
    return 0;
}

int BerechneScanPhasenFaktoren(int phasen, int schwarz, const double* const* mittel, double* const* faktoren)
{
    if (!mittel || !faktoren)
        return -1;
    for (int e = 0; e < 4; ++e) {
        if (phasen < 1)
            break;
        // The brightest phase is the reference and gets factor 1, the others are raised to it.
        // With black at 64, means of 1064 and 564 give factors 1 and 1000 / 500 = 2.
        double m = mittel[e][0];
        for (int p = 1; p < phasen; ++p)
            m = std::max(m, mittel[e][p]);
        // A phase at or below black has no finite factor: it keeps 1.
        for (int p = 0; p < phasen; ++p)
            faktoren[e][p] = m > schwarz && mittel[e][p] > schwarz ? (m - schwarz) / (mittel[e][p] - schwarz) : 1.0;
    }
    return 0;
}

int WendeScanPhasenFaktorenAn(const int* raster, int schwarz, int maximum, int phasen,
                              const double* const* faktoren, I2Matrix* const* ebenen)
{
    if (!Raster(raster) || !faktoren || !ebenen || !VierEbenen(ebenen))
        return -1;
    const int nx = raster[2], ny = raster[3];
    const int n = std::min(phasen, nx * ny);
    for (int e = 0; e < 4; ++e) {
        std::int64_t f[kScanPhasen];
        // 8192 stands for 1.0 in fixed point with 13 fraction bits. Phases without a factor, or
        // with one that is not finite, keep this value and leave their pixels unscaled before the
        // clamp.
        std::fill_n(f, kScanPhasen, std::int64_t{8192});
        for (int p = 0; p < n; ++p) {
            const double v = faktoren[e][p] * 8192;
            if (std::isfinite(v))
                f[p] = static_cast<std::int64_t>(std::clamp(v, -1e15, 1e15));
        }
        I2Matrix* ebene = ebenen[e];
        for (int y = 0; y < ebene->rows; ++y) {
            std::uint16_t* z = ebene->pixels + static_cast<std::ptrdiff_t>(y) * ebene->columns;
            const std::int64_t* fz = f + nx * (y % ny);
            int xm = 0;
            for (int x = 0; x < ebene->columns; ++x) {
                // Scaling acts on the distance to black, so a pixel at black stays there. With
                // black 64 and factor 2, stored as 16384, 564 becomes 64 + ((500 * 16384) >> 13) =
                // 1064.
                const std::int64_t v = schwarz + (((std::int64_t{z[x]} - schwarz) * fz[xm]) >> 13);
                z[x] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, maximum));
                if (++xm == nx)
                    xm = 0;
            }
        }
    }
    return 0;
}

int GleicheScanPhasenAus(const int* raster, int schwarz, int maximum, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                         I2Matrix* b)
{
    I2Matrix* ebenen[4] = {r, gr, gb, b};
    if (!Raster(raster) || !VierEbenen(ebenen))
        return -1;
    // The raster test above guarantees that this count fits the local tables.
    const int phasen = raster[2] * raster[3];
    double m[4][kScanPhasen] = {}, f[4][kScanPhasen] = {};
    double* mittel[4] = {m[0], m[1], m[2], m[3]};
    double* faktoren[4] = {f[0], f[1], f[2], f[3]};
    CBereich ganz;
    ganz.Set(0, 0, r->columns - 1, r->rows - 1);
    // Dark and saturated pixels would distort the means: black 64 and maximum 1023 admit values
    // from 128 to 1022. The means must be complete before the factors are applied, since that step
    // overwrites the planes they are taken from.
    int ergebnis = ScanPhasenMittelwerte4(raster, &ganz, ebenen, 2 * schwarz, maximum - 1, phasen, mittel);
    ergebnis += BerechneScanPhasenFaktoren(phasen, schwarz, mittel, faktoren);
    ergebnis += WendeScanPhasenFaktorenAn(raster, schwarz, maximum, phasen, faktoren, ebenen);
    return ergebnis;
}
