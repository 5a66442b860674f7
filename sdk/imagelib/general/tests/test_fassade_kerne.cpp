// Kernel access through the general-algorithms facade: dispatch by type and mode, Bayer
// phase tables, reductions and tone curves.
#include "general/bildalgorithmeninterface1.h"
#include "general/binning.h"
#include "general/gradienten.h"
#include "general/mosaikverkleinerung.h"
#include "general/nachbardifferenzen.h"

#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "filters/schachbrettgradienten.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace general_fassade_kerne
{

// Compares the facade's output with that of the free kernel on the same input, so it pins which
// kernel a type selects, not the numbers that kernel yields.
TEST(FassadeKerne, GradientAndCurvatureDispatch)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(8, 9);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 6); });
    using Kern = int (*)(const I2Matrix&, I2Matrix&);
    // Types 0 and 9 both expect SchnellerGradient: a type without a kernel of its own falls back
    // to it instead of failing.
    const std::vector<std::pair<int, Kern>> faelle = {
        {1, ::GradientBetragBM}, {5, ::GradientKreuz}, {0, SchnellerGradient}, {9, SchnellerGradient}};
    for (auto [typ, kern] : faelle)
    {
        // Both targets start at 3, so a pixel the kernel leaves unwritten still has to match, and
        // a facade call that wrote nothing would show as a field of 3s.
        TestBild aus(8, 9, 3), erwartet(8, 9, 3);
        EXPECT_EQ(fassade.GradientNachTyp(&ein.bild, &aus.bild, typ), 0);
        kern(ein, erwartet);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << typ;
    }
    // This pair serves the three checks below without a reset. Pixels that a kernel skips keep the
    // former result in both images, and the check before has already compared those.
    TestBild aus(8, 9), erwartet(8, 9);
    // Type 3 stays out of the table because its kernel takes an extra leading argument and does
    // not fit the Kern signature.
    fassade.GradientNachTyp(&ein.bild, &aus.bild, 3);
    NachbarDifferenzProzent(1, ein, erwartet);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    fassade.KruemmungAchsenNachModus(&ein.bild, &aus.bild, 1);
    KruemmungHarmonisch(ein, erwartet);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    fassade.KruemmungDiagonalNachModus(&ein.bild, &aus.bild, 0);
    KruemmungDiagonal(ein, erwartet);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    // One column fewer than the source: the call must answer -1 and leave the fill value 4 in
    // place.
    TestBild anders(8, 8, 4);
    EXPECT_EQ(fassade.GradientBetragSenkrechtBM(&ein.bild, &anders.bild), -1);
    EXPECT_EQ(anders.Werte(), TestBild(8, 8, 4).Werte());
}

TEST(FassadeKerne, BayerPlanesByTypeAndPhaseFlags)
{
    BildAlgorithmenInterface1 fassade;
    TestBild mosaik(6, 8);
    // Each pixel holds its place in the 2 x 2 cell: 0 and 1 on even rows, 2 and 3 on odd rows. A
    // plane's value therefore tells which phase it was read from.
    mosaik.Fuelle([](int r, int c) { return (r % 2) * 2 + c % 2; });
    struct Fall
    {
        int typ, rot, gruenRot, gruenBlau, blau;
    };
    // For type t from 0 to 3 red sits at phase t, the greens at t^1 and t^2, blue at t^3; type 1
    // gives 1, 0, 3, 2. Types outside that range, here 7 and -1, expect 0 in each of the four
    // planes.
    for (const Fall& f : {Fall{0, 0, 1, 2, 3}, Fall{1, 1, 0, 3, 2}, Fall{2, 2, 3, 0, 1}, Fall{3, 3, 2, 1, 0},
                          Fall{7, 0, 0, 0, 0}, Fall{-1, 0, 0, 0, 0}})
    {
        // Half the mosaic's size in both directions. The fill value 9 does not occur in the
        // mosaic, so a first call that wrote nothing cannot pass.
        TestBild ebene(3, 4, 9);
        fassade.HoleRotEbene(f.typ, &mosaik.bild, &ebene.bild);
        EXPECT_EQ(ebene(1, 1), f.rot) << f.typ;
        fassade.HoleGruenEbeneRotZeile(f.typ, &mosaik.bild, &ebene.bild);
        EXPECT_EQ(ebene(1, 1), f.gruenRot) << f.typ;
        fassade.HoleGruenEbeneBlauZeile(f.typ, &mosaik.bild, &ebene.bild);
        EXPECT_EQ(ebene(1, 1), f.gruenBlau) << f.typ;
        fassade.HoleBlauEbene(f.typ, &mosaik.bild, &ebene.bild);
        EXPECT_EQ(ebene(1, 1), f.blau) << f.typ;
    }

    // Step 5 works as 4; flags 2: (1, 0), (1, 1), (0, 1).
    TestBild zaehler(16, 16);
    // Values spell their own coordinates: 504 is row 5, column 4.
    zaehler.Fuelle([](int r, int c) { return r * 100 + c; });
    TestBild a(4, 4), b(4, 4), c(4, 4);
    EXPECT_EQ(fassade.BayerEbenenUnterabtastung(5, 2, &zaehler.bild, &a.bild, &b.bild, &c.bild), 0);
    // With step 4, target pixel (1, 1) belongs to the cell starting at (4, 4). Adding the three
    // phase offsets gives (5, 4), (5, 5) and (4, 5). A true step of 5 would start at (5, 5) and
    // yield 605 first.
    EXPECT_EQ(std::vector<int>({a(1, 1), b(1, 1), c(1, 1)}), std::vector<int>({504, 505, 405}));
}

