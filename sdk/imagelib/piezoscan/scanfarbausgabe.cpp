/*
 * Turns the four colour planes of a scan into red, green and blue results. On the fusing paths the
 * two greens are merged and smoothed first, and red and blue are then corrected against that
 * green; the averaging path takes the mean green and leaves red and blue uncorrected. One template
 * kernel serves both in-place and separate-output correction, and it gets a row length per plane
 * so that full planes and region-sized planes can be mixed. Green has to be finished before red
 * and blue because it is their guide. Misfitting planes give -1, while a failed allocation leaves
 * as a thrown int 2.
 */
#include "piezoscan/scanfarbausgabe.h"

#include "piezoscan/scanebenen.h"
#include "core/arbeitsspeicher.h"
#include "core/cbereich.h"
#include "core/i2matrix.h"
#include "core/bildhilfen.h"
#include "filters/ckrmgltfilter000.h"
#include "core/gaussfilter000.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

using scanebenen::Belegt;
using scanebenen::GleichGross;
using scanebenen::Innen;
using scanebenen::RegionGross;

// Both bounds belong to the region, hence the + 1: rows 3 to 7 are 5 rows.
int Zeilen(const CBereich& b)
{
    return b.lastRow - b.firstRow + 1;
}

int Spalten(const CBereich& b)
{
    return b.lastColumn - b.firstColumn + 1;
}

// Offset of the region's first pixel, counted in the plane's own row length: row 2, column 5 in a
// plane of 100 columns gives 205. The widening comes before the product so that it is not formed
// in int.
std::ptrdiff_t Start(const CBereich& b, const I2Matrix& e)
{
    return static_cast<std::ptrdiff_t>(b.firstRow) * e.columns + b.firstColumn;
}

// Selects at compile time what holds a pixel at its own value in Korrigiere: the green's curvature
// behind a gate, the same without the gate, or the curvature of colour minus green.
enum class Gewicht { Schwelle, Ohne, Farbdifferenz };

// Green-guided correction over rows and columns 2 .. size - 3 of an h x w window. c, g and aus
// point at the window's first pixel with their own row lengths; with aus == c the corrected
// values above and to the left are read back (in place).
template <Gewicht Art>
void Korrigiere(int h, int w, const std::uint16_t* c, std::ptrdiff_t cz, const std::uint16_t* g, std::ptrdiff_t gz,
                std::uint16_t* aus, std::ptrdiff_t az, int maximum, int s)
{
    // Shifting by a negative or too large count would be undefined. A green curvature is at most
    // 131070, so even shifted by 30 it fits into 64 bits.
    const int schub = std::clamp(s, 0, 30);
    for (int y = 2; y < h - 2; ++y) {
        const std::uint16_t* cp = c + y * cz;
        const std::uint16_t* gp = g + y * gz;
        std::uint16_t* ap = aus + y * az;
        for (int x = 2; x < w - 2; ++x) {
            const std::int64_t cw = cp[x], gw = gp[x];
            // Neighbours are read two cells away, which is why the loops keep two rows and columns
            // clear on each side. A window less than five cells high or wide has no pixel to
            // correct.
            const std::int64_t co = cp[x - 2 * cz], cu = cp[x + 2 * cz], cl = cp[x - 2], cr = cp[x + 2];
            const std::int64_t go = gp[x - 2 * gz], gu = gp[x + 2 * gz], gl = gp[x - 2], gr = gp[x + 2];
            const std::int64_t ch = std::abs(2 * cw - cr - cl), cv = std::abs(2 * cw - cu - co);
            const std::int64_t gh = std::abs(2 * gw - gr - gl), gv = std::abs(2 * gw - gu - go);
            // The direction with the smaller colour curvature is taken, and a tie goes to the
            // horizontal. Green is then judged along this same direction, even if it is smoother
            // along the other one.
            const bool senkrecht = cv < ch;
            const std::int64_t ck = senkrecht ? cv : ch;
            const std::int64_t gk = senkrecht ? gv : gh;
            const std::int64_t na = senkrecht ? cu : cr, nb = senkrecht ? co : cl;
            const std::int64_t ma = senkrecht ? gu : gr, mb = senkrecht ? go : gl;
            std::int64_t gewicht;
            bool an;
            if constexpr (Art == Gewicht::Farbdifferenz) {
                gewicht = std::abs(2 * (cw - gw) - (na - ma) - (nb - mb));
                // The sum is the divisor of the blend below, so the pixel has to be passed through
                // when it is zero.
                an = gewicht + ck > 0;
            } else if constexpr (Art == Gewicht::Schwelle) {
                gewicht = gk;
                // With s = 2 and a green curvature of 30, the colour curvature must exceed 120
                // before the pixel is touched.
                an = (gk << schub) < ck && gk + ck > 0;
            } else {
                gewicht = gk;
                an = gk + ck > 0;
            }
            // Blends the pixel with an estimate, green plus the mean colour difference of the two
            // neighbours. With the green's curvature as weight: cw = 100 between colour neighbours
            // of 200, green flat at 150, gives ck = 200, weight 0 and estimate 150 + 50, so the
            // pixel becomes 200. If green dips in the same way, 100 between 200s, the estimate is
            // 100 and the pixel stays.
            std::int64_t v = cw;
            if (an)
                v = (cw * gewicht + ck * (gw + ((na + nb - ma - mb) >> 1))) / (gewicht + ck);
            // The added colour difference can carry the estimate below 0 or above maximum. maximum
            // itself must lie in 0 .. 65535 for the clamp and the 16-bit cast to be meaningful.
            ap[x] = static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, maximum));
        }
    }
}

