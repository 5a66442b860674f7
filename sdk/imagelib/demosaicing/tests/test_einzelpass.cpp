/*
 * Runs the interpolators 017, 041, 042 and 043 on small Bayer mosaics and checks the three colour
 * planes they write. The parameterised tests cross these versions with the phases 0 to 3, taking
 * the object from Erzeuge and making the call through Ebenen::Lauf, where 0 means done and 1
 * refused. The plain tests either call Block or GruenSchritte on a few hand-set samples to pin
 * down direction and rounding, or run whole images to check clamping and the refusal of unsuitable
 * planes.
 */
#include "bayertestbilder.h"
#include "demosaicing/bmfarbinterpolation041.h"
#include "demosaicing/bmfarbinterpolation042.h"
#include "demosaicing/bmfarbinterpolation043.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace demosaicing_einzelpass {

std::unique_ptr<BMFarbinterpolation017> Erzeuge(int version)
{
    switch (version) {
    case 2018: return std::make_unique<BMFarbinterpolation017>();
    case 2042: return std::make_unique<BMFarbinterpolation041>();
    case 2043: return std::make_unique<BMFarbinterpolation042>();
    // 2044 has no case of its own and gets 043 here, as would any other number.
    default: return std::make_unique<BMFarbinterpolation043>();
    }
}

struct Ebenen
{
    TestBild e1, e2, e3;
    Ebenen(int z, int s, std::uint16_t wert = 0) : e1(z, s, wert), e2(z, s, wert), e3(z, s, wert) {}
    // The planes are passed in the order of the colour indices 0, 1, 2 that BayerFarbe returns, so
    // e2 receives green.
    int Lauf(BMFarbinterpolation017& f, CBereich_Offset& b, TestBild& m)
    {
        return f.Start(&b, &m.matrix, &e1.matrix, &e2.matrix, &e3.matrix);
    }
};

struct Fall
{
    int version;
    int phase;
};

class EinzelpassAlle : public testing::TestWithParam<Fall>
{
};

std::string FallName(const testing::TestParamInfo<Fall>& info)
{
    // googletest accepts only letters, digits and underscores here, and each name must be unique,
    // e.g. V2018_Phase0.
    return "V" + std::to_string(info.param.version) + "_Phase" + std::to_string(info.param.phase);
}

std::vector<Fall> AlleFaelle()
{
    std::vector<Fall> f;
    for (int v : {2018, 2042, 2043, 2044})
        for (int p = 0; p < 4; ++p)
            f.push_back({v, p});
    return f;
}


TEST_P(EinzelpassAlle, GleichfoermigUndKonstanteFarbe)
{
    const Fall f = GetParam();
    auto alg = Erzeuge(f.version);
    // Both corners belong to the region: rows 0..31 and columns 0..35 cover the whole image, so
    // the loops below check the border pixels too.
    CBereich_Offset b = Bereich(0, 0, 31, 35, f.phase);

    TestBild grau(32, 36, 1234);
    Ebenen g(32, 36);
    ASSERT_EQ(g.Lauf(*alg, b, grau), 0);
    for (const TestBild* e : {&g.e1, &g.e2, &g.e3})
        for (std::uint16_t v : e->pixel)
            ASSERT_EQ(v, 1234);

    // With one value per colour, each pixel must come out as exactly 3000, 2000, 1000; swapped
    // planes or a wrong phase would show at once.
    TestBild farbe = KonstanteFarbe(32, 36, f.phase, 3000, 2000, 1000);
    Ebenen k(32, 36);
    ASSERT_EQ(k.Lauf(*alg, b, farbe), 0);
    for (std::size_t i = 0; i < k.e1.pixel.size(); ++i) {
        ASSERT_EQ(k.e1.pixel[i], 3000) << i;
        ASSERT_EQ(k.e2.pixel[i], 2000) << i;
        ASSERT_EQ(k.e3.pixel[i], 1000) << i;
    }
    EXPECT_EQ(alg->GesamtRandbreite(), 6);
}

// What the planes held before a run never shows in its result.
TEST_P(EinzelpassAlle, AlterEbeneninhaltOhneEinfluss)
{
    const Fall f = GetParam();
    auto alg = Erzeuge(f.version);
    TestZufall z;
    TestBild m = BayerMosaik(40, 44, f.phase, [&](int, int, int) { return 100 + z(4000); });
    // Rows 1..38 and columns 3..42 give 38 x 40 pixels, which is the size of the planes, not that
    // of the mosaic.
    CBereich_Offset b = Bereich(1, 3, 38, 42, f.phase);
    Ebenen a(38, 40, 0), c(38, 40, 0);
    // c starts from noise and a from zeros, so a pixel that a run leaves unwritten keeps its old
    // content and breaks the comparison.
    for (std::size_t i = 0; i < c.e1.pixel.size(); ++i)
        c.e1.pixel[i] = c.e2.pixel[i] = c.e3.pixel[i] = static_cast<std::uint16_t>(z(16384));
    ASSERT_EQ(a.Lauf(*alg, b, m), 0);
    ASSERT_EQ(c.Lauf(*alg, b, m), 0);
    EXPECT_EQ(a.e1.pixel, c.e1.pixel);
    EXPECT_EQ(a.e2.pixel, c.e2.pixel);
    EXPECT_EQ(a.e3.pixel, c.e3.pixel);
}

INSTANTIATE_TEST_SUITE_P(Einzelpass, EinzelpassAlle, testing::ValuesIn(AlleFaelle()), FallName);

