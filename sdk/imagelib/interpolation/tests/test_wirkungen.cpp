/*
 * Checks that one parameter set reaches each object that uses part of it, and in some cases that
 * it leaves others alone. Each case carries a set number, its ints and doubles, and a check
 * function. The test body pads the values, stores them in a fresh facade and hands that facade to
 * the check, which reads the objects back through their getters or public members. Since each case
 * has its own facade, no case sees another's settings.
 */
#include "defects/blemishclustersuche5.h"
#include "defects/blemishspaltensuche1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace interpolation_wirkungen {

using Fassade = std::unique_ptr<QuirmInterpolationsInterface1>;
using Ints = std::vector<int>;

// Returns the half-open range von to bis of what a getter writes, so bis may be at most 40. The
// buffer starts at -1, which makes an entry the getter leaves out differ from the expected values.
Ints Satz(const std::function<void(int*)>& hole, int von, int bis)
{
    std::vector<int> r(40, -1);
    hole(r.data());
    return Ints(r.begin() + von, r.begin() + bis);
}

struct Wirkung {
    // Becomes part of the test name, so it must be unique in the list and use only letters, digits
    // and underscores.
    std::string name;
    int nummer;
    Ints ints;
    std::vector<double> doubles;
    std::function<void(QuirmInterpolationsInterface1&)> pruefe;
};

class Setzwirkungen : public ::testing::TestWithParam<Wirkung> {};

// What a set does beyond its block: each object takes its share.
TEST_P(Setzwirkungen, ObjectsTakeTheirShareOfTheBlock)
{
    Fassade f(ErzeugeQuirmInterpolationsInterface1(0x3fff));
    Wirkung w = GetParam();
    // The cases list just the leading values; the zeros behind them let SetzeParameter read a
    // longer block without leaving the vectors. GetParam returns a const reference, hence the
    // copy.
    w.ints.resize(40, 0);
    w.doubles.resize(30, 0.0);
    f->SetzeParameter(w.nummer, w.ints.data(), w.doubles.data());
    w.pruefe(*f);
}

// The values a moire filter is expected to hold when a set has not reached it.
const Ints kMoireStandard = {200, 400, 4000, 5000};

