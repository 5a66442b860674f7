/*
 * Turns a Bayer mosaic into RGB or UYVY through six work planes that live in the object and are
 * reused from frame to frame. Start fills W[0] with the balanced mosaic, W[1] with green and W[2]
 * or W[3] with their difference; Folgeschritte then leaves the spread colour differences in W[3]
 * and W[5] and the green-green amount in W[4], which Farbschritt combines with W[1]. Ablauf picks
 * the filters, so a variant changes the path without a new Start. The maximum has to be set before
 * the LUT, because the 8-bit table is built for one maximum.
 */
#include "bmbildentwicklungc001.h"

#include "core/c3i1matrix.h"
#include "entwicklungshilfen.h"
#include "farbschrittindizes.h"
#include "farbschrittpaare.h"
#include "core/streifenlauf.h"
#include "filters/schachbrettfilter002.h"
#include "filters/schachbrettfilter003.h"
#include "filters/schachbrettfilter004.h"
#include "core/schachbrettdifferenzen.h"
#include "core/schachbrettfilter.h"
#include "core/weissabgleichmosaik.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// The chain's green-filter weights: kernel A centre, taps 0-11, shift, addend; kernel B centre,
// taps 0-11, shift (its addend stays 0). `a13` is the weight of kernel A's taps 1 and 3.
void SetzeKettenGewichte(SchachbrettFilter000& f, int a13)
{
    // With a13 = -2 the taps add up to -8 + 32 - 4 = 20, and with the centre 44 to 64 = 1 << 6, so
    // the shift divides out the whole weight. With -1 the sum is 66. Whoever changes a weight has
    // to check this sum against the shift.
    const int tapsA[12] = {-2, a13, -2, a13, 8, -1, 8, -1, 8, -1, 8, -1};
    f.kernA.zentrum = 44;
    std::copy(tapsA, tapsA + 12, f.kernA.gewicht);
    f.kernA.shift = 6;
    f.kernA.addend = 0;
    f.kernB.zentrum = 0;
    // Four taps of 10 and eight of -1 give 32 = 1 << 5, again matching the shift.
    for (int i = 0; i < 12; ++i)
        f.kernB.gewicht[i] = i < 4 ? 10 : -1;
    f.kernB.shift = 5;
}

// A plane copy, its rows in strips.
void KopiereInStreifen(const std::uint16_t* ein, std::uint16_t* aus, int rows, int columns)
{
    // Each strip copies only its rows y0 to y1 - 1, so strips never touch the same bytes. The
    // offsets are computed in size_t because zeile has that type.
    ZeilenStreifenLauf(0, rows, columns, kNsKopie, [&](int y0, int y1) {
        const std::size_t zeile = static_cast<std::size_t>(columns);
        std::memcpy(aus + y0 * zeile, ein + y0 * zeile, (y1 - y0) * zeile * sizeof(std::uint16_t));
    });
}

// The first three members steer the run; the four texts only feed HoleBeschreibung and have to be
// kept in step with them by hand.
const CAblauf kC001 = {CAblauf::Gruen::Filter000, CAblauf::Folge::Filter002, false,
                       "SchachbrettFilter000 = G+dG (=GG )", "SchachbrettFilter002 = F - GG ",
                       "SchachbrettFilter002 = G - GG (normaler Mittelwert) ", "Farbdifferenz  + Gruen (- G_GM)"};

}  // namespace

BMBildEntwicklungC001::BMBildEntwicklungC001()
{
    // The first row adds up to 1 and the other two to 0, so a grey pixel keeps its brightness and
    // gets no colour part.
    const double yuv[9] = {0.299, 0.587, 0.114, 0.5, -0.419, -0.081, -0.169, -0.331, 0.5};
    std::copy(yuv, yuv + 9, werte_.zweiteMatrix.elements);
}

BMBildEntwicklungC001::~BMBildEntwicklungC001()
{
    // The planes belong to the object for its whole life; no run releases them.
    for (I2Matrix& w : W)
        std::free(w.pixels);
}

