// The strip run: a run too small to pay for waking the workers, or with no core free, stays on
// the calling thread.
#include "core/streifenlauf.h"
#include "general/tests/vierarbeiter.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <ostream>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace core_streifenlauf
{

using testhilfe::VierArbeiter;

// What one run of eight strips showed: how many indices ran, how many of them away from the
// caller, and the largest OpenMP team seen.
struct Beobachtung
{
    int strips = 0;
    int fremdeThreads = 0;  // strips run on another thread than the caller's
    int groessteMannschaft = 0;
};

Beobachtung Beobachte(StreifenAufwand aufwand, bool dynamisch)
{
    const std::thread::id rufer = std::this_thread::get_id();
    // Each strip writes to its own element, so no lock is needed. The elements are int because
    // neighbouring entries of a vector of bool share memory and would race.
    std::vector<int> fremd(8, 0), mannschaft(8, 0), gelaufen(8, 0);
    auto koerper = [&](int i) {
        gelaufen[i] = 1;
        fremd[i] = std::this_thread::get_id() != rufer ? 1 : 0;
        // Outside a parallel region this is 1, which is how a serial run is recognised.
        mannschaft[i] = omp_get_num_threads();
    };
    StreifenLauf(8, false, koerper, dynamisch, 0, aufwand);
    Beobachtung b;
    for (int i = 0; i < 8; ++i)
    {
        b.strips += gelaufen[i];
        b.fremdeThreads += fremd[i];
        b.groessteMannschaft = std::max(b.groessteMannschaft, mannschaft[i]);
    }
    return b;
}

// One frame size and cost per pixel, with the expected choice. The name becomes part of the test
// name, so it must be unique and made of letters and digits.
struct Fall
{
    const char* name;
    int zeilen;
    int spalten;
    double nsProPixel;
    bool parallel;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fall;
// without it a failure would print the raw bytes.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

class StreifenLaufGroesse : public ::testing::TestWithParam<Fall>
{
};

TEST_P(StreifenLaufGroesse, RunsParallelOnlyWhenWakingTheWorkersPays)
{
    const Fall& f = GetParam();
    const VierArbeiter vier;
    for (bool dynamisch : {false, true})
    {
        const Beobachtung b = Beobachte({std::int64_t(f.zeilen) * f.spalten, f.nsProPixel}, dynamisch);
        EXPECT_EQ(b.strips, 8);
        if (f.parallel)
        {
            // The team size is tested, not fremdeThreads, since how many strips each thread gets
            // may vary from run to run.
            EXPECT_EQ(b.groessteMannschaft, 4) << "dynamic " << dynamisch;
        }
        else
        {
            EXPECT_EQ(b.groessteMannschaft, 1) << "dynamic " << dynamisch;
            EXPECT_EQ(b.fremdeThreads, 0) << "dynamic " << dynamisch;
        }
    }
}

// Rows come before columns. Size and cost decide together: 3,072 pixels stay serial at both costs,
// 76,800 run parallel at kNsStufe but not at kNsKopie, and 2,304,000 run parallel at both.
INSTANTIATE_TEST_SUITE_P(
    Faelle, StreifenLaufGroesse,
    ::testing::Values(Fall{"OnePixel", 1, 1, kNsStufe, false}, Fall{"Frame64x48Stage", 48, 64, kNsStufe, false},
                      Fall{"Frame64x48Copy", 48, 64, kNsKopie, false},
                      Fall{"Frame320x240Copy", 240, 320, kNsKopie, false},
                      Fall{"Frame320x240Stage", 240, 320, kNsStufe, true},
                      Fall{"Frame1920x1200Copy", 1200, 1920, kNsKopie, true},
                      Fall{"Frame1920x1200Stage", 1200, 1920, kNsStufe, true}),
    [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

TEST(StreifenLauf, AnUnknownCostStillRunsParallel)
{
    const VierArbeiter vier;
    // An empty StreifenAufwand gives no estimate, so the size test must not hold the run back.
    EXPECT_EQ(Beobachte({}, false).groessteMannschaft, 4);
}

int JederKernBelegt() { return omp_get_num_procs() + 1; }
// The caller is among the running tasks, so one less than the number of processors leaves one core
// idle. Caller plus that core make the team of 2 expected below.
int EinKernFrei() { return omp_get_num_procs() - 1; }

TEST(StreifenLauf, ARunTakesOnlyTheCoresThatAreFreeNow)
{
    const StreifenAufwand gross{std::int64_t(1200) * 1920, kNsStufe};
    {
        const VierArbeiter vier(JederKernBelegt);
        const Beobachtung b = Beobachte(gross, false);
        EXPECT_EQ(b.strips, 8);
        EXPECT_EQ(b.fremdeThreads, 0);
    }
    {
        const VierArbeiter vier(EinKernFrei);
        EXPECT_EQ(Beobachte(gross, false).groessteMannschaft, 2);
        EXPECT_EQ(Beobachte(gross, true).groessteMannschaft, 2);
    }
}

TEST(StreifenLauf, TheKernelCountsTheCallerAmongTheRunningTasks)
{
    // Just a lower bound, as other programs on the machine add to the number.
    EXPECT_GE(LaufendeAufgaben(), 1);
}

TEST(StreifenLauf, TheThresholdIsTheBreakEvenOfWakingTheWorkers)
{
    for (int n : {2, 4, 6, 8})
    {
        // Serial work of T ns costs T / n plus the waking when shared by n threads. Both are equal
        // at T = waking * n / (n - 1), for example 4 / 3 of the waking cost for n = 4.
        const double schwelleNs = WeckKostenNs(n) * n / (n - 1);
        // At 1 ns per pixel the pixel count is the time. The cast rounds down, so a threshold of
        // 1000.7 tests 1000, which must not pay, and then 1002, which must.
        EXPECT_FALSE(LohntParallelLauf({std::int64_t(schwelleNs), 1.0}, n)) << n;
        EXPECT_TRUE(LohntParallelLauf({std::int64_t(schwelleNs) + 2, 1.0}, n)) << n;
    }
    // A single worker has nobody to share with, whether the cost is unknown or huge.
    EXPECT_FALSE(LohntParallelLauf({}, 1));
    EXPECT_FALSE(LohntParallelLauf({std::int64_t(1) << 40, 1.0}, 1));
}

TEST(StreifenLauf, AThrowingStripComesOutOfASerialRunToo)
{
    const VierArbeiter vier;
    auto koerper = [](int i) {
        if (i == 3)
            throw 17;
    };
    // 16 pixels take the serial path and 2^30 the parallel one. An exception must not leave an
    // OpenMP region, so the parallel path has to carry it to the caller to pass here.
    for (std::int64_t pixel : {std::int64_t(16), std::int64_t(1) << 30})
        EXPECT_THROW(StreifenLauf(8, false, koerper, false, 0, {pixel, kNsStufe}), int) << pixel;
}


// Row strips cover every row once; inside a parallel region they are one strip on the calling
// thread.
TEST(ZeilenStreifenLauf, EveryRowOnceAndOneStripInsideAParallelRegion)
{
    const VierArbeiter vier;
    for (auto [erste, ende] : {std::pair{0, 1}, std::pair{3, 10}, std::pair{2, 1199}})
    {
        std::vector<int> zeilen(1200, 0);
        // The strips must not overlap, so the counters need no lock. A row given out twice would
        // show as 2, and a row outside erste to ende - 1 as non-zero.
        ZeilenStreifenLauf(erste, ende, 1920, kNsStufe, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                ++zeilen[y];
        });
        for (int y = 0; y < 1200; ++y)
            ASSERT_EQ(zeilen[y], y >= erste && y < ende ? 1 : 0) << y;
    }
    int strips = 0;
#pragma omp parallel num_threads(2)
    {
#pragma omp single
        // One thread of the two makes the call, and the plain counter relies on the body running
        // on that thread alone. Outside a region this size would be split.
        ZeilenStreifenLauf(0, 1200, 1920, kNsStufe, [&](int, int) { ++strips; });
    }
    EXPECT_EQ(strips, 1);
}

// A row run takes kStreifenJeArbeiter strips for each worker it starts and one, the whole range,
// where it stays on the calling thread: on busy cores or for a frame too small to wake the workers.
TEST(ZeilenStreifenLauf, StripsFollowTheWorkersItStarts)
{
    struct Lage
    {
        const char* name;
        int (*laufende)();
        int zeilen;
        int strips;
    };
    // 1200 rows of 64 pixels are 76,800 pixels, enough to run parallel at this cost, so in the
    // first three cases the free cores decide. The 8 rows make 512 pixels and stay serial even
    // with free cores.
    const Lage lagen[] = {{"four workers", testhilfe::Unbekannt, 1200, 4 * kStreifenJeArbeiter},
                          {"one core free", EinKernFrei, 1200, 2 * kStreifenJeArbeiter},
                          {"every core busy", JederKernBelegt, 1200, 1},
                          {"a small frame", testhilfe::Unbekannt, 8, 1}};
    for (const Lage& l : lagen)
    {
        const VierArbeiter vier(l.laufende);
        std::vector<std::pair<int, int>> strips;
        ZeilenStreifenLauf(0, l.zeilen, 64, kNsStufe, [&](int y0, int y1) {
#pragma omp critical(test_zeilenstreifen)
            // Appending may move the whole vector, so the strips take turns. Their order is not
            // fixed, which is why the checks use the count and the sum of the rows.
            strips.emplace_back(y0, y1);
        });
        EXPECT_EQ(static_cast<int>(strips.size()), l.strips) << l.name;
        int zeilen = 0;
        for (auto [y0, y1] : strips)
            zeilen += y1 - y0;
        EXPECT_EQ(zeilen, l.zeilen) << l.name;
    }
}

} // namespace core_streifenlauf
