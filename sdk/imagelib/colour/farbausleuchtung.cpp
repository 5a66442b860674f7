// Chart illumination correction from the neutral knot patches.
#include "colour/farbausleuchtung.h"

#include "core/dmatrix.h"
#include "core/dvektor.h"
#include "core/farbtripelvektor.h"
#include "core/i2matrix.h"

#include <cmath>
#include <cstdint>

namespace {

double& Zelle(DMatrix& g, int r, int c)
{
    return g.elements[r * g.columns + c];
}

double Kanal(const FarbTripel& t, int k)
{
    return k == 0 ? t.x : (k == 1 ? t.y : t.z);
}

double& Kanal(FarbTripel& t, int k)
{
    return k == 0 ? t.x : (k == 1 ? t.y : t.z);
}

// Entries first .. first + count - 1 on the line through p and q.
int InterpoliereAbschnitt(DVektor& v, int erster, int p, int q, int anzahl)
{
    if (v.n < erster + anzahl || p >= v.n || q >= v.n)
        return -1;
    // Both ends are read before the loop, which may overwrite them; p and q must differ. With 10
    // at p = 0 and 16 at q = 3, entries 1 and 2 become 12 and 14, and an entry 4 beyond q becomes
    // 18.
    const double vp = v.elements[p], vq = v.elements[q];
    for (int t = erster; t < erster + anzahl; ++t)
        v.elements[t] = vp + (t - p) * (vq - vp) / (q - p);
    return 1;
}

// Runs a .. a + 3 through their ends, each where the vector holds the run's last entry.
void Laeufe(DVektor& v, int erster, int laeufe)
{
    for (int i = 0; i < laeufe; ++i) {
        const int a = erster + 3 * i;
        if (a + 3 < v.n)
            InterpoliereAbschnitt(v, a, a, a + 3, 4);
    }
}

void GlaetteKante10(DVektor& v)
{
    Laeufe(v, 0, 3);
}

void GlaetteKante14(DVektor& v)
{
    Laeufe(v, 0, 3);
    if (v.n > 13)
        InterpoliereAbschnitt(v, 9, 9, 13, 5);
}

// Knots 0, 3, ..., 3k; entry 3k + 4 extrapolated.
void GlaetteKante(DVektor& v, int k)
{
    // The last five entries lie on the line through 3k and 3k + 3. With k = 2 and 11 entries the
    // knots are 0, 3, 6 and 9, and entry 10 continues the line from 6 to 9.
    Laeufe(v, 0, k);
    InterpoliereAbschnitt(v, 3 * k, 3 * k, 3 * k + 3, 5);
}

// Knots 1, 4, ..., 3k + 4; entry 0 extrapolated.
void GlaetteKanteVersetzt(DVektor& v, int k)
{
    InterpoliereAbschnitt(v, 0, 1, 4, 5);
    Laeufe(v, 4, k);
}

int InterpoliereZeile(DMatrix& g, int zeile, int erste, int p, int q, int anzahl)
{
    if (erste + anzahl > g.columns)
        return -1;
    const double vp = Zelle(g, zeile, p), vq = Zelle(g, zeile, q);
    for (int t = erste; t < erste + anzahl; ++t)
        Zelle(g, zeile, t) = vp + (t - p) * (vq - vp) / (q - p);
    return 1;
}

int InterpoliereSpalte(DMatrix& g, int erste, int spalte, int p, int q, int anzahl)
{
    if (erste + anzahl > g.rows)
        return -1;
    const double vp = Zelle(g, p, spalte), vq = Zelle(g, q, spalte);
    for (int t = erste; t < erste + anzahl; ++t)
        Zelle(g, t, spalte) = vp + (t - p) * (vq - vp) / (q - p);
    return 1;
}

// A line of the grid out into a vector and back: rows (true) or columns.
void Hole(DMatrix& g, bool zeile, int index, int erste, int anzahl, DVektor& v)
{
    v.Create(anzahl);
    for (int t = 0; t < anzahl; ++t)
        v.elements[t] = zeile ? Zelle(g, index, erste + t) : Zelle(g, erste + t, index);
}

void Setze(DMatrix& g, bool zeile, int index, int erste, const DVektor& v)
{
    for (int t = 0; t < v.n; ++t)
        (zeile ? Zelle(g, index, erste + t) : Zelle(g, erste + t, index)) = v.elements[t];
}

// Takes a block out, fills its inside and writes it back.
void FuelleBlock(DMatrix& g, int z0, int z1, int s0, int s1)
{
    DMatrix block(z1 - z0 + 1, s1 - s0 + 1);
    for (int r = z0; r <= z1; ++r)
        for (int c = s0; c <= s1; ++c)
            Zelle(block, r - z0, c - s0) = Zelle(g, r, c);
    FuelleBlockInnen(block);
    for (int r = z0; r <= z1; ++r)
        for (int c = s0; c <= s1; ++c)
            Zelle(g, r, c) = Zelle(block, r - z0, c - s0);
}

// What tells the two charts apart, so that correction and maps each need one implementation. Only
// the first normAnzahl rows of normZellen count; the reference cell of the maps is separate.
struct Karte
{
    int zeilen, spalten;
    int (*flaeche)(DMatrix&);
    bool (*passt)(const FarbTripelVektor&, const FarbTripelVektor&);
    // The normalisation: measured / target over these cells.
    int normZellen[4][2];
    int normAnzahl;
    int kartenZeile, kartenSpalte;
};

bool Passt10x14(const FarbTripelVektor& t, const FarbTripelVektor& m)
{
    return t.count == 140 && m.count == 140;
}

bool Passt12x20(const FarbTripelVektor& t, const FarbTripelVektor& m)
{
    return t.count >= 240 && m.count >= 240;
}

const Karte k10x14{10, 14, GlaetteFlaeche10x14, Passt10x14, {{4, 4}}, 1, 4, 4};
const Karte k12x20{12, 20, GlaetteFlaeche12x20, Passt12x20, {{5, 9}, {5, 10}, {6, 9}, {6, 10}}, 4, 6, 10};

void ListeZuGitter(const Karte& k, const FarbTripelVektor& liste, int kanal, DMatrix& g)
{
    // The chart is numbered down its columns while the grid is stored by rows: in the 10 x 14
    // chart, cell (4, 4) is patch 4 + 10 * 4 = 44.
    for (int c = 0; c < k.spalten; ++c)
        for (int r = 0; r < k.zeilen; ++r)
            Zelle(g, r, c) = Kanal(liste[r + k.zeilen * c], kanal);
}

// Factors of one channel into f: target surface / measured surface, 1 at the normalisation.
void Korrekturfaktoren(const Karte& k, const FarbTripelVektor& ziele, const FarbTripelVektor& messung, int kanal,
                       DMatrix& f)
{
    DMatrix t(k.zeilen, k.spalten);
    f.Create(k.zeilen, k.spalten);
    ListeZuGitter(k, ziele, kanal, t);
    k.flaeche(t);
    ListeZuGitter(k, messung, kanal, f);
    k.flaeche(f);
    // f still holds the measured surface here; the last loop turns it into the factors in place.
    // With four cells the norm is the ratio of their sums, so the factor of a single one may
    // differ from 1.
    double summeM = 0.0, summeT = 0.0;
    for (int i = 0; i < k.normAnzahl; ++i) {
        summeM += Zelle(f, k.normZellen[i][0], k.normZellen[i][1]);
        summeT += Zelle(t, k.normZellen[i][0], k.normZellen[i][1]);
    }
    // Target 50 and measured 45 at the normalisation cell give norm 0.9. A patch with target 50
    // but measured 40 then gets 50 / 40 * 0.9 = 1.125, which lifts it to 45, the level of the
    // centre.
    const double norm = summeM / summeT;
    // A factor that would not be finite (zero knots or normalisation) is 1.
    const bool normGut = std::isfinite(norm) && norm != 0.0;
    for (int i = 0; i < k.zeilen * k.spalten; ++i) {
        const double v = t.elements[i] / f.elements[i] * norm;
        f.elements[i] = normGut && std::isfinite(v) ? v : 1.0;
    }
}

int Korrigiere(const Karte& k, const FarbTripelVektor& ziele, FarbTripelVektor& messung)
{
    if (!k.passt(ziele, messung))
        return 1;
    DMatrix f;
    for (int kanal = 0; kanal < 3; ++kanal) {
        // All factors of a channel must be ready before its first value changes, since they are
        // computed from the same measurements.
        Korrekturfaktoren(k, ziele, messung, kanal, f);
        for (int c = 0; c < k.spalten; ++c)
            for (int r = 0; r < k.zeilen; ++r)
                Kanal(messung[r + k.zeilen * c], kanal) *= Zelle(f, r, c);
    }
    return 1;
}

int Karten(const Karte& k, const FarbTripelVektor& ziele, const FarbTripelVektor& messung, I2Matrix* const* ebenen)
{
    if (!k.passt(ziele, messung))
        return -1;
    // All three planes are checked before the first write, so a refusal leaves every one
    // untouched.
    for (int e = 0; e < 3; ++e)
        if (ebenen[e]->rows != k.zeilen || ebenen[e]->columns != k.spalten || !ebenen[e]->pixels)
            return -1;
    DMatrix f;
    for (int kanal = 0; kanal < 3; ++kanal) {
        Korrekturfaktoren(k, ziele, messung, kanal, f);
        const double bezug = Zelle(f, k.kartenZeile, k.kartenSpalte);
        for (int i = 0; i < k.zeilen * k.spalten; ++i) {
            // The ratio first, so that the reference cell holds exactly 10000.
            double v = f.elements[i] / bezug * 10000.0;
            // Clamped before the 16-bit store, which would otherwise wrap.
            v = std::isnan(v) ? 0.0 : (v < 0.0 ? 0.0 : (v > 65535.0 ? 65535.0 : v));
            // The fraction is cut off. A factor 1.125 times the reference is stored as 11250, and
            // the upper clamp is reached at 6.5535 times the reference.
            ebenen[kanal]->pixels[i] = static_cast<std::uint16_t>(v);
        }
    }
    return 1;
}

} // namespace

