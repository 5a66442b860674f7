#pragma once

class FarbTripel;

// CIE 1976 L*a*b* value.
class CIE_Lab
{
public:
    CIE_Lab() = default;
    CIE_Lab(const CIE_Lab&) = default;
    CIE_Lab& operator=(const CIE_Lab&) = default;
    virtual ~CIE_Lab() = default;

    // L*, a*, b* of X, Y, Z against the white (X, Y, Z in its three fields). 1.
    virtual int AusXYZ(double x, double y, double z, const FarbTripel* white);
    // X, Y, Z of this value against the white. 0.
    virtual int NachXYZ(double* x, double* y, double* z, const FarbTripel* white) const;
    // exp(ln t / 3).
    virtual double Kubikwurzel(double t) const;
    // Cube root above 0.008856, else 7.787 t + 16/116.
    virtual double LabFunktion(double t) const;
    // Euclidean distance of the two triples (colour difference of 1976).
    virtual double Abstand(const CIE_Lab* other) const;

    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};
