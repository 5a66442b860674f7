// Scaling a plane by a ratio of its own on each axis.
#include "core/achsenskalierung.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

// A plane that rises linearly along both axes: scaled, it must rise the same way over the same
// extent, read at the output pixels' centres.
int Rampe(double zeile, double spalte)
{
    return static_cast<int>(1000.0 + 300.0 * zeile + 7.0 * spalte + 0.5);
}

double Quelle(int i, int ein, int aus)
{
    return std::clamp((i + 0.5) * ein / aus - 0.5, 0.0, ein - 1.0);
}

struct Fall
{
    int einZeilen, einSpalten, ausZeilen, ausSpalten;
};

// Rows stretched by 4/3 with the columns kept (a 16:9 merge onto a 4:3 grid), columns shrunk,
// both enlarged by different factors, both reduced, one row and one column.
constexpr Fall kFaelle[] = {{9, 16, 12, 16}, {6, 9, 6, 6}, {4, 5, 10, 7}, {12, 16, 5, 7}, {1, 1, 3, 4}, {6, 1, 8, 1}};

TEST(AchsenSkalierung, EachAxisKeepsTheRampOverTheWholeExtent)
{
    for (const Fall& f : kFaelle)
    {
        SCOPED_TRACE(::testing::Message() << f.einZeilen << " x " << f.einSpalten << " to " << f.ausZeilen << " x "
                                          << f.ausSpalten);
        TestBild ein(f.einZeilen, f.einSpalten);
        ein.Fuelle([](int r, int c) { return Rampe(r, c); });
        TestBild aus(f.ausZeilen, f.ausSpalten, 0xdead);
        ASSERT_EQ(AchsenSkalierung(ein, aus), 0);
        for (int r = 0; r < f.ausZeilen; ++r)
            for (int c = 0; c < f.ausSpalten; ++c)
                EXPECT_NEAR(aus(r, c),
                            Rampe(Quelle(r, f.einZeilen, f.ausZeilen), Quelle(c, f.einSpalten, f.ausSpalten)), 1)
                    << r << ", " << c;
    }
}

TEST(AchsenSkalierung, SameSizeCopiesAndAFlatPlaneStaysFlat)
{
    std::mt19937 zufall(7);
    TestBild ein(5, 8);
    ein.Fuelle([&](int, int) { return static_cast<int>(zufall() & 0xffff); });
    TestBild gleich(5, 8);
    ASSERT_EQ(AchsenSkalierung(ein, gleich), 0);
    EXPECT_EQ(gleich.Werte(), ein.Werte());

    // The largest sample through every weight: no overflow, no loss.
    TestBild hell(7, 3, 0xffff);
    TestBild gestreckt(13, 11);
    ASSERT_EQ(AchsenSkalierung(hell, gestreckt), 0);
    for (std::uint16_t v : gestreckt.Werte())
        EXPECT_EQ(v, 0xffff);
}

TEST(AchsenSkalierung, RefusesEmptyPlanes)
{
    TestBild ein(4, 4, 9), leer(0, 4), aus(4, 4, 3);
    EXPECT_EQ(AchsenSkalierung(leer, aus), 1);
    EXPECT_EQ(AchsenSkalierung(ein, leer), 1);
    I2Matrix ohne{4, 4, nullptr};
    EXPECT_EQ(AchsenSkalierung(ohne, aus), 1);
    EXPECT_EQ(AchsenSkalierung(ein, ohne), 1);
    for (std::uint16_t v : aus.Werte())
        EXPECT_EQ(v, 3);
}

} // namespace
