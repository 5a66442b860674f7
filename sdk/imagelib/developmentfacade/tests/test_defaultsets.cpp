// The shipped default processing sets, as the facade reads them: every block a pipeline number
// selects is there and holds what the entries need, for either colour kind.
#include "colour/farbtransformationskoeffizienten.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/dmatrix.h"
#include "geladenerdefaultset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace developmentfacade_defaultsets {

// One pipeline entry, its four ints in stored order. An entry with a nonzero aus does not count as
// active in these tests.
struct Stufe
{
    int funktion, version, argument, aus;
};

// Reads blocks and function sets through the facade. Block and Stufen load the requested set into
// the facade, so they change its current blocks as a side effect, and a later direct read sees the
// set loaded last.
class DefaultSet : public GeladenerDefaultSet
{
protected:
    // The block's ints as stored under (id, set); empty when the set is missing.
    std::vector<int> Block(int id, int satz)
    {
        if (facade.LadeParameterAusListe(id, satz, &liste) != 0)
            return {};
        int ni = 0, nd = 0;
        facade.HoleParameterGroesse(id, &ni, &nd);
        // One spare element each keeps the pointers valid for blocks without ints or without
        // doubles; the spare int is cut off again before returning.
        std::vector<int> ints(static_cast<size_t>(ni) + 1);
        std::vector<double> doubles(static_cast<size_t>(nd) + 1);
        facade.HoleParameter(id, ints.data(), doubles.data());
        ints.resize(static_cast<size_t>(ni));
        return ints;
    }

    // Entry i starts at int 1 + 4 * i, behind the count. A missing set gives an empty block, so
    // the loop tests for that before reading b[0], and the caller gets an empty list.
    std::vector<Stufe> Stufen(int id, int satz)
    {
        const std::vector<int> b = Block(id, satz);
        std::vector<Stufe> stufen;
        for (int i = 0; !b.empty() && i < b[0]; ++i)
            stufen.push_back({b[1 + 4 * i], b[2 + 4 * i], b[3 + 4 * i], b[4 + 4 * i]});
        return stufen;
    }

    bool HatSatz(int funktion, int version)
    {
        int anzahl = 0;
        int saetze[64] = {};
        // Asks for at most 63 set numbers. The search ends at the smaller of anzahl and 63, so the
        // unused zeros behind them are not taken for a set 0.
        facade.HoleFunktionsParameterSaetze(funktion, 63, &anzahl, saetze);
        return std::find(saetze, saetze + std::min(anzahl, 63), version) != saetze + std::min(anzahl, 63);
    }

};

// True if at least one of the functions is present and active; a switched-off entry is not enough.
bool Enthaelt(const std::vector<Stufe>& stufen, std::initializer_list<int> funktionen)
{
    return std::any_of(stufen.begin(), stufen.end(), [&](const Stufe& s) {
        return s.aus == 0 && std::find(funktionen.begin(), funktionen.end(), s.funktion) != funktionen.end();
    });
}

