/*
 * Derives the matrices of a colour conversion from one another and applies them to single values
 * or to whole 16-bit planes. A source matrix, multiplied by an optional white balance and by the
 * output matrix, gives the effective matrix used for evaluation. A new monitor matrix runs a fixed
 * chain: white point shift, luminance weights, balance, output matrix, then the colour matrix and
 * three matrix pairs. In a pair, comparing two channels chooses the matrix for a value. An
 * expansion turns three channels into terms, one per matrix column, and has to be installed before
 * its matrix is evaluated.
 */
#include "colour/quirmfarbtransformationsinterface1.h"

#include "colour/farbtemperatur.h"
#include "colour/rgberweiterung.h"
#include "core/farbtripel.h"
#include "core/i2matrix.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by the luminance weights, the white balance and the inverse monitor conversion, so that
// they work with inverses of the same accuracy.
constexpr double kInversToleranz = 1e-4;

bool GleichGross(const DMatrix& a, const DMatrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

bool Ist3x3(const DMatrix& m)
{
    return m.rows == 3 && m.columns == 3;
}

// y = m x (a, b, c) for a 3 x 3 matrix.
void Mal3(const DMatrix& m, double a, double b, double c, double* y)
{
    // Elements lie row by row, so row r starts at 3 * r. No size is checked here; the callers test
    // with Ist3x3 first.
    for (int r = 0; r < 3; ++r)
        y[r] = m.elements[3 * r] * a + m.elements[3 * r + 1] * b + m.elements[3 * r + 2] * c;
}

}  // namespace

// --- Setters -------------------------------------------------------------------------------

int QuirmFarbtransformationsInterface1::SetzeMonitorMatrix(int modell, const DMatrix& m)
{
    monitorModell_ = modell;
    monitormatrix_.Kopiere(&m);
    // The adapted matrix, the luminance weights, the output matrix and the effective matrices
    // derive from this one, so storing it without the rebuild would leave them stale.
    return AktualisiereMonitorMatrix();
}

// Keeps the source matrix in farbmatrix_, because AktualisiereFarbmatrix needs it to derive the
// effective matrix again whenever the monitor matrix or the balance changes.
int QuirmFarbtransformationsInterface1::SetzeFarbmatrix(int modell, const DMatrix& x)
{
    farbmatrix_.Kopiere(&x);
    DMatrix e;
    BerechneWirksameMatrix(modell, farbmatrix_, &e);
    farbModell_ = modell;
    // Has to come before SetzeFarbmatrixAuswertung, which reads the term count of the new
    // expansion to size the term buffer.
    ErzeugeRGBErweiterung(modell, &farbAuswertung_.erweiterung);
    return SetzeFarbmatrixAuswertung(e);
}

// Takes a matrix that is already effective, so neither white balance nor output matrix is applied.
// farbmatrix_ is left alone, and the next AktualisiereFarbmatrix replaces the matrix set here with
// one derived from farbmatrix_.
int QuirmFarbtransformationsInterface1::SetzeWirksameFarbmatrix(int modell, const DMatrix& e)
{
    farbModell_ = modell;
    ErzeugeRGBErweiterung(modell, &farbAuswertung_.erweiterung);
    return SetzeFarbmatrixAuswertung(e);
}

// Stores the source pair for later rebuilds and passes the derived pair on. A pair of unequal
// sizes leaves the group as it was and also returns 0.
int QuirmFarbtransformationsInterface1::SetzeGruppe(Matrixgruppe& gruppe, int spalte, int modell,
                                                    const DMatrix& x1, const DMatrix& x2, int flag)
{
    // A pair of unequal sizes would be read past the smaller matrix.
    if (!GleichGross(x1, x2))
        return 0;
    gruppe.x1.Kopiere(&x1);
    gruppe.x2.Kopiere(&x2);
    DMatrix e1;
    DMatrix e2;
    BerechneWirksameMatrix(modell, gruppe.x1, &e1);
    BerechneWirksameMatrix(modell, gruppe.x2, &e2);
    return SetzeWirksameGruppe(gruppe, spalte, modell, e1, e2, flag);
}

