#pragma once

class DMatrix;

// CIE XYZ value; also the primaries and white point of a colour matrix.
class CIE_XYZ
{
public:
    CIE_XYZ(double x = 0.0, double y = 0.0, double z = 0.0) : X(x), Y(y), Z(z) {}
    CIE_XYZ(const CIE_XYZ&) = default;
    CIE_XYZ& operator=(const CIE_XYZ&) = default;
    virtual ~CIE_XYZ() = default;

    // On the red output: the primaries (as chromaticities) and the white (unnormalised)
    // implied by the 3 x 3 matrix m. 0.
    int PrimaerfarbenAusMatrix(CIE_XYZ* green, CIE_XYZ* blue, CIE_XYZ* white, const DMatrix* m);
    // On the red primary: the matrix that maps each primary onto its axis and the white
    // onto (1, 1, 1); m holds 3 x 3 elements. 0.
    int MatrixAusPrimaerfarben(const CIE_XYZ* green, const CIE_XYZ* blue, const CIE_XYZ* white, DMatrix* m) const;
    // 1 when the primaries and white of m differ from these in any component by more
    // than 0.005, else 0.
    int WeichtVonMatrixAb(const CIE_XYZ* green, const CIE_XYZ* blue, const CIE_XYZ* white, const DMatrix* m) const;

    double X;
    double Y;
    double Z;
};
