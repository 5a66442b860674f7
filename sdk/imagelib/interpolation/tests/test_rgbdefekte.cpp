/*
 * Corrects one defective pixel and one defective column in three small planes and compares the
 * versions of the RGB defect correction. Planes builds the damaged images and Liste the matching
 * defect list. Korrigiert runs them through the facade, Direkt through the correction classes
 * themselves. Every run builds its own planes, because the corrections work in place.
 */
#include "core/cblemishpixel2.h"
#include "core/i2matrix.h"
#include "defects/rgbblemishclusterkorrektur000.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "interpolation/tests/testbilder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace interpolation_rgbdefekte {

using Ebenen = std::array<I2Matrix, 3>;

Ebenen Planes()
{
    Ebenen e;
    for (int k = 0; k < 3; ++k) {
        Anlegen(e[k], 48, 48);
        // The background stays within 13 consecutive values, 500 to 512 in the first plane, so the
        // defects of 9000 and 4000 stand out clearly.
        for (int i = 0; i < 48 * 48; ++i)
            e[k].pixels[i] = static_cast<std::uint16_t>(500 + 40 * k + (i * 7 + k) % 13);
    }
    for (int k = 0; k < 3; ++k) {
        e[k].pixels[20 * 48 + 21] = 9000;
        for (int r = 0; r < 48; ++r)
            e[k].pixels[r * 48 + 30] = 4000;
    }
    return e;
}

void Liste(CBlemishPixel2& l)
{
    // Points are given as row, column and column defects as column, first row, last row. These
    // must match the pixels damaged in Planes, and the counts must match the entries.
    l.points.Add(20, 21);
    l.pointCount = 1;
    l.columnDefects.Add(30, 0, 47);
    l.columnCount = 1;
}

bool Gleich(const Ebenen& a, const Ebenen& b)
{
    for (int k = 0; k < 3; ++k)
        if (!std::equal(a[k].pixels, a[k].pixels + 48 * 48, b[k].pixels))
            return false;
    return true;
}

std::unique_ptr<QuirmInterpolationsInterface1> Fassade()
{
    return std::unique_ptr<QuirmInterpolationsInterface1>(ErzeugeQuirmInterpolationsInterface1(0x3fff));
}

// The phase has an effect only when mitPhase is set; otherwise the entry point without a phase
// argument is called.
Ebenen Korrigiert(int version, bool mitPhase, int phase = 1)
{
    auto f = Fassade();
    Ebenen e = Planes();
    CBlemishPixel2 l(1000);
    Liste(l);
    const int r = mitPhase ? f->FuehreRGBBlemishKorrekturMitPhaseAus(version, phase, &e[0], &e[1], &e[2], &l)
                           : f->FuehreRGBBlemishKorrekturAus(version, &e[0], &e[1], &e[2], &l);
    EXPECT_EQ(r, 0);
    return e;
}

// The stack corrections run directly with the facade's settings.
Ebenen Direkt(bool mitCluster, int phase)
{
    Ebenen e = Planes();
    CBlemishPixel2 l(1000);
    Liste(l);
    RGBBlemishKorrektur002 p;
    p.phase = phase;
    // The point correction runs first and the cluster correction then works on its result, so the
    // order matters.
    p.Start(e[0], e[1], e[2], l);
    if (mitCluster) {
        RGBBlemishClusterKorrektur000 c;
        c.phase = phase;
        c.Start(e[0], e[1], e[2], l);
    }
    return e;
}

TEST(RGBBlemishKorrektur, VersionsTable)
{
    // Version 900 must behave like 802. The next check makes sure that this agreement is not just
    // two untouched sets of planes.
    EXPECT_TRUE(Gleich(Korrigiert(802, false), Korrigiert(900, false)));
    EXPECT_FALSE(Gleich(Korrigiert(802, false), Planes()));
    EXPECT_TRUE(Gleich(Korrigiert(803, true), Direkt(false, 1)));
    EXPECT_TRUE(Gleich(Korrigiert(805, true), Direkt(true, 1)));
    // Without a phase argument the stack correction works with phase 0.
    EXPECT_TRUE(Gleich(Korrigiert(805, false), Direkt(false, 0)));
}

TEST(RGBBlemishKorrektur, EmptyListLeavesPlanesUnchanged)
{
    for (int v : {802, 803, 804, 805}) {
        auto f = Fassade();
        Ebenen e = Planes();
        CBlemishPixel2 l(1000);
        EXPECT_EQ(f->FuehreRGBBlemishKorrekturAus(v, &e[0], &e[1], &e[2], &l), 0);
        // Works on the planes left by the call before, so one comparison covers both entry points.
        EXPECT_EQ(f->FuehreRGBBlemishKorrekturMitPhaseAus(v, 2, &e[0], &e[1], &e[2], &l), 0);
        EXPECT_TRUE(Gleich(e, Planes())) << v;
    }
}

} // namespace