// Fills two levels of the group: e1 and e2 keep the effective pair as passed, b1 and b2 are the
// working copies that the conversions read. x1 and x2 stay untouched, so AktualisiereGruppe later
// overwrites a pair set directly through this method.
int QuirmFarbtransformationsInterface1::SetzeWirksameGruppe(Matrixgruppe& gruppe, int spalte, int modell,
                                                            const DMatrix& e1, const DMatrix& e2, int flag)
{
    if (!GleichGross(e1, e2))
        return 0;
    gruppe.modell = modell;
    ErzeugeRGBErweiterung(modell, &gruppe.auswertung.erweiterung);
    gruppe.e1.Kopiere(&e1);
    gruppe.e2.Kopiere(&e2);
    SetzeGruppenAuswertung(gruppe, gruppe.e1, gruppe.e2);
    gruppe.flag = flag;
    // Changes the working copies alone. e1 and e2 remain unequalised, and a rebuild starts from
    // fresh copies, so the adjustment does not pile up.
    if (flag == 1)
        GleicheMatrixpaarAn(spalte, &gruppe.b1, &gruppe.b2);
    return 0;
}

int QuirmFarbtransformationsInterface1::SetzeRGMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag)
{
    // Column 2 belongs to c, the channel that TransformiereWertRG leaves out when it compares a
    // with b. The column has to match that comparison, here and in AktualisiereRGMatrizen.
    return SetzeGruppe(rg_, 2, modell, x1, x2, flag);
}

int QuirmFarbtransformationsInterface1::SetzeBGMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag)
{
    // Column 0 belongs to a, which TransformiereWertBG leaves out when it compares c with b.
    return SetzeGruppe(bg_, 0, modell, x1, x2, flag);
}

int QuirmFarbtransformationsInterface1::SetzeRBMatrizen(int modell, const DMatrix& x1, const DMatrix& x2, int flag)
{
    // Column 1 belongs to b, which TransformiereWertRB leaves out when it compares a with c.
    return SetzeGruppe(rb_, 1, modell, x1, x2, flag);
}

int QuirmFarbtransformationsInterface1::SetzeWirksameRGMatrizen(int modell, const DMatrix& e1, const DMatrix& e2,
                                                                int flag)
{
    return SetzeWirksameGruppe(rg_, 2, modell, e1, e2, flag);
}

int QuirmFarbtransformationsInterface1::SetzeWirksameBGMatrizen(int modell, const DMatrix& e1, const DMatrix& e2,
                                                                int flag)
{
    return SetzeWirksameGruppe(bg_, 0, modell, e1, e2, flag);
}

int QuirmFarbtransformationsInterface1::SetzeWirksameRBMatrizen(int modell, const DMatrix& e1, const DMatrix& e2,
                                                                int flag)
{
    return SetzeWirksameGruppe(rb_, 1, modell, e1, e2, flag);
}

// Exchanges model number, expansion and term buffer together, so that the three stay consistent.
// The matrix is not touched: if its column count differs from the new term count, Werte evaluates
// the smaller of the two.
int QuirmFarbtransformationsInterface1::SetzeModell(std::int32_t* ziel, Auswertung& auswertung, int modell)
{
    *ziel = modell;
    ErzeugeRGBErweiterung(modell, &auswertung.erweiterung);
    auswertung.termAnzahl = auswertung.erweiterung->termAnzahl;
    auswertung.terme.Create(auswertung.termAnzahl);
    return 0;
}

// The matrix is used as given, without white balance or output matrix, which is why no source copy
// and no rebuild are needed.
int QuirmFarbtransformationsInterface1::SetzeXYZMatrix(int modell, const DMatrix& m)
{
    xyzMatrix_.Kopiere(&m);
    return SetzeModell(&xyzModell_, xyzAuswertung_, modell);
}

int QuirmFarbtransformationsInterface1::SetzeInverseXYZMatrix(int modell, const DMatrix& m)
{
    xyziMatrix_.Kopiere(&m);
    return SetzeModell(&xyziModell_, xyziAuswertung_, modell);
}

// The effective matrix still comes from the previous model until the next rebuild, which then uses
// the new farbModell_ for the white balance.
int QuirmFarbtransformationsInterface1::SetzeFarbmatrixModell(int modell)
{
    return SetzeModell(&farbModell_, farbAuswertung_, modell);
}

int QuirmFarbtransformationsInterface1::SetzeRGModell(int modell)
{
    return SetzeModell(&rg_.modell, rg_.auswertung, modell);
}

int QuirmFarbtransformationsInterface1::SetzeBGModell(int modell)
{
    return SetzeModell(&bg_.modell, bg_.auswertung, modell);
}

int QuirmFarbtransformationsInterface1::SetzeRBModell(int modell)
{
    return SetzeModell(&rb_.modell, rb_.auswertung, modell);
}

