// The adaptive neighbourhood noise filter against a direct reference of its rules.
#include "core/arbeitsspeicher.h"
#include "denoise/rauschfilteradaptiv.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace denoise_rauschfilteradaptiv
{

using Holen = std::function<int(int, int)>;

// The filter's rules written out pixel by pixel on a work image of (R + 2c) x (C + 2c), c =
// window / 2 + 3, filled through hole(row, column) relative to the region; returns R x C.
std::vector<int> Referenz(int zeilen, int spalten, const Holen& hole, int maximum, double gain, int fenster,
                          int modus, bool vier)
{
    // The margin is the window radius plus 2 for the 5 x 5 sum plus 1 for the 3 x 3 gradient. With
    // window 5, c is 5: the averaging reads s down to row 5 - 2 = 3, s reads m down to row 1, and
    // m reads the image down to row 0, so the loop bounds below just suffice.
    const int c = fenster / 2 + 3, h = fenster / 2;
    const int nr = zeilen + 2 * c, nc = spalten + 2 * c;
    auto I = [&](int y, int x) { return hole(y - c, x - c); };
    // The weight falls with brightness, gain / v: with gain 12.5 a pixel of 100 gets 0.125. Values
    // above the maximum take the weight at the maximum, and 0 gets weight 0 instead of a division
    // by zero.
    auto T = [&](int v) { v = std::min(v, maximum); return v == 0 ? 0.0 : gain / v; };
    // Products from 256 up count 255, smaller ones are truncated. The cap applies to each
    // direction separately, so the sum m can reach 510 with two directions and 1020 with four.
    auto term = [](int b, double w) { const double v = b * w; return v >= 256.0 ? 255 : static_cast<int>(v); };
    std::vector<int> m(static_cast<std::size_t>(nr) * nc, 0), s(m.size(), 0);
    for (int y = 1; y < nr - 1; ++y)
        for (int x = 1; x < nc - 1; ++x)
        {
            const double w = T(I(y, x));
            // Vertical and horizontal Sobel differences, both scaled by the weight of the centre
            // pixel and not of its neighbours.
            int v = term(std::abs(I(y - 1, x - 1) + 2 * I(y - 1, x) + I(y - 1, x + 1) - I(y + 1, x - 1) -
                                  2 * I(y + 1, x) - I(y + 1, x + 1)), w) +
                    term(std::abs(I(y - 1, x - 1) + 2 * I(y, x - 1) + I(y + 1, x - 1) - I(y - 1, x + 1) -
                                  2 * I(y, x + 1) - I(y + 1, x + 1)), w);
            // The optional diagonal differences are capped and added in the same way, so they can
            // only raise m and never turn structure into flat area.
            if (vier)
                v += term(std::abs(I(y, x - 1) + I(y, x) + 2 * I(y - 1, x - 1) - I(y, x + 1) - 2 * I(y + 1, x + 1) -
                                   I(y + 1, x)), w) +
                     term(std::abs(I(y - 1, x) + 2 * I(y - 1, x + 1) + I(y, x + 1) - I(y, x - 1) -
                                   2 * I(y + 1, x - 1) - I(y + 1, x)), w);
            m[y * nc + x] = v;
        }
    for (int y = 3; y < nr - 3; ++y)
        for (int x = 3; x < nc - 3; ++x)
        {
            int summe = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    summe += m[(y + dy) * nc + x + dx];
            // 0.04 is 1/25, so s is the truncated 5 x 5 mean of m. A sum of 24 gives 0.96 and thus
            // 0: weak structure still counts as flat.
            s[y * nc + x] = static_cast<int>(0.04 * summe);
        }
    std::vector<int> aus(static_cast<std::size_t>(zeilen) * spalten);
    for (int y = c; y < c + zeilen; ++y)
        for (int x = c; x < c + spalten; ++x)
        {
            int& o = aus[(y - c) * spalten + x - c];
            // First case, flat surroundings: the mean runs over those window pixels whose s is 0
            // too. The centre is one of them, so anzahl is at least 1.
            if (s[y * nc + x] == 0)
            {
                double summe = 0;
                int anzahl = 0;
                for (int dy = -h; dy <= h; ++dy)
                    for (int dx = -h; dx <= h; ++dx)
                        if (s[(y + dy) * nc + x + dx] == 0)
                            summe += I(y + dy, x + dx), ++anzahl;
                o = static_cast<int>(summe / anzahl);
            }
            else if (modus != 0 && m[y * nc + x] == 0)
            {
                std::vector<int> besucht(static_cast<std::size_t>(fenster) * fenster, 0);
                std::vector<std::pair<int, int>> offen = {{h, h}};
                // Cells are marked when they are put on the stack, not when taken off, so none is
                // counted twice. The order of the visits does not matter, as the integer sums are
                // exact in double.
                besucht[h * fenster + h] = 1;
                double summe = 0;
                int anzahl = 0;
                while (!offen.empty())
                {
                    const auto [i, j] = offen.back();
                    offen.pop_back();
                    summe += I(y - h + i, x - h + j), ++anzahl;
                    for (const auto& [di, dj] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
                    {
                        // The bounds are tested first in the condition below, so neither besucht
                        // nor m is read outside the window.
                        const int ni = i + di, nj = j + dj;
                        if (ni >= 0 && nj >= 0 && ni < fenster && nj < fenster && !besucht[ni * fenster + nj] &&
                            m[(y - h + ni) * nc + x - h + nj] == 0)
                            besucht[ni * fenster + nj] = 1, offen.push_back({ni, nj});
                    }
                }
                o = static_cast<int>(summe / anzahl);
            }
            else
                o = I(y, x);
        }
    return aus;
}

// Noise of a few counts on a ramp with a step edge and a bright line: flat and structured areas.
TestBild Szene(int zeilen, int spalten, int saat)
{
    TestBild b(zeilen, spalten);
    b.Fuelle([&](int r, int c) {
        // For 17 x 19 the edge lies at column 9 and the bright line in row 5, so regions cut out
        // of the scene contain flat parts as well as structure.
        return 3000 + 20 * c + (c >= spalten / 2 ? 3000 : 0) + (r == zeilen / 3 ? 2500 : 0) + Muster(r, c, saat) % 40;
    });
    return b;
}

// The pixel vector holds one element more than the image has pixels; it is dropped so that the
// size matches the reference. The values widen to int for the comparison.
std::vector<int> Werte(const TestBild& b)
{
    std::vector<int> v(b.pixel.begin(), b.pixel.end() - 1);
    return v;
}

// One combination of window size, mode and number of gradient directions, shared by the plane and
// the Bayer test.
struct Fall
{
    int fenster, modus;
    bool vier;
};

class Adaptiv : public ::testing::TestWithParam<Fall>
{
};

// GoogleTest needs unique names of letters, digits and underscores; Fall{5, 2, true} becomes
// Fenster5Modus2Vier.
std::string Name(const ::testing::TestParamInfo<Fall>& info)
{
    return "Fenster" + std::to_string(info.param.fenster) + "Modus" + std::to_string(info.param.modus) +
           (info.param.vier ? "Vier" : "Zwei");
}

// Regions in the middle, at the corners and the whole plane; the first pixel of every row
// and the replicated margins included.
TEST_P(Adaptiv, EbeneWieReferenz)
{
    const Fall f = GetParam();
    const TestBild ein = Szene(17, 19, 3);
    RauschfilterAdaptiv filter;
    filter.SetzeModus(f.modus);
    filter.SetzeVierRichtungen(f.vier);
    // Strength 0.01 gives the gain 12.5 that is passed to the reference below. Changing one means
    // changing the other.
    ASSERT_EQ(filter.Init(16383, 0.01, f.fenster, false, 0.05), 0);
    for (const auto& [r0, c0, r1, c1] :
         {std::tuple{0, 0, 16, 18}, std::tuple{3, 4, 12, 15}, std::tuple{0, 0, 6, 5}, std::tuple{11, 12, 16, 18}})
    {
        CBereich b;
        // Set takes the column before the row, the reverse of the tuples, and both ends are
        // inclusive: rows 3 to 12 and columns 4 to 15 make a 10 x 12 output.
        b.Set(c0, r0, c1, r1);
        TestBild aus(r1 - r0 + 1, c1 - c0 + 1, 1);
        filter.FilterBereich(b, ein, aus);
        // Clamping is to the image, not to the region. Around an inner region the margin therefore
        // holds real neighbouring pixels, and replication starts only at the image border.
        const Holen hole = [&](int i, int j) {
            return ein(std::clamp(r0 + i, 0, 16), std::clamp(c0 + j, 0, 18));
        };
        EXPECT_EQ(Werte(aus), Referenz(r1 - r0 + 1, c1 - c0 + 1, hole, 16383, 12.5, f.fenster, f.modus, f.vier))
            << r0 << "," << c0;
    }
}

// Phase by phase from the region's first row and column; the margin repeats the nearest
// pixel of the same phase; odd regions write every pixel once.
TEST_P(Adaptiv, BayerWieReferenz)
{
    const Fall f = GetParam();
    const TestBild ein = Szene(20, 22, 5);
    RauschfilterAdaptiv filter;
    filter.SetzeModus(f.modus);
    filter.SetzeVierRichtungen(f.vier);
    filter.Init(16383, 0.01, f.fenster, false, 0.05);
    for (const auto& [r0, c0, r1, c1] : {std::tuple{0, 0, 19, 21}, std::tuple{3, 1, 16, 20}, std::tuple{1, 0, 19, 14}})
    {
        CBereich b;
        b.Set(c0, r0, c1, r1);
        const int zeilen = r1 - r0 + 1, spalten = c1 - c0 + 1;
        TestBild aus(zeilen, spalten, 1);
        filter.FilterBereichBayer(b, ein, aus);
        // -1 cannot occur in a 16-bit image, so a pixel that no phase covers would show up as a
        // difference.
        std::vector<int> soll(static_cast<std::size_t>(zeilen) * spalten, -1);
        for (int p = 0; p < 4; ++p)
        {
            const int pz = p / 2, ps = p % 2;
            // Odd sizes give the first phases one more row or column. A 19 x 15 region splits into
            // 10 and 9 rows and 8 and 7 columns, and (10 + 9) x (8 + 7) covers its 285 pixels
            // once.
            const int zp = (zeilen + 1 - pz) / 2, sp = (spalten + 1 - ps) / 2;
            // Steps of 2 keep the parity and so the phase: with n = 20 row -1 becomes 1 and row 20
            // becomes 18. Plain clamping would give 0 and 19 and mix two phases.
            auto nah = [](int i, int n) {
                while (i < 0)
                    i += 2;
                while (i > n - 1)
                    i -= 2;
                return i;
            };
            const Holen hole = [&](int i, int j) {
                return ein(nah(r0 + pz + 2 * i, 20), nah(c0 + ps + 2 * j, 22));
            };
            const std::vector<int> phase = Referenz(zp, sp, hole, 16383, 12.5, f.fenster, f.modus, f.vier);
            for (int i = 0; i < zp; ++i)
                for (int j = 0; j < sp; ++j)
                    soll[(pz + 2 * i) * spalten + ps + 2 * j] = phase[i * sp + j];
        }
        EXPECT_EQ(Werte(aus), soll) << r0 << "," << c0;
    }
}

// Window sizes 3, 5 and 7 run with patch growing; the mode 0 cases copy pixels that would
// otherwise grow a patch, and the Vier cases add the diagonals.
INSTANTIATE_TEST_SUITE_P(Fenster, Adaptiv,
                         ::testing::Values(Fall{3, 2, false}, Fall{5, 2, false}, Fall{7, 2, false},
                                           Fall{5, 0, false}, Fall{3, 0, true}, Fall{5, 2, true}),
                         Name);

// Strength 1.5: every pixel flat, the truncated 5 x 5 mean of the edge-replicated input.
TEST(AdaptivFaelle, StaerkeAbEinsIstFenstermittel)
{
    const TestBild ein = Szene(9, 11, 7);
    RauschfilterAdaptiv filter;
    filter.Init(16383, 1.5, 5, false, 0.05);
    // Gain 0 makes all weights 0, hence m and s too, so no pixel is treated as structure, whatever
    // the image holds.
    EXPECT_EQ(filter.HoleVerstaerkung(), 0.0);
    TestBild aus(9, 11);
    CBereich b;
    b.Set(0, 0, 10, 8);
    filter.FilterBereich(b, ein, aus);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x)
        {
            int summe = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    summe += ein(std::clamp(y + dy, 0, 8), std::clamp(x + dx, 0, 10));
            ASSERT_EQ(aus(y, x), summe / 25) << y << "," << x;
        }
}

// A flat pixel whose neighbours all carry structure is its own patch and keeps its value.
TEST(AdaptivFaelle, EinzigerFlacherPixelBleibt)
{
    TestBild ein(13, 13);
    ein.Fuelle([](int r, int c) { return (Muster(r, c, 9) % 2) * 9000 + 1000; });
    // The 3 x 3 block gives its centre a gradient of 0, while the gradients of the eight pixels
    // around it reach into the pattern with its jumps of 9000.
    for (int r = 5; r <= 7; ++r)
        for (int c = 5; c <= 7; ++c)
            ein(r, c) = 4000;
    // Neighbours of the centre see the random ring.
    RauschfilterAdaptiv filter;
    filter.Init(16383, 0.01, 5, false, 0.05);
    TestBild aus(13, 13);
    CBereich b;
    b.Set(0, 0, 12, 12);
    filter.FilterBereich(b, ein, aus);
    EXPECT_EQ(aus(6, 6), 4000);
}

// F-20: centre 100 (weight 12.5 / 100), a vertical gradient term of 2048 scales to 256 and
// counts 255, so the centre is structure and keeps its value; wrapped to 0 it would be flat
// and take the mean of the flat zeros around it.
TEST(AdaptivFaelle, TermAb256ZaehltAls255)
{
    TestBild ein(11, 11, 0);
    ein(5, 5) = 100;
    // The row above the centre contributes 512 x (1 + 2 + 1) = 2048 and the row below 0; left and
    // right cancel. The centre alone then brings s to at least 0.04 x 255, truncated to 10, which
    // rules out the flat case.
    ein(4, 4) = ein(4, 5) = ein(4, 6) = 512;
    RauschfilterAdaptiv filter;
    filter.Init(16383, 0.01, 5, false, 0.05);
    TestBild aus(11, 11);
    CBereich b;
    b.Set(0, 0, 10, 10);
    filter.FilterBereich(b, ein, aus);
    EXPECT_EQ(aus(5, 5), 100);
}

// Pixels above the maximum read the weight table at the maximum.
TEST(AdaptivFaelle, WerteUeberDemMaximum)
{
    const TestBild ein = Szene(12, 13, 8);
    RauschfilterAdaptiv filter;
    // From column 6 on the scene exceeds 4000. The limit affects the table lookup alone; the pixel
    // values enter gradients and means unclipped.
    filter.Init(4000, 0.01, 5, false, 0.05);
    CBereich b;
    b.Set(0, 0, 12, 11);
    TestBild aus(12, 13);
    filter.FilterBereich(b, ein, aus);
    const Holen hole = [&](int i, int j) { return ein(std::clamp(i, 0, 11), std::clamp(j, 0, 12)); };
    // Neither mode nor directions were set on the filter, so this also fixes the defaults: mode 2
    // and two directions.
    EXPECT_EQ(Werte(aus), Referenz(12, 13, hole, 4000, 12.5, 5, 2, false));
}

TEST(AdaptivFaelle, GewinnSchwelleUndRampe)
{
    RauschfilterAdaptiv filter;
    // A newly constructed filter already has the gain of strength 0.01, before any Init.
    EXPECT_EQ(filter.HoleVerstaerkung(), 12.5);
    filter.Init(16383, 0.0, 5, false, 0.7);
    // Strength 0 yields the maximum itself as the gain, a finite value.
    EXPECT_EQ(filter.HoleVerstaerkung(), 16383.0);
    // The variables start with values other than the expected ones, so a parameter that is not
    // written back is noticed. The 0.7 passed with the ramp off must read back as 0.05.
    int maximum = 0, fenster = 0;
    double staerke = 1, schwelle = 0;
    std::uint8_t rampe = 9;
    filter.HoleParameter(&maximum, &staerke, &fenster, &rampe, &schwelle);
    EXPECT_EQ(maximum, 16383);
    EXPECT_EQ(staerke, 0.0);
    EXPECT_EQ(fenster, 5);
    EXPECT_EQ(rampe, 0);
    EXPECT_EQ(schwelle, 0.05);
    filter.Init(16383, 0.01, 5, true, 0.05);
    const std::vector<double>& t = filter.HoleGewichtstabelle();
    ASSERT_EQ(t.size(), 16384u);
    // The knee is 819.15. Below it the table rises linearly as gain x v / knee², above it falls as
    // gain / v, and both give gain / knee at the knee itself. The change happens at the whole
    // number 819, which already uses the falling branch.
    const double knie = 16383 * 0.05;
    EXPECT_EQ(t[0], 0.0);
    EXPECT_EQ(t[818], 12.5 * 818 / (knie * knie));
    EXPECT_EQ(t[819], 12.5 / 819);
    EXPECT_EQ(t[16383], 12.5 / 16383);
    // A knee below 1 keeps T[0] at 0.
    filter.Init(10, 0.01, 5, true, 0.05);
    EXPECT_EQ(filter.HoleGewichtstabelle()[0], 0.0);
    EXPECT_EQ(filter.HoleGewichtstabelle()[1], 12.5);
}

TEST(AdaptivFaelle, SetzeStaerkeWirktErstNachInit)
{
    const TestBild ein = Szene(10, 12, 2);
    CBereich b;
    b.Set(0, 0, 11, 9);
    RauschfilterAdaptiv filter;
    filter.Init(16383, 0.01, 5, false, 0.05);
    TestBild vorher(10, 12), nachher(10, 12), neu(10, 12);
    filter.FilterBereich(b, ein, vorher);
    // The getter shows the new gain at once, but filtering keeps using the weights of the last
    // Init. Callers who change the strength have to call Init again before it affects an image.
    filter.SetzeStaerke(2.0);
    EXPECT_EQ(filter.HoleVerstaerkung(), 0.0);
    filter.FilterBereich(b, ein, nachher);
    EXPECT_EQ(nachher.Werte(), vorher.Werte());
    filter.Init(16383, 2.0, 5, false, 0.05);
    filter.FilterBereich(b, ein, neu);
    EXPECT_NE(neu.Werte(), vorher.Werte());
}

// Refusals leave the output alone; an unusable window copies the region (F-22).
TEST(AdaptivFaelle, AbweisungenUndUnbrauchbaresFenster)
{
    const TestBild ein = Szene(10, 12, 4);
    CBereich b;
    b.Set(2, 1, 9, 8);
    RauschfilterAdaptiv filter;
    // Maximum 0 is accepted with result 0 and still nothing is written; 70000 and -1 are reported
    // with 1. The 7 in the output shows that both filter calls left it alone.
    for (const auto& [maximum, fenster, modus, ergebnis] :
         {std::tuple{0, 5, 2, 0}, std::tuple{70000, 5, 2, 1}, std::tuple{-1, 5, 2, 1}})
    {
        filter.SetzeModus(modus);
        EXPECT_EQ(filter.Init(maximum, 0.01, fenster, false, 0.05), ergebnis);
        TestBild aus(8, 8, 7);
        filter.FilterBereich(b, ein, aus);
        filter.FilterBereichBayer(b, ein, aus);
        EXPECT_EQ(aus.Werte(), TestBild(8, 8, 7).Werte()) << maximum;
    }
    TestBild falsch(8, 9, 7);
    // Init is valid again here, so the wrong output width, 9 instead of 8 columns, is the only
    // reason left to refuse.
    filter.Init(16383, 0.01, 5, false, 0.05);
    filter.FilterBereich(b, ein, falsch);
    EXPECT_EQ(falsch.Werte(), TestBild(8, 9, 7).Werte());
    for (const auto& [fenster, modus] : {std::pair{4, 2}, std::pair{9, 0}, std::pair{1, 2}, std::pair{8, 1},
                                         std::pair{-1, 1}})
    {
        filter.SetzeModus(modus);
        // Init returns 1 as it does for a bad maximum, but the filter calls then behave
        // differently: the region is copied instead of the output being left untouched. The result
        // code alone does not tell the two apart.
        EXPECT_EQ(filter.Init(16383, 0.01, fenster, false, 0.05), 1);
        TestBild aus(8, 8, 7), ausBayer(8, 8, 7);
        filter.FilterBereich(b, ein, aus);
        filter.FilterBereichBayer(b, ein, ausBayer);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                // The region starts at row 1 and column 2, so output pixel (0, 0) must be ein(1,
                // 2).
                ASSERT_EQ(aus(y, x), ein(1 + y, 2 + x)) << fenster;
                ASSERT_EQ(ausBayer(y, x), ein(1 + y, 2 + x)) << fenster;
            }
    }
}

