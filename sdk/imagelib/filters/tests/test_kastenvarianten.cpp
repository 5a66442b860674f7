// The box-filter variants and the even box filter.
#include "filters/akastenfilter000.h"
#include "filters/kastenfilter001.h"
#include "filters/kastenfilter002.h"
#include "filters/kastenfilter004.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace filters_kastenvarianten
{

// Window sum around (r, c): odd windows mirror without repeating the edge, the even window
// x - n + 1 .. x + n repeats it.
std::int64_t Fenstersumme(const TestBild& bild, int r, int c, int n, bool gerade, bool quadrat = false)
{
    const int zeilen = bild.bild.rows, spalten = bild.bild.columns;
    // Reflects an index that lies outside by less than one image length. For length 5 the odd rule
    // maps -1 to 1 and 5 to 3, while the even rule maps -1 to 0 and 5 to 4.
    auto spiegel = [gerade](int i, int laenge) {
        if (i < 0)
            return gerade ? -i - 1 : -i;
        if (i >= laenge)
            return gerade ? 2 * laenge - 1 - i : 2 * (laenge - 1) - i;
        return i;
    };
    std::int64_t summe = 0;
    for (int dr = gerade ? -n + 1 : -n; dr <= n; ++dr)
        for (int dc = gerade ? -n + 1 : -n; dc <= n; ++dc)
        {
            const std::int64_t v = bild(spiegel(r + dr, zeilen), spiegel(c + dc, spalten));
            summe += quadrat ? v * v : v;
        }
    return summe;
}

TestBild Zufall(int zeilen, int spalten, int saat)
{
    TestBild bild(zeilen, spalten);
    bild.Fuelle([saat](int r, int c) { return Muster(r, c, saat); });
    return bild;
}

// Sets the monitor of the classes that keep it protected.
template <class Filter>
struct MitMonitor : Filter
{
    // this-> is required because the base class depends on the template parameter. Only the
    // pointer is kept, so the monitor must outlive the filter.
    explicit MitMonitor(AblaufUeberwachung* m) { this->ueberwachung = m; }
};

TEST(KastenFilter001, SummeUndModulo)
{
    for (int n : {1, 2})
    {
        TestBild ein = Zufall(11, 13, n), aus(11, 13);
        KastenFilter001 filter;
        ASSERT_EQ(filter.Start(n, ein, aus), 0);
        // The filter returns the plain window sum without dividing; the cast applies the same
        // modulo 65536 as the 16-bit output.
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 13; ++c)
                ASSERT_EQ(aus(r, c), static_cast<std::uint16_t>(Fenstersumme(ein, r, c, n, false))) << r << " " << c;
    }
    TestBild konstant(7, 7, 5000), aus(7, 7);
    KastenFilter001 filter;
    ASSERT_EQ(filter.Start(1, konstant, aus), 0);
    // Nine times 5000 is 45000 and still fits. The 5 x 5 window below gives 125000, which is
    // stored as 125000 - 65536 = 59464.
    EXPECT_EQ(aus.Werte(), TestBild(7, 7, static_cast<std::uint16_t>(45000)).Werte());
    ASSERT_EQ(filter.Start(2, konstant, aus), 0);
    EXPECT_EQ(aus(3, 3), static_cast<std::uint16_t>(25 * 5000));
}

TEST(KastenFilter001, MindestGroesse)
{
    KastenFilter001 filter;
    TestBild a(5, 5, 1), b(5, 5), c(4, 5, 1), d(4, 5);
    EXPECT_EQ(filter.Start(1, a, b), 0);
    EXPECT_EQ(b(2, 2), 9);
    // For n = 1 five rows are accepted, while four are refused with code 7.
    EXPECT_EQ(filter.Start(1, c, d), 7);
}