int QuirmFarbtransformationsInterface1::ErzeugeRGBErweiterung(int modell, RGBErweiterung001** platz)
{
    // The slot owns its expansion. Deleting a null pointer does nothing, so a slot that still
    // holds null can be filled the same way. Pointers to the old expansion become invalid here.
    delete *platz;
    *platz = ErzeugeRGBErweiterungFuerModell(modell);
    return 0;
}

// Needs an expansion in farbAuswertung_, because the size of the term buffer is read from it.
int QuirmFarbtransformationsInterface1::SetzeFarbmatrixAuswertung(const DMatrix& e)
{
    wirksameFarbmatrix_.Kopiere(&e);
    farbAuswertung_.termAnzahl = farbAuswertung_.erweiterung->termAnzahl;
    farbAuswertung_.terme.Create(farbAuswertung_.termAnzahl);
    return 0;
}

// Copies the pair into b1 and b2, which undoes an earlier equalisation. Callers that want it must
// run GleicheMatrixpaarAn afterwards. The expansion of the group has to exist already.
int QuirmFarbtransformationsInterface1::SetzeGruppenAuswertung(Matrixgruppe& gruppe, const DMatrix& e1,
                                                               const DMatrix& e2)
{
    gruppe.b1.Kopiere(&e1);
    gruppe.b2.Kopiere(&e2);
    gruppe.auswertung.termAnzahl = gruppe.auswertung.erweiterung->termAnzahl;
    gruppe.auswertung.terme.Create(gruppe.auswertung.termAnzahl);
    return 0;
}

int QuirmFarbtransformationsInterface1::SetzeRGAuswertung(const DMatrix& e1, const DMatrix& e2)
{
    return SetzeGruppenAuswertung(rg_, e1, e2);
}

int QuirmFarbtransformationsInterface1::SetzeBGAuswertung(const DMatrix& e1, const DMatrix& e2)
{
    return SetzeGruppenAuswertung(bg_, e1, e2);
}

int QuirmFarbtransformationsInterface1::SetzeRBAuswertung(const DMatrix& e1, const DMatrix& e2)
{
    return SetzeGruppenAuswertung(rb_, e1, e2);
}

// --- Getters -------------------------------------------------------------------------------

int QuirmFarbtransformationsInterface1::HoleFarbmatrix(DMatrix* e)
{
    // This is the effective matrix, with white balance and output matrix applied; HoleFarbmatrix2
    // returns the source matrix instead.
    e->Kopiere(&wirksameFarbmatrix_);
    return 0;
}

