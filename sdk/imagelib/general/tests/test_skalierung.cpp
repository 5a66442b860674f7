// Scaling and pixel doubling through the general-algorithms facade.
#include "general/bildalgorithmeninterface1.h"
#include "general/binning.h"
#include "core/bildverdopplung000.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"
#include "general/pixelarithmetik.h"

#include "core/ctimetable.h"
#include "filters/bildverdopplung001.h"
#include "filters/zweidrittelskalierung.h"
#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace general_skalierung
{

// The log names the step of the facade, not the class that does the work, so the doubling methods
// share one expected log. The 8-bit and colour paths log a conversion instead.
const std::vector<std::string> kVerdopplungLog{"Start", "PixelVerdopplung"};
const std::vector<std::string> kKonvertierungLog{"Start", "BildKonvertierung"};

void SetzeStreifen(BildAlgorithmenInterface1& fassade, int streifen, int seriell)
{
    // Strip count and serial switch travel in one parameter block and are therefore set together.
    // The first value repeats the 16383 that serves as limit in the expected result of method 401.
    const int allgemein[3] = {16383, streifen, seriell};
    fassade.SetzePrm(2200, allgemein, nullptr);
}

// Plain smoothing and sub-sampling of the pixel-replicated image, for the general path.
std::vector<std::uint16_t> Allgemein(int a, int b, int typ, const TestBild& ein, int zeilen, int spalten)
{
    // Replicating by a and then keeping one pixel in b gives the ratio a:b. At 3:2 an image of 12
    // x 14 grows to 36 x 42 and ends as 18 x 21.
    TestBild gross(a * ein.bild.rows, a * ein.bild.columns);
    PixelVervielfachung(a, ein, gross);
    // Starting as a copy of the enlarged image lets the cases without smoothing go straight to the
    // sub-sampling.
    TestBild glatt(gross);
    // The half width follows the larger factor: 3:2 gives 3 - 1 = 2 and 2:5 gives 5 - 2 = 3. For
    // 1:1 it is 0, and the filter is skipped whatever the type.
    const int d = b <= a ? a - 1 : b - 2;
    if (typ == 1 && d > 0)
        KastenFilter000().Start(d, gross, glatt);
    else if (typ != 0 && d > 0)
        GaussFilter000().Start(d, gross, glatt);
    TestBild aus(zeilen, spalten);
    Unterabtastung(b, 0, 0, glatt, aus);
    return aus.Werte();
}


TEST(FassadeSkalierung, MeanBinningOverStripsAndExactSizes)
{
    BildAlgorithmenInterface1 fassade;
    TestFarbbild farbe(100, 80);
    for (std::size_t i = 0; i < farbe.bytes.size(); ++i)
        farbe.bytes[i] = static_cast<std::uint8_t>(i * 37 % 251);
    TestFarbbild aus(50, 40, 7);
    EXPECT_EQ(fassade.BildSkalierung(1, 2, &farbe.bild, &aus.bild, 300), 0);
    for (int k = 0; k < 3; ++k)
    {
        // Output pixel (10, 15) is the mean of the input block at rows 20 and 21, columns 30 and
        // 31, taken per channel and truncated.
        const int summe = farbe(20, 30, k) + farbe(20, 31, k) + farbe(21, 30, k) + farbe(21, 31, k);
        EXPECT_EQ(aus(10, 15, k), summe / 4);
    }
    TestFarbbild falsch(51, 40, 7);
    // Both refusals give 1: 100 rows at 1:2 need 50 output rows, not 51, and the block method 400
    // does not accept a = 2 even though b = 2.
    EXPECT_EQ(fassade.BildSkalierung(1, 2, &farbe.bild, &falsch.bild, 300), 1);
    EXPECT_EQ(fassade.BildSkalierung(2, 2, &farbe.bild, &aus.bild, 400), 1);
    EXPECT_EQ(falsch.bytes, std::vector<std::uint8_t>(falsch.bytes.size(), 7));
    // 1 x 1 blocks, which the block kernels refuse, are not reported as done.
    TestFarbbild gleich(100, 80, 7);
    EXPECT_EQ(fassade.BildSkalierung(1, 1, &farbe.bild, &gleich.bild, 300), -1);
    EXPECT_EQ(gleich.bytes, std::vector<std::uint8_t>(gleich.bytes.size(), 7));

    // Ten rows at factor 2 in four strips (2, 2, 2, 4 input rows) give the serial result for
    // every block body.
    TestBild ein(10, 12);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 3); });
    for (int methode : {300, 400, 401})
    {
        std::vector<std::uint16_t> ergebnis[2];
        for (int seriell = 0; seriell < 2; ++seriell)
        {
            // Index 0 holds the run in four strips, index 1 the serial run. Each strip must start
            // on an even input row, or a 2 x 2 block would be split between two strips.
            SetzeStreifen(fassade, seriell ? 1 : 4, seriell);
            TestBild halb(5, 6, 1);
            EXPECT_EQ(fassade.PixelVerdopplung(1, 2, &ein.bild, &halb.bild, methode), 0);
            ergebnis[seriell] = halb.Werte();
        }
        EXPECT_EQ(ergebnis[0], ergebnis[1]) << methode;
        TestBild erwartet(5, 6);
        // Agreement between strips and serial run would not reveal an error common to both, so the
        // block kernels are also called directly: mean for 300, sum for 400 and limited sum for
        // 401.
        if (methode == 300)
            BinningMittelI2(2, 2, 0, 0, ein, erwartet);
        else if (methode == 400)
            BinningSummeI2(2, 2, 0, 0, ein, erwartet);
        else
            BinningSummeBegrenztI2(16383, 2, 2, 0, 0, ein, erwartet);
        EXPECT_EQ(ergebnis[0], erwartet.Werte()) << methode;
    }
}