TEST(FassadeKerne, BinningModesAndTheFourToOneReduction)
{
    BildAlgorithmenInterface1 fassade;
    TestBild hell(4, 4, 10000), aus(2, 2);
    // Four pixels of 10000 sum to 40000. Mode 1 cuts that to 16383, while mode 0 below keeps it.
    EXPECT_EQ(fassade.BinningSummeNachModus(2, 2, 0, 0, &hell.bild, &aus.bild, 1), 0);
    EXPECT_EQ(aus(0, 0), 16383);
    EXPECT_EQ(fassade.BinningSummeNachModus(2, 2, 0, 0, &hell.bild, &aus.bild, 0), 0);
    EXPECT_EQ(aus(0, 0), 40000);
    TestBild voll(4, 4, 30000);
    EXPECT_EQ(fassade.BinningSummeNachModus(2, 2, 0, 0, &voll.bild, &aus.bild, 0), 0);
    // 4 * 30000 = 120000 must saturate at the 16-bit limit; plain truncation would give 54464.
    EXPECT_EQ(aus(0, 0), 65535);

    // Twice the 2:1 reduction through a temporary of (rows / 2 up to even) x (columns / 2 up
    // to even).
    for (auto [groesse, zwischen] : {std::pair{100, 50}, std::pair{102, 52}})
    {
        TestBild mosaik(groesse, groesse);
        mosaik.Fuelle([](int r, int c) { return Muster(r, c, 9); });
        for (int modus : {0, 1})
        {
            int offset = 20, offsetErwartet = 20;
            // The temporary starts at 0, so whatever the first pass leaves unwritten enters the
            // second pass as 0. The facade's own temporary has to behave the same way for the
            // results to match.
            TestBild ergebnis(25, 25, 7), erwartet(25, 25, 7), temp(zwischen, zwischen, 0);
            EXPECT_EQ(fassade.BayerVerkleinerung4zu1OffsetNachModus(16383, &offset, &mosaik.bild, &ergebnis.bild, modus),
                      0);
            if (modus == 1)
            {
                // Both passes share one offset variable, so the second starts from whatever the
                // first left there. Passing a fresh 20 to each would no longer mirror the chain
                // whose final offset is compared below.
                BayerVerkleinerung2zu1OffsetEinfach(16383, &offsetErwartet, mosaik, temp);
                BayerVerkleinerung2zu1OffsetEinfach(16383, &offsetErwartet, temp, erwartet);
            }
            else
            {
                BayerVerkleinerung2zu1Offset(16383, &offsetErwartet, mosaik, temp);
                BayerVerkleinerung2zu1Offset(16383, &offsetErwartet, temp, erwartet);
            }
            EXPECT_EQ(ergebnis.Werte(), erwartet.Werte()) << groesse << " mode " << modus;
            EXPECT_EQ(offset, offsetErwartet);
        }
    }
}

