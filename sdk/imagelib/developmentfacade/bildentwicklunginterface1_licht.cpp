// Colour matrices per light source, light-source selection, the colour-balance and white-balance
// pushes into the colour strip copies, and the strength of the flickering-pixel correction.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/dmatrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSatzWerte = 64;
// These six functions are switched to the same strength column together by WendeLichtquelleAn.
constexpr int kLichtFunktionen[6] = {89, 10, 11, 12, 13, 115};

// A parameter set's values; large enough for every colour block.
struct Satz
{
    // Both arrays start at zero, so values a query does not fill are defined.
    int ints[kSatzWerte] = {};
    double doubles[kSatzWerte] = {};
};

// NaN never equals: a NaN value always counts as changed.
bool Uebernimm(double& gemerkt, double wert)
{
    // Compares and stores in one step: a second call with the same value reports no change.
    if (gemerkt == wert)
        return false;
    gemerkt = wert;
    return true;
}

bool Uebernimm(int& gemerkt, int wert)
{
    if (gemerkt == wert)
        return false;
    gemerkt = wert;
    return true;
}

// Projects XYZ to chromaticity, which removes brightness: (0.95, 1.00, 1.09) has the sum 3.04 and
// gives x = 0.3125, y = 0.3289.
void Chromatizitaet(const double* xyz, double* x, double* y)
{
    double s = xyz[0] + xyz[1] + xyz[2];
    // Written as a negation so that a NaN sum is caught along with zero and negative ones; a zero
    // vector then gives (0, 0) instead of a division by zero.
    if (!(s > 0.0))
        s = 1.0;
    *x = xyz[0] / s;
    *y = xyz[1] / s;
}

}  // namespace

// Stores inverse(T) x m in the sets of five functions, T being the monitor matrix. WirksameMatrix
// multiplies by T again, so reading the matrix back yields m up to the accuracy of the iterative
// inverse.
int BildEntwicklungInterface1::SetzeFarbmatrix(int spalte, const DMatrix* m)
{
    int modell = 0;
    DMatrix t;
    farbtransformation->HoleMonitorMatrix(&modell, &t);
    DMatrix tInvers(t.rows, t.columns);
    t.InverseIterativ(&tInvers, 0.0001, t.rows, t.rows);
    DMatrix f(tInvers.rows, m->columns);
    tInvers.Multipliziere(m, &f);
    // A matrix has nine places in the set; more values would run into the second matrix that
    // starts at index 9.
    const int n = std::min(f.rows * f.columns, 9);
    for (int fkt : {10, 115, 11, 12, 13}) {
        Satz s;
        // A function without a set for this column is passed over; the others are still written.
        if (HoleFunktionsParameterAktuell(fkt, spalte, 0, s.ints, s.doubles) != 0)
            continue;
        // The sets of 11, 12 and 13 hold two matrices, and both receive the same values here.
        const bool paar = fkt >= 11 && fkt <= 13;
        std::copy_n(f.elements, n, s.doubles);
        if (paar)
            std::copy_n(f.elements, n, s.doubles + 9);
        // Columns first, then rows: WirksameMatrix reads the two sizes in this order.
        s.ints[0] = m->columns;
        s.ints[1] = m->rows;
        s.ints[2] = 1;
        SetzeFunktionsParameterAktuell(fkt, spalte, 0, s.ints, s.doubles);
    }
    return 0;
}

int BildEntwicklungInterface1::SetzeFarbmatrixFuerAlle(const DMatrix* m)
{
    return SetzeFarbmatrix(-1, m);
}

namespace {

// m := T x F with T the monitor matrix and F the matrix of function 10's set.
void WirksameMatrix(QuirmFarbtransformationsInterface1& farbe, const int* ints, const double* doubles, DMatrix* m)
{
    int modell = 0;
    DMatrix t;
    farbe.HoleMonitorMatrix(&modell, &t);
    // Stored sizes are limited to 3 x 3, so the copy below takes at most nine values whatever the
    // set contains.
    const int spalten = std::clamp(ints[0], 0, 3);
    const int zeilen = std::clamp(ints[1], 0, 3);
    DMatrix f(zeilen, spalten);
    std::copy_n(doubles, zeilen * spalten, f.elements);
    // The target gets its size before the multiplication writes into it.
    m->Create(t.rows, f.columns);
    t.Multipliziere(&f, m);
}

}  // namespace

