/*
 * Runs two block-wise demosaicing variants over one shared geometry. Each Start stores the
 * caller's pointers, derives the area with InitGeometrie, checks it with Pruefen and only then
 * touches pixels, so this order has to stay. One variant hands the area to 014's kernels, which
 * sweep it in several passes; the other walks it once, block by block, through the base class's
 * pointers. region->flag decides the plane position: set, it follows the mosaic position; clear,
 * the area sits at the plane margin and the border is mirrored at the end.
 */
#include "bmfarbinterpolation.h"

#include "bmfarbinterpolation000.h"
#include "bmfarbinterpolation014.h"
#include "bmfarbinterpolation017.h"

#include <algorithm>
#include <cstring>

// region, mosaik and ausgabe1 must be set first. All corrections go in steps of two, so that the
// starts keep their Bayer parity and the counts stay even.
int BMFarbinterpolation::InitGeometrie(int a, int b, int c, int d)
{
    randMosaikZeile = a;
    randMosaikSpalte = b;
    randEbeneZeile = c;
    randEbeneSpalte = d;
    mosaikZeilen = mosaik->rows;
    mosaikSpalten = mosaik->columns;
    mosaikZeilen2 = 2 * mosaikZeilen;
    mosaikSpalten2 = 2 * mosaikSpalten;
    // Bit 0 of the offset sets the column parity, bit 1 the row parity: firstRow 5 starts at 4
    // with offset 0 and at 4 + 1 = 5 with offset 2.
    const int y0 = region->firstRow, x0 = region->firstColumn, p = region->offset;
    // The first row and column may lie one before the region.
    ersteZeile = y0 - y0 % 2 + ((p >> 1) & 1);
    while (ersteZeile < a)
        ersteZeile += 2;
    ersteSpalte = x0 - x0 % 2 + (p & 1);
    while (ersteSpalte < b)
        ersteSpalte += 2;
    // lastRow is inclusive. With 100 mosaic rows, region rows 0 to 99, offset 0 and margin 2, the
    // start is 2 and the count 98, then 96, because 2 + 98 would pass the limit of 98.
    zeilen = (region->lastRow - ersteZeile + 1) & ~1;
    while (zeilen > 0 && ersteZeile + zeilen > mosaikZeilen - a)
        zeilen -= 2;
    spalten = (region->lastColumn - ersteSpalte + 1) & ~1;
    while (spalten > 0 && ersteSpalte + spalten > mosaikSpalten - b)
        spalten -= 2;
    ebenenZeilen = ausgabe1->rows;
    ebenenSpalten = ausgabe1->columns;
    ebenenZeilen2 = 2 * ebenenZeilen;
    ebenenSpalten2 = 2 * ebenenSpalten;
    gueltigZeilen = zeilen;
    gueltigSpalten = spalten;
    // With the flag the plane position is the mosaic position, moved on by whole blocks until the
    // plane margin is kept; without it the area starts right at the margin, wherever the region
    // lies.
    if (region->flag) {
        gueltigOben = ersteZeile;
        while (gueltigOben < c)
            gueltigOben += 2;
        gueltigLinks = ersteSpalte;
        while (gueltigLinks < d)
            gueltigLinks += 2;
    } else {
        gueltigOben = c;
        gueltigLinks = d;
    }
    while (gueltigZeilen > 0 && gueltigOben + gueltigZeilen > ebenenZeilen - c)
        gueltigZeilen -= 2;
    while (gueltigSpalten > 0 && gueltigLinks + gueltigSpalten > ebenenSpalten - d)
        gueltigSpalten -= 2;
    zeilen = std::min(zeilen, gueltigZeilen);
    spalten = std::min(spalten, gueltigSpalten);
    const std::int32_t satz[14] = {mosaikZeilen, mosaikSpalten, ersteZeile,    ersteSpalte,  zeilen,
                                   spalten,      0,            ebenenZeilen,  ebenenSpalten, gueltigOben,
                                   gueltigLinks, gueltigZeilen, gueltigSpalten, 0};
    std::copy(satz, satz + 14, geometrie);
    return 0;
}

// Equal column counts matter because ebenenSpalten, taken from output 1, is the row stride for the
// other planes as well. The shrink of 1 matches the RandReduktion(1, 1, 1, 1) that ends a run
// without the flag; with the flag nothing is mirrored, so that test is skipped.
int BMFarbinterpolation::Pruefen(const I2Matrix* const* ebenen, int anzahl) const
{
    for (int k = 0; k < anzahl; ++k)
        if (ebenen[k]->columns != ausgabe1->columns || ebenen[k]->rows < ausgabe1->rows)
            return 8;
    const I2Matrix* const aus[3] = {ausgabe1, ausgabe2, ausgabe3};
    if (!region->flag && !EbenenHaltenBereich(aus, gueltigOben, gueltigLinks, gueltigZeilen, gueltigSpalten, 1))
        return 8;
    return 1;
}