TEST(FassadeSkalierung, RefusalsLeaveTheOutputUntouched)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(12, 12, 100);
    struct Fall
    {
        int a, b, methode, zeilen, spalten;
    };
    // The first two cases have a zero factor. 2:2 with method 300 has the right output size, so
    // the factor itself is refused. The next three have a valid ratio but one column too many or
    // too few, such as 7 instead of 12 / 2 = 6. The last asks for method 201 at 3:3.
    for (const Fall& f : {Fall{0, 1, 0, 12, 12}, Fall{1, 0, 0, 12, 12}, Fall{2, 2, 300, 12, 12},
                          Fall{1, 2, 401, 6, 7}, Fall{2, 3, 200, 8, 9}, Fall{2, 1, 101, 24, 23},
                          Fall{3, 3, 201, 8, 8}})
    {
        TestBild aus(f.zeilen, f.spalten, 9);
        EXPECT_EQ(fassade.PixelVerdopplung(f.a, f.b, &ein.bild, &aus.bild, f.methode), 1)
            << f.a << ":" << f.b << " method " << f.methode;
        EXPECT_EQ(aus.Werte(), TestBild(f.zeilen, f.spalten, 9).Werte());
    }
}

TEST(FassadeSkalierung, DoublingRunsTheChosenClassWithBlock1700)
{
    BildAlgorithmenInterface1 fassade;
    // The same block goes to the facade and to the directly built classes below; different values
    // could make the outputs differ although the right class was chosen.
    const int prm[2] = {3, 1};
    fassade.SetzePrm(1700, prm, nullptr);
    fassade.SetzeMaxWert(12000);
    TestBild ein(10, 12);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 5); });
    // 100 selects the member function of the image and 101 the class BildVerdopplung000. The
    // numbers 5, -3 and 150 end up at BildVerdopplung001, so a number without a doubling of its
    // own is not refused here.
    for (int methode : {5, -3, 150, 101, 100})
    {
        TestBild aus(20, 24, 1);
        TestBild erwartet(20, 24, 1);
        EXPECT_EQ(fassade.PixelVerdopplung(2, 1, &ein.bild, &aus.bild, methode), 0) << methode;
        if (methode == 100)
        {
            ein.bild.BildVerdopplung(erwartet);
        }
        else if (methode == 101)
        {
            BildVerdopplung000 klasse;
            klasse.SetzePrm(prm);
            // The maximum given to the facade by SetzeMaxWert must reach Start, hence the same
            // 12000.
            klasse.Start(12000, &ein.bild, &erwartet.bild);
        }
        else
        {
            BildVerdopplung001 klasse;
            klasse.SetzePrm(prm);
            klasse.Start(12000, &ein.bild, &erwartet.bild);
        }
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << methode;
        EXPECT_EQ(SchrittLog(fassade), kVerdopplungLog) << methode;
    }
    // A constant image stays constant under the detail gain.
    TestBild konstant(10, 12, 4321);
    TestBild aus(20, 24);
    EXPECT_EQ(fassade.PixelVerdopplung(2, 1, &konstant.bild, &aus.bild, 101), 0);
    EXPECT_EQ(aus.Werte(), TestBild(20, 24, 4321).Werte());
    // Slot 217 passes a refusal of the class on.
    TestBild zuGross(30, 24, 5);
    // 10 input rows need 20 output rows, not 30. The code is the -1 of the class, whereas the
    // refusals of PixelVerdopplung tested above give 1.
    EXPECT_EQ(fassade.PixelVerdopplungVariante(16383, &ein.bild, &zuGross.bild, 1), -1);
    EXPECT_EQ(zuGross.Werte(), TestBild(30, 24, 5).Werte());
}