INSTANTIATE_TEST_SUITE_P(Familien, Setzwirkungen,
    ::testing::Values(
        Wirkung{"Sieb4002NichtFilter007", 4002, {1, 2, 3, 4}, {},
                [](QuirmInterpolationsInterface1& f) {
                    // The casts give filters of different classes one pointer type, so that a
                    // single loop can read them all.
                    for (RGBMoireFilter001* m : {static_cast<RGBMoireFilter001*>(&f.moireFilter002),
                                                 static_cast<RGBMoireFilter001*>(&f.moireFilter003),
                                                 static_cast<RGBMoireFilter001*>(&f.moireFilter005),
                                                 static_cast<RGBMoireFilter001*>(&f.moireFilter006)})
                        EXPECT_EQ(Satz([m](int* r) { m->HoleParameter(r); }, 0, 4), (Ints{1, 2, 3, 4}));
                    // This filter's own four values are read from positions 4 to 7 rather than 0
                    // to 3, and still hold the defaults after set 4002.
                    EXPECT_EQ(Satz([&](int* r) { f.moireFilter007.HoleParameter(r); }, 4, 8), kMoireStandard);
                    EXPECT_FALSE(f.bloecke.Block(4001)->geaendert);
                }},
        Wirkung{"Sieb4008NurFilter007", 4008, {5, 6, 7, 8}, {},
                [](QuirmInterpolationsInterface1& f) {
                    EXPECT_EQ(Satz([&](int* r) { f.moireFilter007.HoleParameter(r); }, 4, 8), (Ints{5, 6, 7, 8}));
                    EXPECT_EQ(Satz([&](int* r) { f.moireFilter006.HoleParameter(r); }, 0, 4), kMoireStandard);
                    // Set 4001 reads back as both groups in a row: the untouched defaults first,
                    // then the four values just stored through 4008.
                    EXPECT_EQ(Satz([&](int* r) { f.HoleParameter(4001, r, nullptr); }, 0, 8),
                              (Ints{200, 400, 4000, 5000, 5, 6, 7, 8}));
                }},
        Wirkung{"Sigma8001", 8001, {3, 7}, {},
                [](QuirmInterpolationsInterface1& f) {
                    EXPECT_EQ(Satz([&](int* r) { f.sigmaFilter003.HoleParameter(r); }, 0, 2), (Ints{3, 7}));
                    EXPECT_EQ(Satz([&](int* r) { f.sigmaFilter004.HoleParameter(r); }, 0, 2), (Ints{3, 7}));
                }},
        Wirkung{"Demosaik2000", 2000, {1, 0, 2000, 100, 3, 1, 9, 1, 2, 2}, {0.8},
                [](QuirmInterpolationsInterface1& f) {
                    EXPECT_EQ(f.bayerRandmodus, 2);
                    EXPECT_TRUE(f.bmSchalter[0]);
                    EXPECT_FALSE(f.bmSchalter[1]);
                    for (FarbGlaettung000* g : {static_cast<FarbGlaettung000*>(&f.farbGlaettung001),
                                                static_cast<FarbGlaettung000*>(&f.farbGlaettung002)}) {
                        Ints p = Satz([g](int* r) { g->HoleParameter(r); }, 0, 7);
                        // The value 3 occurs in the block only at index 4 and 9 only at index 6,
                        // so both smoothers keep the block's positions.
                        EXPECT_EQ(p[4], 3);
                        EXPECT_EQ(p[6], 9);
                    }
                }},
        Wirkung{"Suche1", 7, {500, 12, 1, 0, 11}, {20, 20, 15, 45, 12, 42, 30, 3, 11, 4, 12},
                [](QuirmInterpolationsInterface1& f) {
                    EXPECT_TRUE(f.spaltenSuche);
                    EXPECT_FALSE(f.clusterSuche);
                    std::vector<int> i(40);
                    std::vector<double> d(30, -1);
                    f.clusterSuche3->HoleParameter(i.data(), d.data());
                    EXPECT_DOUBLE_EQ(d[2], 15);
                    EXPECT_DOUBLE_EQ(d[5], 42);
                    // The block holds no 0.3, so this threshold is scaled on its way to the
                    // object, unlike the 15 and 42 above, which arrive unchanged at their own
                    // indices.
                    EXPECT_DOUBLE_EQ(f.nlpSuche.schwelle, 0.3);
                    f.spaltenSuche2->HoleParameter(i.data(), d.data());
                    EXPECT_EQ(i[1], 12);
                    // Entry 10 is the last of the eleven doubles given, so the column search is
                    // checked up to the end of the list.
                    EXPECT_DOUBLE_EQ(d[10], 12);
                }},
        Wirkung{"Korrektur501", 505, {3, 4, 900, 300}, {0.7},
                [](QuirmInterpolationsInterface1& f) {
                    EXPECT_EQ(Satz([&](int* r) { f.korrektur2.HoleParameter(r); }, 0, 2), (Ints{3, 4}));
                    EXPECT_EQ(Satz([&](int* r) { f.rgbDSKorrektur003.HoleParameter(r); }, 0, 2), (Ints{3, 4}));
                    std::vector<int> i(40);
                    double d = 0;
                    f.clusterKorrektur3.HoleParameter(i.data(), &d);
                    // The cluster correction takes the first three ints and the double, while the
                    // two corrections above are checked for the first two ints only.
                    EXPECT_EQ(Ints(i.begin(), i.begin() + 3), (Ints{3, 4, 900}));
                    EXPECT_DOUBLE_EQ(d, 0.7);
                    // The fourth int, 300, goes to the smoothing and keeps its index 3 there.
                    EXPECT_EQ(Satz([&](int* r) { f.clusterGlaettung2.HoleParameter(r); }, 3, 4), (Ints{300}));
                }},
        Wirkung{"Blinker251", 253, {1, 300, -300, 500, -300, 250, 0, 0, 0, 90, 400, 2, 1, 6, 4}, {},
                [](QuirmInterpolationsInterface1& f) {
                    // Entries 9 to 14 of the block arrive at the same positions in the search
                    // object.
                    EXPECT_EQ(Satz([&](int* r) { f.blinkerSucheB001.HoleParameter(r); }, 9, 15),
                              (Ints{90, 400, 2, 1, 6, 4}));
                }},
        Wirkung{"Binning5003", 5003, {4, 0, 2, 3, 4, 1}, {},
                [](QuirmInterpolationsInterface1& f) {
                    EXPECT_EQ(f.binning.HoleBinning(), 4);
                    EXPECT_EQ(f.binningSchalter, 0);
                    // The block is split by position: int 0 is the binning, int 1 the switch, and
                    // ints 2 to 5 fill the settings array.
                    EXPECT_EQ(Ints(f.binningEinstellungen, f.binningEinstellungen + 4), (Ints{2, 3, 4, 1}));
                }},
        Wirkung{"Rauschen6001", 6001, {7, 1, 2, 1}, {0.02, 0.1, 300.0},
                [](QuirmInterpolationsInterface1& f) {
                    int r = 0, t = 0;
                    double s = 0;
                    f.rauschfilterSUSAN.HoleEinstellungen(&r, &s, &t);
                    // The SUSAN filter takes its radius from int 2 and 300.0 from the third
                    // double; the adaptive filter below draws on the same block.
                    EXPECT_EQ(r, 2);
                    EXPECT_EQ(t, 1);
                    EXPECT_DOUBLE_EQ(s, 300.0);
                    int maximum = 0, fenster = 0;
                    double staerke = 0, schwelle = 0;
                    std::uint8_t rampe = 0;
                    f.rauschfilterAdaptiv.HoleParameter(&maximum, &staerke, &fenster, &rampe, &schwelle);
                    // The maximum is not in the block; it equals the value given to the factory
                    // function.
                    EXPECT_EQ(maximum, 0x3fff);
                    EXPECT_EQ(fenster, 7);
                    EXPECT_EQ(rampe, 1);
                    EXPECT_DOUBLE_EQ(staerke, 0.02);
                    EXPECT_DOUBLE_EQ(schwelle, 0.1);
                }}),
    [](const ::testing::TestParamInfo<Wirkung>& info) { return info.param.name; });

} // namespace
