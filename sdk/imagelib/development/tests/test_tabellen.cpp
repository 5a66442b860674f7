// The damping curve and the square-root tables.
#include "core/daempfungslut000.h"
#include "development/wurzelluts000.h"

#include <gtest/gtest.h>

#include <array>

namespace development_tabellen
{

TEST(DaempfungsLut000, IdentitaetUndKurve)
{
    // Erzeuge(n) fills n + 1 entries, so index n itself is readable; the loops below run to i <= n
    // for that reason. At 16 the curve is the identity, at 256 it bends.
    DaempfungsLut000 lut;
    EXPECT_EQ(lut.Anzahl(), 0);
    EXPECT_EQ(lut.Tabelle(), nullptr);
    ASSERT_EQ(lut.Erzeuge(16), 0);
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(lut.Tabelle()[i], i);
    ASSERT_EQ(lut.Erzeuge(256), 0);
    const std::uint16_t* t = lut.Tabelle();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[32], 8);
    EXPECT_EQ(t[256], 256);
    for (int i = 0; i <= 256; ++i)
    {
        EXPECT_LE(t[i], i);
        if (i > 0)
        {
            EXPECT_GE(t[i], t[i - 1]) << i;
        }
    }
    EXPECT_LT(t[16], 4);  // small values are suppressed
    // Same size: no rebuild, the pointer stays; another size rebuilds.
    ASSERT_EQ(lut.Aktualisiere(256), 0);
    // t is compared before the call with 4096 below: that call rebuilds the table, so t must not
    // be read after it.
    EXPECT_EQ(lut.Tabelle(), t);
    ASSERT_EQ(lut.Aktualisiere(4096), 0);
    EXPECT_EQ(lut.Anzahl(), 4096);
    EXPECT_EQ(lut.Tabelle()[4096], 4096);
    // A negative count is accepted with status 0 and kept as the count.
    ASSERT_EQ(lut.Erzeuge(-5), 0);
    EXPECT_EQ(lut.Anzahl(), -5);
}

TEST(WurzelLuts000, TabellenUndAktualisierung)
{
    WurzelLuts000 luts;
    EXPECT_EQ(luts.Maximum(), 16383);
    EXPECT_EQ(luts.WurzelTabelle(), nullptr);
    // The expected values fit a root scaled to 64 at the threshold 256: 64 * sqrt(16383 / 256) is
    // about 511.98, stored as 512. The gain stays at 64 below the threshold and then falls: 64 *
    // sqrt(256 / 1024) = 32.
    ASSERT_EQ(luts.Erzeuge(256, 6, 6, 16383), 0);
    const std::uint16_t* wurzel = luts.WurzelTabelle();
    const std::uint16_t* gewinn = luts.VerstaerkungsTabelle();
    EXPECT_EQ(wurzel[256], 64);
    EXPECT_EQ(wurzel[16383], 512);
    EXPECT_EQ(wurzel[0], 0);
    EXPECT_EQ(gewinn[0], 64);
    EXPECT_EQ(gewinn[255], 64);
    EXPECT_EQ(gewinn[1024], 32);
    EXPECT_EQ(gewinn[16383], 8);
    ASSERT_EQ(luts.Aktualisiere(256, 6, 6, 16383), 0);
    EXPECT_EQ(luts.WurzelTabelle(), wurzel);
    EXPECT_EQ(luts.VerstaerkungsTabelle(), gewinn);
    // Arguments the formulas cannot take keep tables and values.
    for (auto [t, s1, s2, n] : {std::array<int, 4>{0, 6, 6, 100}, {1, 16, 6, 100}, {1, 6, -1, 100}, {1, 6, 6, 65536},
                                {1, 6, 6, -1}})
    {
        // Status 1 means refused; the pointers and the values from the first successful call must
        // survive it.
        EXPECT_EQ(luts.Erzeuge(t, s1, s2, n), 1);
        EXPECT_EQ(luts.WurzelTabelle(), wurzel);
        EXPECT_EQ(luts.Schwelle(), 256);
        EXPECT_EQ(luts.Maximum(), 16383);
    }
    // These values sit at the edge of the accepted range: 15, 0 and 65535 pass here, while 16, -1
    // and 65536 are refused above.
    ASSERT_EQ(luts.Aktualisiere(1, 15, 0, 65535), 0);
    EXPECT_EQ(luts.Shift1(), 15);
    EXPECT_EQ(luts.Shift2(), 0);
    EXPECT_EQ(luts.VerstaerkungsTabelle()[4], 1);  // 1 * 1 / 2 rounded
}

}  // namespace
