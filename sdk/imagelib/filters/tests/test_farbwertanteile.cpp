// Chromaticity share transforms, logarithmic ratios and the colour-locus marking.
#include "core/i2matrix.h"
#include "filters/farbortmarkierung.h"
#include "filters/lutgeneratoren.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace filters_farbwertanteile
{

using Tripel = std::vector<int>;

// Runs a transform on three 1 x 1 planes. The transforms work in place, so the result is read from
// the same planes that carried the input. Values must fit into 16 bits, because they are cast on
// the way in.
Tripel Lauf(int (*f)(I2Matrix&, I2Matrix&, I2Matrix&, int), Tripel werte, int a)
{
    TestBild p1(1, 1, static_cast<std::uint16_t>(werte[0])), p2(1, 1, static_cast<std::uint16_t>(werte[1])),
        p3(1, 1, static_cast<std::uint16_t>(werte[2]));
    f(p1, p2, p3, a);
    return {p1(0, 0), p2(0, 0), p3(0, 0)};
}

TEST(Farbwertanteile, Tabellenfaelle)
{
    struct Fall
    {
        const char* name;
        int (*f)(I2Matrix&, I2Matrix&, I2Matrix&, int);
        Tripel ein;
        int a;
        Tripel aus;
    };
    // In the case Summe the samples add up to 90000, which the 16-bit plane stores as 90000 -
    // 65536 = 24464. The shares still come from the full sum: 1000 * 40000 / 90000 = 444 and 1000
    // * 20000 / 90000 = 222. In SummeZurueckNull a stored sum of 0 gives black whatever the shares
    // say.
    const Fall faelle[] = {
        {"Anteile", I2Matrix::BerechneFarbwertanteile, {100, 300, 600}, 1000, {100, 300, 600}},
        {"AnteileNull", I2Matrix::BerechneFarbwertanteile, {0, 0, 0}, 1000, {0, 0, 0}},
        {"AnteileZurueck", I2Matrix::BerechneRGBAusFarbwertanteilen, {100, 300, 600}, 1000, {100, 300, 600}},
        // f >= a: shares rescaled to a, g = 1, sum min(2a + G, a G).
        {"AnteileUeberA", I2Matrix::BerechneRGBAusFarbwertanteilen, {600, 50, 600}, 1000, {1000, 50, 1000}},
        {"Summe", I2Matrix::BerechneFarbwertanteileUndSumme, {40000, 30000, 20000}, 1000, {444, 24464, 222}},
        {"SummeZurueck", I2Matrix::BerechneRGBAusFarbwertanteilenUndSumme, {100, 1000, 600}, 1000, {100, 300, 600}},
        {"SummeZurueckNull", I2Matrix::BerechneRGBAusFarbwertanteilenUndSumme, {100, 0, 600}, 1000, {0, 0, 0}},
        {"RG", I2Matrix::BerechneFarbwertanteileRG, {300, 0, 700}, 1000, {300, 0, 0}},
        {"RGZurueckOhneZweitenAnteil", I2Matrix::BerechneRGBAusFarbwertanteilenRG, {300, 0, 0}, 1000, {600, 0, 1000}},
        {"RGZurueck", I2Matrix::BerechneRGBAusFarbwertanteilenRG, {200, 300, 300}, 1000, {200, 300, 500}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Lauf(f.f, f.ein, f.a), f.aus) << f.name;
}

TEST(Farbwertanteile, HinUndZurueckAufZufallsdaten)
{
    std::mt19937 z(4);
    const int a = 32767;
    for (int i = 0; i < 500; ++i)
    {
        // Adding 1 keeps every sample above zero, so neither the sum s nor the middle share can
        // vanish.
        const Tripel ein = {int(z() % 4000) + 1, int(z() % 4000) + 1, int(z() % 4000) + 1};
        const Tripel anteile = Lauf(I2Matrix::BerechneFarbwertanteile, ein, a);
        const int s = ein[0] + ein[1] + ein[2];
        // Only the outer planes become shares; the middle one keeps its sample, which the way back
        // needs to recover the scale.
        ASSERT_EQ(anteile, (Tripel{a * ein[0] / s, ein[1], a * ein[2] / s}));
        // The truncated third share g scales the sum: a relative error of about 1/g remains.
        const Tripel zurueck = Lauf(I2Matrix::BerechneRGBAusFarbwertanteilen, anteile, a);
        // The middle share is not stored, only implied by the other two. Both of those were
        // truncated, so g is too large by less than 2, and this gives the 2 / g in the bound
        // below. The constant 2 covers the truncation of the results.
        const double g = a - anteile[0] - anteile[2];
        for (int k : {0, 2})
            ASSERT_LE(std::abs(zurueck[k] - ein[k]), 2 + ein[k] * 2.0 / g) << i;
    }
}

TEST(Farbwertanteile, KleinereEbenenAendernNichts)
{
    TestBild p1(2, 3, 100), p2(2, 2, 300), p3(2, 3, 600);
    I2Matrix::BerechneFarbwertanteile(p1, p2, p3, 1000);
    EXPECT_EQ(p1(0, 0), 100);
    EXPECT_EQ(p3(1, 2), 600);
}

Tripel LogLauf(bool zurueck, Tripel werte, int a, int n)
{
    TestBild p1(1, 1, static_cast<std::uint16_t>(werte[0])), p2(1, 1, static_cast<std::uint16_t>(werte[1])),
        p3(1, 1, static_cast<std::uint16_t>(werte[2]));
    // Both directions overwrite their three planes, so one helper serves both.
    zurueck ? I2Matrix::BerechneRGBAusLogFarbdifferenzen(p1, p2, p3, a, n)
            : I2Matrix::BerechneLogFarbdifferenzen(p1, p2, p3, a, n);
    return {p1(0, 0), p2(0, 0), p3(0, 0)};
}

TEST(LogFarbdifferenzen, FormelUndGrenzen)
{
    const int n = 4096;
    std::vector<std::uint16_t> l(n);
    ErzeugeLogLut(n - 1, l.data());
    // a = 65535: k = 4; grey gives n in both ratio planes.
    EXPECT_EQ(LogLauf(false, {5000, 5000, 5000}, 65535, n), (Tripel{n, 5000 >> 4, n}));
    std::mt19937 z(6);
    for (int i = 0; i < 200; ++i)
    {
        const Tripel ein = {int(z() % 65536), int(z() % 65536), int(z() % 65536)};
        // Samples below 16 reduce to 0 and are raised to 1, so entry 0 of the logarithm table is
        // never used.
        auto q = [](int c) { return std::max(c >> 4, 1); };
        // The mask repeats what storing into a 16-bit plane does to the difference.
        const Tripel erwartet = {(l[q(ein[0])] + n - l[q(ein[1])]) & 0xffff, q(ein[1]), (l[q(ein[2])] + n - l[q(ein[1])]) & 0xffff};
        ASSERT_EQ(LogLauf(false, ein, 65535, n), erwartet);
        // Back: the values reduced to their upper bits, within the table's resolution.
        const Tripel zurueck = LogLauf(true, erwartet, 65535, n);
        // The lower four bits are lost: 5000 comes back as 312 << 4 = 4992, and 7 comes back as 16
        // because its reduced value was raised to 1.
        EXPECT_EQ(zurueck[1], q(ein[1]) << 4);
    }
    // a = 16384, n = 4096: k = 2, sample 16384 reduces to 4096, clamped to the last entry.
    const Tripel rand = LogLauf(false, {16384, 16384, 16384}, 16384, n);
    EXPECT_EQ(rand[0], n);
    // The clamp applies to the table index only; the middle plane stores the unclamped 16384 >> 2
    // = 4096.
    EXPECT_EQ(rand[1], 4096);
    // On the way back 4096 is limited to the last index 4095, so the result is 16380 and not the
    // original 16384.
    EXPECT_EQ(LogLauf(true, {n, 4096, n}, 16384, n)[1], 4095 << 2);
    // For a table size of 2 the planes stay as they were.
    EXPECT_EQ(LogLauf(false, {7, 8, 9}, 100, 2), (Tripel{7, 8, 9}));
}

TEST(Farbort, MarkierenUndZuruecknehmen)
{
    std::mt19937 z(8);
    TestEbenen ebenen(9, 11);
    // Samples stay below 1000, so the mark bit 0x4000 is clear in every pixel beforehand.
    for (int k = 0; k < 3; ++k)
        ebenen.ebene[k].Fuelle([&](int, int) { return int(z() % 1000); });
    // Pixel (0, 0) matches the reference 2 : 3 : 5 exactly, with shares of 200, 300 and 500
    // thousandths. Pixel (0, 1) has the same sum but misses by one thousandth, which a tolerance
    // of 0 must reject.
    ebenen.ebene[0](0, 0) = 200;
    ebenen.ebene[1](0, 0) = 300;
    ebenen.ebene[2](0, 0) = 500;
    ebenen.ebene[0](0, 1) = 201;
    ebenen.ebene[1](0, 1) = 300;
    ebenen.ebene[2](0, 1) = 499;
    const double ref[3] = {2.0, 3.0, 5.0};
    std::vector<std::uint16_t> vorher[3];
    for (int k = 0; k < 3; ++k)
        vorher[k] = ebenen.ebene[k].Werte();
    auto& p = ebenen.ebene;
    I2Matrix::MarkiereFarbort(p[0], p[1], p[2], ref, 0, 0x4000);
    EXPECT_EQ(p[0](0, 0), 200 ^ 0x4000);
    EXPECT_EQ(p[0](0, 1), 201); // 200.99.. thousandths truncate to 200, 299, 498
    // Removing the marks needs the same reference, tolerance and mask as setting them, and must
    // recognise the pixels although their first sample has been changed.
    I2Matrix::DemarkiereFarbort(p[0], p[1], p[2], ref, 0, 0x4000);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(p[k].Werte(), vorher[k]);
    I2Matrix::MarkiereFarbort(p[0], p[1], p[2], ref, 40, 0x4000);
    bool geaendert = false;
    for (int k = 0; k < 3; ++k)
        geaendert |= p[k].Werte() != vorher[k];
    EXPECT_TRUE(geaendert);
    I2Matrix::DemarkiereFarbort(p[0], p[1], p[2], ref, 40, 0x4000);
    // A mask of 0 changes no bits, even with a tolerance that takes in every share.
    I2Matrix::MarkiereFarbort(p[0], p[1], p[2], ref, 1000, 0);
    const double null[3] = {0, 0, 0};
    // A reference that sums to 0 has no shares, so nothing may be marked. The comparison below
    // covers this call, the zero mask and the round trip with tolerance 40 together.
    I2Matrix::MarkiereFarbort(p[0], p[1], p[2], null, 1000, 0x4000);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(p[k].Werte(), vorher[k]);
}

TEST(Farbort, BayerZellen)
{
    const double ref[3] = {1.0, 2.0, 1.0};
    for (int phase : {0, 1, 2, 3})
    {
        // X Y / Y Z positions per phase type; one cell matching (100, 200, 200, 100).
        static const int lage[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 0, 3, 1}, {3, 1, 2, 0}};
        TestBild bild(4, 6, 7);
        const int werte[4] = {100, 200, 200, 100};
        // Each entry of lage is a position in the 2 x 2 cell: half of it is the row and its parity
        // the column. For phase 1 the value 100 for X goes to position 1, which is pixel (2, 5).
        for (int i = 0; i < 4; ++i)
            bild(2 + lage[phase][i] / 2, 4 + lage[phase][i] % 2) = static_cast<std::uint16_t>(werte[i]);
        const auto vorher = bild.Werte();
        MarkiereFarbortBayer(phase, bild, ref, 0, 0x8000);
        // The marks sit on the main diagonal of the cell in every phase. For phase 0 these are the
        // X and Z samples, for phase 1 the two Y samples.
        EXPECT_EQ(bild(2, 4), vorher[2 * 6 + 4] ^ 0x8000) << phase;
        EXPECT_EQ(bild(3, 5), vorher[3 * 6 + 5] ^ 0x8000) << phase;
        // The other cells hold 7 throughout, a ratio of 1 : 1 : 1 that does not match 1 : 2 : 1.
        EXPECT_EQ(bild(0, 0), 7);
        DemarkiereFarbortBayer(phase, bild, ref, 0, 0x8000);
        EXPECT_EQ(bild.Werte(), vorher);
    }
    TestBild ungerade(3, 4, 100);
    // With an odd number of rows the image is left alone, even at the widest tolerance.
    MarkiereFarbortBayer(0, ungerade, ref, 1000, 0x8000);
    EXPECT_EQ(ungerade.Werte(), TestBild(3, 4, 100).Werte());
}

} // namespace
