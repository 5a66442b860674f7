// Cluster correction of RGB planes: the plane of a marked pixel's colour, grey areas,
// blobs filled over several passes, edges, failed allocations and random segments.
#include "defects/farbposition.h"
#include "defects/rgbblemishclusterkorrektur000.h"

#include "core/arbeitsspeicher.h"
#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace defects_rgbblemishclusterkorrektur
{

constexpr std::uint16_t kGrau = 700;

void Segment(CBlemishPixel2& l, int r, int c, int h, int w)
{
    // clusterCount is a separate field, so it is set again after each added rectangle; a segment
    // beyond the count would not belong to the list.
    l.clusters.AddRechteck(r, c, h, w);
    l.clusterCount = l.clusters.count;
}

TEST(RGBBlemishClusterKorrektur, PixelAtThePhasePositionIsCorrectedInTheFirstPlaneOnly)
{
    TestEbenen e(24, 24, kGrau);
    // Only (10, 10) is listed below, yet its whole 2 x 2 block is spoiled and the check over the
    // full plane wants all four pixels back at 700.
    for (int r = 10; r <= 11; ++r)
        for (int c = 10; c <= 11; ++c)
            e.ebene[0](r, c) = 5000;
    CBlemishPixel2 liste(10);
    Segment(liste, 10, 10, 1, 1);
    RGBBlemishClusterKorrektur000 k;
    ASSERT_EQ(k.Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 0);
    for (int p = 0; p < 3; ++p)
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c)
                EXPECT_EQ(e.ebene[p](r, c), kGrau) << p << " " << r << " " << c;

    // Textured second and third planes stay exactly as they were.
    std::mt19937 zufall(127);
    TestEbenen t(24, 24, kGrau);
    // Values from 500 to 899 differ from pixel to pixel, so a correction that also wrote to these
    // planes would show up, which flat grey would hide.
    for (int p = 1; p < 3; ++p)
        t.ebene[p].Fuelle([&](int, int) { return 500 + static_cast<int>(zufall() % 400); });
    // The copies have to be taken before Start, because it works on the planes in place.
    const TestBild zwei(t.ebene[1]), drei(t.ebene[2]);
    ASSERT_EQ(k.Start(t.ebene[0], t.ebene[1], t.ebene[2], liste), 0);
    EXPECT_EQ(t.ebene[1].Werte(), zwei.Werte());
    EXPECT_EQ(t.ebene[2].Werte(), drei.Werte());
}

TEST(RGBBlemishClusterKorrektur, BlobsOnAGreyAreaFillFromTheRimInwards)
{
    for (const int phase : {0, 1, 2, 3}) {
        TestEbenen e(40, 40, kGrau);
        // Each marked sensor pixel spoils the 2 x 2 block at it in the plane of its colour.
        for (int r = 12; r <= 18; ++r)
            for (int c = 14; c <= 20; ++c) {
                // FarbPosition picks the plane from phase, row and column, so the 49 marked pixels
                // spread over the planes and each plane has its own pattern of overlapping blocks.
                TestBild& b = e.ebene[FarbPosition(phase, r, c)];
                // The block reaches one pixel past the segment: the last mark (18, 20) also spoils
                // row 19 and column 21, though the list ends at 18 and 20.
                b(r, c) = b(r, c + 1) = b(r + 1, c) = b(r + 1, c + 1) = 9000;
            }
        CBlemishPixel2 liste(10);
        Segment(liste, 12, 14, 7, 7);
        RGBBlemishClusterKorrektur000 k;
        k.phase = phase;
        ASSERT_EQ(k.Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 0);
        // Means and ratios on a flat area give exactly 700 in whichever order the blob is filled,
        // so the check needs no tolerance and also covers pixels that were never marked.
        for (int p = 0; p < 3; ++p)
            for (int r = 0; r < 40; ++r)
                for (int c = 0; c < 40; ++c)
                    EXPECT_EQ(e.ebene[p](r, c), kGrau) << phase << " " << p << " " << r << " " << c;
    }
}

