// Test patterns, mosaics, shot noise and drawing primitives.
#include "general/bildalgorithmeninterface1.h"
#include "general/pixelklassifikation.h"
#include "general/testmuster.h"
#include "general/zeichnen.h"

#include "filters/maximaliste.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace general_testbilder
{

// Runs the numbered test patterns, a mosaic, shot noise and the drawing functions on small images
// and compares single pixels or whole planes with values worked out by hand. SetzeTestbild reads
// parameter block 1600 from the facade, overwrites the listed entries and writes the block back,
// so it must run before the pattern call, and entries set by an earlier call in the same test stay
// in force. The pattern and mosaic tests create their own facade and share no parameters. Where a
// pattern might leave pixels alone, the plane starts with a fill value that would show it.
void SetzeTestbild(BildAlgorithmenInterface1& fassade, const std::vector<std::pair<int, int>>& ints,
                   const std::vector<std::pair<int, double>>& doubles = {})
{
    int i[22];
    double d[16];
    fassade.HolePrm(1600, i, d);
    for (auto [k, v] : ints)
        i[k] = v;
    for (auto [k, v] : doubles)
        d[k] = v;
    fassade.SetzePrm(1600, i, d);
}

TEST(Testbilder, GeneratorIsTheClassicLinearCongruence)
{
    // The braces matter: an initializer list is evaluated from left to right, so the three calls
    // draw the sequence in order, which plain function arguments would not guarantee.
    ZufallSaat(1);
    EXPECT_EQ(std::vector<int>({ZufallZahl(), ZufallZahl(), ZufallZahl()}), std::vector<int>({41, 18467, 6334}));
    // With state 0 the multiplier drops out of the first step and the additive constant remains:
    // 2531011 >> 16 = 38.
    ZufallSaat(0);
    EXPECT_EQ(ZufallZahl(), 38);
}

TEST(Testbilder, FlatFieldsCheckerboardsAndRamps)
{
    BildAlgorithmenInterface1 fassade;
    TestBild bild(4, 640, 9);
    // A negative level counts as 0. The plane starts at 9, so the comparison also shows that the
    // pixels were written.
    SetzeTestbild(fassade, {{0, -5}});
    EXPECT_EQ(fassade.Testbild(0, &bild.bild), 0);
    EXPECT_EQ(bild.Werte(), TestBild(4, 640, 0).Werte());

    // The expected pixels fit fields 640 / 4 = 160 columns wide and two rows high. The last entry,
    // -1, gives way to a quarter of the level, 16000 / 4 = 4000.
    SetzeTestbild(fassade, {{0, 16000}, {1, -4}, {2, 2}, {3, 1000}, {4, -1}});
    EXPECT_EQ(fassade.Testbild(1, &bild.bild), 0);
    EXPECT_EQ(bild(0, 0), 1000);
    EXPECT_EQ(bild(0, 159), 1000);
    EXPECT_EQ(bild(0, 160), 4000);  // low value L / 4
    EXPECT_EQ(bild(2, 160), 1000);

    TestBild saege(2, 5);
    // The sawtooth is 3 * k modulo 7, so the level 7 itself does not appear. The index k runs on
    // across the row end: the first pixel of row 1 has k = 5 and gets 15 mod 7 = 1.
    SetzeTestbild(fassade, {{0, 7}, {8, 3}});
    EXPECT_EQ(fassade.Testbild(5, &saege.bild), 0);
    EXPECT_EQ(saege.Werte(), (std::vector<std::uint16_t>{0, 3, 6, 2, 5, 1, 4, 0, 3, 6}));

    TestBild rampe(1, 8);
    // The ramp stays 0 up to column 2, then rises by 4 per column and stops at the level: column 4
    // gives 8, column 5 would give 12 and is held at 10.
    SetzeTestbild(fassade, {{0, 10}, {8, 4}, {15, 2}});
    EXPECT_EQ(fassade.Testbild(10, &rampe.bild), 0);
    EXPECT_EQ(rampe.Werte(), (std::vector<std::uint16_t>{0, 0, 0, 4, 8, 10, 10, 10}));
    // A staircase: 77 before column 1, then 10 plus 5 for each full step of two columns. Column 7
    // gives 10 + 5 * ((7 - 1) / 2) = 25.
    SetzeTestbild(fassade, {{0, 100}, {8, 5}, {15, 1}, {16, 2}, {20, 77}, {21, 10}});
    EXPECT_EQ(fassade.Testbild(11, &rampe.bild), 0);
    EXPECT_EQ(rampe.Werte(), (std::vector<std::uint16_t>{77, 10, 10, 15, 15, 20, 20, 25}));
    TestBild senkrecht(4, 2);
    // The same staircase with the same parameters, now running down the rows: row 3 gives 10 + 5 *
    // ((3 - 1) / 2) = 15.
    EXPECT_EQ(fassade.Testbild(12, &senkrecht.bild), 0);
    EXPECT_EQ(senkrecht.Werte(), (std::vector<std::uint16_t>{77, 77, 10, 10, 10, 10, 15, 15}));

    // Pattern 13 and numbers outside the table leave a plane unchanged.
    TestBild fest(3, 3, 9);
    EXPECT_EQ(fassade.Testbild(13, &fest.bild), 1);
    EXPECT_EQ(fassade.Testbild(19, &fest.bild), 1);
    EXPECT_EQ(fassade.Testbild(-1, &fest.bild), 1);
    EXPECT_EQ(fest.Werte(), TestBild(3, 3, 9).Werte());
}

TEST(Testbilder, NoiseIsReproducibleAndSigmaZeroCountsAsOne)
{
    BildAlgorithmenInterface1 fassade;
    SetzeTestbild(fassade, {{9, 1000}, {10, 50}, {11, 0}});
    TestBild a(16, 16), b(16, 16);
    EXPECT_EQ(fassade.Testbild(6, &a.bild), 0);
    EXPECT_EQ(fassade.Testbild(6, &b.bild), 0);
    // Equal planes require that each call restarts the generator from entry 11; a state carried
    // over from the first call would change the second plane.
    EXPECT_EQ(a.Werte(), b.Werte());
    EXPECT_NE(a(0, 0), a(0, 1));
    TestBild null(16, 16), eins(16, 16);
    // Entry 10 is the sole change here, so the mean of 1000 and the seed 0 from the first call
    // still apply.
    SetzeTestbild(fassade, {{10, 0}});
    fassade.Testbild(7, &null.bild);
    SetzeTestbild(fassade, {{10, 1}});
    fassade.Testbild(7, &eins.bild);
    EXPECT_EQ(null.Werte(), eins.Werte());
    // Colour: planes 0, 1, 2 take the seeds I11, I11 + 1, I11 + 2.
    TestEbenen farbe(16, 16);
    EXPECT_EQ(fassade.TestbildFarbe(7, &farbe.matrizen), 0);
    TestBild zweite(16, 16);
    // The arguments hold the seed 0 + 1, the mean 1000 and sigma 1, the values in force for plane
    // 1 of the colour call.
    RauschenGauss(1, 1000, 1, zweite);
    EXPECT_EQ(farbe.ebene[1].Werte(), zweite.Werte());

    // Shot noise: zero stays zero, the maximum clips.
    TestBild hell(8, 8, 16000);
    hell(0, 0) = 0;
    EXPECT_EQ(fassade.Schrotrauschen(3, 16100, &hell.bild), 0);
    EXPECT_EQ(hell(0, 0), 0);
    std::set<int> werte;
    // Pixel 0 is the zero checked above, so the loop starts at 1. More than five distinct values
    // must remain, which a plane clipped or left flat would not give.
    for (int k = 1; k < 64; ++k)
    {
        EXPECT_LE(hell.pixel[k], 16100);
        werte.insert(hell.pixel[k]);
    }
    EXPECT_GT(werte.size(), 5u);
}

TEST(Testbilder, ColourChartHasFourBlackRectangles)
{
    BildAlgorithmenInterface1 fassade;
    SetzeTestbild(fassade, {{0, 1000}});
    TestEbenen tafel(16, 32, 7);
    // Number 13 is refused for a single plane but draws the chart when three planes are passed.
    // The fill value 7 makes an unwritten black pixel show up.
    EXPECT_EQ(fassade.TestbildFarbe(13, &tafel.matrizen), 0);
    auto farbe = [&](int r, int c) {
        return std::vector<int>({tafel.ebene[0](r, c), tafel.ebene[1](r, c), tafel.ebene[2](r, c)});
    };
    EXPECT_EQ(farbe(0, 0), std::vector<int>({1000, 0, 0}));
    EXPECT_EQ(farbe(0, 31), std::vector<int>({0, 1000, 0}));
    EXPECT_EQ(farbe(15, 0), std::vector<int>({0, 0, 1000}));
    EXPECT_EQ(farbe(15, 31), std::vector<int>({1000, 1000, 1000}));
    // r8 = 2, r4 = 4, r2 = 8; c8 = 4, c4 = 8, c2 = 16: corners (2, 12), (10, 12), (6, 4), (6, 20).
    for (auto [r, c] : {std::pair{2, 12}, std::pair{5, 19}, std::pair{10, 12}, std::pair{6, 4}, std::pair{9, 11},
                        std::pair{6, 20}, std::pair{9, 27}})
        EXPECT_EQ(farbe(r, c), std::vector<int>({0, 0, 0})) << r << "," << c;
    // Both pixels lie just outside a rectangle of 4 x 8 pixels: row 1 is above the one starting at
    // row 2, and column 28 follows the one covering columns 20 to 27.
    EXPECT_EQ(farbe(1, 12), std::vector<int>({1000, 0, 0}));
    EXPECT_EQ(farbe(6, 28), std::vector<int>({0, 1000, 0}));
}

TEST(Testbilder, ShapeGridsAndFrames)
{
    BildAlgorithmenInterface1 fassade;
    SetzeTestbild(fassade, {{1, 8}, {2, 8}, {3, 500}, {4, 100}});
    TestBild kreise(24, 40);
    EXPECT_EQ(fassade.Testbild(15, &kreise.bild), 0);
    // a = b = 4: centres (4, 4), (4, 20), (12, 12), (20, 4).
    EXPECT_EQ(kreise(4, 4), 500);
    // Neighbouring rows of shapes are 8 rows apart and shifted by 8 columns, so (12, 4) falls into
    // a gap while (12, 12) and (20, 20) are centres.
    EXPECT_EQ(kreise(12, 12), 500);
    EXPECT_EQ(kreise(12, 4), 100);
    EXPECT_EQ(kreise(20, 20), 500);
    EXPECT_EQ(kreise(0, 0), 100);
    TestBild rauten(24, 40);
    EXPECT_EQ(fassade.Testbild(16, &rauten.bild), 0);
    // The tip lies 4 columns from the centre (4, 4) and still belongs to the shape; (1, 1) has 3 +
    // 3 = 6 > 4 and is background.
    EXPECT_EQ(rauten(4, 8), 500);   // tip of the diamond
    EXPECT_EQ(rauten(1, 1), 100);
    // Half of 1 is 0 in integer division, so the shapes have no extent: the call returns 1 and
    // leaves the plane as it was.
    SetzeTestbild(fassade, {{1, 1}, {2, 1}});
    TestBild nichts(8, 8, 9);
    EXPECT_EQ(fassade.Testbild(17, &nichts.bild), 1);
    EXPECT_EQ(nichts.Werte(), TestBild(8, 8, 9).Werte());

    SetzeTestbild(fassade, {{1, 4}, {2, 4}, {3, 0}, {4, 300}});
    TestBild rahmen(12, 12);
    EXPECT_EQ(fassade.Testbild(18, &rahmen.bild), 0);
    // g = 3: frames 0, 150, 300 inset by two pixels each.
    EXPECT_EQ(std::vector<int>({rahmen(0, 0), rahmen(2, 2), rahmen(4, 4), rahmen(7, 7)}),
              std::vector<int>({0, 150, 300, 300}));
}

TEST(Testbilder, MosaicTakesItsColoursFromTheSource)
{
    BildAlgorithmenInterface1 fassade;
    TestBild quelle(4, 4);
    // The source holds 100 to 115, so a mosaic pixel with any other value did not come from it.
    // The targets start at 0, which would fail the range check below if a pixel were missed.
    quelle.Fuelle([](int r, int c) { return 100 + r * 4 + c; });
    TestBild a(64, 64, 0), b(64, 64, 0);
    EXPECT_EQ(fassade.MosaikTestbildPrm(5, 0, 4, 4, 100, &quelle.bild, &a.bild), 0);
    EXPECT_EQ(fassade.MosaikTestbildPrm(5, 0, 4, 4, 100, &quelle.bild, &b.bild), 0);
    EXPECT_EQ(a.Werte(), b.Werte());
    std::set<int> farben(a.pixel.begin(), a.pixel.end() - 1);
    EXPECT_GT(farben.size(), 3u);
    for (int f : farben)
        EXPECT_TRUE(f >= 100 && f < 116) << f;
}

TEST(Zeichnen, LinesAndTheirXorForm)
{
    TestBild bild(10, 10);
    EXPECT_EQ(Linie(0, 0, 3, 9, 7, bild), 0);
    EXPECT_EQ(bild(0, 0), 7);
    EXPECT_EQ(bild(1, 3), 7);  // 3 x 3 / 9 = 1
    EXPECT_EQ(bild(3, 9), 7);
    TestBild basis(10, 10);
    // The two top bits are set everywhere so that the test can see what the XOR line does to them.
    basis.Fuelle([](int r, int c) { return Muster(r, c) | 0xC000; });
    const TestBild vorher = basis;
    // Drawing the same line twice cancels the XOR in the lower 14 bits. The two top bits are lost
    // on the line, hence the mask 0x3FFF, while (5, 5) is off the line and keeps them.
    LinieXor(9, 0, 0, 5, 20000, basis);
    LinieXor(9, 0, 0, 5, 20000, basis);
    EXPECT_EQ(basis(9, 0), vorher(9, 0) & 0x3FFF);
    EXPECT_EQ(basis(0, 5), vorher(0, 5) & 0x3FFF);
    EXPECT_EQ(basis(5, 5), vorher(5, 5));

    // A line through the centre is drawn from border to border.
    TestBild durch(11, 11);
    EXPECT_EQ(LinieDurchBild(0.0, 0.0, 5, false, 1.0, durch), 0);
    for (int r = 0; r < 11; ++r)
        EXPECT_EQ(durch(r, 5), 5);
    // One that touches only the corner (0, 0) is not drawn.
    TestBild ecke(11, 11);
    // The distance from the centre (5, 5) to the corner (0, 0) is sqrt(50) = 5 * sqrt(2); at 45
    // degrees the line meets the image in that one pixel.
    const double d = -5.0 * std::sqrt(2.0);
    EXPECT_EQ(LinieDurchBild(d, 3.14159265358979323846 / 4, 5, false, 1.0, ecke), 1);
    EXPECT_EQ(ecke.Werte(), TestBild(11, 11).Werte());

    // A Hough list: row = angle index, column = distance index.
    MaximumEintrag eintrag{0, 20, 1};
    MaximaListe liste;
    liste.kapazitaet = liste.anzahl = 1;
    // The list points at the local entry, which therefore has to outlive the list's use.
    liste.eintraege = &eintrag;
    TestBild schar(11, 11);
    EXPECT_EQ(Geradenschar(liste, 3, false, 1.0, 100, 40, schar), 0);
    EXPECT_EQ(schar(0, 5), 3);
}

TEST(Zeichnen, FilledShapesAndPoints)
{
    TestBild bild(9, 9);
    // A half axis of 0 is refused with 1; the next call draws pixels with |dr| + |dc| <= 2, so (3,
    // 3) is inside and (2, 3), with 2 + 1, is not.
    EXPECT_EQ(RauteFuellen(4, 4, 0, 3, 1, bild), 1);
    EXPECT_EQ(RauteFuellen(4, 4, 2, 2, 1, bild), 0);
    EXPECT_EQ(bild(4, 2), 1);
    EXPECT_EQ(bild(3, 3), 1);
    EXPECT_EQ(bild(2, 3), 0);
    TestBild kreis(9, 9);
    EXPECT_EQ(KreisFuellen(4, 4, 4, 7, 2, kreis), 0);
    // The checked pixels fit a radius of 3: (2, 2) has 4 + 4 = 8 <= 9, (1, 1) has 9 + 9 = 18.
    EXPECT_EQ(kreis(4, 1), 2);
    EXPECT_EQ(kreis(1, 4), 2);
    EXPECT_EQ(kreis(2, 2), 2);
    EXPECT_EQ(kreis(1, 1), 0);
    TestBild ellipse(9, 9);
    EXPECT_EQ(EllipseFuellen(4, 4, 2, 4, 3, ellipse), 0);
    EXPECT_EQ(ellipse(4, 0), 3);
    EXPECT_EQ(ellipse(2, 4), 3);
    EXPECT_EQ(ellipse(1, 4), 0);
    TestBild rechteck(5, 5);
    // The coordinate 9 lies outside the 5 x 5 image, yet the call cuts it back and draws instead
    // of refusing.
    EXPECT_EQ(RechteckFuellen(4, 9, 0, 0, 6, rechteck), 0);
    EXPECT_EQ(rechteck(3, 0), 6);  // the first row is at most rows - 2
    EXPECT_EQ(rechteck(4, 0), 6);

    std::vector<PixelEintrag> punkte{{0, 0, 11}, {1, 1, 12}, {7, 7, 13}, {2, 2, 14}};
    PixelListe liste;
    // The list ends after three entries, so the fourth point is not set and (2, 2) keeps 1. The
    // third point, (7, 7), lies outside the image and is skipped without an error.
    liste.Kapazitaet = 3;
    liste.Eintraege = punkte.data();
    TestBild ziel(4, 4, 1);
    EXPECT_EQ(PunkteSetzen(-1, 9, liste, ziel), 0);
    EXPECT_EQ(std::vector<int>({ziel(0, 0), ziel(1, 1), ziel(2, 2)}), std::vector<int>({11, 12, 1}));
    // With -1 the points took their own values; here the value 3 is XORed into the pixel instead,
    // 11 ^ 3 = 8.
    EXPECT_EQ(PunkteSetzen(3, 1, liste, ziel), 0);
    EXPECT_EQ(ziel(0, 0), 11 ^ 3);
}

} // namespace