TEST(FassadeSkalierung, GeneralPathReplicatesSmoothsAndSubsamples)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(12, 14);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 8); });
    struct Fall
    {
        int a, b, methode, typ;
    };
    // Method 7 at 3:2 is the general path of type -1: Gauss with d = 2.
    for (const Fall& f : {Fall{3, 2, 7, -1}, Fall{3, 2, 0, 0}, Fall{2, 2, 1, 1}, Fall{1, 1, 1, 1},
                          Fall{2, 3, 2, 2}, Fall{2, 5, 1, 1}})
    {
        // The output size is rounded down: at 2:5 the 24 x 28 replicated pixels give 4 x 5, and
        // the remainder is dropped.
        const int zeilen = f.a * 12 / f.b, spalten = f.a * 14 / f.b;
        TestBild aus(zeilen, spalten);
        EXPECT_EQ(fassade.PixelVerdopplung(f.a, f.b, &ein.bild, &aus.bild, f.methode), 0) << f.a << ":" << f.b;
        EXPECT_EQ(aus.Werte(), Allgemein(f.a, f.b, f.typ, ein, zeilen, spalten)) << f.a << ":" << f.b;
    }
    // a = b = 1 smooths nothing: the copy.
    TestBild kopie(12, 14);
    EXPECT_EQ(fassade.BildSkalierungI2Allgemein(1, 1, &ein.bild, &kopie.bild, 1), 0);
    EXPECT_EQ(kopie.Werte(), ein.Werte());
    // A window the box filter refuses ends the run with its code, output untouched.
    TestBild klein(2, 2, 50);
    TestBild ziel(2, 2, 9);
    // Replication makes a 4 x 4 image and the half width is 2 - 1 = 1. The box filter refuses that
    // with 7, and the facade returns the code unchanged before sub-sampling writes to the target.
    EXPECT_EQ(fassade.BildSkalierungI2Allgemein(2, 2, &klein.bild, &ziel.bild, 1), 7);
    EXPECT_EQ(ziel.Werte(), TestBild(2, 2, 9).Werte());
}

TEST(FassadeSkalierung, EightBitAndColourPathsWidenAndNarrow)
{
    BildAlgorithmenInterface1 fassade;
    std::vector<std::uint8_t> werte{255, 128, 0, 1, 64, 200};
    std::vector<std::uint8_t> ergebnis(6, 7);
    // The matrices point into the vectors, so results are read from the vectors, which must keep
    // their size while the matrices are in use.
    I1Matrix ein{1, 6, werte.data()};
    I1Matrix aus{1, 6, ergebnis.data()};
    // At 1:1 without smoothing, what remains is the widening to 16 bits and back. Values at both
    // ends of the range, 0 and 255, must survive it unchanged.
    EXPECT_EQ(fassade.BildSkalierungI1(1, 1, &ein, &aus, 0), 0);
    EXPECT_EQ(ergebnis, werte);
    EXPECT_EQ(SchrittLog(fassade), kKonvertierungLog);

    // Colour: the three planes each take the general path.
    TestFarbbild farbe(8, 10);
    for (std::size_t i = 0; i < farbe.bytes.size(); ++i)
        farbe.bytes[i] = static_cast<std::uint8_t>(i * 53 % 256);
    TestFarbbild gross(16, 20);
    EXPECT_EQ(fassade.BildSkalierung(2, 1, &farbe.bild, &gross.bild, 0), 0);
    // Method 0 replicates without smoothing, so output pixel (5, 7) comes from input pixel (5 / 2,
    // 7 / 2) = (2, 3) in each channel.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(gross(5, 7, k), farbe(2, 3, k));
    EXPECT_EQ(SchrittLog(fassade), kKonvertierungLog);
    // A refused plane run ends before the join.
    TestFarbbild klein(2, 2, 1);
    TestFarbbild ziel(2, 2, 9);
    EXPECT_EQ(fassade.BildSkalierungAllgemein(2, 2, &klein.bild, &ziel.bild, 1), 7);
    EXPECT_EQ(ziel.bytes, std::vector<std::uint8_t>(ziel.bytes.size(), 9));
}

