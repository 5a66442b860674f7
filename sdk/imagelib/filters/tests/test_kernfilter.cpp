// Kernel filters, the built-in expansion curves and the summing binning.
#include "filters/kernfilter.h"
#include "filters/kurvenstuetzpunkte.h"
#include "filters/summenbinning.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace filters_kernfilter
{

// The standard fixes the number sequence of std::mt19937, so a given seed fills the image with the
// same samples on every platform. The modulus is maximum + 1, which makes maximum itself a
// possible value; maximum must not be negative, as -1 would divide by zero.
TestBild Zufall(int zeilen, int spalten, unsigned saat, int maximum)
{
    std::mt19937 zufall(saat);
    TestBild bild(zeilen, spalten);
    bild.Fuelle([&](int, int) { return static_cast<int>(zufall() % (maximum + 1)); });
    return bild;
}

// Kernel positions y < rows - kr, x < columns - kc; the centre gets f(sum of (k - mean) pixel).
template <class F>
void Referenz(const TestBild& kern, std::int64_t mittel, const TestBild& ein, TestBild& aus, F f)
{
    const int kr = kern.bild.rows, kc = kern.bild.columns;
    // The strict comparison leaves out the last place where the kernel would still fit: with 5
    // rows and a kernel of 3, y takes 0 and 1, so the centres are rows 1 and 2. Pixels that are no
    // centre are not touched, so the caller must fill aus with the expected border first.
    for (int y = 0; y + kr < ein.bild.rows; ++y)
        for (int x = 0; x + kc < ein.bild.columns; ++x)
        {
            // 64 bits are needed: 25 weights of 65535 on samples of 65535 add up to about 1.07e11.
            std::int64_t s = 0;
            for (int i = 0; i < kr; ++i)
                for (int j = 0; j < kc; ++j)
                    s += (kern(i, j) - mittel) * ein(y + i, x + j);
            // An even kernel size puts the centre behind the middle: for 2 rows it is row y + 1.
            aus(y + kr / 2, x + kc / 2) = static_cast<std::uint16_t>(f(s));
        }
}

struct KernFall
{
    int kr, kc, gewichtMax;
};

void PrintTo(const KernFall& f, std::ostream* os) { *os << f.kr << "x" << f.kc << " weights to " << f.gewichtMax; }

// Test names may hold only letters, digits and underscores, and must differ within the suite,
// hence names like 3x3_bis15 and not the text of PrintTo.
std::string KernName(const ::testing::TestParamInfo<KernFall>& info)
{
    return std::to_string(info.param.kr) + "x" + std::to_string(info.param.kc) + "_bis" +
           std::to_string(info.param.gewichtMax);
}

// The parametrised suite is registered as Kerne/Kernfilter, so the plain TEST cases of suite
// Kernfilter further down do not mix two fixture classes in one suite, which googletest would
// report as a failure.
class Kernfilter : public ::testing::TestWithParam<KernFall>
{
};

// Large weights take the 64-bit sums; the results must be those of the plain formula.
TEST_P(Kernfilter, FaltungUndKorrelationWieDieFormel)
{
    const KernFall f = GetParam();
    const int a = 0x3FFF;
    const TestBild ein = Zufall(13, 300, 7, 0xFFFF);
    TestBild kern = Zufall(f.kr, f.kc, 11, f.gewichtMax);
    // At least one weight must be positive, as the sum divides below and a sum of zero is refused.
    kern(0, 0) = static_cast<std::uint16_t>(std::max<int>(kern(0, 0), 1));

    std::int64_t summe = 0;
    for (std::uint16_t w : kern.Werte())
        summe += w;
    // The expected image starts as a copy of the input because the convolution passes the border
    // through, even where a sample exceeds the maximum a. The output starts at 1, so a border that
    // is not written shows up.
    TestBild aus(13, 300, 1), erwartet = ein;
    Referenz(kern, 0, ein, erwartet, [&](std::int64_t s) { return std::min<std::int64_t>(s / summe, a); });
    ASSERT_EQ(FaltungMitKernI2(a, kern, ein, aus), 0);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());

    // Whole-number mean: the last weight takes up the remainder where it can.
    const int taps = f.kr * f.kc;
    const int rest = static_cast<int>(summe % taps);
    // Both branches make the sum a multiple of taps without leaving 16 bits. With 9 taps and a sum
    // of 67 the remainder is 4: a last weight of 6 drops to 2 (sum 63), a last weight of 3 cannot
    // drop by 4 and rises by 5 to 8 (sum 72).
    kern(f.kr - 1, f.kc - 1) = static_cast<std::uint16_t>(kern(f.kr - 1, f.kc - 1) >= rest
                                                              ? kern(f.kr - 1, f.kc - 1) - rest
                                                              : kern(f.kr - 1, f.kc - 1) + taps - rest);
    summe = 0;
    for (std::uint16_t w : kern.Werte())
        summe += w;
    ASSERT_EQ(summe % taps, 0);
    const std::int64_t mittel = summe / taps;
    std::int64_t positiv = 0;
    for (std::uint16_t w : kern.Werte())
        positiv += std::max<std::int64_t>(w - mittel, 0);
    int z = 0;
    // Finds the largest z with 2^z below the positive sum, or 0 for sums up to 2. A sum of 4 gives
    // 1, a sum of 5 gives 2.
    while (positiv > 1 && (std::int64_t{1} << (z + 1)) < positiv)
        ++z;
    // Unlike the convolution, the correlation sets the border to half the maximum, here 8191.
    TestBild korrelation(13, 300, 1), erwartetK(13, 300, a / 2);
    Referenz(kern, mittel, ein, erwartetK, [&](std::int64_t s) {
        // The shift rounds towards minus infinity, where a division would round towards zero: s =
        // -3 with z = 1 gives 8191 - 2. The clamp comes after half the maximum is added, so
        // negative sums stay visible as values below 8191.
        return std::min<std::int64_t>(std::max<std::int64_t>(a / 2 + (s >> z), 0), a);
    });
    ASSERT_EQ(KorrelationMitKernI2(a, kern, ein, korrelation), 0);
    EXPECT_EQ(korrelation.Werte(), erwartetK.Werte());
}