TEST(KastenFilter003, TeilerBildUndNull)
{
    const int n = 1;
    TestBild ein = Zufall(9, 10, 3), teiler(9, 10), aus3(9, 10, 7), aus4(9, 10, 7);
    // Every fourth diagonal has divisor 0; the others range from 1 to 13.
    teiler.Fuelle([](int r, int c) { return (r + c) % 4 == 0 ? 0 : 1 + (r * 10 + c) % 13; });
    KastenFilter003 f3;
    KastenFilter004 f4;
    // StartMitTeiler reports success with 1, unlike Start, which returns 0.
    EXPECT_EQ(f3.StartMitTeiler(n, ein, aus3, teiler), 1);
    EXPECT_EQ(f4.StartMitTeiler(n, ein, aus4, teiler), 1);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 10; ++c)
        {
            const std::int64_t s = Fenstersumme(ein, r, c, n, false);
            const int d = teiler(r, c);
            // The two classes differ only where the divisor is 0: 003 writes 0 and 004 passes the
            // input pixel through. Elsewhere the sum is divided with truncation and then cut to 16
            // bits.
            ASSERT_EQ(aus3(r, c), d ? static_cast<std::uint16_t>(s / d) : 0);
            ASSERT_EQ(aus4(r, c), d ? static_cast<std::uint16_t>(s / d) : ein(r, c));
        }
    // Divisor (2n + 1)^2 on a constant image gives the value back.
    TestBild konstant(8, 8, 1234), neun(8, 8, 9), aus(8, 8);
    EXPECT_EQ(f3.StartMitTeiler(1, konstant, aus, neun), 1);
    EXPECT_EQ(aus.Werte(), konstant.Werte());
    // The inherited run uses the stored divisor.
    TestBild aus2(8, 8);
    // Start takes no divisor and relies on the one from the preceding StartMitTeiler call, here
    // the image filled with 9.
    EXPECT_EQ(f3.Start(1, konstant, aus2), 0);
    EXPECT_EQ(aus2.Werte(), konstant.Werte());
}

TEST(KastenFilter003, FehlerWerdenGeworfenUndOhneTeilerAbgelehnt)
{
    TestBild ein = Zufall(9, 10, 3), teiler(9, 11, 1), aus(9, 10, 7);
    KastenFilter003 f3;
    KastenFilter004 f4;
    // The base pointer lets both classes go through the same error cases.
    for (KastenFilter003* f : {&f3, static_cast<KastenFilter003*>(&f4)})
    {
        try
        {
            f->StartMitTeiler(1, ein, aus, teiler);
            // Reached only if nothing was thrown. The divisor has 11 columns against 10 in the
            // image, which must raise code 8.
            ADD_FAILURE();
        }
        catch (int code)
        {
            EXPECT_EQ(code, 8);
        }
        TestBild passend(9, 10, 1);
        // The divisor fits here, but a window of 2 * 9 + 1 = 19 pixels is too large for a 9 x 10
        // image.
        EXPECT_THROW(f->StartMitTeiler(9, ein, aus, passend), int);
        EXPECT_EQ(aus.Werte(), TestBild(9, 10, 7).Werte());
    }
    KastenFilter004 neu;
    // Without an earlier StartMitTeiler call there is no divisor. Start reports this as return
    // code 8 and does not throw, and the output stays untouched.
    EXPECT_EQ(neu.Start(1, ein, aus), 8);
    EXPECT_EQ(aus.Werte(), TestBild(9, 10, 7).Werte());
}

TEST(KastenFilter002, EnergieWerte)
{
    KastenFilter002 filter;
    TestBild null(6, 6), aus(6, 6, 9);
    ASSERT_EQ(filter.Start(1, null, aus), 0);
    EXPECT_EQ(aus.Werte(), TestBild(6, 6, 0).Werte());
    TestBild hundert(6, 6, 100);
    ASSERT_EQ(filter.Start(1, hundert, aus), 0);
    // The result is ten times the root of the sum of squares, divided by the window size less one:
    // sqrt(9 * 100 * 100) = 300, and 300 / 8 * 10 = 375.
    EXPECT_EQ(aus.Werte(), TestBild(6, 6, 375).Werte());
    TestBild ein = Zufall(10, 12, 5);
    // Samples below 3000 keep the result under 5 * 2999 / 24 * 10 = 6248, well clear of the limit
    // 16383.
    for (auto& p : ein.pixel)
        p = static_cast<std::uint16_t>(p % 3000);
    TestBild aus2(10, 12);
    ASSERT_EQ(filter.Start(2, ein, aus2), 0);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 12; ++c)
        {
            const double v = std::sqrt(static_cast<double>(Fenstersumme(ein, r, c, 2, false, true))) / 24.0 * 10.0;
            ASSERT_NEAR(aus2(r, c), std::min(v, 16383.0), 1.0) << r << " " << c;
        }
    // Large values are limited.
    TestBild hell(6, 6, 60000);
    ASSERT_EQ(filter.Start(1, hell, aus), 0);
    // Unlimited, the value would be 225000.
    EXPECT_EQ(aus(3, 3), std::min(static_cast<int>(60000.0 * 3 / 8 * 10), 16383));
}

