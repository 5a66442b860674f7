/*
 * Checks a two-thirds image downscaler that turns each full 3 x 3 source block into 2 x 2 output
 * samples. Referenz recomputes the expected image sample by sample in fixed-point arithmetic, and
 * the tests compare the library's results with it or with values worked out by hand. The
 * parameterised test first ties the serial row functions to Referenz and then the threaded calls
 * to the serial result, so a failure shows which of the two steps broke.
 */
#include "filters/zweidrittelskalierung.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>
#include <vector>

namespace filters_zweidrittelskalierung {

// The weights of one output sample straight from the area rule.
template <class T>
std::vector<T> Referenz(const std::vector<T>& q, int w, int h, int kanaele)
{
    const int n = 2 * w / 3, m = 2 * h / 3;
    // An output sample has its main source index at the outer edge of its block and shares the
    // middle index as neighbour: outputs 0, 1, 2, 3 take main 0, 2, 3, 5 and neighbour 1, 1, 4, 4.
    const auto haupt = [](int r) { return 3 * (r / 2) + (r % 2 ? 2 : 0); };
    const auto nachbar = [](int r) { return 3 * (r / 2) + 1; };
    std::vector<T> z(static_cast<std::size_t>(n) * m * kanaele);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c)
            for (int k = 0; k < kanaele; ++k) {
                const auto p = [&](int y, int x) { return static_cast<int>(q[(static_cast<std::size_t>(y) * w + x) * kanaele + k]); };
                const int a = p(haupt(r), haupt(c)), b = p(haupt(r), nachbar(c)), cc = p(nachbar(r), haupt(c)),
                          d = p(nachbar(r), nachbar(c));
                // The weights are 7282 for the main sample, 3641 for each side neighbour and 1820
                // for the diagonal one. They add up to 16384, so the shift by 14 keeps a flat area
                // unchanged.
                z[(static_cast<std::size_t>(r) * n + c) * kanaele + k] = static_cast<T>(((2 * a + b + cc) * 3641 + d * 1820) >> 14);
            }
    return z;
}

TEST(ZweiDrittelTest, ThreeByThreeBlocks)
{
    std::vector<std::uint16_t> q(9, 1234), z(4, 0);
    BildKonvertierungZeilenParallel(q.data(), 3, 3, z.data(), 2, 2, 1);
    EXPECT_EQ(z, std::vector<std::uint16_t>(4, 1234));

    q.assign(9, 0);
    // Only the centre is set, and it is the diagonal neighbour of all four outputs: 16384 * 1820
    // >> 14 = 1820.
    q[4] = 16384;
    BildKonvertierungZeilenParallel(q.data(), 3, 3, z.data(), 2, 2, 1);
    EXPECT_EQ(z, std::vector<std::uint16_t>(4, 1820));

    q.assign(9, 0);
    // The corner counts only for the output whose main sample it is, hence 2 * 3641 = 7282 once
    // and 0 elsewhere.
    q[0] = 16384;
    BildKonvertierungZeilenParallel(q.data(), 3, 3, z.data(), 2, 2, 1);
    EXPECT_EQ(z, (std::vector<std::uint16_t>{7282, 0, 0, 0}));
}