// The output's first two and last two rows and columns from the colour plane's region.
void KopiereRahmen(int h, int w, const std::uint16_t* c, std::ptrdiff_t cz, std::uint16_t* aus)
{
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* q = c + y * cz;
        std::uint16_t* z = aus + static_cast<std::ptrdiff_t>(y) * w;
        // With fewer than five rows this holds for each row, so a window without an interior is
        // copied whole.
        if (y < 2 || y >= h - 2) {
            std::memcpy(z, q, static_cast<std::size_t>(w) * sizeof *z);
            continue;
        }
        // In narrow windows these columns coincide or fall outside: w = 1 yields 0, 1, -1, 0, of
        // which only 0 passes the test.
        for (int x : {0, 1, w - 2, w - 1})
            if (x >= 0 && x < w)
                z[x] = q[x];
    }
}

// The colour is addressed inside its larger plane, whereas green and output have the region's size
// and start at pixel 0. Correction writes the interior and KopiereRahmen the remaining border, so
// together they fill the output.
template <Gewicht Art>
int KorrigiereInAusgabe(const CBereich* b, int maximum, int s, const I2Matrix* farbe, const I2Matrix* gruen,
                        I2Matrix* aus)
{
    if (!Innen(b, farbe) || !RegionGross(b, gruen) || !RegionGross(b, aus))
        return -1;
    const int h = Zeilen(*b), w = Spalten(*b);
    const std::uint16_t* c = farbe->pixels + Start(*b, *farbe);
    Korrigiere<Art>(h, w, c, farbe->columns, gruen->pixels, w, aus->pixels, w, maximum, s);
    KopiereRahmen(h, w, c, farbe->columns, aus->pixels);
    return 0;
}

// Selects how red and blue are corrected. MitSchwelle001 shares the gated correction of
// MitSchwelle and differs in the smoothing filter.
enum class Ausgabe { NachGruen, NachFarbdifferenz, MitSchwelle, MitSchwelle001 };