// Each of the five allocations of a first run (two work images, three owned images) may fail.
TEST(AdaptivFaelle, SpeicherfehlerSchreibtNichts)
{
    const TestBild ein = Szene(10, 12, 4);
    CBereich b;
    b.Set(0, 0, 11, 9);
    for (const int ab : {1, 2, 3, 4, 5})
    {
        // A new filter for each round, because one that has already run keeps its images and would
        // need fewer allocations. The constructor's settings suffice, Init is not called.
        RauschfilterAdaptiv filter;
        TestBild aus(10, 12, 7);
        // Allocations fail from this number on, not just once, so the Bayer call cannot succeed
        // either. Setting 0 afterwards ends the failures before the repeat run.
        ArbeitsspeicherFehlschlagAb(ab);
        filter.FilterBereich(b, ein, aus);
        filter.FilterBereichBayer(b, ein, aus);
        ArbeitsspeicherFehlschlagAb(0);
        EXPECT_EQ(aus.Werte(), TestBild(10, 12, 7).Werte()) << ab;
        // The next run allocates what is missing and works.
        filter.FilterBereich(b, ein, aus);
        EXPECT_NE(aus.Werte(), TestBild(10, 12, 7).Werte()) << ab;
    }
}

// Region growing: flat area with unit weights gives the mean of the 4-connected S = 0 set;
// with a weight mask the weighted mean; window 1 copies the pixel.
TEST(AdaptivFaelle, Regionenwachstum)
{
    TestBild ein(12, 12);
    ein.Fuelle([](int r, int c) { return 1000 + (r * 7 + c * 3) % 5; });
    CBereich b;
    b.Set(0, 0, 11, 11);
    RauschfilterAdaptiv filter;
    filter.SetzeModus(1);
    // Strength 1.5 makes everything flat, so the connected set fills the whole 3 x 3 window and
    // must give the same mean as the filter in its default mode.
    ASSERT_EQ(filter.Init(16383, 1.5, 3, false, 0.05), 0);
    TestBild aus(12, 12), mittel(12, 12);
    filter.FilterBereich(b, ein, aus);
    RauschfilterAdaptiv plain;
    plain.Init(16383, 1.5, 3, false, 0.05);
    plain.FilterBereich(b, ein, mittel);
    EXPECT_EQ(aus.Werte(), mittel.Werte());
    std::int16_t maske[7][7] = {};
    // For window 3 the centre is at [1][1]. With the other weights 0 the weighted mean is the
    // pixel itself, so the image comes back unchanged.
    maske[1][1] = 1;
    filter.SetzeGewichtsMaske(maske);
    filter.FilterBereich(b, ein, aus);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    filter.Init(16383, 1.5, 1, false, 0.05);
    for (auto& zeile : maske)
        std::fill(std::begin(zeile), std::end(zeile), std::int16_t{1});
    filter.SetzeGewichtsMaske(maske);
    filter.FilterBereich(b, ein, aus);
    EXPECT_EQ(aus.Werte(), ein.Werte());
}

}  // namespace
