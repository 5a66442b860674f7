/*
 * Checks the unmixing of line-summed Bayer samples, from single kernels up to whole images. The
 * colour tests build a mosaic whose unmixed result is known in closed form, n times each colour,
 * and run it through the Bayer and plane operations in all four phases. The column tests check the
 * step table that moves blocks off listed columns, then the operations that take such a list. The
 * refusal tests fill the outputs with 7 and expect a return of 1 with that fill intact. Each test
 * sets the factor, and the column list where it has one, before it calls an operation.
 */
#include "core/i2matrix.h"
#include "development/bmbinning.h"
#include "entwicklungstest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace development_binning {

// Colour at (y, x) of a mosaic with red at (p / 2, p % 2): 0 red, 1 green, 2 blue.
int Farbe(int p, int y, int x)
{
    // The phase bits flip row and column parity, so red lands at (0, 0) of the flipped grid. With
    // p = 2, (1, 0) is red, (0, 1) is blue and the other two sites are green.
    const int ry = (y & 1) ^ (p >> 1), rx = (x & 1) ^ (p & 1);
    return ry == 0 && rx == 0 ? 0 : (ry == 1 && rx == 1 ? 2 : 1);
}

// A constant colour binned on the sensor by summing n lines of each column.
Mosaik SummiertesMosaik(int rows, int columns, int p, int n, const int farbe[3])
{
    // Lines of a column alternate between two colours, so an odd n adds k + 1 of the site's own
    // and k of the other. With n = 3, red 100 and green 200, a red site holds 2 x 100 + 200 = 400
    // and the green one below it 500. Row y + 1 is used for its parity only, so the last row needs
    // no special case.
    Mosaik m(rows, columns);
    const int k = n / 2;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            m.at(y, x) = static_cast<std::uint16_t>((k + 1) * farbe[Farbe(p, y, x)] + k * farbe[Farbe(p, y + 1, x)]);
    return m;
}

TEST(BMBinning, KernelsOnFlatFieldsAndMixedSamples)
{
    BMBinning b;
    b.SetzeBinning(3);
    std::uint16_t o, u;
    // Equal sums stay as they are, since the weights k + 1 and -k add up to 1: 2 x 10 - 10 = 10.
    b.EntmischePaar(10, 10, o, u);
    EXPECT_EQ(o, 10);
    EXPECT_EQ(u, 10);
    const int R = 100, G = 40;
    // The sums are 240 and 180; 2 x 240 - 180 = 300 = 3 R and 2 x 180 - 240 = 120 = 3 G.
    b.EntmischePaar(2 * R + G, 2 * G + R, o, u);
    EXPECT_EQ(o, 3 * R);
    EXPECT_EQ(u, 3 * G);
    int g, bl, r;
    b.EntmischeDreiFarben(10, 10, 10, 10, g, bl, r);
    // 9 is 3 x (10 / 3) in integer division; the sums of 7 n below divide evenly and come back
    // whole.
    EXPECT_EQ(std::vector<int>({g, bl, r}), std::vector<int>({9, 9, 9}));
    for (int n : {5, 7, 9, 11, 15}) {
        b.SetzeBinning(n);
        b.EntmischeDreiFarben(7 * n, 7 * n, 7 * n, 7 * n, g, bl, r);
        EXPECT_EQ(std::vector<int>({g, bl, r}), std::vector<int>({7 * n, 7 * n, 7 * n})) << n;
    }
    b.SetzeBinning(4);
    b.EntmischeDreiFarben(1000, 2000, 3000, 4000, g, bl, r);
    // With factor 4 the expected result is the same for all three colours although the four inputs
    // differ.
    EXPECT_EQ(std::vector<int>({g, bl, r}), std::vector<int>({16, 16, 16}));
    b.SetzeBinning(200);
    b.EntmischeDreiFarben(0, 0, 0, 0, g, bl, r);
    EXPECT_EQ(g, 0x3fff);
    b.SetzeBinning(3);
    // Both ends of the range are hit: 2 x 0 - 60000 is cut to 0 and 2 x 60000 - 0 to 0x3fff.
    b.EntmischePaar(0, 60000, o, u);
    EXPECT_EQ(o, 0);
    EXPECT_EQ(u, 0x3fff);
}

