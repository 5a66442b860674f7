// The fit in linearised L*a*b*: Lab-sensitivity weights, weighted Gram matrices and sums,
// and the joint 3T x 3T normal system of the three coefficient rows.
#include "core/cie_lab.h"
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dmatrix.h"
#include "core/dvektor.h"
#include "colour/rgberweiterung.h"
#include "colour/xyzgewichtvektor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The weight of an axis is the L*a*b* distance between the target moved by -1 and by +1 along it,
// so an axis on which a small error shows strongly counts more. One weight triple is added per
// target, in list order; gewichte should start empty if its indices are to match the targets.
int CIE_XYZVektor::BerechneLabGewichte(const CIE_XYZ& weiss, XYZGewichtVektor& gewichte) const
{
    const FarbTripel w(weiss.X, weiss.Y, weiss.Z);
    auto abstand = [&](const double* a, const double* b) {
        CIE_Lab la, lb;
        la.AusXYZ(a[0], a[1], a[2], &w);
        lb.AusXYZ(b[0], b[1], b[2], &w);
        return la.Abstand(&lb);
    };
    for (std::int32_t i = 0; i < count; ++i) {
        const FarbTripel& e = (*this)[i];
        double g[3];
        for (int achse = 0; achse < 3; ++achse) {
            double minus[3] = {e.x, e.y, e.z};
            double plus[3] = {e.x, e.y, e.z};
            minus[achse] -= 1.0;
            plus[achse] += 1.0;
            // Moving Y changes all three Lab components, while X acts through a* alone and Z
            // through b* alone.
            g[achse] = abstand(minus, plus);
        }
        gewichte.Add(g[0], g[1], g[2]);
    }
    return 1;
}

// Sums w(k) t_i(k) t_j(k) over the samples. One sample with terms 1 and 2 and weight 3 gives the
// rows 3, 6 and 6, 12. The result is symmetric, which SetzeBlockmatrix3 relies on. A negative
// return leaves g as it was.
int RGBErweiterungVektor::GewichteteGramMatrix(const DVektor* w, DMatrix* g) const
{
    if (g->rows != g->columns)
        return -1;
    const std::int32_t t = HoleTermAnzahl();
    if (g->rows != t)
        return -2;
    if (t < 1)
        return 1;
    std::fill(g->elements, g->elements + static_cast<std::int64_t>(t) * t, 0.0);
    // Samples without a weight are skipped, which equals a weight of 0.
    const std::int32_t n = std::min(anzahl, w->elements ? w->n : 0);
    for (std::int32_t k = 0; k < n; ++k) {
        const double* terme = records[static_cast<std::size_t>(k)].terme;
        const double wk = w->elements[k];
        for (std::int32_t i = 0; i < t; ++i)
            for (std::int32_t j = 0; j < t; ++j)
                g->elements[i * t + j] += wk * terme[i] * terme[j];
    }
    return 1;
}

namespace {
// out(i) = sum over k of (a_k wa(k) + b_k wb(k) + c_k wc(k)) t_i(k); null weights count 0.
int GewichteteSumme(const CIE_XYZVektor& ziele, const RGBErweiterungVektor& erw, const DVektor* wx,
                    const DVektor* wy, const DVektor* wz, DVektor& aus)
{
    const std::int32_t t = erw.HoleTermAnzahl();
    // On a length mismatch aus is left untouched, so the caller has to fill it beforehand if it
    // goes on regardless.
    if (ziele.count != erw.anzahl || aus.n != t)
        return -1;
    auto gewicht = [](const DVektor* w, std::int32_t k) {
        return w && k < w->n && w->elements ? w->elements[k] : 0.0;
    };
    for (std::int32_t i = 0; i < t; ++i)
        aus.elements[i] = 0.0;
    for (std::int32_t k = 0; k < erw.anzahl; ++k) {
        const FarbTripel& z = ziele[k];
        const double s = z.x * gewicht(wx, k) + z.y * gewicht(wy, k) + z.z * gewicht(wz, k);
        const double* terme = erw.records[static_cast<std::size_t>(k)].terme;
        for (std::int32_t i = 0; i < t; ++i)
            aus.elements[i] += s * terme[i];
    }
    return 1;
}
} // namespace

