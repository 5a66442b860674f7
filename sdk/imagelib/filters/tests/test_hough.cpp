// Hough transform: tables, bins, the three voting modes and the scaling of overflows.
#include "filters/houghtransformation000.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace filters_hough
{

// Reference bin of (x, y) at angle i for a w x h source and R columns.
std::int64_t Bin(const HoughTransformation000& h, int x, int y, int i, int w, int hoehe, int r, int s)
{
    // The coordinates are taken from the image centre and projected with tables scaled by 2^s.
    // Adding half a unit makes the shift below round to the nearest bin, for negative distances as
    // well, and r / 2 puts distance 0 in the middle column.
    const std::int64_t g = std::int64_t(x - w / 2) * h.Kosinus()[i] + std::int64_t(y - hoehe / 2) * h.Sinus()[i] + ((1 << s) >> 1);
    return (g >> s) + r / 2;
}

TEST(Hough, TabellenUndSenkrechteLinie)
{
    HoughTransformation000 h;
    ASSERT_EQ(h.Init(256, 16), 0);
    // With s = 16 the tables hold 1.0 as 2^16 = 65536.
    EXPECT_EQ(h.Kosinus()[0], 65536);
    EXPECT_EQ(h.Sinus()[0], 0);
    // The rows of the accumulator divide an angle of 3.927, or 5/4 pi, into equal steps.
    // Conversion adds 0.5 and truncates toward zero, which the reference has to repeat for
    // negative cosines.
    for (int i : {1, 77, 255})
        EXPECT_EQ(h.Kosinus()[i], static_cast<int>(std::trunc(std::cos(i * 3.9269908169872414 / 256) * 65536 + 0.5)));
    TestBild quelle(20, 30), akku(256, 40, 9);
    for (int y = 0; y < 20; ++y)
        quelle(y, 21) = 5;
    ASSERT_EQ(h.StartBinaer(-1, quelle, akku), 0);
    // At angle 0 only x matters: column 21 is 6 to the right of centre 15, so its 20 pixels vote
    // for bin 20 + 6 = 26. The accumulator was filled with 9, so the run must clear it first.
    EXPECT_EQ(akku(0, 21 - 15 + 20), 20);
    TestBild leer(20, 30);
    // An image without votes must also wipe the result of the previous run.
    h.StartGewichtet(0, leer, akku);
    EXPECT_EQ(akku.Werte(), TestBild(256, 40).Werte());
}

TEST(Hough, DreiArtenGegenReferenz)
{
    std::mt19937 z(12);
    TestBild quelle(9, 11);
    quelle.Fuelle([&](int, int) { return int(z() % 4) * (z() % 3 == 0 ? 1000 : 1); });
    const int n = 16, s = 12, r = 18;
    for (int art = 0; art < 3; ++art)
    {
        HoughTransformation000 h;
        h.Init(n, s);
        TestBild akku(n, r, 7);
        const int a = art == 0 ? 1000 : 1;
        ASSERT_EQ(art == 0 ? h.StartBinaer(a, quelle, akku)
                  : art == 1 ? h.StartGewichtet(a, quelle, akku)
                             : h.StartGewichtetVerteilt(a, quelle, akku),
                  0);
        TestBild erwartet(n, r);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 11; ++x)
            {
                const int v = quelle(y, x);
                // The binary mode takes only pixels equal to a; the weighted modes take pixels
                // above a and count the excess v - a.
                if (art == 0 ? v != a : v <= a)
                    continue;
                for (int i = 0; i < n; ++i)
                {
                    const std::int64_t b = Bin(h, x, y, i, 11, 9, r, s);
                    auto add = [&](std::int64_t bin, int w) {
                        // Votes for bins outside the accumulator are dropped and not moved to its
                        // edge.
                        if (bin >= 0 && bin < r)
                            erwartet(i, static_cast<int>(bin)) += static_cast<std::uint16_t>(w);
                    };
                    if (art < 2)
                    {
                        add(b, art == 0 ? 1 : v - a);
                        continue;
                    }
                    const std::int64_t g = std::int64_t(x - 5) * h.Kosinus()[i] + std::int64_t(y - 4) * h.Sinus()[i] + 2048;
                    // The shift rounds down, so the remainder l lies in 0 to 4095 even for
                    // negative g. An excess of 4 with l = 3072 gives 3 to bin b and 1 to bin b +
                    // 1. At l = 2048 no neighbour takes part.
                    const std::int64_t l = g - (g >> s) * (std::int64_t{1} << s);
                    add(b, static_cast<int>((v - a) * l / 4096));
                    if (l != 2048)
                        add(l < 2048 ? b - 1 : b + 1, static_cast<int>((v - a) * (4096 - l) / 4096));
                }
            }
        EXPECT_EQ(akku.Werte(), erwartet.Werte()) << art;
    }
}

TEST(Hough, UeberlaufHalbiertUndNeueZeilenzahl)
{
    HoughTransformation000 h;
    h.Init(4, 16);
    TestBild quelle(1, 2, 40000), akku(8, 6);
    // Both pixels land in one bin at every angle only by accident; use a single column.
    TestBild spalte(2, 1, 40000);
    // Two votes of 40000 add up to 80000, more than 16 bits hold, so the stored value is shifted
    // right once to 40000.
    ASSERT_EQ(h.StartGewichtet(0, spalte, akku), 0); // akku rows 8 re-initialise the tables
    int parameter[2];
    h.HoleParameter(parameter);
    EXPECT_EQ(parameter[0], 8);
    EXPECT_EQ(parameter[1], 16);
    // Angle 0: both pixels (x = 0, centre 0) fall into bin R / 2 = 3: 80000 needs 17 bits.
    EXPECT_EQ(akku(0, 3), 40000);
    const int falsch[2] = {0, 16};
    EXPECT_EQ(h.Init(0, 16), 1);
    EXPECT_EQ(h.Init(8, 25), 1);
    // An invalid pair is ignored: the row count stays at 8, as adopted from the accumulator.
    h.SetzeParameter(falsch);
    h.HoleParameter(parameter);
    EXPECT_EQ(parameter[0], 8);
}

} // namespace
