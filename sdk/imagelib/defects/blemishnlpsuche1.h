#pragma once
// NLP defect search: over N images of known levels, every pixel position's response is fit
// by a least-squares line over the levels; a position whose largest relative deviation from
// the line exceeds the threshold is a point defect.

#include <cstdint>

class CBlemishPixel2;
struct I2Matrix;

class BlemishNLPSuche1
{
public:
    static constexpr std::int32_t kMaxBilder = 10;

    BlemishNLPSuche1() = default;
    virtual ~BlemishNLPSuche1() = default;

    // 1 after the run; 0 with list and image untouched when N is outside 2..10, the levels
    // hold fewer than two distinct values, or an image (or the output) is missing or differs
    // from the first image's size.
    // Replaces the list's points by the positions whose deviation exceeds the threshold
    // (or is not a number).
    virtual int Start(std::int32_t n, const I2Matrix* const* bilder, const std::int32_t* level, CBlemishPixel2* liste);
    // Writes each position's largest deviation x 100 (at most 65535) into out.
    virtual int Abweichungsbild(std::int32_t n, const I2Matrix* const* bilder, const std::int32_t* level,
                                I2Matrix* aus);
    // Threshold = doubles[6] in percent. 1.
    virtual int SetzeParameter(const std::int32_t* ints, const double* doubles);
    virtual int HoleParameter(std::int32_t* ints, double* doubles) const;

    double schwelle = 0.2;

private:
    // Checks the run and sets the coefficients of the inverted normal equations.
    bool Init(std::int32_t n, const I2Matrix* const* bilder, const std::int32_t* level, const I2Matrix* aus);
    // Largest relative deviation from the line at pixel index i.
    double Abweichung(std::int64_t i) const;

    std::int32_t n_ = 0;
    const I2Matrix* const* bilder_ = nullptr;
    const std::int32_t* level_ = nullptr;
    double a11_ = 0, a12_ = 0, a22_ = 0;
};