int BildEntwicklungInterface1::UebernehmeFarbmatrix(DMatrix* m)
{
    Satz s;
    HoleFunktionsParameterAktuell(10, -1, 0, s.ints, s.doubles);
    WirksameMatrix(*farbtransformation, s.ints, s.doubles, m);
    return 0;
}

int BildEntwicklungInterface1::HoleAktuelleFarbmatrix(DMatrix* m, int* spalte, double* farbtemperatur, double* tint)
{
    *spalte = lichtAuswahl.lichtIndex;
    // HoleFarbmatrix also delivers the white as RGB; here it is received and dropped.
    double r = 0, g = 0, b = 0;
    return HoleFarbmatrix(*spalte, m, farbtemperatur, tint, &r, &g, &b);
}

// Combines two sets of the same column: the matrix from function 10 and the light source from
// function 89, whose doubles hold XYZ at 0 to 2, the colour temperature at 3 and the tint at 4.
int BildEntwicklungInterface1::HoleFarbmatrix(int spalte, DMatrix* m, double* farbtemperatur, double* tint, double* r,
                                              double* g, double* b)
{
    Satz s;
    HoleFunktionsParameterAktuell(10, spalte, 0, s.ints, s.doubles);
    WirksameMatrix(*farbtransformation, s.ints, s.doubles, m);
    Satz licht;
    HoleFunktionsParameterAktuell(89, spalte, 0, licht.ints, licht.doubles);
    *farbtemperatur = licht.doubles[3];
    *tint = licht.doubles[4];
    farbtransformation->TransformationXYZIWert(licht.doubles[0], licht.doubles[1], licht.doubles[2], r, g, b, 0);
    // Scales to green = 1: (0.5, 0.8, 0.4) becomes (0.625, 1, 0.5). Green is replaced last because
    // the two divisions need its old value. With green at zero or below, the values stay as they
    // are.
    if (*g > 0.0) {
        *r /= *g;
        *b /= *g;
        *g = 1.0;
    }
    return 0;
}

// Hands out stored values and computes nothing: XYZ, temperature and tint date from the last
// FindeLichtquelle.
int BildEntwicklungInterface1::HoleKorrekturWerte(double* rgb, double* xyz, double* farbtemperatur, double* tint)
{
    std::copy_n(lichtAuswahl.weissRGB, 3, rgb);
    std::copy_n(lichtAuswahl.weissXYZ, 3, xyz);
    *farbtemperatur = lichtAuswahl.farbtemperatur;
    *tint = lichtAuswahl.tint;
    return 0;
}

// Pushes the colour balance into the strip copies when a value differs from the last push or
// geaendert[71] asks for it.
int BildEntwicklungInterface1::AktualisiereFarbbalance()
{
    LichtAuswahl& l = lichtAuswahl;
    // The |= form evaluates each call, so every value is remembered even after the first
    // difference; a short-circuiting || would leave later ones stale and report them again on the
    // next run.
    bool anders = Uebernimm(l.balanceInts[0], bloecke.b4000[14]);
    anders |= Uebernimm(l.balanceInts[1], bloecke.b4000[23]);
    for (int j = 0; j < 4; ++j)
        anders |= Uebernimm(l.balanceDoubles[j], bloecke.b4000d[6 + j]);
    if (!anders && !geaendert[71])
        return 0;
    for (int i = 0; i < streifenAnzahl; ++i) {
        Satz s;
        // The set is read, changed and written back, so its other values survive.
        farbKopien[i]->HoleParameter(8000, s.ints, s.doubles);
        s.ints[0] = bloecke.b4000[14];
        s.ints[1] = bloecke.b4000[23];
        std::copy_n(bloecke.b4000d + 6, 4, s.doubles);
        farbKopien[i]->SetzeParameter(8000, s.ints, s.doubles);
    }
    // Reset after the copies have been written, since the flag alone can force a push.
    geaendert[71] = 0;
    return 0;
}