// Returns the pair as the conversion uses it, equalised if the flag asked for that.
// HoleRGMatrizen2 returns the source pair and its model; the BG and RB getters are divided in the
// same way.
int QuirmFarbtransformationsInterface1::HoleRGMatrizen(DMatrix* b1, DMatrix* b2)
{
    b1->Kopiere(&rg_.b1);
    b2->Kopiere(&rg_.b2);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleBGMatrizen(DMatrix* b1, DMatrix* b2)
{
    b1->Kopiere(&bg_.b1);
    b2->Kopiere(&bg_.b2);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleRBMatrizen(DMatrix* b1, DMatrix* b2)
{
    b1->Kopiere(&rb_.b1);
    b2->Kopiere(&rb_.b2);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleMonitorMatrix(int* modell, DMatrix* m)
{
    *modell = monitorModell_;
    m->Kopiere(&monitormatrix_);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleAngepassteMonitorMatrix(int* modell, DMatrix* a)
{
    *modell = monitorModell_;
    // Equals the plain monitor matrix when the white point shift is off or could not be carried
    // out.
    a->Kopiere(&angepassteMonitormatrix_);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleAusgabematrix(int* modell, DMatrix* o)
{
    *modell = monitorModell_;
    o->Kopiere(&ausgabematrix_);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleFarbmatrix2(int* modell, DMatrix* x)
{
    *modell = farbModell_;
    x->Kopiere(&farbmatrix_);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleRGMatrizen2(int* modell, DMatrix* x1, DMatrix* x2)
{
    *modell = rg_.modell;
    x1->Kopiere(&rg_.x1);
    x2->Kopiere(&rg_.x2);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleBGMatrizen2(int* modell, DMatrix* x1, DMatrix* x2)
{
    *modell = bg_.modell;
    x1->Kopiere(&bg_.x1);
    x2->Kopiere(&bg_.x2);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleRBMatrizen2(int* modell, DMatrix* x1, DMatrix* x2)
{
    *modell = rb_.modell;
    x1->Kopiere(&rb_.x1);
    x2->Kopiere(&rb_.x2);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleXYZMatrix(int* modell, DMatrix* m)
{
    *modell = xyzModell_;
    m->Kopiere(&xyzMatrix_);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleInverseXYZMatrix(int* modell, DMatrix* m)
{
    *modell = xyziModell_;
    m->Kopiere(&xyziMatrix_);
    return 0;
}

// --- Derived matrices ----------------------------------------------------------------------

int QuirmFarbtransformationsInterface1::AktualisiereMonitorMatrix()
{
    // The order is fixed by the data: the weights are read from the adapted matrix, and the
    // balance needs the weights for its saturation matrix. BerechneFarbbalance then goes on to the
    // output matrix and the effective matrices.
    BerechneWeisspunktAnpassung();
    BerechneLuminanzGewichte();
    BerechneFarbbalance();
    return 0;
}

// Takes the second row of the inverse adapted matrix and scales it to a sum of 1. A row of 0.3,
// 0.6, 0.3 has the sum 1.2 and gives the weights 0.25, 0.5, 0.25. Without a 3 x 3 matrix the
// previous weights stay.
int QuirmFarbtransformationsInterface1::BerechneLuminanzGewichte()
{
    const DMatrix& a = angepassteMonitormatrix_;
    if (!Ist3x3(a))
        return 0;
    DMatrix q(3, 3);
    a.InverseIterativ(&q, kInversToleranz, 3, 3);
    const double* zeile = q.elements + 3;
    const double summe = zeile[0] + zeile[1] + zeile[2];
    // Also false for NaN, so a failed inversion cannot put unusable weights into luminanz_.
    if (summe > 0.0)
        for (int k = 0; k < 3; ++k)
            luminanz_[k] = zeile[k] / summe;
    return 0;
}

// Builds a diagonal gain matrix and a saturation matrix from the four balance values, then starts
// the rebuild of the output matrix. Rejected values return 1 and leave both matrices and
// everything derived from them unchanged.
int QuirmFarbtransformationsInterface1::BerechneFarbbalance()
{
    const double d = balanceWerte_[0];
    double g[3] = {balanceWerte_[1], balanceWerte_[2], balanceWerte_[3]};
    // Written as a negated condition so that NaN is rejected too. g[1] must be above 0 because it
    // can become the divisor below, which also keeps the maximum above 0.
    if (!(d >= 0.0 && g[0] >= 0.0 && g[1] > 0.0 && g[2] >= 0.0))
        return 1;
    // Normalises the gains to the largest one or to the middle one. Gains 2, 1, 1.5 become 1, 0.5,
    // 0.75 by the largest and stay as they are by the middle one.
    if (balanceSchalter_[0] == 0) {
        const double teiler = balanceSchalter_[1] == 1 ? std::max({g[0], g[1], g[2]}) : g[1];
        for (double& v : g)
            v /= teiler;
    }
    verstaerkung_.Create(3, 3);
    saettigung_.Create(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            verstaerkung_.elements[3 * r + c] = r == c ? g[r] : 0.0;
            // Blends the identity with the luminance weights: d = 1 gives the identity, d = 0
            // gives three equal rows and so a grey result. With weights 0.25, 0.5, 0.25 and d =
            // 0.5 the first row is 0.625, 0.25, 0.125. Rows keep the sum 1, so equal channels stay
            // equal.
            saettigung_.elements[3 * r + c] = (1.0 - d) * luminanz_[c] + (r == c ? d : 0.0);
        }
    return BerechneAusgabematrix();
}

// Forms saettigung_ x angepassteMonitormatrix_ x verstaerkung_, so the gains act first on a value
// and the saturation last. The matrix is built in a local and copied only when both products
// report 1; otherwise the previous output matrix stays.
int QuirmFarbtransformationsInterface1::BerechneAusgabematrix()
{
    DMatrix ag(3, 3);
    if (angepassteMonitormatrix_.Multipliziere(&verstaerkung_, &ag) == 1) {
        DMatrix o(3, 3);
        if (saettigung_.Multipliziere(&ag, &o) == 1)
            ausgabematrix_.Kopiere(&o);
    }
    // The effective matrices contain the output matrix as a factor and have to follow it. The
    // updates read the term counts from the expansions, so the colour matrix and the three groups
    // must have theirs by now.
    AktualisiereFarbmatrix();
    AktualisiereRGMatrizen();
    AktualisiereBGMatrizen();
    AktualisiereRBMatrizen();
    return 0;
}

int QuirmFarbtransformationsInterface1::AktualisiereFarbmatrix()
{
    DMatrix e;
    BerechneWirksameMatrix(farbModell_, farbmatrix_, &e);
    return SetzeFarbmatrixAuswertung(e);
}

// Repeats the derivation from the stored x1 and x2 with the stored model and flag. spalte must be
// the one the group's setter uses, or the pair would be equalised on another channel after a
// rebuild.
int QuirmFarbtransformationsInterface1::AktualisiereGruppe(Matrixgruppe& gruppe, int spalte)
{
    BerechneWirksameMatrix(gruppe.modell, gruppe.x1, &gruppe.e1);
    BerechneWirksameMatrix(gruppe.modell, gruppe.x2, &gruppe.e2);
    SetzeGruppenAuswertung(gruppe, gruppe.e1, gruppe.e2);
    if (gruppe.flag == 1)
        GleicheMatrixpaarAn(spalte, &gruppe.b1, &gruppe.b2);
    return 0;
}

int QuirmFarbtransformationsInterface1::AktualisiereRGMatrizen()
{
    return AktualisiereGruppe(rg_, 2);
}

int QuirmFarbtransformationsInterface1::AktualisiereBGMatrizen()
{
    return AktualisiereGruppe(bg_, 0);
}

int QuirmFarbtransformationsInterface1::AktualisiereRBMatrizen()
{
    return AktualisiereGruppe(rb_, 1);
}

// Computes e = output matrix x white balance x x. With the white balance off, the identity takes
// its place, so the same path serves both cases. p and e are filled before each product, and that
// prefilled content is what remains when a product is skipped.
int QuirmFarbtransformationsInterface1::BerechneWirksameMatrix(int modell, const DMatrix& x, DMatrix* e)
{
    DMatrix w;
    if (weissabgleichAn_)
        BerechneWeissabgleich(modell, x, &w);
    else
        w.Einheitsmatrix(3);
    // Products that do not fit are skipped: a matrix without three rows comes back as it was.
    DMatrix p;
    p.Kopiere(&x);
    w.Multipliziere(&x, &p);
    e->Kopiere(&p);
    ausgabematrix_.Multipliziere(&p, e);
    return 0;
}

// Finds a diagonal matrix that makes equal channels come out neutral. v is the vector that the
// adapted monitor matrix maps to (1, 1, 1), s is what x yields for the input (1, 1, 1), and each
// factor is v / s. With v = 0.9 and s = 0.75 the factor is 1.2. The gains are not included, so
// they still tint the balanced white.
int QuirmFarbtransformationsInterface1::BerechneWeissabgleich(int modell, const DMatrix& x, DMatrix* w)
{
    double v[3] = {1.0, 1.0, 1.0};
    const DMatrix& a = angepassteMonitormatrix_;
    if (Ist3x3(a)) {
        DMatrix inverse(3, 3);
        a.InverseIterativ(&inverse, kInversToleranz, 3, 3);
        Mal3(inverse, 1.0, 1.0, 1.0, v);
    }
    // The factory hands over ownership; the temporary expansion is freed on return and the
    // installed one is not disturbed.
    std::unique_ptr<RGBErweiterung001> erweiterung(ErzeugeRGBErweiterungFuerModell(modell));
    double t[RGBErweiterung000::kMaxTerme];
    erweiterung->Erweitere(1.0, 1.0, 1.0, t);
    double s[3] = {1.0, 1.0, 1.0};
    // If the columns do not match the terms of the model, s stays 1 and the factors are simply v.
    // Rows that x does not have keep 1 as well.
    if (x.columns == erweiterung->termAnzahl)
        for (int r = 0; r < std::min(3, x.rows); ++r) {
            s[r] = 0.0;
            for (int k = 0; k < x.columns; ++k)
                s[r] += x.elements[r * x.columns + k] * t[k];
        }
    w->Create(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            // A sensor white without a component would give an infinite factor: keep 1.
            w->elements[3 * r + c] = r != c ? 0.0 : (s[r] == 0.0 || !std::isfinite(s[r])) ? 1.0 : v[r] / s[r];
    return 0;
}

// Gives both matrices the same coefficient in one column while each keeps its row sums. Rows (1.0,
// 0.2, 0.4) and (0.9, 0.5, 0.2) with column 2 get the mean 0.3 and become (1.05, 0.25, 0.3) and
// (0.85, 0.45, 0.3). Where the two other channels are equal, both rows now give the same result,
// so switching between the matrices causes no step there. That holds for row sums that agree, here
// 1.6.
int QuirmFarbtransformationsInterface1::GleicheMatrixpaarAn(int spalte, DMatrix* p1, DMatrix* p2)
{
    if (!GleichGross(*p1, *p2) || spalte < 0 || spalte > 2)
        return 0;
    const int c = p1->columns;
    // Works on blocks of three columns; leftover columns stay unchanged. With 20 columns there are
    // six blocks, and the last two columns are left alone.
    for (int gruppe = 0; gruppe < c / 3; ++gruppe)
        for (int r = 0; r < p1->rows; ++r) {
            double* z1 = p1->elements + r * c + 3 * gruppe;
            double* z2 = p2->elements + r * c + 3 * gruppe;
            const double a = z1[spalte];
            const double b = z2[spalte];
            const double m = (a + b) / 2.0;
            // Half of the difference goes to each of the two other columns, which is what
            // preserves the sum within the block.
            const double ha = (a - m) / 2.0;
            const double hb = (b - m) / 2.0;
            for (int k = 0; k < 3; ++k) {
                if (k == spalte)
                    continue;
                z1[k] += ha;
                z2[k] += hb;
            }
            z1[spalte] = m;
            z2[spalte] = m;
        }
    return 0;
}

// --- White point ---------------------------------------------------------------------------

int QuirmFarbtransformationsInterface1::SetzeWeisspunkt(const CIE_XYZ& weiss)
{
    weisspunkt_ = weiss;
    // Scales to Y = 1, so (48, 50, 41) becomes (0.96, 1, 0.82). Y is set last because both
    // divisions need its old value. A Y that is not positive leaves the white point unscaled. No
    // matrix is rebuilt here.
    if (weisspunkt_.Y > 0.0) {
        weisspunkt_.X /= weisspunkt_.Y;
        weisspunkt_.Z /= weisspunkt_.Y;
        weisspunkt_.Y = 1.0;
    }
    return FarbortZuTemperaturTonung(&farbtemperatur_, &tonung_, weisspunkt_);
}

// Stores temperature and tint exactly as passed and derives the white point from them, the reverse
// direction of SetzeWeisspunkt.
int QuirmFarbtransformationsInterface1::SetzeFarbtemperatur(double kelvin, double tonung)
{
    farbtemperatur_ = kelvin;
    tonung_ = tonung;
    FarbTripel f;
    TemperaturTonungZuFarbort(kelvin, tonung, &f);
    weisspunkt_ = f.y > 0.0 ? CIE_XYZ(f.x / f.y, 1.0, f.z / f.y) : CIE_XYZ(f.x, f.y, f.z);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleFarbtemperatur(double* kelvin, double* tonung)
{
    *kelvin = farbtemperatur_;
    *tonung = tonung_;
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleWeisspunkt(CIE_XYZ* weiss)
{
    *weiss = weisspunkt_;
    return 0;
}

// --- Evaluation of single values and planes -------------------------------------------------

int QuirmFarbtransformationsInterface1::Werte(const Auswertung& auswertung, const DMatrix& matrix, double a,
                                              double b, double c, double* a0, double* a1, double* a2)
{
    // Expanded on the stack: an expansion replaced through its slot can never outgrow a buffer.
    double t[RGBErweiterung000::kMaxTerme];
    // The largest variant writes 20 terms, so kMaxTerme must not be smaller than that.
    auswertung.erweiterung->Erweitere(a, b, c, t);
    // Only the terms for which the matrix has columns.
    const int n = std::min(auswertung.erweiterung->termAnzahl, matrix.columns);
    // The sums pass through the member ergebnis_, which needs room for three values and is shared
    // by the conversions that go through Werte.
    double* e = ergebnis_.elements;
    for (int r = 0; r < 3; ++r) {
        double s = 0.0;
        // A row the matrix does not have yields 0 instead of reading past its elements.
        if (r < matrix.rows)
            for (int k = 0; k < n; ++k)
                s += matrix.elements[r * matrix.columns + k] * t[k];
        e[r] = s;
    }
    *a0 = e[0];
    *a1 = e[1];
    *a2 = e[2];
    return 0;
}

int QuirmFarbtransformationsInterface1::TransformiereWert(double a, double b, double c, double* a0, double* a1,
                                                          double* a2)
{
    // The matrix is reached through a pointer in farbAuswertung_, which must be set; the other
    // conversions name their matrix directly.
    return Werte(farbAuswertung_, *farbAuswertung_.matrix, a, b, c, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::TransformiereWertRG(double a, double b, double c, double* a0, double* a1,
                                                            double* a2)
{
    // Equal channels use b1. The equalised pair is meant to meet at exactly this boundary.
    return Werte(rg_.auswertung, a > b ? rg_.b2 : rg_.b1, a, b, c, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::TransformiereWertBG(double a, double b, double c, double* a0, double* a1,
                                                            double* a2)
{
    return Werte(bg_.auswertung, c > b ? bg_.b2 : bg_.b1, a, b, c, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::TransformiereWertRB(double a, double b, double c, double* a0, double* a1,
                                                            double* a2)
{
    return Werte(rb_.auswertung, a > c ? rb_.b2 : rb_.b1, a, b, c, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::TransformiereWertXYZ(double a, double b, double c, double* a0, double* a1,
                                                             double* a2)
{
    return Werte(xyzAuswertung_, xyzMatrix_, a, b, c, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::TransformiereWertXYZI(double a, double b, double c, double* a0, double* a1,
                                                              double* a2)
{
    return Werte(xyziAuswertung_, xyziMatrix_, a, b, c, a0, a1, a2);
}

int QuirmFarbtransformationsInterface1::TransformiereWertTYTint(double a, double b, double c, double* kelvin,
                                                                double* y, double* tonung)
{
    CIE_XYZ xyz;
    TransformiereWertXYZ(a, b, c, &xyz.X, &xyz.Y, &xyz.Z);
    // Temperature and tint come from the full XYZ value, while Y is passed on unchanged as the
    // brightness.
    FarbortZuTemperaturTonung(kelvin, tonung, xyz);
    *y = xyz.Y;
    return 0;
}

int QuirmFarbtransformationsInterface1::TransformiereWertMonitor(double a, double b, double c, double* a0,
                                                                 double* a1, double* a2)
{
    double y[3] = {0.0, 0.0, 0.0};
    // Applies the output matrix directly to the three channels, without an expansion. If it is not
    // 3 x 3 the result is 0, 0, 0.
    if (Ist3x3(ausgabematrix_))
        Mal3(ausgabematrix_, a, b, c, y);
    *a0 = y[0];
    *a1 = y[1];
    *a2 = y[2];
    return 0;
}

int QuirmFarbtransformationsInterface1::TransformiereWertMonitorInvers(double a, double b, double c, double* a0,
                                                                       double* a1, double* a2)
{
    double y[3] = {0.0, 0.0, 0.0};
    if (Ist3x3(ausgabematrix_)) {
        DMatrix inverse(3, 3);
        // Computed anew on each call, so it matches the current output matrix, at the price of one
        // inversion per value.
        ausgabematrix_.InverseIterativ(&inverse, kInversToleranz, 3, 3);
        Mal3(inverse, a, b, c, y);
    }
    *a0 = y[0];
    *a1 = y[1];
    *a2 = y[2];
    return 0;
}

int QuirmFarbtransformationsInterface1::BerechneFarbtemperaturVonRGB(double r, double g, double b, double* kelvin,
                                                                     double* tonung)
{
    CIE_XYZ xyz;
    TransformiereWertXYZ(r, g, b, &xyz.X, &xyz.Y, &xyz.Z);
    return FarbortZuTemperaturTonung(kelvin, tonung, xyz);
}

int QuirmFarbtransformationsInterface1::BerechneRGBVonFarbtemperatur(double kelvin, double tonung, double* r,
                                                                     double* g, double* b)
{
    FarbTripel f;
    TemperaturTonungZuFarbort(kelvin, tonung, &f);
    double y[3];
    TransformiereWertXYZI(f.x, f.y, f.z, &y[0], &y[1], &y[2]);
    // Scales the largest channel to 1: (0.4, 0.8, 0.6) becomes (0.5, 1, 0.75). The maximum is held
    // as a copy, so it stays constant while the loop divides. Without a positive channel the
    // values are returned unscaled.
    const double groesste = std::max({y[0], y[1], y[2]});
    if (groesste > 0.0)
        for (double& v : y)
            v /= groesste;
    *r = y[0];
    *g = y[1];
    *b = y[2];
    return 0;
}

// Runs one of the value conversions over three planes and writes the results back in place. The
// pixel count comes from p1, so p2 and p3 must hold at least as many. maximum has to lie between 0
// and 65535 for the result to fit a 16-bit pixel.
int QuirmFarbtransformationsInterface1::TransformiereEbenenMit(Wertoperation operation, Rundung rundung,
                                                               I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum)
{
    // Widened before multiplying, because 50000 x 50000 pixels would overflow a 32-bit int.
    const std::int64_t n = static_cast<std::int64_t>(p1->rows) * p1->columns;
    const double zugabe = rundung == Rundung::Runden ? 0.5 : 0.0;
    const double m = maximum;
    auto halte = [&](double v) -> std::uint16_t {
        // With Runden 99.5 becomes 100, with Abschneiden it becomes 99.
        const double t = std::trunc(v + zugabe);
        // The negated comparison sends NaN to 0 along with negative values; converting NaN to an
        // integer would be undefined.
        if (!(t > 0.0))
            return 0;
        return static_cast<std::uint16_t>(t > m ? m : t);
    };
    std::uint16_t* p[3] = {p1->pixels, p2->pixels, p3->pixels};
    for (std::int64_t i = 0; i < n; ++i) {
        // Collects the three results first, since the conversion needs all three old pixels before
        // one is overwritten.
        double y[3];
        (this->*operation)(p[0][i], p[1][i], p[2][i], &y[0], &y[1], &y[2]);
        for (int k = 0; k < 3; ++k)
            p[k][i] = halte(y[k]);
    }
    return 0;
}

int QuirmFarbtransformationsInterface1::TransformiereEbenen(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum)
{
    return TransformiereEbenenMit(&QuirmFarbtransformationsInterface1::TransformiereWert, Rundung::Runden, p1, p2,
                                  p3, maximum);
}

int QuirmFarbtransformationsInterface1::TransformiereEbenenRG(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum)
{
    return TransformiereEbenenMit(&QuirmFarbtransformationsInterface1::TransformiereWertRG, Rundung::Runden, p1, p2,
                                  p3, maximum);
}

int QuirmFarbtransformationsInterface1::TransformiereEbenenBG(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum)
{
    return TransformiereEbenenMit(&QuirmFarbtransformationsInterface1::TransformiereWertBG, Rundung::Runden, p1, p2,
                                  p3, maximum);
}

int QuirmFarbtransformationsInterface1::TransformiereEbenenRB(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3, int maximum)
{
    return TransformiereEbenenMit(&QuirmFarbtransformationsInterface1::TransformiereWertRB, Rundung::Runden, p1, p2,
                                  p3, maximum);
}

int QuirmFarbtransformationsInterface1::TransformiereEbenenXYZ(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                               int maximum)
{
    // The XYZ directions cut off the fraction, unlike the conversions above, which round.
    return TransformiereEbenenMit(&QuirmFarbtransformationsInterface1::TransformiereWertXYZ, Rundung::Abschneiden, p1,
                                  p2, p3, maximum);
}

int QuirmFarbtransformationsInterface1::TransformiereEbenenXYZI(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                                int maximum)
{
    return TransformiereEbenenMit(&QuirmFarbtransformationsInterface1::TransformiereWertXYZI, Rundung::Abschneiden,
                                  p1, p2, p3, maximum);
}

// Replaces the planes by temperature, Y and tint. maximum limits the Y plane alone; the other two
// have the fixed upper bound 16383. Fractions are cut off, and NaN or negative codes become 0.
int QuirmFarbtransformationsInterface1::TransformiereEbenenTYTint(I2Matrix* p1, I2Matrix* p2, I2Matrix* p3,
                                                                  int maximum)
{
    const std::int64_t n = static_cast<std::int64_t>(p1->rows) * p1->columns;
    auto halte = [](double v, double m) -> std::uint16_t {
        const double t = std::trunc(v);
        if (!(t > 0.0))
            return 0;
        return static_cast<std::uint16_t>(t > m ? m : t);
    };
    for (std::int64_t i = 0; i < n; ++i) {
        double kelvin, y, tonung;
        TransformiereWertTYTint(p1->pixels[i], p2->pixels[i], p3->pixels[i], &kelvin, &y, &tonung);
        p1->pixels[i] = halte(kelvin, 16383.0);
        p2->pixels[i] = halte(y, maximum);
        // The offset makes room for negative tints, and the factor keeps one decimal: tint 0 is
        // stored as 10000, tint -12.5 as 9875.
        p3->pixels[i] = halte(tonung * 10.0 + 10000.0, 16383.0);
    }
    return 0;
}
