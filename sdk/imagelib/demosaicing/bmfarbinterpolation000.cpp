/*
 * Supplies the geometry, traversal, border mirroring and progress counting that concrete
 * demosaicers build on; Start itself is left to them. InitGeometrie derives the mosaic area and
 * its position in the planes. NaechsteIterationZeiger then shrinks both by one border width and
 * sets the row pointers, which ZeilenAnfang, NaechsterBlock and NaechsteZeile move in steps of
 * two. RandReduktion trims only the valid plane area and mirrors it outward, so the mosaic area no
 * longer matches it afterwards.
 */
#include "bmfarbinterpolation000.h"

#include "beschreibungstext.h"

#include <algorithm>
#include <cstring>
#include <iterator>

BMFarbinterpolation000::BMFarbinterpolation000()
    : zeitTabelle(new CTimeTable)
{
    // Every class gets a usable divisor, whichever iterations it later sets up.
    std::fill(std::begin(teiler), std::end(teiler), 10000);
}

BMFarbinterpolation000::~BMFarbinterpolation000()
{
    delete zeitTabelle;
}

BlockGeometrie BerechneBlockGeometrie(const CBereich_Offset& r, std::int32_t mosaikZeilen, std::int32_t mosaikSpalten)
{
    const int y0 = r.firstRow, x0 = r.firstColumn;
    const int hoehe = r.lastRow - r.firstRow + 1, breite = r.lastColumn - r.firstColumn + 1;
    const int phase = r.offset;
    BlockGeometrie g{};
    // Rounds down to even, adds the phase bit and steps on if that lies before the region:
    // firstColumn 3 with phase 0 gives 2, then 4.
    g.ersteSpalte = x0 - x0 % 2 + (phase & 1);
    if (g.ersteSpalte < x0)
        g.ersteSpalte += 2;
    g.ersteZeile = y0 - y0 % 2 + ((phase >> 1) & 1);
    if (g.ersteZeile < y0)
        g.ersteZeile += 2;

    g.zeilen = hoehe - hoehe % 2;
    while (g.ersteZeile + g.zeilen > y0 + hoehe)
        g.zeilen -= 2;
    g.spalten = breite - breite % 2;
    while (g.ersteSpalte + g.spalten > x0 + breite)
        g.spalten -= 2;

    // The last positions are fixed before the start moves, so raising a negative start shortens
    // the area instead of shifting it.
    int letzteZeile = g.ersteZeile + g.zeilen - 1;
    int letzteSpalte = g.ersteSpalte + g.spalten - 1;
    while (g.ersteZeile < 0)
        g.ersteZeile += 2;
    while (g.ersteSpalte < 0)
        g.ersteSpalte += 2;
    // Steps back by whole blocks to a row inside the mosaic: with 100 rows, 101 becomes 99 and 102
    // becomes 98.
    if (letzteZeile >= mosaikZeilen)
        letzteZeile -= 2 + 2 * ((letzteZeile - mosaikZeilen) / 2);
    if (letzteSpalte >= mosaikSpalten)
        letzteSpalte -= 2 + 2 * ((letzteSpalte - mosaikSpalten) / 2);
    // A region wholly outside the mosaic gives a count of zero or less, which is not clamped here.
    g.zeilen = letzteZeile - g.ersteZeile + 1;
    g.spalten = letzteSpalte - g.ersteSpalte + 1;
    return g;
}

void BMFarbinterpolation000::VerarbeitungsBereich()
{
    mosaikZeilen = mosaik->rows;
    mosaikSpalten = mosaik->columns;
    mosaikZeilen2 = 2 * mosaikZeilen;
    mosaikSpalten2 = 2 * mosaikSpalten;
    bereichZeile = region->firstRow;
    bereichSpalte = region->firstColumn;
    bereichHoehe = region->lastRow - region->firstRow + 1;
    bereichBreite = region->lastColumn - region->firstColumn + 1;
    const BlockGeometrie g = BerechneBlockGeometrie(*region, mosaikZeilen, mosaikSpalten);
    ersteZeile = g.ersteZeile;
    ersteSpalte = g.ersteSpalte;
    zeilen = g.zeilen;
    spalten = g.spalten;
}

int BMFarbinterpolation000::InitGeometrie()
{
    VerarbeitungsBereich();
    // Planes are indexed from the region's corner, so a region starting at row 3 with the first
    // block at row 4 gives 1. The offset grows when the region starts above the mosaic.
    gueltigOben = ersteZeile - bereichZeile;
    gueltigLinks = ersteSpalte - bereichSpalte;
    gueltigZeilen = zeilen;
    gueltigSpalten = spalten;
    ebene[0] = ausgabe1;
    ebene[1] = ausgabe2;
    ebene[2] = ausgabe3;
    ebenenZeilen = ausgabe1->rows;
    ebenenSpalten = ausgabe1->columns;
    ebenenZeilen2 = 2 * ebenenZeilen;
    ebenenSpalten2 = 2 * ebenenSpalten;
    fortschrittRest = fortschrittRestStart;
    aktuellerTeiler = 1000;
    return 0;
}

