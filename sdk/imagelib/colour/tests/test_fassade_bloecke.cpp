/*
 * Checks the colour transformation facade through its numbered parameter blocks, which read back
 * as a vector of ints and one of doubles. Blocks are set directly or stored in a ProzessPrmListe2
 * under a key of 1, block id and set number, then loaded into a fresh facade and compared through
 * Hole and Name. Other tests load blocks with wrong shapes or random contents: bad matrices must
 * be refused whole, and the rest must not crash. The last test copies one facade into another and
 * compares the rendered pixels. Every test builds its own facades, so their order does not matter.
 */
#include "fassadenhilfen.h"

#include "colour/farbtemperatur.h"
#include "core/i2matrix.h"
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace colour_fassade_bloecke {

using fassade::Block;
using fassade::Hole;

// Keep this ascending, since NamesAndIds compares it element by element with what HoleParameterIds
// returns. 11000 is not among the ids the facade reports.
constexpr int kIds[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 12000};

std::string Name(QuirmFarbtransformationsInterface& f, int id)
{
    // Room for the longest name the facade hands out: 255 characters and the terminating zero.
    char name[256];
    f.HoleParameterName(id, name);
    return name;
}

TEST(FassadeBloeckeTest, DefaultsOfANewFacade)
{
    auto f = fassade::Neu();
    int a, b, c;
    f->HoleVersion(&a, &b, &c);
    // Packs the three parts into one number, so 1, 2 and 0 give 120.
    EXPECT_EQ(a * 100 + b * 10 + c, 120);
    EXPECT_EQ(f->Init(), 0);
    const Block monitor = Hole(*f, 1000);
    EXPECT_EQ(monitor.ints, (std::vector<std::int32_t>{3, 3, 1}));
    EXPECT_EQ(monitor.doubles, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(Hole(*f, 12000).ints, std::vector<std::int32_t>(31, -1));
    const Block licht = Hole(*f, 10000);
    double kelvin, tonung;
    // The expected temperature and tint come from the same conversion the block is checked
    // against, which is why the doubles can be compared exactly.
    FarbortZuTemperaturTonung(&kelvin, &tonung, CIE_XYZ(0.9638, 1.0, 0.8246));
    EXPECT_EQ(licht.doubles, (std::vector<double>{0.9638, 1.0, 0.8246, kelvin, tonung}));
    int ni, nd;
    f->HoleParameterGroesse(9000, &ni, &nd);
    // Both counts in one number: 31 ints and 18 doubles, twice the 9 elements of a 3 x 3 matrix.
    EXPECT_EQ(ni * 100 + nd, 3118);
    DMatrix x;
    fassade::Setze(x, 3, 5, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0});
    f->SetzeFarbmatrix(1, x);
    f->HoleParameterGroesse(9000, &ni, &nd);
    // With 3 rows and 5 columns the matrix has 15 elements, so the double count of block 9000
    // grows to 2 x 15 = 30 while the ints stay at 31. Block 2000 itself reports 3 ints and 15
    // doubles.
    EXPECT_EQ(ni * 100 + nd, 3130);
    f->HoleParameterGroesse(2000, &ni, &nd);
    EXPECT_EQ(ni * 100 + nd, 315);
}

TEST(FassadeBloeckeTest, NamesAndIds)
{
    auto f = fassade::Neu();
    char name[256];
    EXPECT_EQ(Name(*f, 9000), "ID_UNBEKANNT_PRM");
    f->HoleStandardParameterName(11000, name);
    EXPECT_STREQ(name, "ID_UNBEKANNT_PRM");
    // Block 9000 exists but has no name of its own, so naming it has no effect.
    f->SetzeParameterName(9000, "X");
    EXPECT_EQ(Name(*f, 9000), "ID_UNBEKANNT_PRM");
    f->SetzeParameterName(2000, "Meine Matrix");
    EXPECT_EQ(Name(*f, 2000), "Meine Matrix");
    // Starts at 0 so that the -1 below proves the call wrote its result. Ids are looked up by
    // standard name; a name set by the caller is not found, even while the block carries it.
    int id = 0;
    f->HoleParameterId(&id, "Meine Matrix");
    EXPECT_EQ(id, -1);
    f->HoleParameterId(&id, "ID_PCS_PRM");
    EXPECT_EQ(id, 2000);
    f->HoleParameterId(&id, "ID_FT_PROCESSING_PRM");
    EXPECT_EQ(id, 12000);
    // A null name restores the standard one.
    f->SetzeParameterName(2000, nullptr);
    EXPECT_EQ(Name(*f, 2000), "ID_PCS_PRM");
    // 400 characters are cut to 255.
    f->SetzeParameterName(8000, std::string(400, 'n').c_str());
    EXPECT_EQ(Name(*f, 8000).size(), 255u);

    int ids[20] = {};
    int anzahl = 0;
    // Room for 5 ids is too little for 11: the call returns 1, yet still delivers the first five
    // and sets the count to 5. With enough room it returns 0.
    EXPECT_EQ(f->HoleParameterIds(5, &anzahl, ids), 1);
    EXPECT_EQ(std::vector<int>(ids, ids + anzahl), (std::vector<int>{1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(f->HoleParameterIds(20, &anzahl, ids), 0);
    EXPECT_EQ(std::vector<int>(ids, ids + anzahl), std::vector<int>(std::begin(kIds), std::end(kIds)));
}

TEST(FassadeBloeckeTest, LightBlockNormalisesOnlyWithoutTemperature)
{
    auto f = fassade::Neu();
    const std::int32_t ints[2] = {4, 5};
    // The fourth double is the temperature. At 0 the colour is divided by its middle value, 2/4,
    // 4/4 and 3/4, and both temperature and tint are computed from the result, so the 77 passed in
    // is lost.
    const double ohne[5] = {2.0, 4.0, 3.0, 0.0, 77.0};
    f->SetzeParameter(10000, ints, ohne);
    const Block a = Hole(*f, 10000);
    double kelvin, tonung;
    FarbortZuTemperaturTonung(&kelvin, &tonung, CIE_XYZ(0.5, 1.0, 0.75));
    EXPECT_EQ(a.ints, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(a.doubles, (std::vector<double>{0.5, 1.0, 0.75, kelvin, tonung}));
    // A temperature is given here, so the five doubles are stored as they are, with the middle
    // value still 4.
    const double mit[5] = {2.0, 4.0, 3.0, 5000.0, 7.0};
    f->SetzeParameter(10000, ints, mit);
    EXPECT_EQ(Hole(*f, 10000).doubles, (std::vector<double>{2.0, 4.0, 3.0, 5000.0, 7.0}));
}

// A facade whose every block differs from the defaults (balance and shift neutral, so block
// 1000 reads back what was set).
void Verstelle(QuirmFarbtransformationsInterface1& f)
{
    DMatrix m, x, x1, x2;
    fassade::Setze(m, 3, 3, {3.2, -1.5, -0.5, -0.97, 1.88, 0.04, 0.06, -0.2, 1.06});
    f.SetzeMonitorMatrix(4, m);
    fassade::Setze(x, 3, 6, {0.4, 0.3, 0.2, 0.01, 0.02, 0.03, 0.2, 0.7, 0.1, 0.0, 0.01, 0.0, 0.0, 0.1, 0.9, 0.02, 0, 0});
    f.SetzeFarbmatrix(3, x);
    fassade::Setze(x1, 3, 3, {1.1, 0, 0, 0, 1, 0, 0, 0, 0.9});
    fassade::Setze(x2, 3, 3, {0.9, 0.1, 0, 0, 1, 0, 0, 0.1, 0.9});
    f.SetzeRGMatrizen(1, x1, x2, 0);
    f.SetzeBGMatrizen(2, x2, x1, 1);
    f.SetzeRBMatrizen(0, x1, x1, 0);
    f.SetzeXYZMatrix(1, x1);
    f.SetzeInverseXYZMatrix(2, x2);
    // The leading zeros keep white balance and shift off, so the values 1 to 10 can be stored
    // without changing the monitor matrix. The 5 turns up again as IPrm[2] in the stored block.
    const std::int32_t verschiebung[3] = {0, 0, 5};
    const double werte[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    f.SetzeParameter(9000, verschiebung, werte);
    const std::int32_t licht[2] = {1, 2};
    const double weiss[5] = {0.95, 1.0, 1.09, 6500.0, 3.0};
    f.SetzeParameter(10000, licht, weiss);
    std::int32_t modi[31];
    // Modes run 0 to 4 over and over, which differs from the default of -1 in all 31 places.
    for (int i = 0; i < 31; ++i)
        modi[i] = i % 5;
    f.SetzeParameter(12000, modi, nullptr);
    f.SetzeParameterName(3000, "Paar rot-gruen");
}

TEST(FassadeBloeckeTest, ListsStoreAndLoadEveryBlock)
{
    auto quelle = fassade::Neu();
    Verstelle(*quelle);
    ProzessPrmListe2 liste;
    quelle->SpeichereAlleParameterInListe(&liste, 3);
    // One entry for each id in kIds.
    EXPECT_EQ(liste.count, 11);
    ProzessPrm vorn;
    liste.HoleNachIndex(0, &vorn);
    // Entries go in at the front and the ids are stored in ascending order, so the last one,
    // 12000, is found first. OPrm holds the key, with the block id at index 1.
    EXPECT_EQ(vorn.OPrm[1], 12000);
    // Storing a block again with the same set keeps one copy, at the front.
    quelle->SpeichereParameterInListe(2000, 3, &liste);
    EXPECT_EQ(liste.count, 11);
    liste.HoleNachIndex(0, &vorn);
    EXPECT_EQ(vorn.OPrm[1], 2000);
    // Block 9000 is stored with its 31 ints and room for every block; beyond its own counts zeros.
    const std::int32_t schluessel[3] = {1, 9000, 3};
    ProzessPrm b9000;
    ASSERT_EQ(liste.HoleNachSchluessel(3, schluessel, &b9000), 0);
    EXPECT_EQ(b9000.IPrmLen, 31);
    EXPECT_EQ(b9000.IPrm[2], 5);
    EXPECT_EQ(b9000.IPrm[3], 0);
    EXPECT_EQ(b9000.DPrm[9], 10.0);
    EXPECT_EQ(b9000.DPrm[10], 0.0);

    auto ziel = fassade::Neu();
    ziel->LadeAlleParameterAusListe(&liste, 3);
    // Names travel with the blocks, which the renamed block 3000 shows.
    for (int id : kIds) {
        EXPECT_EQ(Hole(*ziel, id), Hole(*quelle, id)) << id;
        EXPECT_EQ(Name(*ziel, id), Name(*quelle, id)) << id;
    }
    // Another set is not there: nothing changes.
    auto leer = fassade::Neu();
    leer->LadeAlleParameterAusListe(&liste, 4);
    EXPECT_EQ(Hole(*leer, 2000), Hole(*fassade::Neu(), 2000));

    // Two more sets of the same block, each put at the front, give the order 1, 7, 3 when read
    // from the front.
    quelle->SpeichereParameterInListe(2000, 7, &liste);
    quelle->SpeichereParameterInListe(2000, 1, &liste);
    int saetze[8];
    int anzahl = 0;
    quelle->HoleParameterSaetze(2000, 8, &anzahl, saetze, &liste);
    EXPECT_EQ(std::vector<int>(saetze, saetze + anzahl), (std::vector<int>{1, 7, 3}));
    // The capacity of 2 limits the count here. After set 7 is deleted the count is 2 again, this
    // time with room for 8, so it is the true number of sets left.
    quelle->HoleParameterSaetze(2000, 2, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 2);
    quelle->LoescheParameterAusListe(2000, 7, &liste);
    quelle->HoleParameterSaetze(2000, 8, &anzahl, saetze, &liste);
    EXPECT_EQ(anzahl, 2);
}

// Builds a block as a list holds it, filed under set 0. The lengths are taken from the vectors, so
// a shape that disagrees with its data is detectable. The name serves as a marker: a facade that
// reports it has accepted the block.
ProzessPrm Gespeichert(int id, std::vector<std::int32_t> ints, std::vector<double> doubles)
{
    const std::int32_t schluessel[3] = {1, id, 0};
    ProzessPrm b;
    b.Setze(3, schluessel, static_cast<int>(ints.size()), ints.data(), static_cast<int>(doubles.size()),
            doubles.data(), "GESPEICHERT");
    return b;
}

TEST(FassadeBloeckeTest, DamagedStoredMatrixBlocksLeaveTheFacadeUnchanged)
{
    const std::vector<double> viele(400, 0.5);
    struct Fall
    {
        std::vector<std::int32_t> ints;
        std::size_t doubles;
    };
    // The ints begin with columns, then rows. The first five cases have a wrong row or column
    // count but plenty of data: even a pair of 51 x 3 matrices needs just 306 of the 400 doubles,
    // so a refusal must come from the shape. The last case has a good shape and 8 doubles where 9
    // are needed.
    const Fall faelle[] = {{{3, 2, 1, 0}, 400}, {{3, 4, 1, 0}, 400}, {{0, 3, 1, 0}, 400},
                           {{51, 3, 1, 0}, 400}, {{-3, 3, 1, 0}, 400}, {{3, 3, 1, 0}, 8}};
    for (int id : {1000, 2000, 3000, 4000, 5000, 6000, 7000}) {
        for (const Fall& fall : faelle) {
            auto f = fassade::Neu();
            // The pair blocks 3000 to 5000 carry four ints, the other matrix blocks three.
            std::vector<std::int32_t> ints(fall.ints.begin(), fall.ints.begin() + (id >= 3000 && id <= 5000 ? 4 : 3));
            ProzessPrmListe2 liste;
            const ProzessPrm b = Gespeichert(id, ints, std::vector<double>(viele.begin(), viele.begin() + fall.doubles));
            liste.FuegeVorneEin(&b);
            const Block vorher = Hole(*f, id);
            f->LadeParameterAusListe(id, 0, &liste);
            EXPECT_EQ(Hole(*f, id), vorher) << id << " " << ints[0] << "x" << ints[1];
            EXPECT_NE(Name(*f, id), "GESPEICHERT");
        }
    }
    // A pair needs twice the doubles.
    auto f = fassade::Neu();
    ProzessPrmListe2 liste;
    // Two 3 x 3 matrices take 18 doubles, so 17 is one short although it would do for a single
    // matrix.
    const ProzessPrm paar = Gespeichert(3000, {3, 3, 1, 0}, std::vector<double>(17, 0.5));
    liste.FuegeVorneEin(&paar);
    const Block vorher = Hole(*f, 3000);
    f->LadeParameterAusListe(3000, 0, &liste);
    EXPECT_EQ(Hole(*f, 3000), vorher);
}

TEST(FassadeBloeckeTest, StoredWideColourMatrixLoadsWhole)
{
    auto f = fassade::Neu();
    std::vector<double> werte(27);
    for (int i = 0; i < 27; ++i)
        werte[i] = i * 0.1;
    ProzessPrmListe2 liste;
    // 9 columns, 3 rows, model 6, which matches the 27 values.
    const ProzessPrm b = Gespeichert(2000, {9, 3, 6}, werte);
    liste.FuegeVorneEin(&b);
    f->LadeParameterAusListe(2000, 0, &liste);
    int modell = 0;
    DMatrix x;
    f->HoleFarbmatrix2(&modell, &x);
    EXPECT_EQ(modell, 6);
    EXPECT_EQ(x.columns, 9);
    EXPECT_EQ(fassade::Werte(x), werte);
    EXPECT_EQ(Name(*f, 2000), "GESPEICHERT");
}

TEST(FassadeBloeckeTest, SeededDamagedBlocksNeverCrash)
{
    // The fixed seed makes a failing round repeatable with the same standard library; the
    // distributions may draw differently in another.
    std::mt19937 zufall(4711);
    auto ganz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    const int grenzen[] = {-2147483647, -1000000, -1, 0, 1, 3, 50, 51, 1000000, 2147483647};
    for (int runde = 0; runde < 300; ++runde) {
        auto f = fassade::Neu();
        ProzessPrmListe2 liste;
        for (int id : kIds) {
            std::vector<std::int32_t> ints(static_cast<std::size_t>(ganz(0, 40)));
            // About two in three ints come from the boundary list, the others from -5 to 60, so
            // plausible and absurd sizes meet in one block. Int and double counts are drawn
            // separately and may be 0.
            for (auto& v : ints)
                v = ganz(0, 2) ? grenzen[ganz(0, 9)] : ganz(-5, 60);
            std::vector<double> doubles(static_cast<std::size_t>(ganz(0, 200)));
            for (auto& v : doubles)
                v = std::uniform_real_distribution<double>(-3.0, 3.0)(zufall);
            const ProzessPrm b = Gespeichert(id, ints, doubles);
            liste.FuegeVorneEin(&b);
        }
        f->LadeAlleParameterAusListe(&liste, 0);
        std::vector<std::uint16_t> p(12, 1000);
        I2Matrix r{3, 4, p.data()}, g = r, bl = r;
        const double weiss[3] = {1, 1, 1};
        // Nothing is compared: the round passes if loading and both transformations return.
        f->FarbTransformation(&r, &g, &bl, 16383, weiss, 0);
        double a0, a1, a2;
        f->FarbTransformationWert(1, 2, 3, &a0, &a1, &a2, 0);
    }
}

TEST(FassadeBloeckeTest, CopiedFacadeRendersLikeItsSource)
{
    auto quelle = fassade::Neu();
    DMatrix m, x;
    fassade::Setze(m, 3, 3, {3.2, -1.5, -0.5, -0.97, 1.88, 0.04, 0.06, -0.2, 1.06});
    quelle->SetzeMonitorMatrix(1, m);
    fassade::Setze(x, 3, 3, {0.41, 0.36, 0.18, 0.21, 0.72, 0.07, 0.02, 0.12, 0.95});
    quelle->SetzeFarbmatrix(1, x);
    const std::int32_t balance[2] = {0, 0};
    const double werte[4] = {0.7, 1.2, 1.0, 0.8};
    quelle->SetzeParameter(8000, balance, werte);
    const std::int32_t verschiebung[3] = {1, 1, 0};
    const double v[10] = {1.0, 0.9, 1.1, 1.0, 0.0, 1, 1, 1, 0, 0};
    quelle->SetzeParameter(9000, verschiebung, v);

    auto kopie = fassade::Neu();
    kopie->UebernehmeParameter(quelle.get());
    std::vector<std::uint16_t> ebenen[2][3];
    // The values stay within 0 to 16383, the maximum passed to the transformation. For k = 2 and i
    // = 63 the sum 16191 + 2000 = 18191 wraps to 1807.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 64; ++i)
            ebenen[0][k].push_back(static_cast<std::uint16_t>((i * 257 + k * 1000) % 16384));
    // The transformation writes into the planes it is given, so each facade needs its own copy of
    // the same input.
    for (int k = 0; k < 3; ++k)
        ebenen[1][k] = ebenen[0][k];
    const double weiss[3] = {1, 1, 1};
    QuirmFarbtransformationsInterface1* fassaden[2] = {quelle.get(), kopie.get()};
    for (int i = 0; i < 2; ++i) {
        I2Matrix r{8, 8, ebenen[i][0].data()}, g{8, 8, ebenen[i][1].data()}, b{8, 8, ebenen[i][2].data()};
        fassaden[i]->FarbTransformation(&r, &g, &b, 16383, weiss, 0);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(ebenen[0][k], ebenen[1][k]);
    for (int id : kIds) {
        // Block 1000 is left out because it reads back with balance and shift already applied; the
        // step below shows what setting it again does.
        if (id != 1000) {
            EXPECT_EQ(Hole(*kopie, id), Hole(*quelle, id)) << id;
        }
    }
    // Block 1000 read back and set again would apply balance and shift twice.
    auto zweimal = fassade::Neu();
    zweimal->UebernehmeParameter(quelle.get());
    const Block o = Hole(*quelle, 1000);
    zweimal->SetzeParameter(1000, o.ints.data(), o.doubles.data());
    EXPECT_FALSE(Hole(*zweimal, 1000) == o);
}

}  // namespace
