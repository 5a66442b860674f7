/*
 * Compares the smear correction kernels with simple references that treat one column at a time,
 * from the top row down. One family is recursive and subtracts a smear built up from the rows
 * above; the other takes a single level per column from the column sum. The kernels change the
 * image in place, while the references work on a copy, and results must match exactly. Further
 * tests cover zero smear, saturated pixels and degenerate parameters.
 */
#include "development/entschmierung.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace development_entschmierung {

int Clip(double v, int m) { return v < 0 ? 0 : (v > m ? m : static_cast<int>(v)); }

// Naive references over a copy, pixel by pixel, in the precision each kernel names.
std::vector<std::uint16_t> Ref002(Mosaik b, double t0, double t1, int m)
{
    // A is the sum of the corrected rows so far, kept unrounded and unclipped. With t1 / t0 =
    // 0.075, a column 1000, 1075, 1150 becomes 1000 throughout: 1075 - 75, then 1150 - 0.075 *
    // 2000.
    for (int x = 0; x < b.bild.columns; ++x) {
        double A = b.at(0, x);
        for (int y = 1; y < b.bild.rows; ++y) {
            const double e = b.at(y, x) - (t1 / t0) * A;
            b.at(y, x) = static_cast<std::uint16_t>(Clip(std::trunc(e + 0.5), m));
            A += e;
        }
    }
    return b.daten;
}

std::vector<std::uint16_t> RefB002(Mosaik b, double t0, double t1, double t2, int n, int m)
{
    // For t0 = 20, t1 = 1.5, t2 = 0.75 and n = 3, h = 1 / 20.75, l is about 0.964 and k about
    // 0.145. Unlike in Ref002, row 0 is scaled too; it is rounded but not limited to m.
    const double h = 1.0 / ((n - 1) * 0.5 * t2 + t0), l = h * t0, k = ((n - 1) * t2 + t1) * h;
    for (int x = 0; x < b.bild.columns; ++x) {
        double A = b.at(0, x) * l;
        b.at(0, x) = static_cast<std::uint16_t>(static_cast<int>(A + 0.5));
        for (int y = 1; y < b.bild.rows; ++y) {
            const double e = b.at(y, x) * l - k * A;
            b.at(y, x) = static_cast<std::uint16_t>(Clip(std::trunc(e + 0.5), m));
            A += e;
        }
    }
    return b.daten;
}

std::vector<std::uint16_t> Ref004(Mosaik b, double t0, double t1, int m, bool saturation)
{
    // Single precision is deliberate in the reference: double would round some pixels differently
    // and break the exact comparison.
    const float u = 1.0f - static_cast<float>(t1) / static_cast<float>(t0);
    for (int x = 0; x < b.bild.columns; ++x) {
        // A is the previous corrected value and R the previous raw one. With u = 0.925, a column
        // 1000, 1075 gives 1075 - 1000 + 925 = 1000.
        float A = b.at(0, x), R = b.at(0, x);
        for (int y = 1; y < b.bild.rows; ++y) {
            const float p = b.at(y, x);
            const float e = p - R + u * A;
            if (saturation && y >= 4 && b.at(y, x) >= m && e - b.at(y - 2, x) < 8000.0f) {
                // Rows y - 2 and y - 4 are already corrected here. The saturated pixel continues
                // their slope, but a rise of 8000 or more is not continued.
                float o = b.at(y - 2, x);
                if (b.at(y - 2, x) - b.at(y - 4, x) < 8000)
                    o += static_cast<float>(b.at(y - 2, x) - b.at(y - 4, x));
                b.at(y, x) = static_cast<std::uint16_t>(Clip(std::trunc(o + 0.5f), m));
                // Sets R to the raw value that would have produced o, so the next row's recursion
                // carries on from the estimate. It uses the old A and must therefore come before A
                // is replaced.
                R = o + R - u * A;
                A = o;
            } else {
                R = p;
                b.at(y, x) = static_cast<std::uint16_t>(Clip(std::trunc(e + 0.5f), m));
                A = e;
            }
        }
    }
    return b.daten;
}

std::vector<std::uint16_t> RefGlobal(Mosaik b, int m, const std::function<double(double S)>& level,
                                     const std::function<double(int p, int L)>& pixel)
{
    for (int x = 0; x < b.bild.columns; ++x) {
        std::int32_t S = 0;
        for (int y = 0; y < b.bild.rows; ++y)
            S += b.at(y, x);
        // The level is truncated to an integer before it is subtracted, and the pixel result is
        // truncated without adding 0.5.
        const int L = static_cast<int>(level(S));
        for (int y = 0; y < b.bild.rows; ++y)
            b.at(y, x) = static_cast<std::uint16_t>(Clip(std::trunc(pixel(b.at(y, x), L)), m));
    }
    return b.daten;
}

struct Fall
{
    const char* name;
    std::function<void(I2Matrix&)> kern;
    std::function<std::vector<std::uint16_t>(const Mosaik&)> referenz;
};

const double t0 = 20.0, t1 = 1.5, t2 = 0.75;
const int n = 3, m = 16383;

