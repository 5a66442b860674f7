/*
 * Walks a colour mosaic in 2x2 blocks and fills three full planes from it in a single pass. Lauf
 * stores the arguments, derives the geometry, refuses planes that do not fit and then calls a
 * supplied callable once per block. That callable takes no arguments: it reads the block pointers
 * that the stepping methods keep in the object. Start supplies it, picking the green method by
 * template argument and leaving the colours to BMFarbinterpolation017. A stop request from the
 * progress function leaves the run as an exception.
 */
#include "bmfarbinterpolation000_zbs01.h"

#include "bmfarbinterpolation000.h"
#include "bmfarbinterpolation017.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

BMFarbinterpolation000_ZBS01::BMFarbinterpolation000_ZBS01()
    : zeitTabelle(new CTimeTable)
{
    std::fill(std::begin(teiler), std::end(teiler), 10000);
}

BMFarbinterpolation000_ZBS01::~BMFarbinterpolation000_ZBS01()
{
    delete zeitTabelle;
}

int BMFarbinterpolation000_ZBS01::InitGeometrie()
{
    mosaikSpalten = mosaik->columns;
    const BlockGeometrie g = BerechneBlockGeometrie(*region, mosaik->rows, mosaik->columns);
    ersteZeile = g.ersteZeile;
    ersteSpalte = g.ersteSpalte;
    zeilen = g.zeilen;
    spalten = g.spalten;
    // Mosaic positions are absolute while the planes are indexed from the region's corner, so one
    // block has two coordinate pairs. With region->firstRow 100 and ersteZeile 102, gueltigOben is
    // 2.
    gueltigOben = ersteZeile - region->firstRow;
    gueltigLinks = ersteSpalte - region->firstColumn;
    gueltigZeilen = zeilen;
    gueltigSpalten = spalten;
    ebene[0] = ausgabe1;
    ebene[1] = ausgabe2;
    ebene[2] = ausgabe3;
    ebenenSpalten = ausgabe1->columns;
    fortschrittRest = fortschrittRestStart;
    aktuellerTeiler = 1000;
    return 0;
}

int BMFarbinterpolation000_ZBS01::Freigabe()
{
    return 1;
}

// Takes the iteration's margin off all four sides in mosaic and plane coordinates alike, so both
// keep naming the same pixels. Width 2 turns a 100 x 80 area into 96 x 76.
int BMFarbinterpolation000_ZBS01::NaechsteIteration()
{
    const int i = aktuelleIteration, b = randbreite[i];
    ersteZeile += b;
    ersteSpalte += b;
    zeilen -= 2 * b;
    spalten -= 2 * b;
    gueltigOben += b;
    gueltigLinks += b;
    gueltigZeilen -= 2 * b;
    gueltigSpalten -= 2 * b;
    // The remainder is rescaled before the divisor changes: 500 of 1000 becomes 5000 of 10000. The
    // 64-bit product keeps large values from overflowing.
    fortschrittRest = static_cast<std::int32_t>(static_cast<std::int64_t>(teiler[i]) * fortschrittRest / aktuellerTeiler);
    aktuellerTeiler = teiler[i];
    ++aktuelleIteration;
    return 1;
}

int BMFarbinterpolation000_ZBS01::NaechsteIterationZeiger()
{
    NaechsteIteration();
    mosaikZeile = mosaik->pixels + static_cast<std::ptrdiff_t>(ersteZeile) * mosaikSpalten + ersteSpalte;
    mosaikEnde = mosaikZeile + static_cast<std::ptrdiff_t>(zeilen) * mosaikSpalten;
    for (int k = 0; k < 3; ++k)
        ebenenZeile[k] = ebene[k]->pixels + static_cast<std::ptrdiff_t>(gueltigOben) * ebenenSpalten + gueltigLinks;
    return ZeilenAnfang();
}

int BMFarbinterpolation000_ZBS01::ZeilenAnfang()
{
    block = mosaikZeile;
    blockZeilenEnde = mosaikZeile + spalten;
    for (int k = 0; k < 3; ++k)
        ebenenBlock[k] = ebenenZeile[k];
    return 1;
}

