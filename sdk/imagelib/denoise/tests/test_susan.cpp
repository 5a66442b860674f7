// The SUSAN noise filter against its weighted mean written out, and its noise-level form.
#include "core/arbeitsspeicher.h"
#include "denoise/cnoisefiltersusan.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace denoise_susan
{

using Holen = std::function<int(int, int)>;
// Brightness weight of difference d for the centre value v.
using Helligkeit = std::function<double(int v, int d)>;

// Weighted mean over the (2k + 1)^2 mask; S the sum type, bayer: four times the distance.
template <typename S>
std::vector<int> Referenz(int zeilen, int spalten, const Holen& hole, int k, double radius, bool bayer,
                          const Helligkeit& hell)
{
    // Results are collected row by row. The tests compare with exact equality, so the sum type,
    // the casts to float and the order of additions matter; a mathematically equal rearrangement
    // can change the last bit and then the truncated pixel.
    std::vector<int> aus;
    for (int y = 0; y < zeilen; ++y)
        for (int x = 0; x < spalten; ++x)
        {
            const int v = hole(y, x);
            S summe = 0, gesamt = 0;
            for (int i = -k; i <= k; ++i)
                for (int j = -k; j <= k; ++j)
                {
                    const int u = hole(y + i, x + j);
                    const double g = i * i + j * j;
                    // The centre has weight 0, so an outlier does not support its own value. The
                    // exponential is computed in double and rounded to float before it enters the
                    // sums.
                    const float w = (i == 0 && j == 0) ? 0.0f
                                                       : static_cast<float>(std::exp((bayer ? -4.0 : -1.0) * g /
                                                                                     (radius * radius)));
                    const S gewicht = static_cast<S>(w) * static_cast<S>(hell(v, v - u));
                    summe += static_cast<S>(u) * gewicht;
                    gesamt += gewicht;
                }
            // Without any weight the quotient would be undefined, so the centre value stands.
            // Otherwise the mean is truncated, not rounded: 99.9 gives 99.
            aus.push_back(gesamt > 0 ? static_cast<int>(summe / gesamt) : v);
        }
    return aus;
}

// A brightness weight that ignores the centre value. It is rounded to float before it is widened
// again, so it carries single precision; a difference equal to t weighs exp(-1), about 0.37.
Helligkeit Gauss(double t)
{
    return [t](int, int d) { return static_cast<float>(std::exp(-(d / t) * (d / t))); };
}

// Mirrors with the border pixel repeated: for n = 14, -1 reads 0, -2 reads 1, 14 reads 13 and 15
// reads 12.
int Spiegel(int i, int n)
{
    if (i < 0)
        i = -i - 1;
    else if (i > n - 1)
        i = 2 * n - 1 - i;
    // One reflection is not enough when the mask is wider than the image: for n = 2, -4 is
    // mirrored to 3, which the limit brings back to 1.
    return std::clamp(i, 0, n - 1);
}

// Steps by two so that the index stays on the same Bayer phase: for n = 15, -1 reads 1, 15 reads
// 13 and 16 reads 14. It needs n of at least 2, since with n = 1 an odd index has no valid
// partner.
int Phase(int i, int n)
{
    while (i < 0)
        i += 2;
    while (i > n - 1)
        i -= 2;
    return i;
}

// A brightness step of 4000 right of the middle tests edge preservation, while the row slope and
// the pattern give small differences to smooth.
TestBild Szene(int zeilen, int spalten, int saat)
{
    TestBild b(zeilen, spalten);
    b.Fuelle([&](int r, int c) { return 2000 + (c > spalten / 2 ? 4000 : 0) + 30 * r + Muster(r, c, saat) % 600; });
    return b;
}

// Drops the last element of the pixel store, which lies beyond the plane, and widens to int so
// that the result compares directly with Referenz.
std::vector<int> Werte(const TestBild& b)
{
    return std::vector<int>(b.pixel.begin(), b.pixel.end() - 1);
}

// Bayer reference: each phase from the region's first row and column, replicated margins.
template <typename S>
std::vector<int> BayerReferenz(const TestBild& ein, int r0, int c0, int zeilen, int spalten, int k, double radius,
                               const std::function<Helligkeit(int phase)>& hell)
{
    // No pixel value can be -1, so a position that no phase filled would fail the comparison.
    std::vector<int> soll(static_cast<std::size_t>(zeilen) * spalten, -1);
    for (int p = 0; p < 4; ++p)
    {
        // Odd sizes give the earlier phase one line more: five rows split into (5 + 1) / 2 = 3 and
        // (5 + 0) / 2 = 2, so the four phases cover each position exactly once.
        const int pz = p / 2, ps = p % 2, zp = (zeilen + 1 - pz) / 2, sp = (spalten + 1 - ps) / 2;
        const Holen hole = [&](int i, int j) {
            // Phases count from the start of the region, but the limits are those of the whole
            // image, so neighbours outside the region are still real pixels.
            return ein(Phase(r0 + pz + 2 * i, ein.bild.rows), Phase(c0 + ps + 2 * j, ein.bild.columns));
        };
        // Indices now count pixels of one phase, which lie two apart in the image. That doubles
        // the distance and makes its square four times as large, hence the Bayer flag.
        const std::vector<int> phase = Referenz<S>(zp, sp, hole, k, radius, true, hell(p));
        for (int i = 0; i < zp; ++i)
            for (int j = 0; j < sp; ++j)
                soll[(pz + 2 * i) * spalten + ps + 2 * j] = phase[i * sp + j];
    }
    return soll;
}

// The parameter is the filter type, and for these types it also serves as the reference's mask
// half width: type 3 means a 7 by 7 mask.
class Susan : public ::testing::TestWithParam<int>
{
};

std::string Name(const ::testing::TestParamInfo<int>& info)
{
    return "Typ" + std::to_string(info.param);
}

// Plane runs at the corners (mirrored margin, border pixel repeated) and inside; Bayer runs
// with odd and even regions (every pixel written once).
TEST_P(Susan, EbeneUndBayerWieReferenz)
{
    const int typ = GetParam();
    const TestBild ein = Szene(14, 15, typ);
    CNoisefilterSUSAN filter;
    ASSERT_EQ(filter.Init(16383, 1, 350.0, typ), 0);
    const double radius = filter.HoleRadius();
    // Each entry is first row, first column, last row and last column, both ends included. The
    // last region starts at row 2 and column 1, so the larger masks still reach over the image
    // edge there.
    for (const auto& [r0, c0, r1, c1] : {std::tuple{0, 0, 13, 14}, std::tuple{0, 0, 4, 6}, std::tuple{3, 5, 13, 14},
                                         std::tuple{2, 1, 10, 9}})
    {
        CBereich b;
        // Set takes column before row, the reverse of the tuple's order.
        b.Set(c0, r0, c1, r1);
        const int zeilen = r1 - r0 + 1, spalten = c1 - c0 + 1;
        TestBild aus(zeilen, spalten, 1), ausBayer(zeilen, spalten, 1);
        ASSERT_EQ(filter.Filter(b, ein, aus), 0);
        // The mirror acts at the borders of the 14 by 15 image and not at those of the region.
        const Holen hole = [&](int i, int j) { return ein(Spiegel(r0 + i, 14), Spiegel(c0 + j, 15)); };
        EXPECT_EQ(Werte(aus), Referenz<float>(zeilen, spalten, hole, typ, radius, false, Gauss(350.0)))
            << r0 << "," << c0;
        // The same filter object runs both forms in turn for each region, so leftovers from one
        // run would show up in the next.
        ASSERT_EQ(filter.FilterBayer(b, ein, ausBayer), 0);
        EXPECT_EQ(Werte(ausBayer), BayerReferenz<float>(ein, r0, c0, zeilen, spalten, typ, radius,
                                                         [](int) { return Gauss(350.0); }))
            << r0 << "," << c0;
    }
}

INSTANTIATE_TEST_SUITE_P(Masken, Susan, ::testing::Values(1, 2, 3, 4), Name);

TEST(SusanFaelle, MaskenUndRadien)
{
    CNoisefilterSUSAN filter;
    EXPECT_EQ(filter.HoleRadius(), 1.99);
    ASSERT_EQ(filter.Init(16383, 1, 350.0, 5), 0);
    EXPECT_EQ(filter.HoleRadius(), 2.6666666666666665);
    const float* m = filter.HoleMaske(false);
    const float* mb = filter.HoleMaske(true);
    const double r2 = 2.6666666666666665 * 2.6666666666666665;
    // The mask is stored row by row with 11 entries per row for half width 5, so the centre is
    // entry 60.
    EXPECT_EQ(m[5 * 11 + 5], 0.0f);
    EXPECT_EQ(mb[5 * 11 + 5], 0.0f);
    EXPECT_EQ(m[0], static_cast<float>(std::exp(-50.0 / r2)));
    // Row 10, column 9 is the offset (5, 4) with squared distance 25 + 16 = 41. The Bayer mask
    // multiplies it by four, as the reference does.
    EXPECT_EQ(mb[10 * 11 + 9], static_cast<float>(std::exp(-4.0 * 41.0 / r2)));
    const double radien[] = {0.67, 1.32, 1.99, 2.65};
    for (int typ = 1; typ <= 4; ++typ)
    {
        filter.Init(16383, 1, 350.0, typ);
        EXPECT_EQ(filter.HoleRadius(), radien[typ - 1]);
    }
}

// Neighbours so far away that every product weight is 0 in single precision.
TEST(SusanFaelle, OhneGewichtBleibtDerWert)
{
    TestBild ein(7, 7, 0);
    ein(3, 3) = 10000;
    CNoisefilterSUSAN filter;
    filter.Init(16383, 1, 100.0, 2);
    TestBild aus(7, 7);
    CBereich b;
    b.Set(0, 0, 6, 6);
    ASSERT_EQ(filter.Filter(b, ein, aus), 0);
    // The difference 10000 at threshold 100 gives exp(-10000), which is 0 in floating point. The
    // weight sum is therefore 0, and the division must be avoided.
    EXPECT_EQ(aus(3, 3), 10000);
    // The mask of half width 2 does not reach the bright pixel from the corner, even with
    // mirroring, so the result is a mean over zeros.
    EXPECT_EQ(aus(0, 0), 0);
}

// A Bayer run after a plane run frees only its own phase images.
TEST(SusanFaelle, BayerNachEbeneLaesstErsteAusgabe)
{
    const TestBild ein = Szene(10, 10, 3);
    CNoisefilterSUSAN filter;
    CBereich b;
    b.Set(0, 0, 9, 9);
    TestBild erste(10, 10), zweite(10, 10);
    ASSERT_EQ(filter.Filter(b, ein, erste), 0);
    const std::vector<std::uint16_t> werte = erste.Werte();
    ASSERT_EQ(filter.FilterBayer(b, ein, zweite), 0);
    EXPECT_EQ(erste.Werte(), werte);
    // Repeating the plane run after the Bayer run must give the first result again, so the Bayer
    // form may leave nothing behind that changes later plane runs.
    ASSERT_EQ(filter.Filter(b, ein, zweite), 0);
    EXPECT_EQ(zweite.Werte(), werte);
}

// Refusals return 1 with the output untouched; U-2: types beyond 10 and maxima beyond 65535
// are refused by Init.
TEST(SusanFaelle, Abweisungen)
{
    const TestBild ein = Szene(8, 8, 1);
    CBereich b;
    b.Set(0, 0, 7, 7);
    CNoisefilterSUSAN filter;
    TestBild falsch(8, 7, 5), aus(8, 8, 5);
    EXPECT_EQ(filter.Filter(b, ein, falsch), 1);
    EXPECT_EQ(filter.FilterBayer(b, ein, falsch), 1);
    CBereich draussen;
    // The corners are inclusive, so row and column 8 lie one past the last valid index 7.
    draussen.Set(1, 1, 8, 8);
    EXPECT_EQ(filter.Filter(draussen, ein, aus), 1);
    EXPECT_EQ(filter.FilterBayer(draussen, ein, aus), 1);
    for (const auto& [maximum, typ] : {std::pair{16383, 11}, std::pair{70000, 3}, std::pair{16383, 0},
                                       std::pair{0, 3}, std::pair{16383, -4}})
    {
        EXPECT_NE(filter.Init(maximum, 1, 350.0, typ), 0) << maximum << " " << typ;
        // After a refused Init the filter must decline to run in both forms, not continue with
        // earlier settings.
        EXPECT_EQ(filter.Filter(b, ein, aus), 1);
        EXPECT_EQ(filter.FilterBayer(b, ein, aus), 1);
    }
    EXPECT_EQ(aus.Werte(), TestBild(8, 8, 5).Werte());
    EXPECT_EQ(falsch.Werte(), TestBild(8, 7, 5).Werte());
    // Allocation failures: the plane run untouched; the Bayer run keeps the phases done.
    ASSERT_EQ(filter.Init(16383, 1, 350.0, 2), 0);
    ArbeitsspeicherFehlschlagAb(1);
    EXPECT_EQ(filter.Filter(b, ein, aus), 1);
    // The phases are written to the output one after another. Here the first one is complete when
    // an allocation fails, so pixel (0, 0) has changed while (0, 1), which belongs to the second
    // phase, still holds 5.
    ArbeitsspeicherFehlschlagAb(3);
    EXPECT_EQ(filter.FilterBayer(b, ein, aus), 1);
    // Ends the forced failures; the setting lives outside this test and would otherwise carry over
    // to later ones.
    ArbeitsspeicherFehlschlagAb(0);
    EXPECT_NE(aus(0, 0), 5);
    EXPECT_EQ(aus(0, 1), 5);
}

// Values above the maximum read the brightness table at the nearest held difference.
TEST(SusanFaelle, WerteUeberDemMaximum)
{
    TestBild ein(6, 6, 900);
    ein(2, 2) = 60000;
    CNoisefilterSUSAN filter;
    ASSERT_EQ(filter.Init(1000, 1, 350.0, 1), 0);
    TestBild aus(6, 6);
    CBereich b;
    b.Set(0, 0, 5, 5);
    ASSERT_EQ(filter.Filter(b, ein, aus), 0);
    const Holen hole = [&](int i, int j) { return ein(Spiegel(i, 6), Spiegel(j, 6)); };
    const Helligkeit hell = [](int, int d) {
        // The difference to the outlier is 59100 but is read as 1000. The outlier therefore keeps
        // a weight of exp(-8.16), about 0.0003, where the unlimited value would be 0.
        d = std::clamp(d, -1000, 1000);
        return static_cast<float>(std::exp(-(d / 350.0) * (d / 350.0)));
    };
    EXPECT_EQ(Werte(aus), Referenz<float>(6, 6, hole, 1, 0.67, false, hell));
}

// A plane smaller than the mask: the mirrored margin clamps to the nearest edge.
TEST(SusanFaelle, EbeneKleinerAlsMaske)
{
    TestBild ein(3, 2);
    ein.Fuelle([](int r, int c) { return 1000 + 300 * r + 500 * c; });
    CNoisefilterSUSAN filter;
    ASSERT_EQ(filter.Init(16383, 1, 350.0, 4), 0);
    TestBild aus(3, 2);
    CBereich b;
    // Columns 0 to 1 and rows 0 to 2: the whole plane, against a mask 9 pixels wide.
    b.Set(0, 0, 1, 2);
    ASSERT_EQ(filter.Filter(b, ein, aus), 0);
    const Holen hole = [&](int i, int j) { return ein(Spiegel(i, 3), Spiegel(j, 2)); };
    EXPECT_EQ(Werte(aus), Referenz<float>(3, 2, hole, 4, 2.65, false, Gauss(350.0)));
}

// The noise-level form: brightness table chosen per centre value through the channel of the
// phase, sums in double.
TEST(SusanFaelle, RauschpegelNachKanal)
{
    const TestBild ein = Szene(12, 13, 6);
    CNoisefilterSUSANRauschpegel filter;
    ASSERT_EQ(filter.Init(16383, 1, 350.0, 2), 0);
    CBereich b;
    b.Set(0, 0, 12, 11);
    TestBild aus(12, 13);
    // A successful Init is not enough for this form; without its tables it refuses to run.
    EXPECT_EQ(filter.FilterBayer(b, ein, aus), 1);
    // Each table covers the differences -16383 to 16383, so it has 32767 entries and the
    // difference 0 sits at index 16383.
    std::vector<std::vector<float>> tabellen(40, std::vector<float>(2 * 16383 + 1));
    for (int t = 0; t < 40; ++t)
        for (int d = -16383; d <= 16383; ++d)
            tabellen[t][d + 16383] = static_cast<float>(std::exp(-(d / (50.0 + 40.0 * t)) * (d / (50.0 + 40.0 * t))));
    // One selection per channel, indexed by the centre value. Channel 2 holds 200, beyond the 40
    // tables, to test that such an entry falls back to the last table, 39.
    std::vector<std::vector<std::uint8_t>> auswahl(3, std::vector<std::uint8_t>(16384));
    for (int kanal = 0; kanal < 3; ++kanal)
        for (int v = 0; v <= 16383; ++v)
            auswahl[kanal][v] = static_cast<std::uint8_t>(kanal == 2 ? 200 : (v / 300 + 7 * kanal) % 40);
    EXPECT_EQ(filter.SetzeTabellen(tabellen, std::vector<std::vector<std::uint8_t>>(2), 1), 1);
    ASSERT_EQ(filter.SetzeTabellen(tabellen, auswahl, 1), 0);
    ASSERT_EQ(filter.FilterBayer(b, ein, aus), 0);
    // Maps phase to channel: the two diagonal phases share channel 1, while phase 1 uses channel 0
    // and phase 2 uses channel 2.
    const int kanaele[4] = {1, 0, 2, 1};
    const auto hell = [&](int p) -> Helligkeit {
        // The phase is captured by value because the returned function outlives the call that
        // received it; the tables are captured by reference and live until the end of the test.
        return [&, p](int v, int d) {
            const int t = std::min<int>(auswahl[kanaele[p]][v], 39);
            return static_cast<double>(tabellen[t][d + 16383]);
        };
    };
    EXPECT_EQ(Werte(aus), BayerReferenz<double>(ein, 0, 0, 12, 13, 2, filter.HoleRadius(), hell));
}

}  // namespace