// The mirroring takes as many rows and columns as the margin has, and they must all be valid
// pixels. With T = 0, R = 6, rand 1 and 6 plane rows, 4 valid rows face margins of 1, which fits.
bool EbenenHaltenBereich(const I2Matrix* const ebenen[3], int T, int L, int R, int C, int rand)
{
    const int oben = T + rand, links = L + rand, hoehe = R - 2 * rand, breite = C - 2 * rand;
    for (int k = 0; k < 3; ++k) {
        const I2Matrix* e = ebenen[k];
        if (T + R > e->rows || L + C > e->columns)
            return false;
        if (hoehe < std::max(oben, e->rows - oben - hoehe) || breite < std::max(links, e->columns - links - breite))
            return false;
    }
    return true;
}

bool BMFarbinterpolation000::EbenenPassen(int schrumpf) const
{
    int summe = 0;
    for (int i = 0; i < iterationen && i < kMaxIterationen; ++i)
        summe += randbreite[i];
    const I2Matrix* const e[3] = {ausgabe1, ausgabe2, ausgabe3};
    return EbenenHaltenBereich(e, gueltigOben, gueltigLinks, gueltigZeilen, gueltigSpalten, summe + schrumpf);
}

int BMFarbinterpolation000::Freigabe()
{
    return 1;
}

// aktuelleIteration must be below kMaxIterationen, as it indexes both arrays. An odd border width
// moves the block origin to the other parity.
int BMFarbinterpolation000::NaechsteIteration()
{
    const int i = aktuelleIteration;
    const int b = randbreite[i];
    ersteZeile += b;
    ersteSpalte += b;
    zeilen -= 2 * b;
    spalten -= 2 * b;
    gueltigOben += b;
    gueltigLinks += b;
    gueltigZeilen -= 2 * b;
    gueltigSpalten -= 2 * b;
    // Keeps the same fraction of a unit: 500 of 1000 becomes 5000 of 10000. The 64-bit product
    // avoids overflow.
    fortschrittRest = static_cast<std::int32_t>(static_cast<std::int64_t>(teiler[i]) * fortschrittRest / aktuellerTeiler);
    aktuellerTeiler = teiler[i];
    ++aktuelleIteration;
    return 1;
}

int BMFarbinterpolation000::NaechsteIterationZeiger()
{
    // Shrinks first, because the pointers are computed from the new geometry. All planes are
    // stepped with plane 1's width, so they must be equally wide.
    NaechsteIteration();
    mosaikZeile = mosaik->pixels + static_cast<std::ptrdiff_t>(ersteZeile) * mosaikSpalten + ersteSpalte;
    mosaikEnde = mosaikZeile + static_cast<std::ptrdiff_t>(zeilen) * mosaikSpalten;
    for (int k = 0; k < 3; ++k)
        ebenenZeile[k] = ebene[k]->pixels + static_cast<std::ptrdiff_t>(gueltigOben) * ebenenSpalten + gueltigLinks;
    return 1;
}

int BMFarbinterpolation000::ZeilenAnfang()
{
    block = mosaikZeile;
    blockZeilenEnde = mosaikZeile + spalten;
    for (int k = 0; k < 3; ++k)
        ebenenBlock[k][0] = ebenenZeile[k];
    return 1;
}

int BMFarbinterpolation000::NaechsterBlock()
{
    block += 2;
    for (int k = 0; k < 3; ++k)
        ebenenBlock[k][0] += 2;
    return 1;
}

int BMFarbinterpolation000::NaechsteZeile()
{
    mosaikZeile += mosaikSpalten2;
    for (int k = 0; k < 3; ++k)
        ebenenZeile[k] += ebenenSpalten2;
    return 1;
}

void RandSpiegeln(I2Matrix* e, int T, int L, int R, int C)
{
    const int H = e->rows, W = e->columns;
    std::uint16_t* p = e->pixels;
    auto zeile = [&](int r) { return p + static_cast<std::ptrdiff_t>(r) * W; };
    const std::size_t bytes = static_cast<std::size_t>(C) * sizeof(std::uint16_t);
    // With T = 2, row 1 copies row 2 and row 0 copies row 3.
    for (int k = 0; T - 1 - k >= 0; ++k)
        std::memcpy(zeile(T - 1 - k) + L, zeile(T + k) + L, bytes);
    for (int k = 0; T + R + k < H; ++k)
        std::memcpy(zeile(T + R + k) + L, zeile(T + R - 1 - k) + L, bytes);
    // Runs over all rows, including those just mirrored, which fills the corners. With the columns
    // first, the corners would be built from margin rows not yet filled.
    for (int r = 0; r < H; ++r) {
        std::uint16_t* z = zeile(r);
        for (int k = 0; k < L; ++k)
            z[L - 1 - k] = z[L + k];
        for (int k = 0; k < W - L - C; ++k)
            z[L + C + k] = z[L + C - 1 - k];
    }
}