int BMFarbinterpolation000_ZBS01::NaechsterBlock()
{
    block += 2;
    for (std::uint16_t*& p : ebenenBlock)
        p += 2;
    return 1;
}

int BMFarbinterpolation000_ZBS01::NaechsteZeile()
{
    mosaikZeile += 2 * mosaikSpalten;
    for (std::uint16_t*& p : ebenenZeile)
        p += 2 * ebenenSpalten;
    return ZeilenAnfang();
}

int BMFarbinterpolation000_ZBS01::RandSpiegelung(I2Matrix* e)
{
    RandSpiegeln(e, gueltigOben, gueltigLinks, gueltigZeilen, gueltigSpalten);
    return 1;
}

int BMFarbinterpolation000_ZBS01::RandReduktion(int oben, int links, int unten, int rechts)
{
    gueltigOben += oben;
    gueltigLinks += links;
    gueltigZeilen -= oben + unten;
    gueltigSpalten -= links + rechts;
    for (I2Matrix* e : ebene)
        RandSpiegelung(e);
    return 1;
}

int BMFarbinterpolation000_ZBS01::GesamtRandbreite()
{
    int summe = randbreite[0];
    for (int i = 0; i < iterationen && i < kMaxIterationen; ++i)
        summe += randbreite[i];
    return summe;
}

// Adds one row pair of valid pixels and carries what does not fill a unit. With 3000 columns and a
// divisor of 10000, the first pair gives 0 units and remainder 6000; the second reaches 12000, so
// 1 unit and remainder 2000.
int BMFarbinterpolation000_ZBS01::Fortschritt()
{
    const int x = fortschrittRest + 2 * gueltigSpalten;
    const int einheiten = x / aktuellerTeiler;
    fortschrittZaehler += einheiten;
    fortschrittRest = x % aktuellerTeiler;
    if (!fortschritt || einheiten == 0 || fortschrittZaehler % std::max(meldeIntervall, 1) != 0)
        return 1;
    if (fortschritt(fortschrittZaehler, fortschrittGesamt) == 0)
        return 1;
    // The throw skips the rest of Lauf, including its own Freigabe, so the release happens here.
    Freigabe();
    throw 3;
}

