// Daylight and Planckian illuminants, tristimulus sums and the temperature searches against
// published CIE values.
#include "colour/lichtarten.h"
#include "colour/normtabellen.h"
#include "core/cie_xyz.h"
#include "core/cie_xyzvektor.h"
#include "core/dvektor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace colour_lichtarten {

// Loads the standard observer for a test. The default member initialisers run before the
// constructor body, so the zeros do not overwrite what the call fills in.
struct Beobachter
{
    Beobachter() { SetzeStandardBeobachter(&liste, &start, &end, &schritt); }
    CIE_XYZVektor liste{0};
    int start = 0, end = 0, schritt = 0;
};

// Chromaticity: dividing by the sum removes the overall level, so results can be compared with
// published x and y whatever the scale. Equal components give 1/3.
double X(const CIE_XYZ& c) { return c.X / (c.X + c.Y + c.Z); }
double Y(const CIE_XYZ& c) { return c.Y / (c.X + c.Y + c.Z); }

TEST(LichtartenTest, DaylightSpectrumMatchesTheD65Table)
{
    DVektor d;
    ASSERT_EQ(TageslichtSpektrum(6504, 300, 830, 10, &d), 0);
    // Both ends are included: (830 - 300) / 10 + 1 = 54 samples.
    ASSERT_EQ(d.n, 54);
    struct P { int nm; double wert; };
    // The wavelength is turned into an index, for example 560 nm into (560 - 300) / 10 = 26. The
    // curve is scaled to 100 at that wavelength.
    for (const P& p : {P{300, 0.0341}, P{400, 82.7549}, P{500, 109.354}, P{560, 100}, P{600, 90.0062},
                       P{700, 71.6091}, P{830, 60.3125}})
        EXPECT_NEAR(d.elements[(p.nm - 300) / 10], p.wert, 0.05) << p.nm;
}

TEST(LichtartenTest, DaylightSpectrumSamplingAndLimits)
{
    DVektor d;
    // The list includes both accepted ends, 4000 and 25000. At a step of 5 there are 107 samples,
    // and 560 nm moves to index 52.
    for (double t : {4000.0, 5003.0, 7000.0, 25000.0}) {
        ASSERT_EQ(TageslichtSpektrum(t, 300, 830, 5, &d), 0);
        ASSERT_EQ(d.n, 107);
        EXPECT_DOUBLE_EQ(d.elements[(560 - 300) / 5], 100.0) << t;
    }
    // Three entries serve as a marker: the refused calls below must leave the vector as it is.
    d.Create(3);
    EXPECT_EQ(TageslichtSpektrum(3999, 300, 830, 5, &d), -1);
    // NaN fails every ordered comparison, so a plain test for "too small" would let it pass. It
    // must give the same code as a temperature below the range.
    EXPECT_EQ(TageslichtSpektrum(NAN, 300, 830, 5, &d), -1);
    EXPECT_EQ(TageslichtSpektrum(25001, 300, 830, 5, &d), -2);
    EXPECT_EQ(d.n, 3);
    // 7000 K takes the second x_D formula (CIE components at 400 nm: 94.8, 43.4, -1.1).
    const double t = 7000.0;
    // At 7000 K this gives xd of about 0.3054 and yd of about 0.3216. The weights follow as m1 of
    // about -0.070 and m2 of about -0.757, so the expected value is near 92.6.
    const double xd = -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
    const double yd = -3.000 * xd * xd + 2.870 * xd - 0.275;
    const double m = 0.0241 + 0.2562 * xd - 0.7341 * yd;
    const double m1 = (-1.3515 - 1.7703 * xd + 5.9114 * yd) / m;
    const double m2 = (0.0300 - 31.4424 * xd + 30.0717 * yd) / m;
    DVektor b;
    // Equal bounds give a single sample, which keeps the comparison to one table wavelength.
    TageslichtSpektrum(t, 400, 400, 1, &b);
    EXPECT_NEAR(b.elements[0], 94.8 + m1 * 43.4 + m2 * -1.1, 1e-9);
    // 297 nm extrapolates from the first interval with fraction -0.6; 290 nm is the 300 nm value.
    DVektor d300, d305, d297, d290;
    TageslichtSpektrum(6504, 300, 300, 1, &d300);
    TageslichtSpektrum(6504, 305, 305, 1, &d305);
    TageslichtSpektrum(6504, 297, 297, 1, &d297);
    TageslichtSpektrum(6504, 290, 290, 1, &d290);
    EXPECT_NEAR(d297.elements[0], d300.elements[0] - 0.6 * (d305.elements[0] - d300.elements[0]), 1e-12);
    EXPECT_DOUBLE_EQ(d290.elements[0], d300.elements[0]);
    // No samples for a step of 0 or a non-finite bound.
    EXPECT_EQ(TageslichtSpektrum(6504, 300, 830, 0, &d), 0);
    // An empty result counts as success: the call returns 0 and shrinks the vector from three
    // entries to none. A caller has to look at n as well as the return code.
    EXPECT_EQ(d.n, 0);
    EXPECT_EQ(PlanckSpektrum(3000, 300, INFINITY, 10, &d), 0);
    EXPECT_EQ(d.n, 0);
}