// Right-hand side for the X row. X and Z share no Lab component, so there is no weight between
// them and the Z part is null.
int CIE_XYZVektor::GewichteteSummeX(const RGBErweiterungVektor& erw, const DVektor& wxx, const DVektor& wxy,
                                    DVektor& aus) const
{
    return GewichteteSumme(*this, erw, &wxx, &wxy, nullptr, aus);
}

// Y meets X in a* and Z in b*, so this row needs all three weights.
int CIE_XYZVektor::GewichteteSummeY(const RGBErweiterungVektor& erw, const DVektor& wxy, const DVektor& wyy,
                                    const DVektor& wyz, DVektor& aus) const
{
    return GewichteteSumme(*this, erw, &wxy, &wyy, &wyz, aus);
}

int CIE_XYZVektor::GewichteteSummeZ(const RGBErweiterungVektor& erw, const DVektor& wyz, const DVektor& wzz,
                                    DVektor& aus) const
{
    return GewichteteSumme(*this, erw, nullptr, &wyz, &wzz, aus);
}

// Builds the symmetric layout with rows A B 0, B C D and 0 D E, where A is this matrix. B and D
// are placed on both sides of the diagonal without transposing, which is right because Gram
// matrices are symmetric. The two corner blocks stay zero since X and Z are not coupled.
int DMatrix::SetzeBlockmatrix3(const DMatrix* b, const DMatrix* c, const DMatrix* d, const DMatrix* e, DMatrix* aus,
                               std::int32_t t) const
{
    const std::int32_t n = 3 * t;
    aus->Create(n, n);
    if (!aus->elements)
        return 1;
    std::fill(aus->elements, aus->elements + static_cast<std::int64_t>(n) * n, 0.0);
    auto setze = [&](const DMatrix* block, std::int32_t zeile, std::int32_t spalte) {
        // A block with too few cells is left as zeros. Cells are read with a row length of t, so
        // the blocks have to be t x t.
        const std::int64_t groesse = static_cast<std::int64_t>(block->rows) * block->columns;
        if (!block->elements || groesse < static_cast<std::int64_t>(t) * t)
            return;
        // With t = 2, the cell i = 0, j = 1 of the block at row 1, column 2 lands in row 2, column
        // 5 of the 6 x 6 matrix, at index 2 * 6 + 5 = 17.
        for (std::int32_t i = 0; i < t; ++i)
            for (std::int32_t j = 0; j < t; ++j)
                aus->elements[(zeile * t + i) * n + spalte * t + j] = block->elements[i * t + j];
    };
    setze(this, 0, 0);
    setze(b, 0, 1);
    setze(b, 1, 0);
    setze(c, 1, 1);
    setze(d, 1, 2);
    setze(d, 2, 1);
    setze(e, 2, 2);
    return 1;
}

// The length of this vector sets the length of all three parts: shorter b or c are padded with
// zeros, longer ones are cut.
int DVektor::Verkette3(const DVektor* b, const DVektor* c, DVektor* aus) const
{
    aus->Create(3 * n);
    for (std::int32_t i = 0; i < n; ++i) {
        aus->elements[i] = elements[i];
        aus->elements[n + i] = i < b->n ? b->elements[i] : 0.0;
        aus->elements[2 * n + i] = i < c->n ? c->elements[i] : 0.0;
    }
    return 1;
}

int DVektor::MultipliziereElementweise(const DVektor* b, DVektor* aus) const
{
    // Stops at the shortest of the three vectors; later elements of aus keep their values.
    const std::int32_t m = std::min({n, b->n, aus->n});
    for (std::int32_t i = 0; i < m; ++i)
        aus->elements[i] = b->elements[i] * elements[i];
    return 1;
}

// Copies the values flat in row order, so the first third of a joint solution becomes the X row,
// then Y, then Z. A row count other than 3 is refused with -2 before anything is written.
int DVektor::KopiereInMatrix(DMatrix* aus, std::int32_t anzahl, std::int32_t zeilen) const
{
    if (zeilen != 3)
        return -2;
    const std::int64_t m = std::min<std::int64_t>({anzahl, n, static_cast<std::int64_t>(aus->rows) * aus->columns});
    for (std::int64_t i = 0; i < m; ++i)
        aus->elements[i] = elements[i];
    return 1;
}

namespace {
bool AllesNull(const DMatrix& m)
{
    // A matrix with no cells also counts as all zero, so the fit skips the inverse for it too.
    const std::int64_t n = static_cast<std::int64_t>(m.rows) * m.columns;
    return std::all_of(m.elements, m.elements + n, [](double v) { return v == 0.0; });
}
} // namespace

