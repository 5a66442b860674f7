// Bayer stages that choose among other stages.
#include "aufzeichnendestufen.h"

#include <gtest/gtest.h>

namespace developmentfacade_bayerstufen {

using Stufen = std::vector<std::string>;

TEST(Bayerstufen, ShadingByType)
{
    struct Fall
    {
        int typ, ergebnis;
        Stufen laeufe;
    };
    // Type 0 succeeds without running a stage. Types 4 and -1 run nothing either but answer 2, so
    // the answer tells "no shading wanted" from "type not known".
    const Fall faelle[] = {{0, 0, {}}, {1, 0, {"BlackShading 7"}}, {2, 0, {"WhiteShading 7"}},
                           {3, 0, {"BlackWhiteShading 7"}}, {4, 2, {}}, {-1, 2, {}}};
    for (const Fall& fall : faelle) {
        Aufzeichnung a;
        // A new facade for each case keeps laeufe down to the runs of this case alone.
        StufenFassade f(&a);
        AendereBlock(f, 4000, {{7, fall.typ}});
        EXPECT_EQ(f.ProcessingBM_ShadingNachTyp(7), fall.ergebnis) << fall.typ;
        EXPECT_EQ(f.laeufe, fall.laeufe) << fall.typ;
    }
    Aufzeichnung a;
    StufenFassade f(&a);
    // The same setting steers the I1 entry: type 2 leads to the white shading stage there too, and
    // the argument 3 is handed on.
    AendereBlock(f, 4000, {{7, 2}});
    f.ProcessingBMI1_ShadingNachTyp(3);
    EXPECT_EQ(f.laeufe, Stufen{"I1WhiteShading 3"});
}

TEST(Bayerstufen, WhiteCorrectionByMode)
{
    struct Fall
    {
        int modus;
        const char* lauf;
        std::vector<std::pair<int, int>> auswahl;
    };
    // Mode 2 runs the RGB stage like mode 0, yet no version selection is expected for it.
    const Fall faelle[] = {{1, "WhiteCorrectionTint 5", {{29, 0}}},
                           {0, "WhiteCorrectionRGB 5", {{30, 0}}},
                           {2, "WhiteCorrectionRGB 5", {}}};
    for (const Fall& fall : faelle) {
        Aufzeichnung a;
        StufenFassade f(&a);
        AendereBlock(f, 4000, {{8, fall.modus}});
        f.ProcessingBM_WhiteCorrection2(5);
        f.ProcessingBM_WhiteCorrection2(5);  // a selected version is kept
        // Two calls give two runs but at most one selection, so the second call must not select
        // again.
        EXPECT_EQ(f.laeufe, (Stufen{fall.lauf, fall.lauf})) << fall.modus;
        EXPECT_EQ(f.auswahl, fall.auswahl) << fall.modus;
    }
}

}  // namespace