TEST(FassadeKerne, CheckerboardGradientsByKindAndGuidedGreens)
{
    BildAlgorithmenInterface1 fassade;
    TestBild mosaik(8, 9), flach(8, 9, 3000);
    mosaik.Fuelle([](int r, int c) { return Muster(r, c, 11); });
    using Kern = int (*)(int, const I2Matrix&, I2Matrix&);
    // Kinds 0 and 7 both expect SchachbrettGradient, which makes it the default for kinds without
    // an entry of their own.
    const std::vector<std::pair<int, Kern>> arten = {{1, SchachbrettGradientDiagonal},
                                                     {2, SchachbrettGradientSumme},
                                                     {3, SchachbrettGradientMittel},
                                                     {0, SchachbrettGradient},
                                                     {7, SchachbrettGradient}};
    for (int typ = 0; typ < 4; ++typ)
    {
        for (auto [art, kern] : arten)
        {
            TestBild aus(8, 9, 5), erwartet(8, 9, 5);
            EXPECT_EQ(fassade.BayerGradientNachTyp(typ, &mosaik.bild, &aus.bild, art), 0);
            kern(typ, mosaik, erwartet);
            EXPECT_EQ(aus.Werte(), erwartet.Werte()) << "type " << typ << " kind " << art;
            // The target still holds the gradient of the patterned mosaic. A constant image has no
            // differences, so the whole plane, border included, must end at 0.
            fassade.BayerGradientNachTyp(typ, &flach.bild, &aus.bild, art);
            EXPECT_EQ(aus.Werte(), TestBild(8, 9).Werte()) << "type " << typ << " kind " << art;
        }
        // Starting at 5 makes unwritten border pixels visible, since the expected planes are 0
        // throughout.
        TestEbenen ebenen(8, 9, 5);
        EXPECT_EQ(fassade.BayerGradientEbenen(typ, &flach.bild, &ebenen.matrizen), 0);
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(ebenen.ebene[e].Werte(), TestBild(8, 9).Werte()) << "type " << typ << " plane " << e;
    }
    // Summed diagonal differences at a green site, crossed ones at the red site beside it.
    TestBild summe(8, 9);
    fassade.BayerGradientNachTyp(0, &mosaik.bild, &summe.bild, 2);
    // In type 0, (2, 3) is a green site whose four diagonal neighbours are green too, so the sum
    // stays within one colour. At the red site (2, 4) the greens above and below, and left and
    // right, are compared with each other instead.
    const int g = mosaik(2, 3);
    EXPECT_EQ(summe(2, 3), std::abs(mosaik(1, 2) - g) + std::abs(mosaik(1, 4) - g) + std::abs(mosaik(3, 2) - g) +
                               std::abs(mosaik(3, 4) - g));
    EXPECT_EQ(summe(2, 4), std::abs(mosaik(1, 4) - mosaik(3, 4)) + std::abs(mosaik(2, 3) - mosaik(2, 5)));

    // A constant guide weighs the four greens alike: their truncated mean at red and blue sites.
    TestBild gruen(8, 9, 1), fuehrung(8, 9, 700);
    EXPECT_EQ(fassade.GruenInterpolationMitFuehrung(0, &mosaik.bild, &fuehrung.bild, &gruen.bild), 0);
    // (2, 2) and (4, 6) are red sites and (3, 3) is a blue one. They lie inside the image, so the
    // four green neighbours exist.
    for (auto [r, c] : {std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 6}})
        EXPECT_EQ(gruen(r, c), (mosaik(r - 1, c) + mosaik(r + 1, c) + mosaik(r, c - 1) + mosaik(r, c + 1)) / 4)
            << r << "," << c;
    // A green site keeps its measured value.
    EXPECT_EQ(gruen(2, 3), mosaik(2, 3));
    // One wrongly sized image takes both roles: as guide it must yield 2, as target 3. Its fill
    // value 1 has to survive both calls.
    TestBild falsch(8, 8, 1);
    EXPECT_EQ(fassade.GruenInterpolationMitFuehrung(0, &mosaik.bild, &falsch.bild, &gruen.bild), 2);
    EXPECT_EQ(fassade.GruenInterpolationMitFuehrung(0, &mosaik.bild, &fuehrung.bild, &falsch.bild), 3);
    EXPECT_EQ(falsch.Werte(), TestBild(8, 8, 1).Werte());
    // None of the calls above may leave an entry in the time table.
    EXPECT_EQ(fassade.HoleTimeTable()->count, 0);
}