TEST(LichtartenTest, WhitePointsOfTheStandardIlluminants)
{
    Beobachter b;
    CIE_XYZ w;
    struct F { double t; bool tageslicht; double x, y; };
    for (const F& f : {F{6504, true, 0.31271, 0.32902}, F{5003, true, 0.34567, 0.35850},
                       F{2856, false, 0.44757, 0.40745}}) {
        if (f.tageslicht)
            ASSERT_EQ(TageslichtXYZ(f.t, b.start, b.end, b.schritt, b.liste, &w), 0);
        else
            ASSERT_EQ(PlanckXYZ(f.t, b.start, b.end, b.schritt, b.liste, &w), 0);
        EXPECT_NEAR(X(w), f.x, 0.0005) << f.t;
        EXPECT_NEAR(Y(w), f.y, 0.0005) << f.t;
    }
    // Marker values again: a refused temperature must not touch the output.
    w = CIE_XYZ(7, 7, 7);
    EXPECT_EQ(TageslichtXYZ(25001, b.start, b.end, b.schritt, b.liste, &w), -2);
    EXPECT_EQ(w.X, 7);
    // With the end below the start nothing is summed. Unlike the refusal above, this does
    // overwrite w, with zero.
    PlanckXYZ(3000, 500, 400, 10, b.liste, &w);
    EXPECT_EQ(w.X, 0);
}

TEST(LichtartenTest, TemperatureSearchesFindTheirTarget)
{
    Beobachter b;
    for (double t : {6000.0, 4500.0, 9300.0}) {
        // Round trip: the target is computed from a known temperature, which each search then has
        // to find again.
        CIE_XYZ ziel;
        TageslichtXYZ(t, b.start, b.end, b.schritt, b.liste, &ziel);
        const FarbTripel z(ziel.X, ziel.Y, ziel.Z);
        double gefunden = 0;
        EXPECT_EQ(FarbtemperaturTageslicht(&gefunden, b.start, b.end, b.schritt, b.liste, z), 0);
        EXPECT_NEAR(gefunden, t, 1.0);
        FarbtemperaturTageslichtRichtung(&gefunden, b.start, b.end, b.schritt, b.liste, z);
        // The direction-based search is allowed twice the deviation of the first one.
        EXPECT_NEAR(gefunden, t, 2.0);
    }
    for (double t : {2856.0, 1500.0, 12000.0}) {
        CIE_XYZ ziel;
        PlanckXYZ(t, b.start, b.end, b.schritt, b.liste, &ziel);
        const FarbTripel z(ziel.X, ziel.Y, ziel.Z);
        double gefunden = 0;
        FarbtemperaturPlanck(&gefunden, b.start, b.end, b.schritt, b.liste, z);
        EXPECT_NEAR(gefunden, t, 1.0);
        FarbtemperaturPlanckRichtung(&gefunden, b.start, b.end, b.schritt, b.liste, z);
        EXPECT_NEAR(gefunden, t, 2.0);
    }
    // Bluer than 25000 K: the search stops at the lower bracket end, inside the range.
    double gefunden = 0;
    // The components add up to 1, so x = y = 0.2, while the daylight curve ends near x = 0.25 at
    // 25000 K. The upper check matters because TageslichtSpektrum refuses anything above 25000.
    FarbtemperaturTageslicht(&gefunden, b.start, b.end, b.schritt, b.liste, FarbTripel(0.2, 0.2, 0.6));
    EXPECT_LE(gefunden, 25000.0);
    EXPECT_GT(gefunden, 24000.0);
}

TEST(LichtartenTest, DirectionCosine)
{
    EXPECT_NEAR(RichtungsKosinus(FarbTripel(1, 1, 1), FarbTripel(2, 1, 1), FarbTripel(2, 1, 1)), 1.0, 1e-12);
    // The points are compared as chromaticities. The first lies at (1/3, 1/3); from there the
    // second is (1/6, -1/12) away and the third (-1/6, 1/12), exactly opposite, hence -1.
    EXPECT_NEAR(RichtungsKosinus(FarbTripel(1, 1, 1), FarbTripel(2, 1, 1), FarbTripel(2, 5, 5)), -1.0, 1e-9);
    // Coinciding points: the plain dot product (0); a zero sum counts as 0.001.
    EXPECT_EQ(RichtungsKosinus(FarbTripel(1, 1, 1), FarbTripel(1, 1, 1), FarbTripel(2, 1, 1)), 0.0);
    // Three zero components would otherwise mean a division by zero; isfinite rejects NaN as well
    // as infinity.
    EXPECT_TRUE(std::isfinite(RichtungsKosinus(FarbTripel(0, 0, 0), FarbTripel(1, 0, 0), FarbTripel(0, 1, 0))));
}

} // namespace