// Rows i to b and columns j to n are still unknown, and the cells around them are known at the
// start of every pass. A pass fills the four corners, then closes two opposite sides, shrinking
// the rectangle along its longer direction, or by columns on a tie. In a 5 x 5 block columns 1 and
// 3 are filled first, then column 2 as their mean.
int FuelleBlockInnen(DMatrix& g)
{
    int i = 1, b = g.rows - 2, j = 1, n = g.columns - 2;
    auto mittel = [&](int r1, int c1, int r2, int c2) { return (Zelle(g, r1, c1) + Zelle(g, r2, c2)) / 2.0; };
    for (;;) {
        if (i > b)
            return 1;
        if (i == b)
            break;
        if (j > n)
            return 1;
        if (j == n) {
            for (int r = i; r <= b; ++r)
                Zelle(g, r, j) = mittel(r, j - 1, r, j + 1);
            return 1;
        }
        // Each corner is the mean of the two known cells beside it on a diagonal, so the corner
        // cell of the border has no part in it: (1, 1) comes from (0, 2) and (2, 0).
        Zelle(g, i, j) = mittel(i - 1, j + 1, i + 1, j - 1);
        Zelle(g, b, n) = mittel(b - 1, n + 1, b + 1, n - 1);
        Zelle(g, b, j) = mittel(b - 1, j - 1, b + 1, j + 1);
        Zelle(g, i, n) = mittel(i - 1, n - 1, i + 1, n + 1);
        const int w = n - j, h = b - i;
        if (w < h) {
            if (w < 2) {
                // Two unknown columns are left. The inner rows run from border to border, row b
                // keeps its two corner values, and row i is replaced after the loop.
                for (int r = i + 1; r <= b - 1; ++r)
                    InterpoliereZeile(g, r, j - 1, j - 1, n + 1, n - j + 2);
                break;
            }
            InterpoliereZeile(g, i, j, j, n, n - j);
            InterpoliereZeile(g, b, j, j, n, n - j);
            ++i;
            --b;
        } else if (h < 2) {
            // Two unknown rows are left. The columns between the corners run from border to
            // border; setting n to j makes the next pass fill column j from its left and right
            // neighbours, while the old column n keeps its corners.
            for (int c = j + 1; c <= n - 1; ++c)
                InterpoliereSpalte(g, i - 1, c, i - 1, b + 1, b - i + 2);
            n = j;
        } else {
            InterpoliereSpalte(g, i, j, i, b, b - i);
            InterpoliereSpalte(g, i, n, i, b, b - i);
            ++j;
            --n;
        }
    }
    // After the two-column case this reads row i + 1, which must already be filled.
    for (int c = j; j < n && c <= n; ++c)
        Zelle(g, i, c) = mittel(i - 1, c, i + 1, c);
    return 1;
}