// tmp carries the unsmoothed green, red and blue in turn, and each is smoothed from there into its
// output plane. This saves a temporary per colour but fixes the order of the steps.
int ErzeugeGeglaettetesRGB(Ausgabe art, const CBereich* b, int maximum, int s, int filter, I2Matrix* r,
                           I2Matrix* gr, I2Matrix* gb, I2Matrix* bl, I2Matrix* rotAus, I2Matrix* gruenAus,
                           I2Matrix* blauAus)
{
    if (!Innen(b, r) || !Innen(b, gr) || !Innen(b, gb) || !Innen(b, bl) || !RegionGross(b, rotAus) ||
        !RegionGross(b, gruenAus) || !RegionGross(b, blauAus))
        return -1;
    ArbeitsEbenen t;
    // Lack of memory is thrown as an int, not returned as -1, so a caller has to catch it.
    if (!t.Anlegen(1, gruenAus->rows, gruenAus->columns))
        throw 2;
    I2Matrix& tmp = t[0];
    CKrmGltFilter000 f000;
    CKrmGltFilter001 f001;
    f001.Verschiebung = filter;
    CKrmGltFilter000& glaetten = art == Ausgabe::MitSchwelle001 ? f001 : f000;
    auto korrigiere = [&](const I2Matrix* farbe) {
        switch (art) {
        case Ausgabe::NachGruen:
            return KorrigiereMitGruenReferenzAusgabe(b, maximum, farbe, gruenAus, &tmp);
        case Ausgabe::NachFarbdifferenz:
            return KorrigiereMitFarbdifferenz(b, maximum, farbe, gruenAus, &tmp);
        default:
            return KorrigiereMitGruenReferenzSchwelle(b, maximum, s, farbe, gruenAus, &tmp);
        }
    };
    // gruenAus serves as the buffer for the mean that the fusion also delivers. That mean is not
    // used here; the smoothed fusion replaces it in the next step.
    int ergebnis = FusioniereGruenNachGlaettung(b, gr, gb, &tmp, gruenAus);
    glaetten.Start(&tmp, gruenAus);
    // From here on gruenAus is the guide and must stay unchanged until blue is corrected. std::min
    // keeps an earlier -1 when later steps return 0.
    ergebnis = std::min(ergebnis, korrigiere(r));
    glaetten.Start(&tmp, rotAus);
    ergebnis = std::min(ergebnis, korrigiere(bl));
    glaetten.Start(&tmp, blauAus);
    return ergebnis;
}

// The mean is written into the caller's gb before the region is taken from it. gr is tested only
// by comparison with gb, so a null gr gives -1 while the unaveraged gb still reaches gruenAus.
int MittleGruen(const CBereich* b, I2Matrix* r, const I2Matrix* gr, I2Matrix* gb, I2Matrix* bl, I2Matrix* rotAus,
                I2Matrix* gruenAus, I2Matrix* blauAus, bool glaetten)
{
    if (!Innen(b, r) || !Innen(b, gb) || !Innen(b, bl) || !RegionGross(b, rotAus) || !RegionGross(b, gruenAus) ||
        !RegionGross(b, blauAus))
        return -1;
    // Greens of different sizes are not averaged: reported, the rest still runs.
    const int ergebnis = GleichGross(gr, gb) ? BildMittelung(gr, gb) : -1;
    if (glaetten) {
        CKrmGltFilter000 f;
        f.StartBereich(b, r, rotAus);
        f.StartBereich(b, gb, gruenAus);
        f.StartBereich(b, bl, blauAus);
    } else {
        b->BereichCopyI2(*r, *rotAus);
        b->BereichCopyI2(*gb, *gruenAus);
        b->BereichCopyI2(*bl, *blauAus);
    }
    return ergebnis;
}

} // namespace

// Works in place on g1: the neighbours above and to the left are already fused when they enter the
// curvature, while g2 is only read. The order of the loops therefore influences the result.
int FusioniereGruenNachKruemmung(const CBereich* b, I2Matrix* g1, const I2Matrix* g2)
{
    if (!Innen(b, g1) || !GleichGross(g1, g2))
        return -1;
    const std::ptrdiff_t z = g1->columns;
    // Keeps the four direct neighbours inside the plane. For a plane of 10 rows and region rows 0
    // to 9, y0 = 1 and ny = min(10, 8), so rows 1 to 8 are fused. Very small planes give a count
    // of zero or less and the loops do nothing.
    const int y0 = std::max(1, b->firstRow), x0 = std::max(1, b->firstColumn);
    const int ny = std::min(Zeilen(*b), g1->rows - y0 - 1);
    const int nx = std::min(Spalten(*b), g1->columns - x0 - 1);
    for (int y = y0; y < y0 + ny; ++y) {
        std::uint16_t* p = g1->pixels + y * z;
        const std::uint16_t* q = g2->pixels + y * z;
        for (int x = x0; x < x0 + nx; ++x) {
            const std::int64_t a = p[x], c = q[x];
            const std::int64_t l1 = std::abs(4 * a - p[x - z] - p[x - 1] - p[x + 1] - p[x + z]);
            const std::int64_t l2 = std::abs(4 * c - q[x - z] - q[x - 1] - q[x + 1] - q[x + z]);
            // Crosswise weights favour the smoother green: a = 100 with curvature 300 and c = 200
            // with curvature 100 give (100 * 100 + 200 * 300) / 400 = 175. Two flat spots would
            // divide by zero and take the mean instead.
            p[x] = static_cast<std::uint16_t>(l1 + l2 < 1 ? (a + c) >> 1 : (a * l2 + c * l1) / (l1 + l2));
        }
    }
    return 0;
}

