// The processing chain read and edited through the Ioctl export on the synthetic camera.
#include "core/api/tests/synthcamexports.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Bytes of one stage's record. The table is a header of two 32-bit words, the total size in bytes
// and the number of records, followed by the records: three stages take 8 + 3 * 672 = 2024 bytes.
constexpr int32_t kRecord = 672;

class ChainExports : public SynthCamExports
{
protected:
    // Reads through code 0x480. The value in size decides how much is written: 4 bytes for the
    // total, 8 for the whole header, or the full table. Other sizes, such as 12, are refused.
    int32_t readChain(void* output, int32_t* size) { return Vexcam_Ioctl(m_camera, 0x480, nullptr, 0, output, size); }
    // The whole table, every byte preset to fill.
    std::vector<uint8_t> readAll(uint8_t fill)
    {
        // Two reads: the header tells the total size, then a buffer of exactly that size gets the
        // table. The fill shows afterwards which bytes the export left alone.
        int32_t header[2] = {};
        int32_t size = 8;
        EXPECT_EQ(readChain(header, &size), E_OK);
        std::vector<uint8_t> table(static_cast<std::size_t>(header[0]), fill);
        size = header[0];
        EXPECT_EQ(readChain(table.data(), &size), E_OK);
        return table;
    }
    // Copies the four bytes out instead of casting the pointer, as the table is a plain byte
    // buffer. The caller keeps offset + 4 within the table.
    static int32_t intAt(const std::vector<uint8_t>& table, std::size_t offset)
    {
        int32_t v = 0;
        std::memcpy(&v, table.data() + offset, 4);
        return v;
    }

};

TEST_F(ChainExports, OutputSizeSelectsTotalHeaderOrTheWholeTable)
{
    // Preset to -1, a value no count can have, so that a write past the requested four bytes
    // shows.
    int32_t total[2] = {-1, -1};
    int32_t size = 4;
    ASSERT_EQ(readChain(total, &size), E_OK);
    EXPECT_EQ(total[1], -1) << "only the total size is written";
    int32_t header[2] = {};
    size = 8;
    ASSERT_EQ(readChain(header, &size), E_OK);
    ASSERT_GT(header[1], 0);
    EXPECT_EQ(header[0], kRecord * header[1] + 8);
    EXPECT_EQ(total[0], header[0]);

    const std::vector<uint8_t> table = readAll(0xAB);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(header[0]));
    // Pipelines in the visiting order, each with its stages from 0.
    const std::vector<int32_t> order = {1002, 1001, 1000, 1003, 3000, 12000, 13000, 10000, 2000, 14000, 2001};
    std::size_t visited = 0;
    int32_t previousId = -1, previousStage = -1;
    for (int32_t i = 0; i < header[1]; ++i) {
        const std::size_t record = 8 + static_cast<std::size_t>(kRecord) * i;
        const int32_t id = intAt(table, record);
        if (id != previousId) {
            // The search only moves forward. Pipelines of the list may be absent from the table,
            // but one that comes too early, returns later or is unknown runs the index to the end
            // and fails the check below.
            while (visited < order.size() && order[visited] != id)
                ++visited;
            ASSERT_LT(visited, order.size()) << "record " << i << " pipeline " << id;
            // Every pipeline starts again at stage 0, which the check below expects as
            // previousStage + 1.
            previousStage = -1;
        }
        EXPECT_EQ(intAt(table, record + 12), previousStage + 1) << "record " << i;
        EXPECT_GE(intAt(table, record + 4), 0) << "a pipeline in use";
        previousId = id;
        previousStage = intAt(table, record + 12);
        const std::string pipeline(reinterpret_cast<const char*>(&table[record + 544]));
        const std::string function(reinterpret_cast<const char*>(&table[record + 608]));
        EXPECT_EQ(pipeline.rfind("IDBE_", 0), 0u) << i << " " << pipeline;
        EXPECT_EQ(function.rfind("IDBE_", 0), 0u) << i << " " << function;
        const int32_t versionCount = intAt(table, record + 540);
        EXPECT_GE(versionCount, 0);
        // The versions begin at byte 28 with four bytes each, so 100 of them end at byte 428, just
        // where the untouched words start.
        EXPECT_LE(versionCount, 100);
        // The facade lists its default marker first.
        if (versionCount > 0) {
            EXPECT_EQ(intAt(table, record + 28), -1) << i;
        }
        // The 28 words behind the versions are the caller's.
        for (std::size_t b = 428; b < 540; ++b)
            ASSERT_EQ(table[record + b], 0xAB) << "record " << i << " byte " << b;
    }
}