int BMFarbinterpolation000::RandSpiegelung(I2Matrix* e)
{
    RandSpiegeln(e, gueltigOben, gueltigLinks, gueltigZeilen, gueltigSpalten);
    return 1;
}

int BMFarbinterpolation000::RandReduktion(int oben, int links, int unten, int rechts)
{
    gueltigOben += oben;
    gueltigLinks += links;
    gueltigZeilen -= oben + unten;
    gueltigSpalten -= links + rechts;
    for (int k = 0; k < 3; ++k)
        RandSpiegelung(ebene[k]);
    return 1;
}

int BMFarbinterpolation000::BildCopy(const I2Matrix* quelle, I2Matrix* ziel)
{
    const std::size_t bytes = static_cast<std::size_t>(gueltigSpalten) * sizeof(std::uint16_t);
    for (int r = gueltigOben; r < gueltigOben + gueltigZeilen; ++r)
        std::memcpy(ziel->pixels + static_cast<std::ptrdiff_t>(r) * ziel->columns + gueltigLinks,
                    quelle->pixels + static_cast<std::ptrdiff_t>(r) * quelle->columns + gueltigLinks, bytes);
    return 1;
}

int BMFarbinterpolation000::BildCopyRGB(const I2Matrix* quelle1, const I2Matrix* quelle2, const I2Matrix* quelle3,
                                        I2Matrix* ziel1, I2Matrix* ziel2, I2Matrix* ziel3)
{
    BildCopy(quelle1, ziel1);
    BildCopy(quelle2, ziel2);
    BildCopy(quelle3, ziel3);
    return 1;
}

int BMFarbinterpolation000::GesamtRandbreite()
{
    int summe = randbreite[0];
    for (int i = 0; i < iterationen && i < kMaxIterationen; ++i)
        summe += randbreite[i];
    return summe;
}

// Adds one block row, two rows of the valid width: remainder 9500 plus 2 * 600 at divisor 10000
// gives one unit and leaves 700. The progress function is called only when a unit was completed
// and the counter is a multiple of the interval.
int BMFarbinterpolation000::Fortschritt()
{
    const int x = fortschrittRest + 2 * gueltigSpalten;
    const int einheiten = x / aktuellerTeiler;
    fortschrittZaehler += einheiten;
    fortschrittRest = x % aktuellerTeiler;
    const int intervall = std::max(meldeIntervall, 1);
    if (fortschrittArt == 0 || einheiten == 0 || fortschrittZaehler % intervall != 0)
        return 1;
    int antwort = 0;
    if (fortschrittArt == 1 && fortschritt1)
        antwort = fortschritt1(fortschrittZaehler, fortschrittGesamt, 0);
    else if (fortschrittArt == 2 && fortschritt2)
        antwort = fortschritt2(fortschrittZaehler, fortschrittGesamt, fortschrittNutzerwert);
    if (antwort == 0)
        return 1;
    Freigabe();
    throw 3;
}

// Both setters write fortschrittArt, so the last one called decides which function is used, and
// null switches reporting off altogether.
int BMFarbinterpolation000::SetzeFortschrittsFunktion(Fortschrittsfunktion f)
{
    fortschritt1 = f;
    fortschrittArt = f ? 1 : 0;
    return 0;
}

int BMFarbinterpolation000::SetzeFortschrittsFunktion2(Fortschrittsfunktion f)
{
    fortschritt2 = f;
    fortschrittArt = f ? 2 : 0;
    return 0;
}

// Returns the expected number of progress units plus 1; iterationen, randbreite and teiler must be
// set before. An area of 100 x 200 with one border of 2 and divisor 10000 gives 96 * 196 = 18816,
// so one unit and a result of 2.
int BMFarbinterpolation000::SetzeBilder(CBereich_Offset* r, I2Matrix* m)
{
    region = r;
    mosaik = m;
    VerarbeitungsBereich();
    int hoehe = zeilen, breite = spalten, rest = 0, summe = 0;
    for (int i = 0; i < iterationen && i < kMaxIterationen; ++i) {
        hoehe -= 2 * randbreite[i];
        breite -= 2 * randbreite[i];
        const std::int64_t x = static_cast<std::int64_t>(hoehe) * breite
                               + static_cast<std::int64_t>(rest) * teiler[i] / teiler[0];
        summe += static_cast<int>(x / teiler[i]);
        rest = static_cast<int>(x % teiler[i]);
    }
    return 1 + summe;
}

int BMFarbinterpolation000::SetzeParameter(const int*, const double*)
{
    return 1;
}

// Reports success but leaves both buffers untouched.
int BMFarbinterpolation000::HoleParameter(int*, double*)
{
    return 1;
}

int BMFarbinterpolation000::HoleBeschreibung(int capacity, int* length, char* text)
{
    return BeschreibungOhneText("BMFarbinterpolation000::", capacity, length, text);
}