const CAblauf& BMBildEntwicklungC001::Ablauf() const
{
    return kC001;
}

const std::uint16_t* BMBildEntwicklungC001::Tabelle8() const
{
    // A table counts only for the maximum it was built for. If it was built for 4095 and
    // SetzeParameter then sets 1023, this returns null and Start refuses with 1 until ErzeugeLut8
    // has run again.
    return lut8_ && lut8Maximum_ == werte_.maximum ? lut8_.get() : nullptr;
}

int BMBildEntwicklungC001::ErzeugeArbeitsbilder(int rows, int columns)
{
    int fehler = 0;
    for (I2Matrix& w : W) {
        // A plane of this size stays: every frame would otherwise fault its pages in anew.
        if (w.pixels && w.rows == rows && w.columns == columns)
            continue;
        // A zero result with a null plane counts as a failure too, unless the size itself is
        // empty. The loop goes on after a failure, so the result is a count.
        if (w.Create(rows, columns) != 0 || (!w.pixels && rows > 0 && columns > 0))
            ++fehler;
    }
    return fehler;
}

int BMBildEntwicklungC001::Start(const I2Matrix& ein, C3I1Matrix& aus)
{
    Schrittprotokoll protokoll(log_.get());
    protokoll.Beginne();
    const CAblauf& ablauf = Ablauf();
    // Everything is refused before a plane is allocated or written. The threshold path needs
    // format 0 on entry because it writes three bytes a pixel and leaves the format as it finds
    // it.
    if (!Tabelle8() || !ein.pixels || !aus.pixels || aus.rows != ein.rows || aus.columns != ein.columns ||
        aus.alphaState == 2 || (ablauf.mitSchwelle && aus.format != 0))
        return 1;
    if (ErzeugeArbeitsbilder(ein.rows, ein.columns) != 0)
        return 2;
    protokoll.Schritt("Create");
    // The white balance writes the copy as it reads the mosaic: one pass for both steps, logged
    // as the copy's. Without white values the plain copy.
    int ergebnis = WeissAbgleich01(ein, &W[0], werte_.maximum, werte_.weiss, BayerPhase(werte_.phase), werte_.schwarz);
    if (ergebnis == -1)
        KopiereInStreifen(ein.pixels, W[0].pixels, ein.rows, ein.columns);
    protokoll.Schritt("Copy");
    protokoll.Schritt("WeissAbgleich01");
    // No step is skipped when an earlier one returned nonzero: the argument of Zuerst is evaluated
    // in any case.
    Zuerst(ergebnis, Gruenfilterung());
    protokoll.Schritt("Gruenfilterung");
    const int gruen = GruenFlag(BayerPhase(werte_.phase));
    const bool differenzen1 = ablauf.folge == CAblauf::Folge::Differenzen1;
    // Differenzen1 takes these first differences into W[3], since W[2] is kept free there for the
    // second differences, which the spreading reads.
    Zuerst(ergebnis, BMGruenDifferenzen(&W[0], &W[1], differenzen1 ? &W[3] : &W[2], gruen, werte_.maximum));
    protokoll.Schritt("BM-Gruen-Differenzen");
    Zuerst(ergebnis, Folgeschritte(protokoll));
    Zuerst(ergebnis, Nachschritte(protokoll));
    Zuerst(ergebnis, ablauf.mitSchwelle ? RGBEntwicklungMitSchwelle(aus, werte_.maximum >> 16) : RGBEntwicklung(aus));
    protokoll.Schritt("RGBEntwicklung");
    return ergebnis;
}

int BMBildEntwicklungC001::Gruenfilterung()
{
    // Reads W[0] and writes the green plane W[1]; the parity flag comes from the Bayer phase and
    // tells the filter which checkerboard sites are green.
    const int gruen = GruenFlag(BayerPhase(werte_.phase));
    switch (Ablauf().gruen) {
    case CAblauf::Gruen::Filter000: {
        // Taps 1 and 3 of kernel A as 0 and 2 keep a flat field flat.
        SchachbrettFilter000 filter;
        SetzeKettenGewichte(filter, -2);
        return filter.Start(gruen, &W[0], &W[1]);
    }
    case CAblauf::Gruen::Filter003: {
        SchachbrettFilter003 filter;
        SetzeKettenGewichte(filter, -1);
        return filter.Start(gruen, &W[0], &W[1]);
    }
    // Reached by Filter00, the remaining choice.
    default:
        return SchachbrettFilter00(&W[0], &W[1], gruen);
    }
}

