/*
 * Checks the facade VexKameraInbetriebnahmeInterface1 from outside: names and parameters, the FPN
 * block in a list, the blemish search, frame averaging, column calibration and the cluster
 * searches. The tests build their own facades and feed them images computed by Bild lambdas.
 * Expected values are either numbers worked out from those images or the result of the
 * interpolation facade run directly on the same pixels. Column calibration is a chain with a fixed
 * order: start with a frame count, add each frame and take its profile, then smooth, fit,
 * normalise and encode before a frame is corrected.
 */
#include "vexkamerainbetriebnahmeinterface1.h"

#include "core/cblemishpixel2.h"
#include "core/prozessprmliste2.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include "testbild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Collects the first pointCount entries as (row, column) pairs. A set drops order and duplicates,
// so two lists compare equal when they name the same pixels, even if the searches reported them in
// a different sequence.
std::set<std::pair<int, int>> Punkte(const CBlemishPixel2& liste)
{
    std::set<std::pair<int, int>> punkte;
    for (int i = 0; i < liste.pointCount; ++i)
        punkte.insert({liste.points[i].row, liste.points[i].column});
    return punkte;
}

TEST(KameraInbetriebnahme, VersionAndParameterNames)
{
    VexKameraInbetriebnahmeInterface1 facade;
    int v = -1, u = -1, r = -1;
    facade.HoleVersion(&v, &u, &r);
    EXPECT_EQ(std::vector<int>({v, u, r}), std::vector<int>({1, 1, 0}));
    char name[256];
    // The two name lookups use different prefixes for an id without a name, so mixing them up
    // would show here.
    facade.StandardPrmName(5, name);
    EXPECT_STREQ(name, "IDILNG_UNBEKANNT_PRM");
    facade.HolePrmName(5, name);
    EXPECT_STREQ(name, "IDVKIB_UNBEKANNT_PRM");
    facade.HolePrmName(1000, name);
    EXPECT_STREQ(name, "IDVKIB_FPN_KALIBRIERUNG_PRM");
    int id = 0;
    facade.PrmIdAusName(&id, "IDVKIB_FPN_KALIBRIERUNG_PRM");
    EXPECT_EQ(id, 1000);
    // An unknown name overwrites id with -1; the 1000 left by the lookup before cannot pass for a
    // result.
    facade.PrmIdAusName(&id, "IDVKIB_ANDERES");
    EXPECT_EQ(id, -1);
    // The block of a facade that was never configured. Its first three values, 20, 1 and 20,
    // differ from the 14, 0 and 10 that other tests set, so a test that depends on those has to
    // call SetzePrm first.
    int werte[9] = {};
    ASSERT_EQ(facade.HolePrm(1000, werte, nullptr), 0);
    EXPECT_EQ(std::vector<int>(werte, werte + 9), (std::vector<int>{20, 1, 20, 11, 4096, 0, 4, 255, 4}));
}

TEST(KameraInbetriebnahme, FpnBlockGoesThroughAParameterList)
{
    // Declared before the facades and therefore destroyed after them, since they receive only the
    // raw pointer.
    std::unique_ptr<ProzessPrmListe2> liste(ProzessPrmListe2::Erzeuge());
    VexKameraInbetriebnahmeInterface1 facade;
    facade.SetzePrmListe(liste.get());
    const int standard[9] = {14, 0, 10, 11, 4096, 0, 4, 255, 4};
    facade.SetzePrm(1000, standard, nullptr);
    facade.SetzePrmName(1000, "FpnStandard");
    ASSERT_EQ(facade.SpeichereArt(3, 2), 0);
    ASSERT_EQ(facade.SpeichereArt(3, 2), 0) << "the same key is replaced";
    // Two saves under art 3, set 2 must leave one entry; if the second were appended, anzahl would
    // read 2.
    int saetze[4] = {};
    int anzahl = 0;
    facade.HoleArtSatzIndizes(3, 4, &anzahl, saetze);
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(saetze[0], 2);

    // This facade shares nothing with the first but the list, so block and name can reach it only
    // through that list. The values differ from the defaults, which rules out a load that returns
    // 0 and changes nothing.
    VexKameraInbetriebnahmeInterface1 andere;
    andere.SetzePrmListe(liste.get());
    ASSERT_EQ(andere.LadeArtSatz(3, 2), 0);
    EXPECT_EQ(andere.HoleArtSatz(3), 2);
    int werte[9] = {};
    andere.HolePrm(1000, werte, nullptr);
    EXPECT_EQ(std::vector<int>(werte, werte + 9), std::vector<int>(standard, standard + 9));
    char name[256];
    andere.HoleArtName(3, name);
    EXPECT_STREQ(name, "FpnStandard");
    // Art 7 was never loaded into this facade, which reads as -1.
    EXPECT_EQ(andere.HoleArtSatz(7), -1);
}