// fused and mean first hold the smoothed greens and are then overwritten pixel by pixel with the
// results, so no further planes are needed for the smoothing.
int FusioniereGruenNachGlaettung(const CBereich* b, const I2Matrix* g1, const I2Matrix* g2, I2Matrix* fused,
                                 I2Matrix* mean)
{
    if (!Innen(b, g1) || !Innen(b, g2) || !RegionGross(b, fused) || !RegionGross(b, mean))
        return -1;
    ArbeitsEbenen t;
    const I2Matrix* a = g1;
    const I2Matrix* c = g2;
    // Planes larger than the region are cut to it first.
    if (!RegionGross(b, g1) || !RegionGross(b, g2)) {
        if (!t.Anlegen(2, fused->rows, fused->columns))
            throw 2;
        b->BereichCopyI2(*g1, t[0]);
        b->BereichCopyI2(*g2, t[1]);
        a = &t[0];
        c = &t[1];
    }
    GaussFilter000 gauss;
    // The filter reports success as 1, unlike the functions here, which use 0.
    if (gauss.Start(1, *a, *fused) != 1 || gauss.Start(1, *c, *mean) != 1)
        return -1;
    const std::size_t n = static_cast<std::size_t>(fused->rows) * fused->columns;
    // One index runs through four planes, which is valid only because they now share the region's
    // size. Both smoothed values must be read before either cell is overwritten.
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t v1 = a->pixels[i], v2 = c->pixels[i];
        const std::int64_t d1 = std::abs(v1 - fused->pixels[i]), d2 = std::abs(v2 - mean->pixels[i]);
        const std::int64_t m = (v1 + v2) >> 1;
        // The green nearer to its smoothed value counts more: v1 = 100 at distance 10 and v2 = 120
        // at distance 30 give (10 * 120 + 100 * 30) / 40 = 105.
        fused->pixels[i] = static_cast<std::uint16_t>(d1 + d2 < 1 ? m : (d1 * v2 + v1 * d2) / (d1 + d2));
        mean->pixels[i] = static_cast<std::uint16_t>(m);
    }
    return 0;
}

// Source and target are the same pointer, so the two-cell border keeps its values without a frame
// copy. The planes may differ in size, since each brings its own start and row length.
int KorrigiereMitGruenReferenz(const CBereich* b, int maximum, int s, I2Matrix* farbe, const I2Matrix* gruen)
{
    if (!Innen(b, farbe) || !Innen(b, gruen))
        return -1;
    std::uint16_t* c = farbe->pixels + Start(*b, *farbe);
    Korrigiere<Gewicht::Schwelle>(Zeilen(*b), Spalten(*b), c, farbe->columns, gruen->pixels + Start(*b, *gruen),
                                  gruen->columns, c, farbe->columns, maximum, s);
    return 0;
}

int KorrigiereMitGruenReferenzSchwelle(const CBereich* b, int maximum, int s, const I2Matrix* farbe,
                                       const I2Matrix* gruen, I2Matrix* aus)
{
    return KorrigiereInAusgabe<Gewicht::Schwelle>(b, maximum, s, farbe, gruen, aus);
}

// The ungated kernel does not read the shift, so 0 is just a filler.
int KorrigiereMitGruenReferenzAusgabe(const CBereich* b, int maximum, const I2Matrix* farbe, const I2Matrix* gruen,
                                      I2Matrix* aus)
{
    return KorrigiereInAusgabe<Gewicht::Ohne>(b, maximum, 0, farbe, gruen, aus);
}

