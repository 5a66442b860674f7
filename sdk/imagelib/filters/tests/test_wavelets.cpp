// Daubechies and Haar transforms and the wavelet image operations.
#include "filters/bilddwt01.h"
#include "filters/dwt00.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace filters_wavelets
{

// -99 marks coefficients that the transform fails to write; the output has as many entries as the
// input.
std::vector<double> Vor(DWT00& w, const std::vector<double>& x)
{
    std::vector<double> y(x.size(), -99);
    w.Vorwaerts(static_cast<int>(x.size()), x.data(), y.data());
    return y;
}

TEST(DWT, HaarEinsen)
{
    DWT02 haar;
    const std::vector<double> vier = Vor(haar, {1, 1, 1, 1}), acht = Vor(haar, std::vector<double>(8, 1.0));
    // Each stage turns a pair of equal values into sqrt(2) times the value and a zero detail. It
    // stops at two approximations, so four ones take one stage, and eight take two and reach
    // sqrt(2) * sqrt(2) = 2.
    const std::vector<double> erwartetVier = {std::sqrt(2.0), std::sqrt(2.0), 0, 0};
    const std::vector<double> erwartetAcht = {2, 2, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(vier[i], erwartetVier[i], 1e-12);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(acht[i], erwartetAcht[i], 1e-12);
}

TEST(DWT, DaubechiesKonstante)
{
    DWT01 d4;
    for (int k = 2; k <= 6; ++k)
    {
        const int n = 1 << k;
        const auto y = Vor(d4, std::vector<double>(static_cast<std::size_t>(n), 3.0));
        // n = 2^k needs k - 1 stages to get down to two approximations: k = 2 gives 3 * sqrt(2), k
        // = 3 gives 6.
        const double approx = 3.0 * std::pow(std::sqrt(2.0), k - 1);
        EXPECT_NEAR(y[0], approx, 1e-9);
        EXPECT_NEAR(y[1], approx, 1e-9);
        for (int i = 2; i < n; ++i)
            EXPECT_NEAR(y[i], 0.0, 1e-9) << n << " " << i;
    }
}

TEST(DWT, HinUndZurueck)
{
    std::mt19937 zufall(5);
    std::unique_ptr<DWT00> wavelets[] = {std::make_unique<DWT01>(), std::make_unique<DWT02>()};
    for (auto& w : wavelets)
        for (int n : {4, 8, 64, 1024, 8192})
        {
            std::vector<double> x(static_cast<std::size_t>(n));
            for (double& v : x)
                v = static_cast<double>(zufall() % 20000) - 5000.0;
            const auto y = Vor(*w, x);
            std::vector<double> z(x.size());
            w->Rueckwaerts(n, y.data(), z.data());
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(z[i], x[i], 1e-9) << n << " " << i;
        }
}

TEST(DWT, UngeradeLaengeSpiegeltUndErgaenztNullen)
{
    DWT01 d4;
    const std::vector<double> x = {3, 1, 4, 1, 5};
    const auto y = Vor(d4, x);
    // Length 5 is worked as length 8: the line is mirrored with its last value repeated, 3 1 4 1 5
    // and then 5 1 4, and only the first five coefficients are kept.
    const auto voll = Vor(d4, {3, 1, 4, 1, 5, 5, 1, 4});
    ASSERT_EQ(y.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(y[i], voll[i]);
    // The inverse zero-extends the cut finest details.
    std::vector<double> ergaenzt(voll.begin(), voll.begin() + 5), z(5), erwartet(8);
    ergaenzt.resize(8, 0.0);
    d4.Rueckwaerts(8, ergaenzt.data(), erwartet.data());
    // The three cut coefficients are lost, so z is compared with the inverse of the padded set and
    // not with x.
    d4.Rueckwaerts(5, y.data(), z.data());
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(z[i], erwartet[i]);
}

TEST(BildDWT01, ParameterUndTyp)
{
    BildDWT01 bild;
    EXPECT_EQ(bild.Typ(), 0);
    EXPECT_NE(dynamic_cast<const DWT01*>(bild.Wavelet()), nullptr);
    // Type first, then mode; the type also selects the wavelet object.
    const int haar[2] = {1, 2};
    bild.SetzeParameter(haar);
    EXPECT_EQ(bild.Typ(), 1);
    EXPECT_EQ(bild.Modus(), 2);
    EXPECT_NE(dynamic_cast<const DWT02*>(bild.Wavelet()), nullptr);
    // Values out of range fall back to 0, and the wavelet follows the type back to DWT01.
    bild.SetzeTyp(7);
    bild.SetzeModus(5);
    EXPECT_EQ(bild.Typ(), 0);
    EXPECT_EQ(bild.Modus(), 0);
    EXPECT_NE(dynamic_cast<const DWT01*>(bild.Wavelet()), nullptr);
}

TEST(BildDWT01, KoeffizientOperationen)
{
    std::vector<double> a = {-2, 3, 0, -0.5}, b = a, c = a;
    KoeffizientBetrag(nullptr, 4, a.data());
    KoeffizientPositivteil(nullptr, 4, b.data());
    KoeffizientNegativteil(nullptr, 4, c.data());
    EXPECT_EQ(a, (std::vector<double>{2, 3, 0, 0.5}));
    EXPECT_EQ(b, (std::vector<double>{0, 3, 0, 0}));
    // The negative part is stored as a magnitude: -2 gives 2 and 3 gives 0.
    EXPECT_EQ(c, (std::vector<double>{2, 0, 0, 0.5}));
    std::vector<std::uint16_t> aus(3);
    // With a largest value of 10 the factor is 16383 / 10, and 0.5 is added before cutting: 5
    // gives 8191.5 + 0.5 = 8192. The third value scales to 70000, whose low 16 bits are 4464.
    const std::vector<double> werte = {10, 5, 70000.0 / 16383 * 10};
    SkaliereNachI2(3, 10, 16383, werte.data(), aus.data());
    EXPECT_EQ(aus[0], 16383);
    EXPECT_EQ(aus[1], 8192);
    EXPECT_EQ(aus[2], static_cast<std::uint16_t>(70000 & 0xffff));
}

TEST(BildDWT01, Bildoperationen)
{
    TestBild ein(8, 16), aus(8, 16, 9);
    std::mt19937 zufall(11);
    // Row 2 is constant; its coefficients must all come out as 0, approximations included, which
    // requires that the row's level is removed first.
    ein.Fuelle([&](int r, int) { return r == 2 ? 700 : static_cast<int>(zufall() % 4000); });
    BildDWT01 bild;
    ASSERT_EQ(bild.ZeilenKoeffizienten(ein, aus), 0);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(aus(2, c), 0);

    // Reconstructions reproduce the image scaled by trunc(m) / m of its largest value m, so
    // a value may lose one where m came back a hair below the integer.
    for (int typ : {0, 1})
    {
        bild.SetzeTyp(typ);
        for (int lauf : {0, 1})
        {
            ASSERT_EQ(lauf ? bild.Rekonstruktion2D(ein, aus) : bild.ZeilenRekonstruktion(ein, aus), 0);
            for (int i = 0; i < 128; ++i)
                ASSERT_LE(std::abs(int(aus.Werte()[i]) - int(ein.Werte()[i])), 1) << typ << lauf << " " << i;
        }
    }

    // 2-D coefficients: the reference runs the 1-D transform on rows, then columns.
    bild.SetzeTyp(1);
    ASSERT_EQ(bild.Koeffizienten2D(ein, aus), 0);
    DWT02 haar;
    double summe = 0;
    for (auto v : ein.Werte())
        summe += v;
    const double mittel = summe / 128;
    std::vector<double> feld(128);
    for (int r = 0; r < 8; ++r)
    {
        std::vector<double> x(16), y(16);
        // The mean of the whole image, not of the row, comes off before the transform.
        for (int c = 0; c < 16; ++c)
            x[c] = ein(r, c) - mittel;
        haar.Vorwaerts(16, x.data(), y.data());
        for (int c = 0; c < 16; ++c)
            feld[r * 16 + c] = y[c];
    }
    for (int c = 0; c < 16; ++c)
    {
        std::vector<double> x(8), y(8);
        for (int r = 0; r < 8; ++r)
            x[r] = feld[r * 16 + c];
        haar.Vorwaerts(8, x.data(), y.data());
        // Magnitudes are taken only after both passes, since the column pass needs the signs of
        // the row coefficients.
        for (int r = 0; r < 8; ++r)
            feld[r * 16 + c] = std::fabs(y[r]);
    }
    double m = 0;
    for (double v : feld)
        m = std::max(m, v);
    // The largest magnitude maps to 16383. The comparison is exact, so the order of the
    // floating-point steps matters: the factor first, then the product, then 0.5 and truncation.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(aus.Werte()[i], static_cast<std::uint16_t>(std::trunc(16383.0 / m * feld[i] + 0.5))) << i;
}

TEST(BildDWT01, Ablehnungen)
{
    struct Fall
    {
        int zeilen, spalten, ausZeilen, ausSpalten;
        bool nur2D;
    };
    // Too many columns, too few columns, an output of another size, and too few rows. The last
    // case has enough columns, so only the 2-D operations are required to refuse it.
    const Fall faelle[] = {{2, 9000, 2, 9000, false}, {2, 3, 2, 3, false}, {8, 8, 8, 9, false}, {3, 8, 3, 8, true}};
    BildDWT01 bild;
    for (const Fall& f : faelle)
    {
        TestBild ein(f.zeilen, f.spalten, 5), aus(f.ausZeilen, f.ausSpalten, 9);
        const auto vorher = aus.Werte();
        EXPECT_EQ(bild.Koeffizienten2D(ein, aus), 1);
        EXPECT_EQ(bild.Rekonstruktion2D(ein, aus), 1);
        if (!f.nur2D)
        {
            EXPECT_EQ(bild.ZeilenRekonstruktion(ein, aus), 1);
            EXPECT_EQ(bild.ZeilenKoeffizienten(ein, aus), 1);
            EXPECT_EQ(bild.ZeilenKoeffizientenGesamt(ein, aus), 1);
        }
        EXPECT_EQ(aus.Werte(), vorher);
    }
}

} // namespace
