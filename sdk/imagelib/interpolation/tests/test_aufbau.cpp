/*
 * Checks the state of a facade straight after the factory has built it: parameter blocks, helper
 * objects, the scale table and the still empty demosaicing lines. Block values are read through
 * HoleParameter or directly from bloecke and compared with fixed numbers or simple bounds. None of
 * the tests changes a setting first, so a changed default in one of the mirrored objects shows up
 * here.
 */
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace interpolation_aufbau {

using Fassade = std::unique_ptr<QuirmInterpolationsInterface1>;

Fassade Neu() { return Fassade(ErzeugeQuirmInterpolationsInterface1(0x3fff)); }

// A block number and the stretch of its ints and doubles to compare, given by start index and
// expected values. An empty vector compares nothing of that kind.
struct ObjektBlock {
    int nummer;
    int ersterInt;
    std::vector<int> ints;
    int ersterDouble;
    std::vector<double> doubles;
};

class ObjektBloecke : public ::testing::TestWithParam<ObjektBlock> {};

// Blocks a new facade reads from the objects they mirror.
TEST_P(ObjektBloecke, NewFacadeHoldsWhatItsObjectsHold)
{
    Fassade f = Neu();
    const ObjektBlock& e = GetParam();
    // Prefilled with -7 and longer than the expected stretches, so a value that HoleParameter
    // doesn't write shows up as a mismatch.
    std::vector<int> ints(40, -7);
    std::vector<double> doubles(30, -7.0);
    f->HoleParameter(e.nummer, ints.data(), doubles.data());
    EXPECT_EQ(std::vector<int>(ints.begin() + e.ersterInt, ints.begin() + e.ersterInt + e.ints.size()), e.ints);
    std::vector<double> d(doubles.begin() + e.ersterDouble, doubles.begin() + e.ersterDouble + e.doubles.size());
    // Must hold before the loop, which indexes both vectors.
    ASSERT_EQ(d.size(), e.doubles.size());
    for (size_t i = 0; i < d.size(); ++i)
        EXPECT_DOUBLE_EQ(d[i], e.doubles[i]) << "double " << e.ersterDouble + i;
}

INSTANTIATE_TEST_SUITE_P(Bloecke, ObjektBloecke,
    ::testing::Values(
        ObjektBlock{1, 0, {10000, 10, 0, 1, 10}, 0, {20, 20, 10, 40, 10, 40, 20, 2, 10, 2, 10}},
        ObjektBlock{251, 0, {1, 300, -300, 500, -300, 250, 0, 0, 0, 100, 500, 1, 1, 5, 5, 2, 8, 8, 20, 4, 2, 259, 509,
                             1000, 1},
                    0, {0.5, 0.5, 0.5}},
        ObjektBlock{501, 0, {0, 0, 800, 400}, 0, {0.5}},
        ObjektBlock{4001, 0, {200, 400, 4000, 5000, 200, 400, 4000, 5000}, 0, {}},
        ObjektBlock{8001, 0, {10, 20}, 0, {}},
        ObjektBlock{5001, 0, {5, 1, 1, 1, 1, 1}, 0, {}},
        ObjektBlock{6001, 0, {5, 0, 1, 3}, 0, {0.01, 0.05, 350.0}}),
    [](const ::testing::TestParamInfo<ObjektBlock>& info) { return "Block" + std::to_string(info.param.nummer); });

TEST(Aufbau, FactoryRunsTheBinningWithThreeWhileItsBlockKeepsFive)
{
    // The object and its parameter block differ on purpose here: the binning runs with 3, while
    // block 5001 still reports 5 at index 0. Copying one into the other would break this.
    Fassade f = Neu();
    EXPECT_EQ(f->binning.HoleBinning(), 3);
    EXPECT_EQ(f->binning.entmischungsModus, 3);
    EXPECT_EQ(f->binningSchalter, 2);
    int ints[6] = {};
    f->HoleParameter(5001, ints, nullptr);
    EXPECT_EQ(ints[0], 5);
    EXPECT_EQ(ints[1], 1);
}

TEST(Aufbau, NoiseBlockTailComesFromFreshFiltersOfEachKind)
{
    Fassade f = Neu();
    const ParameterBlock* b = f->bloecke.Block(6001);
    // Weights and thresholds of the LM family are set by their filter, never left at zero.
    int gesetzt = 0;
    // Counts nonzero values at indices 4 to 18. One is enough, so single values may be 0, but a
    // block tail that was never filled fails.
    for (int i = 4; i <= 18; ++i)
        gesetzt += b->ints[i] != 0;
    EXPECT_GT(gesetzt, 0);
    EXPECT_GT(b->ints[21], 0) << "iterations of the anisotropic diffusion";
}

TEST(Aufbau, HeapObjectsAndScaleTableExist)
{
    Fassade f = Neu();
    ASSERT_TRUE(f->clusterSuche3 && f->clusterSuche4 && f->clusterSuche5 && f->spaltenSuche1 && f->spaltenSuche2);
    // The first entry equals the 0x3fff that Neu passes to the factory.
    EXPECT_EQ(std::vector<int>(f->skalenTabelle.get(), f->skalenTabelle.get() + 4),
              (std::vector<int>{16383, 8191, 819, 15563}));
    // -1 means that no kind is selected. The lines stay without an object until a query or a
    // Waehle call needs one.
    EXPECT_EQ(f->linie0xx.art, -1);
    EXPECT_EQ(f->linieD.art, -1);
    EXPECT_EQ(f->linieG.art, -1);
    EXPECT_EQ(f->linieH.art, -1);
    EXPECT_FALSE(f->linie0xx.objekt || f->linieD.objekt || f->linieG.objekt || f->linieH.objekt);
    EXPECT_EQ(f->bayerRandmodus, 1);
    EXPECT_TRUE(f->clusterSuche);
    EXPECT_FALSE(f->spaltenSuche);
}

} // namespace
