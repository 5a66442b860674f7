// Look-up tables and tone curves through the general-algorithms facade.
#include "general/bildalgorithmeninterface1.h"

#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace general_fassade_lut
{

using Lut = std::vector<std::uint16_t>;

// A table for maximum m needs m + 1 entries because index m itself is read. The entries are 16
// bits wide, so the identity holds for m up to 65535.
Lut Identitaet(int m)
{
    Lut lut(static_cast<std::size_t>(m) + 1);
    std::iota(lut.begin(), lut.end(), std::uint16_t{0});
    return lut;
}

// Sets kind, extra knees and the doubles of a LUT block.
void SetzeLutBlock(BildAlgorithmenInterface1& fassade, int id, int art, int knie, std::vector<double> werte)
{
    const int ints[2] = {art, knie};
    // SetzePrm receives a bare pointer without a length, so the vector is brought to 40 doubles:
    // short lists gain zeros, longer ones are cut. It is a by-value copy, and the caller's vector
    // keeps its size.
    werte.resize(40, 0.0);
    fassade.SetzePrm(id, ints, werte.data());
}

TEST(FassadeLut, ApplyingUsesEntryMAboveTheTableAndLogs)
{
    BildAlgorithmenInterface1 fassade;
    Lut lut = Identitaet(100);
    for (auto& v : lut)
        v = static_cast<std::uint16_t>(2 * v);
    TestEbenen ebenen(2, 3, 50);
    // 101 is the first value beyond the table and 60000 lies far beyond it. Both must read entry
    // 100, which holds 200.
    ebenen.ebene[1](0, 0) = 101;
    ebenen.ebene[2](1, 2) = 60000;
    EXPECT_EQ(fassade.LookUpTransformation2(100, lut.data(), &ebenen.matrizen), 0);
    EXPECT_EQ(ebenen.ebene[0].Werte(), TestBild(2, 3, 100).Werte());
    EXPECT_EQ(ebenen.ebene[1](0, 0), 200);
    EXPECT_EQ(ebenen.ebene[2](1, 2), 200);
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "LookUpTransformation2"}));
    TestBild bild(2, 2, 500);
    EXPECT_EQ(fassade.LookUpTransformation2Streifen(100, lut.data(), &bild.bild, 1), 0);
    EXPECT_EQ(bild.Werte(), TestBild(2, 2, 200).Werte());
    // The inverse of doubling halves (upward search).
    TestBild doppelt(1, 2, 60);
    EXPECT_EQ(fassade.LookUpTransformation2StreifenInvers(100, lut.data(), &doppelt.bild, 0), 0);
    // Entry 30 holds 60, so the search for 60 ends at index 30.
    EXPECT_EQ(doppelt.Werte(), TestBild(1, 2, 30).Werte());
    TestBild unberuehrt(1, 2, 60);
    // A negative maximum is refused with 1 before any pixel changes.
    EXPECT_EQ(fassade.LookUpTransformation2Streifen(-1, lut.data(), &unberuehrt.bild, 0), 1);
    EXPECT_EQ(fassade.LookUpTransformation2Invers(-1, lut.data(), &ebenen.matrizen), 1);
    EXPECT_EQ(unberuehrt.Werte(), TestBild(1, 2, 60).Werte());
}