TEST(KameraInbetriebnahme, DarkSearchOfOneFrameSearchesItUnchanged)
{
    // Two pixels of 3000 stand on a background that varies between 60 and 62. The direct search
    // supplies the reference, so the test does not depend on how the search sets its threshold.
    Bild bild(64, 64, [](int r, int c) { return (r == 10 && c == 20) || (r == 40 && c == 33) ? 3000 : 60 + (r + c) % 3; });
    CBlemishPixel2 direkt(10000);
    std::unique_ptr<QuirmInterpolationsInterface1> suche(ErzeugeQuirmInterpolationsInterface1(0x3fff));
    ASSERT_EQ(suche->BlemishSuchen(-1, &bild.matrix, &direkt), 0);

    VexKameraInbetriebnahmeInterface1 facade;
    CBlemishPixel2 liste(10000);
    facade.SetzeBlemishListe(&liste);
    I2Matrix* bilder[1] = {&bild.matrix};
    ASSERT_EQ(facade.DunkelBlemishSuche(1, bilder), 0);
    EXPECT_EQ(liste.Zeilenanzahl, 64);
    EXPECT_EQ(liste.Spaltenanzahl, 64);
    EXPECT_EQ(Punkte(liste), Punkte(direkt));
    EXPECT_TRUE(Punkte(liste).count({10, 20}));
    // Zero frames give 4, although a list is set and the pointer array is valid.
    EXPECT_EQ(facade.DunkelBlemishSuche(0, bilder), 4);

    // A list of another image size cannot take the result.
    CBlemishPixel2 andere(10000);
    andere.Zeilenanzahl = 32;
    andere.Spaltenanzahl = 32;
    facade.SetzeBlemishListe(&andere);
    EXPECT_EQ(facade.DunkelBlemishSuche(1, bilder), 3);
}

TEST(KameraInbetriebnahme, CalibrationFramesAverageWithRoundingAfterEachStep)
{
    VexKameraInbetriebnahmeInterface1 facade;
    facade.StarteFpnKalibrierung(2);
    // Rounded after each step the mean runs 10, then 10.5 to 11, then (2 * 11 + 13) / 3 = 11.67 to
    // 12. A single rounding at the end would give 34 / 3 = 11, and so would truncation at each
    // step, so only the stepwise rounding yields 12.
    Bild a(2, 2, [](int, int) { return 10; });
    Bild b(2, 2, [](int, int) { return 11; });
    Bild c(2, 2, [](int, int) { return 13; });
    ASSERT_EQ(facade.AddiereKalibrierBild(0, &a.matrix), 0);
    ASSERT_EQ(facade.MittleKalibrierBild(&b.matrix), 0);
    ASSERT_EQ(facade.MittleKalibrierBild(&c.matrix), 0);
    Bild aus(2, 2, [](int, int) { return 0; });
    ASSERT_EQ(facade.HoleBild(&aus.matrix), 0);
    EXPECT_EQ(aus.pixels[0], 12);
    // Flags that differ from the first frame's: 2 and nothing added.
    EXPECT_EQ(facade.AddiereKalibrierBild(1, &b.matrix), 2);
    ASSERT_EQ(facade.HoleBild(&aus.matrix), 0);
    EXPECT_EQ(aus.pixels[0], 12);
}

// Flat frames whose columns 20, 21 and 41 are raised by 37.
Bild FlachesBild(int level)
{
    return Bild(16, 64, [level](int, int c) { return level + (c == 20 || c == 21 || c == 41 ? 37 : 0); });
}