// Starts from the differences Start has left and ends, in each branch, with W[3] and W[5] holding
// the two colours and W[4] the green-green amount. The branches differ in filters and in the order
// in which planes are reused.
int BMBildEntwicklungC001::Folgeschritte(Schrittprotokoll& protokoll)
{
    const int phase = BayerPhase(werte_.phase);
    const int gruen = GruenFlag(phase);
    const int M = werte_.maximum;
    const CAblauf::Folge folge = Ablauf().folge;
    int ergebnis = 0;
    // One filter object serves both colours: phase names the site of one, 3 - phase that of the
    // other, pairing 0 with 3 and 1 with 2.
    const auto farbenSpreizen = [&](SchachbrettFilter002& filter) {
        Zuerst(ergebnis, filter.Start(phase, &W[2], &W[3]));
        Zuerst(ergebnis, filter.Start(3 - phase, &W[2], &W[5]));
        protokoll.Schritt("RB-Gruen-Mittelungen");
    };
    const auto gruenGruen = [&](I2Matrix& quelle) {
        Zuerst(ergebnis, SchachbrettFilter00(&quelle, &W[4], gruen));
        protokoll.Schritt("G-Gruen-Mittelungen");
    };
    switch (folge) {
    case CAblauf::Folge::Filter002:
    case CAblauf::Folge::Filter002Gruen00: {
        SchachbrettFilter002 filter;
        filter.InitKernA();
        filter.InitKernB();
        farbenSpreizen(filter);
        if (folge == CAblauf::Folge::Filter002Gruen00) {
            gruenGruen(W[2]);
        } else {
            // The same kernels run at the green sites here, whereas the Gruen00 choice replaces
            // them by the simple filter.
            Zuerst(ergebnis, filter.Start(gruen, &W[2], &W[4]));
            protokoll.Schritt("G-Gruen-Mittelungen");
        }
        break;
    }
    case CAblauf::Folge::Filter004Gruen00: {
        SchachbrettFilter004 filter;
        filter.InitKernA();
        filter.InitKernB();
        filter.InitZeiger();
        farbenSpreizen(filter);
        gruenGruen(W[2]);
        break;
    }
    case CAblauf::Folge::FarbeMitteln: {
        // The green amount is taken first, while W[2] still holds the untouched differences;
        // BMFarbeMitteln below works on the plane itself.
        gruenGruen(W[2]);
        // Each colour needs its own copy of the differences. W[0] can be overwritten because the
        // mosaic has been used up by now.
        KopiereInStreifen(W[2].pixels, W[0].pixels, W[2].rows, W[2].columns);
        Zuerst(ergebnis, BMFarbeMitteln(&W[0], 3 - phase));
        Zuerst(ergebnis, SchachbrettFilter00(&W[0], &W[5], 1 - gruen));
        protokoll.Schritt("B-Gruen-Mittelungen");
        Zuerst(ergebnis, BMFarbeMitteln(&W[2], phase));
        Zuerst(ergebnis, SchachbrettFilter00(&W[2], &W[3], 1 - gruen));
        protokoll.Schritt("R-Gruen-Mittelungen");
        break;
    }
    case CAblauf::Folge::Differenzen1: {
        // W[3] is read twice here, for the amount and for the second differences, before
        // farbenSpreizen overwrites it with a colour. Moving the spreading forward would destroy
        // its source.
        gruenGruen(W[3]);
        Zuerst(ergebnis, BMGruenDifferenzen1(&W[3], &W[4], &W[2], gruen, M));
        protokoll.Schritt("BM-Gruen-Differenzen1");
        // The spike limit is a quarter of the range, 1023 for a maximum of 4095, and the filter
        // has to run before the spreading carries a spike to its neighbours.
        Zuerst(ergebnis, BMGruenSchachbrettPikfilter00(&W[2], 1 - gruen, M / 4));
        protokoll.Schritt("BM-Gruen-SchachbrettPikfilter00");
        SchachbrettFilter004 filter;
        filter.InitKernA();
        filter.InitKernB();
        filter.InitZeiger();
        farbenSpreizen(filter);
        break;
    }
    }
    return ergebnis;
}

