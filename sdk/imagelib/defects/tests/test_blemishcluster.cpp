// Cluster corrections: rim-inward passes with weights and tolerances, the smoothing pass,
// edges, odd masks, stored parameters and failed allocations.
#include "defects/blemishclusterglaettung2.h"
#include "defects/blemishclusterkorrektur3.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace defects_blemishcluster
{

int Rampe(int r, int c) { return 1000 + 10 * c + 5 * r; }

// Value by the ring (Chebyshev distance) around (12, 12).
TestBild Ringe(std::initializer_list<int> werte)
{
    TestBild b(25, 25);
    b.Fuelle([&](int r, int c) {
        const std::size_t ring = static_cast<std::size_t>(std::max(std::abs(r - 12), std::abs(c - 12)));
        return ring < werte.size() ? *(werte.begin() + ring) : 0;
    });
    return b;
}

TEST(BlemishCluster, SinglePixelOnARampTakesTheRampValue)
{
    TestBild b(20, 20);
    b.Fuelle(Rampe);
    b(9, 11) = 9999;
    CBlemishPixel2 liste(10);
    const std::uint8_t fuenf = 5;  // any nonzero byte marks a defect
    liste.clusters.Add(9, 11, 1, 1, &fuenf, 1);
    BlemishClusterKorrektur3 k;
    EXPECT_EQ(k.KorrigiereClusterMaskenGewichtet(b, liste), 1);
    EXPECT_EQ(b(9, 11), Rampe(9, 11));
    EXPECT_DOUBLE_EQ(k.gewicht, 0.5);  // one pass
}

TEST(BlemishCluster, CompactClusterFillsOneRingPerPass)
{
    TestBild b(24, 24);
    b.Fuelle(Rampe);
    for (int r = 8; r < 13; ++r)
        for (int c = 9; c < 14; ++c)
            b(r, c) = 0;
    CBlemishPixel2 liste(10);
    liste.clusters.AddRechteck(8, 9, 5, 5);
    BlemishClusterKorrektur3 k;
    k.KorrigiereClusterMaskenGewichtet(b, liste);
    EXPECT_DOUBLE_EQ(k.gewicht, 0.125);  // passes with 1.0, 0.5, 0.25
    EXPECT_EQ(k.schwelle, 800);
    EXPECT_EQ(b(8, 9), Rampe(8, 9));  // the rim at weight 1.0 continues the ramp
    for (int r = 8; r < 13; ++r)
        for (int c = 9; c < 14; ++c)
            EXPECT_NEAR(b(r, c), Rampe(r, c), 40) << r << "," << c;
}

// Same-colour slope 1000 in every direction: the first pass stalls at T = 800, the second
// corrects with T = 1800 and weight 0.5.
TEST(BlemishCluster, StalledPassRaisesTheTolerance)
{
    TestBild b = Ringe({7, 500, 1000, 0, 0});
    CBlemishPixel2 liste(10);
    liste.clusters.AddRechteck(12, 12, 1, 1);
    BlemishClusterKorrektur3 k;
    k.KorrigiereClusterMaskenGewichtet(b, liste);
    EXPECT_EQ(k.schwelle, 1800);
    EXPECT_DOUBLE_EQ(k.gewicht, 0.25);
    EXPECT_EQ(b(12, 12), 1000 + 500);

    // Stored parameters take effect: start at 1800 with factor 0.25.
    TestBild c = Ringe({7, 500, 1000, 0, 0});
    const std::int32_t ints[3] = {0, 0, 1800};
    const double faktor = 0.25;
    k.SetzeParameter(ints, &faktor);
    k.KorrigiereClusterMaskenGewichtet(c, liste);
    EXPECT_EQ(k.schwelle, 1800);
    EXPECT_DOUBLE_EQ(k.gewicht, 0.25);
    EXPECT_EQ(c(12, 12), 1000 + 1000);
}

TEST(BlemishCluster, SegmentsNearTheEdgeAreLeftAlone)
{
    TestBild roh(20, 20);
    roh.Fuelle(Rampe);
    roh(3, 8) = 9999, roh(8, 16) = 9999;
    CBlemishPixel2 liste(10);
    liste.clusters.AddRechteck(3, 8, 2, 2);   // touches row 3
    liste.clusters.AddRechteck(7, 15, 2, 2);  // touches column 16 = columns - 4
    TestBild b = roh;
    BlemishClusterKorrektur3 k;
    BlemishClusterGlaettung2 g;
    EXPECT_EQ(k.KorrigiereClusterMaskenGewichtet(b, liste), 1);
    EXPECT_EQ(g.KorrigiereClusterMasken(b, liste), 1);
    EXPECT_EQ(b.Werte(), roh.Werte());
}

TEST(BlemishCluster, SmoothingReplacesOnlyInconsistentPixels)
{
    TestBild b(20, 20, 1000);
    b(10, 10) = 5000;
    b(10, 8) = 1100, b(10, 12) = 1300;  // the row becomes the best direction
    b(5, 5) = 1200;                     // measure 400 along every direction: kept
    CBlemishPixel2 liste(10);
    liste.clusters.AddRechteck(10, 10, 1, 1);
    liste.clusters.AddRechteck(5, 5, 1, 1);
    TestBild c = b;
    BlemishClusterGlaettung2 g;
    EXPECT_EQ(g.KorrigiereClusterMasken(b, liste), 1);
    EXPECT_EQ(b(10, 10), (1100 + 1300) / 2);
    EXPECT_EQ(b(5, 5), 1200);
    const std::int32_t ints[4] = {0, 0, 0, 10000};
    g.SetzeParameter(ints);
    g.KorrigiereClusterMasken(c, liste);
    EXPECT_EQ(c(10, 10), 5000);
}

TEST(BlemishCluster, FailedAllocationsSkipTheSegmentAndAreReported)
{
    for (int ab : {3, 4})
    {
        TestBild b(30, 30);
        b.Fuelle(Rampe);
        b(10, 10) = 9999, b(20, 20) = 9999;
        CBlemishPixel2 liste(10);
        liste.clusters.AddRechteck(10, 10, 1, 1);
        liste.clusters.AddRechteck(20, 20, 1, 1);
        BlemishClusterKorrektur3 k;
        ArbeitsspeicherFehlschlagAb(ab);  // the second segment's mask (3) or row counters (4)
        EXPECT_EQ(k.KorrigiereClusterMaskenGewichtet(b, liste), 2);
        ArbeitsspeicherFehlschlagAb(0);
        EXPECT_EQ(b(10, 10), Rampe(10, 10));
        EXPECT_EQ(b(20, 20), 9999);
    }
    TestBild b(30, 30, 1000);
    b(10, 10) = 9999, b(20, 20) = 9999;
    CBlemishPixel2 liste(10);
    liste.clusters.AddRechteck(10, 10, 1, 1);
    liste.clusters.AddRechteck(20, 20, 1, 1);
    BlemishClusterGlaettung2 g;
    ArbeitsspeicherFehlschlagAb(2);
    EXPECT_EQ(g.KorrigiereClusterMasken(b, liste), 2);
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_EQ(b(10, 10), 1000);
    EXPECT_EQ(b(20, 20), 9999);
}

}  // namespace