TEST(FassadeKerne, SummingBinningWithOffsetByMode)
{
    BildAlgorithmenInterface1 fassade;
    TestBild hell(4, 4, 10000), aus(2, 2);
    // With offset 0 the results must equal those of the plain summing modes: 40000 cut to 16383 in
    // mode 1 and kept in mode 0.
    EXPECT_EQ(fassade.BinningSummeOffsetNachModus(2, 2, 0, 0, 0, &hell.bild, &aus.bild, 1), 0);
    EXPECT_EQ(aus.Werte(), TestBild(2, 2, 16383).Werte());
    EXPECT_EQ(fassade.BinningSummeOffsetNachModus(2, 2, 0, 0, 0, &hell.bild, &aus.bild, 0), 0);
    EXPECT_EQ(aus.Werte(), TestBild(2, 2, 40000).Werte());
    TestBild voll(4, 4, 30000);
    EXPECT_EQ(fassade.BinningSummeOffsetNachModus(2, 2, 0, 0, 0, &voll.bild, &aus.bild, 0), 0);
    EXPECT_EQ(aus(1, 1), 65535);
    // Offset d = 3 with v = 2: e = 3 - 1 - 1 = 1 per column sum; offsets shift the blocks.
    TestBild zahlen(5, 5);
    zahlen.Fuelle([](int r, int c) { return 10 * r + c; });
    TestBild eins(2, 2, 9);
    EXPECT_EQ(fassade.BinningSummeOffsetNachModus(2, 2, 1, 1, 3, &zahlen.bild, &eins.bild, 0), 0);
    // Offsets 1, 1 place the first block on rows 1 to 2 and columns 1 to 2. Its raw sum is 11 + 21
    // + 12 + 22 = 66; taking 1 off each of the two column sums leaves 64.
    EXPECT_EQ(eins(0, 0), (11 + 21 - 1) + (12 + 22 - 1));
    // A zero binning factor answers -1 and a missing source -3, so callers can tell the two apart.
    EXPECT_EQ(fassade.BinningSummeOffsetNachModus(0, 2, 0, 0, 0, &zahlen.bild, &eins.bild, 0), -1);
    EXPECT_EQ(fassade.BinningSummeOffsetNachModus(2, 2, 0, 0, 0, nullptr, &eins.bild, 1), -3);
}

TEST(FassadeKerne, ToneCurvesRefuseMaximaAboveSixteenBits)
{
    BildAlgorithmenInterface1 fassade;
    TestBild e1(1, 2, 0), e2(1, 2, 0), e3(1, 2, 0);
    e1(0, 1) = 16383;
    EXPECT_EQ(fassade.SrgbKodierung(70000, &e1.bild, &e2.bild, &e3.bild, 0), 2);
    EXPECT_EQ(fassade.GammaKodierung(2.0, -1, &e1.bild, &e2.bild, &e3.bild), 1);
    // A gamma run would have lifted this zero pixel, so 0 shows that the refused call wrote
    // nothing.
    EXPECT_EQ(e1(0, 0), 0);
    TestBild klein(1, 1);
    // The middle plane is 1 x 1 against 1 x 2 for the others; one differing plane is enough for a
    // refusal.
    EXPECT_EQ(fassade.SrgbDekodierung(16383, &e1.bild, &klein.bild, &e3.bild, 0), 1);
    // Mode 1 looks a zero pixel up as 1; the gamma curves always do.
    EXPECT_EQ(fassade.SrgbKodierung(16383, &e1.bild, &e2.bild, &e3.bild, 1), 0);
    // The pixel is looked up as 1, which lies on the linear part of the sRGB curve: 12.92 * 1
    // rounds to 13.
    EXPECT_EQ(e1(0, 0), 13);
    EXPECT_EQ(e1(0, 1), 16383);
    TestBild g1(1, 1, 0), g2(1, 1, 0), g3(1, 1, 0);
    EXPECT_EQ(fassade.GammaKodierung(2.0, 16383, &g1.bild, &g2.bild, &g3.bild), 0);
    // Looked up as 1: 16383 * sqrt(1 / 16383) = sqrt(16383), about 127.996, rounds to 128.
    EXPECT_EQ(g1(0, 0), 128);
    TestBild n1(1, 1, 0);
    EXPECT_EQ(fassade.SrgbKodierung(16383, &n1.bild, &g2.bild, &g3.bild, 0), 0);
    // In mode 0 a zero pixel stays 0, in contrast to the 13 of mode 1 above.
    EXPECT_EQ(n1(0, 0), 0);
}

} // namespace
