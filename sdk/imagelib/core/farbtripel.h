#pragma once

// A colour value of three components (white points and primaries carry X, Y, Z).
class FarbTripel
{
public:
    FarbTripel(double x = 0.0, double y = 0.0, double z = 0.0) : x(x), y(y), z(z) {}
    FarbTripel(const FarbTripel&) = default;
    FarbTripel& operator=(const FarbTripel&) = default;
    virtual ~FarbTripel() = default;

    // Chromaticity helpers (defined with the colour management).
    // Negative components become 0; divided by their sum when it is positive. 0.
    int NormiereAufSumme();
    // max(X, 0) / (sum of the components raised to 0); 0 when max(X, 0) is 0.
    double AnteilX() const;
    double AnteilY() const;

    double x;
    double y;
    double z;
};
