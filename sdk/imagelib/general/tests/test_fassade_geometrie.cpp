// Copies, turns, cut-outs and pastes through the general-algorithms facade.
#include "general/bildalgorithmeninterface1.h"

#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "filters/bmflip.h"
#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace general_fassade_geometrie
{

// Numbers the pixels from 1 in reading order, so a value names its source position and differs
// from the 0 of an empty target. The largest image here, 80 x 200, ends at 16000 and fits 16 bits.
TestBild Zaehler(int zeilen, int spalten)
{
    TestBild bild(zeilen, spalten);
    bild.Fuelle([spalten](int r, int c) { return r * spalten + c + 1; });
    return bild;
}

// Where the source's first pixel landed (-1, -1 when it is nowhere in the target).
std::pair<int, int> Ort(const TestBild& ziel)
{
    // Works because 1 occurs once in a Zaehler image and the backgrounds used here are 0 or 9.
    for (int r = 0; r < ziel.bild.rows; ++r)
        for (int c = 0; c < ziel.bild.columns; ++c)
            if (ziel(r, c) == 1)
                return {r, c};
    return {-1, -1};
}

TEST(FassadeGeometrie, TurnsAndFlipsRunTheRegionRoutinesOverTheWholeSource)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein = Zaehler(4, 6);
    CBereich ganz;
    // Columns come before rows and the ends are inclusive: columns 0..5 and rows 0..3 are the
    // whole 4 x 6 source.
    ganz.Set(0, 0, 5, 3);
    for (int typ : {1, 2, 3})
    {
        TestBild aus(4, 6), erwartet(4, 6);
        EXPECT_EQ(fassade.BildFlip(typ, &ein.bild, &aus.bild, 0), 0);
        BMFlip flip;
        if (typ == 1)
            flip.SpiegelungHorizontal(&ganz, &ein.bild, &erwartet.bild);
        else if (typ == 2)
            flip.SpiegelungVertikal(&ganz, &ein.bild, &erwartet.bild);
        else
            flip.Drehung180(&ganz, &ein.bild, &erwartet.bild);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << typ;
    }
    for (int typ : {1, 2})
    {
        // Quarter turns swap the sides, so a 4 x 6 source needs a 6 x 4 target.
        TestBild aus(6, 4), erwartet(6, 4);
        EXPECT_EQ(fassade.BildDrehung(typ, &ein.bild, &aus.bild, 0), 0);
        BMRotation rotation;
        if (typ == 1)
            rotation.Drehung90Links(&ganz, &ein.bild, &erwartet.bild);
        else
            rotation.Transponiere(&ganz, &ein.bild, &erwartet.bild);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << typ;
    }
    // None of the turns and flips so far has written a time-table entry, unlike the plain copy
    // below.
    EXPECT_EQ(fassade.HoleTimeTable()->count, 0);
    TestBild aus(4, 6, 9);
    // An unknown turn type still answers 0 but clears the target, whose 9s become 0.
    EXPECT_EQ(fassade.BildDrehung(7, &ein.bild, &aus.bild, 0), 0);
    EXPECT_EQ(aus.Werte(), TestBild(4, 6, 0).Werte());
    // Type 0 is not a flip but a plain copy and is logged as BildCopy.
    EXPECT_EQ(fassade.BildFlip(0, &ein.bild, &aus.bild, 0), 0);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "BildCopy"}));
    TestBild anders(4, 5, 9);
    // A copy needs equal sizes. With 5 columns against 6 it answers -1 and writes nothing.
    EXPECT_EQ(fassade.BildCopy(&ein.bild, &anders.bild), -1);
    EXPECT_EQ(anders.Werte(), TestBild(4, 5, 9).Werte());
}

