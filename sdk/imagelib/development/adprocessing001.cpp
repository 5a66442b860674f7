/*
 * Applies the diffusion half-steps to three full planes or, in place, to one Bayer mosaic.
 * Parameters and image kind are set first; both filter calls then copy pixels into work images,
 * let Lauf iterate on them and write the result back. A mosaic is split by position in its 2 x 2
 * cells into two colour planes, followed by two green planes or one image with both greens
 * interleaved. The flux tables are shared members, so they must be filled for the right distance
 * before the Lauf that reads them.
 */
#include "adprocessing001.h"

#include "core/i2matrix.h"

#include <algorithm>

int ADProcessing001::AnzahlSchritte()
{
    return 3 * iterationen;
}

int ADProcessing001::SetzeParameter(const int* ints, const double* doubles)
{
    // The arrays need at least 27 ints and 5 doubles; HoleParameter writes the same slots back.
    iterationen = ints[21];
    praezision = ints[22];
    abstand = ints[23];
    reserviert2 = ints[24];
    tabellen = ints[25];
    getrennteGruene = ints[26];
    lambda = doubles[3];
    kappa = doubles[4];
    return 0;
}

int ADProcessing001::HoleParameter(int* ints, double* doubles)
{
    ints[21] = iterationen;
    ints[22] = praezision;
    ints[23] = abstand;
    ints[24] = reserviert2;
    ints[25] = tabellen;
    ints[26] = getrennteGruene;
    doubles[3] = lambda;
    doubles[4] = kappa;
    return 0;
}

int ADProcessing001::SetzeBildart(int bayerPhase, int neuesMaximum)
{
    // Phases 1 and 2 give 1, any other value 0. The flag picks the row of kLagen and the green
    // variant of the second half-step, so it must be set before FiltereBild.
    gruenAmUrsprung = bayerPhase == 1 || bayerPhase == 2 ? 1 : 0;
    maximum = neuesMaximum;
    return 0;
}

void ADProcessing001::Fortschreiten()
{
    // Steps count from 0, so a full run ends with gesamt_ - 1. The throw leaves Lauf before the
    // current plane is written back: that plane keeps its old pixels, while earlier ones stay
    // filtered.
    const int k = schritt_++;
    if (fortschritt_ && *fortschritt_ && (*fortschritt_)(k, gesamt_) != 0)
        throw 1;
}

// n iterations of first and second half-step on a (input and result) through b.
void ADProcessing001::Lauf(ADArbeitsbild& a, ADArbeitsbild& b, int c, double grenze, Anordnung anordnung,
                           int grenzwert)
{
    const bool doppelt = praezision != 0;
    // Tables matter only in integer mode, and the caller must have built them for the distance c.
    const bool mitTabellen = !doppelt && tabellen == 1;
    const bool gruen = anordnung == Anordnung::Gruen;
    if (doppelt)
        a.NachDouble();
    // Each iteration goes from a to b and back, so the result is in a again whenever the loop ends
    // or reports progress.
    for (int i = 0; i < iterationen; ++i) {
        if (doppelt) {
            (gruen ? ADArbeitsbild::Halbschritt1Gruen : ADArbeitsbild::Halbschritt1)(a, b, lambda, grenze, c);
            (gruen ? (gruenAmUrsprung ? ADArbeitsbild::Halbschritt2Gruen1 : ADArbeitsbild::Halbschritt2Gruen0)
                   : ADArbeitsbild::Halbschritt2)(b, a, lambda, grenze, 1);
        } else if (mitTabellen) {
            (gruen ? ADArbeitsbild::Halbschritt1GruenTabelle : ADArbeitsbild::Halbschritt1Tabelle)(a, b, kantenTabelle_,
                                                                                                 c);
            (gruen ? (gruenAmUrsprung ? ADArbeitsbild::Halbschritt2Gruen1Tabelle
                                      : ADArbeitsbild::Halbschritt2Gruen0Tabelle)
                   : ADArbeitsbild::Halbschritt2Tabelle)(b, a, diagonalTabelle_, 1);
        } else {
            (gruen ? ADArbeitsbild::Halbschritt1GruenGanzzahl : ADArbeitsbild::Halbschritt1Ganzzahl)(a, b, lambda,
                                                                                                   grenze, c);
            (gruen ? (gruenAmUrsprung ? ADArbeitsbild::Halbschritt2Gruen1Ganzzahl
                                      : ADArbeitsbild::Halbschritt2Gruen0Ganzzahl)
                   : ADArbeitsbild::Halbschritt2Ganzzahl)(b, a, lambda, grenze, 1);
        }
        Fortschreiten();
    }
    // grenzwert acts only here; the integer and table variants limit to 14 bits in Begrenze.
    if (doppelt)
        a.Nach16(grenzwert);
}