// Predicts the unit count by replaying the shrinking of the iterations without touching pixels.
// One iteration of width 2 and divisor 10000 on a 1004 x 1004 area leaves 1000 x 1000 pixels, so
// 100 units, and 101 is returned. The result is not stored in fortschrittGesamt.
int BMFarbinterpolation000_ZBS01::SetzeBilder(CBereich_Offset* r, I2Matrix* m)
{
    region = r;
    mosaik = m;
    const BlockGeometrie g = BerechneBlockGeometrie(*r, m->rows, m->columns);
    int hoehe = g.zeilen, breite = g.spalten, rest = 0, summe = 0;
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

int BMFarbinterpolation000_ZBS01::SetzeParameter(const int*, const double*)
{
    return 1;
}

int BMFarbinterpolation000_ZBS01::HoleParameter(int*, double*)
{
    return 1;
}

template <class F>
int BMFarbinterpolation000_ZBS01::Lauf(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3,
                                       F blockArbeit)
{
    region = r;
    mosaik = m;
    ausgabe1 = e1;
    ausgabe2 = e2;
    ausgabe3 = e3;
    const int ergebnis = InitGeometrie();
    if (ergebnis != 0) {
        Freigabe();
        return ergebnis;
    }
    const I2Matrix* const ebenen[3] = {e1, e2, e3};
    // One stride, taken from plane 1, moves all three plane pointers, so differing widths are
    // refused. The margin checked is the iteration's width plus the 1 that the closing
    // RandReduktion takes off.
    if (e2->columns != ebenenSpalten || e3->columns != ebenenSpalten
        || !EbenenHaltenBereich(ebenen, gueltigOben, gueltigLinks, gueltigZeilen, gueltigSpalten, randbreite[0] + 1)) {
        Freigabe();
        return 1;
    }
    aktuelleIteration = 0;
    NaechsteIterationZeiger();
    while (mosaikZeile < mosaikEnde) {
        for (; block < blockZeilenEnde; NaechsterBlock())
            blockArbeit();
        Fortschritt();
        NaechsteZeile();
    }
    // The outermost ring has no finished colours: the first row and column would need greens from
    // blocks before them, and plane 1's last row and column would be written by blocks after them.
    // One pixel therefore comes off each side before mirroring.
    RandReduktion(1, 1, 1, 1);
    Freigabe();
    return 0;
}

template <ZbsGruen Art>
BMFarbinterpolation017_ZBS<Art>::BMFarbinterpolation017_ZBS()
{
    iterationen = 1;
    // Two is exactly the reach of the block work: (0,0) looks two samples up and left, (1,1) two
    // down and right.
    randbreite[0] = randbreite[1] = 2;
    teiler[0] = teiler[1] = 10000;
}

template <ZbsGruen Art>
int BMFarbinterpolation017_ZBS<Art>::InitGeometrie()
{
    const int ergebnis = BMFarbinterpolation000_ZBS01::InitGeometrie();
    const int M = mosaikSpalten, P = ebenenSpalten;
    const std::int32_t mo[4] = {M - 1, M + 1, 2 * M - 2, 2 * M + 2}, eo[4] = {P - 1, P + 1, 2 * P - 2, 2 * P + 2};
    std::copy(mo, mo + 4, mosaikOffsets);
    std::copy(eo, eo + 4, ebenenOffsets);
    return ergebnis;
}

template <ZbsGruen Art>
int BMFarbinterpolation017_ZBS<Art>::Start(CBereich_Offset* r, I2Matrix* m, I2Matrix* e1, I2Matrix* e2, I2Matrix* e3)
{
    return Lauf(r, m, e1, e2, e3, [this] {
        // The fixed bound, whatever maximum the caller stored.
        const BlockSchritte s{mosaikSpalten, ebenenSpalten, 1, 0x3fff};
        if constexpr (Art == ZbsGruen::Eigen) {
            BMFarbinterpolation017::Block(s, block, ebenenBlock[0], ebenenBlock[1], ebenenBlock[2]);
        } else {
            const std::uint16_t* mm = block;
            std::uint16_t* p1 = ebenenBlock[0];
            std::uint16_t* p2 = ebenenBlock[1];
            std::uint16_t* p3 = ebenenBlock[2];
            const std::ptrdiff_t M = s.m, P = s.p;
            p1[0] = mm[0];
            p2[1] = mm[1];
            p2[P] = mm[M];
            p3[P + 1] = mm[M + 1];
            const int dh = 2 * mm[0] - mm[-2] - mm[2];
            const int dv = 2 * mm[0] - mm[-2 * M] - mm[2 * M];
            // On a tie the vertical pair wins. The choice made at (0,0) also serves (1,1), whose
            // own differences are not measured.
            const bool waagrecht = std::abs(dh) < std::abs(dv);
            // (0,0) and (1,1): the chosen pair's floor mean, with (0,0)'s second difference in ZBS02.
            const int g00 = waagrecht ? (mm[-1] + mm[1]) >> 1 : (mm[-M] + mm[M]) >> 1;
            const int g11 = waagrecht ? (mm[M] + mm[M + 2]) >> 1 : (mm[1] + mm[2 * M + 1]) >> 1;
            if constexpr (Art == ZbsGruen::Mittel) {
                p2[0] = static_cast<std::uint16_t>(g00);
                p2[P + 1] = static_cast<std::uint16_t>(g11);
            } else {
                // A quarter of (0,0)'s second difference sharpens both greens. With 100 between
                // two 80s, dh is 40 and d is 10, so greens of 90 on either side give 100 instead
                // of 90.
                const int d = (waagrecht ? dh : dv) >> 2;
                p2[0] = static_cast<std::uint16_t>(BlockClamp(g00 + d, s));
                p2[P + 1] = static_cast<std::uint16_t>(BlockClamp(g11 + d, s));
            }
            BMFarbinterpolation017::BlockFarben(s, mm, p1, p2, p3);
        }
    });
}

template class BMFarbinterpolation017_ZBS<ZbsGruen::Mittel>;
template class BMFarbinterpolation017_ZBS<ZbsGruen::Richtung00>;
template class BMFarbinterpolation017_ZBS<ZbsGruen::Eigen>;
