// Filter-class runs through the general-algorithms facade: result rule, block-driven
// thresholds, checkerboard types, extrema, clustering, lists and seed searches.
#include "general/bildalgorithmeninterface1.h"
#include "core/ebenenkopien.h"
#include "general/pixelklassifikation.h"

#include "core/cbereich.h"
#include "core/schachbrettdifferenzen.h"
#include "core/schachbrettfilter.h"
#include "filters/maximaliste.h"
#include "filters/schachbrettfilter002.h"
#include "filters/tropfenclusterung000.h"

#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace general_fassade_filterlaeufe
{

using Log = std::vector<std::string>;

TEST(FassadeFilterlaeufe, WeightedBoxVariantsAndRefusedSizes)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(8, 8, 300), teiler(8, 8, 9);
    // One zero divisor in a field of nines singles out the pixel where no division is possible.
    teiler(4, 4) = 0;
    TestBild behalten(8, 8), genullt(8, 8);
    // The two calls differ only in the last argument. With 1 the pixel with divisor 0 keeps its
    // source value 300, with 0 it becomes 0.
    EXPECT_EQ(fassade.KastenFilterungGewichtet(1, &ein.bild, &behalten.bild, &teiler.bild, 1), 0);
    EXPECT_EQ(fassade.KastenFilterungGewichtet(1, &ein.bild, &genullt.bild, &teiler.bild, 0), 0);
    EXPECT_EQ(behalten(4, 4), 300);
    EXPECT_EQ(genullt(4, 4), 0);
    EXPECT_EQ(behalten(2, 2), 300); // 9 x 300 / 9
    // A 3 x 3 image cannot hold a window of 3 (2n + 1 > columns - 2): 7, output untouched.
    TestBild klein(3, 3, 5), aus(3, 3, 6);
    EXPECT_EQ(fassade.MedianFilterung(1, &klein.bild, &aus.bild, 0), 7);
    EXPECT_EQ(aus.Werte(), TestBild(3, 3, 6).Werte());
    TestBild anders(8, 7);
    // One column fewer than the source is a size mismatch, answered with 8, unlike the 7 for a
    // window that does not fit.
    EXPECT_EQ(fassade.MaximumFilterung(1, &ein.bild, &anders.bild, 0), 8);
    EXPECT_EQ(fassade.ZeilenFilterungWaagerecht(1, &ein.bild, &anders.bild, 0), 8);
    TestBild zeilen(8, 8);
    // The vertical line filter adds up its three pixels without dividing: 3 x 300 = 900.
    EXPECT_EQ(fassade.ZeilenFilterungSenkrecht2(1, &ein.bild, &zeilen.bild, 0), 0);
    EXPECT_EQ(zeilen(4, 4), 900);
    // The Gauss variant is normalised, so a constant image comes back unchanged up to the border.
    // The target still held the 900 sums and is overwritten completely.
    EXPECT_EQ(fassade.GaussZeilenFilterung(1, &ein.bild, &zeilen.bild, 0), 0);
    EXPECT_EQ(zeilen.Werte(), ein.Werte());
}

TEST(FassadeFilterlaeufe, MaximumSpreadsALonePixelAndMinimumRemovesIt)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(11, 11, 10);
    ein(5, 5) = 900;
    TestBild gross(11, 11), klein(11, 11);
    // A half width of 2 gives a 5 x 5 window, so the pixel at (5, 5) spreads over rows and columns
    // 3..7.
    EXPECT_EQ(fassade.MaximumFilterung(2, &ein.bild, &gross.bild, 0), 0);
    // Despite its name this slot yields the minimum: the single 900 is gone and only 10 remains,
    // border included.
    EXPECT_EQ(fassade.MaximumFilterung2(2, &ein.bild, &klein.bild, 0), 0);
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c)
            EXPECT_EQ(gross(r, c), (r >= 3 && r <= 7 && c >= 3 && c <= 7) ? 900 : 10) << r << "," << c;
    EXPECT_EQ(klein.Werte(), TestBild(11, 11, 10).Werte());
}

TEST(FassadeFilterlaeufe, ThresholdMedianFollowsBlock2100)
{
    BildAlgorithmenInterface1 fassade;
    TestBild bild(6, 6, 12000);
    bild(2, 3) = 10000; // above 60 % of 16383 and darker than all neighbours
    // Copied before the first median runs, because that run repairs the pixel in place and the
    // Bayer variant needs it still dark.
    TestBild bayer(bild);
    EXPECT_EQ(fassade.IMXMedian(&bild.bild), 0);
    EXPECT_EQ(bild(2, 3), 12000);
    EXPECT_EQ(fassade.IMXMedianBayer(&bayer.bild), 0);
    EXPECT_EQ(bayer(2, 3), 12000);
    const int aus[2] = {0, 1000};
    // Until this call the built-in thresholds apply. With the new pair in block 2100 the same
    // pixel is left alone.
    fassade.SetzePrm(2100, aus, nullptr);
    // The first run replaced the value, so it has to be set again before the second can show
    // anything.
    bild(2, 3) = 10000;
    EXPECT_EQ(fassade.IMXMedian(&bild.bild), 0);
    EXPECT_EQ(bild(2, 3), 10000);
}