bool BMBildEntwicklungC001::PasstZuArbeitsbildern(const C3I1Matrix& aus) const
{
    // The colour steps can be called without Start, so the planes are checked here again. An empty
    // plane passes, a null one with a size does not.
    for (const I2Matrix& w : W)
        if (!w.pixels && w.rows > 0 && w.columns > 0)
            return false;
    return Tabelle8() && aus.pixels && aus.rows == W[1].rows && aus.columns == W[1].columns && aus.alphaState != 2;
}

template <bool uyvy>
void BMBildEntwicklungC001::Farbschritt(C3I1Matrix& aus, int schwelle) const
{
    FarbschrittQuelle q{W[1].pixels, W[3].pixels, W[4].pixels, W[5].pixels, schwelle, werte_.maximum, werte_.schwarz, {},
                        false, false};
    // The coefficients are filled in before q is handed to the two checks that choose how the
    // indices are computed.
    SchwarzwertKoeffizienten(werte_.farbmatrix, q.maximum, q.schwarz, q.c);
    q.spuren = FarbschrittInSpuren(q);
    q.paare = FarbschrittPaareMoeglich(q);
    const std::size_t n = W[1].rows > 0 && W[1].columns > 0
                              ? static_cast<std::size_t>(W[1].rows) * static_cast<std::size_t>(W[1].columns)
                              : 0;
    // The indices of a block, then its table look-ups while they are in the first-level cache;
    // the blocks run in strips, each pixel writing only its own bytes.
    constexpr std::size_t kBlock = 512;
    // Rounded up: 1300 pixels give 3 blocks, the last with 276 pixels. An empty plane gives none.
    const int bloecke = static_cast<int>((n + kBlock - 1) / kBlock);
    const std::uint16_t* const lut8 = Tabelle8();
    std::int32_t y[9];
    // Truncated to 1/1024 steps: 0.299, 0.587 and 0.114 become 306, 601 and 116, together 1023.
    for (int i = 0; i < 9; ++i)
        y[i] = static_cast<std::int32_t>(1024.0 * werte_.zweiteMatrix.elements[i]);
    const bool uyvySpuren = uyvy && UyvyInSpuren(y);
    ZeilenStreifenLauf(0, bloecke, static_cast<int>(kBlock), kNsStufe, [&](int b0, int b1) {
        // The index buffers lie on the stack of the strip, so strips running side by side share
        // none.
        std::int32_t rot[kBlock], gruen[kBlock], blau[kBlock];
        for (std::size_t von = static_cast<std::size_t>(b0) * kBlock; von < std::min(n, b1 * kBlock); von += kBlock) {
            const std::size_t m = std::min(kBlock, n - von);
            FarbschrittIndizes(q, von, m, rot, gruen, blau);
            // Two bytes a pixel for UYVY, three for RGB. As 512 is even, a UYVY pixel pair never
            // falls into two blocks.
            if (uyvy)
                FarbschrittUyvy(y, uyvySpuren, lut8, rot, gruen, blau, von, m, aus.pixels + 2 * von);
            else
                FarbschrittRgb(lut8, rot, gruen, blau, m, aus.pixels + 3 * von);
        }
    });
}

int BMBildEntwicklungC001::RGBEntwicklung(C3I1Matrix& aus)
{
    return aus.format == 11 ? RGBEntwicklungUYVY(aus) : RGBEntwicklungRGB(aus);
}

