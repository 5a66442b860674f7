#include "core/processing/processingparametertables.h"

#include "core/api/Vexcam.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t R = 1;
constexpr int32_t RW = 3;

struct Row
{
    ParameterId id;
    int32_t type;
    int32_t access;
    int32_t kind;
    bool minMax;
    int32_t elements;
};

struct TableCase
{
    const char* name;
    const ProcessingTable* table;
    std::vector<Row> rows;
};

// Every table row for row, as documented.
const TableCase kTables[] = {
    {"general",
     &kProcessingGeneralTable,
     {{0x20000200, 2, RW, 3, false, 1},
      {0x30000205, 3, RW, 2, true, 1},
      {0x30000206, 3, RW, 2, true, 1},
      {0x2000020c, 2, RW, 3, false, 1},
      {0x10000220, 1, RW, 2, false, 1},
      {0x10000221, 1, RW, 2, false, 1},
      {0x2000021e, 2, R, 3, false, 1},
      {0x2000021f, 2, R, 3, false, 1},
      {0x20000238, 2, R, 1, false, 1},
      {0x10000229, 1, RW, 2, false, 1},
      {0x20000268, 2, RW, 2, false, 1},
      {0x10000267, 1, RW, 2, false, 1}}},
    {"exposure control",
     &kProcessingExposureControlTable,
     {{0x20000300, 2, RW, 3, false, 1},
      {0x20000302, 2, RW, 3, false, 1},
      {0x30000303, 3, RW, 2, true, 4},
      {0x20000304, 2, RW, 2, true, 1},
      {0x20000305, 2, RW, 2, true, 2},
      {0x30000306, 3, RW, 2, true, 2},
      {0x2000030a, 2, RW, 2, true, 1}}},
    {"colour",
     &kProcessingColourTable,
     {{0x30000201, 3, RW, 2, true, 3},
      {0x30000204, 3, RW, 2, true, 4},
      {0x20000202, 2, RW, 2, false, 1},
      {0x20000203, 2, RW, 2, false, 1},
      {0x3000020f, 3, RW, 2, true, 9},
      {0x2000020e, 2, RW, 3, false, 1},
      {0x20000210, 2, RW, 3, false, 1},
      {0x30000211, 3, RW, 2, true, 3},
      {0x10000212, 1, RW, 2, false, 1},
      {0x30000213, 3, RW, 2, true, 1},
      {0x2000021a, 2, RW, 3, false, 1},
      {0x3000021b, 3, RW, 2, true, 1}}},
    {"service",
     &kProcessingServiceTable,
     {{0x10000264, 1, RW, 2, false, 1}, {0x20000265, 2, R, 1, false, 1}, {0x10000266, 1, RW, 2, false, 1}}},
    {"noise filter",
     &kProcessingNoiseFilterTable,
     {{0x20000216, 2, RW, 2, true, 1}, {0x20000217, 2, RW, 2, true, 1}, {0x20000218, 2, RW, 2, true, 1}}},
    {"sharpness", &kProcessingSharpnessTable, {{0x30000207, 3, RW, 2, true, 1}}},
    {"high dynamic range",
     &kProcessingHdrTable,
     {{0x10000208, 1, RW, 2, false, 1}, {0x30000209, 3, RW, 2, true, 1}, {0x2000020b, 2, RW, 2, true, 1}}},
    {"HDR colour", &kProcessingHdrColourTable, {{0x3000020a, 3, RW, 2, true, 1}}},
    {"black balance",
     &kProcessingBlackBalanceTable,
     {{0x30000214, 3, RW, 2, true, 1}, {0x30000215, 3, RW, 2, true, 4}}},
};

TEST(ProcessingParameterTablesTest, EveryRowAsDocumented)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.table->count, static_cast<int32_t>(c.rows.size()));
        for (int32_t i = 0; i < c.table->count; ++i) {
            const ParameterDescriptor& d = c.table->rows[i];
            const Row& r = c.rows[static_cast<size_t>(i)];
            SCOPED_TRACE(i);
            EXPECT_EQ(d.id, r.id);
            EXPECT_EQ(d.valueType, r.type);
            EXPECT_EQ(d.access, r.access);
            EXPECT_EQ(d.specKind, r.kind);
            EXPECT_EQ(d.minMaxSupported, r.minMax);
            EXPECT_EQ(d.firstIndex, 0);
            EXPECT_EQ(d.elementLimit, r.elements);
            // Handlers come with the processing parameter group.
            EXPECT_EQ(d.getter, nullptr);
            EXPECT_EQ(d.setter, nullptr);
            EXPECT_EQ(d.specHandler, nullptr);
        }
    }
}

std::vector<int32_t> valuesOf(const ProcessingValueList& list)
{
    return std::vector<int32_t>(list.values, list.values + list.count);
}