int GlaetteFlaeche10x14(DMatrix& g)
{
    if (g.rows != 10 || g.columns != 14)
        return -1;
    DVektor s0, s13, z0, z9;
    Hole(g, false, 0, 0, 10, s0);
    Hole(g, false, 13, 0, 10, s13);
    Hole(g, true, 0, 0, 14, z0);
    Hole(g, true, 9, 0, 14, z9);
    GlaetteKante10(s0);
    GlaetteKante10(s13);
    GlaetteKante14(z0);
    GlaetteKante14(z9);
    // Columns first: the corner cells keep the rows' values.
    Setze(g, false, 0, 0, s0);
    Setze(g, false, 13, 0, s13);
    Setze(g, true, 0, 0, z0);
    Setze(g, true, 9, 0, z9);
    // These lines join the edges to the inner knots (4, 4) and (5, 9), so the edges must be
    // written back first. Columns 4 and 9 supply (5, 4) and (4, 9), which the two row segments
    // between them then need as ends.
    InterpoliereZeile(g, 4, 0, 0, 4, 5);
    InterpoliereZeile(g, 5, 9, 9, 13, 5);
    InterpoliereSpalte(g, 0, 4, 0, 4, 5);
    InterpoliereSpalte(g, 4, 4, 4, 9, 6);
    InterpoliereSpalte(g, 0, 9, 0, 5, 6);
    InterpoliereSpalte(g, 5, 9, 5, 9, 5);
    InterpoliereZeile(g, 4, 4, 4, 9, 6);
    InterpoliereZeile(g, 5, 4, 4, 9, 6);
    FuelleBlock(g, 0, 4, 0, 4);
    FuelleBlock(g, 5, 9, 9, 13);
    FuelleBlock(g, 4, 9, 0, 4);
    FuelleBlock(g, 0, 5, 9, 13);
    FuelleBlock(g, 0, 4, 4, 9);
    FuelleBlock(g, 5, 9, 4, 9);
    return 1;
}

