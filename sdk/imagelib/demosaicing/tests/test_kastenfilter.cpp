// Box mean over the Bayer positions: against the direct definition, constants, odd sizes,
// truncation, refusals, allocation failure and 64-bit sums.
#include "bayertestbilder.h"
#include "core/arbeitsspeicher.h"
#include "demosaicing/kastenfilterbm000.h"

#include <gtest/gtest.h>

#include <tuple>

namespace demosaicing_kastenfilter {

// Reflects an index about the first or last permitted one without repeating that edge: for erste 0
// and letzte 4, both -2 and 6 become 2. Direkt passes ends with the parity of t, so the result
// stays on the same Bayer position. There is one reflection at most, so the overshoot must not
// exceed letzte - erste.
int Spiegel(int t, int erste, int letzte)
{
    return t < erste ? 2 * erste - t : (t > letzte ? 2 * letzte - t : t);
}

// The definition: reflected window of 2n + 1 same-position samples per direction.
TestBild Direkt(const TestBild& m, int n)
{
    // The copy carries an odd last row and column through unchanged, because the loops below stop
    // at the even sizes R and C.
    TestBild aus = m;
    const int R = m.matrix.rows & ~1, C = m.matrix.columns & ~1;
    for (int y = 0; y < R; ++y)
        for (int x = 0; x < C; ++x) {
            std::int64_t s = 0;
            for (int i = -n; i <= n; ++i)
                for (int j = -n; j <= n; ++j)
                    s += m.at(Spiegel(y + 2 * i, y % 2, R - 2 + y % 2), Spiegel(x + 2 * j, x % 2, C - 2 + x % 2));
            aus.at(y, x) = static_cast<std::uint16_t>(s / ((2 * n + 1) * (2 * n + 1)));
        }
    return aus;
}

TestBild Zufall(int zeilen, int spalten, std::uint32_t saat)
{
    TestZufall z;
    z.z = saat;
    TestBild m(zeilen, spalten);
    for (auto& p : m.pixel)
        p = static_cast<std::uint16_t>(z(65536));
    return m;
}


TEST(KastenFilter, MatchesTheDefinition)
{
    for (auto [r, c] : {std::pair{6, 6}, {14, 18}, {15, 17}, {20, 13}, {11, 30}})
        for (int n = 1; n <= 3; ++n) {
            // The window spans 2n + 1 Bayer pairs, so the even part needs at least 4n + 2 rows and
            // columns. For 6 x 6 only n = 1 runs, since n = 2 needs 10.
            if (4 * n + 2 > (r & ~1) || 4 * n + 2 > (c & ~1))
                continue;
            const TestBild m = Zufall(r, c, static_cast<std::uint32_t>(r * 100 + c + n));
            TestBild aus(r, c, 7);
            KastenFilterBM000 f;
            ASSERT_EQ(f.Start(n, &m.matrix, &aus.matrix), 0) << r << "x" << c << " n " << n;
            EXPECT_EQ(aus.pixel, Direkt(m, n).pixel) << r << "x" << c << " n " << n;
            if (r & 1) {
                for (int x = 0; x < c; ++x)
                    EXPECT_EQ(aus.at(r - 1, x), m.at(r - 1, x));
            }
            if (c & 1) {
                for (int y = 0; y < r; ++y)
                    EXPECT_EQ(aus.at(y, c - 1), m.at(y, c - 1));
            }
        }
}

TEST(KastenFilter, EdgeWindowCountsReflectedSamplesTwice)
{
    // n = 1 on 6 x 6: at (0, 0) the samples are rows and columns {2, 0, 2}.
    TestBild m(6, 6, 0);
    m.at(2, 2) = 900;
    m.at(0, 0) = 90;
    TestBild aus(6, 6);
    KastenFilterBM000 f;
    ASSERT_EQ(f.Start(1, &m.matrix, &aus.matrix), 0);
    // Row 2 and column 2 each occur twice in the window, so (2, 2) counts four times and (0, 0)
    // once: 3690 / 9 = 410.
    EXPECT_EQ(aus.at(0, 0), (4 * 900 + 90) / 9);
    // Four constants at the four positions come out unchanged; 9 x 3 + 8 truncates to 3.
    const TestBild k = KonstanteFarbe(10, 12, 1, 100, 200, 300);
    TestBild aus2(10, 12);
    // The same object runs again with another n and size, so state left by the first Start must
    // not affect the second.
    ASSERT_EQ(f.Start(2, &k.matrix, &aus2.matrix), 0);
    EXPECT_EQ(aus2.pixel, k.pixel);
    TestBild d(6, 6, 3);
    d.at(2, 2) = 11;  // the centre window of (2, 2) holds it once: 8 x 3 + 11 = 9 x 3 + 8
    ASSERT_EQ(f.Start(1, &d.matrix, &aus.matrix), 0);
    EXPECT_EQ(aus.at(2, 2), 3);
}

TEST(KastenFilter, RefusalsAndFailedAllocationLeaveTheOutput)
{
    struct Fall
    {
        int r, c, ar, ac, n, code;
    };
    // Differing sizes give -1 and n below 1 gives -2; n = 2 needs 10 columns (else -3) and 10 rows
    // (else -4).
    const Fall faelle[] = {{8, 8, 8, 10, 1, -1}, {8, 8, 8, 8, 0, -2}, {6, 10, 6, 10, 2, -4}, {10, 6, 10, 6, 2, -3},
                           {8, 8, 8, 8, -3, -2}};
    for (const Fall& f : faelle) {
        const TestBild m = Zufall(f.r, f.c, 1);
        TestBild aus(f.ar, f.ac, 5);
        KastenFilterBM000 k;
        // Resetting the counter right before Start makes the zero below prove that a refusal comes
        // before the first memory request.
        ArbeitsspeicherZaehlerZuruecksetzen();
        EXPECT_EQ(k.Start(f.n, &m.matrix, &aus.matrix), f.code);
        EXPECT_EQ(ArbeitsspeicherAnforderungen(), 0);
        EXPECT_EQ(aus.pixel, std::vector<std::uint16_t>(aus.pixel.size(), 5));
    }
    const TestBild m = Zufall(12, 12, 2);
    // With the failure set at 1 and at 2, Start returns 2 and the preset 5 survives, so a failed
    // request is noticed before output is written.
    for (int ab : {1, 2}) {
        TestBild aus(12, 12, 5);
        KastenFilterBM000 k;
        ArbeitsspeicherFehlschlagAb(ab);
        const int rc = k.Start(1, &m.matrix, &aus.matrix);
        ArbeitsspeicherFehlschlagAb(0);
        EXPECT_EQ(rc, 2);
        EXPECT_EQ(aus.pixel, std::vector<std::uint16_t>(144, 5));
    }
}

TEST(KastenFilter, WideWindowsSumIn64Bits)
{
    const TestBild m(402, 402, 65535);
    TestBild aus(402, 402);
    KastenFilterBM000 k;
    // 402 = 4 x 100 + 2 is the smallest size that takes n = 100. The window of 201 x 201 samples
    // sums to 40401 x 65535 = 2647679535, above the largest signed 32-bit value 2147483647.
    ASSERT_EQ(k.Start(100, &m.matrix, &aus.matrix), 0);
    EXPECT_EQ(aus.pixel, m.pixel);
}

TEST(KastenFilter, RowOperationsDrivenOneByOneGiveTheDefinition)
{
    // The run's order: prime 2n rows, two first output rows, the middle rows, the 2n rows at the
    // bottom, then the copies of an odd last row and column.
    for (auto [r, c, n] : {std::tuple{15, 17, 2}, {14, 18, 1}, {15, 22, 3}}) {
        const TestBild m = Zufall(r, c, static_cast<std::uint32_t>(r + c + n));
        TestBild aus(r, c, 7);
        KastenFilterBM000 f;
        ASSERT_EQ(f.Init(n, &m.matrix, &aus.matrix), 1);
        const int R = r & ~1;
        // The row operations receive a row's parity and not its number, so the filter keeps its
        // own position, and a skipped or repeated call would shift the rows that follow.
        for (int y = 0; y < 2 * n; ++y)
            EXPECT_EQ(f.SpaltenSummenVorlauf(y % 2), 1);
        EXPECT_EQ(f.ErsteAusgabeZeile(0), 1);
        EXPECT_EQ(f.ErsteAusgabeZeile(1), 1);
        for (int y = 2 * n + 2; y < R; ++y)
            EXPECT_EQ(f.AusgabeZeile(y % 2), 1);
        // The output rows add up to the even height: for 15 rows and n = 2, 2 first, 8 middle and
        // 4 bottom rows make 14.
        for (int y = R - 2 * n; y < R; ++y)
            EXPECT_EQ(f.AusgabeZeileUnten(y % 2), 1);
        if (r & 1) {
            EXPECT_EQ(f.LetzteZeileKopieren(), 1);
        }
        if (c & 1) {
            EXPECT_EQ(f.LetzteSpalteKopieren(), 1);
        }
        EXPECT_EQ(f.Freigabe(), 1);
        EXPECT_EQ(aus.pixel, Direkt(m, n).pixel) << r << "x" << c << " n " << n;
    }
}

} // namespace demosaicing_kastenfilter