int BildEntwicklungInterface1::AktualisiereWeissabgleich()
{
    LichtAuswahl& l = lichtAuswahl;
    bool gruppeA = Uebernimm(l.weissInts[0], bloecke.b4000[20]);
    gruppeA |= Uebernimm(l.weissInts[1], bloecke.b4000[22]);
    for (int j = 0; j < 3; ++j)
        gruppeA |= Uebernimm(l.weissDoubles[j], bloecke.b4000d[j]);
    // Kept apart from the first group because a change here additionally refreshes doubles 5 to 7
    // below.
    bool gruppeB = false;
    for (int j = 0; j < 4; ++j)
        gruppeB |= Uebernimm(l.weissDoubles[3 + j], bloecke.b4000d[10 + j]);
    if (!gruppeA && !gruppeB && !geaendert[88])
        return 0;
    for (int i = 0; i < streifenAnzahl; ++i) {
        Satz s;
        farbKopien[i]->HoleParameter(9000, s.ints, s.doubles);
        s.ints[1] = bloecke.b4000[20];
        s.ints[2] = bloecke.b4000[22];
        std::copy_n(bloecke.b4000d, 3, s.doubles);
        // The set holds two groups of five: b4000d[0..2] with [10] and [11] at 0 to 4, and [12]
        // and [13] at 8 and 9. The places 5 to 7 between them take b4000d[0..2] when the second
        // group changed, otherwise they keep their earlier values.
        s.doubles[3] = bloecke.b4000d[10];
        s.doubles[4] = bloecke.b4000d[11];
        s.doubles[8] = bloecke.b4000d[12];
        s.doubles[9] = bloecke.b4000d[13];
        if (gruppeB)
            std::copy_n(bloecke.b4000d, 3, s.doubles + 5);
        farbKopien[i]->SetzeParameter(9000, s.ints, s.doubles);
    }
    geaendert[88] = 0;
    return 0;
}

// Derives the strength of function 5 from b6000[4] and three thresholds.
int BildEntwicklungInterface1::WaehleBlinkerStaerke()
{
    const int t = bloecke.b6000[4];
    // Number of thresholds reached, minus one. With thresholds 100, 200 and 400, the value 250
    // reaches two and gives strength 1; 50 gives -1, which leaves the present strength alone.
    const int c = (t >= bloecke.b4000[15]) - 1 + (t >= bloecke.b4000[16]) + (t >= bloecke.b4000[17]);
    if (c < 0)
        return 0;
    int aktuell = -1;
    const int r = HoleFunktionsStaerke(5, &aktuell);
    // The strength is already in force, so setting it again is skipped.
    if (r == 0 && aktuell == c)
        return r;
    return SetzeFunktionsStaerke(5, c, -1);
}

// Mode -2 finds the light source nearest to the white RGB, -1 takes the custom matrix in the last
// column, and a value from 0 names a column. In each mode the work is skipped if nothing relevant
// changed, unless farbAuffrischen demands it.
int BildEntwicklungInterface1::WaehleLichtquelle()
{
    LichtAuswahl& l = lichtAuswahl;
    const int modus = bloecke.b4000[21];
    const int gemerkt = l.modus;
    l.modus = modus;
    int spalten = 0;
    if (modus == -2) {
        bool anders = false;
        for (int j = 0; j < 3; ++j)
            anders |= Uebernimm(l.weissRGB[j], bloecke.b4000d[j]);
        if (gemerkt == -2 && !anders && !farbAuffrischen)
            return 0;
        // While the mode stays -2, the search goes into a local index, so an unchanged light
        // source is not applied again. Coming from another mode, the result is applied even if the
        // index is the same.
        if (gemerkt == -2) {
            int k = 0;
            FindeLichtquelle(&k);
            if (k == l.lichtIndex)
                return 0;
            l.lichtIndex = k;
        } else {
            FindeLichtquelle(&l.lichtIndex);
        }
        return WendeLichtquelleAn();
    }
    if (modus == -1) {
        if (gemerkt == -1 && !farbAuffrischen)
            return 0;
        // The dependent functions must hold the custom matrix before its column is applied.
        UebernehmeEigeneFarbmatrix();
        HoleStaerkeSpaltenAnzahl(89, &spalten);
        if (spalten < 1)
            return 0;
        l.lichtIndex = spalten - 1;
        return WendeLichtquelleAn();
    }
    if (modus >= 0) {
        HoleStaerkeSpaltenAnzahl(89, &spalten);
        // A column beyond the table is ignored and the present light source stays.
        if (modus >= spalten || (modus == gemerkt && !farbAuffrischen))
            return 0;
        l.lichtIndex = modus;
        return WendeLichtquelleAn();
    }
    return 0;
}