struct BadRequest
{
    const char* name;
    uint32_t code;
    bool input;
    // Passed on even when there is no input buffer. A size of 8 with a null pointer is what
    // separates the missing-buffer code from the wrong-size code.
    int32_t inputSize;
    bool output;
    int32_t outputSize;
    int32_t expected;
};

// clang-format off
const BadRequest kBadRequests[] = {
    // name                      code   in     size out    size expected
    {"ReadIntoTwelveBytes",      0x480, false, 0,   true,  12,  E_PIPELINE_CHAIN_EDIT_OUT_SIZE},
    {"ReadWithoutOutput",        0x480, false, 0,   false, 0,   E_PIPELINE_CHAIN_EDIT_IOCTL_OUT_BUFFER},
    {"ArgumentFromFourBytes",    0x481, true,  4,   false, 0,   E_PIPELINE_CHAIN_EDIT_IOCTL_IN_BUFFER_SIZE},
    {"ArgumentWithoutInput",     0x481, false, 8,   false, 0,   E_PIPELINE_CHAIN_EDIT_IOCTL_IN_BUFFER_NULL},
    {"SkipFromFourBytes",        0x482, true,  4,   false, 0,   E_PIPELINE_CHAIN_EDIT_IOCTL_IN_BUFFER_SIZE},
    {"SkipWithoutInput",         0x482, false, 8,   false, 0,   E_PIPELINE_CHAIN_EDIT_IOCTL_IN_BUFFER_NULL},
};
// clang-format on

class ChainBadRequest : public ChainExports, public testing::WithParamInterface<BadRequest>
{
};

TEST_P(ChainBadRequest, IsRefusedWithItsCode)
{
    const BadRequest& c = GetParam();
    uint32_t input[2] = {0, 1};
    std::vector<uint8_t> output(64, 0);
    // A copy, because the export takes the size by pointer and the table of cases is constant.
    int32_t size = c.outputSize;
    EXPECT_EQ(Vexcam_Ioctl(m_camera, c.code, c.input ? input : nullptr, c.inputSize, c.output ? output.data() : nullptr,
                           c.output ? &size : nullptr),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ioctl, ChainBadRequest, testing::ValuesIn(kBadRequests),
                         [](const testing::TestParamInfo<BadRequest>& info) { return std::string(info.param.name); });

TEST_F(ChainExports, EditsReachTheTableAndAnIndexAtCountIsRefused)
{
    std::vector<uint8_t> table = readAll(0);
    const auto count = static_cast<uint32_t>(intAt(table, 4));
    ASSERT_GT(count, 0u);
    // Valid indexes run from 0 to count - 1, so count is the first one that both edits must
    // refuse.
    uint32_t atCount[2] = {count, 0};
    EXPECT_EQ(Vexcam_Ioctl(m_camera, 0x481, atCount, 8, nullptr, nullptr), E_PIPELINE_CHAIN_EDIT_INVALID_FUNCTION);
    EXPECT_EQ(Vexcam_Ioctl(m_camera, 0x482, atCount, 8, nullptr, nullptr), E_PIPELINE_CHAIN_EDIT_INVALID_FUNCTION);

    // The last stage of the table: a function of one stage, whose edits the facade accepts.
    const uint32_t last = count - 1;
    const std::size_t record = 8 + static_cast<std::size_t>(kRecord) * last;
    // The opposite of the current switch, so that an edit without effect cannot pass.
    const int32_t skip = intAt(table, record + 24) == 0 ? 1 : 0;
    const uint32_t argument[2] = {last, 7};
    const uint32_t skipEdit[2] = {last, static_cast<uint32_t>(skip)};
    EXPECT_EQ(Vexcam_Ioctl(m_camera, 0x481, argument, 8, nullptr, nullptr), E_OK);
    EXPECT_EQ(Vexcam_Ioctl(m_camera, 0x482, skipEdit, 8, nullptr, nullptr), E_OK);
    // The vector is only a copy from before the edits and has to be read again. The record is
    // still found at the same offset.
    table = readAll(0);
    EXPECT_EQ(intAt(table, record + 20), 7) << "argument";
    EXPECT_EQ(intAt(table, record + 24), skip) << "skip";
}

} // namespace