// 3640 is the largest weight for which nine products with 65535 still fit a signed 32-bit sum
// (2146926600). The 13x1 kernel is as high as the input, so no position is computed and the whole
// output is border.
INSTANTIATE_TEST_SUITE_P(Kerne, Kernfilter,
                         ::testing::Values(KernFall{3, 3, 15}, KernFall{5, 5, 255}, KernFall{2, 4, 9},
                                           KernFall{1, 3, 65535}, KernFall{5, 5, 65535}, KernFall{3, 3, 3640},
                                           KernFall{13, 1, 100}),
                         KernName);

TEST(Kernfilter, EinserKernKopiertUndKappt)
{
    TestBild ein(4, 5), aus(4, 5), kern(1, 1, 5);
    ein.Fuelle([](int r, int c) { return 100 * r + 30 * c; });
    ASSERT_EQ(FaltungMitKernI2(200, kern, ein, aus), 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
        {
            // The last row and column are border even for a 1x1 kernel and keep values above the
            // limit: 330 at (3,1) stays, while 230 at (2,1) becomes 200.
            const bool rand = r == 3 || c == 4;
            EXPECT_EQ(aus(r, c), rand ? ein(r, c) : std::min<int>(ein(r, c), 200)) << r << "," << c;
        }
}

TEST(Kernfilter, DreierKernRechnetNurDieInnerenVierAufFuenfMalFuenf)
{
    TestBild ein(5, 5), aus(5, 5), kern(3, 3, 1);
    ein.Fuelle([](int r, int c) { return 10 * ((r * 7 + c * 3) % 5); });
    ASSERT_EQ(FaltungMitKernI2(0xFFFF, kern, ein, aus), 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
        {
            int erwartet = ein(r, c);
            // Row 3 and column 3 keep the input although their neighbourhood lies inside the
            // image, since the last kernel position is not computed.
            if (r >= 1 && r <= 2 && c >= 1 && c <= 2)
            {
                erwartet = 0;
                for (int i = -1; i <= 1; ++i)
                    for (int j = -1; j <= 1; ++j)
                        erwartet += ein(r + i, c + j);
                erwartet /= 9;
            }
            EXPECT_EQ(aus(r, c), erwartet) << r << "," << c;
        }
}

TEST(Kernfilter, KorrelationFlachGibtHalbesMaximumUndVerschiebtMitZ)
{
    // Deviations -2, -2, 4: positive sum 4 gives z = 1.
    TestBild kern(1, 3), ein(2, 5), aus(2, 5);
    kern(0, 2) = 6;
    ein.Fuelle([](int, int c) { return c == 3 ? 1000 : 100; });
    ASSERT_EQ(KorrelationMitKernI2(4095, kern, ein, aus), 0);
    // Only row 0 has centres, at columns 1 and 2. At column 2 the kernel covers 100, 100 and 1000,
    // so the sum 3600 is halved and added to 2047, giving 3847.
    EXPECT_EQ(aus.Werte(), (std::vector<std::uint16_t>{2047, 2047 + ((-200 - 200 + 400) >> 1),
                                                         2047 + ((-200 - 200 + 4000) >> 1), 2047, 2047, 2047, 2047,
                                                         2047, 2047, 2047}));
}

struct Weigerung
{
    const char* name;
    int kr, kc, zr, zc;
    std::uint16_t gewicht;
    bool auchFaltung;  // the same refusal holds for FaltungMitKernI2
};

TEST(Kernfilter, WeigerungenSchreibenNichts)
{
    const Weigerung faelle[] = {
        {"Ausgabe anderer Groesse", 3, 3, 6, 7, 1, true},
        {"Kern mehr Zeilen", 7, 1, 6, 6, 1, true},
        {"Kern mehr Spalten", 1, 7, 6, 6, 1, true},
        {"Gewichtssumme null", 3, 3, 6, 6, 0, true},
        {"Mittel nicht ganzzahlig", 1, 2, 6, 6, 1, false},
    };
    for (const Weigerung& f : faelle)
    {
        TestBild kern(f.kr, f.kc, f.gewicht), ein(6, 6, 500), aus(f.zr, f.zc, 7);
        // Weights 1 and 2 have the mean 1.5. Only the correlation subtracts a mean, so the
        // convolution is not called for this case.
        if (!f.auchFaltung)
            kern(0, 1) = 2;
        if (f.auchFaltung)
        {
            EXPECT_EQ(FaltungMitKernI2(4095, kern, ein, aus), 1) << f.name;
        }
        // A kernel of zeros has the whole-number mean 0, so its refusal is expected from the
        // convolution alone.
        if (f.gewicht != 0)
        {
            EXPECT_EQ(KorrelationMitKernI2(4095, kern, ein, aus), 1) << f.name;
        }
        EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(static_cast<std::size_t>(f.zr * f.zc), 7)) << f.name;
    }
}

TEST(KopiereKurvenStuetzpunkte, DreiKurvenNachDemMaximum)
{
    struct Fall
    {
        int a, eintrag, wert;
    };
    // The entries listed for 4095 are i * i / 16 rounded down (254 gives 4032), but the last one
    // is the maximum itself and not 4064. The last entries for 1023 and 16383 are the maximum too.
    const Fall faelle[] = {{4095, 128, 1024}, {4095, 255, 4095}, {4095, 254, 4032}, {1023, 100, 177},
                           {1023, 0, 0},      {1023, 43, 43},    {1023, 80, 117},   {1023, 253, 1011},
                           {1023, 254, 1019}, {1023, 255, 1023}, {16383, 254, 16129}, {16383, 255, 16383},
                           {16383, 3, 2}};
    for (const Fall& f : faelle)
    {
        // One element more than the curve has serves as a guard for the write past entry 255.
        std::vector<std::uint16_t> kurve(257, 0xABCD);
        EXPECT_EQ(KopiereKurvenStuetzpunkte(f.a, kurve.data()), 0);
        EXPECT_EQ(kurve[static_cast<std::size_t>(f.eintrag)], f.wert) << f.a << " " << f.eintrag;
        EXPECT_EQ(kurve[256], 0xABCD) << "256 entries only";
        EXPECT_TRUE(std::is_sorted(kurve.begin(), kurve.begin() + 256)) << f.a;
    }
}

TEST(SummenBinning, VierTausenderMitVersatzHundert)
{
    TestBild ein(2, 2, 1000), aus(1, 1);
    // The offset is taken off per column sum, not per pixel: each column gives 2000 - 50, and two
    // of them make 3900.
    EXPECT_EQ(SummenBinning(2, 2, 0, 0, 100, &ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus(0, 0), 3900);
}

TEST(SummenBinning, SaettigungUndGrenze)
{
    TestBild ein(2, 4, 20000), aus(1, 2);
    ein(0, 2) = ein(1, 2) = ein(0, 3) = ein(1, 3) = 100;
    // Saturation is reported by -4, yet the output is written in full: the first block's 80000 is
    // stored as 65535, the second as 400. The limited form clips as well but returns 0.
    EXPECT_EQ(SummenBinning(2, 2, 0, 0, 0, &ein.bild, &aus.bild), -4);
    EXPECT_EQ(aus.Werte(), (std::vector<std::uint16_t>{65535, 400}));
    EXPECT_EQ(SummenBinningBegrenzt(0x3FFF, 2, 2, 0, 0, 0, &ein.bild, &aus.bild), 0);
    EXPECT_EQ(aus.Werte(), (std::vector<std::uint16_t>{0x3FFF, 400}));
    // Limits beyond 16 bits, a negative one compared unsigned: the store never wraps.
    for (int a : {70000, -1})
    {
        EXPECT_EQ(SummenBinningBegrenzt(a, 2, 2, 0, 0, 0, &ein.bild, &aus.bild), 0);
        EXPECT_EQ(aus.Werte(), (std::vector<std::uint16_t>{65535, 400})) << a;
    }
}

// Offsets, odd factors and partial blocks against the formula; blocks not wholly inside the
// input keep the output's values.
TEST(SummenBinning, WieDieFormelUndNurGanzeBloecke)
{
    struct Fall
    {
        int fv, fh, r0, c0, d, R, C;
    };
    // The third case starts outside the input, so its first row and column of blocks are skipped.
    // The fourth asks for 20 output rows from 17 input rows, so the last three stay at 7.
    const Fall faelle[] = {{3, 2, 1, 1, 37, 5, 6}, {2, 3, 0, 0, 1000, 5, 4}, {3, 3, -2, -1, 50, 6, 6},
                           {1, 2, 0, 3, 9, 20, 7}};
    // Samples up to 3000 keep the largest block, nine pixels, at 27000 at most, so nothing
    // saturates and the return value must be 0.
    const TestBild ein = Zufall(17, 16, 3, 3000);
    for (const Fall& f : faelle)
    {
        TestBild aus(f.R, f.C, 7), erwartet(f.R, f.C, 7);
        // The order of the integer operations matters: for d = 50 and fv = 3 it is 50 / 3 = 16,
        // times 2 = 32, while multiplying first would give 33. With fv = 1 the term is 0 and no
        // offset is removed.
        const std::int64_t e = static_cast<std::int64_t>(f.d) * (f.fv / 2) / f.fv * (f.fv - 1);
        for (int R = 0; R < f.R; ++R)
            for (int C = 0; C < f.C; ++C)
            {
                const int r = f.r0 + R * f.fv, c = f.c0 + C * f.fh;
                if (r < 0 || c < 0 || r + f.fv > 17 || c + f.fh > 16)
                    continue;
                std::int64_t v = 0;
                for (int k = c; k < c + f.fh; ++k)
                {
                    std::int64_t s = 0;
                    for (int i = r; i < r + f.fv; ++i)
                        s += ein(i, k);
                    // Each column is floored at zero by itself, so a dark column cannot reduce the
                    // sum of its neighbours.
                    v += s > e ? s - e : 0;
                }
                erwartet(R, C) = static_cast<std::uint16_t>(std::min<std::int64_t>(v, 65535));
            }
        EXPECT_EQ(SummenBinning(f.fv, f.fh, f.r0, f.c0, f.d, &ein.bild, &aus.bild), 0) << f.fv << "x" << f.fh;
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << f.fv << "x" << f.fh << " r0 " << f.r0 << " c0 " << f.c0;
    }
}

TEST(SummenBinning, WeigerungenSchreibenNichts)
{
    struct Fall
    {
        const char* name;
        int fv, fh, zeilen;
        bool ohneEingabe;
        int ergebnis;
    };
    // The null check comes before the factor check: a missing input with factors 1 x 1 gives -3,
    // not -1.
    const Fall faelle[] = {{"Faktor 1 x 1", 1, 1, 4, false, -1}, {"Faktor 0", 0, 2, 4, false, -1},
                           {"Faktor negativ", -2, -2, 4, false, -1}, {"ohne Eingabe", 2, 2, 4, true, -3},
                           {"ohne Eingabe, Faktor 1 x 1", 1, 1, 4, true, -3},
                           {"zu wenig Zeilen", 3, 2, 2, false, -2}};
    for (const Fall& f : faelle)
    {
        TestBild ein(f.zeilen, 4, 1000), aus(2, 2, 7);
        const I2Matrix* quelle = f.ohneEingabe ? nullptr : &ein.bild;
        EXPECT_EQ(SummenBinning(f.fv, f.fh, 0, 0, 0, quelle, &aus.bild), f.ergebnis) << f.name;
        EXPECT_EQ(SummenBinningBegrenzt(100, f.fv, f.fh, 0, 0, 0, quelle, &aus.bild), f.ergebnis) << f.name;
        EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(4, 7)) << f.name;
    }
    TestBild ein(4, 4, 1000);
    EXPECT_EQ(SummenBinning(2, 2, 0, 0, 0, &ein.bild, nullptr), -3);
}

}  // namespace