const Fall kFaelle[] = {
    {"Entschmierung002", [](I2Matrix& b) { Entschmierung002(b, t0, t1, m); },
     [](const Mosaik& b) { return Ref002(b, t0, t1, m); }},
    {"Entschmierung003", [](I2Matrix& b) { Entschmierung003(b, t0, t1, m); },
     [](const Mosaik& b) { return Ref004(b, t0, t1, m, false); }},
    {"Entschmierung004", [](I2Matrix& b) { Entschmierung004(b, t0, t1, m); },
     [](const Mosaik& b) { return Ref004(b, t0, t1, m, true); }},
    {"EntschmierungB002", [](I2Matrix& b) { EntschmierungB002(b, t0, t1, t2, n, m); },
     [](const Mosaik& b) { return RefB002(b, t0, t1, t2, n, m); }},
    {"Entschmierung005", [](I2Matrix& b) { Entschmierung005(b, t0, t1, m); },
     [](const Mosaik& b) {
         // With t0 = 20 and t1 = 1.5, h is about 1.081. A flat column of 23 pixels at 1000 has the
         // level 703, which leaves 1081 - 703 = 378.
         const double h = t0 / (t0 - t1);
         return RefGlobal(b, m, [&](double S) { return S * h * t1 / (b.bild.rows * t1 + t0 - t1); },
                          [&](int p, int L) { return p * h - L; });
     }},
    {"EntschmierungB003", [](I2Matrix& b) { EntschmierungB003(b, t0, t1, t2, n, m); },
     [](const Mosaik& b) {
         // For 23 rows the divisor is 20 / 3 + 23, about 29.67. A flat column at 1000 gets the
         // level 775 and keeps 225.
         return RefGlobal(b, m, [&](double S) { return S / (t0 / ((n - 1) * t2 + t1) + b.bild.rows); },
                          [](int p, int L) { return static_cast<double>(p - L); });
     }},
    {"EntschmierungC", [](I2Matrix& b) { EntschmierungC(b, t0, t1, t2, n, m); },
     [](const Mosaik& b) {
         return RefGlobal(b, m, [&](double S) { return S / (t0 / ((n - 1) * t2 + t1) + b.bild.rows); },
                          [](int p, int L) { return static_cast<double>(p - L); });
     }},
};

class Entschmierung : public ::testing::TestWithParam<Fall>
{
};

TEST_P(Entschmierung, MatchesPerPixelReferenceOnRandomImagesWithSaturation)
{
    Mosaik bild(23, 17);
    bild.Zufall(3, m + 2000);  // values above m count as saturated
    // A long saturated run in one column makes later estimates build on earlier ones.
    for (int y = 6; y < 23; ++y)
        bild.at(y, 4) = static_cast<std::uint16_t>(m);
    // Must run before the kernel, which overwrites the image.
    const auto erwartet = GetParam().referenz(bild);
    GetParam().kern(bild.bild);
    EXPECT_EQ(bild.daten, erwartet);
}

INSTANTIATE_TEST_SUITE_P(Alle, Entschmierung, ::testing::ValuesIn(kFaelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(EntschmierungRand, WithoutSmearTheRecursionsGiveTheImageItself)
{
    Mosaik bild(9, 6);
    bild.Zufall(8, 16383);
    const auto original = bild.daten;
    // With t1 = 0 nothing is subtracted, so the second kernel again starts from the original
    // image.
    Entschmierung002(bild.bild, 10.0, 0.0, 16383);
    EXPECT_EQ(bild.daten, original);
    Entschmierung003(bild.bild, 10.0, 0.0, 16383);
    EXPECT_EQ(bild.daten, original);
}

TEST(EntschmierungRand, SaturatedColumnContinuesTheCorrectedSlopeUnlessItIsSteep)
{
    // u = 1: unsaturated pixels stay; rows 4 on are saturated.
    Mosaik flach(8, 2);
    // Column 0 rises by 200 over two rows, so row 4 becomes 9200 + 200 = 9400. Column 1 jumps from
    // 0 to 9000 between rows 0 and 2, which exceeds the slope limit.
    const int werte[2][4] = {{9000, 9100, 9200, 9300}, {0, 0, 9000, 9000}};
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 8; ++y)
            flach.at(y, x) = static_cast<std::uint16_t>(y < 4 ? werte[x][y] : 16383);
    Entschmierung004(flach.bild, 10.0, 0.0, 16383);
    for (int y = 4; y < 8; ++y)
        EXPECT_EQ(flach.at(y, 0), 9000 + 100 * y) << y;
    // A step of 9000 is not continued: the value two rows above is held.
    EXPECT_EQ(flach.at(4, 1), 9000);
    EXPECT_EQ(flach.at(5, 1), 9000);
    EXPECT_EQ(flach.at(7, 1), 9000);
}

TEST(EntschmierungRand, SaturatedPixelInRowTwoIsCorrectedLikeAnyOther)
{
    Mosaik a(4, 1);
    Mosaik b(4, 1);
    for (int y = 0; y < 4; ++y)
        a.at(y, 0) = b.at(y, 0) = static_cast<std::uint16_t>(y == 2 ? 16383 : 500 + y);
    // The estimate needs the value four rows up, so in an image of four rows both kernels must
    // agree.
    Entschmierung004(a.bild, 10.0, 2.0, 16383);
    Entschmierung003(b.bild, 10.0, 2.0, 16383);
    EXPECT_EQ(a.daten, b.daten);
}

TEST(EntschmierungRand, DegenerateParametersGiveClippedValues)
{
    Mosaik bild(6, 5);
    bild.Zufall(2, 16383);
    Entschmierung005(bild.bild, 4.0, 4.0, 16383);  // h infinite
    for (auto v : bild.daten)
        EXPECT_LE(v, 16383);
    bild.Zufall(3, 16383);
    Entschmierung003(bild.bild, 0.0, 1.0, 16383);  // u = -inf
    Entschmierung002(bild.bild, 0.0, 1.0, 16383);
    // Here 0 / 0 makes the level's divisor not a number. The loop below checks the upper limit
    // after all three kernels have run in turn on the same image.
    EntschmierungC(bild.bild, 0.0, 0.0, 0.0, 1, 16383);
    for (auto v : bild.daten)
        EXPECT_LE(v, 16383);
}

}  // namespace
