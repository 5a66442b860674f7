/*
 * Runs the compensator on small synthetic images and checks return codes, block layout, clamping
 * and the equality of serial and threaded results. Streifenbild supplies reproducible images with
 * one random offset per row. Compensate works in place, so the tests compare the image with a copy
 * taken before the call, a serial result or expected numbers.
 */
#include "linenoise/linenoisecompensator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace linenoise_linenoisecompensator {

struct Layout {
    std::uint32_t breite, bloecke, breiteBlock, letzter;
};

class BlockLayout : public testing::TestWithParam<Layout> {};

TEST_P(BlockLayout, BlocksOfAboutOneHundredSixtyColumns)
{
    const Layout& l = GetParam();
    LineNoiseCompensator<unsigned short> c;
    c.executionMode = 0;  // layout only
    std::vector<unsigned short> bild(l.breite * 2, 100);
    ASSERT_EQ(c.Compensate(bild.data(), l.breite, 2, nullptr, 14, 1, 1.0), 0);
    EXPECT_EQ(c.blockCount, l.bloecke);
    // A single block has no width to compare, so those table rows carry 0 for both widths.
    if (l.bloecke > 1) {
        EXPECT_EQ(c.blockWidth, l.breiteBlock);
        // The last block takes the columns the others leave: 1000 columns in 6 blocks give 1000 -
        // 5 · 166 = 170. It can also be narrower, as 2048 - 12 · 158 = 152 shows.
        EXPECT_EQ(l.breite - c.blockWidth * (c.blockCount - 1), l.letzter);
    }
}

INSTANTIATE_TEST_SUITE_P(Breiten, BlockLayout,
                         testing::Values(Layout{1000, 6, 166, 170}, Layout{2048, 13, 158, 152},
                                         Layout{4096, 26, 158, 146}, Layout{238, 1, 0, 0}, Layout{2, 1, 0, 0}),
                         [](const testing::TestParamInfo<Layout>& i) { return "W" + std::to_string(i.param.breite); });

TEST(LineNoiseCompensator, ChecksInOrder)
{
    LineNoiseCompensator<unsigned char> c;
    unsigned char b[16] = {};
    // The sizes are refused in the next call too, yet here the answer is -3, so the null image is
    // judged first.
    EXPECT_EQ(c.Compensate(nullptr, 3, 3, nullptr, 8, 1, 1.0), -3);
    // Three rows and three columns give -2, and with four rows the same width gives -1, so the row
    // count is judged before the width.
    EXPECT_EQ(c.Compensate(b, 3, 3, nullptr, 8, 1, 1.0), -2);
    EXPECT_EQ(c.Compensate(b, 3, 4, nullptr, 8, 1, 1.0), -1);
    EXPECT_EQ(c.Compensate(b, 0, 4, nullptr, 8, 1, 1.0), -1);
}

// Equal arguments give equal images, because the noise comes from a linear congruential sequence
// started at saat. A sample is the base 120 or 3000 plus a row offset of -4 to 4, noise of 0 to 3
// and 7 on odd columns, so 8-bit samples stay between 116 and 134.
template <class T>
std::vector<T> Streifenbild(std::uint32_t w, std::uint32_t h, unsigned saat)
{
    std::vector<T> b(std::size_t{w} * h);
    for (std::uint32_t r = 0; r < h; ++r) {
        saat = saat * 1664525u + 1013904223u;
        // The upper bits are used because the low bits of a generator modulo 2^32 repeat after
        // short periods.
        const int zeile = static_cast<int>((saat >> 24) % 9) - 4;  // row noise
        for (std::uint32_t c = 0; c < w; ++c) {
            saat = saat * 1664525u + 1013904223u;
            const int v = (sizeof(T) == 1 ? 120 : 3000) + zeile + static_cast<int>((saat >> 27) % 4) + (c % 2) * 7;
            b[std::size_t{r} * w + c] = static_cast<T>(v);
        }
    }
    return b;
}

TEST(LineNoiseCompensator, NoiseFactorZeroChangesNothing)
{
    LineNoiseCompensator<unsigned short> c;
    auto b = Streifenbild<unsigned short>(64, 40, 3);
    const auto vorher = b;
    // A start value other than 0 reveals a call that resets the offset.
    int offset = 17;
    EXPECT_EQ(c.Compensate(b.data(), 64, 40, &offset, 14, 1, 0.0), 0);
    EXPECT_EQ(b, vorher);
    EXPECT_EQ(offset, 17);
}

struct Sockel {
    double sigma;
    int anstieg;
};

class KonstantesBild : public testing::TestWithParam<Sockel> {};

TEST_P(KonstantesBild, RisesByPedestalAlone)
{
    LineNoiseCompensator<unsigned short> c;
    std::vector<unsigned short> b(64 * 40, 1000);
    int offset = 0;
    ASSERT_EQ(c.Compensate(b.data(), 64, 40, &offset, 14, 1, GetParam().sigma), 0);
    EXPECT_EQ(offset, GetParam().anstieg);
    // The samples must rise by the same 4 as the offset: 1000 + 4 = 1004.
    if (GetParam().sigma == 0.5) {
        for (unsigned short v : b)
            ASSERT_EQ(v, 1004);
    }
}

