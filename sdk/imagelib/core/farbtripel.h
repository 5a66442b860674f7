#pragma once

// A colour value of three components (white points and primaries carry X, Y, Z).
class FarbTripel
{
public:
    FarbTripel(double x = 0.0, double y = 0.0, double z = 0.0) : x(x), y(y), z(z) {}
    FarbTripel(const FarbTripel&) = default;
    FarbTripel& operator=(const FarbTripel&) = default;
    virtual ~FarbTripel() = default;

    double x;
    double y;
    double z;
};
