/*
 * Checks the seam correction of CDualOutputCorrectionRR00 and RR01 by redoing it by hand: a band
 * around the seam is cut out, passed to the seam kernel and written back, and Start must give the
 * same pixels. Horizontal seams are transposed first, because the kernel expects the seam to run
 * down the middle of its rows. Parameterised tests run on both classes, and separate ones cover
 * flags and vertical seams.
 */
#include "core/i2matrix.h"
#include "defects/nahtvermischung.h"
#include "development/cdualoutputcorrection.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace development_dualoutput {

using Kern = void (*)(int, int, std::uint16_t*, int, float);

// Quiet, distinct values that the seam kernels rework near the middle of a band.
Mosaik RuhigesBild(int rows, int columns)
{
    Mosaik m(rows, columns);
    // Values stay within 960 to 1040 and neighbours in a row differ by 13 or, where the modulo
    // wraps, by 68.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            m.at(r, c) = static_cast<std::uint16_t>(960 + (r * 7 + c * 13) % 81);
    return m;
}

// The horizontal band of rows y0..y0+b-1, transposed, through the kernel and back.
void WaagerechtVonHand(Mosaik& m, int y0, int b, Kern kern)
{
    const int C = m.bild.columns;
    std::vector<std::uint16_t> t(static_cast<std::size_t>(b) * C);
    // Image column x becomes row x of the buffer, so the band height b is the kernel's width. The
    // 40 and 2.6 must equal the parameters set in Mit.
    for (int j = 0; j < b; ++j)
        for (int x = 0; x < C; ++x)
            t[x * b + j] = m.at(y0 + j, x);
    kern(b, C, t.data(), 40, 2.6f);
    for (int j = 0; j < b; ++j)
        for (int x = 0; x < C; ++x)
            m.at(y0 + j, x) = t[x * b + j];
}

void SenkrechtVonHand(Mosaik& m, int x0, int b)
{
    const int R = m.bild.rows;
    std::vector<std::uint16_t> t(static_cast<std::size_t>(b) * R);
    for (int r = 0; r < R; ++r)
        for (int j = 0; j < b; ++j)
            t[r * b + j] = m.at(r, x0 + j);
    NahtVermischungGestaffelt(b, R, t.data(), 40, 2.6f);
    for (int r = 0; r < R; ++r)
        for (int j = 0; j < b; ++j)
            m.at(r, x0 + j) = t[r * b + j];
}

// Pairs a class with the kernel its horizontal seam is expected to use. RR01 is handled through a
// pointer to its base RR00.
struct Klasse
{
    const char* name;
    std::unique_ptr<CDualOutputCorrectionRR00> (*neu)();
    Kern kern;
};

const Klasse kKlassen[] = {
    {"RR00", [] { return std::make_unique<CDualOutputCorrectionRR00>(); }, NahtVermischungGestaffelt},
    {"RR01", [] { return std::unique_ptr<CDualOutputCorrectionRR00>(new CDualOutputCorrectionRR01); },
     NahtVermischung},
};

class DualOutput : public ::testing::TestWithParam<Klasse>
{
protected:
    std::unique_ptr<CDualOutputCorrectionRR00> Mit(int flags, int band = 576)
    {
        // SetzeParameter reports success with 1, whereas Start does so with 0.
        auto k = GetParam().neu();
        EXPECT_EQ(k->SetzeParameter({band, 40, flags}, 2.6), 1);
        return k;
    }
};

TEST_P(DualOutput, HorizontalSeamEqualsTheKernelOnTheTransposedBand)
{
    // Square, wide-enough-for-nothing-vertical and short images.
    struct Fall
    {
        int rows, columns, flags, y0, b;
    };
    // The band is centred: (1000 - 576) / 2 = 212. An image of 100 rows is shorter than the band,
    // so the whole height is used from row 0.
    for (const Fall& f : {Fall{1000, 1000, 2, 212, 576}, Fall{1000, 800, 3, 212, 576}, Fall{100, 300, 2, 0, 100}}) {
        Mosaik bild = RuhigesBild(f.rows, f.columns);
        Mosaik soll = bild;
        WaagerechtVonHand(soll, f.y0, f.b, GetParam().kern);
        // Makes sure the kernel changes something; otherwise a Start that does nothing would pass.
        ASSERT_NE(soll.daten, bild.daten);
        ASSERT_EQ(Mit(f.flags)->Start(bild.bild), 0);
        EXPECT_EQ(bild.daten, soll.daten) << f.rows << "x" << f.columns;
    }
}