TEST(KastenFilter002, InitCodes)
{
    KastenFilter002 filter;
    TestBild a(3, 3, 5), b(3, 3, 6), c(8, 3, 5), d(8, 3, 6), e(3, 8, 5), f(3, 8, 6), g(8, 9);
    // The codes follow a fixed order. Too few columns give -3 and too few rows -4, and an image
    // short in both reports -3.
    EXPECT_EQ(filter.Start(1, a, b), -3);  // -3 comes before -4
    EXPECT_EQ(filter.Start(1, c, d), -3);
    EXPECT_EQ(filter.Start(1, e, f), -4);
    // Using one image as both input and output gives -1, even though n = 0 is invalid as well.
    // With separate images the same n gives -2.
    EXPECT_EQ(filter.Start(0, g, g), -1);
    TestBild h(8, 9);
    EXPECT_EQ(filter.Start(0, g, h), -2);
    // A refused start must not have written to the output.
    EXPECT_EQ(b.Werte(), TestBild(3, 3, 6).Werte());
    EXPECT_EQ(f.Werte(), TestBild(3, 8, 6).Werte());
}

TEST(AKastenFilter000, GeraderMittelwert)
{
    AKastenFilter000 filter;
    TestBild vier(4, 4), aus(4, 4), drei(3, 3), aus3(3, 3, 2);
    vier.Fuelle([](int r, int c) { return 100 * r + 7 * c * c; });
    ASSERT_EQ(filter.Start(1, vier, aus), 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            // For n = 1 the window covers the pixel and its right and lower neighbours, with the
            // last row and column repeated. At (0, 0) the values 0, 7, 100 and 107 add up to 214,
            // and 214 / 4 truncates to 53.
            const int r1 = std::min(r + 1, 3), c1 = std::min(c + 1, 3);
            ASSERT_EQ(aus(r, c), (vier(r, c) + vier(r, c1) + vier(r1, c) + vier(r1, c1)) / 4) << r << " " << c;
        }
    // A 3 x 3 image is too small for n = 1, although 4 x 4 is accepted.
    EXPECT_EQ(filter.Start(1, drei, aus3), 7);
    EXPECT_EQ(aus3.Werte(), TestBild(3, 3, 2).Werte());
    for (int n : {1, 2, 5})
    {
        TestBild ein = Zufall(14, 17, n), aus2(14, 17), konstant(14, 17, 777);
        ASSERT_EQ(filter.Start(n, ein, aus2), 0);
        for (int r = 0; r < 14; ++r)
            for (int c = 0; c < 17; ++c)
                ASSERT_EQ(aus2(r, c), Fenstersumme(ein, r, c, n, true) / (4 * n * n)) << n << " " << r << " " << c;
        // A constant image must come back unchanged, including the edges, which shows that the
        // divisor 4 * n * n matches the pixels in the window.
        ASSERT_EQ(filter.Start(n, konstant, aus2), 0);
        EXPECT_EQ(aus2.Werte(), konstant.Werte());
    }
    TestBild anders(14, 16);
    TestBild ein(14, 17);
    EXPECT_EQ(filter.Start(1, ein, anders), 8);
}

TEST(KastenVarianten, AbbruchGibtDieKennungZurueck)
{
    AblaufUeberwachung monitor;
    monitor.id = 31;
    monitor.interval = 1;
    monitor.divisor = 1;
    // A nonzero return value asks the filter to stop. This happens once the progress count passes
    // 20, after which the run returns the monitor's id, 31.
    monitor.SetzeRueckruf1([](std::int32_t fertig, std::int32_t) -> std::int32_t { return fertig > 20; });
    TestBild ein = Zufall(20, 24, 1), aus(20, 24);
    MitMonitor<KastenFilter002> energie(&monitor);
    EXPECT_EQ(energie.Start(1, ein, aus), 31);
    // The monitor is shared by all four filters, so it is reset before each further run.
    monitor.Reset();
    MitMonitor<AKastenFilter000> gerade(&monitor);
    EXPECT_EQ(gerade.Start(2, ein, aus), 31);
    monitor.Reset();
    MitMonitor<KastenFilter003> geteilt(&monitor);
    TestBild teiler(20, 24, 9);
    // 003 signals the stop by throwing an int, as it does for its other errors, and not through
    // the return value.
    EXPECT_THROW(geteilt.StartMitTeiler(1, ein, aus, teiler), int);
    // 004 reports no progress.
    monitor.Reset();
    MitMonitor<KastenFilter004> still(&monitor);
    // Since the callback is never reached, the run completes with the success value 1 and the
    // count stays at 0.
    EXPECT_EQ(still.StartMitTeiler(1, ein, aus, teiler), 1);
    EXPECT_EQ(monitor.done, 0);
}

}  // namespace
