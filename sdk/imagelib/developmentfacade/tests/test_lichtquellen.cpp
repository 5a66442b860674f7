// Removing, calibrating, adding and naming light sources on the production facade.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/cie_xyz.h"
#include "core/dvektor.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace developmentfacade_lichtquellen {

constexpr int kFunktionen[] = {89, 10, 11, 12, 13, 115};

class Lichtquellen : public ::testing::Test
{
protected:
    BildEntwicklungInterface1 f;
    ProzessPrmListe2 liste;
    ProzessPrmListe2 farbListe;

    void SetUp() override { f.SetzeProzessPrmListe(&liste); }

    // n columns for the six functions, column k on version k + 1. Each version's set carries
    // its number: function 89 as colour temperature 4000 + v, the others as matrix element 0.
    void Spalten(int n)
    {
        // Same layout as the strength table expects: one row, n columns, ISO 100, then the
        // versions 1 to n appended in the loop.
        std::vector<int> t{1, n, 100};
        std::vector<int> b8000{6};
        for (int v = 1; v <= n; ++v) {
            t.push_back(v);
            const int licht[2] = {0, 0};
            const double weiss[5] = {0.95, 1.0, 0.82, 4000.0 + v, 0.0};
            f.SetzeFunktionsParameter(89, v, licht, weiss);
            for (int fkt : {10, 11, 12, 13, 115}) {
                const int ints[4] = {3, 3, 1, 0};
                double d[18] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
                // Element 0 of both matrices identifies the version: version 4 gives 1 + 4 / 10 =
                // 1.4.
                d[0] = d[9] = 1.0 + v / 10.0;
                f.SetzeFunktionsParameter(fkt, v, ints, d);
            }
        }
        for (int fkt : kFunktionen) {
            f.SetzeStaerkeTabelle(fkt, t.data(), nullptr);
            // The table is also written to the parameter list, so a later load from the list has
            // something to read and can show whether a removal was stored.
            f.SpeichereStaerkeTabelleInListe(fkt, 0);
            b8000.insert(b8000.end(), {fkt, 0, 0, 0});
        }
        f.SetzeParameter(8000, b8000.data(), nullptr);
    }
    int Anzahl(int fkt = 89)
    {
        int n = 0;
        f.HoleStaerkeSpaltenAnzahl(fkt, &n);
        return n;
    }
    int Version(int fkt, int spalte)
    {
        // The -7 is neither a version nor a strength used here, so a query that writes nothing
        // shows up as a failed comparison.
        int v = -7;
        f.HoleStaerkeTabellenWert(fkt, spalte, 0, &v);
        return v;
    }
    int Staerke(int fkt)
    {
        int s = -7;
        f.HoleFunktionsStaerke(fkt, &s);
        return s;
    }
    // The set at (fkt, spalte): colour temperature for 89, matrix element 0 otherwise.
    double Kennung(int fkt, int spalte)
    {
        // Looks the set up by column and ISO value, not by version number. That lets the tests see
        // which contents a column leads to after sets have moved.
        int i[64] = {};
        double d[64] = {};
        f.HoleFunktionsParameterAktuell(fkt, spalte, 100, i, d);
        return fkt == 89 ? d[3] : d[0];
    }
    std::string Name(int fkt, int version)
    {
        char name[300] = {};
        f.HoleFunktionsParameterName(fkt, version, name);
        return name;
    }
    void FarbdatenLaden()
    {
        // Opened in binary mode so that the text reaches the parser byte for byte, with the length
        // that is passed along with it.
        std::ifstream datei(KESTRIX_SOURCE_DIR "/sdk/core/processing/illumination/colourmanagement.txt",
                            std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty());
        // A negative result means the text could not be read. The assertion then leaves this
        // helper before the list is handed to the facade.
        ASSERT_GE(farbListe.LeseText(static_cast<int>(text.size()), text.c_str()), 0);
        f.SetzeFarbmanagementPrmListe(&farbListe);
    }
    // A daylight-like spectrum from 380 to 780 nm in 10 nm steps.
    static void Spektrum(DVektor* s)
    {
        // (780 - 380) / 10 + 1 = 41 samples, both ends included; the calls pass the same limits
        // and step.
        s->Create(41);
        for (int k = 0; k < 41; ++k)
            s->elements[k] = 80.0 + 20.0 * std::sin(k / 8.0);
    }
};

TEST_F(Lichtquellen, RemovingTheCurrentLightMakesLightZeroCurrent)
{
    Spalten(4);
    int i[64] = {};
    double d[64] = {};
    // The whole block is read, one entry changed and everything written back, so the other
    // correction values keep their state.
    f.HoleParameter(4000, i, d);
    i[21] = 2;
    f.SetzeParameter(4000, i, d);
    f.WaehleLichtquelle();
    ASSERT_EQ(Staerke(89), 2);
    EXPECT_EQ(f.AktualisiereFarbtransformationen(2), 0);
    EXPECT_EQ(Anzahl(), 3);
    // The removed light was the current one, so all six functions fall back to column 0 together;
    // if one kept strength 2, it would belong to another light than the rest.
    for (int fkt : kFunktionen) {
        EXPECT_EQ(Staerke(fkt), 0) << fkt;
        EXPECT_EQ(Anzahl(fkt), 3) << fkt;
    }
    // Column 2 now holds the custom-matrix sets of former column 3.
    EXPECT_EQ(Kennung(89, 2), 4004.0);
    EXPECT_EQ(Kennung(10, 2), 1.4);
}

