// The chain editor on a fake camera's adapter: the filters' switches against a client's lock,
// pipelines out of use, and a table that never grows past its hundred entries.
#include "adapterfixture.h"

#include "common/base/errorcodes.h"
#include "common/base/tests/tempdir.h"
#include "common/base/vexcamlogger.h"
#include "common/utils/miscfunctions.h"
#include "developmentfacade/parameterbloecke.h"
#include "processing/pipelinechainedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ChainEdit : public OpenedAdapter
{
protected:
    void SetUp() override { ASSERT_EQ(open(FakeSensor{4, 12, 64, 48}), E_OK); }

    int32_t rebuild()
    {
        int32_t header[2] = {};
        int32_t size = 8;
        return m_camera->ioctl(0x480, {nullptr, 0, header, &size});
    }
    int32_t edit(uint32_t code, uint32_t index, uint32_t value)
    {
        const uint32_t request[2] = {index, value};
        return m_camera->ioctl(code, {request, 8, nullptr, nullptr});
    }
    // The facade's skip flag of the function's stage.
    int skipOf(int32_t function)
    {
        ProcessingLockGuard lock(adapter());
        int value = -1;
        adapter().FrageFunktionAb(function, &value);
        return value;
    }
    int32_t switchAsFilter(int32_t function, int32_t skip)
    {
        ProcessingLockGuard lock(adapter());
        return adapter().setProcessingFunctionState(function, skip, true);
    }
    // Index of the last entry of the function, -1 when the table has none.
    int32_t lastEntryOf(int32_t function)
    {
        const PipelineChainEdit& chain = adapter().chainEdit();
        for (uint32_t i = chain.count(); i-- > 0;)
            if (chain.entry(i).function == function)
                return static_cast<int32_t>(i);
        return -1;
    }
};