// Copies 13 of the 14 entries, so satz needs room for 13 ints; null skips the copy.
void BMFarbinterpolation::SatzKopieren(int* satz) const
{
    if (satz)
        std::copy(geometrie, geometrie + 13, satz);
}

int BMFarbinterpolation::BildAnfang()
{
    mosaikZeile = mosaik->pixels + static_cast<std::ptrdiff_t>(ersteZeile) * mosaikSpalten + ersteSpalte;
    mosaikEnde = mosaikZeile + static_cast<std::ptrdiff_t>(zeilen) * mosaikSpalten;
    I2Matrix* const aus[3] = {ausgabe1, ausgabe2, ausgabe3};
    for (int k = 0; k < 3; ++k)
        ebenenZeile[k] = aus[k]->pixels + static_cast<std::ptrdiff_t>(gueltigOben) * ebenenSpalten + gueltigLinks;
    return 1;
}

int BMFarbinterpolation::ZeilenAnfang()
{
    block = mosaikZeile;
    blockZeilenEnde = mosaikZeile + spalten;
    for (int k = 0; k < 3; ++k)
        ebenenBlock[k] = ebenenZeile[k];
    return 1;
}

int BMFarbinterpolation::NaechsterBlock()
{
    block += 2;
    for (std::uint16_t*& p : ebenenBlock)
        p += 2;
    return 1;
}

int BMFarbinterpolation::NaechsteZeile()
{
    mosaikZeile += mosaikSpalten2;
    for (std::uint16_t*& p : ebenenZeile)
        p += ebenenSpalten2;
    return 1;
}

int BMFarbinterpolation::RandSpiegelung(I2Matrix* e)
{
    RandSpiegeln(e, gueltigOben, gueltigLinks, gueltigZeilen, gueltigSpalten);
    return 1;
}

int BMFarbinterpolation::RandReduktion(int oben, int links, int unten, int rechts)
{
    gueltigOben += oben;
    gueltigLinks += links;
    gueltigZeilen -= oben + unten;
    gueltigSpalten -= links + rechts;
    for (I2Matrix* e : {ausgabe1, ausgabe2, ausgabe3})
        RandSpiegelung(e);
    return 1;
}

// 014's pass kernels, driven over the legacy traversal.
class BMFarbinterpolation14::Kerne : public BMFarbinterpolation014
{
public:
    // Takes over the geometry that InitGeometrie has computed in l, so it must run after that and
    // before Passen.
    void Einrichten(const BMFarbinterpolation14& l, I2Matrix* arbeit1, I2Matrix* arbeit2)
    {
        mosaikSpalten = l.mosaikSpalten;
        mosaikSpalten2 = l.mosaikSpalten2;
        ebenenSpalten = l.ebenenSpalten;
        ebenenSpalten2 = l.ebenenSpalten2;
        mosaikLinksUnten = mosaikSpalten - 1;
        mosaikRechtsUnten = mosaikSpalten + 1;
        ebeneLinksUnten = ebenenSpalten - 1;
        ebeneRechtsUnten = ebenenSpalten + 1;
        minimum = l.minimum;
        maximum = l.maximum;
        pikSchwelle = l.pikSchwelle;
        gruenAnheben = false;
        h = l.ausgabe1->pixels;
        g = l.ausgabe2->pixels;
        v = l.ausgabe3->pixels;
        ah = arbeit2->pixels;
        av = arbeit1->pixels;
    }
    // m points at the first mosaic block, p is the matching index into the planes. An area of 20 x
    // 30 leaves 16 x 26 for the inset peak pass.
    void Passen(const std::uint16_t* m, std::ptrdiff_t p, int zeilen, int spalten)
    {
        Flaeche(m, p, zeilen, spalten, [this] { GruenBlock(); });
        Flaeche(m, p, zeilen, spalten, [this] { RichtungsWichtung(); });
        Flaeche(m, p, zeilen, spalten, [this] { RichtungsMittelung(); });
        // The peak pass covers the area inset by 2 on every side.
        Flaeche(m + 2 * mosaikSpalten + 2, p + 2 * ebenenSpalten + 2, zeilen - 4, spalten - 4, [this] { PikBlock(); });
        Flaeche(m, p, zeilen, spalten, [this] { RotBlauBlock(); });
    }
};

BMFarbinterpolation14::BMFarbinterpolation14()
    : kerne(std::make_unique<Kerne>())
{
}

