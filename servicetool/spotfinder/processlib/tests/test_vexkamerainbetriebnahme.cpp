#include "vexkamerainbetriebnahmeinterface1.h"

#include "core/cblemishpixel2.h"
#include "core/prozessprmliste2.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include "testbild.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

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
    facade.StandardPrmName(5, name);
    EXPECT_STREQ(name, "IDILNG_UNBEKANNT_PRM");
    facade.HolePrmName(5, name);
    EXPECT_STREQ(name, "IDVKIB_UNBEKANNT_PRM");
    facade.HolePrmName(1000, name);
    EXPECT_STREQ(name, "IDVKIB_FPN_KALIBRIERUNG_PRM");
    int id = 0;
    facade.PrmIdAusName(&id, "IDVKIB_FPN_KALIBRIERUNG_PRM");
    EXPECT_EQ(id, 1000);
    facade.PrmIdAusName(&id, "IDVKIB_ANDERES");
    EXPECT_EQ(id, -1);
    int werte[9] = {};
    ASSERT_EQ(facade.HolePrm(1000, werte, nullptr), 0);
    EXPECT_EQ(std::vector<int>(werte, werte + 9), (std::vector<int>{20, 1, 20, 11, 4096, 0, 4, 255, 4}));
}

TEST(KameraInbetriebnahme, FpnBlockGoesThroughAParameterList)
{
    std::unique_ptr<ProzessPrmListe2> liste(ProzessPrmListe2::Erzeuge());
    VexKameraInbetriebnahmeInterface1 facade;
    facade.SetzePrmListe(liste.get());
    const int standard[9] = {14, 0, 10, 11, 4096, 0, 4, 255, 4};
    facade.SetzePrm(1000, standard, nullptr);
    facade.SetzePrmName(1000, "FpnStandard");
    ASSERT_EQ(facade.SpeichereArt(3, 2), 0);
    ASSERT_EQ(facade.SpeichereArt(3, 2), 0) << "the same key is replaced";
    int saetze[4] = {};
    int anzahl = 0;
    facade.HoleArtSatzIndizes(3, 4, &anzahl, saetze);
    EXPECT_EQ(anzahl, 1);
    EXPECT_EQ(saetze[0], 2);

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
    EXPECT_EQ(andere.HoleArtSatz(7), -1);
}

TEST(KameraInbetriebnahme, DarkSearchOfOneFrameSearchesItUnchanged)
{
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
    std::vector<int> codes(64, -1);
    int anzahl = 0;
    EXPECT_EQ(facade.HoleSpaltenGainCodes(63, &anzahl, codes.data()), 2);
    ASSERT_EQ(facade.HoleSpaltenGainCodes(64, &anzahl, codes.data()), 0);
    EXPECT_EQ(codes, std::vector<int>(64, 0));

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
    EXPECT_EQ(tabelle.pixels[size_t(2 * 64)], 500);
    EXPECT_EQ(tabelle.pixels[size_t(64)], 2000);
}

TEST(KameraInbetriebnahme, GainNormalisationLeavesNonPositiveGainsAlone)
{
    // Column gains from profiles that fall below their smoothing: all negative.
    VexKameraInbetriebnahmeInterface1 facade;
    facade.StarteFpnKalibrierung(2);
    for (int level : {1000, 2000}) {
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

} // namespace
