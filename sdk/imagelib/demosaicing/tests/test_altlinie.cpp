/*
 * Runs the two older interpolators, 14 and 17, on small mosaics and checks return codes, geometry
 * and pixels. AltLauf bundles the mosaic, three result planes, two extra planes that only Start14
 * passes on, and the region, which by default covers the whole mosaic. Tests change the region or
 * single planes after construction and before the start call.
 */
#include "bayertestbilder.h"
#include "demosaicing/bmfarbinterpolation.h"
#include "demosaicing/bmfarbinterpolation017.h"

#include <gtest/gtest.h>

namespace demosaicing_altlinie {

struct AltLauf
{
    TestBild mosaik, e1, e2, e3, a1, a2;
    CBereich_Offset bereich;
    AltLauf(const TestBild& m, int phase, std::uint16_t fuell = 0)
        : mosaik(m), e1(m.matrix.rows, m.matrix.columns, fuell), e2(e1), e3(e1), a1(e1), a2(e1),
          bereich(Bereich(0, 0, m.matrix.rows - 1, m.matrix.columns - 1, phase))
    {
    }
    int Start14(BMFarbinterpolation14& t, int* satz = nullptr)
    {
        return t.Start(&bereich, &mosaik.matrix, &e1.matrix, &e2.matrix, &e3.matrix, &a1.matrix, &a2.matrix, satz);
    }
    int Start17(BMFarbinterpolation17& t, int* satz = nullptr)
    {
        return t.Start(&bereich, &mosaik.matrix, &e1.matrix, &e2.matrix, &e3.matrix, satz);
    }
};

// The caller fixes the seed, so two runs in one test can share the same picture.
TestBild Zufall(int n, int grenze, std::uint32_t saat)
{
    TestZufall z;
    z.z = saat;
    TestBild b(n, n);
    for (auto& p : b.pixel)
        p = static_cast<std::uint16_t>(z(grenze));
    return b;
}

TEST(AltLinie, GleichfoermigGibtDenWert)
{
    for (int phase = 0; phase < 4; ++phase) {
        BMFarbinterpolation14 t14;
        BMFarbinterpolation17 t17;
        AltLauf a(KonstanteFarbe(30, 30, phase, 600, 600, 600), phase), b(a);
        ASSERT_EQ(a.Start14(t14), 1);
        ASSERT_EQ(b.Start17(t17), 1);
        // The planes start at 0 and every pixel is compared, so the border must be filled as well,
        // in each of the four phases.
        for (const AltLauf* l : {&a, &b})
            for (const TestBild* e : {&l->e1, &l->e2, &l->e3})
                for (std::uint16_t p : e->pixel)
                    ASSERT_EQ(p, 600) << phase;
    }
}

TEST(AltLinie, GruenUnterMinimumBleibt)
{
    TestBild m = KonstanteFarbe(30, 30, 0, 600, 600, 600);
    // With phase 0 this is a green site; its 0 has to come through unchanged although all
    // neighbours are 600.
    m.at(10, 11) = 0;
    AltLauf a(m, 0);
    BMFarbinterpolation14 t;
    ASSERT_EQ(a.Start14(t), 1);
    EXPECT_EQ(a.e2.at(10, 11), 0); // the first processed row 2 lands on plane row 2
}

TEST(AltLinie, GeometrieSatzUndUngeradeErsteZeile)
{
    TestBild m = Zufall(40, 4096, 2u);
    AltLauf a(m, 0);
    a.bereich = Bereich(5, 4, 33, 35, 0);
    BMFarbinterpolation17 t;
    int satz[14];
    // The array has one entry more than the 13 expected values. The last one must still be -7,
    // which shows that nothing is written past them.
    std::fill(satz, satz + 14, -7);
    ASSERT_EQ(a.Start17(t, satz), 1);
    // Row 5 with phase 0 begins at row 4; processed 30 rows (4..33), columns 4..35 (32).
    const int erwartet[13] = {40, 40, 4, 4, 30, 32, 0, 40, 40, 2, 2, 30, 32};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(satz[i], erwartet[i]) << i;
    EXPECT_EQ(satz[13], -7);
}

TEST(AltLinie, Legacy17SchneidetAb)
{
    // 7x7 patches around a block at (3,3): dh = -3 at (0,0), the vertical pair far off.
    TestBild m(7, 7, 100), a(7, 7), b(7, 7), c(7, 7), d(7, 7);
    // Horizontally 2 * 100 - 101 - 102 gives the -3, while the vertical pair of zeros gives 200.
    // Both functions get the same mosaic and step values, yet their results differ by one.
    m.at(3, 1) = 101;
    m.at(3, 5) = 102;
    m.at(1, 3) = 0;
    m.at(5, 3) = 0;
    const BlockSchritte s{7, 7, 1, 16383};
    BMFarbinterpolation017::BlockAbgeschnitten(s, &m.at(3, 3), &a.at(3, 3), &b.at(3, 3), &a.at(3, 3));
    BMFarbinterpolation017::Block(s, &m.at(3, 3), &c.at(3, 3), &d.at(3, 3), &c.at(3, 3));
    EXPECT_EQ(b.at(3, 3), 100);
    EXPECT_EQ(d.at(3, 3), 99);
}

TEST(AltLinie, Legacy14UnabhaengigVomAltenInhalt)
{
    const TestBild m = Zufall(36, 4096, 9u);
    AltLauf a(m, 1, 0), b(m, 1, 40000);
    // The planes of b hold 40000 and its first extra plane a ramp, while those of a are zero.
    // Equal results show that no old content enters the output, and the interpolator object is
    // used for both runs.
    for (int i = 0; i < static_cast<int>(b.a1.pixel.size()); ++i)
        b.a1.pixel[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * 7);
    BMFarbinterpolation14 t;
    ASSERT_EQ(a.Start14(t), 1);
    ASSERT_EQ(b.Start14(t), 1);
    EXPECT_EQ(a.e1.pixel, b.e1.pixel);
    EXPECT_EQ(a.e2.pixel, b.e2.pixel);
    EXPECT_EQ(a.e3.pixel, b.e3.pixel);
}

TEST(AltLinie, GroessenFehlerUndFlagge)
{
    const TestBild m = Zufall(36, 4096, 4u);
    AltLauf a(m, 0, 5);
    // A single plane two columns too narrow has to stop the run with 8 before any result plane is
    // touched.
    a.a2 = TestBild(36, 34, 5);
    BMFarbinterpolation14 t;
    EXPECT_EQ(a.Start14(t), 8);
    for (const TestBild* e : {&a.e1, &a.e2, &a.e3})
        for (std::uint16_t p : e->pixel)
            ASSERT_EQ(p, 5);
    AltLauf b(m, 0, 5);
    b.e3 = TestBild(30, 36, 5);
    BMFarbinterpolation17 t17;
    EXPECT_EQ(b.Start17(t17), 8);

    // With the flag, plane coordinates are mosaic coordinates and nothing outside the valid
    // area is written.
    AltLauf c(m, 0, 5);
    c.bereich = Bereich(6, 6, 29, 29, 0);
    // Set after the region is assigned, since the assignment replaces the whole object. The region
    // 6 to 29 is even in size and start.
    c.bereich.flag = true;
    ASSERT_EQ(c.Start14(t), 1);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) {
            if (y < 6 || y >= 30 || x < 6 || x >= 30) {
                ASSERT_EQ(c.e2.at(y, x), 5) << y << "," << x;
            }
        }
}

} // namespace