INSTANTIATE_TEST_SUITE_P(Sigma, KonstantesBild, testing::Values(Sockel{0.5, 4}, Sockel{0.1, 1}),
                         [](const testing::TestParamInfo<Sockel>& i) {
                             // Test names may not contain a dot, so 0.5 becomes Sigma5 and 0.1
                             // becomes Sigma1.
                             return "Sigma" + std::to_string(static_cast<int>(i.param.sigma * 10));
                         });

TEST(LineNoiseCompensator, SamplesClampToRange)
{
    LineNoiseCompensator<unsigned short> c;
    // ApplyRowOffset is called without Compensate, so the test sets the width and bit depth
    // itself.
    c.width = 4;
    c.bitsPerSample = 10;
    std::vector<unsigned short> b = {3, 5, 1020, 1000};
    // 3 - 10 and 5 - 10 fall below 0 and must stop there instead of wrapping to large unsigned
    // values.
    c.ApplyRowOffset(b.data(), 0, -10.0);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0);
    // Even after the 10 taken off before, 300 more passes the 10-bit maximum 2^10 - 1 = 1023.
    c.ApplyRowOffset(b.data(), 0, 300.0);
    EXPECT_EQ(b[2], 1023);
    EXPECT_EQ(b[3], 1023);
}

TEST(LineNoiseCompensator, FewerThanTenRowPairsLeaveImageUnchanged)
{
    LineNoiseCompensator<unsigned char> c;
    // 18 rows form 9 row pairs, one short of ten; the call still answers 0.
    auto b = Streifenbild<unsigned char>(64, 18, 5);
    const auto vorher = b;
    int offset = 2;
    EXPECT_EQ(c.Compensate(b.data(), 64, 18, &offset, 8, 1, 0.5), 0);
    EXPECT_EQ(b, vorher);
    EXPECT_EQ(offset, 2);
}

template <class T>
void SeriellGleichParallel(std::uint32_t breite)
{
    LineNoiseCompensator<T> seriell;
    auto erwartet = Streifenbild<T>(breite, 60, 11);
    int offsetSeriell = 10;
    ASSERT_EQ(seriell.Compensate(erwartet.data(), breite, 60, &offsetSeriell, sizeof(T) * 8, 1, 0.7), 0);
    // If the serial run had changed nothing, the comparisons below would prove nothing.
    EXPECT_NE(erwartet, Streifenbild<T>(breite, 60, 11));
    for (std::uint32_t worker : {1u, 3u, 10u, 16u, 64u}) {
        LineNoiseCompensator<T> parallel;
        parallel.executionMode = 2;
        parallel.workerCount = worker;
        parallel.samplesPerWorker = 1;  // a team even on this small image
        // Every team size starts from a fresh copy, since the previous one was already corrected.
        auto b = Streifenbild<T>(breite, 60, 11);
        int offset = 10;
        ASSERT_EQ(parallel.Compensate(b.data(), breite, 60, &offset, sizeof(T) * 8, 1, 0.7), 0);
        EXPECT_EQ(b, erwartet) << worker;
        EXPECT_EQ(offset, offsetSeriell);
    }
}

TEST(LineNoiseCompensator, SerialAndParallelIdentical)
{
    SeriellGleichParallel<unsigned char>(1000);
    SeriellGleichParallel<unsigned short>(1000);
    SeriellGleichParallel<unsigned short>(320);  // fewer blocks than slices
}

// Offsets are shared by rows 2i - 1 and 2i (the odd row of one pair and the even row of the
// next), so noise of those lines is what the compensator removes.
TEST(LineNoiseCompensator, LineNoiseIsRemoved)
{
    LineNoiseCompensator<unsigned short> c;
    std::vector<unsigned short> b(320 * 80);
    for (int r = 0; r < 80; ++r) {
        const int linie = (r + 1) / 2;
        for (int x = 0; x < 320; ++x)
            b[r * 320 + x] = static_cast<unsigned short>(3000 + (linie * 7) % 9 - 4 + (x % 2) * 7);
    }
    // Variance of the row means. Only the 160 even columns count, so the 7 on odd columns stays
    // out.
    auto streuung = [&] {
        double s = 0, s2 = 0;
        for (int r = 0; r < 80; ++r) {
            double m = 0;
            for (int x = 0; x < 320; x += 2)
                m += b[r * 320 + x];
            m /= 160;
            s += m;
            s2 += m * m;
        }
        return s2 / 80 - (s / 80) * (s / 80);
    };
    const double vorher = streuung();
    ASSERT_EQ(c.Compensate(b.data(), 320, 80, nullptr, 14, 1, 1.0), 0);
    EXPECT_LT(streuung(), vorher / 4);
}

} // namespace