int GlaetteFlaeche12x20(DMatrix& g)
{
    if (g.rows != 12 || g.columns != 20)
        return -1;
    DVektor s0, s19, z0, z11;
    Hole(g, false, 0, 0, 11, s0);
    // The right column starts at row 1, so its knots at entries 1, 4, 7 and 10 are rows 2, 5, 8
    // and 11. The two columns leave out the corners (11, 0) and (0, 19), which z11 and z0
    // extrapolate.
    Hole(g, false, 19, 1, 11, s19);
    Hole(g, true, 0, 0, 20, z0);
    Hole(g, true, 11, 0, 20, z11);
    GlaetteKante(s0, 2);
    GlaetteKanteVersetzt(s19, 2);
    GlaetteKante(z0, 5);
    GlaetteKanteVersetzt(z11, 5);
    Setze(g, false, 0, 0, s0);
    Setze(g, false, 19, 1, s19);
    Setze(g, true, 0, 0, z0);
    Setze(g, true, 11, 0, z11);
    // The four centre cells are knots, each ending the lines of its own quarter, so the four
    // blocks below share no cell.
    for (int r : {5, 6}) {
        InterpoliereZeile(g, r, 0, 0, 9, 10);
        InterpoliereZeile(g, r, 10, 10, 19, 10);
    }
    for (int c : {9, 10}) {
        InterpoliereSpalte(g, 0, c, 0, 5, 6);
        InterpoliereSpalte(g, 6, c, 6, 11, 6);
    }
    FuelleBlock(g, 0, 5, 0, 9);
    FuelleBlock(g, 0, 5, 10, 19);
    FuelleBlock(g, 6, 11, 0, 9);
    FuelleBlock(g, 6, 11, 10, 19);
    return 1;
}

int KorrigiereAusleuchtung10x14(const FarbTripelVektor& ziele, FarbTripelVektor& messung)
{
    return Korrigiere(k10x14, ziele, messung);
}

int KorrigiereAusleuchtung12x20(const FarbTripelVektor& ziele, FarbTripelVektor& messung)
{
    return Korrigiere(k12x20, ziele, messung);
}

int BerechneAusleuchtungskarten10x14(const FarbTripelVektor& ziele, const FarbTripelVektor& messung, I2Matrix& r,
                                     I2Matrix& g, I2Matrix& b)
{
    // Karten picks the plane by channel index, so the order must stay R, G, B.
    I2Matrix* const ebenen[3] = {&r, &g, &b};
    return Karten(k10x14, ziele, messung, ebenen);
}

int BerechneAusleuchtungskarten12x20(const FarbTripelVektor& ziele, const FarbTripelVektor& messung, I2Matrix& r,
                                     I2Matrix& g, I2Matrix& b)
{
    I2Matrix* const ebenen[3] = {&r, &g, &b};
    return Karten(k12x20, ziele, messung, ebenen);
}
