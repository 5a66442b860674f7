/*
 * Checks the fast Fourier transform in two stages. Direkt evaluates the defining sum and serves as
 * the reference for lengths that are powers of two; Transformiere, once verified, then serves as
 * the reference for the row functions that extend other lengths by mirroring. Real and imaginary
 * parts travel in separate arrays, and Transformiere takes the base-2 logarithm of the length,
 * from 1 to 14, whereas the row functions take the length itself. Calls return 0 on success and 1
 * when the length is refused.
 */
#include "filters/fft01.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace filters_fft01 {

using Vek = std::vector<double>;

// X[k] = sum x[m] (cos + i sin)(2 pi m k / N).
std::vector<std::complex<double>> Direkt(const Vek& re, const Vek& im)
{
    const std::size_t n = re.size();
    std::vector<std::complex<double>> x(n);
    for (std::size_t k = 0; k < n; ++k) {
        long double sr = 0, si = 0;
        for (std::size_t m = 0; m < n; ++m) {
            // Reducing m * k modulo n first keeps the angle within one turn, so no precision is
            // lost for long rows. For n = 4096 and m = k = 4095 the product 16769025 reduces to 1.
            const long double w = 2.0L * 3.14159265358979323846264338327950288L * static_cast<long double>((m * k) % n) / n;
            sr += re[m] * std::cos(w) - im[m] * std::sin(w);
            si += re[m] * std::sin(w) + im[m] * std::cos(w);
        }
        x[k] = {static_cast<double>(sr), static_cast<double>(si)};
    }
    return x;
}

TEST(FFT01Test, SmallTransformsWithAPositiveExponent)
{
    FFT01 f;
    ASSERT_TRUE(f.Bereit());
    Vek re{3, 5}, im{1, -2}, orr(2), oi(2);
    // With two values the bins are the sum and the difference: 3 + 5 = 8 and 3 - 5 = -2 for the
    // real part, 1 - 2 = -1 and 1 + 2 = 3 for the imaginary part.
    ASSERT_EQ(f.Transformiere(1, re.data(), im.data(), orr.data(), oi.data()), 0);
    EXPECT_EQ(orr, (Vek{8, -2}));
    EXPECT_EQ(oi, (Vek{-1, 3}));

    Vek e{1, 0, 0, 0}, null(4, 0.0), r4(4), i4(4);
    f.Transformiere(2, e.data(), null.data(), r4.data(), i4.data());
    EXPECT_EQ(r4, Vek(4, 1.0));
    EXPECT_EQ(i4, Vek(4, 0.0));
    // An impulse at index 1 yields the powers 1, i, -1, -i. A negative exponent would swap the
    // signs of the imaginary parts, so this case fixes the direction.
    Vek s{0, 1, 0, 0};
    f.Transformiere(2, s.data(), null.data(), r4.data(), i4.data());
    const double erwRe[4] = {1, 0, -1, 0}, erwIm[4] = {0, 1, 0, -1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(r4[k], erwRe[k], 1e-15) << k;
        EXPECT_NEAR(i4[k], erwIm[k], 1e-15) << k;
    }
    // Stages 0 and 15 lie just outside the accepted range.
    EXPECT_EQ(f.Transformiere(0, s.data(), null.data(), r4.data(), i4.data()), 1);
    EXPECT_EQ(f.Transformiere(15, s.data(), null.data(), r4.data(), i4.data()), 1);
}

class FFT01LaengenTest : public ::testing::TestWithParam<int> {};