TEST(KameraInbetriebnahme, ColumnCalibrationFindsRaisedColumnsAndFlattensAFrame)
{
    VexKameraInbetriebnahmeInterface1 facade;
    const int standard[9] = {14, 0, 10, 11, 4096, 0, 4, 255, 4};
    facade.SetzePrm(1000, standard, nullptr);
    facade.StarteFpnKalibrierung(3);
    // The raise of 37 is the same at all three levels. A line fitted over the levels therefore
    // gets no extra slope in the raised columns, and the whole difference must appear in the
    // offset codes.
    for (int level : {1000, 2000, 3000}) {
        Bild bild = FlachesBild(level);
        ASSERT_EQ(facade.AddiereKalibrierBild(0, &bild.matrix), 0);
        ASSERT_EQ(facade.SpaltenProfil(), 0);
    }
    ASSERT_EQ(facade.SpaltenProfilGlaettung(), 0);
    ASSERT_EQ(facade.SpaltenRegression(1), 0);
    ASSERT_EQ(facade.SpaltenGainNormierung(), 0);
    ASSERT_EQ(facade.SpaltenTabellenKodierung(), 0);
    int zeilen = 0, spalten = 0;
    facade.SpaltenBildGroesse(&zeilen, &spalten);
    // Five rows: one profile for each of the n = 3 frames, then the gain codes in row 3 and the
    // offset codes in row 4.
    ASSERT_EQ(zeilen, 5);
    ASSERT_EQ(spalten, 64);
    Bild tabelle(5, 64, [](int, int) { return 0; });
    ASSERT_EQ(facade.HoleSpaltenBild(&tabelle.matrix), 0);
    for (int c = 0; c < 64; ++c) {
        const bool erhoeht = c == 20 || c == 21 || c == 41;
        EXPECT_EQ(tabelle.pixels[size_t(2 * 64 + c)], 3000 + (erhoeht ? 37 : 0)) << "profile of the third frame";
        EXPECT_EQ(tabelle.pixels[size_t(3 * 64 + c)], 0) << "gain code, column " << c;
        EXPECT_EQ(tabelle.pixels[size_t(4 * 64 + c)], 1024 + (erhoeht ? 37 : 0)) << "offset code, column " << c;
    }
    // Filled with -1 so that the comparison with 0 below proves that codes were written. A buffer
    // one short of the 64 columns is refused with 2.
    std::vector<int> codes(64, -1);
    int anzahl = 0;
    EXPECT_EQ(facade.HoleSpaltenGainCodes(63, &anzahl, codes.data()), 2);
    ASSERT_EQ(facade.HoleSpaltenGainCodes(64, &anzahl, codes.data()), 0);
    EXPECT_EQ(codes, std::vector<int>(64, 0));

    // 1500 is not one of the calibration levels, so the correction has to hold between them: 1537
    // in columns 20, 21 and 41 must come down to 1500 while the other columns stay.
    Bild vierte = FlachesBild(1500);
    ASSERT_EQ(facade.SpaltenKorrektur(&vierte.matrix), 0);
    EXPECT_EQ(vierte.pixels, std::vector<uint16_t>(vierte.pixels.size(), 1500));
    Bild schmal(16, 62, [](int, int) { return 0; });
    EXPECT_EQ(facade.SpaltenKorrektur(&schmal.matrix), 3);

    // A fourth frame beyond n = 3 replaces the current frame; its profile goes to row 2 again.
    Bild mehr = FlachesBild(500);
    ASSERT_EQ(facade.AddiereKalibrierBild(0, &mehr.matrix), 0);
    ASSERT_EQ(facade.SpaltenProfil(), 0);
    ASSERT_EQ(facade.HoleSpaltenBild(&tabelle.matrix), 0);
    // Row 2 now holds 500 in place of 3000, while row 1 still holds the 2000 of the second frame.
    EXPECT_EQ(tabelle.pixels[size_t(2 * 64)], 500);
    EXPECT_EQ(tabelle.pixels[size_t(64)], 2000);
}

