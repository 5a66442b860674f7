/*
 * Turns pairs of input rows into three colour planes, with plane 2 as green. Laufe drives each
 * run: it stores the arguments, computes the geometry, checks the plane sizes, resamples rows
 * through a kernel, smooths green, and then fills the missing colour rows from the finished green.
 * Start1 to Start4 only choose a geometry, a kernel and a row distance d, and these three must
 * agree with one another. The helpers share geo and the stored plane pointers, so they depend on
 * the geometry having been set first.
 */
#include "hffarbinterpolationc000.h"

#include <algorithm>
#include <cstring>

using Pixel = HFFarbinterpolationC000::Pixel;

namespace {

// The sum is formed in int, so two 16-bit samples cannot overflow it; the half is rounded down, so
// 3 and 4 give 3.
inline Pixel Mittel(int a, int b) { return static_cast<Pixel>((a + b) >> 1); }

}  // namespace

// Alignment to the phase's parities only; rows even, columns whole groups of 10, both shrunk
// into the input. zusatzGruppen groups fewer for kernels that read into the next group.
void HFFarbinterpolationC000::GeometrieAus(int zusatzGruppen, int werteJeGruppe, bool doppelt)
{
    const CBereich_Offset& b = *region;
    geo.eingabeZeilen = input->rows;
    geo.eingabeSpalten = input->columns;
    geo.eingabeZeilen2 = 2 * input->rows;
    geo.eingabeSpalten2 = 2 * input->columns;
    // Bit 0 of the offset selects the column parity and bit 1 the row parity. With firstColumn = 5
    // and bit 0 clear, sp starts at 4, lies before the region and moves to 6; with the bit set it
    // is 5 at once.
    int sp = b.firstColumn - b.firstColumn % 2 + (b.offset & 1);
    if (sp < b.firstColumn)
        sp += 2;
    int ze = b.firstRow - b.firstRow % 2 + ((b.offset >> 1) & 1);
    if (ze < b.firstRow)
        ze += 2;
    // Steps of 2 bring a negative start into the input without changing its parity.
    while (ze < 0)
        ze += 2;
    while (sp < 0)
        sp += 2;
    const int hoehe = b.lastRow - b.firstRow + 1, breite = b.lastColumn - b.firstColumn + 1;
    // The region bounds are inclusive, so columns 0 to 36 give a width of 37 and 30 usable
    // columns. The loops below may take these counts to zero or less when the start lies near or
    // past the input's edge; Laufe then writes nothing.
    int zeilen = hoehe - hoehe % 2, spalten = breite - breite % 10;
    while (ze + zeilen > geo.eingabeZeilen)
        zeilen -= 2;
    while (sp + spalten > geo.eingabeSpalten)
        spalten -= 10;
    spalten -= 10 * zusatzGruppen;
    geo.ersteZeile = ze;
    geo.ersteSpalte = sp;
    geo.zeilen = zeilen;
    geo.spalten = spalten;
    geo.ebeneZeilen = plane1->rows;
    geo.W = plane1->columns;
    geo.W2 = 2 * plane1->columns;
    // The doubled form places input rows at every second plane row with none after the last: 10
    // input rows give R = 19, with samples in rows 0, 2 and so on to 18.
    geo.R = doppelt ? 2 * zeilen - 1 : zeilen;
    // werteJeGruppe must equal the number of values the run's kernel writes per group, as w is
    // where mirroring starts: 30 columns at 4 values give w = 12.
    geo.w = spalten > 0 ? spalten / 10 * werteJeGruppe : 0;
}

int HFFarbinterpolationC000::InitGeometrie1()
{
    GeometrieAus(0, 4, false);
    return 0;
}

int HFFarbinterpolationC000::InitGeometrie2()
{
    // ZeilenKern8 reads samples 10 and 11 of a group, which belong to the next one, so one group
    // is given up to keep the last read inside the counted columns.
    GeometrieAus(1, 8, true);
    return 0;
}

