// Checkerboard gradients and the guided interpolation against their table formulas.
#include "filters/schachbrettgradienten.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace filters_schachbrettgradienten
{

// True at the sites that start a pair: phases 1 and 2 take r + c even, phases 0 and 3 take it odd.
// In row 1 the first pair therefore starts at column 1 for phase 1 and at column 2 for phase 0.
bool Gruen(int phase, int r, int c) { return ((r + c) % 2 == 0) == (phase == 1 || phase == 2); }

// Value of the pair (C at (r, g), Q at (r, g + 1)) from the named neighbours.
struct Umgebung
{
    // u and d lie above and below Q, not C, so they hold the same samples as ur and lr, and l
    // holds the same sample as c. Only r, two columns right of C, adds a new one.
    int c, ul, ur, ll, lr, l, r, u, d;
};
using Formel = std::function<int(const Umgebung&, bool beiC)>;

// Every processed pair by the coverage rule, every other sample 0.
std::vector<std::uint16_t> Referenz(int phase, const TestBild& q, const Formel& f)
{
    const int H = q.bild.rows, W = q.bild.columns;
    TestBild aus(H, W);
    // Q reads column g + 2, so g stops at W - 3, and the outermost rows and columns stay 0. With W
    // = 8 the last possible pair covers columns 5 and 6.
    for (int r = 1; r + 1 < H; ++r)
        for (int g = 1; g + 1 <= W - 2; ++g)
        {
            // Sites of equal parity are two columns apart in a row, so the pairs written below
            // never overlap.
            if (!Gruen(phase, r, g))
                continue;
            const Umgebung n{q(r, g),     q(r - 1, g - 1), q(r - 1, g + 1), q(r + 1, g - 1), q(r + 1, g + 1),
                             q(r, g),     q(r, g + 2),     q(r - 1, g + 1), q(r + 1, g + 1)};
            aus(r, g) = static_cast<std::uint16_t>(f(n, true));
            aus(r, g + 1) = static_cast<std::uint16_t>(f(n, false));
        }
    return aus.Werte();
}

int Kreuz(const Umgebung& n) { return std::abs(n.u - n.d) + std::abs(n.l - n.r); }
// Can reach 4 * 65535 = 262140, so the sum has to stay an int until it is shifted or truncated.
int Vier(const Umgebung& n)
{
    return std::abs(n.ll - n.c) + std::abs(n.lr - n.c) + std::abs(n.ul - n.c) + std::abs(n.ur - n.c);
}

struct Messung
{
    const char* name;
    int (*lauf)(int, const I2Matrix&, I2Matrix&);
    Formel formel;
};

// Fall selects an entry by its index and the instantiation below uses Range(0, 5), so a further
// entry also needs a wider range to be run.
const Messung kMessungen[] = {
    {"Gradient", SchachbrettGradient,
     [](const Umgebung& n, bool c) { return c ? std::abs(n.ul - n.c) + std::abs(n.ur - n.c) : Kreuz(n); }},
    {"Diagonal", SchachbrettGradientDiagonal,
     [](const Umgebung& n, bool c) {
         // The shift comes before the absolute value, so the sign of the difference matters: with
         // an arithmetic shift -3 >> 1 is -2 and gives 2, while 3 >> 1 gives 1.
         return c ? std::abs((n.ul + n.ur - n.ll - n.lr) >> 1) + std::abs((n.ul + n.ll - n.ur - n.lr) >> 1) : Kreuz(n);
     }},
    {"Summe", SchachbrettGradientSumme, [](const Umgebung& n, bool c) { return c ? Vier(n) : Kreuz(n); }},
    {"Normiert", SchachbrettGradientNormiert,
     [](const Umgebung& n, bool c) { return c ? (Vier(n) * 724) >> 10 : Kreuz(n); }},
    {"Mittel", SchachbrettGradientMittel,
     [](const Umgebung& n, bool c) {
         return c ? Vier(n) >> 2
                  : (std::abs(n.d - n.l) + std::abs(n.r - n.d) + std::abs(n.u - n.l) + std::abs(n.r - n.u)) >> 2;
     }},
};

using Fall = std::tuple<int, int, int, int>;  // measure, phase, rows, columns

std::string FallName(const ::testing::TestParamInfo<Fall>& info)
{
    return std::string(kMessungen[std::get<0>(info.param)].name) + "_Phase" + std::to_string(std::get<1>(info.param)) +
           "_" + std::to_string(std::get<2>(info.param)) + "x" + std::to_string(std::get<3>(info.param));
}

class Schachbrettgradient : public ::testing::TestWithParam<Fall>
{
};

// Full 16-bit values, so that sums beyond 16 bits are stored truncated.
TEST_P(Schachbrettgradient, WieDieTabelle)
{
    const auto [m, phase, zeilen, spalten] = GetParam();
    // The output starts at 7, so a border sample that the function leaves alone fails against the
    // 0 in Referenz.
    TestBild q(zeilen, spalten), aus(zeilen, spalten, 7);
    q.Fuelle([](int r, int c) { return (Muster(r, c, 3) << 2) | (c & 3); });
    ASSERT_EQ(kMessungen[m].lauf(phase, q, aus), 0);
    EXPECT_EQ(aus.Werte(), Referenz(phase, q, kMessungen[m].formel));
}

// Runs 5 * 4 * 1 * 2 = 40 cases. The width parity changes where a row ends: for phase 1 the last
// pair of row 1 covers columns 5 and 6 at both widths, which leaves one border column at width 8
// and two at width 9.
INSTANTIATE_TEST_SUITE_P(Alle, Schachbrettgradient,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Range(0, 4), ::testing::Values(7),
                                            ::testing::Values(8, 9)),
                         FallName);