TEST_F(ChainEdit, FilterSwitchesBeforeAnyReadStillReachTheFacade)
{
    ASSERT_EQ(adapter().chainEdit().count(), 0u);
    TempDir logs;
    getLogger()->open(VexcamLogger::ErrorChannel, logs.file("error.log").c_str());
    EXPECT_EQ(switchAsFilter(22, 1), E_OK);
    getLogger()->closeAll();
    const std::vector<std::string> lines = readLines(logs.file("error.log"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("-4407 (E_PIPELINE_CHAIN_EDIT_FUNCTION_NOT_FOUND) in file core/processing/pipelinechainedit"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(skipOf(22), 1);
    EXPECT_EQ(switchAsFilter(22, 0), E_OK);
    EXPECT_EQ(skipOf(22), 0);
    EXPECT_EQ(switchAsFilter(-1, 1), E_PIPELINE_CHAIN_EDIT_FUNCTION_NOT_SUPPORTED);
}

TEST_F(ChainEdit, AClientsSkipIsKeptAgainstTheFiltersUntilTheNextRead)
{
    ASSERT_EQ(rebuild(), E_OK);
    const int32_t index = lastEntryOf(22);
    ASSERT_GE(index, 0);
    ASSERT_EQ(edit(0x482, static_cast<uint32_t>(index), 1), E_OK);
    EXPECT_EQ(skipOf(22), 1);
    EXPECT_EQ(adapter().chainEdit().entry(index).skip, 1);
    EXPECT_EQ(adapter().chainEdit().entry(index).locked, 1);

    EXPECT_EQ(switchAsFilter(22, 0), E_OK);
    EXPECT_EQ(skipOf(22), 1) << "locked by the client";

    ASSERT_EQ(rebuild(), E_OK);
    EXPECT_EQ(adapter().chainEdit().entry(index).locked, 0);
    EXPECT_EQ(switchAsFilter(22, 0), E_OK);
    EXPECT_EQ(skipOf(22), 0);
    EXPECT_EQ(adapter().chainEdit().entry(index).skip, 0);
}

TEST_F(ChainEdit, APipelineOutOfUseAddsNoEntryAndClearingEmptiesTheTable)
{
    ASSERT_EQ(rebuild(), E_OK);
    const int32_t first = adapter().chainEdit().entry(0).pipelineId;
    const uint32_t before = adapter().chainEdit().count();
    {
        ProcessingLockGuard lock(adapter());
        int selection[14] = {};
        adapter().HoleParameter(5000, selection, nullptr);
        selection[parameterbloecke::kPipelines[parameterbloecke::PipelineIndex(first)].position] = -1;
        adapter().SetzeParameter(5000, selection, nullptr);
    }
    ASSERT_EQ(rebuild(), E_OK);
    const PipelineChainEdit& chain = adapter().chainEdit();
    EXPECT_LT(chain.count(), before);
    for (uint32_t i = 0; i < chain.count(); ++i)
        EXPECT_NE(chain.entry(i).pipelineId, first) << i;

    ProcessingLockGuard lock(adapter());
    EXPECT_EQ(adapter().clearChainEdits(), E_OK);
    EXPECT_EQ(chain.count(), 0u);
}

// Every pipeline in use at its full length: more stages than the table holds.
TEST_F(ChainEdit, TheTableStopsAtAHundredEntriesAndARefusedArgumentIsReported)
{
    {
        ProcessingLockGuard lock(adapter());
        int selection[14] = {};
        for (int& value : selection)
            value = 0;
        adapter().SetzeParameter(5000, selection, nullptr);
        std::vector<int> block(1 + 4 * ParameterBloecke::kMaxStufen, 0);
        block[0] = ParameterBloecke::kMaxStufen;
        // Function 22 twice in its own pipeline, so the facade refuses to pick one stage.
        for (int k = 0; k < ParameterBloecke::kMaxStufen; ++k)
            block[1 + 4 * k] = 22;
        for (const auto& pipeline : parameterbloecke::kPipelines)
            adapter().SetzeParameter(pipeline.id, block.data(), nullptr);
    }
    int32_t header[2] = {};
    int32_t size = 8;
    ASSERT_EQ(m_camera->ioctl(0x480, {nullptr, 0, header, &size}), E_OK);
    EXPECT_EQ(header[1], 100);
    EXPECT_EQ(header[0], 672 * 100 + 8);
    std::vector<uint8_t> table(static_cast<std::size_t>(header[0]));
    size = header[0];
    EXPECT_EQ(m_camera->ioctl(0x480, {nullptr, 0, table.data(), &size}), E_OK);

    EXPECT_EQ(edit(0x481, 99, 5), E_PIPELINE_CHAIN_EDIT_FUNCTION_NOT_SUPPORTED);
    EXPECT_EQ(adapter().chainEdit().entry(99).argument, 0) << "a refused argument is not recorded";
    EXPECT_EQ(edit(0x481, 100, 5), E_PIPELINE_CHAIN_EDIT_INVALID_FUNCTION);
    // A skip edit locks the entry even when the facade refuses it.
    EXPECT_EQ(edit(0x482, 99, 1), E_OK);
    EXPECT_EQ(adapter().chainEdit().entry(99).locked, 1);
    EXPECT_EQ(adapter().chainEdit().entry(99).skip, 0);
}

TEST_F(ChainEdit, ADirectCallerWithoutTheLockHasItTakenAndReleased)
{
    int32_t header[2] = {};
    int32_t size = 8;
    EXPECT_EQ(adapter().ioctl(0x480, {nullptr, 0, header, &size}), E_OK);
    EXPECT_GT(header[1], 0);
    EXPECT_FALSE(adapter().holdsProcessingLock());
    ProcessingLockGuard lock(adapter());
    EXPECT_TRUE(adapter().holdsProcessingLock());
}

TEST_F(ChainEdit, AnUnknownCodeIsRefused)
{
    EXPECT_EQ(adapter().chainEdit().ioctl(0x483, {nullptr, 0, nullptr, nullptr}),
              E_PIPELINE_CHAIN_EDIT_IOCTL_NOT_IMPLEMENTED);
}

} // namespace