int ADProcessing001::FiltereDreiEbenen(I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3,
                                       const Fortschritt& fortschritt)
{
    I2Matrix* ebenen[3] = {&ebene1, &ebene2, &ebene3};
    const int W = ebene1.columns, H = ebene1.rows;
    for (I2Matrix* e : ebenen)
        if (!e->pixels || e->columns != W || e->rows != H)
            return 1;
    if (W < 2 || H < 2)
        return 1;
    fortschritt_ = &fortschritt;
    schritt_ = 0;
    gesamt_ = 3 * iterationen;
    // The answer to this opening report is not used; the first finished iteration reports 0 again
    // and can cancel.
    if (fortschritt)
        fortschritt(0, gesamt_);
    const bool doppelt = praezision != 0;
    ADArbeitsbild& a = arbeit_[4];
    ADArbeitsbild& b = arbeit_[5];
    for (int k = 0; k < 3; ++k) {
        // From the second plane on the sizes match and Erzeuge returns at once. The stride W
        // leaves no padding, as the plain copies in and out require.
        a.Erzeuge(W, H, W, true);
        b.Erzeuge(W, H, W, true);
        a.KopiereEin(ebenen[k]->pixels);
        // One build serves all three planes, since parameters and distance do not change between
        // them.
        if (k == 0 && !doppelt && tabellen == 1) {
            ErzeugeFlussTabelle(diagonalTabelle_, lambda, kappa, 2, 1, 1.0);
            ErzeugeFlussTabelle(kantenTabelle_, lambda, kappa, 0, abstand + 1, 1.0);
        }
        // The half-steps halve the limit, so 2 kappa makes it kappa / c in the first one. Double
        // arithmetic runs at distance 1 whatever abstand holds.
        Lauf(a, b, doppelt ? 1 : abstand + 1, 2 * kappa, Anordnung::Ebene, maximum);
        std::copy(a.p16, a.p16 + a.anzahl, ebenen[k]->pixels);
    }
    fortschritt_ = nullptr;
    return 0;
}

namespace {

struct Lage
{
    int dz, ds;
};

// Row and column of the sub-images in each 2 x 2 cell: colour 1, colour 2, green A, green B,
// by the green at origin (0, 1).
constexpr Lage kLagen[2][4] = {{{0, 0}, {1, 1}, {0, 1}, {1, 0}}, {{1, 0}, {0, 1}, {0, 0}, {1, 1}}};

void Heraus(const I2Matrix& bild, Lage l, ADArbeitsbild& a, int spalte0, int schritt)
{
    for (int i = 0; i < a.zeilen; ++i) {
        // With dz 1, row 3 of the sub-image comes from mosaic row 7. At an odd width or height the
        // last column or row is left out here and in Zurueck, so it keeps its pixels.
        const std::uint16_t* q = bild.pixels + static_cast<std::ptrdiff_t>(2 * i + l.dz) * bild.columns + l.ds;
        std::uint16_t* z = a.p16 + static_cast<std::ptrdiff_t>(i) * a.zeilenabstand + spalte0;
        for (int j = 0; j < bild.columns / 2; ++j)
            z[j * schritt] = q[2 * j];
    }
}

void Zurueck(const ADArbeitsbild& a, Lage l, I2Matrix& bild, int spalte0, int schritt)
{
    for (int i = 0; i < a.zeilen; ++i) {
        // Needs the same Lage, spalte0 and schritt as the matching Heraus, or values would land on
        // another colour's pixels.
        std::uint16_t* z = bild.pixels + static_cast<std::ptrdiff_t>(2 * i + l.dz) * bild.columns + l.ds;
        const std::uint16_t* q = a.p16 + static_cast<std::ptrdiff_t>(i) * a.zeilenabstand + spalte0;
        for (int j = 0; j < bild.columns / 2; ++j)
            z[2 * j] = q[j * schritt];
    }
}

}  // namespace