TEST(Schachbrettgradient, RichtungenWieDieTabelle)
{
    for (int phase : {0, 1})
    {
        TestBild q(7, 10);
        q.Fuelle([](int r, int c) { return Muster(r, c, 9); });
        TestEbenen aus(7, 10, 7);
        ASSERT_EQ(SchachbrettGradientRichtungen(phase, q, aus.matrizen), 0);
        // d1 compares along the diagonal that runs down to the right, d2 along the other one; at Q
        // each takes two parallel steps between the direct neighbours.
        const auto d1 = [](const Umgebung& n, bool c) {
            return c ? std::abs(n.lr - n.c) + std::abs(n.ul - n.c) : std::abs(n.r - n.u) + std::abs(n.d - n.l);
        };
        const auto d2 = [](const Umgebung& n, bool c) {
            return c ? std::abs(n.ll - n.c) + std::abs(n.ur - n.c) : std::abs(n.u - n.l) + std::abs(n.r - n.d);
        };
        EXPECT_EQ(aus.ebene[0].Werte(), Referenz(phase, q, [&](const Umgebung& n, bool c) { return d1(n, c) >> 1; }));
        // Plane 1 adds before it shifts: d1 = 1 and d2 = 3 give 4 >> 2 = 1, whereas averaging the
        // halved planes would give (0 + 1) >> 1 = 0.
        EXPECT_EQ(aus.ebene[1].Werte(),
                  Referenz(phase, q, [&](const Umgebung& n, bool c) { return (d1(n, c) + d2(n, c)) >> 2; }));
        EXPECT_EQ(aus.ebene[2].Werte(), Referenz(phase, q, [&](const Umgebung& n, bool c) { return d2(n, c) >> 1; }));
    }
}

TEST(Schachbrettgradient, ErstesPaarDerZeileEinsNachPhase)
{
    // A ramp of 100 per column gives 200 at every processed site.
    TestBild q(4, 8), aus(4, 8, 7);
    q.Fuelle([](int, int c) { return 100 * c; });
    for (int phase : {0, 1, 2, 3})
    {
        // aus is reused across phases, so the zeros expected at columns 1 and 6 for phase 3 also
        // require that the 200s of phase 2 are overwritten.
        ASSERT_EQ(SchachbrettGradient(phase, q, aus), 0);
        const std::vector<std::uint16_t> zeile1(&aus(1, 0), &aus(1, 0) + 8);
        const std::vector<std::uint16_t> abEins{0, 200, 200, 200, 200, 200, 200, 0};
        const std::vector<std::uint16_t> abZwei{0, 0, 200, 200, 200, 200, 0, 0};
        EXPECT_EQ(zeile1, phase == 1 || phase == 2 ? abEins : abZwei) << "phase " << phase;
    }
}

TEST(Schachbrettgradient, KonstanteQuelle)
{
    TestBild q(6, 8, 1234), aus(6, 8, 7);
    for (const Messung& m : kMessungen)
    {
        ASSERT_EQ(m.lauf(2, q, aus), 0);
        EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(48, 0)) << m.name;
    }
    TestBild fuehrung(6, 8);
    fuehrung.Fuelle([](int r, int c) { return Muster(r, c); });
    ASSERT_EQ(SchachbrettGefuehrteInterpolation(0, q, fuehrung, aus), 0);
    // A weighted mean of equal samples is that sample whatever the guide says, so 1234 is expected
    // in every pair and 0 elsewhere.
    EXPECT_EQ(aus.Werte(), Referenz(0, q, [](const Umgebung&, bool) { return 1234; }));
}

// Weights 1 for an equal guide value, (M - (delta >> 1)) / delta + 1 otherwise.
int Gewicht(int delta, int M) { return delta == 0 ? 1 : (M - (delta >> 1)) / delta + 1; }