int KorrigiereMitFarbdifferenz(const CBereich* b, int maximum, const I2Matrix* farbe, const I2Matrix* gruen,
                               I2Matrix* aus)
{
    return KorrigiereInAusgabe<Gewicht::Farbdifferenz>(b, maximum, 0, farbe, gruen, aus);
}

int MittleGruenUndKopiere(const CBereich* b, I2Matrix* r, const I2Matrix* gr, I2Matrix* gb, I2Matrix* bl,
                          I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    return MittleGruen(b, r, gr, gb, bl, rotAus, gruenAus, blauAus, false);
}

int MittleGruenUndGlaette(const CBereich* b, I2Matrix* r, const I2Matrix* gr, I2Matrix* gb, I2Matrix* bl,
                          I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    return MittleGruen(b, r, gr, gb, bl, rotAus, gruenAus, blauAus, true);
}

int ErzeugeGeglaettetesRGBNachGruen(const CBereich* b, int maximum, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                    I2Matrix* bl, I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus)
{
    return ErzeugeGeglaettetesRGB(Ausgabe::NachGruen, b, maximum, 0, 0, r, gr, gb, bl, rotAus, gruenAus, blauAus);
}

int ErzeugeGeglaettetesRGBNachFarbdifferenz(const CBereich* b, int maximum, I2Matrix* r, I2Matrix* gr,
                                            I2Matrix* gb, I2Matrix* bl, I2Matrix* rotAus, I2Matrix* gruenAus,
                                            I2Matrix* blauAus)
{
    return ErzeugeGeglaettetesRGB(Ausgabe::NachFarbdifferenz, b, maximum, 0, 0, r, gr, gb, bl, rotAus, gruenAus,
                                  blauAus);
}

int ErzeugeGeglaettetesRGBMitSchwelle(const CBereich* b, int maximum, int s, I2Matrix* r, I2Matrix* gr,
                                      I2Matrix* gb, I2Matrix* bl, I2Matrix* rotAus, I2Matrix* gruenAus,
                                      I2Matrix* blauAus)
{
    return ErzeugeGeglaettetesRGB(Ausgabe::MitSchwelle, b, maximum, s, 0, r, gr, gb, bl, rotAus, gruenAus, blauAus);
}

// s is the gate shift of the colour correction, filter the shift handed to the smoothing filter;
// they act in different steps.
int ErzeugeGeglaettetesRGBMitSchwelle001(const CBereich* b, int maximum, int s, int filter, I2Matrix* r,
                                         I2Matrix* gr, I2Matrix* gb, I2Matrix* bl, I2Matrix* rotAus,
                                         I2Matrix* gruenAus, I2Matrix* blauAus)
{
    return ErzeugeGeglaettetesRGB(Ausgabe::MitSchwelle001, b, maximum, s, filter, r, gr, gb, bl, rotAus, gruenAus,
                                  blauAus);
}

// gb and gr change roles on the way: gb takes the fusion, gr takes its smoothed form and becomes
// the guide, and after that gb is free as scratch. Both original greens are lost.
int GlaetteScanFarbebenen(const CBereich* b, int maximum, int s, int filter, I2Matrix* r, I2Matrix* gr,
                          I2Matrix* gb, I2Matrix* bl)
{
    if (!Innen(b, r) || !Innen(b, gr) || !Innen(b, gb) || !Innen(b, bl))
        return -1;
    CKrmGltFilter001 f;
    f.Verschiebung = filter;
    int ergebnis = FusioniereGruenNachKruemmung(b, gb, gr);
    f.Start(gb, gr);
    for (I2Matrix* farbe : {r, bl}) {
        // The colour is corrected in its own plane first, then moved to gb so that the filter can
        // write the smoothed result back to where it came from.
        ergebnis = std::min(ergebnis, KorrigiereMitGruenReferenz(b, maximum, s, farbe, gr));
        // Gb is the scratch plane; a colour plane of another size is not copied into it.
        if (GleichGross(farbe, gb))
            std::memcpy(gb->pixels, farbe->pixels, static_cast<std::size_t>(gb->rows) * gb->columns * sizeof *gb->pixels);
        else
            ergebnis = -1;
        f.Start(gb, farbe);
    }
    return ergebnis;
}