int HFFarbinterpolationC000::InitGeometrie3()
{
    GeometrieAus(0, 2, false);
    return 0;
}

int HFFarbinterpolationC000::InitGeometrie4()
{
    GeometrieAus(0, 4, true);
    return 0;
}

// Position w + j takes w - 1 - j; a source left of column 0 is column 0.
void HFFarbinterpolationC000::Spiegeln(Pixel* zeile) const
{
    // With w = 12 and W = 15, positions 12, 13 and 14 take 11, 10 and 9. Sources are always below
    // w, so no mirrored value is read back.
    for (int j = 0; geo.w + j < geo.W; ++j)
        zeile[geo.w + j] = zeile[std::max(geo.w - 1 - j, 0)];
}

template <int Werte, class Gruppe>
void HFFarbinterpolationC000::Gruppen(const Pixel* zeile, Pixel* a, Pixel* b, Gruppe gruppe)
{
    const int gruppen = geo.spalten > 0 ? geo.spalten / 10 : 0;
    for (int g = 0; g < gruppen; ++g, zeile += 10, a += Werte, b += Werte)
        gruppe(zeile, a, b);
    if (randErgaenzung) {
        // The loop has moved a and b past the last group, so both are set back to the row start
        // that Spiegeln expects.
        Spiegeln(a - Werte * gruppen);
        Spiegeln(b - Werte * gruppen);
    }
}

int HFFarbinterpolationC000::ZeilenKern2(const Pixel* zeile, Pixel* a, Pixel* b)
{
    // Even samples hold one colour and odd samples the other. Averaging 4 with 6 and 5 with 7
    // places values at 5 and 6, so each colour is sampled evenly, 5 input samples apart.
    Gruppen<2>(zeile, a, b, [](const Pixel* p, Pixel* x, Pixel* y) {
        x[0] = p[0];
        x[1] = Mittel(p[4], p[6]);
        y[0] = p[1];
        y[1] = Mittel(p[5], p[7]);
    });
    return 0;
}

int HFFarbinterpolationC000::ZeilenKern4(const Pixel* zeile, Pixel* a, Pixel* b)
{
    // Four values per 10 samples call for steps of 2.5, approximated here by positions 0, 3, 5, 8
    // for x and 1, 3, 6, 8 for y.
    Gruppen<4>(zeile, a, b, [](const Pixel* p, Pixel* x, Pixel* y) {
        x[0] = p[0];
        x[1] = Mittel(p[2], p[4]);
        x[2] = Mittel(p[4], p[6]);
        x[3] = p[8];
        y[0] = p[1];
        y[1] = p[3];
        y[2] = Mittel(p[5], p[7]);
        y[3] = Mittel(p[7], p[9]);
    });
    return 0;
}

int HFFarbinterpolationC000::ZeilenKern8(const Pixel* zeile, Pixel* a, Pixel* b)
{
    Gruppen<8>(zeile, a, b, [](const Pixel* p, Pixel* x, Pixel* y) {
        x[0] = p[0];
        // The nested mean weights the samples 1 to 3, which puts the value at position 1.5: p[0] =
        // 100 and p[2] = 200 give 150 first, then 175.
        x[1] = Mittel(p[2], Mittel(p[0], p[2]));
        x[2] = Mittel(p[2], p[4]);
        x[3] = p[4];
        x[4] = Mittel(p[4], p[6]);
        x[5] = Mittel(p[6], Mittel(p[6], p[8]));
        x[6] = p[8];
        x[7] = Mittel(p[8], p[10]);
        y[0] = p[1];
        y[1] = Mittel(p[1], p[3]);
        y[2] = p[3];
        y[3] = Mittel(p[5], Mittel(p[3], p[5]));
        y[4] = Mittel(p[5], p[7]);
        y[5] = p[7];
        y[6] = Mittel(p[7], p[9]);
        y[7] = Mittel(p[9], Mittel(p[9], p[11]));
    });
    return 0;
}