TEST(SchachbrettGefuehrteInterpolation, GewichteAusDerFuehrung)
{
    TestBild q(7, 10), f(7, 10), aus(7, 10, 7);
    q.Fuelle([](int r, int c) { return Muster(r, c, 4); });
    f.Fuelle([](int r, int c) { return Muster(r, c, 5) & 0x3F; });
    ASSERT_EQ(SchachbrettGefuehrteInterpolation(3, q, f, aus), 0);
    for (int r = 1; r + 1 < 7; ++r)
        for (int g = 1; g + 1 <= 8; ++g)
        {
            if (!Gruen(3, r, g))
                continue;
            EXPECT_EQ(aus(r, g), q(r, g));
            const int gq = f(r, g + 1);
            const int pos[4][2] = {{r, g}, {r, g + 2}, {r - 1, g + 1}, {r + 1, g + 1}};
            int delta[4], M = 0;
            for (int k = 0; k < 4; ++k)
                M = std::max(M, delta[k] = std::abs(f(pos[k][0], pos[k][1]) - gq));
            long long summe = 0, gewichte = 0;
            for (int k = 0; k < 4; ++k)
            {
                // With M = 10 a delta of 3 weighs (10 - 1) / 3 + 1 = 4 and a delta of 10 weighs
                // (10 - 5) / 10 + 1 = 1.
                summe += static_cast<long long>(q(pos[k][0], pos[k][1])) * Gewicht(delta[k], M);
                gewichte += Gewicht(delta[k], M);
            }
            EXPECT_EQ(aus(r, g + 1), summe / gewichte) << r << "," << g + 1;
        }
    EXPECT_EQ(aus(0, 3), 0);
}

TEST(SchachbrettGefuehrteInterpolation, KonstanteFuehrungGibtAbgeschnittenesMittel)
{
    // A 3 x 4 image has room for exactly one pair at phase 1, (1, 1) with (1, 2). All deltas are
    // 0, so the four weights are 1 and 101 / 4 is cut to 25.
    TestBild q(3, 4), f(3, 4, 500), aus(3, 4, 7);
    q(1, 1) = 10, q(1, 3) = 20, q(0, 2) = 30, q(2, 2) = 41;
    ASSERT_EQ(SchachbrettGefuehrteInterpolation(1, q, f, aus), 0);
    EXPECT_EQ(aus(1, 2), (10 + 20 + 30 + 41) / 4);
}

// A weight of 65536 on 16-bit samples: the weighted sum needs more than 32 bits.
TEST(SchachbrettGefuehrteInterpolation, GrosseGewichteLaufenNichtUeber)
{
    // The other three neighbours have delta 65535 and weight 32768 / 65535 + 1 = 1. The weights
    // add up to 65539, and 65539 * 60000 = 3932340000 lies above the largest signed 32-bit value.
    TestBild q(3, 4, 60000), f(3, 4, 65535), aus(3, 4, 7);
    f(1, 2) = 0;   // Q
    f(1, 1) = 1;   // L: delta 1, weight M + 1 = 65536
    ASSERT_EQ(SchachbrettGefuehrteInterpolation(1, q, f, aus), 0);
    EXPECT_EQ(aus(1, 2), 60000);
}

TEST(Schachbrettgradient, WeigerungenSchreibenNichts)
{
    TestBild gut(6, 8, 100), leer(0, 8), schmal(6, 6, 7), aus(6, 8, 7), fuehrung(6, 8, 1);
    TestEbenen ebenen(6, 6, 7);
    for (const Messung& m : kMessungen)
    {
        // leer also differs in size from aus, so code 1 shows that emptiness is tested before the
        // sizes.
        EXPECT_EQ(m.lauf(1, leer, aus), 1) << m.name;
        EXPECT_EQ(m.lauf(1, gut, schmal), 2) << m.name;
    }
    EXPECT_EQ(SchachbrettGradientRichtungen(1, leer, ebenen.matrizen), 1);
    EXPECT_EQ(SchachbrettGradientRichtungen(1, gut, ebenen.matrizen), 2);
    EXPECT_EQ(SchachbrettGefuehrteInterpolation(1, leer, fuehrung, aus), 1);
    EXPECT_EQ(SchachbrettGefuehrteInterpolation(1, gut, schmal, aus), 2);
    EXPECT_EQ(SchachbrettGefuehrteInterpolation(1, gut, fuehrung, schmal), 3);
    EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(48, 7));
    EXPECT_EQ(schmal.Werte(), std::vector<std::uint16_t>(36, 7));
    for (const TestBild& e : ebenen.ebene)
        EXPECT_EQ(e.Werte(), std::vector<std::uint16_t>(36, 7));
}

}  // namespace