int BMBildEntwicklungC001::RGBEntwicklungMitSchwelle(C3I1Matrix& aus, int schwelle)
{
    if (!PasstZuArbeitsbildern(aus))
        return 1;
    Farbschritt<false>(aus, schwelle);
    return 0;
}

int BMBildEntwicklungC001::RGBEntwicklungRGB(C3I1Matrix& aus)
{
    if (!PasstZuArbeitsbildern(aus))
        return 1;
    // With -1 as the threshold even an amount of 0 exceeds it, so the threshold holds nothing
    // back.
    Farbschritt<false>(aus, -1);
    aus.format = 0;
    return 0;
}

int BMBildEntwicklungC001::RGBEntwicklungUYVY(C3I1Matrix& aus)
{
    if (!PasstZuArbeitsbildern(aus))
        return 1;
    Farbschritt<true>(aus, -1);
    aus.format = 11;
    return 0;
}

int BMBildEntwicklungC001::ErzeugeLut8()
{
    // The leading :: calls the free function; without it the member would call itself. Results
    // other than 0 and -2 leave the recorded maximum as it was.
    const int ergebnis = ::ErzeugeLut8(lut_, werte_.maximum, lut8_);
    if (ergebnis == 0 && werte_.maximum > 0)
        lut8Maximum_ = werte_.maximum;
    else if (ergebnis == -2)
        lut8Maximum_ = -1;
    return ergebnis;
}

int BMBildEntwicklungC001::SetzeBilder(const EntwicklungsBilder& bilder)
{
    lut_ = bilder.lut;
    // The result is dropped, so a table that could not be built shows only later, as 1 from Start.
    // The LUT pointer stays the caller's.
    ErzeugeLut8();
    return 0;
}

int BMBildEntwicklungC001::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    werte_.Setze(ints, doubles);
    return 0;
}

int BMBildEntwicklungC001::HoleBilder(EntwicklungsBilder& bilder) const
{
    bilder.lut = lut_;
    return 0;
}

int BMBildEntwicklungC001::HoleParameter(std::int32_t* ints, double* doubles) const
{
    werte_.Hole(ints, doubles);
    return 0;
}

int BMBildEntwicklungC001::HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const
{
    return EntwicklungsGrundwerte::HoleAnzahl(ints, doubles);
}

int BMBildEntwicklungC001::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    const CAblauf& a = Ablauf();
    const bool differenzen1 = a.folge == CAblauf::Folge::Differenzen1;
    // Ten cells are exactly enough for Differenzen1 without a gruenGruenText: 4 + 3 + 1 + 2.
    // Another cell needs both arrays enlarged. The label takes 19 characters, so texts beyond 60
    // are cut by snprintf.
    char zellen[10][80];
    int n = 0;
    const auto zelle = [&](const char* label, const char* inhalt) {
        std::snprintf(zellen[n++], sizeof zellen[0], "%-17s: %s", label, inhalt);
    };
    zelle("BM", "memcpy");
    zelle("BM", "Weissabgleich");
    zelle("Gruen", a.gruenText);
    zelle("BM   - GG", "SchachbrettDifferenz00 ");
    if (differenzen1) {
        zelle("BM   - GG", "SchachbrettFilter00 ");
        zelle("BM   - GG", "SchachbrettDifferenz01 ");
        zelle("BM   - GG", "SchachbrettPikfilter00 ");
    }
    zelle("Farbe   - Gruen", a.farbeText);
    if (a.gruenGruenText)
        zelle("BMGruen - Gruen", a.gruenGruenText);
    zelle("Farbe     1", a.farbe1Text);
    zelle("Farbe     2", "Transformation + LUT ");
    const char* schritte[10];
    // These pointers lead into the local cells and are valid only until this method returns.
    for (int i = 0; i < n; ++i)
        schritte[i] = zellen[i];
    VariantenBeschreibung(Klassenname(), "Schachbrettfilter(Gruen) + Kantenentsaettigung(Gruen-Gruen) ", schritte, n,
                          capacity, length, text);
    return 0;
}