TEST(Einzelpass, RichtungswahlUndRundung)
{
    const BlockSchritte s{10, 10, 1, 0x3fff};
    // Tie of |dh| and |dv|: the vertical pair.
    TestBild m(10, 10, 100), p1(10, 10), p2(10, 10), p3(10, 10);
    // The rest of m is 100, so both second differences are 2*100 - 100 - 100 = 0; a result of 50
    // and not 80 tells which pair was averaged.
    m.at(3, 4) = m.at(5, 4) = 50;
    m.at(4, 3) = m.at(4, 5) = 80;
    BMFarbinterpolation017::Block(s, &m.at(4, 4), &p1.at(4, 4), &p2.at(4, 4), &p3.at(4, 4));
    EXPECT_EQ(p2.at(4, 4), 50);

    // dh = -3: floor gives -1 in 017 ...
    TestBild m2(10, 10, 0), g(10, 10), q1(10, 10), q3(10, 10);
    m2.at(4, 4) = 100;
    // Along the row 2*100 - 101 - 102 = -3, down the column 2*100 - 0 - 0 = 200. The smaller
    // magnitude selects the two 1000s, and the correction rounded down makes 999.
    m2.at(4, 2) = 101;
    m2.at(4, 6) = 102;
    m2.at(4, 3) = m2.at(4, 5) = 1000;
    BMFarbinterpolation017::Block(s, &m2.at(4, 4), &q1.at(4, 4), &g.at(4, 4), &q3.at(4, 4));
    EXPECT_EQ(g.at(4, 4), 999);

    // ... truncation 0 in 041 (green sample left of the block).
    TestBild m3(10, 10, 0), g3(10, 10);
    m3.at(4, 3) = 100;
    m3.at(4, 1) = 101;
    m3.at(4, 5) = 102;
    m3.at(3, 4) = m3.at(5, 4) = 1899; // cross mean at (4, 4): 1000
    // Green already present to the left. With (1899 + 1899 + 100 + 102) / 4 = 1000 at (4, 4) the
    // mean at (4, 3) is 1000, and the correction from -3 must not lower it.
    g3.at(4, 2) = 1000;
    BMFarbinterpolation041::GruenSchritte(s, &m3.at(4, 4), &g3.at(4, 4));
    EXPECT_EQ(g3.at(4, 4), 1000);
    EXPECT_EQ(g3.at(4, 3), 1000);
}

// Interpolated values are clamped to [1, maximum]; copied samples keep theirs.
TEST(Einzelpass, KlemmungNurFuerInterpolierteWerte)
{
    TestZufall z;
    TestBild m = BayerMosaik(40, 40, 0, [&](int, int, int) { return z(2) ? 0 : 16383; });
    BMFarbinterpolation017 alg;
    alg.maximum = 5000;
    CBereich_Offset b = Bereich(0, 0, 39, 39, 0);
    Ebenen e(40, 40);
    ASSERT_EQ(e.Lauf(alg, b, m), 0);
    bool eins = false, max = false;
    TestBild* ebene[3] = {&e.e1, &e.e2, &e.e3};
    for (int r = 4; r < 36; ++r)
        for (int c = 4; c < 36; ++c)
            for (int k = 0; k < 3; ++k) {
                const int v = ebene[k]->at(r, c);
                // A measured sample stays as it is, although both 0 and 16383 lie outside 1..5000.
                if (BayerFarbe(0, r, c) == k) {
                    EXPECT_EQ(v, m.at(r, c));
                } else {
                    EXPECT_GE(v, 1);
                    EXPECT_LE(v, 5000);
                    eins |= v == 1;
                    max |= v == 5000;
                }
            }
    // Proves that both limits were really reached; the range checks alone would also pass on
    // values that never needed clamping.
    EXPECT_TRUE(eins);
    EXPECT_TRUE(max);
}

TEST(Einzelpass, FortschrittseinheitenUndAbgewieseneEbenen)
{
    BMFarbinterpolation017 alg;
    TestBild m(120, 120, 10);
    CBereich_Offset b = Bereich(0, 0, 103, 103, 0);
    EXPECT_EQ(alg.SetzeBilder(&b, &m.matrix), 2);

    // Planes smaller than the region: refused before anything is written.
    Ebenen klein(100, 104, 7);
    // 100 rows cannot hold the 104 of the region. The fill value 7 must survive the refusal.
    EXPECT_EQ(klein.Lauf(alg, b, m), 1);
    for (std::uint16_t v : klein.e2.pixel)
        ASSERT_EQ(v, 7);
    // One buffer given as two planes: refused as well.
    Ebenen gross(104, 104, 7);
    EXPECT_EQ(alg.Start(&b, &m.matrix, &gross.e1.matrix, &gross.e1.matrix, &gross.e3.matrix), 1);
    for (std::uint16_t v : gross.e1.pixel)
        ASSERT_EQ(v, 7);
}

// 043 reads only inside its tables, whatever the samples; its clamp stays 1 .. 16383.
TEST(Einzelpass, Tabelle043BleibtImBereich)
{
    TestZufall z;
    TestBild m = BayerMosaik(32, 32, 0, [&](int, int, int) { return z(2) ? 65535 : 0; });
    BMFarbinterpolation043 alg;
    // Set above 16383 on purpose: the upper check below would fail if the clamp of 043 followed
    // this field.
    alg.maximum = 65535;
    CBereich_Offset b = Bereich(0, 0, 31, 31, 0);
    Ebenen e(32, 32);
    ASSERT_EQ(e.Lauf(alg, b, m), 0);
    for (int r = 4; r < 28; ++r)
        for (int c = 4; c < 28; ++c)
            if (BayerFarbe(0, r, c) != 1) {
                EXPECT_GE(e.e2.at(r, c), 1);
                EXPECT_LE(e.e2.at(r, c), 16383);
            }
}

} // namespace demosaicing_einzelpass
