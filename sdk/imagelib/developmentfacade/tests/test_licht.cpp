// Light-source selection, colour matrices and the pushes into the colour strip copies.
#include "aufzeichnendestufen.h"

#include "core/dmatrix.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

namespace developmentfacade_licht {

class Licht : public ::testing::Test
{
protected:
    // The facade is built with this address, so the record has to come first among the members.
    Aufzeichnung a;
    StufenFassade f{&a};
    ProzessPrmListe2 liste;
    void SetUp() override { f.SetzeProzessPrmListe(&liste); }

    // One ISO row (100), the given versions as columns, for every light-source function.
    void Lichtquellen(const std::vector<int>& versionen)
    {
        const int n = static_cast<int>(versionen.size());
        // The layout is rows, columns, the ISO values, then the versions. Versions {1, 2, 3} give
        // {1, 3, 100, 1, 2, 3}.
        std::vector<int> t{1, n, 100};
        t.insert(t.end(), versionen.begin(), versionen.end());
        // The list starts with the number of functions, 6, followed by four ints for each, so 25
        // ints in all. The count must match the loop below.
        std::vector<int> b8000{6};
        for (int fkt : {89, 10, 11, 12, 13, 115}) {
            f.SetzeStaerkeTabelle(fkt, t.data(), nullptr);
            b8000.insert(b8000.end(), {fkt, 0, 0, 0});
        }
        f.SetzeParameter(8000, b8000.data(), nullptr);
    }
    // Light source of version v: white point, temperature, mode.
    void Licht89(int v, double x, double y, double z, int modus = 0)
    {
        // The temperature 4000 + v identifies the version when a set is read back, for example
        // 4001 for version 1.
        int i[2] = {0, modus};
        double d[5] = {x, y, z, 4000.0 + v, 0.0};
        f.SetzeFunktionsParameter(89, v, i, d);
    }
    // Changes single entries of block 4000, given as index and value. The tests call it repeatedly
    // and rely on entries they do not name keeping their earlier value.
    void Korrektur(std::initializer_list<std::pair<int, int>> ints, std::initializer_list<std::pair<int, double>> d = {})
    {
        AendereBlock(f, 4000, ints, d);
    }
    int Staerke(int n)
    {
        int s = -7;
        f.HoleFunktionsStaerke(n, &s);
        return s;
    }
};

TEST_F(Licht, FixedModeBeyondTheColumnsIsIgnoredButRecorded)
{
    Lichtquellen({1, 2, 3, 4});
    // Four columns allow modes 0 to 3, so mode 5 leaves the strength at 0. The valid mode 2
    // afterwards moves all six functions together.
    Korrektur({{21, 5}});
    f.WaehleLichtquelle();
    EXPECT_EQ(Staerke(89), 0);
    Korrektur({{21, 2}});
    f.WaehleLichtquelle();
    for (int n : {89, 10, 11, 12, 13, 115})
        EXPECT_EQ(Staerke(n), 2) << n;
    // The same mode again with nothing refreshed changes nothing.
    f.staerken.clear();
    f.WaehleLichtquelle();
    // The record was emptied just before, so an empty record means that the second selection set
    // no strength at all.
    EXPECT_TRUE(f.staerken.empty());
}

TEST_F(Licht, NearestLightIgnoresTheCustomColumnAndTiesKeepTheLower)
{
    double xyz[3] = {};
    // Takes the XYZ of RGB 1, 1, 1 as the white to search for, so a light given these values
    // matches it exactly.
    f.FarbtransformationsKopie(0)->TransformationXYZWert(1.0, 1.0, 1.0, xyz, xyz + 1, xyz + 2, 0);
    Lichtquellen({1, 2, 3});
    Licht89(1, 0.2, 0.7, 0.1);
    Licht89(2, xyz[0], xyz[1], xyz[2]);
    Licht89(3, xyz[0], xyz[1], xyz[2]);
    int k = -7;
    f.FindeLichtquelle(&k);
    // Versions 2 and 3 match equally well, but version 3 sits in the last column, the custom one,
    // which takes no part. The answer is a column index, so version 2 gives 1.
    EXPECT_EQ(k, 1);
    // Chromaticity divides by X + Y + Z, so doubling all three changes nothing. Columns 0 and 1
    // now tie and the lower index wins.
    Licht89(1, 2 * xyz[0], 2 * xyz[1], 2 * xyz[2]);  // same chromaticity as light 1
    f.FindeLichtquelle(&k);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(f.FunktionsVersion(86), 0);
}

TEST_F(Licht, AutomaticModeSearchesOnlyWhenWhiteOrColoursChange)
{
    Lichtquellen({1, 2, 3});
    Licht89(1, 0.2, 0.7, 0.1);
    Licht89(2, 0.3, 0.3, 0.3);
    Licht89(3, 0.3, 0.3, 0.3);
    Korrektur({{21, -2}});
    f.WaehleLichtquelle();
    EXPECT_EQ(Staerke(89), 1);
    // Counts the searches. The second selection leaves it at 1 because nothing has changed; the
    // new double at index 1 then makes the search run again.
    EXPECT_EQ(f.lichtSuchen, 1);
    f.WaehleLichtquelle();
    EXPECT_EQ(f.lichtSuchen, 1);
    Korrektur({}, {{1, 0.5}});
    f.WaehleLichtquelle();
    EXPECT_EQ(f.lichtSuchen, 2);
}

TEST_F(Licht, LightModeFeedsTheGenericColourStage)
{
    Lichtquellen({1, 2});
    Licht89(1, 0.3, 0.3, 0.3, 0);
    Licht89(2, 0.3, 0.3, 0.3, 2);
    Korrektur({{21, 1}, {28, 4}});
    f.WaehleLichtquelle();
    int n = 116, v = 0;
    // The function number goes in and comes out through the same variable: 116 is turned into 114
    // because the selected light, column 1, has mode 2.
    f.BestimmeStufenVersion(&n, 100, &v);
    EXPECT_EQ(n, 114);
}

TEST_F(Licht, CustomMatrixNeedsALightColumn)
{
    // One row and zero columns: the table exists but has no column that could take the matrix, and
    // the answer is 1.
    const int leer[] = {1, 0, 100};
    f.SetzeStaerkeTabelle(89, leer, nullptr);
    EXPECT_EQ(f.UebernehmeEigeneFarbmatrix(), 1);
}

TEST_F(Licht, MatrixRoundTripsThroughTheMonitorMatrix)
{
    Lichtquellen({1, 2});
    for (int fkt : {10, 115, 11, 12, 13}) {
        int i[4] = {3, 3, 1, 0};
        // Two identity matrices one after the other, nine values each, so the conversion starts
        // from neutral sets in both versions.
        double d[18] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
        for (int v : {1, 2})
            f.SetzeFunktionsParameter(fkt, v, i, d);
    }
    DMatrix m(3, 3);
    // Each row adds up to 1, as in 1.2 - 0.1 - 0.1, so equal RGB values stay equal.
    const double werte[9] = {1.2, -0.1, -0.1, -0.2, 1.3, -0.1, 0.0, -0.3, 1.3};
    std::copy(werte, werte + 9, m.elements);
    EXPECT_EQ(f.SetzeFarbmatrixFuerAlle(&m), 0);
    DMatrix zurueck;
    EXPECT_EQ(f.UebernehmeFarbmatrix(&zurueck), 0);
    ASSERT_EQ(zurueck.rows, 3);
    ASSERT_EQ(zurueck.columns, 3);
    // Setting and reading back go through matrix products and an inverse step, so the values are
    // compared with a tolerance and not for equality.
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(zurueck.elements[k], werte[k], 1e-3) << k;
}

TEST_F(Licht, LightWithoutGreenKeepsItsRgbUnnormalised)
{
    Lichtquellen({1, 2});
    // A white point of 0 gives green 0. Dividing by it would produce NaN or infinity, so the RGB
    // values stay as they are while the temperature 4001 is still returned.
    Licht89(1, 0.0, 0.0, 0.0);
    DMatrix m;
    double t = 0, tint = 0, r = -7, g = -7, b = -7;
    f.HoleFarbmatrix(0, &m, &t, &tint, &r, &g, &b);
    EXPECT_EQ(t, 4001.0);
    EXPECT_EQ(g, 0.0);
    EXPECT_EQ(r, 0.0);
    Licht89(1, 0.3, 0.3, 0.3);
    f.HoleFarbmatrix(0, &m, &t, &tint, &r, &g, &b);
    // With a usable white the RGB values are divided by green, which makes green itself 1.
    EXPECT_DOUBLE_EQ(g, 1.0);
}

TEST_F(Licht, FlickerStrengthFollowsTheExposure)
{
    const int b8000[] = {1, 5, 0, 1, 0};
    f.SetzeParameter(8000, b8000, nullptr);
    Korrektur({{15, 10}, {16, 20}, {17, 30}});
    struct Fall
    {
        int belichtung, spalte;
    };
    // The cases share one facade and run in this order, so each starts from the strength the
    // previous one left. 10 and 30 equal the entries 15 and 17 and give columns 0 and 2.
    for (const Fall& fall : {Fall{5, 1}, Fall{10, 0}, Fall{25, 1}, Fall{30, 2}, Fall{9, 2}}) {
        AendereBlock(f, 6000, {{4, fall.belichtung}});
        f.WaehleBlinkerStaerke();
        EXPECT_EQ(Staerke(5), fall.spalte) << fall.belichtung;
    }
    Korrektur({{15, -1}, {16, 0}, {17, 0}});
    // The last case above left column 2, the very value expected next, so the strength is put back
    // to 0 first.
    f.SetzeFunktionsStaerke(5, 0, -1);
    AendereBlock(f, 6000, {{4, 0}});
    f.WaehleBlinkerStaerke();
    EXPECT_EQ(Staerke(5), 2);
    // An empty function list: without function 5 in it there is no strength to choose, and the
    // call answers 1.
    const int ohne[] = {0};
    f.SetzeParameter(8000, ohne, nullptr);
    EXPECT_EQ(f.WaehleBlinkerStaerke(), 1);
}

TEST_F(Licht, PushesReachEveryColourCopyOnlyWhenAsked)
{
    SetzeStreifen(f, 0, 4);
    // These first pushes use up whatever is still marked as changed after the setup, so the checks
    // below see only their own changes.
    f.AktualisiereFarbbalance();
    f.AktualisiereWeissabgleich();
    auto balance = [&](int i) {
        int ints[2] = {};
        double d[4] = {};
        f.FarbtransformationsKopie(i)->HoleParameter(8000, ints, d);
        return d[0];
    };
    auto weiss = [&](int i, int k) {
        int ints[3] = {};
        double d[10] = {};
        f.FarbtransformationsKopie(i)->HoleParameter(9000, ints, d);
        return d[k];
    };
    Korrektur({}, {{6, 0.75}});
    f.AktualisiereFarbbalance();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(balance(i), 0.75) << i;
    // Nothing changed and no mark: a value set in a copy stays.
    int ints[2] = {};
    // 0.5 is written straight into copy 2, behind the facade's back. A needless push would replace
    // it with 0.75.
    double d[4] = {0.5, 1, 1, 1};
    f.FarbtransformationsKopie(2)->SetzeParameter(8000, ints, d);
    f.AktualisiereFarbbalance();
    EXPECT_EQ(balance(2), 0.5);

    Korrektur({}, {{0, 2.0}});
    f.AktualisiereWeissabgleich();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(weiss(i, 0), 2.0) << i;
        // Index 0 belongs to group A and index 5 to group B. A change to double 0 alone pushes
        // group A and leaves the other as it was.
        EXPECT_NE(weiss(i, 5), 2.0) << i;  // group B unchanged
    }
    Korrektur({}, {{12, 0.25}});
    f.AktualisiereWeissabgleich();
    for (int i = 0; i < 4; ++i) {
        // The change to double 12 pushes group B as a whole, so the copies now also get the 2.0
        // set earlier, together with the new 0.25.
        EXPECT_EQ(weiss(i, 5), 2.0) << i;
        EXPECT_EQ(weiss(i, 8), 0.25) << i;
    }
}