TEST(RGBBlemishClusterKorrektur, EdgesMemoryAndSizes)
{
    // Phase 0: (12, 12) and (16, 16) are phase positions, corrected in the first plane.
    TestEbenen e(24, 24, kGrau);
    e.ebene[0](3, 10) = 5000;  // segment less than 4 inside: skipped
    for (const int o : {12, 16})
        e.ebene[0](o, o) = e.ebene[0](o, o + 1) = e.ebene[0](o + 1, o) = e.ebene[0](o + 1, o + 1) = 5000;
    CBlemishPixel2 liste(10);
    Segment(liste, 3, 10, 1, 1);
    Segment(liste, 12, 12, 1, 1);
    Segment(liste, 16, 16, 1, 1);
    RGBBlemishClusterKorrektur000 k;
    // The requests before the fourth are enough for the block at (12, 12), which is therefore
    // corrected before memory runs out.
    ArbeitsspeicherFehlschlagAb(4);  // the second corrected segment gets no masks
    const int rc = k.Start(e.ebene[0], e.ebene[1], e.ebene[2], liste);
    // Failing is switched off before the checks, since the second Start below needs its memory.
    ArbeitsspeicherFehlschlagAb(0);
    // Code 2 reports the shortage without undoing anything: (13, 13) is already grey while (16,
    // 16) keeps 5000.
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(e.ebene[0](3, 10), 5000);
    EXPECT_EQ(e.ebene[0](13, 13), kGrau);
    EXPECT_EQ(e.ebene[0](16, 16), 5000);
    // The same object and list can be run again on the half-corrected planes; this run finishes
    // the block that was left.
    EXPECT_EQ(k.Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 0);
    EXPECT_EQ(e.ebene[0](16, 16), kGrau);

    // One column less in a single plane is enough for Start to refuse the call with 8.
    TestBild klein(24, 23);
    EXPECT_EQ(k.Start(e.ebene[0], klein, e.ebene[2], liste), 8);
}

TEST(RGBBlemishClusterKorrektur, RandomSegmentsGiveResultCodesOnly)
{
    // The fixed seed repeats the same sequence of numbers on every run, so a failing round can be
    // reproduced.
    std::mt19937 zufall(805);
    for (int runde = 0; runde < 25; ++runde) {
        // Sizes from 1 to 40 include planes that are smaller than a segment or than the margin at
        // the edges.
        const int zeilen = 1 + static_cast<int>(zufall() % 40), spalten = 1 + static_cast<int>(zufall() % 40);
        TestEbenen e(zeilen, spalten);
        for (auto& b : e.ebene)
            b.Fuelle([&](int, int) { return static_cast<int>(zufall() % 65536); });
        CBlemishPixel2 liste(10);
        for (int n = 0; n < 6; ++n) {
            const int h = 1 + static_cast<int>(zufall() % 12), w = 1 + static_cast<int>(zufall() % 12);
            std::vector<std::uint8_t> maske(static_cast<std::size_t>(h * w));
            for (auto& m : maske)
                m = static_cast<std::uint8_t>(zufall() % 3 == 0);
            // Origins run from -5 to 44, so segments may lie partly or wholly outside the plane.
            // The cast comes before the subtraction because an unsigned remainder minus 5 would
            // wrap.
            liste.clusters.Add(static_cast<int>(zufall() % 50) - 5, static_cast<int>(zufall() % 50) - 5, h, w,
                               maske.data(), w);
        }
        // The count may exceed the stored segments by up to 2, and Start still has to return 0.
        liste.clusterCount = liste.clusters.count + static_cast<int>(zufall() % 3);
        RGBBlemishClusterKorrektur000 k;
        k.phase = static_cast<int>(zufall() % 4);
        k.rowOffset = static_cast<int>(zufall() % 5) - 2;
        EXPECT_EQ(k.Start(e.ebene[0], e.ebene[1], e.ebene[2], liste), 0);
    }
}

}  // namespace
