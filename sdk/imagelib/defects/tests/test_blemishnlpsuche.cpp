// NLP defect search: linear responses, dead pixels, the threshold edge and refused runs.
#include "defects/blemishnlpsuche1.h"

#include "core/cblemishpixel2.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace defects_blemishnlpsuche
{

// Feeds series of images with known levels to the defect search and checks the reported points and
// the deviation image. Serie builds one image per level, in which each pixel follows a straight
// line over the level, so a pixel stands out only where a test overwrites it. Start fills a defect
// list, Abweichungsbild an image, and both take the same count, image pointers and levels. The
// entries of zeiger do not own their images; they stay valid because bilder holds each image on
// the heap.
struct Serie
{
    std::vector<std::unique_ptr<TestBild>> bilder;
    std::vector<const I2Matrix*> zeiger;
    std::vector<std::int32_t> level;

    Serie(std::vector<std::int32_t> l, int zeilen = 4, int spalten = 5) : level(std::move(l))
    {
        for (std::size_t k = 0; k < level.size(); ++k) {
            bilder.push_back(std::make_unique<TestBild>(zeilen, spalten));
            const int lk = level[k];
            bilder.back()->Fuelle([lk](int r, int c) { return (2 + r) * lk + 10 * c; });
        }
        for (auto& b : bilder)
            zeiger.push_back(&b->bild);
    }
    int N() const { return static_cast<int>(level.size()); }
};

TEST(BlemishNLPSuche, LinearResponseGivesNothingDeadPixelIsReportedAtHundred)
{
    Serie s({100, 200, 400, 800});
    for (auto& b : s.bilder)
        (*b)(2, 3) = 0;
    BlemishNLPSuche1 suche;
    CBlemishPixel2 liste(10000);
    // A leftover entry outside the 4 x 5 image; the later count of 1 proves that Start replaces
    // the list instead of appending.
    liste.points.Add(9, 9);
    ASSERT_EQ(suche.Start(s.N(), s.zeiger.data(), s.level.data(), &liste), 1);
    ASSERT_EQ(liste.pointCount, 1);
    EXPECT_EQ(liste.points[0].row, 2);
    EXPECT_EQ(liste.points[0].column, 3);
    EXPECT_EQ(liste.Zeilenanzahl, 4);
    // The fill value 7 shows that pixels without a deviation are really written as 0.
    TestBild aus(4, 5, 7);
    ASSERT_EQ(suche.Abweichungsbild(s.N(), s.zeiger.data(), s.level.data(), &aus.bild), 1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(aus(r, c), r == 2 && c == 3 ? 100 : 0);
}

TEST(BlemishNLPSuche, DeviationOfExactlyTheThresholdIsNotReported)
{
    // The line is the constant 200 exactly; the value 100 deviates by exactly 1.
    Serie s({0, 0, 1, 1}, 1, 1);
    // Both values at level 0 average 200, as at level 1, which makes the line flat. 100 is off by
    // 100, its own size, hence 1; 300 is off by only a third of its size.
    const int werte[4] = {100, 300, 200, 200};
    for (int k = 0; k < 4; ++k)
        (*s.bilder[static_cast<std::size_t>(k)])(0, 0) = static_cast<std::uint16_t>(werte[k]);
    BlemishNLPSuche1 suche;
    CBlemishPixel2 liste(10000);
    // The last entry is the threshold in percent, so 100.0 becomes 1.0, and schwelle = 0.999 reads
    // back as 99.9. The comparison is strict: 1 is not above 1.0 but is above 0.999.
    const double d[7] = {0, 0, 0, 0, 0, 0, 100.0};
    suche.SetzeParameter(nullptr, d);
    ASSERT_EQ(suche.Start(s.N(), s.zeiger.data(), s.level.data(), &liste), 1);
    EXPECT_EQ(liste.pointCount, 0);
    suche.schwelle = 0.999;
    ASSERT_EQ(suche.Start(s.N(), s.zeiger.data(), s.level.data(), &liste), 1);
    EXPECT_EQ(liste.pointCount, 1);
    double zurueck[7] = {};
    suche.HoleParameter(nullptr, zurueck);
    EXPECT_NEAR(zurueck[6], 99.9, 1e-9);
}

TEST(BlemishNLPSuche, RefusedRunsTouchNothing)
{
    BlemishNLPSuche1 suche;
    CBlemishPixel2 liste(10000);
    liste.points.Add(1, 1);
    liste.pointCount = 1;
    TestBild aus(4, 5, 7);
    // One level is too few and eleven are too many, while ten are accepted in the test below.
    // Three equal levels have no spread, so no slope can be fitted: 3 * 7500 - 150 * 150 = 0.
    for (const std::vector<std::int32_t>& level :
         {std::vector<std::int32_t>{100}, std::vector<std::int32_t>(11, 0), std::vector<std::int32_t>{50, 50, 50}}) {
        Serie s(level);
        // Makes the eleven levels distinct, so that their number alone is the reason for the
        // refusal.
        if (level.size() == 11)
            for (int k = 0; k < 11; ++k)
                s.level[static_cast<std::size_t>(k)] = k;
        EXPECT_EQ(suche.Start(s.N(), s.zeiger.data(), s.level.data(), &liste), 0);
        EXPECT_EQ(suche.Abweichungsbild(s.N(), s.zeiger.data(), s.level.data(), &aus.bild), 0);
    }
    Serie s({1, 2, 3});
    TestBild klein(4, 4);
    // An input image of 4 x 4 among 4 x 5 ones stops the run; further down the same size mismatch
    // is tried on the output image.
    s.zeiger[1] = &klein.bild;
    EXPECT_EQ(suche.Start(s.N(), s.zeiger.data(), s.level.data(), &liste), 0);
    Serie t({1, 2, 3});
    EXPECT_EQ(suche.Abweichungsbild(t.N(), t.zeiger.data(), t.level.data(), &klein.bild), 0);
    EXPECT_EQ(liste.pointCount, 1);
    EXPECT_EQ(aus(0, 0), 7);
    EXPECT_EQ(klein(0, 0), 0);
}

TEST(BlemishNLPSuche, HugeDeviationsAreClampedInTheImage)
{
    std::mt19937 zufall(106);
    Serie s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6, 7);
    for (auto& b : s.bilder)
        b->Fuelle([&](int, int) { return static_cast<int>(zufall() % 3 == 0 ? 0 : zufall() % 65536); });
    BlemishNLPSuche1 suche;
    TestBild aus(6, 7);
    ASSERT_EQ(suche.Abweichungsbild(s.N(), s.zeiger.data(), s.level.data(), &aus.bild), 1);
    // Needs at least one deviation beyond 16 bits, which the zeros mixed into the noise of this
    // seed provide. The value must stop at 65535 rather than wrap round to a small number.
    bool gekappt = false;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            gekappt |= aus(r, c) == 65535;
    EXPECT_TRUE(gekappt);
}

}  // namespace