TEST(FassadeFilterlaeufe, ThresholdReplacementKeepsWhereTheValueIsNegative)
{
    BildAlgorithmenInterface1 fassade;
    TestBild bild(1, 4);
    bild.Fuelle([](int, int c) { return 100 * c; });
    // Values below 200 become 0, while the negative second replacement means "keep". The pixel
    // with exactly 200 stays, so the threshold belongs to the upper side.
    EXPECT_EQ(fassade.SchwellwertErsetzen(200, 0, -1, &bild.bild, 0), 0);
    EXPECT_EQ(bild.Werte(), (std::vector<std::uint16_t>{0, 0, 200, 300}));
}

TEST(FassadeFilterlaeufe, CheckerboardTypes)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(16, 18);
    ein.Fuelle([](int r, int c) { return Muster(r, c, 9); });
    using Erwartung = std::function<void(I2Matrix&)>;
    // One checkerboard type with its phase, and the direct filter calls that must give the same
    // image.
    struct Fall
    {
        // Passed on as the last and first arguments of SchachbrettFilterung.
        int typ, phase;
        Erwartung erwartung;
    };
    // The phase is turned round for SchachbrettFilter002: facade phase 0 matches Start(1, ...) and
    // phase 1 matches Start(0, ...). Type 8 copies the source first because BMFarbeMitteln works
    // in place. Types 0 and 42 expect the same filter, so a number without a filter of its own
    // falls back to SchachbrettFilter00.
    const std::vector<Fall> faelle = {
        {5, 0, [&](I2Matrix& o) { SchachbrettFilter002 f; f.Start(1, &ein.bild, &o); }},
        {7, 1, [&](I2Matrix& o) { SchachbrettFilter002 f; f.InitKernC(); f.Start(0, &ein.bild, &o); }},
        {8, 1, [&](I2Matrix& o) { KopiereI2(ein, o); BMFarbeMitteln(&o, 1); }},
        {11, 0, [&](I2Matrix& o) { SchachbrettFilter3x3_mitZeilenFiltern(&ein.bild, &o, 0); }},
        {12, 1, [&](I2Matrix& o) { SchachbrettFilter5x5_mitZeilenFiltern(&ein.bild, &o, 1); }},
        {13, 0, [&](I2Matrix& o) { SchachbrettFilter7x7_mitZeilenFiltern(&ein.bild, &o, 0); }},
        {0, 1, [&](I2Matrix& o) { SchachbrettFilter00(&ein.bild, &o, 1); }},
        {42, 0, [&](I2Matrix& o) { SchachbrettFilter00(&ein.bild, &o, 0); }}};
    for (const Fall& f : faelle)
    {
        TestBild aus(16, 18), erwartet(16, 18);
        EXPECT_EQ(fassade.SchachbrettFilterung(f.phase, &ein.bild, &aus.bild, f.typ), 0) << f.typ;
        // The facade is shared by all rounds, yet the log holds just two entries, so a run starts
        // its log afresh. The step name is the same for every type in the table.
        EXPECT_EQ(SchrittLog(fassade), (Log{"Start", "SchachbrettFilter"})) << f.typ;
        f.erwartung(erwartet);
        EXPECT_EQ(aus.Werte(), erwartet.Werte()) << f.typ;
    }
    TestBild schmal(16, 17, 4);
    // 17 columns against 18 in the source are refused with 1. The step is logged all the same, and
    // the target keeps its 4s.
    EXPECT_EQ(fassade.SchachbrettDifferenzFilterung(0, 100, &ein.bild, &schmal.bild), 1);
    EXPECT_EQ(SchrittLog(fassade), (Log{"Start", "SchachbrettDifferenzFilter"}));
    EXPECT_EQ(schmal.Werte(), TestBild(16, 17, 4).Werte());
}

TEST(FassadeFilterlaeufe, ExtremaDirectionsCombine)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(7, 7);
    ein(3, 3) = 1000;
    ein(1, 5) = 500; // a ridge along the row: a maximum only along columns
    ein(1, 4) = 500;
    ein(1, 6) = 500;
    struct Fall
    {
        int richtungen, kombination;
        bool spitze, grat;
    };
    // With both directions, combination 0 demands a maximum in each of them and drops the ridge,
    // whose neighbours along the row are equal. Combination 1 is content with one direction.
    // Direction 2 alone looks along the column, where the ridge stands out, and needs no
    // combination.
    for (Fall f : {Fall{3, 0, true, false}, Fall{3, 1, true, true}, Fall{2, 0, true, true}})
    {
        // Filled with 9 so that the 0 expected at (0, 0) proves that pixels without an extremum
        // are cleared, not skipped.
        TestBild aus(7, 7, 9);
        EXPECT_EQ(fassade.ExtremaMarkieren(f.richtungen, f.kombination, 0, 100, &ein.bild, &aus.bild), 0);
        EXPECT_EQ(aus(3, 3), f.spitze ? 1000 : 0) << f.richtungen << f.kombination;
        EXPECT_EQ(aus(1, 5), f.grat ? 500 : 0) << f.richtungen << f.kombination;
        EXPECT_EQ(aus(0, 0), 0);
    }
    // Neither value selects a direction. The call still answers 0 and leaves an empty image, not
    // the old 9s.
    for (int d : {0, 16})
    {
        TestBild aus(7, 7, 9);
        EXPECT_EQ(fassade.ExtremaMarkieren(d, 0, 0, 100, &ein.bild, &aus.bild), 0);
        EXPECT_EQ(aus.Werte(), TestBild(7, 7).Werte());
    }
}

