// Recursive low-pass through the general-algorithms facade: initialisation, steps by mode
// and target, read-back, refusals and step logs.
#include "general/bildalgorithmeninterface1.h"

#include "schrittlog.h"
#include "testbilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace general_fassade_tiefpass
{

using Log = std::vector<std::string>;

// Block 1100 with target mode, bit depth 12, blend bits 6, gain 32, threshold bits 6, knee
// factor 1, knee shift 6 and the default variant.
void SetzeTiefpassBlock(BildAlgorithmenInterface1& fassade, int ziel, int standardVariante, int bits = 12)
{
    // Entry 0 is the target and entry 7 is the mode that a negative step mode falls back to, so
    // the order of this list carries the meaning of each parameter.
    const int ints[8] = {ziel, bits, 6, 32, 6, 1, 6, standardVariante};
    fassade.SetzePrm(1100, ints, nullptr);
}

// Two kinds of pixel run through one step: eleven that moved by 10 and are blended, and one that
// jumped by 1000 and has to pass through.
TEST(FassadeTiefpass, StillSceneMovesHalfWayAndStepsPassUnchanged)
{
    BildAlgorithmenInterface1 fassade;
    SetzeTiefpassBlock(fassade, 0, 0);
    TestBild erstes(3, 4, 1000);
    EXPECT_EQ(fassade.InitRekursivenTiefpassReferenz(&erstes.bild, 0), 0);
    EXPECT_EQ(SchrittLog(fassade), (Log{"Start", "BildCopy", "InitRekursivenTiefpassReferenz"}));
    TestBild gewicht(3, 4);
    EXPECT_EQ(fassade.GetRekursivenTiefpassTPBild(&gewicht.bild), 0);
    // After the initialisation each weight equals the gain of 32 from the block, which is the k
    // that the first step starts from.
    EXPECT_EQ(gewicht.Werte(), TestBild(3, 4, 32).Werte());

    // r = 1000, f = 1010: W = 16, k = 32 (4096 - 160) >> 12 = 30, (1010 * 34 + 1000 * 30) >> 6.
    TestBild bild(3, 4, 1010);
    bild(2, 3) = 2000; // beyond the threshold T[1000] = 252
    EXPECT_EQ(fassade.RekursiverTiefpassStep(&bild.bild, 0), 0);
    EXPECT_EQ(SchrittLog(fassade), (Log{"Start", "BildCopy", "RekursiverTiefpassStep"}));
    // The sum is 34340 + 30000 = 64340, and 64340 >> 6 gives 1005: the fraction is dropped, not
    // rounded.
    TestBild erwartet(3, 4, 1005);
    erwartet(2, 3) = 2000;
    EXPECT_EQ(bild.Werte(), erwartet.Werte());
    TestBild referenz(3, 4);
    EXPECT_EQ(fassade.GetRekursivenTiefpassReferenz(&referenz.bild), 0);
    EXPECT_EQ(SchrittLog(fassade), (Log{"Start", "BildCopy", "GetRekursivenTiefpassReferenz"}));
    // The reference takes over the output frame, including the 2000. A pixel beyond the threshold
    // therefore restarts its recursion at the new value instead of creeping towards it.
    EXPECT_EQ(referenz.Werte(), erwartet.Werte());
}

// Clipping applies to what is compared and blended, not to a pixel that is passed through, so an
// output frame can still hold values above 4095.
TEST(FassadeTiefpass, ValuesAboveTheBitDepthAreClippedBeforeTheBlend)
{
    BildAlgorithmenInterface1 fassade;
    SetzeTiefpassBlock(fassade, 0, 0);
    TestBild erstes(1, 2, 16000);
    erstes(0, 1) = 100;
    fassade.InitRekursivenTiefpassReferenz(&erstes.bild, 0);
    TestBild bild(1, 2, 16010);
    bild(0, 1) = 16000;
    EXPECT_EQ(fassade.RekursiverTiefpassStep(&bild.bild, 0), 0);
    EXPECT_EQ(bild(0, 0), 4095);  // blended from the clipped 4095 and 4095
    EXPECT_EQ(bild(0, 1), 16000); // |100 - 4095| is beyond the threshold: left alone
}

// Steps of one facade and of a twin with an explicit mode and target give the same frame
// and reference.
TEST(FassadeTiefpass, DefaultModeAndUnknownModes)
{
    // The first three numbers set up and drive facade a, the last two its twin b, whose default
    // mode is fixed at 0.
    struct Fall
    {
        const char* name;
        int ziel, standard, modus;
        int zielZwilling, modusZwilling;
    };
    const Fall faelle[] = {{"negative mode reads entry 7", 2, 4, -1, 2, 4},
                           {"mode 9 runs mode 0 into the frame", 2, 2, 9, 0, 0},
                           {"target 1 filters the reference only", 1, 3, -5, 1, 3}};
    for (const Fall& f : faelle)
    {
        BildAlgorithmenInterface1 a, b;
        SetzeTiefpassBlock(a, f.ziel, f.standard);
        // With default 0 in the twin, a match in the first and third case can come only from the
        // default mode of a, here 4 and 3.
        SetzeTiefpassBlock(b, f.zielZwilling, 0);
        TestBild erstes(6, 5);
        erstes.Fuelle([](int r, int c) { return Muster(r, c) & 0xFFF; });
        a.InitRekursivenTiefpassReferenz(&erstes.bild, 0);
        b.InitRekursivenTiefpassReferenz(&erstes.bild, 0);
        // Several steps are needed because reference and weights feed the next one; a wrong mode
        // could go unnoticed after a single step.
        for (int schritt = 0; schritt < 3; ++schritt)
        {
            TestBild bildA(6, 5);
            bildA.Fuelle([&](int r, int c) { return (Muster(r, c) & 0xFFF) + 7 * schritt - (r + c) % 5; });
            // The copy has to be taken before the step, which writes its result into the frame it
            // is given.
            TestBild bildB(bildA);
            EXPECT_EQ(a.RekursiverTiefpassStep(&bildA.bild, f.modus), 0) << f.name;
            EXPECT_EQ(b.RekursiverTiefpassStep(&bildB.bild, f.modusZwilling), 0) << f.name;
            EXPECT_EQ(bildA.Werte(), bildB.Werte()) << f.name;
        }
        // Equal frames are not enough: with target 1 the frame is not filtered, so a difference
        // would show up only in the reference or the weights.
        TestBild refA(6, 5), refB(6, 5), tpA(6, 5), tpB(6, 5);
        a.GetRekursivenTiefpassReferenz(&refA.bild);
        b.GetRekursivenTiefpassReferenz(&refB.bild);
        EXPECT_EQ(refA.Werte(), refB.Werte()) << f.name;
        a.GetRekursivenTiefpassTPBild(&tpA.bild);
        b.GetRekursivenTiefpassTPBild(&tpB.bild);
        EXPECT_EQ(tpA.Werte(), tpB.Werte()) << f.name;
    }
}

TEST(FassadeTiefpass, RefusalsLeaveFramesAndOutputsAlone)
{
    BildAlgorithmenInterface1 fassade;
    TestBild bild(2, 3, 77);
    EXPECT_EQ(fassade.RekursiverTiefpassStep(&bild.bild, 0), 1);
    // No reference exists yet, and the missing BildCopy entry shows that the step is refused
    // before the frame is copied.
    EXPECT_EQ(SchrittLog(fassade), (Log{"Start", "RekursiverTiefpassStep"}));
    EXPECT_EQ(bild.Werte(), TestBild(2, 3, 77).Werte());

    SetzeTiefpassBlock(fassade, 0, 0);
    TestBild erstes(2, 3, 70);
    fassade.InitRekursivenTiefpassReferenz(&erstes.bild, 0);
    TestBild anders(3, 3, 75);
    EXPECT_EQ(fassade.RekursiverTiefpassStep(&anders.bild, 0), -1);
    // The initialisation just before logs entries of its own, yet they are gone here: the log
    // holds the latest call, not a history.
    EXPECT_EQ(SchrittLog(fassade), (Log{"Start", "RekursiverTiefpassStep"}));
    EXPECT_EQ(anders.Werte(), TestBild(3, 3, 75).Werte());
    // A size mismatch is reported as 1 by the two read-back calls but as -1 by the step.
    EXPECT_EQ(fassade.GetRekursivenTiefpassReferenz(&anders.bild), 1);
    EXPECT_EQ(SchrittLog(fassade), (Log{"Start", "GetRekursivenTiefpassReferenz"}));
    EXPECT_EQ(fassade.GetRekursivenTiefpassTPBild(&anders.bild), 1);
    EXPECT_EQ(anders.Werte(), TestBild(3, 3, 75).Werte());
}

TEST(FassadeTiefpass, RefusedBitDepthKeepsThePreviousTables)
{
    BildAlgorithmenInterface1 fassade, vergleich;
    SetzeTiefpassBlock(fassade, 0, 0, 17);
    TestBild erstes(2, 2, 1000);
    // The return value 1 reports the refused 17 bits, but the reference is stored all the same, as
    // the read-back below shows.
    EXPECT_EQ(fassade.InitRekursivenTiefpassReferenz(&erstes.bild, 0), 1);
    TestBild referenz(2, 2);
    EXPECT_EQ(fassade.GetRekursivenTiefpassReferenz(&referenz.bild), 0);
    EXPECT_EQ(referenz.Werte(), erstes.Werte());
    TestBild bild(2, 2, 1010);
    EXPECT_EQ(fassade.RekursiverTiefpassStep(&bild.bild, 0), 0);
    EXPECT_NE(bild.Werte(), TestBild(2, 2, 1010).Werte());
    // A value below 1010 proves a blend towards the reference of 1000, so usable tables were still
    // in place after the refusal.
    EXPECT_LT(bild(0, 0), 1010);
}

} // namespace
