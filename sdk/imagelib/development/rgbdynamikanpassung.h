#pragma once
// Dynamic-range adaptation of three 16-bit colour planes: a reference brightness moves to a lower
// target level, the top of the range stays and each pixel's three values share one factor.
#include <cstdint>

struct I2Matrix;

class RGBDynamikanpassungIfc
{
public:
    virtual ~RGBDynamikanpassungIfc() = default;
    // In place with the reference level a. 1 (nothing changed) when the planes differ in size or the
    // level leaves no range (M <= L or M <= o); 0.
    virtual int Start(int a, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2) = 0;
    // Start, then level := trunc(level * target fraction + 0.5); Start's result (1 without a level).
    virtual int StartMitNachfuehrung(int* a, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2) = 0;
    // Five doubles: target fraction, black fraction, weights of planes 0, 1, 2.
    virtual int SetzeParameter(const double* werte) = 0;
    virtual int HoleParameter(double* werte) const = 0;
    virtual int SetzeMaximum(int maximum) = 0;
};

class RGBDynamikanpassung000 : public RGBDynamikanpassungIfc
{
public:
    int Start(int a, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2) override;
    int StartMitNachfuehrung(int* a, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2) override;
    int SetzeParameter(const double* werte) override;
    int HoleParameter(double* werte) const override;
    int SetzeMaximum(int maximum) override;

protected:
    // The per-run constants; false when the level leaves no range or the planes differ.
    struct Lauf
    {
        int L;
        int T;
        double s;
        double o;
        double steigung;
    };
    bool Vorbereite(int a, const I2Matrix& e0, const I2Matrix& e1, const I2Matrix& e2, Lauf& lauf) const;

    std::int32_t maximum_ = 16383;
    double zielanteil_ = 0.125;
    double schwarzanteil_ = 0.5;
    double gewicht_[3] = {0.2989, 0.5866, 0.1145};
};

// The same mapping with a single-precision scale, no lower limit on Y and the reciprocal table
// instead of the division.
class RGBDynamikanpassung001 : public RGBDynamikanpassung000
{
public:
    int Start(int a, I2Matrix& ebene0, I2Matrix& ebene1, I2Matrix& ebene2) override;
};