TEST(FassadeFilterlaeufe, ClusteringModes)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(12, 12);
    // A bowl with its lowest point at (6, 4), plus a step of 50 from column 9 on.
    ein.Fuelle([](int r, int c) { return (r - 6) * (r - 6) + (c - 4) * (c - 4) + 50 * (c > 8); });
    TestBild kopie(ein), aus(12, 12), erwartet(12, 12);
    // Mode 1 must give the labels that TropfenClusterung000 gives when it is started directly with
    // 16383, although 10 is passed here.
    EXPECT_EQ(fassade.Clusterung(10, &ein.bild, &aus.bild, 1), 0);
    TropfenClusterung000 tropfen;
    tropfen.Start(16383, kopie, erwartet);
    EXPECT_EQ(aus.Werte(), erwartet.Werte());
    // A capacity beyond what the image can need gives the same labels.
    TestBild labels(12, 12), weit(12, 12);
    EXPECT_EQ(fassade.Clusterung(60, &ein.bild, &labels.bild, 0), 0);
    // Still fits a 32-bit int, but twice the number would not, so arithmetic on the capacity has
    // to allow for it.
    const int kapazitaet[1] = {2000000000};
    fassade.SetzePrm(1200, kapazitaet, nullptr);
    EXPECT_EQ(fassade.Clusterung(60, &ein.bild, &weit.bild, 0), 0);
    EXPECT_EQ(labels.Werte(), weit.Werte());
    // Guards the comparison above, which two blank label images would pass as well.
    EXPECT_NE(labels.Werte(), TestBild(12, 12).Werte());
}

TEST(FassadeFilterlaeufe, ListsAndSeedSearch)
{
    BildAlgorithmenInterface1 fassade;
    TestBild ein(9, 9);
    ein(2, 2) = 500;
    ein(6, 6) = 700;
    MaximumEintrag eintraege[8] = {};
    MaximaListe liste;
    liste.kapazitaet = 8;
    // Starting at 1 leaves entry 0 unused. The two maxima go to entries 1 and 2, and the count
    // ends at 3.
    liste.anzahl = 1;
    liste.eintraege = eintraege;
    EXPECT_EQ(fassade.MaximumSuche(1, &ein.bild, &liste, 0), 0);
    EXPECT_EQ(liste.anzahl, 3);
    // 500 + 700 = 1200 holds whichever of the two was found first.
    EXPECT_EQ(eintraege[1].wert + eintraege[2].wert, 1200);

    PixelEintrag pixel[4] = {};
    PixelListe pixelListe;
    pixelListe.Kapazitaet = 4;
    // The list only points to the local array, which must outlive it and have room for the stated
    // capacity.
    pixelListe.Eintraege = pixel;
    // Only the 700 lies above 600. The call also records the image size in the list.
    EXPECT_EQ(fassade.SchwellwertPixelListeBild(600, -1, 1, &ein.bild, &pixelListe), 0);
    EXPECT_EQ(pixelListe.Anzahl, 1);
    EXPECT_EQ(pixelListe.Spalten, 9);
    EXPECT_EQ(pixelListe.Zeilen, 9);

    CBereich bereich;
    // Valid indices end at 8, so the 9 puts this seed outside the 9 x 9 image and the search
    // answers 1.
    const int draussen[2] = {9, 3};
    EXPECT_EQ(fassade.SaatBereichSuche(5, 5, 0, 0, draussen, &ein.bild, &bereich, 0), 1);
    TestBild plateau(9, 9, 100);
    for (int r = 2; r <= 5; ++r)
        for (int c = 3; c <= 6; ++c)
            plateau(r, c) = 400;
    // Lies within the raised block of rows 2..5 and columns 3..6. The search must succeed with 0
    // and with 3 as its last argument.
    const int saat[2] = {3, 4};
    EXPECT_EQ(fassade.SaatBereichSuche(10, 10, 0, 0, saat, &plateau.bild, &bereich, 0), 0);
    EXPECT_EQ(fassade.SaatBereichSuche(10, 10, 0, 0, saat, &plateau.bild, &bereich, 3), 0);
}

} // namespace