int HFFarbinterpolationC000::FarbdifferenzInterpolation(Pixel* x, const Pixel* g, int d)
{
    // Rows 0 and 2d hold samples and row d is written: the mean colour difference of the outer
    // rows is added to the green of the middle one. Colours 100 and 120 over greens 90 and 100
    // give 15, and with green 95 the result is 110.
    const std::ptrdiff_t a = static_cast<std::ptrdiff_t>(d) * geo.W, b = 2 * a;
    for (int c = 0; c < geo.W; ++c)
        x[a + c] = Klemme(((x[c] + x[b + c] - g[b + c] - g[c]) >> 1) + g[a + c]);
    return 0;
}

// Row k from row k + d, or row k + d from row k, by the colour difference to green.
namespace {
// gx is the green of the source row and gz that of the target row: x = 500, gx = 450 and gz = 470
// give 520. The clamp comes in as a callable because Klemme is a protected member.
template <class F>
void Rand(Pixel* ziel, const Pixel* x, const Pixel* gx, const Pixel* gz, int W, F klemme)
{
    for (int c = 0; c < W; ++c)
        ziel[c] = klemme(x[c] - gx[c] + gz[c]);
}
}  // namespace

int HFFarbinterpolationC000::RandzeileOben1(Pixel* x, const Pixel* g)
{
    // Here x is the row to be filled and the samples lie below it; in the Unten variants x is the
    // sample row and the row below is filled.
    Rand(x, x + geo.W, g + geo.W, g, geo.W, [this](int v) { return Klemme(v); });
    return 0;
}

int HFFarbinterpolationC000::RandzeileUnten1(Pixel* x, const Pixel* g)
{
    Rand(x + geo.W, x, g, g + geo.W, geo.W, [this](int v) { return Klemme(v); });
    return 0;
}

int HFFarbinterpolationC000::RandzeileOben2(Pixel* x, const Pixel* g)
{
    Rand(x, x + geo.W2, g + geo.W2, g, geo.W, [this](int v) { return Klemme(v); });
    return 0;
}

int HFFarbinterpolationC000::RandzeileUnten2(Pixel* x, const Pixel* g)
{
    Rand(x + geo.W2, x, g, g + geo.W2, geo.W, [this](int v) { return Klemme(v); });
    return 0;
}

int HFFarbinterpolationC000::ZwischenzeilenMittel(Pixel* z1, Pixel* z2, Pixel* z3)
{
    // Reads the rows directly above and below, so both must already be final in all three planes.
    for (Pixel* z : {z1, z2, z3})
        for (int c = 0; c < geo.W; ++c)
            z[c] = Mittel(z[c - geo.W], z[c + geo.W]);
    return 0;
}

int HFFarbinterpolationC000::ZeigerEingabe()
{
    eingabeZeiger = input->pixels + static_cast<std::ptrdiff_t>(geo.ersteZeile) * input->columns + geo.ersteSpalte;
    eingabeEnde = eingabeZeiger + static_cast<std::ptrdiff_t>(geo.zeilen) * input->columns;
    zeile1 = plane1->pixels;
    zeile2 = plane2->pixels;
    zeile3 = plane3->pixels;
    return 0;
}

int HFFarbinterpolationC000::ZeigerAusgabe(int n)
{
    zeile1 = plane1->pixels;
    zeile2 = plane2->pixels;
    zeile3 = plane3->pixels;
    ende = Zeile(plane1, geo.R - n);
    return 0;
}

int HFFarbinterpolationC000::ZeigerZwischenzeilen()
{
    zeile1 = Zeile(plane1, 1);
    zeile2 = Zeile(plane2, 1);
    zeile3 = Zeile(plane3, 1);
    // Only plane 1 needs an end, as the three cursors move in step. With R = 19 the rows 1, 3 and
    // so on to 17 are visited.
    ende = Zeile(plane1, geo.R - 1);
    return 0;
}