TEST(FassadeLut, BlockSelectorsAndKinds)
{
    BildAlgorithmenInterface1 fassade;
    const int m = 16383;
    Lut lut(m + 1, 7);
    // No block has been set yet, so this pins the defaults of block 1400: they produce the
    // identity.
    EXPECT_EQ(fassade.ErzeugeLutAusPrm(m, lut.data(), 0), 0);
    EXPECT_EQ(lut, Identitaet(m));
    SetzeLutBlock(fassade, 1400, 17, 0, {});
    Lut vorher(m + 1, 9), unveraendert = vorher;
    // Kind 17 is unknown: the call answers 1 and the 9s in the target remain.
    EXPECT_EQ(fassade.ErzeugeLutAusPrm(m, unveraendert.data(), 0), 1);
    EXPECT_EQ(unveraendert, vorher);
    // Selectors 1 to 3 read blocks 1401 to 1403, anything else block 1400.
    SetzeLutBlock(fassade, 1400, 3, 0, {});
    SetzeLutBlock(fassade, 1402, 4, 0, {});
    Lut logarithmus(m + 1), exponent(m + 1);
    fassade.LutLog(m, logarithmus.data());
    fassade.LutExp(m, exponent.data());
    // The next three calls reuse lut, and each expects a curve unlike the one before, so a call
    // that wrote nothing would be noticed. Selector 2 reads kind 4 from block 1402, 7 falls back
    // to kind 3 in block 1400, and 1 meets the unset block 1401.
    EXPECT_EQ(fassade.ErzeugeLutAusPrm(m, lut.data(), 2), 0);
    EXPECT_EQ(lut, logarithmus);
    EXPECT_EQ(fassade.ErzeugeLutAusPrm(m, lut.data(), 7), 0);
    EXPECT_EQ(lut, exponent);
    EXPECT_EQ(fassade.ErzeugeLutAusPrm(m, lut.data(), 1), 0);
    EXPECT_EQ(lut, Identitaet(m));
    EXPECT_EQ(fassade.ErzeugeLutAusPrm(-1, lut.data(), 2), 1);
}

TEST(FassadeLut, CurveKindsKeepTheirShapes)
{
    BildAlgorithmenInterface1 fassade;
    const int m = 16383;
    // Kind 6 with A = 0.5, B = 1.2: drawn through (M/2, 0.6 M), cut back to the diagonal.
    SetzeLutBlock(fassade, 1401, 6, 0, {0, 0, 0, 0.5, 1.2, 0.2, 1.0, 3.0});
    Lut lut(m + 1);
    ASSERT_EQ(fassade.ErzeugeLutAusPrm(m, lut.data(), 1), 0);
    // At M/2 the drawn curve would reach 1.2 * 0.5 = 0.6 M, above the diagonal. The cut holds each
    // entry at or below its own index.
    for (int i = 0; i <= m; ++i)
        ASSERT_LE(lut[i], i) << i;
    EXPECT_EQ(lut[m], m);
    // Kind 11 never falls.
    const double kurve[5] = {0.3, 1.0, 3.0, 0.1, 4.0};
    ASSERT_EQ(fassade.LutSKurveMonoton(m, kurve, lut.data()), 0);
    for (int i = 1; i <= m; ++i)
        ASSERT_GE(lut[i], lut[i - 1]) << i;
    // Kinds 6 and 8 with 16 entries or fewer give the identity.
    Lut klein(16, 3);
    // Maximum 15 means 16 entries, the largest size that still counts as too small. The curve
    // numbers are ignored, and the 3s must give way to the identity.
    EXPECT_EQ(fassade.LutSKurveUnten(15, kurve, klein.data()), 0);
    EXPECT_EQ(klein, Identitaet(15));
}

TEST(FassadeLut, ChainsReadAtMostTenExtraKnees)
{
    BildAlgorithmenInterface1 fassade;
    const int m = 4095;
    std::vector<double> werte = {0, 0, 0, 0.05, 1.0, 1.0, 1.0, 1.0};
    // Each extra knee adds three doubles after the eight basic ones. Ten knees end at 8 + 3 * 10 =
    // 38, within the block of 40; eleven would need 41.
    for (int j = 0; j < 11; ++j)
        werte.insert(werte.end(), {0.08 * (j + 1), 1.0 - 0.01 * j, 1.0});
    werte.resize(40);
    for (int art : {9, 10})
    {
        SetzeLutBlock(fassade, 1403, art, 10, werte);
        Lut zehn(m + 1), fuenfzig(m + 1);
        ASSERT_EQ(fassade.ErzeugeLutAusPrm(m, zehn.data(), 3), 0);
        // The two blocks differ in nothing but the knee count. Equal tables show that 50 is
        // treated as 10, which keeps the reads inside the 40 doubles.
        SetzeLutBlock(fassade, 1403, art, 50, werte);
        ASSERT_EQ(fassade.ErzeugeLutAusPrm(m, fuenfzig.data(), 3), 0);
        EXPECT_EQ(zehn, fuenfzig) << art;
        // A table entry above m could not serve as an index into another table of the same size.
        for (int i = 0; i <= m; ++i)
            ASSERT_LE(zehn[i], m) << art << " " << i;
    }
}