TEST(KameraInbetriebnahme, GainNormalisationLeavesNonPositiveGainsAlone)
{
    // Column gains from profiles that fall below their smoothing: all negative.
    VexKameraInbetriebnahmeInterface1 facade;
    facade.StarteFpnKalibrierung(2);
    for (int level : {1000, 2000}) {
        // Column 30 reads 500 at level 1000 and 1000 at level 2000. It lies 500 and then 1000
        // below its neighbours, so its deviation changes by -500 per 1000, the gain of -0.5
        // checked below.
        Bild bild(8, 64, [level](int, int c) { return c == 30 ? level / 2 : level; });
        ASSERT_EQ(facade.AddiereKalibrierBild(0, &bild.matrix), 0);
        ASSERT_EQ(facade.SpaltenProfil(), 0);
    }
    ASSERT_EQ(facade.SpaltenProfilGlaettung(), 0);
    ASSERT_EQ(facade.SpaltenRegression(0), 0);
    std::vector<int> vorher(64), nachher(64);
    int anzahl = 0;
    ASSERT_EQ(facade.HoleSpaltenGainCodes(64, &anzahl, vorher.data()), 0);
    EXPECT_GT(vorher[30], 0) << "a gain of -0.5 gives a positive code";
    ASSERT_EQ(facade.SpaltenGainNormierung(), 0);
    ASSERT_EQ(facade.HoleSpaltenGainCodes(64, &anzahl, nachher.data()), 0);
    EXPECT_EQ(nachher, vorher);
}

// A mask of raised pixels ('#') placed at (row, column) of a flat 12 x 64 image.
struct ClusterFall
{
    // Becomes part of the generated test name, so it has to be unique and free of spaces and
    // punctuation.
    const char* name;
    int zeile;
    int spalte;
    std::vector<std::string> maske;
};

class ClusterSuche : public ::testing::TestWithParam<ClusterFall>
{
protected:
    // Tells whether the mask marks image pixel (r, c). The bounds are tested for each mask row
    // before the lookup, so an empty mask reads as no defect. With a mask placed at (3, 25), pixel
    // (4, 26) is mask row 1, column 1.
    bool Defekt(int r, int c) const
    {
        const ClusterFall& f = GetParam();
        const int mr = r - f.zeile, mc = c - f.spalte;
        return mr >= 0 && mr < int(f.maske.size()) && mc >= 0 && mc < int(f.maske[size_t(mr)].size()) &&
               f.maske[size_t(mr)][size_t(mc)] == '#';
    }
    // Frame i: background 1000 + 2i, the mask's pixels 1500 above it; the three average to 1002
    // and 2502 whatever the rounding of the running mean.
    Bild Frame(int i) const
    {
        // The running means stay whole: (1000 + 1002) / 2 = 1001, then (2 * 1001 + 1004) / 3 =
        // 1002. Capturing this is fine because the Bild constructor calls the lambda at once and
        // does not keep it.
        return Bild(kZeilen, kSpalten, [this, i](int r, int c) { return 1000 + 2 * i + (Defekt(r, c) ? 1500 : 0); });
    }
    // An output map prefilled with 7. Facade and reference start from the same fill, so pixels
    // that neither search writes compare equal.
    static Bild Karte() { return Bild(kZeilen, kSpalten, [](int, int) { return 7; }); }

    static constexpr int kZeilen = 12;
    static constexpr int kSpalten = 64;
};