int HFFarbinterpolationC000::ZeilenGlaettung(Pixel* zeile)
{
    // Without an inner position there is nothing to smooth; the first and last of the w values are
    // never changed.
    if (geo.w < 3)
        return 0;
    int links = zeile[0];
    for (int i = 1; i < geo.w - 1; ++i) {
        const int mitte = zeile[i];
        zeile[i] = static_cast<Pixel>((links + 2 * mitte + zeile[i + 1]) >> 2);
        // Keeps the value from before smoothing for the next step. For 10, 20, 40 the middle
        // becomes 22, yet its right neighbour is still computed with 20.
        links = mitte;
    }
    return 0;
}

int HFFarbinterpolationC000::VertikalGlaettung(const Pixel* oben, Pixel* zeile, const Pixel* unten)
{
    for (int c = 0; c < Spalten(); ++c)
        zeile[c] = static_cast<Pixel>((oben[c] + 2 * zeile[c] + unten[c]) >> 2);
    return 0;
}

int HFFarbinterpolationC000::SetzeMaximum(const int* wert)
{
    // Sets the upper bound used by Klemme, and so affects only values built from colour
    // differences.
    obereGrenze = *wert;
    return 0;
}

int HFFarbinterpolationC000::HoleMaximum(int* wert)
{
    *wert = obereGrenze;
    return 0;
}

int HFFarbinterpolationC000::SetzeRandErgaenzung(const int* wert)
{
    randErgaenzung = *wert != 0;
    return 0;
}

int HFFarbinterpolationC000::HoleRandErgaenzung(int* wert)
{
    *wert = randErgaenzung ? 1 : 0;
    return 0;
}

int HFFarbinterpolationC000::Laufe(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                   I2Matrix& ebene2, I2Matrix& ebene3, int (HFFarbinterpolationC000::*geometrie)(),
                                   Kern kern, int d)
{
    // The arguments are kept by address, not copied, because the geometry functions and cursors
    // take no parameters for them.
    region = &bereich;
    input = &eingabe;
    plane1 = &ebene1;
    plane2 = &ebene2;
    plane3 = &ebene3;
    (this->*geometrie)();
    const int R = geo.R, W = geo.W;
    // R and W come from the geometry call above, so this check cannot move before it. Plane 1
    // needs no column comparison because W is its own width.
    if (ebene2.columns != W || ebene3.columns != W || ebene1.rows < R || ebene2.rows < R || ebene3.rows < R ||
        W < geo.w)
        return 1;
    // An empty region is not an error, hence 0 and not 1.
    if (R < 2 || geo.w <= 0)
        return 0;
    ZeigerEingabe();

    // A: the even input row of a pair gives plane 1 and green at row k, the odd one green and
    // plane 3 at row k + d.
    const std::ptrdiff_t s = eingabe.columns;
    // Two input rows become 2 * d plane rows: with d = 2 the second pair starts at plane row 4.
    for (int k = 0; eingabeZeiger < eingabeEnde; eingabeZeiger += 2 * s, k += 2 * d) {
        (this->*kern)(eingabeZeiger, Zeile(plane1, k), Zeile(plane2, k));
        if (zeilenGlaettung)
            ZeilenGlaettung(Zeile(plane2, k));
        (this->*kern)(eingabeZeiger + s, Zeile(plane2, k + d), Zeile(plane3, k + d));
        if (zeilenGlaettung)
            ZeilenGlaettung(Zeile(plane2, k + d));
    }

    // B: each green row with green rows d above and below, top down; its unsmoothed copy goes
    // to a colour-plane row that phase C fills later, so the next row sees unsmoothed values.
    if (vertikalGlaettung) {
        const std::size_t bytes = static_cast<std::size_t>(Spalten()) * sizeof(Pixel);
        const Pixel* oben = Zeile(plane2, 0);
        // The first and last green rows lack a neighbour on one side and stay as they are.
        for (int r = d; r + d <= R - 1; r += d) {
            Pixel* zeile = Zeile(plane2, r);
            // Rows at multiples of 2 * d hold samples in plane 1, so plane 3 is free there, and
            // the other way round for the rest. With d = 2, row 2 is saved in plane 1 and row 4 in
            // plane 3.
            Pixel* kopie = Zeile(r % (2 * d) == 0 ? plane3 : plane1, r);
            std::memcpy(kopie, zeile, bytes);
            VertikalGlaettung(oben, zeile, Zeile(plane2, r + d));
            oben = kopie;
        }
    }

    // C: the colour rows without samples by colour differences to green.
    if (d == 1) {
        // Plane 3 has no samples in row 0 and plane 1 none in row R - 1, so each gets that row
        // from its single neighbour. This phase must follow the green smoothing, as it reads the
        // final green and overwrites the saved copies.
        RandzeileOben1(Zeile(plane3, 0), Zeile(plane2, 0));
        for (int k = 0; k < R - 2; k += 2) {
            FarbdifferenzInterpolation(Zeile(plane1, k), Zeile(plane2, k), 1);
            FarbdifferenzInterpolation(Zeile(plane3, k + 1), Zeile(plane2, k + 1), 1);
        }
        RandzeileUnten1(Zeile(plane1, R - 2), Zeile(plane2, R - 2));
    } else {
        RandzeileOben2(Zeile(plane3, 0), Zeile(plane2, 0));
        for (int k = 0; k < R - 4; k += 4) {
            FarbdifferenzInterpolation(Zeile(plane1, k), Zeile(plane2, k), 2);
            FarbdifferenzInterpolation(Zeile(plane3, k + 2), Zeile(plane2, k + 2), 2);
        }
        // R - 3 is the last sample row of plane 1, and the call fills row R - 1: with R = 19, row
        // 16 supplies row 18.
        RandzeileUnten2(Zeile(plane1, R - 3), Zeile(plane2, R - 3));
        // D: the rows between.
        for (ZeigerZwischenzeilen(); zeile1 < ende; zeile1 += geo.W2, zeile2 += geo.W2, zeile3 += geo.W2)
            ZwischenzeilenMittel(zeile1, zeile2, zeile3);
    }

    // E: rows below the block mirror the block's last rows (a source above row 0 is row 0).
    if (randErgaenzung)
        for (I2Matrix* e : {plane1, plane2, plane3})
            for (int i = 0; R + i < e->rows && R + i < plane1->rows; ++i)
                std::memcpy(Zeile(e, R + i), Zeile(e, std::max(R - 1 - i, 0)), static_cast<std::size_t>(W) * sizeof(Pixel));
    return 0;
}

