/*
 * Checks the conversion between colour temperature with tint and chromaticity in both directions.
 * Uv takes results into the u, v plane, where the temperature table and the unit of tint are
 * defined, and AusXy builds the XYZ input for known illuminants. Exact table rows are compared
 * tightly, round trips and illuminants with wider limits.
 */
#include "colour/farbtemperatur.h"

#include "core/cie_xyz.h"
#include "core/farbtripel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace colour_farbtemperatur {

void Uv(const FarbTripel& f, double* u, double* v)
{
    // The CIE 1960 formulas u = 4x / (-2x + 12y + 3) and v = 6y / (-2x + 12y + 3), with both parts
    // halved.
    const double n = 1.5 - f.x + 6.0 * f.y;
    *u = 2.0 * f.x / n;
    *v = 3.0 * f.y / n;
}

CIE_XYZ AusXy(double x, double y)
{
    return CIE_XYZ(x / y, 1.0, (1.0 - x - y) / y);
}

TEST(FarbtemperaturTest, RoundTripAndTableRows)
{
    FarbTripel f;
    TemperaturTonungZuFarbort(6504.0, 0.0, &f);
    double kelvin = 0.0;
    double tonung = 1.0;
    FarbortZuTemperaturTonung(&kelvin, &tonung, CIE_XYZ(f.x, f.y, f.z));
    EXPECT_NEAR(kelvin, 6504.0, 1.0);
    EXPECT_NEAR(tonung, 0.0, 1e-4);

    double u, v;
    // 8000 K is reciprocal 1e6 / 8000 = 125, a table row, so nothing is interpolated and 1e-12
    // holds.
    TemperaturTonungZuFarbort(8000.0, 0.0, &f);
    Uv(f, &u, &v);
    EXPECT_NEAR(u, 0.19462, 1e-12);
    EXPECT_NEAR(v, 0.30141, 1e-12);
    // The table's first and last rows: reciprocal 600 and, at very high temperatures, 0.
    TemperaturTonungZuFarbort(1.0e6 / 600.0, 0.0, &f);
    Uv(f, &u, &v);
    EXPECT_NEAR(u, 0.33724, 1e-12);
    EXPECT_NEAR(v, 0.36051, 1e-12);
    TemperaturTonungZuFarbort(1.0e12, 0.0, &f);
    Uv(f, &u, &v);
    EXPECT_NEAR(u, 0.18006, 1e-7);
    EXPECT_NEAR(v, 0.26352, 1e-7);
}

TEST(FarbtemperaturTest, KnownIlluminants)
{
    double kelvin, tonung;
    FarbortZuTemperaturTonung(&kelvin, &tonung, AusXy(0.31271, 0.32902));
    EXPECT_NEAR(kelvin, 6504.0, 5.0);
    FarbortZuTemperaturTonung(&kelvin, &tonung, AusXy(0.44757, 0.40745));
    EXPECT_NEAR(kelvin, 2856.0, 5.0);
}

TEST(FarbtemperaturTest, TintMovesAgainstTheUnitDirection)
{
    for (double kelvin : {2500.0, 5000.0, 9000.0}) {
        FarbTripel a, b;
        TemperaturTonungZuFarbort(kelvin, 0.0, &a);
        TemperaturTonungZuFarbort(kelvin, 3000.0, &b);
        double ua, va, ub, vb;
        Uv(a, &ua, &va);
        Uv(b, &ub, &vb);
        // 3000 units of tint are a distance of 1 in u, v, so one unit is 1 / 3000.
        EXPECT_NEAR(std::hypot(ub - ua, vb - va), 1.0, 1e-9);
        // Against the direction (1, t) with negative slopes: u falls.
        EXPECT_LT(ub, ua);
        double k2, t2;
        TemperaturTonungZuFarbort(kelvin, 20.0, &a);
        FarbortZuTemperaturTonung(&k2, &t2, CIE_XYZ(a.x, a.y, a.z));
        EXPECT_NEAR(t2, 20.0, 0.5);
        EXPECT_NEAR(k2, kelvin, kelvin * 0.01);
    }
}

TEST(FarbtemperaturTest, LowAndZeroTemperatures)
{
    // Below 1667 K the last two rows extrapolate: u beyond the last row's.
    FarbTripel f;
    TemperaturTonungZuFarbort(1500.0, 0.0, &f);
    double u, v;
    Uv(f, &u, &v);
    // 1500 K is reciprocal 666.67, so the weight is -66.67 / 25 = -2.667 and u becomes about
    // 0.3584, beyond 0.33724.
    const double f600 = (600.0 - 1.0e6 / 1500.0) / (600.0 - 575.0);
    EXPECT_NEAR(u, f600 * 0.32931 + (1.0 - f600) * 0.33724, 1e-12);
    // Zero and negative temperatures have no usable reciprocal and end on the last row.
    for (double kelvin : {0.0, -100.0}) {
        TemperaturTonungZuFarbort(kelvin, 0.0, &f);
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z));
        Uv(f, &u, &v);
        EXPECT_NEAR(u, 0.33724, 1e-12);
    }
}

}  // namespace
