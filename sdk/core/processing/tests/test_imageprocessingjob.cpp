#include "common/utils/internimagemetadata.h"
#include "processing/imageprocessingjob.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One raw image as bind sees it, and the formats it must choose.
struct FormatCase
{
    const char* name;
    int32_t channels;
    int32_t outputFormat;
    bool hdr;
    int32_t kind;         // 1 live, 4 member of a scan series
    int32_t seriesSize;   // columns x rows of the series
    bool scanImage;       // the metadata marks a scan image
    bool serviceMode;
    int32_t index;        // position in the frame's chain
    int32_t pipelineNumber;  // the metadata's pipeline number at the chosen index (valid)
    int32_t requested;
    int32_t developed;
    bool grey;
    int32_t pipelineIndex;
};

// clang-format off
const FormatCase kCases[] = {
    // name                     ch fmt hdr kind n  scan   svc    idx pipe req dev grey   pipeline
    {"MonoRaw16",               1, 6, false, 1, 1, false, false, 0,  0,  6,  6,  false, 2},
    {"MonoSeriesLastBecomes2",  1, 6, false, 4, 4, false, false, 0,  0,  2,  2,  false, 1},
    {"MonoSeriesInServiceMode", 1, 6, false, 4, 4, false, true,  0,  0,  6,  6,  false, 2},
    {"MonoSeriesOfOne",         1, 6, false, 4, 1, false, false, 0,  0,  6,  6,  false, 2},
    {"ColourSeries1Becomes2",   4, 1, false, 4, 2, false, false, 0,  0,  2,  2,  false, 1},
    {"ColourRgb",               4, 2, false, 1, 1, false, false, 0,  0,  2,  2,  false, 1},
    {"ColourRgbHdr",            4, 2, true,  1, 1, false, false, 0,  0,  2,  3,  false, 0},
    {"Colour7Hdr",              4, 7, true,  1, 1, false, false, 0,  0,  7,  3,  false, 0},
    {"Colour8",                 4, 8, false, 1, 1, false, false, 0,  0,  8,  8,  false, 1},
    {"ColourGreyWithoutHdr",    4, 4, false, 1, 1, false, false, 0,  0,  4,  2,  true,  1},
    {"ColourGreyHdr",           4, 4, true,  1, 1, false, false, 0,  0,  4,  3,  true,  0},
    {"ColourGrey16",            4, 5, false, 1, 1, false, false, 0,  0,  5,  3,  true,  0},
    {"ColourRaw",               4, 1, false, 1, 1, false, false, 0,  0,  1,  1,  false, 0},
    {"ScanColourGrey",          4, 4, false, 1, 1, true,  false, 0,  0,  4,  3,  true,  0},
    {"ScanColourRgb",           4, 2, false, 1, 1, true,  false, 0,  0,  2,  3,  false, 0},
    {"ScanColourRaw",           4, 1, false, 1, 1, true,  false, 0,  0,  1,  1,  false, 0},
    {"FurtherImageNoPipeline",  4, 2, false, 1, 1, false, false, 1, -1,  1,  1,  false, 1},
    {"FurtherMonoNoPipeline",   1, 4, false, 1, 1, false, false, 1, -1,  6,  6,  false, 3},
    {"FirstImageNoPipeline",    4, 2, false, 1, 1, false, false, 0, -1,  2,  2,  false, 1},
};
// clang-format on

class BindFormats : public testing::TestWithParam<FormatCase>
{
};

TEST_P(BindFormats, ChoosesTheFormatsOfTheTable)
{
    const FormatCase& c = GetParam();
    InternImageMetaData meta;
    meta.kind = {c.kind, 1};
    meta.scanColumns = {c.seriesSize, 1};
    meta.scanRows = {1, 1};
    meta.isScanImage = {static_cast<uint8_t>(c.scanImage ? 1 : 0), 1};
    for (auto& pipeline : meta.colorArrangement)
        pipeline = {c.pipelineNumber, 1};
    ProcessingEntry entry;
    entry.index = c.index;
    entry.metadata = &meta;
    entry.values.state.outputFormat = c.outputFormat;
    entry.values.state.highDynamicRange = c.hdr;
    entry.values.state.saturation = 0.5;
    ImageProcessingJob::chooseFormats(entry, c.channels, c.serviceMode);
    EXPECT_EQ(entry.requestedFormat, c.requested);
    EXPECT_EQ(entry.developFormat, c.developed);
    EXPECT_EQ(entry.greyFromColour, c.grey);
    EXPECT_EQ(entry.pipelineIndex, c.pipelineIndex);
    // A grey result from colour develops without colour; everything else keeps its saturation.
    EXPECT_EQ(entry.values.state.saturation, c.grey ? -1.0 : 0.5);
}

INSTANTIATE_TEST_SUITE_P(Table, BindFormats, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

} // namespace