TEST_F(Lichtquellen, RemovingColumnZeroMovesTheSetsDown)
{
    Spalten(2);
    ASSERT_EQ(f.AktualisiereFarbtransformationen(0), 0);
    for (int fkt : kFunktionen) {
        EXPECT_EQ(Anzahl(fkt), 1) << fkt;
        // Column 0 still names version 1, but that version now holds what version 2 held, hence
        // 4002 and 1.2 below. The contents move down, not the version numbers.
        EXPECT_EQ(Version(fkt, 0), 1) << fkt;
    }
    EXPECT_EQ(Kennung(89, 0), 4002.0);
    EXPECT_EQ(Kennung(13, 0), 1.2);
    // Stored: the table read back from the standard list is the one-column table.
    f.LadeStaerkeTabelleAusListe(89, 0);
    EXPECT_EQ(Anzahl(), 1);
}

TEST_F(Lichtquellen, RefusedRemovalsChangeNothing)
{
    struct Fall
    {
        int spalten, spalte;
    };
    // A single remaining column cannot be removed. With 3 columns the valid indices are 0 to 2, so
    // -1, 3 and 9 are refused as well.
    for (const Fall& fall : {Fall{1, 0}, Fall{3, -1}, Fall{3, 3}, Fall{3, 9}}) {
        Spalten(fall.spalten);
        EXPECT_EQ(f.AktualisiereFarbtransformationen(fall.spalte), 2) << fall.spalten << " " << fall.spalte;
        EXPECT_EQ(Anzahl(), fall.spalten);
        EXPECT_EQ(Kennung(89, 0), 4001.0);
    }
}

TEST_F(Lichtquellen, CalibrationNeedsTheColourManagementList)
{
    Spalten(3);
    DVektor s;
    Spektrum(&s);
    // The list with the colour data was not set, so the calibration answers 4 before it adds a
    // column.
    EXPECT_EQ(f.Spektrenkalibrierung(&s, 380, 780, 10, 0), 4);
    EXPECT_EQ(Anzahl(), 3);
}

TEST_F(Lichtquellen, CalibrationsAddNamedLightsBeforeTheCustomColumn)
{
    Spalten(3);
    FarbdatenLaden();
    DVektor s;
    Spektrum(&s);
    for (int runde = 0; runde < 2; ++runde) {
        // The new version is the largest one plus 1: 4 in the first round and 5 in the second.
        const int neu = 4 + runde;
        ASSERT_EQ(f.Spektrenkalibrierung(&s, 380, 780, 10, 0), 0);
        const int n = Anzahl();
        EXPECT_EQ(n, 4 + runde);
        // The new light goes in just before the last column and becomes current: with 4 columns
        // that is index 2, with 5 columns index 3.
        EXPECT_EQ(Staerke(89), n - 2);
        for (int fkt : kFunktionen) {
            EXPECT_EQ(Version(fkt, n - 2), neu) << fkt;
            EXPECT_EQ(Version(fkt, n - 1), 3) << fkt << ": the custom matrix stays last";
            // The name ends in the version number, so repeated calibrations get different names.
            EXPECT_EQ(Name(fkt, neu), "Spektrenkalibrierung_" + std::to_string(neu)) << fkt;
        }
        // A plausible light: a daylight temperature and a matrix with a dominant diagonal.
        const double t = Kennung(89, n - 2);
        EXPECT_GT(t, 3000.0);
        EXPECT_LT(t, 10000.0);
        int i[64] = {};
        double d[64] = {};
        // Reads by version number, not by column, so this finds the set wherever its column
        // stands.
        f.HoleFunktionsParameter(10, neu, i, d);
        for (int k = 0; k < 9; ++k)
            EXPECT_TRUE(std::isfinite(d[k])) << k;
        // The sum of the diagonal must be positive. Together with the finite check this catches a
        // failed inversion without fixing exact values.
        EXPECT_GT(d[0] + d[4] + d[8], 0.0);
    }
}

TEST_F(Lichtquellen, AddedLightTakesTheCustomSetsWithItsWhite)
{
    Spalten(3);
    const CIE_XYZ weiss(0.5, 0.5, 0.4);
    ASSERT_EQ(f.FuegeLichtquelleHinzu("Halogen", 0, &weiss), 0);
    EXPECT_EQ(Anzahl(), 4);
    for (int fkt : kFunktionen) {
        // Unlike a calibration, adding a light reuses version 3, the former custom set, for the
        // new light. The custom set itself is copied to version 4 in the last column.
        EXPECT_EQ(Version(fkt, 2), 3) << fkt << ": the former custom-matrix column";
        EXPECT_EQ(Version(fkt, 3), 4) << fkt << ": a new version, largest + 1";
        EXPECT_EQ(Name(fkt, 3), "Halogen") << fkt;
    }
    int i[64] = {};
    double d[64] = {};
    f.HoleFunktionsParameter(89, 3, i, d);
    EXPECT_NEAR(d[0], 1.0, 1e-9);
    EXPECT_NEAR(d[1], 1.0, 1e-9);
    // The white point is scaled so that Y becomes 1: 0.4 / 0.5 = 0.8.
    EXPECT_NEAR(d[2], 0.8, 1e-9);
    // The copy in the last column keeps the former custom set unchanged.
    f.HoleFunktionsParameter(89, 4, i, d);
    EXPECT_EQ(d[2], 0.82);
    EXPECT_EQ(d[3], 4003.0);
    // 1.3 is the mark of version 3, 1 + 3 / 10, so only the white was replaced and the matrices
    // were taken over.
    EXPECT_EQ(Kennung(10, -1), 1.3);
}

TEST_F(Lichtquellen, NamingReachesAllSixFunctions)
{
    Spalten(2);
    // The light is given as a column and the name is stored under its version: column 1 holds
    // version 2.
    EXPECT_EQ(f.BenenneLichtquelle(1, "Tageslicht"), 0);
    for (int fkt : kFunktionen)
        EXPECT_EQ(Name(fkt, 2), "Tageslicht") << fkt;
}

} // namespace