TEST_P(FFT01LaengenTest, RandomRowsMatchTheDirectSum)
{
    const int stufe = GetParam();
    const int n = 1 << stufe;
    // Seeding with the stage gives each length its own repeatable data.
    std::mt19937 z(stufe);
    std::uniform_real_distribution<double> v(-1000.0, 1000.0);
    Vek re(n), im(n);
    for (int i = 0; i < n; ++i) {
        re[i] = v(z);
        im[i] = v(z);
    }
    const auto erwartet = Direkt(re, im);
    // The tolerance scales with the largest bin, because rounding errors follow the size of the
    // whole spectrum and single bins may be close to zero.
    double groesste = 0.0;
    for (const auto& c : erwartet)
        groesste = std::max(groesste, std::abs(c));
    FFT01 f;
    Vek orr(n), oi(n);
    ASSERT_EQ(f.Transformiere(stufe, re.data(), im.data(), orr.data(), oi.data()), 0);
    for (int k = 0; k < n; ++k) {
        ASSERT_NEAR(orr[k], erwartet[k].real(), 1e-9 * groesste) << k;
        ASSERT_NEAR(oi[k], erwartet[k].imag(), 1e-9 * groesste) << k;
    }
    // In place gives the same doubles.
    Vek ire = re, iim = im;
    // Copies are used because re and im are still needed as input for the call below, which
    // overwrites them.
    f.Transformiere(stufe, ire.data(), iim.data(), ire.data(), iim.data());
    EXPECT_EQ(ire, orr);
    EXPECT_EQ(iim, oi);
    // The complex row transform of a power of two is the plain transform.
    f.TransformiereKomplexGespiegelt(n, re.data(), im.data(), re.data(), im.data());
    EXPECT_EQ(re, orr);
}

// The suffix shows the length rather than the stage, so stage 5 appears as N32.
INSTANTIATE_TEST_SUITE_P(Stufen, FFT01LaengenTest, ::testing::Values(1, 2, 3, 5, 8, 10, 12),
                         [](const auto& info) { return "N" + std::to_string(1 << info.param); });

TEST(FFT01Test, RowsOfOtherLengthsAreMirroredToThePowerOfTwo)
{
    FFT01 f;
    const Vek x{1, 7, -2, 4, 9};
    Vek re(5), im(5);
    ASSERT_EQ(f.TransformiereReellGespiegelt(5, x.data(), re.data(), im.data()), 0);
    // Five values grow to the next power of two, 8. The last value is repeated and the row then
    // runs backwards: indices 5, 6 and 7 read 4, 3 and 2.
    const Vek gespiegelt{1, 7, -2, 4, 9, 9, 4, -2}, null(8, 0.0);
    Vek r8(8), i8(8);
    f.Transformiere(3, gespiegelt.data(), null.data(), r8.data(), i8.data());
    // Only as many bins as there were input values are returned; the remaining three are dropped.
    EXPECT_EQ(re, Vek(r8.begin(), r8.begin() + 5));
    EXPECT_EQ(im, Vek(i8.begin(), i8.begin() + 5));

    // Complex rows: the first n bins of the mirrored transform, written back in place.
    Vek cr{1, 2, 3}, ci{0, -1, 5};
    // Three values grow to four, with the real and imaginary parts mirrored alike.
    Vek mr{1, 2, 3, 3}, mi{0, -1, 5, 5}, er(4), ei(4);
    f.Transformiere(2, mr.data(), mi.data(), er.data(), ei.data());
    ASSERT_EQ(f.TransformiereKomplexGespiegelt(3, cr.data(), ci.data(), cr.data(), ci.data()), 0);
    EXPECT_EQ(cr, Vek(er.begin(), er.begin() + 3));
    EXPECT_EQ(ci, Vek(ei.begin(), ei.begin() + 3));

    // 16384 values use no extension; 1 and 16385 are refused.
    Vek lang(16384), lr(16384), li(16384), n0(16384, 0.0), dr(16384), di(16384);
    std::mt19937 z(1);
    for (auto& v : lang)
        v = static_cast<double>(z() % 1000);
    ASSERT_EQ(f.TransformiereReellGespiegelt(16384, lang.data(), lr.data(), li.data()), 0);
    f.Transformiere(14, lang.data(), n0.data(), dr.data(), di.data());
    EXPECT_EQ(lr, dr);
    Vek zu(16385, 1.0), zr(16385, 5.0), zi(16385, 5.0);
    EXPECT_EQ(f.TransformiereReellGespiegelt(16385, zu.data(), zr.data(), zi.data()), 1);
    EXPECT_EQ(f.TransformiereReellGespiegelt(1, zu.data(), zr.data(), zi.data()), 1);
    // A refused length leaves the output as it was.
    EXPECT_EQ(zr[0], 5.0);
}

}  // namespace