// The monitor, XYZ and inverse XYZ matrices belong to functions no stage runs: copies made when
// the strips grow must carry them too, or their strips develop with identity matrices.
TEST_F(Licht, NewStripCopiesCarryTheMatricesNoStageReloads)
{
    using Hole = int (QuirmFarbtransformationsInterface1::*)(int*, DMatrix*);
    // Pairs a function with the getter that reads its matrix back. Function 9 appears twice,
    // because setting it must show in both the monitor and the output matrix.
    struct Fall
    {
        int funktion;
        Hole hole;
        double matrix[9];
    };
    const Fall faelle[] = {
        {86, &QuirmFarbtransformationsInterface1::HoleXYZMatrix, {0.4, 0.4, 0.2, 0.2, 0.7, 0.1, 0.0, 0.1, 0.7}},
        {87, &QuirmFarbtransformationsInterface1::HoleInverseXYZMatrix, {3.0, -1.5, -0.5, -1.0, 2.0, 0.0, 0.0, -0.25, 1.5}},
        {9, &QuirmFarbtransformationsInterface1::HoleMonitorMatrix, {3.0, -1.5, -0.5, -1.0, 2.0, 0.0, 0.0, -0.25, 1.5}},
        // The output matrix derived from the monitor matrix.
        {9, &QuirmFarbtransformationsInterface1::HoleAusgabematrix, {3.0, -1.5, -0.5, -1.0, 2.0, 0.0, 0.0, -0.25, 1.5}},
    };
    const int ints[3] = {3, 3, 1};
    for (const Fall& fall : faelle)
        f.SetzeFunktionsParameter(fall.funktion, 0, ints, fall.matrix);
    // The strips grow only after the matrices are set, so the added copies can have them only by
    // taking them over at creation.
    SetzeStreifen(f, 0, 4);
    for (const Fall& fall : faelle)
        for (int i = 0; i < 4; ++i) {
            int modell = 0;
            DMatrix m;
            (f.FarbtransformationsKopie(i)->*fall.hole)(&modell, &m);
            // Stops before the element loop if a copy returned a matrix of another size, since the
            // loop reads nine elements.
            ASSERT_EQ(m.rows * m.columns, 9);
            for (int k = 0; k < 9; ++k)
                EXPECT_DOUBLE_EQ(m.elements[k], fall.matrix[k]) << "function " << fall.funktion << " copy " << i;
        }
}

}  // namespace
