/*
 * Translates between a 3 x 3 colour matrix and the primaries and white point it stands for. One
 * direction inverts the matrix and reads primaries and white from the inverse; the other solves
 * for each matrix row through an inverse of its own. The comparison runs the first direction on a
 * matrix and checks the outcome against given values.
 */
#include "cie_xyz.h"

#include "dmatrix.h"
#include "dvektor.h"

#include <cmath>

namespace {

constexpr double kToleranz = 0.001;

// Chromaticity of one column of the inverse: each component divided by the sum.
CIE_XYZ Farbort(const DMatrix& inverse, int column)
{
    // Multiplying by a unit vector picks out one column of the inverse.
    DVektor unit(3);
    for (int k = 0; k < 3; ++k)
        unit.elements[k] = k == column ? 1.0 : 0.0;
    DVektor v(3);
    inverse.MultipliziereVektor(&unit, &v, 3);
    double sum = v.elements[0] + v.elements[1] + v.elements[2];
    // Avoids a division by zero; such a column is returned undivided.
    if (sum <= 0.0)
        sum = 1.0;
    return CIE_XYZ(v.elements[0] / sum, v.elements[1] / sum, v.elements[2] / sum);
}

void SetzeZeile(DMatrix& m, int row, const CIE_XYZ& value)
{
    m.elements[row * 3 + 0] = value.X;
    m.elements[row * 3 + 1] = value.Y;
    m.elements[row * 3 + 2] = value.Z;
}

bool WeichtAb(const CIE_XYZ& a, const CIE_XYZ& b)
{
    return std::fabs(a.X - b.X) > 0.005 || std::fabs(a.Y - b.Y) > 0.005 || std::fabs(a.Z - b.Z) > 0.005;
}

}  // namespace

int CIE_XYZ::PrimaerfarbenAusMatrix(CIE_XYZ* green, CIE_XYZ* blue, CIE_XYZ* white, const DMatrix* m)
{
    DMatrix inverse(3, 3);
    for (int k = 0; k < 9; ++k)
        inverse.elements[k] = 0.0;
    // A matrix that is not square is not inverted: the inverse stays 0, and so do all primaries
    // and the white.
    if (m->rows == m->columns)
        m->InverseIterativ(&inverse, kToleranz, 3, 3);

    *this = Farbort(inverse, 0);
    *green = Farbort(inverse, 1);
    *blue = Farbort(inverse, 2);
    DVektor ones;
    ones.CreateEins(3);
    DVektor w(3);
    inverse.MultipliziereVektor(&ones, &w, 3);
    *white = CIE_XYZ(w.elements[0], w.elements[1], w.elements[2]);
    return 0;
}

int CIE_XYZ::MatrixAusPrimaerfarben(const CIE_XYZ* green, const CIE_XYZ* blue, const CIE_XYZ* white, DMatrix* m) const
{
    const CIE_XYZ* primaries[3] = {this, green, blue};
    // Row i of m must give 1 for the white and 0 for the two other primaries. That is the solution
    // of system * x = unit vector i, hence column i of the inverse.
    for (int i = 0; i < 3; ++i) {
        // The primaries with primary i replaced by the white.
        DMatrix system(3, 3);
        for (int row = 0; row < 3; ++row)
            SetzeZeile(system, row, row == i ? *white : *primaries[row]);
        DMatrix inverse(3, 3);
        system.InverseIterativ(&inverse, kToleranz, 3, 3);
        // Row i of m is column i of the inverse.
        for (int j = 0; j < 3; ++j)
            m->elements[i * 3 + j] = inverse.elements[j * 3 + i];
    }
    return 0;
}

int CIE_XYZ::WeichtVonMatrixAb(const CIE_XYZ* green, const CIE_XYZ* blue, const CIE_XYZ* white, const DMatrix* m) const
{
    CIE_XYZ red;
    CIE_XYZ g;
    CIE_XYZ b;
    CIE_XYZ w;
    // The derived primaries are divided by their sum, so the given ones must be chromaticities
    // too; the white is compared undivided.
    red.PrimaerfarbenAusMatrix(&g, &b, &w, m);
    return WeichtAb(red, *this) || WeichtAb(g, *green) || WeichtAb(b, *blue) || WeichtAb(w, *white) ? 1 : 0;
}
