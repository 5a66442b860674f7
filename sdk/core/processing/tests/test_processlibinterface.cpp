#include "common/base/errorcodes.h"
#include "processing/imageprocessinginterface.h"
#include "processing/processingthreadrule.h"
#include "processing/processlibinterface.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <string>
#include <thread>

namespace {

struct ThreadRuleCase
{
    int32_t processors;
    int32_t threadsUsed;
    int32_t parallelSet;
};

class ThreadRule : public testing::TestWithParam<ThreadRuleCase>
{
};

TEST_P(ThreadRule, ChoosesThreadsAndSetAndAppliesThemToTheCallingThread)
{
    const ThreadRuleCase& c = GetParam();
    const ProcessingThreadRule rule = computeProcessingThreadRule(c.processors);
    EXPECT_EQ(rule.processorCount, c.processors);
    EXPECT_EQ(rule.threadsUsed, c.threadsUsed);
    EXPECT_EQ(rule.parallelSet, c.parallelSet);

    // The adapter answers its two parameters from the rule.
    ImageProcessingInterface adapter(nullptr, c.processors);
    EXPECT_EQ(adapter.coresImageProcessing(), c.threadsUsed);
    EXPECT_EQ(adapter.processorCores(), c.processors);
    EXPECT_EQ(adapter.parallelSet(), c.parallelSet);

    // A fresh thread stands for the processing thread: its settings are its own.
    std::thread([&] {
        const int before = omp_get_max_threads();
        int32_t applied = 0;
        applyProcessingThreadRule(rule, &applied);
        EXPECT_TRUE(omp_get_dynamic());
        if (c.processors == 1) {
            EXPECT_EQ(omp_get_max_threads(), before);
            EXPECT_EQ(applied, 0);
        } else {
            EXPECT_EQ(omp_get_max_threads(), c.threadsUsed);
            EXPECT_EQ(applied, c.threadsUsed);
            // An unchanged value is not applied again.
            omp_set_num_threads(1);
            applyProcessingThreadRule(rule, &applied);
            EXPECT_EQ(omp_get_max_threads(), 1);
        }
    }).join();
}

const ThreadRuleCase kThreadRuleCases[] = {
    {1, 1, 0}, {2, 2, 2}, {3, 3, 2}, {4, 3, 4}, {6, 5, 4}, {12, 9, 4},
};

INSTANTIATE_TEST_SUITE_P(Processors, ThreadRule, testing::ValuesIn(kThreadRuleCases),
                         [](const testing::TestParamInfo<ThreadRuleCase>& info) {
                             return "Processors" + std::to_string(info.param.processors);
                         });

TEST(ProcessLibInterface, FunctionErrorCodesCoverFunctions0To103)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {0, -3801}, {1, -3802}, {36, -3837}, {103, -3904}, {104, -3999}, {-1, -3999},
    };
    for (const auto& [function, code] : cases)
        EXPECT_EQ(ProcessLibInterface::functionErrorCode(function), code) << function;
}

TEST(ProcessLibInterface, LibraryAnswersMapToProcessingParameterCodes)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0}, {1, -1851}, {2, -1852}, {3, -1853}, {4, -1854}, {6, -1856}, {5, -1869}, {-1, -1869},
    };
    for (const auto& [answer, code] : cases)
        EXPECT_EQ(ProcessLibInterface::libraryResultCode(answer), code) << answer;
}

TEST(ProcessLibInterface, SampleBitsCountTheDoublingsToBlock6000sMaximum)
{
    ProcessLibInterface facade;
    const std::pair<int, int32_t> cases[] = {{255, 8}, {4095, 12}, {65535, 16}, {1, 0}, {0, 0}};
    for (const auto& [maximum, expected] : cases) {
        int ints[11] = {};
        double doubles[7] = {};
        ASSERT_EQ(facade.HoleParameter(6000, ints, doubles), 0);
        ints[2] = maximum;
        ASSERT_EQ(facade.SetzeParameter(6000, ints, doubles), 0);
        int32_t bits = -1;
        EXPECT_EQ(facade.getSampleBits(&bits), E_OK);
        EXPECT_EQ(bits, expected) << maximum;
    }
}

TEST(ProcessLibInterface, LibraryResultNamesTheLastFailedFunctionOfTheCall)
{
    ProcessLibInterface facade;
    EXPECT_EQ(facade.checkLibraryResult(0), E_OK);
    // A failing call whose record names no failed function.
    facade.ProtokolliereErgebnis(7, 0);
    EXPECT_EQ(facade.checkLibraryResult(1), E_PROCESSLIB_IF_IMG_PROCESSING);
    // Functions 0 and 36 fail: the later entry decides.
    facade.ProtokolliereErgebnis(0, 3);
    facade.ProtokolliereErgebnis(5, 0);
    facade.ProtokolliereErgebnis(36, 1);
    EXPECT_EQ(facade.checkLibraryResult(1), -3837);
}

TEST(ProcessLibInterface, AFailedSpectrumCalibrationIsReportedAs5701)
{
    ProcessLibInterface facade;
    int32_t index = -7;
    const std::vector<LightSpectrumPoint> points = {{400, 1.0}, {410, 0.9}, {420, 0.8}};
    // The facade cannot calibrate light sources from spectra yet.
    EXPECT_EQ(facade.addLightSpectrum(points, &index), E_PROCESSLIB_IF_ADD_SPECTRUM);
    EXPECT_EQ(index, -7);
    EXPECT_EQ(facade.addLightSpectrum({{400, 1.0}}, &index), E_PROCESSLIB_IF_ADD_SPECTRUM);
}

} // namespace