int ADProcessing001::FiltereBild(I2Matrix& bild, const Fortschritt& fortschritt)
{
    const int W = bild.columns / 2, Hs = bild.rows / 2;
    // The half-steps need sub-images of at least 2 x 2, so the mosaic must be at least 4 x 4.
    if (!bild.pixels || W < 2 || Hs < 2)
        return 1;
    fortschritt_ = &fortschritt;
    schritt_ = 0;
    // Interleaved greens count as a single run: two colours plus one make 3.
    gesamt_ = (getrennteGruene == 1 ? 4 : 3) * iterationen;
    if (fortschritt)
        fortschritt(0, gesamt_);
    const bool doppelt = praezision != 0;
    const bool mitTabellen = !doppelt && tabellen == 1;
    const int c = abstand + 1;
    const Lage* lagen = kLagen[gruenAmUrsprung ? 1 : 0];

    ADArbeitsbild& a = arbeit_[0];
    ADArbeitsbild& b = arbeit_[1];
    a.Erzeuge(W, Hs, W, true);
    if (mitTabellen) {
        // Neighbours within a sub-image are two mosaic pixels apart, hence the distance factor
        // 2.0.
        ErzeugeFlussTabelle(diagonalTabelle_, lambda, kappa, 2, 1, 2.0);
        ErzeugeFlussTabelle(kantenTabelle_, lambda, kappa, 0, c, 2.0);
    }
    b.Erzeuge(W, Hs, W, true);
    const int teilbilder = getrennteGruene == 1 ? 4 : 2;
    for (int k = 0; k < teilbilder; ++k) {
        Heraus(bild, lagen[k], a, 0, 1);
        // kappa is passed undoubled for the same reason: at twice the pixel spacing the first
        // half-step's limit becomes kappa / (2 c).
        Lauf(a, b, c, kappa, Anordnung::Ebene, k < 2 ? maximum : 16383);
        Zurueck(a, lagen[k], bild, 0, 1);
    }
    if (getrennteGruene != 1) {
        // Green at origin 0: the lower row's green at even columns, so that the second
        // half-step's neighbours are each pixel's diagonal greens.
        const Lage gerade = gruenAmUrsprung ? lagen[2] : lagen[3];
        const Lage ungerade = gruenAmUrsprung ? lagen[3] : lagen[2];
        ADArbeitsbild& g = arbeit_[2];
        ADArbeitsbild& h = arbeit_[3];
        // Double width, because the two greens of a cell share one row: one takes the even
        // columns, the other the odd ones.
        g.Erzeuge(2 * W, Hs, 2 * W, true);
        Heraus(bild, gerade, g, 0, 2);
        Heraus(bild, ungerade, g, 1, 2);
        h.Erzeuge(2 * W, Hs, 2 * W, true);
        // The diagonal greens of the interleaved image are one mosaic pixel away in each
        // direction, so this table is refilled for 1.0, after the colour planes have used the one
        // for 2.0. The edge table stays, as neighbours of the same green are still two pixels
        // apart.
        if (mitTabellen)
            ErzeugeFlussTabelle(diagonalTabelle_, lambda, kappa, 2, 1, 1.0);
        Lauf(g, h, c, kappa, Anordnung::Gruen, maximum);
        Zurueck(g, gerade, bild, 0, 2);
        Zurueck(g, ungerade, bild, 1, 2);
    }
    fortschritt_ = nullptr;
    return 0;
}
