// Entry points over a facade whose stage slots for the stages built elsewhere do simple,
// visible work on the working references; everything else is the real facade.
#include "aufzeichnendestufen.h"
#include "testbilder.h"

#include "core/ctimetable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <new>
#include <string>
#include <vector>

namespace developmentfacade_einstieg {

class EinstiegsFassade : public BildEntwicklungInterface1
{
public:
    using BildEntwicklungInterface1::referenzen;
    int prmLaeufe = 0;
    int ProcessingPrm() override
    {
        ++prmLaeufe;
        return BildEntwicklungInterface1::ProcessingPrm();
    }
    // Function 0: the mosaic into every plane of the spare RGB image, then the exchange.
    int ProcessingBM_RGB_I2_Interpolation(int) override
    {
        const I2Matrix* b = referenzen.bm16.aktuell;
        C3I2Matrizen* z = referenzen.rgb16.zweit;
        for (int e = 0; e < 3; ++e)
            for (int i = 0; i < b->rows * b->columns; ++i)
                z->planes[e][i] = b->pixels[i];
        referenzen.rgb16.Tausche();
        return 0;
    }
    // Function 6: spare = current + 1, then the exchange.
    int ProcessingRGB_NoiseFilter(int) override
    {
        const C3I2Matrizen* q = referenzen.rgb16.aktuell;
        C3I2Matrizen* z = referenzen.rgb16.zweit;
        for (int e = 0; e < 3; ++e)
            for (int i = 0; i < q->rows * q->columns; ++i)
                z->planes[e][i] = q->planes[e][i] + 1;
        referenzen.rgb16.Tausche();
        return 0;
    }
    // Function 52: the current RGB image shifted by 4 into the 8-bit output, which becomes current.
    int ProcessingRGB_RGB3_Shift(int) override
    {
        const C3I2Matrizen* q = referenzen.rgb16.aktuell;
        C3I1Matrix* z = referenzen.rgb8.eingabe;
        const int n = q->rows * q->columns;
        for (int i = 0; i < n; ++i)
            for (int e = 0; e < 3; ++e)
                z->pixels[3 * i + e] = static_cast<std::uint8_t>(q->planes[e][i] >> 4);
        referenzen.rgb8.aktuell = z;
        return 0;
    }
    // Functions 77 and 78: spare = current + 1, then the exchange.
    int ProcessingRGBC1_HdriTransformation(int) override
    {
        const C3I1Matrix* q = referenzen.rgb8.aktuell;
        C3I1Matrix* z = referenzen.rgb8.zweit;
        for (int i = 0; i < q->rows * q->columns * 3; ++i)
            z->pixels[i] = q->pixels[i] + 1;
        referenzen.rgb8.Tausche();
        return 0;
    }
    int ProcessingI1_HdriTransformation(int) override
    {
        const I1Matrix* q = referenzen.bm8.aktuell;
        I1Matrix* z = referenzen.bm8.zweit;
        for (int i = 0; i < q->rows * q->columns; ++i)
            z->pixels[i] = q->pixels[i] + 1;
        referenzen.bm8.Tausche();
        return 0;
    }
    // Function 57 throws what the test chose.
    int wurf = 0;
    int ProcessingRGB_RGB3_Lut(int) override
    {
        if (wurf < 0)
            throw std::bad_alloc();
        throw wurf;
    }
    // Function 44 records the first sample of the current image as the black level it leaves.
    int ProcessingBM_OffsetKorrektur(int) override
    {
        AendereBlock(*this, 6000, {{0, referenzen.bm16.aktuell->pixels[0]}});
        return 0;
    }
};

// Blocks as a caller writes them: 12-bit raw, block 3000 as the only conversion list.
void Grundeinstellung(EinstiegsFassade& f)
{
    AendereBlock(f, 4000, {{2, 4095}});
    AendereBlock(f, 6000, {{0, 0}, {2, 4095}});
    AendereBlock(f, 5000, {{6, -1}, {7, -1}});
}

int Laufzaehler(BildEntwicklungInterface1& f)
{
    int b[3];
    f.HoleParameter(9001, b, nullptr);
    return b[0];
}

TEST(Einstieg, OddImageAnswers3AndEmptyBlockAnswers1)
{
    EinstiegsFassade f;
    Grundeinstellung(f);
    Bayer16 ungerade(4, 5, 100);
    EXPECT_EQ(f.Processing(&ungerade.bild), 3);
    const std::vector<int> log = Aufrufprotokoll(f);
    ASSERT_EQ(log[0], 1);
    EXPECT_EQ(log[1], 41);
    EXPECT_EQ(log[5], 3);
    Bayer16 gerade(4, 6, 100);
    EXPECT_EQ(f.Processing(&gerade.bild), 1);
    EXPECT_EQ(Labels(f).front(), "Processing Start");
    EXPECT_EQ(Labels(f).at(1), "ProcessingPrm");
}

TEST(Einstieg, RgbInPlaceEndsInTheCallersImageWhateverTheSpareCount)
{
    for (int filter : {1, 2, 3}) {
        EinstiegsFassade f;
        Grundeinstellung(f);
        std::vector<std::vector<int>> stufen(filter, std::vector<int>{6, 0, 0, 0});
        SetzePipeline(f, 2000, stufen);
        Rgb16 bild(4, 6, 50);
        EXPECT_EQ(f.Processing(&bild.bild), 0) << filter;
        for (const auto& ebene : bild.p)
            EXPECT_EQ(ebene, std::vector<std::uint16_t>(24, 50 + filter)) << filter;
    }
}

TEST(Einstieg, ConversionListThatDoesNotFitTheOutputAnswers2)
{
    EinstiegsFassade f;
    Grundeinstellung(f);
    AendereBlock(f, 5000, {{2, -1}, {7, 0}});
    Bayer16 ein(4, 6, 100);
    Rgb16 aus(4, 6);
    EXPECT_EQ(f.Processing(&ein.bild, &aus.bild), 2);
    const std::vector<int> log = Aufrufprotokoll(f);
    EXPECT_EQ(log[1 + 6 * (log[0] - 1)], 94);
    EXPECT_EQ(log[1 + 6 * (log[0] - 1) + 4], 2);
}

TEST(Einstieg, BayerDevelopsIntoRgb16ThroughTheRgbRoles)
{
    for (int filter : {0, 1, 2}) {
        EinstiegsFassade f;
        Grundeinstellung(f);
        SetzePipeline(f, 3000, {{0, 2018, 0, 0}});
        SetzePipeline(f, 2000, std::vector<std::vector<int>>(filter, std::vector<int>{6, 0, 0, 0}));
        Bayer16 ein(4, 6, 700);
        Rgb16 aus(4, 6);
        EXPECT_EQ(f.Processing(&ein.bild, &aus.bild), 0) << filter;
        for (const auto& ebene : aus.p)
            EXPECT_EQ(ebene, std::vector<std::uint16_t>(24, 700 + filter)) << filter;
    }
}

TEST(Einstieg, EightBitSparesKeepResultsInTheCallersImage)
{
    // Entry 4 with one function 77 in block 2001.
    {
        EinstiegsFassade f;
        Grundeinstellung(f);
        SetzePipeline(f, 3000, {{0, 2018, 0, 0}});
        SetzePipeline(f, 14000, {{52, 0, 0, 0}});
        SetzePipeline(f, 2001, {{77, 0, 0, 0}});
        Bayer16 ein(4, 6, 1600);
        Rgb8 aus(4, 6);
        EXPECT_EQ(f.Processing(&ein.bild, &aus.bild), 0);
        EXPECT_EQ(aus.p, std::vector<std::uint8_t>(72, 101));
        const std::vector<std::string> l = Labels(f);
        EXPECT_EQ(l.front(), "Processing Start");
        EXPECT_EQ(l.back(), "Processing End");
    }
    // Entry 10 with one function 78 in block 1002.
    {
        EinstiegsFassade f;
        Grundeinstellung(f);
        SetzePipeline(f, 1002, {{78, 0, 0, 0}});
        Bayer8 bild(4, 6, 20);
        EXPECT_EQ(f.Processing(&bild.bild), 0);
        EXPECT_EQ(bild.p, std::vector<std::uint8_t>(24, 21));
    }
    // Entry 6: the 78 in block 1002 reaches the development (widened by 4 bits, shifted back).
    {
        EinstiegsFassade f;
        Grundeinstellung(f);
        SetzePipeline(f, 1002, {{78, 0, 0, 0}});
        SetzePipeline(f, 1001, {{56, 0, 0, 0}});
        SetzePipeline(f, 3000, {{0, 2018, 0, 0}});
        SetzePipeline(f, 14000, {{52, 0, 0, 0}});
        Bayer8 ein(4, 6, 100);
        Rgb8 aus(4, 6);
        EXPECT_EQ(f.Processing(&ein.bild, &aus.bild), 0);
        EXPECT_EQ(aus.p, std::vector<std::uint8_t>(72, 101));
    }
}

TEST(Einstieg, ShrinkAndCutTakeCentredEvenRegions)
{
    EinstiegsFassade f;
    Rgb16 bild(100, 200);
    for (int z = 0; z < 100; ++z)
        for (int s = 0; s < 200; ++s)
            bild.p[0][z * 200 + s] = static_cast<std::uint16_t>(z * 200 + s);
    const int groesse[2] = {50, 101};
    EXPECT_EQ(f.ProcessingShrink(&bild.bild, groesse, nullptr), 0);
    EXPECT_EQ(bild.bild.rows, 50);
    EXPECT_EQ(bild.bild.columns, 101);
    EXPECT_EQ(bild.p[0][0], 24 * 200 + 48);
    std::vector<int> log = Aufrufprotokoll(f);
    ASSERT_EQ(log[0], 1);
    EXPECT_EQ((std::vector<int>(log.begin() + 1, log.begin() + 6)), (std::vector<int>{83, 0, 2, 0, 0}));

    Rgb16 klein(4, 4, 9), gross(6, 6, 3);
    EXPECT_EQ(f.ProcessingCut(&klein.bild, &gross.bild, nullptr), 3);
    EXPECT_EQ(gross.p[0], std::vector<std::uint16_t>(36, 3));
    const int negativ[2] = {-2, 0};
    Rgb16 teil(2, 2, 3);
    EXPECT_EQ(f.ProcessingCut(&klein.bild, &teil.bild, negativ), 3);
    EXPECT_EQ(f.ProcessingCut(&klein.bild, &teil.bild, nullptr), 0);
    EXPECT_EQ(teil.p[1], std::vector<std::uint16_t>(4, 9));
    log = Aufrufprotokoll(f);
    EXPECT_EQ(log[1], 80);
    EXPECT_EQ(Labels(f).front(), "ProcessingCut Start");
}

TEST(Einstieg, RunCounterWrapsAfterAMillionRuns)
{
    EinstiegsFassade f;
    Rgb16 ein(2, 2), aus(2, 2);
    for (int i = 0; i < 1000000; ++i)
        f.ProcessingCut(&ein.bild, &aus.bild, nullptr);
    EXPECT_EQ(Laufzaehler(f), 0);
    f.ProcessingCut(&ein.bild, &aus.bild, nullptr);
    EXPECT_EQ(Laufzaehler(f), 1);
}

TEST(Einstieg, ScanTakesTheRoundedMeanBlackLevelOfItsShots)
{
    EinstiegsFassade f;
    Grundeinstellung(f);
    SetzePipeline(f, 1000, {{44, 0, 0, 0}});
    SetzePipeline(f, 10000, {{9, 0, 0, 0}});
    Bayer16 a(4, 4, 10), b(4, 4, 11), c(4, 4, 13);
    I2Matrix* bilder[3] = {&a.bild, &b.bild, &c.bild};
    Rgb16 aus(4, 4);
    EXPECT_EQ(f.ProcessingScan(3, bilder, &aus.bild), 0);
    int b6000[11] = {};
    double d[7];
    f.HoleParameter(6000, b6000, d);
    EXPECT_EQ(b6000[0], 11);
    EXPECT_EQ(f.ProcessingScan(0, bilder, &aus.bild), 2);
    I2Matrix* fehlend[2] = {&a.bild, nullptr};
    EXPECT_EQ(f.ProcessingScan(2, fehlend, &aus.bild), 2);
}

TEST(Einstieg, ScanOutputSizeFromTheFactors)
{
    EinstiegsFassade f;
    AendereBlock(f, 11000, {{0, 2}, {1, 3}});
    const int ein[2] = {100, 151};
    int aus[2] = {};
    EXPECT_EQ(f.HoleAusgabeGroesse(ein, aus), 0);
    EXPECT_EQ(aus[0], 102);
    EXPECT_EQ(aus[1], 228);
}

TEST(Einstieg, ZoomEntriesNeitherPrepareNorLog)
{
    EinstiegsFassade f;
    Rgb16 ein(4, 4), aus(8, 8);
    const int vorher = Laufzaehler(f);
    f.Processing(&ein.bild, &aus.bild);
    EXPECT_EQ(f.prmLaeufe, 0);
    EXPECT_EQ(Aufrufprotokoll(f)[0], 0);
    EXPECT_EQ(Laufzaehler(f), vorher + 1);
    // The zoom stage adds the scaling's own steps, no preparation.
    const auto labels = Labels(f);
    EXPECT_EQ(labels.front(), "Processing Start");
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "ProcessingPrm"), 0);
}