TEST_P(ClusterSuche, BothVariantsRunOnTheAverageAndFindTheMask)
{
    std::vector<Bild> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(Frame(i));
    // Taken only after the last push_back: a growing vector moves its Bild objects, which would
    // leave earlier matrix pointers dangling.
    I2Matrix* bilder[3] = {&frames[0].matrix, &frames[1].matrix, &frames[2].matrix};
    const Bild mittel(kZeilen, kSpalten, [this](int r, int c) { return Defekt(r, c) ? 2502 : 1002; });
    std::unique_ptr<QuirmInterpolationsInterface1> direkt(ErzeugeQuirmInterpolationsInterface1(0x3fff));

    for (const bool b : {false, true}) {
        SCOPED_TRACE(b ? "ClusterSucheB" : "ClusterSucheA");
        VexKameraInbetriebnahmeInterface1 facade;
        Bild aus1 = Karte(), aus2 = Karte(), aus3 = Karte();
        const int rc = b ? facade.ClusterSucheB(3, bilder, &aus1.matrix, &aus2.matrix, &aus3.matrix)
                         : facade.ClusterSucheA(3, bilder, &aus1.matrix, &aus2.matrix, &aus3.matrix);
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(aus2.pixels, mittel.pixels) << "the middle map holds the averaged frame";

        // The facade only hands the average on: the interpolation facade's search of it.
        Bild ref1 = Karte(), ref2 = Karte(), ref3 = Karte();
        // Bild can be moved but not copied, so the input is rebuilt pixel by pixel for each
        // variant.
        Bild ein = Bild(kZeilen, kSpalten, [&mittel](int r, int c) { return mittel.pixels[size_t(r * kSpalten + c)]; });
        if (b)
            direkt->FuehreClusterSuche2bAus(-1, &ein.matrix, &ref1.matrix, &ref2.matrix, &ref3.matrix);
        else
            direkt->FuehreClusterSuche2aAus(-1, &ein.matrix, &ref1.matrix, &ref2.matrix, &ref3.matrix);
        EXPECT_EQ(aus1.pixels, ref1.pixels);
        EXPECT_EQ(aus3.pixels, ref3.pixels);

        // Forward pass in map 1, backward pass in map 3; a pixel either pass reached reads the
        // smaller value (an unreached one keeps the fill value 0x3fff).
        for (int r = 0; r < kZeilen; ++r)
            for (int c = 0; c < kSpalten; ++c) {
                const size_t i = size_t(r * kSpalten + c);
                const int wert = std::min(aus1.pixels[i], aus3.pixels[i]);
                // A raised pixel lies 1500 above a level of about 1002, roughly 1497 per mille, so
                // the bound of 1000 leaves room for a level drawn upwards by the cluster.
                if (!b && Defekt(r, c))
                    EXPECT_GT(wert, 1000) << "deviation in per mille at " << r << "," << c;
                else if (!b)
                    // A wide cluster pulls the level a little for the pixels after it.
                    EXPECT_LT(wert, 100) << "deviation in per mille at " << r << "," << c;
                else
                    // The trend level stays near the background, also across the raised pixels.
                    EXPECT_NEAR(wert, 1002, 100) << "level at " << r << "," << c;
            }
    }
}

// Columns 2 and 61 lie two pixels from either end of a 64 pixel row. The ring encloses a normal
// pixel, the diagonal touches only at corners, and the empty mask checks that a flat image shows
// no deviation.
INSTANTIATE_TEST_SUITE_P(
    Masken, ClusterSuche,
    ::testing::Values(ClusterFall{"NoCluster", 0, 0, {}},
                      ClusterFall{"OnePixel", 5, 30, {"#"}},
                      ClusterFall{"TwoByTwo", 3, 25, {"##", "##"}},
                      ClusterFall{"Ring", 4, 40, {"###", "#.#", "###"}},
                      ClusterFall{"Diagonal", 2, 12, {"#..", ".#.", "..#"}},
                      ClusterFall{"NearTheRowStart", 6, 2, {"#"}},
                      ClusterFall{"NearTheRowEnd", 7, 61, {"#"}},
                      ClusterFall{"TwoApart", 1, 20, {"#.......................#"}}),
    [](const ::testing::TestParamInfo<ClusterFall>& info) { return std::string(info.param.name); });

TEST(KameraInbetriebnahme, ClusterSearchesWithoutFramesWriteNothing)
{
    // Zero frames and a single null frame both return 0 and leave the maps at 7, so the return
    // value alone does not tell a caller that a search took place.
    VexKameraInbetriebnahmeInterface1 facade;
    Bild aus1(4, 32, [](int, int) { return 7; }), aus2 = Bild(4, 32, [](int, int) { return 7; }),
        aus3 = Bild(4, 32, [](int, int) { return 7; });
    const std::vector<uint16_t> vorher = aus1.pixels;
    I2Matrix* keine[1] = {nullptr};
    EXPECT_EQ(facade.ClusterSucheA(0, keine, &aus1.matrix, &aus2.matrix, &aus3.matrix), 0);
    EXPECT_EQ(facade.ClusterSucheB(1, keine, &aus1.matrix, &aus2.matrix, &aus3.matrix), 0);
    EXPECT_EQ(aus1.pixels, vorher);
    EXPECT_EQ(aus2.pixels, vorher);
    EXPECT_EQ(aus3.pixels, vorher);
}

} // namespace
