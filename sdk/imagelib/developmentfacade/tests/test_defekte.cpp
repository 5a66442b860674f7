// Working defect list and reference images 1 to 3.
#include "aufzeichnendestufen.h"

#include "core/i2matrix.h"
#include "core/punktdefektliste.h"

#include <gtest/gtest.h>

namespace developmentfacade_defekte {

class Defekte : public ::testing::Test
{
protected:
    Aufzeichnung a;
    StufenFassade f{&a};
    CBlemishPixel2 kamera{100};

    void SetUp() override
    {
        kamera.Zeilenanzahl = 64;
        kamera.Spaltenanzahl = 48;
        PunktDefektListe punkte;
        punkte.Add(10, 12);
        punkte.Add(30, 5);
        kamera.SetzePunktDefekte(&punkte);
        f.SetzeBlemishListe(&kamera);
    }
};

TEST_F(Defekte, ModeOneCopiesTheCameraListAndHandsOnTheOffsets)
{
    AendereBlock(f, 6000, {{6, 16}, {7, 8}, {8, 1}});
    const int groesse[2] = {32, 24};
    EXPECT_EQ(f.AktualisiereBlemishListe(groesse), 0);
    CBlemishPixel2* arbeit = nullptr;
    f.HoleArbeitsBlemishListe(&arbeit);
    EXPECT_EQ(arbeit->pointCount, kamera.pointCount);
    EXPECT_EQ(arbeit->Zeilenanzahl, 64);
    int korrektur[29] = {};
    double kd[16] = {};
    f.HoleParameter(4000, korrektur, kd);
    EXPECT_EQ(korrektur[5], 16);
    EXPECT_EQ(korrektur[6], 8);
}

TEST_F(Defekte, PreparesOnlyWhenGeometryOrModeChanges)
{
    AendereBlock(f, 6000, {{6, 16}, {7, 8}, {8, 1}});
    const int groesse[2] = {64, 48};
    f.AktualisiereBlemishListe(groesse);
    CBlemishPixel2* arbeit = nullptr;
    f.HoleArbeitsBlemishListe(&arbeit);
    arbeit->Clear();  // a second preparation would merge the camera list again
    arbeit->Zeilenanzahl = 64;
    arbeit->Spaltenanzahl = 48;
    f.AktualisiereBlemishListe(groesse);
    EXPECT_EQ(arbeit->pointCount, 0);
    AendereBlock(f, 4000, {{5, 0}});
    AendereBlock(f, 6000, {{7, 9}});
    f.AktualisiereBlemishListe(groesse);
    int korrektur[29] = {};
    double kd[16] = {};
    f.HoleParameter(4000, korrektur, kd);
    EXPECT_EQ(korrektur[5], 16);  // prepared again
    EXPECT_EQ(korrektur[6], 9);
}

TEST_F(Defekte, WithoutCameraListNothingIsPrepared)
{
    f.SetzeBlemishListe(nullptr);
    const int groesse[2] = {64, 48};
    EXPECT_EQ(f.AktualisiereBlemishListe(groesse), 0);
    CBlemishPixel2* kameraListe = &kamera;
    f.HoleBlemishListe(&kameraListe);
    EXPECT_EQ(kameraListe, nullptr);
}

TEST_F(Defekte, ModeFollowsTheConversionList)
{
    // Block 3000's first stage 20 selects the four-shot geometry: the map is reduced and
    // searched, so the working list gets the reduced image's size.
    SetzePipeline(f, 3000, {{20, 0, 0, 0}});
    AendereBlock(f, 6000, {{8, 0}, {2, 4095}});
    const int groesse[2] = {16, 48};
    EXPECT_EQ(f.AktualisiereBlemishListe(groesse), 0);
    CBlemishPixel2* arbeit = nullptr;
    f.HoleArbeitsBlemishListe(&arbeit);
    EXPECT_EQ(arbeit->Zeilenanzahl, 16);
    EXPECT_EQ(arbeit->Spaltenanzahl, 48);
    int korrektur[29] = {};
    double kd[16] = {};
    f.HoleParameter(4000, korrektur, kd);
    EXPECT_EQ(korrektur[5], 0);
}

TEST_F(Defekte, ReferenceTakenWithCopyIsTheFacadesOwn)
{
    std::vector<std::uint16_t> pixel(4 * 6, 9);
    I2Matrix bild{4, 6, pixel.data()};
    AendereBlock(f, 6000, {{4, 33}});
    ASSERT_EQ(f.UebernehmeBildEinstellungen(&bild, false), 0);
    ASSERT_EQ(f.UebernehmeBildEinstellungen2(&bild, true), 0);
    f.SetzeStandardWerte();  // frees only the copy (the sanitizer build checks both)
    EXPECT_EQ(pixel[0], 9);
    ASSERT_EQ(f.UebernehmeBildEinstellungen3(&bild, true), 0);
    ASSERT_EQ(f.UebernehmeBildEinstellungen3(&bild, true), 0);  // the first copy is freed
}

}  // namespace