TEST(FassadeGeometrie, ColourFlipsByFormat)
{
    BildAlgorithmenInterface1 fassade;
    TestFarbbild ein(2, 3), aus(2, 3, 9);
    // Consecutive byte values make every channel of every pixel distinguishable.
    for (std::size_t i = 0; i < ein.bytes.size(); ++i)
        ein.bytes[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(fassade.BildTransformationC3I1(1, &ein.bild, &aus.bild), 0);
    // Type 1 reverses the columns: column 2, the last, arrives at column 0 in the same row.
    EXPECT_EQ(aus(0, 0, 0), ein(0, 2, 0));
    EXPECT_EQ(fassade.Drehung180C3I1(&ein.bild, &aus.bild), 0);
    // Half a turn reverses rows and columns, so (1, 2) arrives at (0, 0) while the channel order
    // stays.
    EXPECT_EQ(aus(0, 0, 1), ein(1, 2, 1));
    // From here on the source has a format for which types 1 and 4 are refused with 1.
    ein.bild.format = 1;
    TestFarbbild unveraendert(2, 3, 9);
    EXPECT_EQ(fassade.BildTransformationC3I1(1, &ein.bild, &unveraendert.bild), 1);
    EXPECT_EQ(fassade.BildTransformationC3I1(4, &ein.bild, &unveraendert.bild), 1);
    EXPECT_EQ(unveraendert.bytes, std::vector<std::uint8_t>(unveraendert.bytes.size(), 9));
    // The plain copy is not bound to a format: it goes through and hands the source's format on to
    // the target.
    EXPECT_EQ(fassade.BildTransformationC3I1(0, &ein.bild, &unveraendert.bild), 0);
    EXPECT_EQ(unveraendert.bild.format, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(unveraendert.bytes.begin(), unveraendert.bytes.end() - 1),
              std::vector<std::uint8_t>(ein.bytes.begin(), ein.bytes.end() - 1));
}

TEST(FassadeGeometrie, CutOutsAndShrinks)
{
    BildAlgorithmenInterface1 fassade;
    TestBild bild = Zaehler(80, 200);
    // A second, separate image is needed for the comparison because the shrink overwrites its own
    // source.
    const TestBild original = Zaehler(80, 200);
    // Both pairs are row, then column. From row 10 only 70 of the 80 rows are left, so the
    // requested 100 rows are cut to 70, while 100 columns fit behind column 20.
    const int start[2] = {10, 20}, groesse[2] = {100, 100};
    EXPECT_EQ(fassade.BildShrinkI2(start, &bild.bild, groesse), 0);
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "BildShrink"}));
    // Asserted, not just expected, because the index calculation below relies on exactly this
    // size.
    ASSERT_EQ(bild.bild.rows, 70);
    ASSERT_EQ(bild.bild.columns, 100);
    for (int r = 0; r < 70; ++r)
        for (int c = 0; c < 100; ++c)
            ASSERT_EQ(bild.pixel[r * 100 + c], original(r + 10, c + 20));

    TestEbenen ebenen(80, 200);
    for (int k = 0; k < 3; ++k)
        ebenen.ebene[k].Fuelle([k](int r, int c) { return k * 10000 + r * 100 + c; });
    EXPECT_EQ(fassade.BildShrink(start, &ebenen.matrizen, groesse), 0);
    EXPECT_EQ(std::vector<int>({ebenen.matrizen.rows, ebenen.matrizen.columns, ebenen.matrizen.planeRows,
                                ebenen.matrizen.planeColumns}),
              std::vector<int>({70, 100, 70, 100}));
    // The last pixel of the cut-out was at row 69 + 10 = 79 and column 99 + 20 = 119. Its index
    // uses the new row length of 100, so this also checks the packing in the third plane.
    EXPECT_EQ(ebenen.ebene[2].pixel[69 * 100 + 99], 20000 + 79 * 100 + 119);

    // A negative start or an empty size moves nothing.
    TestBild fest = Zaehler(8, 8);
    const int negativ[2] = {-1, 0}, leer[2] = {0, 0};
    EXPECT_NE(fassade.BildShrinkI2(negativ, &fest.bild, groesse), 0);
    EXPECT_NE(fassade.BildShrinkI2(start, &fest.bild, leer), 0);
    EXPECT_EQ(fest.Werte(), Zaehler(8, 8).Werte());
    EXPECT_EQ(fest.bild.rows, 8);

    TestBild quelle = Zaehler(20, 30);
    TestBild ziel(5, 6, 9);
    const int innen[2] = {3, 4};
    // The target's size sets the size of the block. Starting at (3, 4), its last pixel (4, 5)
    // comes from (7, 9).
    EXPECT_EQ(fassade.BildCopyBereich(innen, &quelle.bild, &ziel.bild), 0);
    EXPECT_EQ(ziel(4, 5), quelle(7, 9));
    // The block is cut at the source's last row and column.
    const int rand[2] = {18, 28};
    TestBild rest(5, 6, 9);
    EXPECT_EQ(fassade.BildCopyBereich(rand, &quelle.bild, &rest.bild), 0);
    EXPECT_EQ(rest(1, 1), quelle(19, 29));
    EXPECT_EQ(rest(2, 2), 9);
    // Row 25 is past the last row 19, so nothing is left to copy and the call reports an error.
    const int jenseits[2] = {25, 0};
    TestBild nichts(5, 6, 9);
    EXPECT_NE(fassade.BildCopyBereich(jenseits, &quelle.bild, &nichts.bild), 0);
    EXPECT_EQ(nichts.Werte(), TestBild(5, 6, 9).Werte());
    EXPECT_EQ(SchrittLog(fassade), (std::vector<std::string>{"Start", "BildCopy"}));
}