struct Ebenen
{
    // The fill of 7 shows whether a refused call left the planes alone. The operations take the
    // planes in this order: blue, green, red.
    Ebenen(int rows, int columns) : blau(rows, columns, 7), gruen(rows, columns, 7), rot(rows, columns, 7) {}
    Mosaik blau, gruen, rot;
};

std::string PhaseName(const ::testing::TestParamInfo<int>& i)
{
    // Test names may hold only letters and digits, so the phase is appended without a separator.
    return "Phase" + std::to_string(i.param);
}

class BinningFarbe : public ::testing::TestWithParam<int>
{
};

// Summed lines of one colour (R, G, B) unmix to n R, n G, n B through every operation.
TEST_P(BinningFarbe, ConstantColourUnmixesToNTimesItsColour)
{
    const int p = GetParam(), n = 3;
    const int farbe[3] = {100, 200, 300};
    const Mosaik ein = SummiertesMosaik(8, 60, p, n, farbe);
    BMBinning b;
    b.SetzeBinning(n);

    // ASSERT_EQ returns from the lambda only, so after a mismatch the test still goes on to the
    // next operation. The expected colour uses the phase of the input, which the output must keep.
    auto pruefeBayer = [&](const Mosaik& aus, const std::string& was) {
        for (int y = 0; y < aus.bild.rows; ++y)
            for (int x = 0; x < aus.bild.columns; ++x)
                ASSERT_EQ(aus.daten[y * aus.bild.columns + x], n * farbe[Farbe(p, y, x)]) << was << " " << y << "," << x;
    };
    auto pruefeEbenen = [&](const Ebenen& e, const std::string& was) {
        for (std::size_t i = 0; i < e.blau.daten.size(); ++i) {
            ASSERT_EQ(e.rot.daten[i], n * farbe[0]) << was << " " << i;
            ASSERT_EQ(e.gruen.daten[i], n * farbe[1]) << was << " " << i;
            ASSERT_EQ(e.blau.daten[i], n * farbe[2]) << was << " " << i;
        }
    };

    Mosaik bayer(8, 9);
    ASSERT_EQ(b.BinningBayer(ein.bild, bayer.bild, p), 0);
    pruefeBayer(bayer, "BinningBayer");
    // Rows are unmixed in pairs; here the seventh row has no partner in the output and must still
    // come out as n times its colour.
    Mosaik bayerUngerade(7, 9);
    ASSERT_EQ(b.BinningBayer(ein.bild, bayerUngerade.bild, p), 0);
    pruefeBayer(bayerUngerade, "BinningBayer odd");
    for (int modus = 1; modus <= 3; ++modus) {
        // Each mode must give the same result on constant colours. The last one, 3, stays set for
        // the plane operations after the loop.
        b.entmischungsModus = modus;
        Mosaik aus(8, 8);
        ASSERT_EQ(b.EntmischungBayer(ein.bild, aus.bild, p), 0);
        pruefeBayer(aus, "EntmischungBayer " + std::to_string(modus));
    }
    // Binning by 3 turns the 60 columns into 10 blocks of 6, hence 10 columns for BinningRGBBlock;
    // EntmischungRGB keeps the full width of 60.
    Ebenen block(8, 10), rgb(8, 10), voll(8, 60);
    ASSERT_EQ(b.BinningRGBBlock(ein.bild, block.blau.bild, block.gruen.bild, block.rot.bild, p), 0);
    pruefeEbenen(block, "BinningRGBBlock");
    ASSERT_EQ(b.BinningRGB(ein.bild, rgb.blau.bild, rgb.gruen.bild, rgb.rot.bild, p), 0);
    pruefeEbenen(rgb, "BinningRGB");
    ASSERT_EQ(b.EntmischungRGB(ein.bild, voll.blau.bild, voll.gruen.bild, voll.rot.bild, p), 0);
    pruefeEbenen(voll, "EntmischungRGB");
}

