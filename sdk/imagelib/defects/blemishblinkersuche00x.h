#pragma once
// The relative-difference flicker searches: per mille of the low-pass level (002), with an
// offset added to the denominator (003), and with graded markers and three extraction
// tolerances (005).

#include "blemishblinkersuche001.h"

class BlemishBlinkerSuche002 : public BlemishBlinkerSuche001
{
public:
    BlemishBlinkerSuche002();
    int SetzeParameter(const std::int32_t* block, const double* doubles) override;
    int HoleParameter(std::int32_t* block, double* doubles) const override;

protected:
    int BildDifferenz(const I2Matrix& o, I2Matrix& g) override;
    int BlinkerMarkierung(const I2Matrix& v) override;
    std::int32_t Neutral() const override { return 1000; }
    // Denominator offset; 0 for 002.
    virtual std::int32_t Nenneroffset() const { return 0; }
};

class BlemishBlinkerSuche003 : public BlemishBlinkerSuche002
{
public:
    int SetzeParameter(const std::int32_t* block, const double* doubles) override;
    int HoleParameter(std::int32_t* block, double* doubles) const override;

    std::int32_t d = 250;

protected:
    // A negative offset counts as 0, so the denominator never reaches 0.
    std::int32_t Nenneroffset() const override { return d < 0 ? 0 : d; }
};

class BlemishBlinkerSuche005 : public BlemishBlinkerSuche003
{
public:
    int SetzeParameter(const std::int32_t* block, const double* doubles) override;
    int HoleParameter(std::int32_t* block, double* doubles) const override;

    std::int32_t l1 = 0, l2 = 0, l3 = 0;

protected:
    int BlinkerMarkierung(const I2Matrix& v) override;
    bool Behalten(const std::uint8_t* m, std::int64_t i, std::int64_t C) const override;
};