TEST_P(DualOutput, FlatImageStaysFlat)
{
    Mosaik bild(1000, 1000, 1234);
    ASSERT_EQ(Mit(3)->Start(bild.bild), 0);
    EXPECT_EQ(bild.daten, std::vector<std::uint16_t>(bild.daten.size(), 1234));
}

TEST_P(DualOutput, ZeroBandSizeCorrectsNothing)
{
    Mosaik bild = RuhigesBild(200, 200);
    const auto vorher = bild.daten;
    ASSERT_EQ(Mit(3, 0)->Start(bild.bild), 0);
    EXPECT_EQ(bild.daten, vorher);
}

TEST_P(DualOutput, ParametersRoundTrip)
{
    auto k = GetParam().neu();
    CDualOutputCorrectionRR00::Parameter p{};
    double f = 0;
    ASSERT_EQ(k->HoleParameter(p, f), 1);
    // A fresh object must already hold these defaults.
    EXPECT_EQ(std::vector<int>({p.bandgroesse, p.fensterbreite, p.flags}), std::vector<int>({576, 40, 3}));
    EXPECT_EQ(f, 2.6);
    ASSERT_EQ(k->SetzeParameter({300, 20, 1}, 3.5), 1);
    ASSERT_EQ(k->HoleParameter(p, f), 1);
    EXPECT_EQ(std::vector<int>({p.bandgroesse, p.fensterbreite, p.flags}), std::vector<int>({300, 20, 1}));
    EXPECT_EQ(f, 3.5);
}

INSTANTIATE_TEST_SUITE_P(Klassen, DualOutput, ::testing::ValuesIn(kKlassen),
                         [](const ::testing::TestParamInfo<Klasse>& i) { return std::string(i.param.name); });

TEST(DualOutputRR00, FlagsSelectTheSeams)
{
    Mosaik bild = RuhigesBild(1000, 1000);
    const auto vorher = bild.daten;
    CDualOutputCorrectionRR00 rr00;
    rr00.SetzeParameter({576, 40, 0}, 2.6);
    ASSERT_EQ(rr00.Start(bild.bild), 0);
    EXPECT_EQ(bild.daten, vorher);
    // RR01 corrects the horizontal seam even with flags 0. The image is still the original, as
    // RR00 left it alone.
    CDualOutputCorrectionRR01 rr01;
    rr01.SetzeParameter({576, 40, 0}, 2.6);
    ASSERT_EQ(rr01.Start(bild.bild), 0);
    EXPECT_NE(bild.daten, vorher);
    // Only the rows of the band change.
    for (int r : {0, 211, 788, 999})
        for (int c = 0; c < 1000; ++c)
            ASSERT_EQ(bild.at(r, c), vorher[r * 1000 + c]) << r;
}

TEST(DualOutputRR00, VerticalSeamsOneAfterTheOther)
{
    Mosaik bild = RuhigesBild(1200, 1000);
    Mosaik soll = bild;
    // The bands cover columns 37 to 612 and 386 to 961. They overlap, so the second works on
    // pixels the first has already changed, and the order matters.
    SenkrechtVonHand(soll, 37, 576);
    SenkrechtVonHand(soll, 386, 576);
    CDualOutputCorrectionRR00 rr00;
    rr00.SetzeParameter({576, 40, 1}, 2.6);
    ASSERT_EQ(rr00.Start(bild.bild), 0);
    EXPECT_EQ(bild.daten, soll.daten);
    EXPECT_NE(bild.daten, RuhigesBild(1200, 1000).daten);
}

}  // namespace