TEST(Einstieg, SingleBlockEntryEndsInTheOutput)
{
    for (int filter : {1, 2}) {
        EinstiegsFassade f;
        Grundeinstellung(f);
        SetzePipeline(f, 2000, std::vector<std::vector<int>>(filter, std::vector<int>{6, 0, 0, 0}));
        Rgb16 ein(4, 6, 30), aus(4, 6);
        const int vorher = Laufzaehler(f);
        EXPECT_EQ(f.ProcessingA(&ein.bild, &aus.bild), 0);
        for (const auto& ebene : aus.p)
            EXPECT_EQ(ebene, std::vector<std::uint16_t>(24, 30 + filter)) << filter;
        EXPECT_EQ(Laufzaehler(f), vorher);  // its own counter
        EXPECT_EQ(Labels(f).at(1), "ProcessingPrmA");
    }
}

TEST(Einstieg, ThrownIntsAndFailedAllocationsBecomeResults)
{
    for (int wurf : {17, -1}) {
        EinstiegsFassade f;
        Grundeinstellung(f);
        f.wurf = wurf;
        SetzePipeline(f, 14000, {{57, 0, 0, 0}});
        Rgb16 ein(4, 6);
        Rgb8 aus(4, 6);
        EXPECT_EQ(f.Processing(&ein.bild, &aus.bild), wurf < 0 ? 6 : 17);
    }
}

