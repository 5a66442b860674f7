// The curvature-smoothing filters against a reference computed from their pixel rule.
#include "filters/ckrmgltfilter000.h"
#include "general/ckrmgltfilter002.h"
#include "general/ckrmgltfilter006.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace filters_kruemmung
{

// Variant: measure (0 k, 1 k + g, 2 k + bias), value (0 1-2-1, 1 3-2-3, 2 pair), diagonals,
// limit at 4095, gate (001).
struct Art
{
    const char* name;
    int mass, wert;
    bool diagonal, grenze, tor;
    std::function<std::unique_ptr<CKrmGltFilter000>(int bias)> neu;
};

const Art kArten[] = {
    {"K000", 0, 0, false, true, false, [](int) { return std::make_unique<CKrmGltFilter000>(); }},
    {"K001", 0, 0, false, true, true, [](int) { return std::make_unique<CKrmGltFilter001>(); }},
    {"K002", 0, 0, true, false, false, [](int) { return std::make_unique<CKrmGltFilter002>(); }},
    {"K003", 1, 0, true, true, false, [](int) { return std::make_unique<CKrmGltFilter003>(); }},
    {"K004", 0, 1, true, true, false, [](int) { return std::make_unique<CKrmGltFilter004>(); }},
    {"K005", 1, 1, true, true, false, [](int) { return std::make_unique<CKrmGltFilter005>(); }},
    {"K006", 2, 0, true, true, false, [](int b) { return std::make_unique<CKrmGltFilter006>(b); }},
    {"K007", 0, 2, true, true, false, [](int) { return std::make_unique<CKrmGltFilter007>(); }},
    {"K008", 2, 2, true, true, false, [](int b) { return std::make_unique<CKrmGltFilter008>(b); }},
};

// One output pixel from the rule, in 64 bits.
long long Referenz(const Art& art, int bias, const TestBild& b, int y, int x)
{
    const long long c = b(y, x);
    auto mass = [&](long long p, long long q) {
        long long m = std::llabs(2 * c - p - q);
        if (art.mass == 1)
            m += std::llabs(p - q);
        if (art.mass == 2)
            m += std::max(bias, 1);
        return art.grenze ? std::min(m, 4095LL) : m;
    };
    auto wert = [&](long long p, long long q) {
        return art.wert == 0 ? (p + 2 * c + q) >> 2 : art.wert == 1 ? (3 * p + 2 * c + 3 * q) >> 3 : (p + q) >> 1;
    };
    const long long l = b(y, x - 1), r = b(y, x + 1), o = b(y - 1, x), u = b(y + 1, x);
    const long long mh = mass(l, r), sh = wert(l, r), mv = mass(o, u), sv = wert(o, u);
    if (!art.diagonal)
    {
        if (art.tor)
        {
            const long long md = mass(b(y - 1, x - 1), b(y + 1, x + 1)), ma = mass(b(y - 1, x + 1), b(y + 1, x - 1));
            if (std::max(md, ma) >= std::max(mh, mv))
                return c;
        }
        return mh + mv > 0 ? (sh * mv + sv * mh) / (mh + mv) : (sh + sv) >> 1;
    }
    const long long md = mass(b(y - 1, x - 1), b(y + 1, x + 1)), sd = wert(b(y - 1, x - 1), b(y + 1, x + 1));
    const long long ma = mass(b(y - 1, x + 1), b(y + 1, x - 1)), sa = wert(b(y - 1, x + 1), b(y + 1, x - 1));
    long long sA = c, wA = 0, sD = c, wD = 0;
    if (mh + mv > 0)
        sA = (sv * mh + sh * mv) / (mh + mv), wA = 2 * mh * mv / (mh + mv);
    if (md + ma > 0)
        sD = (sa * md + sd * ma) / (md + ma), wD = 2 * md * ma / (md + ma);
    return wA + wD > 0 ? (wA * sD + wD * sA) / (wA + wD) : (sA + sD) >> 1;
}

TestBild Zufall(int zeilen, int spalten, int maximum, unsigned saat)
{
    std::mt19937 z(saat);
    TestBild b(zeilen, spalten);
    b.Fuelle([&](int, int) { return static_cast<int>(z() % (maximum + 1)); });
    return b;
}

class Kruemmung : public ::testing::TestWithParam<Art>
{
};

std::string Name(const ::testing::TestParamInfo<Art>& info)
{
    return info.param.name;
}

// 16-bit random data (measures far above 4095) and 14-bit data, whole image: border copied,
// interior by the rule.
TEST_P(Kruemmung, GanzesBildNachRegel)
{
    const Art& art = GetParam();
    for (const int maximum : {0xffff, 0x3fff, 40})
    {
        const TestBild ein = Zufall(9, 11, maximum, 17u + maximum);
        TestBild aus(9, 11, 7);
        TestBild e(ein);
        ASSERT_EQ(art.neu(3)->Start(&e.bild, &aus.bild), 0);
        EXPECT_EQ(e.Werte(), ein.Werte());
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 11; ++x)
            {
                const bool rand = y == 0 || x == 0 || y == 8 || x == 10;
                ASSERT_EQ(aus(y, x), rand ? ein(y, x) : Referenz(art, 3, ein, y, x))
                    << art.name << " max " << maximum << " at " << y << "," << x;
            }
    }
}