TEST(ZweiDrittelTest, OddOutputColumnAndSmallDestinations)
{
    // W = 5: three output columns, the last from source columns 3 and 4.
    std::vector<std::uint16_t> q{0, 0, 0, 900, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<std::uint16_t> z(6, 7);
    BildKonvertierungZeilenParallel(q.data(), 5, 3, z.data(), 3, 2, 1);
    // (1800 + 90) * 3641 >> 14 = 420; the source row below is zero and adds nothing.
    EXPECT_EQ(z[2], (2 * 900 + 90) * 3641 >> 14);
    EXPECT_EQ(z, Referenz(q, 5, 3, 1));

    std::mt19937 zufall(3);
    std::vector<std::uint16_t> gross(9 * 12);
    for (auto& v : gross)
        v = static_cast<std::uint16_t>(zufall());
    const auto voll = Referenz(gross, 12, 9, 1);  // 8 x 6
    // A destination smaller than the 8 x 6 result receives its top left part, not a rescaled
    // image. Rows are therefore 5 apart in klein but 8 apart in voll.
    std::vector<std::uint16_t> klein(3 * 5, 7);
    BildKonvertierungZeilenParallel(gross.data(), 12, 9, klein.data(), 5, 3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            ASSERT_EQ(klein[r * 5 + c], voll[r * 8 + c]) << r << "," << c;

    BildKonvertierungZeilenParallel(gross.data(), 12, 9, klein.data(), 0, 3, 2);
    ZweiDrittelZeile16(gross.data(), gross.data() + 12, 12, klein.data(), 0);
    EXPECT_EQ(klein[0], voll[0]) << "width 0 writes nothing";
    EXPECT_EQ(ZweiDrittelGroesse(5), 3);
    EXPECT_EQ(ZweiDrittelGroesse(1920), 1280);
}

TEST(ZweiDrittelTest, StripCount)
{
    EXPECT_EQ(BerechneStreifenAnzahl(4, 100000, 12), 3);
    EXPECT_EQ(BerechneStreifenAnzahl(4, 100, 100), 1);
    EXPECT_EQ(BerechneStreifenAnzahl(4, 1280, 2400), 4);
    EXPECT_GE(BerechneStreifenAnzahl(0, 1280, 2400), 3) << "processors + 2";
}

struct Lauf
{
    const char* name;
    // The value 16 marks 16-bit grey and is no channel count; 1 and 3 are the channels of the
    // 8-bit layouts.
    int kanaele;
};

void PrintTo(const Lauf& f, std::ostream* aus) { *aus << f.name; }

class ZweiDrittelParallelTest : public ::testing::TestWithParam<Lauf> {};

// The three runs give the serial row ranges' bytes for every requested thread count.
TEST_P(ZweiDrittelParallelTest, ThreadCountNeverChangesTheResult)
{
    constexpr int w = 1920, h = 1200, n = 1280, m = 800;
    const int k = GetParam().kanaele;
    std::mt19937 zufall(17);
    std::vector<std::uint16_t> q16(static_cast<std::size_t>(w) * h);
    std::vector<std::uint8_t> q8(static_cast<std::size_t>(w) * h * 3);
    for (auto& v : q16)
        v = static_cast<std::uint16_t>(zufall());
    for (auto& v : q8)
        v = static_cast<std::uint8_t>(zufall());
    if (k == 16) {
        std::vector<std::uint16_t> seriell(static_cast<std::size_t>(n) * m);
        BildKonvertierungZeilen16(0, m, q16.data(), w, seriell.data(), n, n);
        EXPECT_EQ(seriell, Referenz(q16, w, h, 1));
        for (int t : {1, 2, 8}) {
            // Prefilled with 1, so that rows left out by a strip show up as a difference.
            std::vector<std::uint16_t> z(seriell.size(), 1);
            BildKonvertierungZeilenParallel(q16.data(), w, h, z.data(), n, m, t);
            EXPECT_EQ(z, seriell) << t;
        }
        return;
    }
    const int kan = k == 3 ? 3 : 1;
    std::vector<std::uint8_t> quelle(q8.begin(), q8.begin() + static_cast<std::ptrdiff_t>(w) * h * kan);
    std::vector<std::uint8_t> seriell(static_cast<std::size_t>(n) * m * kan);
    if (kan == 3)
        BildKonvertierungZeilenRgb8(0, m, quelle.data(), 3 * w, seriell.data(), 3 * n, n);
    else
        BildKonvertierungZeilen8(0, m, quelle.data(), w, seriell.data(), n, n);
    EXPECT_EQ(seriell, Referenz(quelle, w, h, kan));
    for (int t : {1, 2, 8}) {
        std::vector<std::uint8_t> z(seriell.size(), 1);
        if (kan == 3)
            BildKonvertierungZeilenParallelRgb(quelle.data(), w, h, z.data(), n, m, t);
        else
            BildKonvertierungZeilenParallel8(quelle.data(), w, h, z.data(), n, m, t);
        EXPECT_EQ(z, seriell) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ZweiDrittelParallelTest,
                         ::testing::Values(Lauf{"Grey8", 1}, Lauf{"Grey16", 16}, Lauf{"Rgb8", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
