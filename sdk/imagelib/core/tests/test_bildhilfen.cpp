// The pixel-wise image helpers.
#include "core/bildhilfen.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <random>

namespace core_bildhilfen
{

// A first argument of 0 makes the image's own maximum the reference, so 1000 turns into 0 and 0
// into 1000. With 100 as the reference, 200 would give -100 and is held at 0.
TEST(BildHilfen, Komplement)
{
    TestBild bild(2, 3);
    bild.Fuelle([](int r, int c) { return (r * 3 + c) * 200; });  // 0 .. 1000
    TestBild kopie = bild;
    EXPECT_EQ(BildKomplement(0, &bild.bild), 1);
    EXPECT_EQ(bild(1, 2), 0);
    EXPECT_EQ(bild(0, 0), 1000);
    EXPECT_EQ(bild(0, 1), 800);
    EXPECT_EQ(BildKomplement(100, &kopie.bild), 1);
    EXPECT_EQ(kopie(0, 0), 100);
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(kopie.pixel[i], 0);
    // An image without pixels is a success here, whereas BildMaximum answers -1 for one.
    TestBild leer(0, 0);
    EXPECT_EQ(BildKomplement(0, &leer.bild), 1);
}

TEST(BildHilfen, SummeProduktDifferenzMittelungMaximum)
{
    TestBild a(1, 4), b(1, 4);
    const int av[4] = {1, 300, 65535, 7}, bv[4] = {2, 300, 2, 9};
    for (int i = 0; i < 4; ++i)
        a(0, i) = static_cast<std::uint16_t>(av[i]), b(0, i) = static_cast<std::uint16_t>(bv[i]);
    int max = 0;
    EXPECT_EQ(BildMaximum(&a.bild, &max), 0);
    EXPECT_EQ(max, 65535);
    TestBild leer(0, 3);
    EXPECT_EQ(BildMaximum(&leer.bild, &max), -1);

    // The result replaces the second operand, so each helper starts from a fresh copy of b.
    TestBild s = b;
    EXPECT_EQ(BildSummeBegrenzt(1, &a.bild, &s.bild), -1);
    EXPECT_EQ(s.Werte(), b.Werte());
    EXPECT_EQ(BildSummeBegrenzt(500, &a.bild, &s.bild), 0);
    // The raw sums are 3, 600, 65537 and 16. Cut to 16 bits before the limit is applied, the third
    // would be 1 instead of 500.
    EXPECT_EQ(s.Werte(), (std::vector<std::uint16_t>{3, 500, 500, 16}));

    TestBild p = b;
    EXPECT_EQ(BildProdukt(&a.bild, &p.bild), 0);
    // Products keep their low 16 bits: 90000 becomes 24464 and 131070 becomes 65534.
    EXPECT_EQ(p.Werte(), (std::vector<std::uint16_t>{2, static_cast<std::uint16_t>(90000), 65534, 63}));

    TestBild d = b;
    EXPECT_EQ(BildDifferenzAbsolut(&a.bild, &d.bild), 0);
    EXPECT_EQ(d.Werte(), (std::vector<std::uint16_t>{1, 0, 65533, 2}));

    TestBild m = b;
    EXPECT_EQ(BildMittelung(&a.bild, &m.bild), 0);
    // Halves are dropped, so (1 + 2) / 2 is 1. The sum 65537 needs more than 16 bits to give
    // 32768.
    EXPECT_EQ(m.Werte(), (std::vector<std::uint16_t>{1, 300, 32768, 8}));

    // Five columns against four: a size mismatch is refused before anything is written, so the 4s
    // must survive all six calls.
    TestBild falsch(1, 5, 4);
    EXPECT_EQ(BildSummeBegrenzt(10, &a.bild, &falsch.bild), -1);
    EXPECT_EQ(BildProdukt(&a.bild, &falsch.bild), -1);
    EXPECT_EQ(BildDifferenzAbsolut(&a.bild, &falsch.bild), -1);
    EXPECT_EQ(BildMittelung(&a.bild, &falsch.bild), -1);
    EXPECT_EQ(BildProduktShift(1, &a.bild, &falsch.bild), -1);
    EXPECT_EQ(BildFaktorMitOffset(10, 0, &falsch.bild, &a.bild), -1);
    EXPECT_EQ(falsch.Werte(), TestBild(1, 5, 4).Werte());
}

TEST(BildHilfen, ProduktShiftUndFaktorMitOffset)
{
    TestBild a(1, 3), b(1, 3);
    a(0, 0) = 100, b(0, 0) = 30;
    a(0, 1) = 65535, b(0, 1) = 65535;  // product above 2^31: negative when read signed
    a(0, 2) = 5, b(0, 2) = 3;
    TestBild x = b;
    // A negative shift acts as 0, and further down 40 acts as 31.
    EXPECT_EQ(BildProduktShift(-3, &a.bild, &x.bild), 0);
    EXPECT_EQ(x(0, 0), 3000);
    EXPECT_EQ(x(0, 2), 15);
    // 65535 * 65535 is 4294836225, which read as signed 32 bits is -131071. Shifted by 31 it is
    // -1, stored as 65535; shifted by 4 it is -8192, stored as 57344.
    const std::int32_t negativ = static_cast<std::int32_t>(65535u * 65535u);
    TestBild y = b;
    EXPECT_EQ(BildProduktShift(40, &a.bild, &y.bild), 0);
    TestBild z = b;
    EXPECT_EQ(BildProduktShift(31, &a.bild, &z.bild), 0);
    EXPECT_EQ(y.Werte(), z.Werte());
    EXPECT_EQ(z(0, 1), static_cast<std::uint16_t>(negativ >> 31));
    EXPECT_EQ(z(0, 0), 0);
    TestBild w = b;
    EXPECT_EQ(BildProduktShift(4, &a.bild, &w.bild), 0);
    EXPECT_EQ(w(0, 1), static_cast<std::uint16_t>(negativ >> 4));

    // a = 2, b = offset - 10 gives offset - 20, 0 when negative; clipped to max.
    for (int offset : {1000, 15, 0})
    {
        TestBild f(1, 2, 2), g(1, 2);
        g(0, 0) = static_cast<std::uint16_t>(std::max(offset - 10, 0));
        g(0, 1) = 60000;
        EXPECT_EQ(BildFaktorMitOffset(16383, offset, &f.bild, &g.bild), 0);
        // The rule is a * (b - offset) + offset, written over the first image. Offset 1000 gives 2
        // * (990 - 1000) + 1000 = 980, and offset 15 gives -5, held at 0.
        EXPECT_EQ(f(0, 0), offset >= 10 ? std::max(offset - 20, 0) : std::min(2 * (0 - offset) + offset, 16383));
        EXPECT_EQ(f(0, 1), 16383);
    }
}

TEST(BildHilfen, ZufallsdatenWieEinzelnBerechnet)
{
    std::mt19937 zufall(7);
    TestBild a(37, 53), b(37, 53);
    for (auto& p : a.pixel)
        p = static_cast<std::uint16_t>(zufall());
    for (auto& p : b.pixel)
        p = static_cast<std::uint16_t>(zufall());
    for (int s : {0, 3, 17, 31})
    {
        TestBild x = b;
        ASSERT_EQ(BildProduktShift(s, &a.bild, &x.bild), 0);
        for (std::size_t i = 0; i + 1 < a.pixel.size(); ++i)
        {
            const std::int64_t p = static_cast<std::int64_t>(a.pixel[i]) * b.pixel[i];
            // Products from 2^31 upwards wrap to negative, as in 50000 * 50000 = 2500000000, which
            // becomes -1794967296.
            const std::int64_t signiert = p >= (std::int64_t{1} << 31) ? p - (std::int64_t{1} << 32) : p;
            ASSERT_EQ(x.pixel[i], static_cast<std::uint16_t>(signiert >> s)) << i;
        }
    }
}

}  // namespace