// Spreads function 10's custom matrix to functions 11, 12, 13 and 115, so that the colour
// functions agree on it. Returns 1 when there are no light-source columns.
int BildEntwicklungInterface1::UebernehmeEigeneFarbmatrix()
{
    int spalten = 0;
    HoleStaerkeSpaltenAnzahl(89, &spalten);
    if (spalten < 1)
        return 1;
    int v = -1;
    HoleStaerkeTabellenWert(10, -1, 100, &v);
    // Selecting this version comes before HoleFarbmatrix2, which reads the matrix from the
    // transformation object.
    WaehleFunktionsVersion(10, v);
    int modell = 0;
    DMatrix x;
    farbtransformation->HoleFarbmatrix2(&modell, &x);
    // The same matrix is passed for both halves of each pair.
    farbtransformation->SetzeRGMatrizen(modell, x, x, 1);
    farbtransformation->SetzeBGMatrizen(modell, x, x, 1);
    farbtransformation->SetzeRBMatrizen(modell, x, x, 1);
    for (int n : {11, 12, 13, 115}) {
        HoleStaerkeTabellenWert(n, -1, 100, &v);
        // Stores what the transformation object now holds under the version the custom column
        // already refers to, and notes that version as the selected one.
        SpeichereFunktionsParameterInListe(n, v);
        versionen[n] = v;
    }
    return 0;
}

// Puts the chosen column into force for the six functions and takes lichtModus from function 89's
// set; if that set is missing, lichtModus keeps its value.
int BildEntwicklungInterface1::WendeLichtquelleAn()
{
    const int k = lichtAuswahl.lichtIndex;
    for (int n : kLichtFunktionen)
        SetzeFunktionsStaerke(n, k, -1);
    Satz s;
    if (HoleFunktionsParameterAktuell(89, k, 100, s.ints, s.doubles) == 0)
        lichtAuswahl.lichtModus = s.ints[1];
    farbAuffrischen = false;
    return 0;
}

// Nearest light source by distance in the xy plane. The white's XYZ, colour temperature and tint
// are refreshed on the way, before the early return, so HoleKorrekturWerte has them even with a
// single column.
int BildEntwicklungInterface1::FindeLichtquelle(int* index)
{
    *index = 0;
    if (versionen[86] < 0)
        WaehleFunktionsVersion(86, 0);
    LichtAuswahl& l = lichtAuswahl;
    farbtransformation->TransformationXYZWert(l.weissRGB[0], l.weissRGB[1], l.weissRGB[2], &l.weissXYZ[0],
                                              &l.weissXYZ[1], &l.weissXYZ[2], 0);
    farbtransformation->HoleFarbtemperaturVonRGB(l.weissRGB[0], l.weissRGB[1], l.weissRGB[2], &l.farbtemperatur,
                                                 &l.tint, 0);
    int spalten = 0;
    HoleStaerkeSpaltenAnzahl(89, &spalten);
    if (spalten <= 1)
        return 0;
    double wx = 0, wy = 0;
    Chromatizitaet(l.weissXYZ, &wx, &wy);
    Satz s;
    HoleFunktionsParameterAktuell(89, 0, 100, s.ints, s.doubles);
    // Captures s by reference: each call measures the set loaded last.
    auto abstand = [&] {
        double x = 0, y = 0;
        Chromatizitaet(s.doubles, &x, &y);
        return std::hypot(x - wx, y - wy);
    };
    // Column 0 is the starting candidate. With four columns, 1 and 2 are compared and 3 is left
    // out; distances 0.03, 0.01 and 0.02 select column 1. Equal distances keep the lower column.
    double bester = abstand();
    // The last column is the custom matrix: never a candidate.
    for (int k = 1; k <= spalten - 2; ++k) {
        // A column without a set keeps the previous light source's values.
        HoleFunktionsParameterAktuell(89, k, 100, s.ints, s.doubles);
        const double d = abstand();
        if (d < bester || std::isnan(d)) {
            *index = k;
            bester = d;
        }
    }
    return 0;
}
