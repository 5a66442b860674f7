// Colour temperature and tint operations of the colour-management facade.
#include "fassade_farbmanagement.h"

#include "colour/farbtemperatur.h"

#include <gtest/gtest.h>

namespace colour_farbmanagement_temperatur {

TEST(FarbmanagementTemperaturTest, StandardIlluminantsAreFound)
{
    Farbmanagement m;
    // Illuminant A and D65 at their published chromaticities.
    const CIE_XYZ a(0.44757 / 0.40745, 1.0, (1 - 0.44757 - 0.40745) / 0.40745);
    // The outputs start far from the expected results, so a call that wrote nothing would fail.
    double t = 0, dy = 1;
    m.f.TonungZumPlanckweiss(&a, &t, &dy);
    EXPECT_NEAR(t, 2856, 2);
    EXPECT_LT(std::abs(dy), 0.0005);
    const CIE_XYZ d65(0.31271 / 0.32902, 1.0, (1 - 0.31271 - 0.32902) / 0.32902);
    m.f.TonungZumTageslicht(&d65, &t, &dy);
    EXPECT_NEAR(t, 6504, 5);
    EXPECT_LT(std::abs(dy), 0.0005);
    double la = 9, lb = 9;
    m.f.LabAbstandZumTageslichtweiss(&d65, &t, &la, &lb);
    EXPECT_NEAR(t, 6504, 5);
    EXPECT_LT(std::abs(la) + std::abs(lb), 0.5);
    m.f.LabAbstandZumPlanckweiss(&a, &t, &la, &lb);
    EXPECT_NEAR(t, 2856, 5);
    EXPECT_LT(std::abs(la) + std::abs(lb), 0.5);
}

TEST(FarbmanagementTemperaturTest, ShiftedWhites)
{
    Farbmanagement m;
    FarbTripel w;
    // A tint of 1.0 lifts y far beyond the possible range; it is cut to 1 - x, which leaves z = 0.
    m.f.TageslichtweissMitTonung(&w, 6504, 1.0);
    EXPECT_DOUBLE_EQ(w.y, 1.0 - w.x);
    EXPECT_DOUBLE_EQ(w.z, 0.0);
    // 3000 K lies below the daylight range, so x is 0 and y is the bare tint.
    m.f.TageslichtweissMitTonung(&w, 3000, 0.25);
    EXPECT_EQ(w.x, 0.0);
    EXPECT_EQ(w.y, 0.25);
    FarbTripel p, q;
    m.f.PlanckweissMitTonung(&p, 3000, 0.0);
    m.f.PlanckweissMitLabVerschiebung(&q, 3000, 0.0, 0.0);
    EXPECT_NEAR(q.x, p.x, 1e-12);
    EXPECT_NEAR(q.y, p.y, 1e-12);
    m.f.PlanckweissMitLabVerschiebung(&q, 3000, 10.0, 0.0);
    EXPECT_GT(q.x, p.x);  // a* towards red
    // One kelvin below the daylight limit of 4000 K the shifted white is all zeros.
    m.f.TageslichtweissMitLabVerschiebung(&q, 3999, 0, 0);
    EXPECT_EQ(q.x + q.y + q.z, 0.0);
    m.f.TageslichtweissMitLabVerschiebung(&q, 6504, 0, 0);
    EXPECT_NEAR(q.x, 0.31271, 0.0005);
    FarbTripel f, g;
    m.f.FarbortAusTemperaturUndTonung(&f, 5000, 2);
    // The facade must give exactly what the free function gives, so no tolerance is used.
    TemperaturTonungZuFarbort(5000, 2, &g);
    EXPECT_EQ(f.x, g.x);
    const CIE_XYZ xyz(0.9642, 1.0, 0.8249);
    double t = 0, tonung = 0, t2 = 0, tonung2 = 0;
    m.f.TemperaturUndTonungAusXYZ(&xyz, &t, &tonung);
    FarbortZuTemperaturTonung(&t2, &tonung2, xyz);
    EXPECT_EQ(t, t2);
}

TEST(FarbmanagementTemperaturTest, LightSpectraOfATemperature)
{
    Farbmanagement m;
    DVektor d;
    EXPECT_EQ(m.f.ErzeugeTageslichtSpektrum(3999, 400, 700, 10, &d), -1);
    DVektor licht;
    int s, e, st;
    m.f.HoleLichtspektrum(&licht, &s, &e, &st);
    EXPECT_EQ(s, 400);  // the sampling is set even when the temperature is refused
    // The old 50 samples remain although 400 to 700 nm in steps of 10 would be 31, so after a
    // refusal the list and the sampling need not match.
    EXPECT_EQ(licht.n, 50);
    // The code tells the side: -1 below the range, -2 above it.
    EXPECT_EQ(m.f.SetzeTageslichtSpektrum(25001, 300, 790, 10), -2);
    EXPECT_EQ(m.f.ErzeugePlanckSpektrum(3000, 300, 790, 10, &d), 0);
    EXPECT_EQ(d.n, 50);
    EXPECT_EQ(m.f.SetzePlanckSpektrum(2856, 300, 790, 10), 0);
    CIE_XYZ w;
    m.f.HoleLichtweiss(&w);
    EXPECT_NEAR(AnteilX(w), 0.44757, 0.0005);
}

} // namespace
