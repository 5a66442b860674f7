/*
 * Runs the three ZBS interpolation classes on small synthetic mosaics and checks their planes
 * against a constant colour, against BMFarbinterpolation017, or against green formulas recomputed
 * in the test. Starte feeds a whole square mosaic to an object and collects three planes in an
 * Ebenen. The typed suite repeats the constant-colour and size checks for each class, while the
 * plain tests cover what is particular to single classes. Fixed seeds make each run use the same
 * mosaics.
 */
#include "bayertestbilder.h"
#include "demosaicing/bmfarbinterpolation000_zbs01.h"
#include "demosaicing/bmfarbinterpolation017.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace demosaicing_zbslinie {

struct Ebenen
{
    TestBild e1, e2, e3;
    explicit Ebenen(int n)
        : e1(n, n), e2(n, n), e3(n, n)
    {
    }
};

// Runs t over the full mosaic. The region's last row and column are inclusive, hence the minus 1.
// The result code is passed on so that callers can also test refusals.
template <class T>
int Starte(T& t, TestBild& m, Ebenen& e, int phase)
{
    CBereich_Offset b = Bereich(0, 0, m.matrix.rows - 1, m.matrix.columns - 1, phase);
    return t.Start(&b, &m.matrix, &e.e1.matrix, &e.e2.matrix, &e.e3.matrix);
}

// The limit is exclusive: grenze 4096 gives samples 0 to 4095. Equal seeds give equal mosaics.
TestBild Zufall(int n, int grenze, std::uint32_t saat)
{
    TestZufall z;
    z.z = saat;
    TestBild b(n, n);
    for (auto& p : b.pixel)
        p = static_cast<std::uint16_t>(z(grenze));
    return b;
}

template <class T>
class ZbsKlasse : public ::testing::Test
{
};
using Klassen = ::testing::Types<BMFarbinterpolation017_ZBS01, BMFarbinterpolation017_ZBS02, BMFarbinterpolation017_ZBS03>;
class KlassenNamen
{
public:
    // The type index starts at 0, so the first class in the list is reported as ZBS01.
    template <class T>
    static std::string GetName(int i)
    {
        return "ZBS0" + std::to_string(i + 1);
    }
};
TYPED_TEST_SUITE(ZbsKlasse, Klassen, KlassenNamen);

TYPED_TEST(ZbsKlasse, GleichfoermigUndFesteGrenze)
{
    for (int wert : {700, 5000})
        for (int phase = 0; phase < 4; ++phase) {
            TypeParam t;
            t.maximum = 4095; // not consulted: 5000 stays 5000
            TestBild m = KonstanteFarbe(24, 24, phase, wert, wert, wert);
            Ebenen e(24);
            ASSERT_EQ(Starte(t, m, e, phase), 0);
            for (const TestBild* p : {&e.e1, &e.e2, &e.e3})
                for (std::uint16_t v : p->pixel)
                    ASSERT_EQ(v, wert) << phase;
            EXPECT_EQ(t.zeitTabelle->count, 0);
            EXPECT_EQ(t.GesamtRandbreite(), 6);
        }
    TypeParam t;
    TestBild m = Zufall(24, 4096, 3u);
    Ebenen e(24);
    // The third plane is two columns narrower than the region, so Start must refuse with 1 instead
    // of writing.
    e.e3 = TestBild(24, 22);
    EXPECT_EQ(Starte(t, m, e, 0), 1);
}

TEST(ZbsLinie, Zbs03IstDie017MitFesterGrenze)
{
    for (int phase = 0; phase < 4; ++phase) {
        TestBild m = Zufall(40, 16384, 17u + static_cast<std::uint32_t>(phase));
        Ebenen a(40), b(40);
        BMFarbinterpolation017_ZBS03 z;
        // Far below the largest samples (up to 16383). The planes can only match those of v, which
        // keeps its own maximum, if this value has no effect.
        z.maximum = 1000;
        BMFarbinterpolation017 v;
        ASSERT_EQ(Starte(z, m, a, phase), 0);
        CBereich_Offset bereich = Bereich(0, 0, 39, 39, phase);
        ASSERT_EQ(v.Start(&bereich, &m.matrix, &b.e1.matrix, &b.e2.matrix, &b.e3.matrix), 0);
        EXPECT_EQ(a.e1.pixel, b.e1.pixel);
        EXPECT_EQ(a.e2.pixel, b.e2.pixel);
        EXPECT_EQ(a.e3.pixel, b.e3.pixel);
        bool eins = false; // some interpolated colour at or below 0 written as 1
        for (std::uint16_t p : a.e1.pixel)
            eins = eins || p == 1;
        EXPECT_TRUE(eins);
    }
}

// Greens at the colour sites of ZBS01 and ZBS02 against the formulas; small values give many
// ties |dh| = |dv|, which choose the vertical pair at both sites.
TEST(ZbsLinie, GruenRichtungVon00)
{
    for (int klasse : {1, 2}) {
        TestBild m = Zufall(40, klasse == 1 ? 4 : 40, 5u);
        Ebenen e(40);
        int ergebnis;
        if (klasse == 1) {
            BMFarbinterpolation017_ZBS01 z;
            ergebnis = Starte(z, m, e, 0);
        } else {
            BMFarbinterpolation017_ZBS02 z;
            ergebnis = Starte(z, m, e, 0);
        }
        ASSERT_EQ(ergebnis, 0);
        int gleich = 0;
        // Blocks inside the valid area (the pass area shrunk by 1).
        for (int y = 4; y < 36; y += 2)
            for (int x = 4; x < 36; x += 2) {
                auto M = [&](int dy, int dx) { return static_cast<int>(m.at(y + dy, x + dx)); };
                // Second differences at the colour site: centre 30 with left 10 and right 20 gives
                // dh = 60 - 30 = 30.
                const int dh = 2 * M(0, 0) - M(0, -2) - M(0, 2), dv = 2 * M(0, 0) - M(-2, 0) - M(2, 0);
                const bool w = std::abs(dh) < std::abs(dv);
                gleich += std::abs(dh) == std::abs(dv);
                int g00 = w ? (M(0, -1) + M(0, 1)) >> 1 : (M(-1, 0) + M(1, 0)) >> 1;
                // The second colour site of the block reuses the direction chosen at (0, 0); its
                // own differences are not looked at.
                int g11 = w ? (M(1, 0) + M(1, 2)) >> 1 : (M(0, 1) + M(2, 1)) >> 1;
                if (klasse == 2) {
                    // ZBS02 adds a quarter of the chosen second difference, rounded down by the
                    // shift: 30 gives 7, -3 gives -1. The clamp then lifts results below 1 to 1.
                    const int d = (w ? dh : dv) >> 2;
                    g00 = std::clamp(g00 + d, 1, 16383);
                    g11 = std::clamp(g11 + d, 1, 16383);
                }
                ASSERT_EQ(e.e2.at(y, x), g00) << klasse << " " << y << "," << x;
                ASSERT_EQ(e.e2.at(y + 1, x + 1), g11) << klasse << " " << y << "," << x;
            }
        // Proves that the random mosaic really held ties, otherwise the tie rule would pass
        // untested.
        EXPECT_GT(gleich, 0);
    }
}

} // namespace