int HFFarbinterpolationC000::Start1(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                    I2Matrix& ebene2, I2Matrix& ebene3)
{
    // Calls through these member pointers are dispatched virtually, so a derived class that
    // overrides the geometry or the kernel has its own version run.
    return Laufe(bereich, eingabe, ebene1, ebene2, ebene3, &HFFarbinterpolationC000::InitGeometrie1,
                 &HFFarbinterpolationC000::ZeilenKern4, 1);
}

int HFFarbinterpolationC000::Start2(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                    I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe(bereich, eingabe, ebene1, ebene2, ebene3, &HFFarbinterpolationC000::InitGeometrie2,
                 &HFFarbinterpolationC000::ZeilenKern8, 2);
}

int HFFarbinterpolationC000::Start3(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                    I2Matrix& ebene2, I2Matrix& ebene3)
{
    return Laufe(bereich, eingabe, ebene1, ebene2, ebene3, &HFFarbinterpolationC000::InitGeometrie3,
                 &HFFarbinterpolationC000::ZeilenKern2, 1);
}

int HFFarbinterpolationC000::Start4(const CBereich_Offset& bereich, const I2Matrix& eingabe, I2Matrix& ebene1,
                                    I2Matrix& ebene2, I2Matrix& ebene3)
{
    // The kernel of Start1 with d = 2: the same values along the row, but an interpolated row
    // between each two input rows.
    return Laufe(bereich, eingabe, ebene1, ebene2, ebene3, &HFFarbinterpolationC000::InitGeometrie4,
                 &HFFarbinterpolationC000::ZeilenKern4, 2);
}