TEST(FassadeGeometrie, PastePositions)
{
    BildAlgorithmenInterface1 fassade;
    const TestBild quelle = Zaehler(10, 10);
    struct Fall
    {
        int groesse;
        std::pair<int, int> ort;
    };
    // The offset is half the difference in size, rounded down: (11 - 10) / 2 = 0 and (13 - 10) / 2
    // = 1. For the target of 8 it would be negative and is held at 0, so the source loses its
    // right and lower edge.
    for (const Fall& f : {Fall{11, {0, 0}}, Fall{13, {1, 1}}, Fall{8, {0, 0}}})
    {
        TestBild ziel(f.groesse, f.groesse);
        EXPECT_EQ(fassade.BildEinfuegenZentriert(&quelle.bild, &ziel.bild), 0);
        EXPECT_EQ(Ort(ziel), f.ort) << f.groesse;
    }
    TestBild ziel(20, 20);
    const int punkt[2] = {3, 3};
    EXPECT_EQ(fassade.BildEinfuegenUmPunkt(punkt, &quelle.bild, &ziel.bild), 0);
    // 3 - 10 / 2 = -2 is held at 0, so the image is moved into the target and not cut at the top
    // left.
    EXPECT_EQ(Ort(ziel), std::make_pair(0, 0));
    const int weiter[2] = {12, 15};
    TestBild ziel2(20, 20);
    EXPECT_EQ(fassade.BildEinfuegenUmPunkt(weiter, &quelle.bild, &ziel2.bild), 0);
    // 12 - 5 = 7 and 15 - 5 = 10. The last source pixel then falls on (16, 19), just within the 20
    // columns.
    EXPECT_EQ(Ort(ziel2), std::make_pair(7, 10));
    EXPECT_EQ(ziel2(16, 19), quelle(9, 9));

    CBereich zuWeit;
    // Last column 20 is one past the end of a target with 20 columns. The region is refused as a
    // whole and not trimmed.
    zuWeit.Set(2, 2, 20, 5);
    TestBild unveraendert(20, 20, 9);
    EXPECT_EQ(fassade.BildEinfuegenInBereich(&zuWeit, &quelle.bild, &unveraendert.bild), -1);
    EXPECT_EQ(unveraendert.Werte(), TestBild(20, 20, 9).Werte());
    CBereich drin;
    // Columns 2..4 and rows 3..19. The width is limited by the region, the height by the ten
    // source rows, which end at row 12.
    drin.Set(2, 3, 4, 19);
    EXPECT_EQ(fassade.BildEinfuegenInBereich(&drin, &quelle.bild, &unveraendert.bild), 0);
    EXPECT_EQ(Ort(unveraendert), std::make_pair(3, 2));
    EXPECT_EQ(unveraendert(3, 5), 9);  // at most the region's three columns
    EXPECT_EQ(unveraendert(12, 4), quelle(9, 2));

    const TestBild gross = Zaehler(60, 60);
    CBereich verkehrt;
    // First and last are exchanged on purpose. The call must put them in order and copy 10..50,
    // which is 50 - 10 + 1 = 41 pixels each way.
    verkehrt.firstRow = verkehrt.firstColumn = 50;
    verkehrt.lastRow = verkehrt.lastColumn = 10;
    TestBild block(41, 41);
    const int null[2] = {0, 0};
    EXPECT_EQ(fassade.BereichEinfuegen(&verkehrt, &gross.bild, null, &block.bild), 0);
    EXPECT_EQ(block(0, 0), gross(10, 10));
    EXPECT_EQ(block(40, 40), gross(50, 50));
    CBereich aussen;
    // Lies wholly outside the 60 x 60 source, which is answered with 1.
    aussen.Set(70, 70, 80, 80);
    EXPECT_EQ(fassade.BereichEinfuegen(&aussen, &gross.bild, null, &block.bild), 1);
}

