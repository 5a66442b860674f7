/*
 * Checks the stepwise approach of four channel values to the neutral value 32768, and the copying
 * of a rectangular region from one 16-bit image into another. The region cases share one
 * parameterised test body, which rebuilds the expected target pixel by pixel. A refused copy must
 * leave the target as it was.
 */
#include "core/cbereich.h"
#include "core/i2matrix.h"
#include "core/kanalwerte.h"

#include <gtest/gtest.h>

#include <vector>

namespace core_kanalwerte {

TEST(KanalWerte, NaeherungSchrittMovesByTwoAndSnapsNearOne)
{
    KanalWerte k;
    k.wert[0] = 32771;
    k.wert[1] = 32765;
    k.wert[2] = 32770;
    k.wert[3] = 32766;
    k.NaeherungSchritt();
    // 32771 and 32765 are 3 away and move by 2; 32770 and 32766 land exactly on 32768. The
    // remaining distance of 1 is closed by the second step, not overshot, and then no channel
    // counts as set.
    EXPECT_EQ(k.wert[0], 32769);
    EXPECT_EQ(k.wert[1], 32767);
    EXPECT_EQ(k.wert[2], 32768);
    EXPECT_EQ(k.wert[3], 32768);
    EXPECT_TRUE(k.IstGesetzt());
    k.NaeherungSchritt();
    EXPECT_FALSE(k.IstGesetzt());
}

TEST(KanalWerte, IstGesetztByAnySingleChannel)
{
    EXPECT_FALSE(KanalWerte().IstGesetzt());
    for (int i = 0; i < 4; ++i) {
        KanalWerte k;
        k.wert[i] = 32767;
        EXPECT_TRUE(k.IstGesetzt()) << i;
    }
}

// The region corners are inclusive; zeile and spalte give the target position of its first pixel.
struct EinfuegenFall
{
    const char* name;
    int erste_zeile, erste_spalte, letzte_zeile, letzte_spalte;
    int zeile, spalte;
    int erwartet;
};

class BereichEinfuegen : public ::testing::TestWithParam<EinfuegenFall>
{
};

TEST_P(BereichEinfuegen, CopiesOnlyAFittingRegion)
{
    const EinfuegenFall& f = GetParam();
    // Source values start at 100, so none can be mistaken for the target fill 7.
    std::vector<std::uint16_t> q(5 * 6), z(4 * 7, 7);
    for (std::size_t i = 0; i < q.size(); ++i)
        q[i] = static_cast<std::uint16_t>(100 + i);
    I2Matrix quelle{5, 6, q.data()};
    I2Matrix bild{4, 7, z.data()};
    CBereich b;
    b.firstRow = f.erste_zeile;
    b.firstColumn = f.erste_spalte;
    b.lastRow = f.letzte_zeile;
    b.lastColumn = f.letzte_spalte;
    const std::vector<std::uint16_t> vorher = z;
    ASSERT_EQ(b.BereichEinfuegenI2(quelle, f.zeile, f.spalte, bild), f.erwartet);
    if (f.erwartet != 0) {
        EXPECT_EQ(z, vorher);
        return;
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) {
            // Maps a target pixel back to the source. In "Fits", target (1, 3) comes from source
            // (1, 2), which holds 100 + 8 = 108.
            const int rq = r - f.zeile + f.erste_zeile, cq = c - f.spalte + f.erste_spalte;
            const bool innen = rq >= f.erste_zeile && rq <= f.letzte_zeile && cq >= f.erste_spalte &&
                               cq <= f.letzte_spalte;
            EXPECT_EQ(z[r * 7 + c], innen ? q[rq * 6 + cq] : 7) << r << "," << c;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, BereichEinfuegen,
    ::testing::Values(EinfuegenFall{"Fits", 1, 2, 3, 4, 1, 3, 0}, EinfuegenFall{"WholeImageEdge", 0, 0, 3, 5, 0, 1, 0},
                      EinfuegenFall{"NegativeOffset", 1, 2, 3, 4, -1, 3, -1},
                      EinfuegenFall{"NegativeRegion", -1, 2, 1, 4, 0, 0, -1},
                      EinfuegenFall{"EmptyRegion", 2, 2, 1, 4, 0, 0, -1},
                      EinfuegenFall{"BeyondSource", 3, 2, 5, 4, 0, 0, -1},
                      EinfuegenFall{"BeyondImage", 0, 0, 2, 2, 2, 5, -1}),
    [](const ::testing::TestParamInfo<EinfuegenFall>& i) { return std::string(i.param.name); });

}  // namespace
