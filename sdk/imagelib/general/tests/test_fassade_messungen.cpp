// Region measures through the general-algorithms facade: the block-1800 regions, result
// passing and the colour-level dispatch.
#include "general/bildalgorithmeninterface1.h"

#include "core/cbereich.h"
#include "core/cbereich_offset.h"
#include "core/ckreisbereich.h"
#include "filters/bildinfo.h"
#include "filters/farbstatistik.h"

#include "testbilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace general_fassade_messungen
{

TEST(FassadeMessungen, BlockRegionDefaultsCoverTheTopLeftThreeByThree)
{
    BildAlgorithmenInterface1 fassade;
    TestBild bild(6, 6);
    // Lies in the last row and column of the default region: 900 / 9 = 100. The same value at (3,
    // 3) below must not count, which fixes the region's edge on both axes.
    bild(2, 2) = 900;
    CBildInfo info;
    EXPECT_EQ(fassade.PrmBereichStatistik(&bild.bild, &info), 0);
    EXPECT_EQ(info.anzahl, 9);
    EXPECT_DOUBLE_EQ(info.mittelwert, 100.0);
    TestBild daneben(6, 6);
    daneben(3, 3) = 900;
    CBildInfo leer;
    fassade.PrmBereichStatistik(&daneben.bild, &leer);
    EXPECT_DOUBLE_EQ(leer.mittelwert, 0.0);
    // The other block-region slots measure what their regions give.
    CBildInfoMomente momente, erwartet;
    EXPECT_EQ(fassade.PrmBereichMomente(&bild.bild, &momente), 0);
    CBereich rechteck;
    // The corners are inclusive, so 0 to 2 covers three columns and three rows.
    rechteck.Set(0, 0, 2, 2);
    rechteck.Momente(bild, erwartet);
    EXPECT_DOUBLE_EQ(momente.mittelX, erwartet.mittelX);
    // The weight is the sum of the grey values, here the single pixel of 900.
    EXPECT_DOUBLE_EQ(momente.gewicht, 900.0);
    CBildInfo kreis, kreisErwartet;
    EXPECT_EQ(fassade.PrmKreisStatistik(&bild.bild, &kreis), 0);
    CKreisBereich k;
    k.Set(0, 0, 2, 2);
    k.Statistik(bild, kreisErwartet);
    EXPECT_EQ(kreis.anzahl, kreisErwartet.anzahl);
    EXPECT_DOUBLE_EQ(kreis.mittelwert, kreisErwartet.mittelwert);
}

TEST(FassadeMessungen, BlockValuesAreColumnsFirstWithTheBayerOffset)
{
    BildAlgorithmenInterface1 fassade;
    // Column and row of the first corner, column and row of the last, then the Bayer phase.
    const int prm[5] = {10, 20, 12, 22, 1};
    fassade.SetzePrm(1800, prm, nullptr);
    TestBild bild(30, 30);
    // The surroundings hold 5000, so reading rows and columns the wrong way round would show in
    // the maximum.
    bild.Fuelle([](int r, int c) { return (r >= 20 && r <= 22 && c >= 10 && c <= 12) ? 10 * r + c : 5000; });
    CBildInfo info;
    EXPECT_EQ(fassade.PrmBereichStatistik(&bild.bild, &info), 0);
    EXPECT_EQ(info.anzahl, 9);
    // 10 * 20 + 10 = 210 at the first corner and 10 * 22 + 12 = 232 at the last one.
    EXPECT_EQ(info.minimum, 210);
    EXPECT_EQ(info.maximum, 232);
    // Phase 1: odd columns of even rows, so (20, 11) and (22, 11).
    CBildInfo phase;
    EXPECT_EQ(fassade.PrmBereichStatistikBM(&bild.bild, &phase), 0);
    EXPECT_EQ(phase.anzahl, 2);
    EXPECT_DOUBLE_EQ(phase.mittelwert, (211 + 231) / 2.0);
    // Beyond the image the measuring function clips.
    const int weit[5] = {25, 25, 99, 99, 0};
    fassade.SetzePrm(1800, weit, nullptr);
    CBildInfo rand;
    fassade.PrmBereichStatistik(&bild.bild, &rand);
    // Of columns and rows 25 to 99, those up to 29 exist in the image: 5 * 5 = 25 pixels.
    EXPECT_EQ(rand.anzahl, 25);
}

TEST(FassadeMessungen, FailuresOfTheMeasuresArePassedOn)
{
    BildAlgorithmenInterface1 fassade;
    TestBild bild(8, 8, 3), anders(8, 7);
    CBereich bereich;
    bereich.Set(0, 0, 7, 7);
    CBildInfoGradient gradient;
    gradient.abstand = 0;
    // Preset so that a write on the failure path shows: distance 0 must yield -2 and leave this
    // sum alone, with the count at 0.
    gradient.summeGx = 42.0;
    EXPECT_EQ(fassade.BereichGradientenrichtung(&bereich, &bild.bild, &gradient), -2);
    EXPECT_DOUBLE_EQ(gradient.summeGx, 42.0);
    EXPECT_EQ(gradient.anzahl, 0);
    CBildInfo info;
    // The second image is one column narrower, so the difference is refused and no pixel is
    // counted.
    EXPECT_EQ(fassade.BereichDifferenzstatistik(&bereich, &bild.bild, &anders.bild, &info), 1);
    EXPECT_EQ(info.anzahl, 0);
    TestBild labels(5, 5);
    labels(1, 2) = 7;
    labels(3, 4) = 7;
    CBereich rahmen;
    EXPECT_EQ(fassade.LabelRahmenSuche(7, &labels.bild, &rahmen), 0);
    CBildInfoMomente momente;
    EXPECT_EQ(fassade.LabelMomenteBild(7, &labels.bild, &momente), 0);
    // Pixels weigh in with their label value: two pixels of label 7 give 14. X is the column, so
    // the mean of 2 and 4 is 3.
    EXPECT_DOUBLE_EQ(momente.gewicht, 14.0);
    EXPECT_DOUBLE_EQ(momente.mittelX, 3.0);
}

TEST(FassadeMessungen, ColourLevelKinds)
{
    BildAlgorithmenInterface1 fassade;
    TestEbenen ebenen(6, 6);
    for (int k = 0; k < 3; ++k)
        ebenen.ebene[k].Fuelle([k](int r, int c) { return 100 + 37 * k + (Muster(r, c, k) & 0x3FF); });
    using Funktion = int (*)(int, const C3I2Matrizen&, double*);
    struct Fall
    {
        int art;
        Funktion funktion;
    };
    // Kind 5 has no function of its own and must give the geometric levels, as kind 0 does.
    for (Fall f : {Fall{1, MittlereFarbeGewichtet}, Fall{2, MittlereFarbeUeberDifferenzen},
                   Fall{0, MittlereFarbeGeometrisch}, Fall{5, MittlereFarbeGeometrisch}})
    {
        double pegel[3] = {}, erwartet[3] = {};
        EXPECT_EQ(fassade.FarbPegel(16383, &ebenen.matrizen, pegel, f.art), 0);
        f.funktion(16383, ebenen.matrizen, erwartet);
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(pegel[k], erwartet[k]) << f.art << " " << k;
    }
    double gewichtet[3] = {}, geometrisch[3] = {};
    fassade.FarbPegel(16383, &ebenen.matrizen, gewichtet, 1);
    fassade.FarbPegel(16383, &ebenen.matrizen, geometrisch, 0);
    // Proves that this image separates the two kinds; if their levels were equal, the comparison
    // above could not tell which function ran.
    EXPECT_NE(gewichtet[0], geometrisch[0]);
    std::vector<int> anzahlen(8, -1);
    EXPECT_EQ(fassade.HistogrammBild(7, &ebenen.ebene[0].bild, 8, anzahlen.data()), 0);
    // Every pixel is at least 100, far above 7, so the 36 pixels of the 6 x 6 plane are counted in
    // the last bin.
    EXPECT_EQ(anzahlen[7], 36);
}

} // namespace
