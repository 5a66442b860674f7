// The normalised 3 x 3 colour-matrix fit.
#include "colour/farbkalibrierdaten.h"

#include "core/cie_lab.h"

#include <algorithm>

namespace {

double Komponente(const FarbTripel& t, int k)
{
    return k == 0 ? t.x : (k == 1 ? t.y : t.z);
}

// Each channel divided by its sum over the list (a zero sum is not divided); returns the sums.
void NormiereKanaele(const FarbTripelVektor& ein, FarbTripelVektor& aus, double* summen)
{
    summen[0] = summen[1] = summen[2] = 0.0;
    for (std::int32_t i = 0; i < ein.count; ++i) {
        summen[0] += ein[i].x;
        summen[1] += ein[i].y;
        summen[2] += ein[i].z;
    }
    // Afterwards each channel with a non-zero sum adds up to 1 over the list, which is what lets
    // the fit demand matrix rows that sum to 1.
    double f[3];
    for (int c = 0; c < 3; ++c)
        f[c] = summen[c] != 0.0 ? summen[c] : 1.0;
    aus.SetzeKapazitaet(ein.count);
    for (std::int32_t i = 0; i < ein.count; ++i)
        aus.Add(ein[i].x / f[0], ein[i].y / f[1], ein[i].z / f[2]);
}

// A zero sum counts as 1, so a conversion stays finite.
double Summe(double anzahl, double mittel)
{
    const double s = anzahl * mittel;
    return s != 0.0 ? s : 1.0;
}

// aus = diag(links) P diag(rechts) for a 3 x 3 P.
void Skaliere(const double* links, const DMatrix* p, const double* rechts, DMatrix* aus)
{
    if (p->rows != 3 || p->columns != 3)
        return;
    if (aus->rows != 3 || aus->columns != 3)
        aus->Create(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            aus->elements[i * 3 + j] = links[i] * p->elements[i * 3 + j] * rechts[j];
}

} // namespace

FarbKalibrierDaten::FarbKalibrierDaten()
{
    // The body fills 9 elements per matrix and 3 per vector, so these members must have their
    // sizes before it runs.
    for (DMatrix* m : {&summen, &kreuzsummen, &system, &inverse, &loesung})
        std::fill(m->elements, m->elements + 9, 0.0);
    for (int k = 0; k < 3; ++k) {
        std::fill(rechteSeite[k].elements, rechteSeite[k].elements + 3, 0.0);
        std::fill(loesungen[k].elements, loesungen[k].elements + 3, 0.0);
    }
}

int FarbKalibrierDaten::NormiereRGB(const Sensor_RGBVektor& ein)
{
    double s[3];
    NormiereKanaele(ein, rgb, s);
    // n comes from this list alone, yet Normiere and Entnormiere multiply the XYZ means by it too,
    // so both lists must have the same length. Those conversions need n and both means set first.
    n = ein.count;
    const double m = ein.count > 0 ? ein.count : 1.0;
    mittelRGB.R = s[0] / m;
    mittelRGB.G = s[1] / m;
    mittelRGB.B = s[2] / m;
    return 0;
}

int FarbKalibrierDaten::NormiereXYZ(const CIE_XYZVektor& ein)
{
    double s[3];
    NormiereKanaele(ein, xyz, s);
    const double m = ein.count > 0 ? ein.count : 1.0;
    mittelXYZ = CIE_XYZ(s[0] / m, s[1] / m, s[2] / m);
    return 0;
}

int FarbKalibrierDaten::Normiere(DMatrix* aus, const DMatrix* p)
{
    // With XYZ = M * RGB and each channel divided by its sum, row i of M is divided by the XYZ sum
    // and column j multiplied by the RGB sum. The result is the first argument here but the second
    // in Entnormiere.
    const double links[3] = {1.0 / Summe(n, mittelXYZ.X), 1.0 / Summe(n, mittelXYZ.Y), 1.0 / Summe(n, mittelXYZ.Z)};
    const double rechts[3] = {Summe(n, mittelRGB.R), Summe(n, mittelRGB.G), Summe(n, mittelRGB.B)};
    Skaliere(links, p, rechts, aus);
    return 0;
}

int FarbKalibrierDaten::Entnormiere(const DMatrix* p, DMatrix* aus)
{
    // The inverse scaling: with an X sum of 50 and an R sum of 200, a normalised first element 0.4
    // becomes 0.4 * 50 / 200 = 0.1.
    const double links[3] = {Summe(n, mittelXYZ.X), Summe(n, mittelXYZ.Y), Summe(n, mittelXYZ.Z)};
    const double rechts[3] = {1.0 / Summe(n, mittelRGB.R), 1.0 / Summe(n, mittelRGB.G), 1.0 / Summe(n, mittelRGB.B)};
    Skaliere(links, p, rechts, aus);
    return 0;
}

int FarbKalibrierDaten::NormiereMitMittelwerten(const Sensor_RGBVektor& r, const CIE_XYZVektor& x,
                                                const Sensor_RGB& mRGB, const CIE_XYZ& mXYZ, DMatrix* aus,
                                                const DMatrix* p)
{
    NormiereRGB(r);
    NormiereXYZ(x);
    // The given means replace those just computed, so only n and the normalised lists still come
    // from r and x.
    mittelRGB = mRGB;
    mittelXYZ = mXYZ;
    return Normiere(aus, p);
}

int FarbKalibrierDaten::EntnormiereMitMittelwerten(const Sensor_RGBVektor& r, const CIE_XYZVektor& x,
                                                   Sensor_RGB* mRGB, CIE_XYZ* mXYZ, const DMatrix* p, DMatrix* aus)
{
    NormiereRGB(r);
    NormiereXYZ(x);
    Entnormiere(p, aus);
    *mRGB = mittelRGB;
    *mXYZ = mittelXYZ;
    return 0;
}

int FarbKalibrierDaten::SetzeLoesung()
{
    for (int a = 0; a < 3; ++a)
        loesung.SetzeZeile(&loesungen[a], a);
    return 0;
}

// Least-squares fit of XYZ from RGB on the normalised lists, one matrix row at a time, each row
// required to sum to 1. The three rows share one system matrix, so it is inverted once. After
// Entnormiere the condition means that, for non-zero channel sums, the matrix maps the mean RGB to
// the mean XYZ apart from numerical error.
int FarbKalibrierDaten::PasseMatrixAn(const Sensor_RGBVektor& r, const CIE_XYZVektor& x, Sensor_RGB* mRGB,
                                      CIE_XYZ* vorhergesagt, DMatrix* matrix, FarbTripelVektor* differenzen)
{
    NormiereRGB(r);
    NormiereXYZ(x);
    Kreuzsummen(rgb, rgb, &summen);
    Kreuzsummen(xyz, rgb, &kreuzsummen);
    BaueSystemmatrix(summen, &system);
    system.InverseIterativ(&inverse, 1e-6, 3, 3);
    for (int a = 0; a < 3; ++a) {
        BaueRechteSeite(a, kreuzsummen, &rechteSeite[a]);
        inverse.MultipliziereVektor(&rechteSeite[a], &loesungen[a], 3);
    }
    SetzeLoesung();
    Entnormiere(&loesung, matrix);
    *mRGB = mittelRGB;
    FarbTripel p;
    WendeMatrixAn(FarbTripel(mittelRGB.R, mittelRGB.G, mittelRGB.B), &p, *matrix);
    *vorhergesagt = CIE_XYZ(p.x, p.y, p.z);
    // The deviations use the original lists with the denormalised matrix, and the mean XYZ serves
    // as white point.
    BerechneLabAbweichungenMatrix(r, x, FarbTripel(mittelXYZ.X, mittelXYZ.Y, mittelXYZ.Z), *matrix, differenzen);
    return 0;
}

int Kreuzsummen(const FarbTripelVektor& a, const FarbTripelVektor& b, DMatrix* m)
{
    if (m->rows != 3 || m->columns != 3)
        return 0;
    std::fill(m->elements, m->elements + 9, 0.0);
    const std::int32_t anzahl = std::max(a.count, b.count);
    // Element (zr, sp) sums component zr of a times component sp of b. With XYZ as a and RGB as b,
    // a row belongs to one output component, as BaueRechteSeite expects.
    for (std::int32_t i = 0; i < anzahl; ++i)
        for (int zr = 0; zr < 3; ++zr)
            for (int sp = 0; sp < 3; ++sp)
                m->elements[zr * 3 + sp] += Komponente(a[i], zr) * Komponente(b[i], sp);
    return 0;
}

int BaueSystemmatrix(const DMatrix& g, DMatrix* s)
{
    if (g.rows != 3 || g.columns != 3 || s->rows != 3 || s->columns != 3)
        return 0;
    const double* e = g.elements;
    // g must be symmetric: e[2] and e[5] stand in for e[6] and e[7], so the first two rows are
    // rows 0 and 1 of g, each minus row 2. The subtraction removes the multiplier that the sum
    // condition adds equally to every normal equation; the last row is the condition itself.
    const double werte[9] = {e[0] - e[2], e[1] - e[5], e[2] - e[8], e[3] - e[2], e[4] - e[5], e[5] - e[8],
                             1.0,         1.0,         1.0};
    std::copy(werte, werte + 9, s->elements);
    return 0;
}

int BaueRechteSeite(int zeile, const DMatrix& c, DVektor* b)
{
    if (zeile < 0 || zeile > 2 || c.rows != 3 || c.columns != 3 || b->n != 3)
        return 0;
    const double* r = c.elements + zeile * 3;
    // The same differences as in BaueSystemmatrix, so the two must change together; the last entry
    // is the required row sum.
    b->elements[0] = r[0] - r[2];
    b->elements[1] = r[1] - r[2];
    b->elements[2] = 1.0;
    return 0;
}

int WendeMatrixAn(const FarbTripel& v, FarbTripel* aus, const DMatrix& m)
{
    if (m.columns != 3 || m.rows != 3)
        return 0;
    const double* e = m.elements;
    // All three results are formed before the first store, so aus may point to v.
    const double x = e[0] * v.x + e[1] * v.y + e[2] * v.z;
    const double y = e[3] * v.x + e[4] * v.y + e[5] * v.z;
    const double z = e[6] * v.x + e[7] * v.y + e[8] * v.z;
    aus->x = x;
    aus->y = y;
    aus->z = z;
    return 0;
}

int BerechneLabAbweichungenMatrix(const FarbTripelVektor& rgb, const FarbTripelVektor& xyz, const FarbTripel& weiss,
                                  const DMatrix& m, FarbTripelVektor* differenzen)
{
    differenzen->SetzeKapazitaet(xyz.count);
    for (std::int32_t i = 0; i < xyz.count; ++i) {
        FarbTripel p;
        WendeMatrixAn(rgb[i], &p, m);
        CIE_Lab ziel, modell;
        ziel.AusXYZ(xyz[i].x, xyz[i].y, xyz[i].z, &weiss);
        modell.AusXYZ(p.x, p.y, p.z, &weiss);
        // Target minus model: a positive first entry means the matrix predicts too low an L.
        differenzen->Add(ziel.L - modell.L, ziel.a - modell.a, ziel.b - modell.b);
    }
    return 1;
}