TEST_P(DefaultSet, SettingsBlocksAndParallelSets)
{
    for (int id : {5001, 5002, 6001, 6002})
        EXPECT_FALSE(Block(id, 0).empty()) << id;
    const std::vector<int> auswahl2 = Block(5001, 0);
    ASSERT_EQ(auswahl2.size(), 7u);
    // Block 5001 names the sets of other blocks: its int 3 picks the one for block 4000, int 2 the
    // one for block 8000.
    EXPECT_FALSE(Block(4000, auswahl2[3]).empty());
    EXPECT_FALSE(Block(8000, auswahl2[2]).empty());
    EXPECT_EQ(Block(7000, 0), (std::vector<int>{0, 1, 0}));
    // The second int is the number of strips: 3 in set 2 and 8 in set 4, while set 0 stays with
    // one.
    EXPECT_EQ(Block(7000, 2), (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(Block(7000, 4), (std::vector<int>{1, 8, 0}));
}

TEST_P(DefaultSet, EveryPipelineNumberSelectsWorkingPipelines)
{
    for (int n : GetParam().nummern) {
        SCOPED_TRACE("pipeline number " + std::to_string(n));
        const std::vector<int> a = Block(5000, n);
        // Set n of block 5000 holds 14 set numbers, one position for each pipeline block. Without
        // the size check the fixed indices below could read past the end.
        ASSERT_EQ(a.size(), 14u);
        EXPECT_EQ(a[6], -1);  // one conversion list only
        EXPECT_EQ(a[7], -1);
        // Pairs of block id and position in the selection, so block 1001 is loaded with the set
        // number in a[9].
        for (auto [id, wert] : {std::pair{1000, 0}, {2000, 1}, {3000, 2}, {14000, 8}, {1001, 9}, {1002, 10},
                                {1003, 11}, {2001, 12}})
            EXPECT_FALSE(Block(id, a[wert]).empty()) << id;
        const std::vector<Stufe> bayer = Stufen(1000, a[0]);
        // A list made up of switched-off entries alone would pass the check for presence, so one
        // active stage is required.
        EXPECT_TRUE(std::any_of(bayer.begin(), bayer.end(), [](const Stufe& s) { return s.aus == 0; }));
        const std::vector<Stufe> umwandlung = Stufen(3000, a[2]);
        ASSERT_FALSE(umwandlung.empty());
        // The conversion list has to begin with function 0, whatever follows it.
        EXPECT_EQ(umwandlung[0].funktion, 0);
        EXPECT_TRUE(Enthaelt(Stufen(1003, a[11]), {73}));
        EXPECT_TRUE(Enthaelt(Stufen(1001, a[9]), {93, 55, 92}));
        EXPECT_TRUE(Enthaelt(Stufen(14000, a[8]), {57, 52, 50}));
        if (GetParam().IstScan(n)) {
            EXPECT_FALSE(Stufen(10000, a[5]).empty());
            for (const Stufe& s : bayer) {
                // For multi-shot numbers no active Bayer stage may write into a second image;
                // switched-off ones are allowed to.
                int zweitbild = 0;
                facade.SchreibtInZweitbild(&zweitbild, s.funktion);
                EXPECT_FALSE(s.aus == 0 && zweitbild) << "function " << s.funktion;
            }
        }
    }
}

TEST_P(DefaultSet, EveryStageVersionHasItsParameterSet)
{
    for (int n : GetParam().nummern) {
        const std::vector<int> a = Block(5000, n);
        ASSERT_EQ(a.size(), 14u);
        for (auto [id, wert] : {std::pair{1000, 0}, {2000, 1}, {3000, 2}, {10000, 5}, {14000, 8}, {1001, 9},
                                {1003, 11}}) {
            for (const Stufe& s : Stufen(id, a[wert])) {
                int ni = 0, nd = 0;
                facade.HoleFunktionsParameterGroesse(s.funktion, &ni, &nd);
                // Functions without ints and doubles have nothing stored, so no set is demanded of
                // them.
                if (ni > 0 || nd > 0) {
                    EXPECT_TRUE(HatSatz(s.funktion, s.version))
                        << "number " << n << " block " << id << " function " << s.funktion << " version " << s.version;
                }
            }
        }
    }
}

TEST_P(DefaultSet, ColourMatricesByLightSourceKeepNeutralGrey)
{
    if (!GetParam().HatArt("colour"))
        GTEST_SKIP() << "monochrome set";
    // The set number for block 8000 comes from int 2 of block 5001, as in
    // SettingsBlocksAndParallelSets.
    const std::vector<int> staerken = Block(8000, Block(5001, 0)[2]);
    ASSERT_FALSE(staerken.empty());
    int spalten10 = 0;
    facade.HoleStaerkeSpaltenAnzahl(10, &spalten10);
    // One column for each light source of the manifest and one more.
    EXPECT_EQ(spalten10, static_cast<int>(GetParam().lichter.size()) + 1);
    EXPECT_GE(spalten10, 2);
    // These functions must agree with function 10 in their number of columns, so that a column
    // chosen for one exists in the others, and each must be entered in block 8000.
    for (int n : {89, 10, 11, 12, 13, 115}) {
        int spalten = 0;
        facade.HoleStaerkeSpaltenAnzahl(n, &spalten);
        EXPECT_EQ(spalten, spalten10) << n;
        bool eingetragen = false;
        // Block 8000 is laid out like a pipeline, a count and then four ints per entry with the
        // function first.
        for (int i = 0; i < staerken[0]; ++i)
            eingetragen |= staerken[static_cast<size_t>(1 + 4 * i)] == n;
        EXPECT_TRUE(eingetragen) << n;
    }
    for (int c = 0; c < spalten10; ++c) {
        int version = -1;
        // The table value at strength 100 is the version of function 10 for this column; a
        // negative one would mean that no matrix is assigned.
        facade.HoleStaerkeTabellenWert(10, c, 100, &version);
        ASSERT_GE(version, 0);
        int ints[8] = {};
        double gespeichert[16] = {};
        facade.HoleFunktionsParameter(10, version, ints, gespeichert);
        ASSERT_EQ(ints[0] * ints[1], 9);
        // What the kernels apply: the monitor matrix times the stored matrix (the stored one
        // itself where the monitor matrix is the identity). Its rows sum to 1 as the integer
        // kernels round them, and stay within a few 1024ths of that.
        DMatrix wirksam;
        facade.FarbtransformationsKopie(0)->HoleFarbmatrix(&wirksam);
        ASSERT_EQ(wirksam.rows * wirksam.columns, 9);
        const double* m = wirksam.elements;
        FarbtransformationsKoeffizienten000 k;
        k.Berechne(0, 4095, m);
        for (int z = 0; z < 3; ++z) {
            // The integer sum must be exactly 1024, or grey would shift. Three coefficients of
            // 1/3, each rounded to 341, would give 1023 and fail here. The looser check after it
            // bounds the unrounded rows to about 0.003.
            EXPECT_EQ(k.Koeffizienten[3 * z] + k.Koeffizienten[3 * z + 1] + k.Koeffizienten[3 * z + 2], 1024)
                << "column " << c << " row " << z;
            EXPECT_NEAR(m[3 * z] + m[3 * z + 1] + m[3 * z + 2], 1.0, 3.0 / 1024) << "column " << c << " row " << z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, DefaultSet, testing::ValuesIn(DefaultSetManifest()), DefaultSetName);

// The parameterised tests run over the manifest, so a set lost from it would just drop out of them
// without a failure. The fixed count catches that and has to change along with the number of sets.
TEST(DefaultSetManifest, ListsEveryShippedSet)
{
    EXPECT_EQ(DefaultSetManifest().size(), 22u);
}

}  // namespace