TEST(FassadeLut, SrgbDomainCurveComposesTheTables)
{
    BildAlgorithmenInterface1 fassade;
    const int m = 4095;
    const std::vector<double> werte = {0, 0, 0, 0.4, 1.0, 2.0, 0.5, 2.0};
    SetzeLutBlock(fassade, 1400, 12, 0, werte);
    Lut lut(m + 1), kurve(m + 1), srgb(m + 1), invers(m + 1);
    ASSERT_EQ(fassade.ErzeugeLutAusPrm(m, lut.data(), 0), 0);
    // Skips the first three doubles of the block, so the direct call gets the same curve numbers
    // that kind 12 takes from it.
    fassade.LutSKurveBegrenzt(m, werte.data() + 3, kurve.data());
    fassade.LutSrgb(m, srgb.data(), 0.0);
    fassade.LutInvertieren(m, srgb.data(), invers.data());
    // Read from the inside out: i is encoded to sRGB, passed through the curve and then decoded.
    // Each stage indexes the next, so its values have to stay within 0 to m.
    for (int i = 0; i <= m; ++i)
        ASSERT_EQ(lut[i], invers[kurve[srgb[i]]]) << i;
    // Kinds 5 and 12 need M <= 65535.
    Lut gross(70001, 5);
    // Block 1400 still holds kind 12 here and is switched to kind 5 afterwards. Both calls must
    // leave the fill value 5 in the whole table.
    EXPECT_EQ(fassade.ErzeugeLutAusPrm(70000, gross.data(), 0), 1);
    SetzeLutBlock(fassade, 1400, 5, 0, werte);
    EXPECT_EQ(fassade.ErzeugeLutAusPrm(70000, gross.data(), 0), 1);
    EXPECT_EQ(gross, Lut(70001, 5));
}

TEST(FassadeLut, InversionStretchLogAndSizes)
{
    BildAlgorithmenInterface1 fassade;
    const int m = 1000;
    Lut invers(m + 1);
    // The temporary identity table lives until the end of this full statement, long enough for the
    // call to read it.
    EXPECT_EQ(fassade.LutInvertieren(m, Identitaet(m).data(), invers.data()), 0);
    EXPECT_EQ(invers, Identitaet(m));
    Lut lut = Identitaet(m);
    EXPECT_EQ(fassade.LutBereichAnpassen(100, m, m, lut.data()), 0);
    // Entries below the lower bound 100 drop to 0, while the top entry stays at m.
    EXPECT_EQ(Lut(lut.begin(), lut.begin() + 100), Lut(100, 0));
    EXPECT_EQ(lut[m], m);
    Lut vorher = lut;
    // Equal bounds leave no width to stretch over, so the call answers 1 and keeps the table.
    EXPECT_EQ(fassade.LutBereichAnpassen(500, 500, m, lut.data()), 1);
    EXPECT_EQ(lut, vorher);
    EXPECT_EQ(fassade.LutLog(m, lut.data()), 0);
    EXPECT_EQ(lut[0], 0);
    EXPECT_EQ(lut[m], m);
    Lut zwei(2, 4);
    EXPECT_EQ(fassade.LutExp(1, zwei.data()), 1);
    EXPECT_EQ(zwei, Lut(2, 4));
    EXPECT_EQ(fassade.LutIdentitaet(-1, zwei.data(), 0), 1);
    EXPECT_EQ(zwei, Lut(2, 4));
    struct Fall
    {
        int art, ein, aus;
    };
    // Kind 13 maps the full range down to 255, kinds 14 and 16 map 255 up to it, and the others
    // keep m on both sides.
    for (Fall f : {Fall{13, m, 255}, Fall{14, 255, m}, Fall{16, 255, m}, Fall{5, m, m}, Fall{0, m, m}})
    {
        // Reset in each round, so that sizes from the previous kind cannot satisfy the check.
        int ein = 0, aus = 0;
        EXPECT_EQ(fassade.LutGroessen(m, f.art, &ein, &aus), 0);
        EXPECT_EQ(ein, f.ein) << f.art;
        EXPECT_EQ(aus, f.aus) << f.art;
    }
}

} // namespace