TEST(ProcessingParameterTablesTest, EveryValueList)
{
    using V = std::vector<int32_t>;
    EXPECT_EQ(valuesOf(kExposureControlModeValues), (V{0, 2, 3}));
    EXPECT_EQ(valuesOf(kExposureControlAlgorithmValues), (V{4, 5}));
    EXPECT_EQ(valuesOf(kColorMatrixModeValues), (V{0, 1, 2}));
    EXPECT_EQ(valuesOf(kColorSpaceValues), (V{0, 1}));
    EXPECT_EQ(valuesOf(kOrientationValues), (V{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(valuesOf(kWhiteBalanceModeValues), (V{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(valuesOf(kWhiteBalanceUpdateModeValues), (V{0, 1, 2}));
    EXPECT_EQ(valuesOf(kOutputFormatsColour), (V{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(valuesOf(kOutputFormatsMonochrome), (V{4, 5, 6}));
}

TEST(ProcessingParameterTablesTest, EveryRowHasItsRange)
{
    std::set<ParameterId> ids;
    for (const TableCase& c : kTables)
        for (int32_t i = 0; i < c.table->count; ++i) {
            const ParameterId id = c.table->rows[i].id;
            EXPECT_TRUE(ids.insert(id).second) << std::hex << id;
            const ProcessingParameterRange* range = findProcessingParameterRange(id);
            ASSERT_NE(range, nullptr) << std::hex << id;
            // Rows with min/max support have bounds to answer the queries with.
            if (c.table->rows[i].minMaxSupported) {
                EXPECT_TRUE(range->kind == ProcessingRangeKind::Bounds
                            || range->kind == ProcessingRangeKind::SensorRoi
                            || range->kind == ProcessingRangeKind::CameraExposureLimits
                            || range->kind == ProcessingRangeKind::CameraGainLimits)
                    << std::hex << id;
            }
            if (range->kind == ProcessingRangeKind::Values) {
                EXPECT_NE(range->allowed, nullptr);
            }
        }
    EXPECT_EQ(findProcessingParameterRange(ParameterIdImageCaptureGain), nullptr);
}

struct RangeCase
{
    ParameterId id;
    ProcessingRangeKind kind;
    double minimum;
    double maximum;
    const ProcessingValueList* allowed;
};

TEST(ProcessingParameterTablesTest, SelectedRanges)
{
    using K = ProcessingRangeKind;
    const RangeCase cases[] = {
        {ParameterIdImageProcessingGammaCorrection, K::Bounds, 0.01, 10, nullptr},
        {ParameterIdImageProcessingWhiteBalance, K::Bounds, 0.01, 15, nullptr},
        {ParameterIdImageProcessingColorMatrix, K::Bounds, -4, 4, nullptr},
        {ParameterIdImageProcessingContNoiseFilterQuality, K::Bounds, 1, 100, nullptr},
        {ParameterIdImageProcessingHdrSmoothFieldSize, K::Bounds, 0, 10, nullptr},
        {ParameterIdExposureControlRoi, K::SensorRoi, 0, 1, nullptr},
        {ParameterIdImageProcessingWhiteBalanceRoi, K::SensorRoi, 0, 1, nullptr},
        {ParameterIdImageProcessingBlackBalanceRoi, K::SensorRoi, 0, 1, nullptr},
        {ParameterIdExposureControlExposureLimits, K::CameraExposureLimits, 0, 0, nullptr},
        {ParameterIdExposureControlGainLimits, K::CameraGainLimits, 0, 0, nullptr},
        {ParameterIdImageProcessingWhiteBalanceMode, K::Values, 0, 0, &kWhiteBalanceModeValues},
        {ParameterIdImageProcessingWhiteBalanceUpdateMode, K::Values, 0, 0, &kWhiteBalanceUpdateModeValues},
        {ParameterIdExposureControlAlgorithm, K::Values, 0, 0, &kExposureControlAlgorithmValues},
        {ParameterIdImageProcessingOutputFormat, K::OutputFormats, 0, 0, nullptr},
        {ParameterIdImageProcessingIllumination, K::EngineIlluminations, 0, 0, nullptr},
    };
    for (const RangeCase& c : cases) {
        const ProcessingParameterRange* range = findProcessingParameterRange(c.id);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->kind, c.kind) << std::hex << c.id;
        if (c.kind == K::Bounds || c.kind == K::SensorRoi) {
            EXPECT_EQ(range->minimum, c.minimum) << std::hex << c.id;
            EXPECT_EQ(range->maximum, c.maximum) << std::hex << c.id;
        }
        EXPECT_EQ(range->allowed, c.allowed) << std::hex << c.id;
    }
    const ProcessingParameterRange* black = findProcessingParameterRange(ParameterIdImageProcessingBlackShadingAvailable);
    ASSERT_NE(black, nullptr);
    ASSERT_NE(black->allowed, nullptr);
    EXPECT_EQ(valuesOf(*black->allowed), (std::vector<int32_t>{0, 1, 2, 3}));
    const ProcessingParameterRange* white = findProcessingParameterRange(ParameterIdImageProcessingWhiteShadingAvailable);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(valuesOf(*white->allowed), (std::vector<int32_t>{0, 4}));
}

} // namespace
