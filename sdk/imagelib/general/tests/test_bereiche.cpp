// Region, plane and copy operations.
#include "core/ebenenkopien.h"

#include "core/cbereich.h"

#include "testbilder.h"

#include <gtest/gtest.h>

namespace general_bereiche
{

// Column before row, while images here are sized and indexed row first; the calls below depend on
// telling the two apart.
CBereich Bereich(int ersteSpalte, int ersteZeile, int letzteSpalte, int letzteZeile)
{
    CBereich b;
    b.Set(ersteSpalte, ersteZeile, letzteSpalte, letzteZeile);
    return b;
}

// Up to 100 columns each pixel has its own value and none is 0, so a wrong source position or a
// cleared pixel shows up. Pixel (1, 2) is 103.
TestBild Rampe(int zeilen, int spalten)
{
    TestBild bild(zeilen, spalten);
    bild.Fuelle([](int r, int c) { return 100 * r + c + 1; });
    return bild;
}


TEST(BereichCopy, CopiesTheOutputSizeFromTheRegionOrigin)
{
    const TestBild ein = Rampe(6, 7);
    TestBild ganz(6, 7);
    ASSERT_EQ(Bereich(0, 0, 6, 5).BereichCopyI2(ein, ganz), 0);
    EXPECT_EQ(ganz.Werte(), ein.Werte());
    // The 2 x 3 output alone sets how much is copied. The region starts at column 2, row 1, so the
    // corners must hold 103 and 205.
    TestBild teil(2, 3);
    ASSERT_EQ(Bereich(2, 1, 0, 0).BereichCopyI2(ein, teil), 0);  // the last bounds are not used
    EXPECT_EQ(teil(0, 0), ein(1, 2));
    EXPECT_EQ(teil(1, 2), ein(2, 4));
}

TEST(BereichCopy, WritesOnlyTheOutputPartThatLiesInsideTheInput)
{
    const TestBild ein = Rampe(4, 4);
    // Prefilled with 9 to show what is left alone: from (2, 2) a 4 x 4 input has only 2 x 2 pixels
    // to give. The partial copy still returns 0.
    TestBild aus(3, 3, 9);
    ASSERT_EQ(Bereich(2, 2, 0, 0).BereichCopyI2(ein, aus), 0);
    EXPECT_EQ(aus(0, 0), ein(2, 2));
    EXPECT_EQ(aus(1, 1), ein(3, 3));
    EXPECT_EQ(aus(2, 2), 9);
    EXPECT_EQ(aus(0, 2), 9);
    TestBild links(3, 3, 9);
    // Column -1 and row -2 put input pixel (0, 0) at output row 2, column 1; everything above and
    // to the left keeps its 9.
    ASSERT_EQ(Bereich(-1, -2, 0, 0).BereichCopyI2(ein, links), 0);
    EXPECT_EQ(links(0, 0), 9);
    EXPECT_EQ(links(2, 1), ein(0, 0));
    EXPECT_EQ(links(2, 2), ein(0, 1));
    // The colour and 8-bit forms follow the same rule.
    TestFarbbild farbe(2, 2, 50);
    farbe(1, 1, 2) = 77;
    TestFarbbild farbeAus(2, 2, 1);
    ASSERT_EQ(Bereich(1, 1, 0, 0).BereichCopyC3I1(farbe.bild, farbeAus.bild), 0);
    EXPECT_EQ(farbeAus(0, 0, 2), 77);
    EXPECT_EQ(farbeAus(1, 1, 0), 1);
}

TEST(BereichCopyNachI2, ChecksRegionPositionAndBothImages)
{
    const TestBild ein = Rampe(5, 5);
    struct Fall
    {
        CBereich bereich;
        int zeile;
        int spalte;
        int erwartet;
    };
    // The region is 3 columns by 2 rows, so at row 2, column 1 it just fits the 4 x 4 output, and
    // one more column does not. The other refusals are a negative position, a negative region
    // start, a first column beyond the last, and a last column outside the 5-wide input.
    const Fall faelle[] = {
        {Bereich(1, 1, 3, 2), 0, 0, 0},  {Bereich(1, 1, 3, 2), 2, 1, 0},  {Bereich(1, 1, 4, 2), 2, 1, -1},
        {Bereich(1, 1, 3, 2), -1, 0, -1}, {Bereich(-1, 1, 3, 2), 0, 0, -1}, {Bereich(3, 1, 2, 2), 0, 0, -1},
        {Bereich(1, 1, 5, 2), 0, 0, -1},
    };
    for (const Fall& fall : faelle)
    {
        TestBild aus(4, 4, 7);
        // Row first, the reverse of the order in Bereich.
        const std::int32_t position[2] = {fall.zeile, fall.spalte};
        EXPECT_EQ(fall.bereich.BereichCopyNachI2(ein, position, aus), fall.erwartet);
        if (fall.erwartet != 0)
        {
            // A refused copy must not have written anything, not even the part that would fit.
            EXPECT_EQ(aus.Werte(), TestBild(4, 4, 7).Werte());
        }
        else
        {
            EXPECT_EQ(aus(fall.zeile, fall.spalte), ein(1, 1));
            // The last pixel of the region, which proves its full extent was copied.
            EXPECT_EQ(aus(fall.zeile + 1, fall.spalte + 2), ein(2, 3));
        }
    }
}

TEST(BereichCopyNachI2, ThresholdAndXorForms)
{
    TestBild ein(3, 3);
    ein.Fuelle([](int r, int c) { return r * 3 + c; });
    TestBild aus(3, 3, 100);
    const std::int32_t ursprung[2] = {0, 0};
    ASSERT_EQ(Bereich(0, 0, 2, 2).BereichCopyMitSchwelleI2(ein, ursprung, aus, 4), 0);
    EXPECT_EQ(aus(1, 1), 100);  // 4 is not above 4
    EXPECT_EQ(aus(1, 2), 5);
    TestBild bild(4, 4);
    bild.Fuelle([](int r, int c) { return 0x7000 + r * 4 + c; });
    const std::int32_t position[2] = {1, 1};
    // Source and target are the same pixels of the same image, so each value meets itself and
    // becomes 0, while pixels outside the region keep theirs.
    ASSERT_EQ(Bereich(1, 1, 2, 2).BereichXorI2(bild, position, bild), 0);
    EXPECT_EQ(bild(1, 1), 0);
    EXPECT_EQ(bild(2, 2), 0);
    EXPECT_EQ(bild(0, 0), 0x7000);
    TestEbenen quelle(2, 2, 10);
    // Only this sample lies below the threshold of 5. Plane 0 holds 10 at the same place and must
    // still be left out, since a pixel is copied in all planes or in none.
    quelle.ebene[1](0, 1) = 3;
    TestEbenen ziel(2, 2, 0);
    ASSERT_EQ(Bereich(0, 0, 1, 1).BereichCopyMitSchwelleI2x3(quelle.matrizen, ursprung, ziel.matrizen, 5, -1, -1), 0);
    EXPECT_EQ(ziel.ebene[2](0, 0), 10);
    EXPECT_EQ(ziel.ebene[0](0, 1), 0);  // plane 1 below t1 (which stands for t0)
    TestEbenen kopie(2, 2, 0);
    // Without thresholds the low sample is copied too.
    ASSERT_EQ(Bereich(0, 0, 1, 1).BereichCopyNachI2x3(quelle.matrizen, ursprung, kopie.matrizen), 0);
    EXPECT_EQ(kopie.ebene[1](0, 1), 3);
}

TEST(BereichAusschneiden, MovesTheRegionToTheStartOfTheBuffer)
{
    for (int ersteZeile : {0, 2})
    {
        TestBild bild = Rampe(6, 6);
        // The operation works in place, so the expected values need a copy taken beforehand.
        const TestBild vorher(bild);
        ASSERT_EQ(Bereich(1, ersteZeile, 4, ersteZeile + 2).BereichAusschneidenI2(bild), 0);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(bild.pixel[static_cast<std::size_t>(r * 4 + c)], vorher(ersteZeile + r, 1 + c));
        EXPECT_EQ(bild->rows, 6);  // the caller sets the size
    }
    TestBild bild = Rampe(3, 3);
    EXPECT_EQ(Bereich(1, 1, 3, 2).BereichAusschneidenI2(bild), -1);
    TestEbenen ebenen(4, 4, 1);
    ebenen.ebene[2](3, 3) = 42;
    // A single pixel in the last corner has the longest way to move, to index 0.
    ASSERT_EQ(Bereich(3, 3, 3, 3).BereichAusschneidenI2x3(ebenen.matrizen), 0);
    EXPECT_EQ(ebenen.ebene[2].pixel[0], 42);
}

TEST(RandLoeschen, ClearsEverythingOutsideTheRegion)
{
    TestBild a(5, 5, 1);
    TestBild b(5, 5, 2);
    TestBild c(5, 5, 3);
    ASSERT_EQ(Bereich(1, 2, 3, 3).RandLoeschenI2x3(a, b, c), 0);
    for (int r = 0; r < 5; ++r)
        for (int s = 0; s < 5; ++s)
        {
            // Both bounds belong to the region: rows 2 to 3 and columns 1 to 3 keep their value.
            const bool drin = r >= 2 && r <= 3 && s >= 1 && s <= 3;
            EXPECT_EQ(c(r, s), drin ? 3 : 0) << r << "," << s;
        }
    TestFarbbild farbe(3, 3, 9);
    ASSERT_EQ(Bereich(1, 1, 1, 1).RandLoeschenC3I1(farbe.bild), 0);
    EXPECT_EQ(farbe(1, 1, 1), 9);
    EXPECT_EQ(farbe(0, 1, 2), 0);
}

TEST(RandSpiegelung, MirrorsBetweenPixelsAroundTheRegion)
{
    TestBild bild = Rampe(7, 7);
    const TestBild vorher(bild);
    // The mirror axis lies between the border pixel and its outer neighbour, so the border row is
    // repeated: rows 1 and 0 come from 2 and 3, rows 5 and 6 from 4 and 3. Columns follow the same
    // pattern.
    ASSERT_EQ(Bereich(2, 2, 4, 4).RandSpiegelungAlleI2(bild), 0);
    EXPECT_EQ(bild(1, 3), vorher(2, 3));
    EXPECT_EQ(bild(0, 3), vorher(3, 3));
    EXPECT_EQ(bild(6, 3), vorher(3, 3));
    EXPECT_EQ(bild(3, 1), vorher(3, 2));
    EXPECT_EQ(bild(3, 6), vorher(3, 3));
    EXPECT_EQ(bild(0, 0), vorher(3, 3));  // corners from the mirrored rows
    EXPECT_EQ(bild(6, 5), vorher(3, 4));
    // Flags 0 only check; a corner region does not contain the centre.
    TestBild nurPruefen = Rampe(7, 7);
    EXPECT_EQ(Bereich(2, 2, 4, 4).RandSpiegelungI2(nurPruefen, 0), 0);
    EXPECT_EQ(nurPruefen.Werte(), vorher.Werte());
    // The centre (3, 3) lies outside rows and columns 0 to 2, so the call is refused and the image
    // stays as it was.
    EXPECT_EQ(Bereich(0, 0, 2, 2).RandSpiegelungI2(nurPruefen, 30), -1);
    EXPECT_EQ(nurPruefen.Werte(), vorher.Werte());
    TestBild oben = Rampe(7, 7);
    // Flag 8 alone fills the rows above the region, over the full width: column 0 is outside the
    // region and is mirrored too. The rows below stay unchanged.
    ASSERT_EQ(Bereich(2, 2, 4, 4).RandSpiegelungI2(oben, 8), 0);
    EXPECT_EQ(oben(1, 0), vorher(2, 0));
    EXPECT_EQ(oben(6, 0), vorher(6, 0));
    TestFarbbild farbe(3, 3, 0);
    farbe(1, 1, 0) = 5;
    farbe(1, 1, 2) = 6;
    // Flags 2 and 4 together fill both sides of the one-pixel region, checked in two different
    // channels.
    ASSERT_EQ(Bereich(1, 1, 1, 1).RandSpiegelungC3I1(farbe.bild, 2 | 4), 0);
    EXPECT_EQ(farbe(1, 0, 0), 5);
    EXPECT_EQ(farbe(1, 2, 2), 6);
}

TEST(BayerEbene, GetThenSetReproducesThePlane)
{
    for (int phase = 0; phase < 4; ++phase)
    {
        const TestBild mosaik = Rampe(6, 8);
        TestBild ebene(3, 4);
        ASSERT_EQ(HoleBayerEbene(phase, mosaik, ebene), 0);
        // The phase holds the row offset in phase / 2 and the column offset in phase % 2: for
        // phase 3, plane pixel (1, 2) is mosaic pixel (3, 5).
        EXPECT_EQ(ebene(1, 2), mosaik(2 + phase / 2, 4 + phase % 2));
        TestBild leer(6, 8, 0);
        ASSERT_EQ(SetzeBayerEbene(phase, ebene, leer), 0);
        // Setting covers every sample of the phase that the plane holds, the last odd row
        // and column of an even mosaic included.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(leer(2 * r + phase / 2, 2 * c + phase % 2), mosaik(2 * r + phase / 2, 2 * c + phase % 2));
    }
    // A 6-row mosaic needs 3 plane rows, so 2 are refused.
    TestBild klein(2, 4);
    EXPECT_EQ(HoleBayerEbene(0, Rampe(6, 8), klein), -1);
    // With an odd row count the offset matters: phase 2 starts in row 1 and meets rows 1, 3 and 5.
    TestBild mosaik(7, 8, 0);
    TestBild ebene(3, 4, 1);
    EXPECT_EQ(SetzeBayerEbene(2, ebene, mosaik), 0);  // (7 - 1) / 2 = 3 rows suffice
    TestBild flach(2, 4, 1);
    EXPECT_EQ(SetzeBayerEbene(0, flach, mosaik), -1);  // 7 / 2 = 3 rows needed
}

TEST(BayerMosaikAusFarbebenen, PlacesThePlanesByBayerType)
{
    TestBild rot(2, 2, 1);
    TestBild gruen(2, 2, 2);
    TestBild blau(2, 2, 3);
    // Cells in raster order, 1 for red, 2 for green, 3 for blue. The fifth entry belongs to the
    // unknown type 9 used below and repeats type 0.
    const int zellen[5][4] = {{1, 2, 2, 3}, {2, 1, 3, 2}, {2, 3, 1, 2}, {3, 2, 2, 1}, {1, 2, 2, 3}};
    for (int typ = 0; typ < 5; ++typ)
    {
        TestBild mosaik(2, 2);
        // Success is 1 here, unlike the 0 of the copy functions.
        EXPECT_EQ(BayerMosaikAusFarbebenen(typ == 4 ? 9 : typ, rot, gruen, blau, mosaik), 1);
        EXPECT_EQ(mosaik.Werte(), (std::vector<std::uint16_t>{static_cast<std::uint16_t>(zellen[typ][0]),
                                                               static_cast<std::uint16_t>(zellen[typ][1]),
                                                               static_cast<std::uint16_t>(zellen[typ][2]),
                                                               static_cast<std::uint16_t>(zellen[typ][3])}))
            << "type " << typ;
    }
}

TEST(Kopien, WholeImageCopiesAndTranspose)
{
    const TestBild ein = Rampe(3, 5);
    TestBild aus(3, 5);
    EXPECT_EQ(KopiereI2(ein, aus), 0);
    EXPECT_EQ(aus.Werte(), ein.Werte());
    // The swapped shape is refused by the plain copy and is the one the transpose needs; for aus
    // it is the other way round.
    TestBild falsch(5, 3);
    EXPECT_EQ(KopiereI2(ein, falsch), -1);
    ASSERT_EQ(ein.bild.BildSpiegelung(falsch), 0);
    EXPECT_EQ(falsch(4, 2), ein(2, 4));
    EXPECT_EQ(ein.bild.BildSpiegelung(aus), -1);
    TestFarbbild farbe(2, 2, 5);
    farbe.bild.format = 1;
    TestFarbbild ziel(2, 2, 0);
    // With format 1 the call returns 1 and passes on the format but no pixels; once the format is
    // 0 the same pair is copied.
    EXPECT_EQ(KopiereC3I1(farbe.bild, ziel.bild), 1);
    EXPECT_EQ(ziel.bild.format, 1);
    EXPECT_EQ(ziel(1, 1, 2), 0);
    farbe.bild.format = 0;
    EXPECT_EQ(KopiereC3I1(farbe.bild, ziel.bild), 0);
    EXPECT_EQ(ziel(1, 1, 2), 5);
}

TEST(GewichteteBildMittelung, FormsTheWeightedIntegerQuotient)
{
    struct Fall
    {
        int a;
        int b;
        int erwartet;
    };
    // Chosen so that some quotients have a remainder: weights 1 and 3 give 7003 / 4 = 1750.75,
    // expected as 1750, which tells truncation from rounding.
    const int p = 1000;
    const int q = 2001;
    // The weights 40000 and 30000 add up to more than 16 bits hold, and their weighted sum of
    // 100030000 must still give 1429. A negative erwartet stands for the error code with its sign
    // reversed.
    const Fall faelle[] = {{1, 3, (p + 3 * q) / 4}, {2, 3, (2 * p + 3 * q) / 5}, {1, 1, (p + q) / 2},
                           {40000, 30000, (40000 * p + 30000 * q) / 70000}, {0, 3, -1}, {3, 0, -2}};
    for (const Fall& fall : faelle)
    {
        TestBild erstes(2, 2, p);
        TestBild zweites(2, 2, q);
        const int ergebnis = GewichteteBildMittelung(fall.a, fall.b, erstes, zweites);
        if (fall.erwartet < 0)
        {
            EXPECT_EQ(ergebnis, -fall.erwartet);
            // The second image receives the result, so on an error it must still hold its input.
            EXPECT_EQ(zweites(0, 0), q);
        }
        else
        {
            EXPECT_EQ(ergebnis, 0);
            EXPECT_EQ(zweites(1, 1), fall.erwartet) << fall.a << "," << fall.b;
        }
    }
    TestBild a(2, 2);
    TestBild b(2, 3);
    EXPECT_EQ(GewichteteBildMittelung(1, 1, a, b), 3);
}

TEST(DifferenzBetrag, ComparesRowCountsOnly)
{
    TestBild bild(2, 3, 10);
    TestBild anderes(2, 3, 25);
    ASSERT_EQ(bild.bild.DifferenzBetrag(anderes, 3), 0);
    // The result replaces the argument: |10 - 25| = 15. The next call builds on that and expects
    // |10 - 15| = 5, so the order of the two matters.
    EXPECT_EQ(anderes.Werte(), std::vector<std::uint16_t>(6, 15));
    TestBild aus(2, 3);
    ASSERT_EQ(bild.bild.DifferenzBetragNach(anderes, aus, 3), 0);
    EXPECT_EQ(aus.Werte(), std::vector<std::uint16_t>(6, 5));
    TestBild kurz(1, 3);
    EXPECT_EQ(bild.bild.DifferenzBetrag(kurz, 3), -1);
    EXPECT_EQ(bild.bild.DifferenzBetragNach(anderes, aus, 2), -1);
}

} // namespace general_bereiche