TEST(Einstieg, EveryRunStartsWithoutTheLastRunsImages)
{
    EinstiegsFassade f;
    Grundeinstellung(f);
    SetzePipeline(f, 2000, {{6, 0, 0, 0}});
    {
        Rgb16 bild(4, 6, 50);
        EXPECT_EQ(f.Processing(&bild.bild), 0);
        EXPECT_EQ(f.referenzen.rgb16.aktuell, &bild.bild);
    }
    Rgb16 ein(2, 2), aus(2, 2);
    f.ProcessingCut(&ein.bild, &aus.bild, nullptr);
    EXPECT_EQ(f.referenzen.rgb16.aktuell, nullptr);
    EXPECT_EQ(f.referenzen.rgb16.zweit, nullptr);
    EXPECT_EQ(f.referenzen.rgb16.eingabe, nullptr);
}

TEST(Einstieg, LlidaCountsStepsAcrossRunsAndStartsAgainAfterTheReset)
{
    EinstiegsFassade f;
    Grundeinstellung(f);
    SetzePipeline(f, 1000, {{22, 0, 0, 0}});
    Bayer16 bild(8, 8, 300);
    const auto schritte = [&] {
        int b[3];
        f.HoleParameter(9001, b, nullptr);
        return b[2];
    };
    std::vector<int> folge;
    for (int lauf = 0; lauf < 3; ++lauf) {
        EXPECT_EQ(f.Processing(&bild.bild), 0);
        folge.push_back(schritte());
    }
    f.SetzeLaufzaehlerZurueck();
    EXPECT_EQ(f.Processing(&bild.bild), 0);
    folge.push_back(schritte());
    EXPECT_EQ(f.Processing(&bild.bild), 0);
    folge.push_back(schritte());
    EXPECT_EQ(folge, (std::vector<int>{0, 1, 2, 0, 1}));
}

}  // namespace