// Defined here, where Kerne is complete; unique_ptr cannot delete the incomplete type the header
// declares.
BMFarbinterpolation14::~BMFarbinterpolation14() = default;

int BMFarbinterpolation14::InitGeometrie(int a, int b, int c, int d)
{
    BMFarbinterpolation::InitGeometrie(a, b, c, d);
    // Start calls this method, so each run begins with 2000, whatever pikSchwelle held before.
    pikSchwelle = 2000;
    return 0;
}

namespace {

// Zeros the two rows and columns around the area [T, T+R) x [L, L+C) of a plane.
void RingNullen(I2Matrix* e, int T, int L, int R, int C)
{
    // Needs two rows and columns inside the plane on each side of the area; the plane margins of 2
    // that Start gives InitGeometrie provide them.
    const int W = e->columns;
    for (int r = T - 2; r < T + R + 2; ++r) {
        std::uint16_t* z = e->pixels + static_cast<std::ptrdiff_t>(r) * W;
        if (r < T || r >= T + R) {
            std::fill(z + L - 2, z + L + C + 2, std::uint16_t{0});
        } else {
            z[L - 2] = z[L - 1] = 0;
            z[L + C] = z[L + C + 1] = 0;
        }
    }
}

} // namespace

int BMFarbinterpolation14::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3,
                                 I2Matrix* arbeit1, I2Matrix* arbeit2, int* satz)
{
    region = r;
    mosaik = m;
    ausgabe1 = e1;
    ausgabe2 = e2;
    ausgabe3 = e3;
    InitGeometrie(2, 2, 2, 2);
    const I2Matrix* const ebenen[4] = {e2, e3, arbeit1, arbeit2};
    if (Pruefen(ebenen, 4) != 1)
        return 8;
    SatzKopieren(satz);
    // Only a run with the flag gets here with an empty area; without it Pruefen has already
    // returned 8, since the shrunken height or width is negative.
    if (zeilen <= 0 || spalten <= 0)
        return 1;
    // The passes read two rows and columns beyond the area; without the flag they read zeros
    // there instead of whatever the caller left.
    if (!region->flag)
        for (I2Matrix* e : {e1, e2, e3, arbeit1, arbeit2})
            RingNullen(e, gueltigOben, gueltigLinks, zeilen, spalten);
    kerne->Einrichten(*this, arbeit1, arbeit2);
    kerne->Passen(mosaik->pixels + static_cast<std::ptrdiff_t>(ersteZeile) * mosaikSpalten + ersteSpalte,
                  static_cast<std::ptrdiff_t>(gueltigOben) * ebenenSpalten + gueltigLinks, zeilen, spalten);
    if (!region->flag)
        RandReduktion(1, 1, 1, 1);
    return 1;
}

int BMFarbinterpolation17::InitGeometrie(int a, int b, int c, int d)
{
    BMFarbinterpolation::InitGeometrie(a, b, c, d);
    const int M = mosaikSpalten, P = ebenenSpalten;
    // Offsets from a pixel to its diagonal neighbours one and two rows down: with M = 100 they are
    // 99, 101, 198 and 202.
    const std::int32_t mo[4] = {M - 1, M + 1, 2 * M - 2, 2 * M + 2}, eo[4] = {P - 1, P + 1, 2 * P - 2, 2 * P + 2};
    std::copy(mo, mo + 4, mosaikOffsets);
    std::copy(eo, eo + 4, ebenenOffsets);
    return 0;
}

int BMFarbinterpolation17::BlockInterpolation()
{
    const BlockSchritte s{mosaikSpalten, ebenenSpalten, minimum, maximum};
    BMFarbinterpolation017::BlockAbgeschnitten(s, block, ebenenBlock[0], ebenenBlock[1], ebenenBlock[2]);
    return 1;
}

int BMFarbinterpolation17::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3, int* satz)
{
    region = r;
    mosaik = m;
    ausgabe1 = e1;
    ausgabe2 = e2;
    ausgabe3 = e3;
    InitGeometrie(2, 2, 2, 2);
    const I2Matrix* const ebenen[2] = {e2, e3};
    if (Pruefen(ebenen, 2) != 1)
        return 8;
    SatzKopieren(satz);
    if (zeilen <= 0 || spalten <= 0)
        return 1;
    BildAnfang();
    for (; mosaikZeile < mosaikEnde; NaechsteZeile())
        for (ZeilenAnfang(); block < blockZeilenEnde; NaechsterBlock())
            BlockInterpolation();
    if (!region->flag)
        RandReduktion(1, 1, 1, 1);
    return 1;
}