TEST(FassadeGeometrie, ThresholdAndXorPastes)
{
    BildAlgorithmenInterface1 fassade;
    TestBild quelle(1, 3);
    quelle(0, 0) = 99, quelle(0, 1) = 100, quelle(0, 2) = 101;
    TestBild ziel(1, 3, 7);
    const int null[2] = {0, 0};
    EXPECT_EQ(fassade.BildEinfuegenSchwelle(null, &quelle.bild, &ziel.bild, 100), 0);
    // The comparison is strict: 100 equals the threshold and is not pasted, only 101 is. The plane
    // variant below does accept 100.
    EXPECT_EQ(ziel.Werte(), (std::vector<std::uint16_t>{7, 7, 101}));

    TestEbenen ebenen(1, 3), zielEbenen(1, 3, 7);
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c)
            ebenen.matrizen.planes[k][c] = quelle(0, c);
    // Puts one plane of the last pixel below the threshold. The other two hold 101, but the pixel
    // is pasted in all planes or in none, so plane 0 keeps 7 there.
    ebenen.matrizen.planes[2][2] = 50;
    // Negative t1, t2 stand for t0: per plane >= 100.
    EXPECT_EQ(fassade.BildEinfuegenSchwelleEbenen(null, &ebenen.matrizen, &zielEbenen.matrizen, 100, -1, -5), 0);
    EXPECT_EQ(zielEbenen.ebene[0].Werte(), (std::vector<std::uint16_t>{7, 100, 7}));

    TestBild muster(4, 5), basis(6, 6);
    // Sets the two top bits in the pattern, and only the topmost in the base, to show what the
    // paste does with bits above 0x3FFF.
    muster.Fuelle([](int r, int c) { return Muster(r, c) | 0xC000; });
    basis.Fuelle([](int r, int c) { return Muster(r, c, 7) | 0x8000; });
    const TestBild vorher = basis;
    const int punkt[2] = {3, 3};
    EXPECT_EQ(fassade.BildEinfuegenXorUmPunkt(0, punkt, &muster.bild, &basis.bild), 0);
    // The second identical paste cancels the exclusive or of the first, so the low 14 bits are
    // back to the start.
    EXPECT_EQ(fassade.BildEinfuegenXorUmPunkt(0, punkt, &muster.bild, &basis.bild), 0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
        {
            // The centre (3, 3) puts the 4 x 5 pattern at row 3 - 4 / 2 = 1 and column 3 - 5 / 2 =
            // 1, hence rows 1..4 and columns 1..5.
            const bool innen = r >= 1 && r < 5 && c >= 1 && c < 6;
            // Inside the block the two top bits are gone even after the double paste, since the
            // result is limited to 14 bits. Outside it the base keeps its 0x8000 bit.
            EXPECT_EQ(basis(r, c), innen ? vorher(r, c) & 0x3FFF : vorher(r, c)) << r << "," << c;
        }
    EXPECT_EQ(fassade.HoleTimeTable()->count, 0);
}

} // namespace