TEST(FassadeSkalierung, TwoThirdsByModeAndKind)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(12, 15);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 2); });
    // Both modes must give the same 3 to 2 reduction for 16-bit images, although the colour
    // variant below refuses mode 5.
    for (int modus : {0, 5})
    {
        TestBild aus(8, 10);
        TestBild erwartet(8, 10);
        EXPECT_EQ(fassade.BildSkalierungZweiDrittelI2(0, 0, &ein.bild, &aus.bild, modus), 0);
        Verkleinerung3zu2(0, 0, ein, erwartet);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << modus;
    }
    TestBild zeilen(8, 10);
    TestBild erwartet(8, 10);
    EXPECT_EQ(fassade.PixelVerdopplung(2, 3, &ein.bild, &zeilen.bild, 201), 0);
    // The conversion takes columns before rows, 15, 12 and then 10, 8, the reverse of the order in
    // which the test images are built.
    BildKonvertierungZeilenParallel(ein.bild.pixels, 15, 12, erwartet.bild.pixels, 10, 8, 1);
    EXPECT_EQ(zeilen.Werte(), erwartet.Werte());

    TestFarbbild farbe(12, 15, 3);
    TestFarbbild farbAus(8, 10, 9);
    EXPECT_EQ(fassade.BildSkalierungZweiDrittel(0, 0, &farbe.bild, &farbAus.bild, 5), 1);
    EXPECT_EQ(farbAus.bytes, std::vector<std::uint8_t>(farbAus.bytes.size(), 9));
    std::vector<std::uint8_t> acht(12 * 15, 3), achtAus(8 * 10, 9);
    I1Matrix e1{12, 15, acht.data()}, a1{8, 10, achtAus.data()};
    // The refused call must leave the 9s in place, because the check of the uncovered cells
    // further down relies on them.
    EXPECT_EQ(fassade.BildSkalierungZweiDrittelI1(0, 0, &e1, &a1, 2), 1);
    EXPECT_EQ(achtAus, std::vector<std::uint8_t>(80, 9));
    EXPECT_EQ(fassade.BildSkalierungI1(2, 3, &e1, &a1, 200), 0);
    // The reduction leaves the last block out; those cells keep their values.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(achtAus[r * 10 + c], r < 6 && c < 8 ? 3 : 9) << r << "," << c;
    EXPECT_EQ(fassade.BildSkalierung(2, 3, &farbe.bild, &farbAus.bild, 201), 0);
    // Unlike method 200 just above, method 201 also fills the last output row and column.
    EXPECT_EQ(farbAus(7, 9, 2), 3);
}

TEST(FassadeSkalierung, BayerScalesEachPhase)
{
    BildAlgorithmenInterface1 fassade;
    TestBild mosaik(8, 10);
    // The value encodes its origin: the thousands give the phase, the tens the row and the units
    // the column within that phase's plane.
    mosaik.Fuelle([](int r, int c) { return 1000 * ((r % 2) * 2 + c % 2) + 10 * (r / 2) + c / 2; });
    TestBild aus(16, 20, 1);
    EXPECT_EQ(fassade.PixelVerdopplungBayer(2, 1, &mosaik.bild, &aus.bild, 0), 0);
    // Pixel replication of each plane: output plane (r, c) = input plane (r / 2, c / 2).
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 20; ++c)
            ASSERT_EQ(aus(r, c), 1000 * ((r % 2) * 2 + c % 2) + 10 * (r / 4) + c / 4) << r << "," << c;
    TestBild ziel(8, 10, 4);
    // A zero factor is refused with 1, and the target keeps its 4s.
    EXPECT_EQ(fassade.PixelVerdopplungBayer(1, 0, &mosaik.bild, &ziel.bild, 0), 1);
    EXPECT_EQ(ziel.Werte(), TestBild(8, 10, 4).Werte());
}

} // namespace general_skalierung