// Least squares on linearised Lab errors. With errors dx, dy, dz in XYZ, the L* error is ly dy,
// the a* error ax dx + ay dy and the b* error by dy + bz dz. Squaring and summing these gives the
// five weights, and setting the derivatives to zero gives one system for all three coefficient
// rows, which cannot be solved separately because Y couples them.
int CIE_XYZVektor::PasseKoeffizientenImLabRaumAn(const RGBErweiterungVektor& erw, const CIE_XYZ& weiss,
                                                 DMatrix& koeffizienten) const
{
    const std::int32_t t = erw.HoleTermAnzahl();
    DVektor ly, ax, ay, by, bz;
    LabAbleitungLY(weiss, ly);
    LabAbleitungAX(weiss, ax);
    LabAbleitungAY(weiss, ay);
    LabAbleitungBY(weiss, by);
    LabAbleitungBZ(weiss, bz);

    const std::int32_t p = count;
    DVektor wxx(p), wxy(p), wyy(p), wyz(p), wzz(p), tmp(p), tmp2(p);
    // The weights are wxx = ax², wxy = ax ay, wyy = ly² + ay² + by², wyz = by bz and wzz = bz².
    // With ax = 2 and ay = -3, wxx is 4 and wxy is -6, so mixed weights may be negative.
    ax.MultipliziereElementweise(&ax, &wxx);
    ax.MultipliziereElementweise(&ay, &wxy);
    ay.MultipliziereElementweise(&ay, &tmp);
    ly.MultipliziereElementweise(&ly, &tmp2);
    // This sum has to be taken before tmp is reused for by² below, or the ay² share of wyy would
    // be lost.
    tmp.Addiere(&tmp2, &wyy, p);
    by.MultipliziereElementweise(&by, &tmp);
    wyy.Addiere(&tmp, &wyy, p);
    by.MultipliziereElementweise(&bz, &wyz);
    bz.MultipliziereElementweise(&bz, &wzz);

    DMatrix gxx(t, t), gxy(t, t), gyy(t, t), gyz(t, t), gzz(t, t);
    erw.GewichteteGramMatrix(&wxx, &gxx);
    erw.GewichteteGramMatrix(&wxy, &gxy);
    erw.GewichteteGramMatrix(&wyy, &gyy);
    erw.GewichteteGramMatrix(&wyz, &gyz);
    erw.GewichteteGramMatrix(&wzz, &gzz);

    DVektor vx(t), vy(t), vz(t);
    // Zeroed first because the sums return without writing when the list lengths differ, and their
    // results are not checked here.
    for (DVektor* v : {&vx, &vy, &vz})
        for (std::int32_t i = 0; i < v->n; ++i)
            v->elements[i] = 0.0;
    GewichteteSummeX(erw, wxx, wxy, vx);
    GewichteteSummeY(erw, wxy, wyy, wyz, vy);
    GewichteteSummeZ(erw, wyz, wzz, vz);

    DMatrix a;
    // The block order X, Y, Z has to match the order in which the right-hand sides are joined
    // below.
    gxx.SetzeBlockmatrix3(&gxy, &gyy, &gyz, &gzz, &a, t);
    DVektor b;
    vx.Verkette3(&vy, &vz, &b);

    const std::int32_t n = 3 * t;
    DVektor x(n);
    for (std::int32_t i = 0; i < n; ++i)
        x.elements[i] = 0.0;
    // An all-zero normal matrix (no usable patch) would turn the iterative inverse into NaN;
    // the coefficients then stay zero.
    if (a.rows == a.columns && n > 0 && !AllesNull(a)) {
        DMatrix inverse(n, n);
        a.InverseIterativ(&inverse, 0.0001, n, n);
        if (b.n == n)
            inverse.MultipliziereVektor(&b, &x, n);
    }
    // The matrix needs 3t cells and also 3 rows. With t = 11, an 11 x 3 matrix passes this count
    // but is refused by KopiereInMatrix. In both cases it keeps its old contents and the method
    // still returns 1.
    if (static_cast<std::int64_t>(koeffizienten.rows) * koeffizienten.columns == n)
        x.KopiereInMatrix(&koeffizienten, n, koeffizienten.rows);
    return 1;
}
