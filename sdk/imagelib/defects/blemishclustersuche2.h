#pragma once
// Row-statistics deviation maps: the row statistics of the cluster searches, marking
// nothing, write per pixel its deviation from the running level of its colour phase (or
// the level itself) into three 16-bit maps of the input's size. 2 uses the running mean,
// 2a the damped trend model, 2b writes the trend level instead of the deviation.

#include <cstdint>

struct I2Matrix;

class BlemishClusterSuche2
{
public:
    BlemishClusterSuche2() = default;
    BlemishClusterSuche2(const BlemishClusterSuche2&) = delete;
    BlemishClusterSuche2& operator=(const BlemishClusterSuche2&) = delete;
    virtual ~BlemishClusterSuche2() = default;

    // Fills the three maps with the fill value, then runs every row forwards and
    // backwards. 1; 8 (nothing written) when a map is missing or differs from the input's
    // size.
    virtual int Start(const I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3);
    // fA and fB from doubles 2 and 3 in percent. 0.
    virtual int SetzeParameter(const std::int32_t* ints, const double* doubles);
    virtual int HoleParameter(std::int32_t* ints, double* doubles) const;

    std::int32_t fuellwert = 0x3fff;
    double w = 0.8;
    double fA = 0.1;
    double fB = 0.4;

protected:
    struct Zeilen
    {
        const std::uint16_t* ein;
        std::uint16_t* aus[3];
        std::int32_t laenge;
    };
    // Both passes over one row; a row shorter than the window keeps the fill value.
    virtual void Zeile(const Zeilen& z);
};

class BlemishClusterSuche2a : public BlemishClusterSuche2
{
public:
    // Weight of a deviation d against the limit: 0 for the first outlier, limit / d for the
    // next ones, 1 from the fourth on and within the limit.
    double Gewicht(double d, double grenze, std::int32_t& zaehler) const;

    double minimum = 100;

protected:
    void Zeile(const Zeilen& z) override;
    // Whether the passes write the level before the update instead of the deviation.
    virtual bool SchreibtLevel() const { return false; }
};

class BlemishClusterSuche2b : public BlemishClusterSuche2a
{
protected:
    bool SchreibtLevel() const override { return true; }
};