INSTANTIATE_TEST_SUITE_P(AllePhasen, BinningFarbe, ::testing::Values(0, 1, 2, 3), PhaseName);

struct TabellenFall
{
    // The two numbers are the expected steps at table entries 2 and 3; every other entry must be
    // 6, the block width 2 x 3.
    const char* name;
    std::vector<std::int32_t> spalten;
    int eintrag2, eintrag3;
};

class Schritttabelle : public ::testing::TestWithParam<TabellenFall>
{
};

TEST_P(Schritttabelle, BlocksStepAroundListedColumns)
{
    // A step leads from the previous block to its own, so block 2 normally starts at 6 + 6 = 12.
    // Listing column 12 or 13 makes it 6 + 8 = 14, and the next step of 4 returns to 18. With 12
    // and 14 listed the block goes on to 16, and 2 remains. Listed columns of block 0 or of the
    // last block, 2221, change nothing.
    const TabellenFall& f = GetParam();
    BMBinning b;
    b.SetzeBinning(3);
    b.SetzeSpalten(f.spalten);
    b.SetzeTabellenModus(3);
    const std::vector<std::int16_t>& t = b.Schritttabelle();
    ASSERT_EQ(t.size(), 2222u);
    for (int k = 0; k < 2222; ++k) {
        const int erwartet = k == 2 ? f.eintrag2 : (k == 3 ? f.eintrag3 : 6);
        ASSERT_EQ(t[k], erwartet) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Schritttabelle,
    ::testing::Values(TabellenFall{"Column12", {12}, 8, 4}, TabellenFall{"Column13", {13}, 8, 4},
                      TabellenFall{"Columns12And14", {12, 14}, 10, 2}, TabellenFall{"Columns0And1", {0, 1}, 6, 6},
                      TabellenFall{"Empty", {}, 6, 6}, TabellenFall{"AtTheTableEnd", {2221 * 6, 2221 * 6 + 1}, 6, 6}),
    [](const ::testing::TestParamInfo<TabellenFall>& i) { return std::string(i.param.name); });

TEST(BMBinning, NoListLeavesNoTable)
{
    BMBinning b;
    b.SetzeTabellenModus(3);
    // Without a factor and a list the table stays empty, whereas the case Empty above sets an
    // empty list and gets all 2222 entries.
    EXPECT_TRUE(b.Schritttabelle().empty());
}

TEST(BMBinning, ColumnVariantsEqualPlainOnesWithoutListedColumnsAndStepAroundOthers)
{
    Mosaik ein(8, 80);
    ein.Zufall(5, 4000);
    for (bool mitDefekt : {false, true}) {
        BMBinning plain, spalten;
        plain.SetzeBinning(3);
        spalten.SetzeBinning(3);
        // Columns 0 and 1 belong to block 0, which does not move, and 5000 lies beyond the 80
        // columns, so this list must act like none.
        spalten.SetzeSpalten(mitDefekt ? std::vector<std::int32_t>{12} : std::vector<std::int32_t>{0, 1, 5000});
        Mosaik a(8, 10), b(8, 10);
        ASSERT_EQ(plain.BinningBayer(ein.bild, a.bild, 1), 0);
        ASSERT_EQ(spalten.BinningBayerMitSpalten(ein.bild, b.bild, 1), 0);
        if (!mitDefekt) {
            EXPECT_EQ(a.daten, b.daten);
        } else {
            // Block 2 moves from columns 12, 13 to 14, 15; the others keep their place.
            for (int y = 0; y < 8; y += 2)
                for (int c = 0; c < 10; ++c) {
                    // The source column of output column c: block c / 2 starts at 6 x (c / 2), so
                    // c = 7 reads column 19, while c = 4 and 5 read 14 and 15.
                    const int q = c < 4 || c > 5 ? 6 * (c / 2) + c % 2 : 14 + c % 2;
                    std::uint16_t o, u;
                    plain.EntmischePaar(ein.at(y, q), ein.at(y + 1, q), o, u);
                    ASSERT_EQ(b.at(y, c), o) << y << "," << c;
                    ASSERT_EQ(b.at(y + 1, c), u) << y << "," << c;
                }
        }
        Ebenen e1(8, 10), e2(8, 10);
        ASSERT_EQ(plain.BinningRGBBlock(ein.bild, e1.blau.bild, e1.gruen.bild, e1.rot.bild, 2), 0);
        ASSERT_EQ(spalten.BinningRGBBlockMitSpalten(ein.bild, e2.blau.bild, e2.gruen.bild, e2.rot.bild, 2), 0);
        // With column 12 listed the planes have to differ; the random samples make block 2 change
        // when it reads other columns.
        EXPECT_EQ(e1.rot.daten == e2.rot.daten, !mitDefekt);
        Ebenen e3(8, 20), e4(8, 20);
        ASSERT_EQ(plain.BinningRGB(ein.bild, e3.blau.bild, e3.gruen.bild, e3.rot.bild, 3), 0);
        ASSERT_EQ(spalten.BinningRGBMitSpalten(ein.bild, e4.blau.bild, e4.gruen.bild, e4.rot.bild, 3), 0);
        EXPECT_EQ(e3.gruen.daten == e4.gruen.daten, !mitDefekt);
    }
}

TEST(BMBinning, RowMeanAndSampling)
{
    BMBinning b;
    Mosaik ein(3, 4);
    for (int x = 0; x < 4; ++x) {
        ein.at(0, x) = 10;
        ein.at(1, x) = 20;
        ein.at(2, x) = 31;
    }
    Mosaik aus(1, 4, 7);
    // A factor of 4 needs four rows and the input has three, so the call is refused and the 7s
    // stay.
    EXPECT_EQ(b.ZeilenMittelung(ein.bild, aus.bild, 4), 1);
    EXPECT_EQ(aus.daten, std::vector<std::uint16_t>(4, 7));
    ASSERT_EQ(b.ZeilenMittelung(ein.bild, aus.bild, 3), 0);
    // The mean drops its fraction: (10 + 20 + 31) / 3 = 61 / 3 gives 20.
    EXPECT_EQ(aus.daten, std::vector<std::uint16_t>(4, 20));
    // Two output rows of three lines each would need six input rows.
    Mosaik zuHoch(2, 4, 7);
    EXPECT_EQ(b.ZeilenMittelung(ein.bild, zuHoch.bild, 3), 1);

    Mosaik bild(4, 6);
    for (int i = 0; i < 24; ++i)
        bild.daten[i] = static_cast<std::uint16_t>(i);
    Mosaik probe(2, 2, 7);
    // Steps of 1 would yield all 4 x 6 samples, too many for a 2 x 2 output; the next call is
    // refused for its step of 0.
    EXPECT_EQ(b.Abtasten(bild.bild, probe.bild, 1, 1), 1);
    EXPECT_EQ(b.Abtasten(bild.bild, probe.bild, 0, 5), 1);
    EXPECT_EQ(probe.daten, std::vector<std::uint16_t>(4, 7));
    EXPECT_EQ(b.Abtasten(bild.bild, probe.bild, 3, 1), 1);  // needs 4 x 2 samples
    ASSERT_EQ(b.Abtasten(bild.bild, probe.bild, 3, 2), 0);
    // Column step 3 and row step 2 pick (0, 0), (0, 3), (2, 0) and (2, 3); a sample's value is 6 y
    // + x, which gives 0, 3, 12 and 15.
    EXPECT_EQ(probe.daten, std::vector<std::uint16_t>({0, 3, 12, 15}));
}

TEST(BMBinning, FactorsWithoutAValidStepAreRefused)
{
    Mosaik ein(8, 40);
    ein.Zufall(6, 1000);
    // Zero and negative factors give no forward step, and 2 x (1 << 30) no longer fits an int.
    for (int n : {0, -3, 1 << 30}) {
        BMBinning b;
        b.SetzeBinning(n);
        b.SetzeSpalten({12});
        Mosaik aus(4, 4, 7);
        Ebenen e(4, 4);
        EXPECT_EQ(b.BinningBayer(ein.bild, aus.bild, 0), 1) << n;
        EXPECT_EQ(b.EntmischungBayer(ein.bild, aus.bild, 0), 1) << n;
        EXPECT_EQ(b.BinningRGBBlock(ein.bild, e.blau.bild, e.gruen.bild, e.rot.bild, 0), 1) << n;
        EXPECT_EQ(b.BinningRGB(ein.bild, e.blau.bild, e.gruen.bild, e.rot.bild, 0), 1) << n;
        EXPECT_EQ(aus.daten, std::vector<std::uint16_t>(16, 7));
        EXPECT_EQ(e.rot.daten, std::vector<std::uint16_t>(16, 7));
        // The column variants may write here, so they run after the comparisons with the fill of
        // 7.
        b.BinningBayerMitSpalten(ein.bild, aus.bild, 0);  // in bounds whatever it answers
        b.BinningRGBMitSpalten(ein.bild, e.blau.bild, e.gruen.bild, e.rot.bild, 0);
    }
}

struct Abweisung
{
    const char* name;
    int phase, ausZeilen, ausSpalten;
};

class BinningAbweisung : public ::testing::TestWithParam<Abweisung>
{
};

TEST_P(BinningAbweisung, WritesNothingOutsideItsImages)
{
    // From 8 x 30 samples binning by 3 yields at most 8 rows and 30 / 3 = 10 columns, so 10 rows
    // or 12 columns are too many. The 4 x 4 outputs would fit, which leaves the phase outside 0 ..
    // 3 as the only ground for refusal.
    const Abweisung& f = GetParam();
    Mosaik ein(8, 30);
    ein.Zufall(3, 1000);
    BMBinning b;
    b.SetzeBinning(3);
    b.SetzeSpalten({12});
    Mosaik aus(f.ausZeilen, f.ausSpalten, 7);
    Ebenen e(f.ausZeilen, f.ausSpalten);
    const std::vector<std::uint16_t> vorher(aus.daten.size(), 7);
    const std::function<int()> laeufe[] = {
        [&] { return b.BinningBayer(ein.bild, aus.bild, f.phase); },
        [&] { return b.BinningBayerMitSpalten(ein.bild, aus.bild, f.phase); },
        [&] { return b.EntmischungBayer(ein.bild, aus.bild, f.phase); },
        [&] { return b.BinningRGBBlock(ein.bild, e.blau.bild, e.gruen.bild, e.rot.bild, f.phase); },
        [&] { return b.BinningRGBBlockMitSpalten(ein.bild, e.blau.bild, e.gruen.bild, e.rot.bild, f.phase); },
        [&] { return b.BinningRGB(ein.bild, e.blau.bild, e.gruen.bild, e.rot.bild, f.phase); },
        [&] { return b.BinningRGBMitSpalten(ein.bild, e.blau.bild, e.gruen.bild, e.rot.bild, f.phase); },
    };
    // The runs share their outputs without a refill, so once one of them writes, the comparisons
    // of the later ones fail too; the lowest index reported is the one to look at.
    for (std::size_t i = 0; i < std::size(laeufe); ++i) {
        EXPECT_EQ(laeufe[i](), 1) << i;
        EXPECT_EQ(aus.daten, vorher) << i;
        EXPECT_EQ(e.rot.daten, vorher) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, BinningAbweisung,
                         ::testing::Values(Abweisung{"Phase4", 4, 4, 4}, Abweisung{"PhaseNegative", -1, 4, 4},
                                           Abweisung{"TooManyColumns", 0, 4, 12}, Abweisung{"TooManyRows", 0, 10, 4}),
                         [](const ::testing::TestParamInfo<Abweisung>& i) { return std::string(i.param.name); });

}  // namespace