TEST_P(Kruemmung, FlachesBildBleibt)
{
    TestBild ein(6, 7, 1234), aus(6, 7, 0);
    ASSERT_EQ(GetParam().neu(0)->Start(&ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), ein.Werte());
}

// Two rows or two columns: only the copies; in a 3 x 3 image only the centre is filtered.
TEST_P(Kruemmung, KleineBilder)
{
    for (const auto& [zeilen, spalten] : {std::pair{2, 6}, std::pair{6, 2}, std::pair{2, 2}})
    {
        const TestBild ein = Zufall(zeilen, spalten, 0x3fff, 5);
        TestBild e(ein), aus(zeilen, spalten, 9);
        ASSERT_EQ(GetParam().neu(1)->Start(&e.bild, &aus.bild), 0);
        EXPECT_EQ(aus.Werte(), ein.Werte()) << zeilen << "x" << spalten;
    }
    const TestBild ein = Zufall(3, 3, 0x3fff, 6);
    TestBild e(ein), aus(3, 3, 9);
    ASSERT_EQ(GetParam().neu(1)->Start(&e.bild, &aus.bild), 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(aus.pixel[i], i == 4 ? Referenz(GetParam(), 1, ein, 1, 1) : ein.pixel[i]);
}

// StartBereich writes the region's pixels to the output's top left with the output's stride;
// region rows and columns on the image border are copied.
TEST_P(Kruemmung, BereichAnsOberesLinkesEck)
{
    const Art& art = GetParam();
    const TestBild ein = Zufall(10, 12, 0x3fff, 8);
    for (const auto& [r0, c0, r1, c1] : {std::tuple{2, 3, 6, 8}, std::tuple{0, 0, 4, 5}, std::tuple{5, 7, 9, 11}})
    {
        TestBild e(ein), aus(r1 - r0 + 2, c1 - c0 + 4, 3);
        CBereich b;
        b.Set(c0, r0, c1, r1);
        ASSERT_EQ(art.neu(2)->StartBereich(&b, &e.bild, &aus.bild), 0);
        for (int y = 0; y < aus->rows; ++y)
            for (int x = 0; x < aus->columns; ++x)
            {
                const int gy = r0 + y, gx = c0 + x;
                long long soll = 3;
                if (y <= r1 - r0 && x <= c1 - c0)
                    soll = (gy == 0 || gx == 0 || gy == 9 || gx == 11) ? ein(gy, gx) : Referenz(art, 2, ein, gy, gx);
                if (r0 == 0 && y == 0)  // the first image row is copied over the output's width
                    soll = ein.pixel[gx];
                ASSERT_EQ(aus(y, x), soll) << art.name << " " << r0 << "," << c0 << " at " << y << "," << x;
            }
    }
}

// The pixel loop after Init, as the noise filters call it, equals Start.
TEST_P(Kruemmung, InitUndFilterWieStart)
{
    const TestBild ein = Zufall(7, 8, 0x3fff, 9);
    TestBild e(ein), a1(7, 8), a2(7, 8);
    ASSERT_EQ(GetParam().neu(4)->Start(&e.bild, &a1.bild), 0);
    auto f = GetParam().neu(4);
    f->Eingang = &e.bild;
    f->Ausgang = &a2.bild;
    f->Bereich.Set(0, 0, 7, 6);
    f->Init();
    f->Filter();
    EXPECT_EQ(a2.Werte(), a1.Werte());
}

TEST_P(Kruemmung, UnpassendeAufrufeSchreibenNichts)
{
    TestBild ein = Zufall(6, 6, 0x3fff, 10), aus(6, 6, 5), klein(5, 6, 5), zeile(1, 6, 5);
    const auto f = GetParam().neu(1);
    EXPECT_EQ(f->Start(&zeile.bild, &aus.bild), 1);
    EXPECT_EQ(f->Start(&ein.bild, &klein.bild), 1);
    EXPECT_EQ(f->Start(&ein.bild, &ein.bild), 1);
    CBereich b;
    b.Set(2, 2, 6, 4);  // last column 6 leaves the input
    EXPECT_EQ(f->StartBereich(&b, &ein.bild, &aus.bild), 1);
    b.Set(-1, 0, 3, 3);
    EXPECT_EQ(f->StartBereich(&b, &ein.bild, &aus.bild), 1);
    EXPECT_EQ(aus.Werte(), TestBild(6, 6, 5).Werte());
    EXPECT_EQ(klein.Werte(), TestBild(5, 6, 5).Werte());
}

INSTANTIATE_TEST_SUITE_P(Varianten, Kruemmung, ::testing::ValuesIn(kArten), Name);

TestBild Kreuz(int mitte, int links, int rechts, int oben, int unten, int diagonal)
{
    TestBild b(3, 3, static_cast<std::uint16_t>(diagonal));
    b(1, 1) = static_cast<std::uint16_t>(mitte);
    b(1, 0) = static_cast<std::uint16_t>(links);
    b(1, 2) = static_cast<std::uint16_t>(rechts);
    b(0, 1) = static_cast<std::uint16_t>(oben);
    b(2, 1) = static_cast<std::uint16_t>(unten);
    return b;
}

int Mitte(CKrmGltFilter000&& f, TestBild ein)
{
    TestBild aus(3, 3);
    f.Start(&ein.bild, &aus.bild);
    return aus(1, 1);
}

TEST(KruemmungFaelle, MitteUnterNullenWirdHalb)
{
    EXPECT_EQ(Mitte(CKrmGltFilter000(), Kreuz(100, 0, 0, 0, 0, 0)), 50);
    EXPECT_EQ(Mitte(CKrmGltFilter002(), Kreuz(100, 0, 0, 0, 0, 0)), 50);
    EXPECT_EQ(Mitte(CKrmGltFilter006(1), Kreuz(100, 0, 0, 0, 0, 0)), 50);
}

// 002 has no limit at 4095; with the limit (003, g = 0 here) all four measures weigh alike.
TEST(KruemmungFaelle, Filter002OhneGrenze)
{
    EXPECT_EQ(Mitte(CKrmGltFilter002(), Kreuz(10000, 0, 0, 2000, 2000, 0)), 5293);
    EXPECT_EQ(Mitte(CKrmGltFilter003(), Kreuz(10000, 0, 0, 2000, 2000, 0)), 5250);
}

// Curvatures above 4095 count as 4095: mh = 6000 and 5000 weigh alike.
TEST(KruemmungFaelle, GrenzeBei4095)
{
    // Horizontal pair 0/0 (k 8000 -> 4095), vertical 1500/1500 (k 5000 -> 4095): equal
    // weights give the mean of the two smoothed values (2000 + 2750) / 2.
    EXPECT_EQ(Mitte(CKrmGltFilter000(), Kreuz(4000, 0, 0, 1500, 1500, 0)), 2375);
}

TEST(KruemmungFaelle, BiasNullWieEins)
{
    const TestBild ein = Zufall(8, 9, 0x3fff, 21);
    for (int art : {6, 8})
    {
        TestBild e(ein), a0(8, 9), a1(8, 9);
        kArten[art].neu(0)->Start(&e.bild, &a0.bild);
        kArten[art].neu(1)->Start(&e.bild, &a1.bild);
        EXPECT_EQ(a0.Werte(), a1.Werte()) << kArten[art].name;
    }
}

// Gate shift 0: every pixel whose diagonal curvature is at least its axial one is copied.
TEST(KruemmungFaelle, Tor001KopiertDiagonaleKruemmung)
{
    // Diagonal neighbours 0, axial neighbours 100: diagonal curvature 200 > 0.
    EXPECT_EQ(Mitte(CKrmGltFilter001(), Kreuz(100, 100, 100, 100, 100, 0)), 100);
    // Equal curvatures are copied too; 000 smooths the same pixel.
    EXPECT_EQ(Mitte(CKrmGltFilter001(), Kreuz(100, 0, 0, 0, 0, 0)), 100);
    EXPECT_EQ(Mitte(CKrmGltFilter000(), Kreuz(100, 0, 0, 0, 0, 0)), 50);
    // Axial curvature above the diagonal one: smoothed as 000.
    EXPECT_EQ(Mitte(CKrmGltFilter001(), Kreuz(100, 0, 0, 0, 0, 100)), 50);
}

TEST(KruemmungFaelle, Stufenkante000BleibtScharf)
{
    TestBild ein(8, 10), aus(8, 10);
    ein.Fuelle([](int, int c) { return c < 5 ? 1000 : 9000; });
    CKrmGltFilter000().Start(&ein.bild, &aus.bild);
    EXPECT_EQ(aus.Werte(), ein.Werte());
}

}  // namespace
