/*
 * Checks the result image parameter table against a second list of its rows, then the read and
 * spec functions that work on it. The table tests look at the static rows alone. The read tests
 * pass getResultImageParameter and getResultImageParameterSpec a view that bundles the rows with
 * the fixture's ResultImageInfo and a histogram channel callback, so they need no camera and no
 * real image. Stored rows are answered from the info, while other rows depend on the getter in
 * their descriptor, which one test fills in on a copy of the table.
 */
#include "core/processing/resultimagetable.h"

#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"
#include "core/api/Vexcam.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>

namespace {

// The rows in order: id, type, element limit, whether answered from the stored info.
struct ResultImageRow
{
    ParameterId id;
    int32_t type;
    int32_t elements;
    // True demands a position above 0 and the shared stored getter, false a position of 0 and no
    // getter.
    bool stored;
};

// The order counts: rows are compared by index, and the indexes 18 and 32 are used as plain
// numbers further down, so a row inserted before them shifts both. The type has its own column
// because the first digit of the id does not settle it: 0x10000208 has type 1, but 0x10000220 and
// 0x10000221 have type 2.
const ResultImageRow kRows[kResultImageTableSize] = {
    {0x20000103, 2, 2, false},   {0x20000002, 2, 4, false},   {0x20000200, 2, 1, false},
    {0x20000000, 2, 1, true},    {0x2000020c, 2, 1, true},    {0x20000100, 2, 1, true},
    {0x20000084, 2, 1, true},    {0x30000001, 3, 1, true},    {0x30000205, 3, 1, true},
    {0x30000206, 3, 1, true},    {0x30000211, 3, 3, false},   {0x30000213, 3, 1, true},
    {0x30000207, 3, 1, true},    {0x2000021a, 2, 1, true},    {0x2000020e, 2, 1, true},
    {0x20000210, 2, 1, true},    {0x10000208, 1, 1, true},    {0x30000214, 3, 2, false},
    {0x30000215, 3, 4, false},   {0x20000222, 2, 1, true},    {0x10000220, 2, 1, true},
    {0x10000221, 2, 1, true},    {0x20000109, 2, 1, true},    {0x20000223, 2, 256, false},
    {0x20000224, 2, 256, false}, {0x20000225, 2, 256, false}, {0x20000226, 2, 256, false},
    {0x20000227, 2, 256, false}, {0x20000237, 2, 1, false},   {0x30000201, 3, 3, false},
    {0x3000020d, 3, 3, false},   {0x20000219, 2, 1, true},    {0x30000228, 3, 4, false},
    {0x20000216, 2, 1, true},    {0x20000217, 2, 1, true},    {0x20000218, 2, 1, true},
    {0x20000082, 2, 1, true},    {0x30000088, 3, 1, false},   {0x20000300, 2, 1, true},
    {0x20000302, 2, 1, true},    {0x2000030f, 2, 1, true},    {0x20000087, 2, 1, false},
};

TEST(ResultImageTableTest, EveryRowAsDocumented)
{
    // Collects the positions seen so far, so that two stored rows reading the same field are
    // caught.
    std::set<int32_t> positions;
    for (int32_t i = 0; i < kResultImageTableSize; ++i) {
        const ResultImageParameterRow& row = kResultImageTable[i];
        const ParameterDescriptor& d = row.descriptor;
        SCOPED_TRACE(i);
        EXPECT_EQ(d.id, kRows[i].id);
        EXPECT_EQ(d.valueType, kRows[i].type);
        EXPECT_EQ(d.elementLimit, kRows[i].elements);
        EXPECT_EQ(d.firstIndex, 0);
        // Rows 18 and 32 are the ids 0x30000215 and 0x30000228, the two that differ from the rest
        // in access, spec kind and min/max support.
        const bool roi = i == 18 || i == 32;
        EXPECT_EQ(d.access, roi ? 3 : 1);
        EXPECT_EQ(d.specKind, roi ? 2 : 1);
        EXPECT_EQ(d.minMaxSupported, roi);
        EXPECT_EQ(d.setter, nullptr);  // the ROI setters come with ResultImage
        EXPECT_EQ(d.specHandler, nullptr);
        if (kRows[i].stored) {
            // Position 0 marks a row without a stored field, so a stored row can't refer to a
            // field at offset 0 of the info.
            EXPECT_GT(row.storedPosition, 0);
            EXPECT_TRUE(positions.insert(row.storedPosition).second);
            EXPECT_EQ(d.getter, &resultImageStoredGetter);
        } else {
            EXPECT_EQ(row.storedPosition, 0);
            EXPECT_EQ(d.getter, nullptr);
        }
    }
}

TEST(ResultImageTableTest, StoredPositionsNameTheirFields)
{
    // Looks a row up by id instead of by index, so this test doesn't depend on the row order.
    auto positionOf = [](ParameterId id) {
        for (const ResultImageParameterRow& row : kResultImageTable)
            if (row.descriptor.id == id)
                return row.storedPosition;
        // No offset is negative, so an id missing from the table fails the comparison instead of
        // matching a field by chance.
        return -1;
    };
    // The position is a byte offset into ResultImageInfo. Comparing with offsetof keeps the table
    // in step when fields of the struct are added or moved.
    EXPECT_EQ(positionOf(ParameterIdImageCaptureExposureTimeUsec), static_cast<int32_t>(offsetof(ResultImageInfo, exposureTimeUsec)));
    EXPECT_EQ(positionOf(ParameterIdImageProcessingHighDynamicRange), static_cast<int32_t>(offsetof(ResultImageInfo, highDynamicRange)));
    EXPECT_EQ(positionOf(ParameterIdImageProcessingWhiteShadingEnable), static_cast<int32_t>(offsetof(ResultImageInfo, whiteShadingEnable)));
    EXPECT_EQ(positionOf(ParameterIdImageProcessingBlackShadingEnable), static_cast<int32_t>(offsetof(ResultImageInfo, blackShadingEnable)));
    EXPECT_EQ(positionOf(ParameterIdExposureControlStatus), static_cast<int32_t>(offsetof(ResultImageInfo, exposureControlStatus)));
    EXPECT_EQ(positionOf(ParameterIdSensorNumberOfBits), static_cast<int32_t>(offsetof(ResultImageInfo, sensorBits)));
}

// A result image as far as the read rules need one: its info and which histogram channels it has.
class ResultImageTableReadTest : public testing::Test
{
protected:
    // Plain function with an untyped context, as the view expects. The cast holds because view()
    // passes the fixture itself as that context.
    static bool hasChannel(const void* image, ParameterId id)
    {
        return static_cast<const ResultImageTableReadTest*>(image)->mChannels.count(id) != 0;
    }
    // The view points at the fixture's info and channels, so values set after the call are seen
    // too. Other rows can be passed in, but they must number kResultImageTableSize.
    ResultImageTableView view(const ResultImageParameterRow* rows = kResultImageTable)
    {
        return {rows, kResultImageTableSize, &mInfo, &hasChannel, this};
    }
    int32_t getInt(ParameterId id, int32_t* values, int32_t start, int32_t count, int32_t query = 0)
    {
        return getResultImageParameter(view(), nullptr, id, values, start, count, query, ParameterTypeInt);
    }
    int32_t getDouble(ParameterId id, double* values, int32_t start, int32_t count, int32_t query = 0)
    {
        return getResultImageParameter(view(), nullptr, id, values, start, count, query, ParameterTypeDouble);
    }

    ResultImageInfo mInfo;
    std::set<ParameterId> mChannels;
};

// The stored getter leaves the value untouched and still returns E_OK, so the numbers expected
// here can only come from the info.
TEST_F(ResultImageTableReadTest, StoredRowsAnswerWithoutTheirGetter)
{
    mInfo.exposureTimeUsec = 12345;
    mInfo.gain = 2.5;
    mInfo.whiteShadingEnable = 1;
    int32_t value = 0;
    EXPECT_EQ(getInt(ParameterIdImageCaptureExposureTimeUsec, &value, 0, 1), E_OK);
    EXPECT_EQ(value, 12345);
    double gain = 0;
    EXPECT_EQ(getDouble(ParameterIdImageCaptureGain, &gain, 0, 1), E_OK);
    EXPECT_EQ(gain, 2.5);
    EXPECT_EQ(getInt(ParameterIdImageProcessingWhiteShadingEnable, &value, 0, 1), E_OK);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(getInt(ParameterIdExposureControlAlgorithm, &value, 0, 1), E_OK);
    EXPECT_EQ(value, 4);  // the info's default
}

TEST_F(ResultImageTableReadTest, BooleanRowReadsOneOnlyForAStoredOne)
{
    int32_t value = -1;
    // The raw byte is written through unsigned char, which may access any object, so that 2 and
    // 255 can be put into the field as well.
    auto* hdr = reinterpret_cast<unsigned char*>(&mInfo.highDynamicRange);
    // Only the byte 1 reads as 1. A plain test for non-zero would turn 2 and 255 into 1 and fail
    // here.
    for (auto [stored, expected] : {std::pair{0, 0}, {1, 1}, {2, 0}, {255, 0}}) {
        *hdr = static_cast<unsigned char>(stored);
        EXPECT_EQ(getInt(ParameterIdImageProcessingHighDynamicRange, &value, 0, 1), E_OK);
        EXPECT_EQ(value, expected) << stored;
    }
}

TEST_F(ResultImageTableReadTest, TypeDimensionAndQueryChecks)
{
    int32_t value = 0;
    double d = 0;
    // The type asked for must be the row's own: an int read of a double row is refused, as is the
    // reverse, and nothing is converted.
    EXPECT_EQ(getInt(ParameterIdImageProcessingGammaCorrection, &value, 0, 1), E_RESULT_IMAGE_PARAMETER_TYPE);
    EXPECT_EQ(getDouble(ParameterIdImageCaptureExposureTimeUsec, &d, 0, 1), E_RESULT_IMAGE_PARAMETER_TYPE);
    // This row has no min/max support, so asking for the maximum is an error and doesn't fall back
    // to the current value.
    EXPECT_EQ(getInt(ParameterIdImageCaptureExposureTimeUsec, &value, 0, 1, Vexcam_EParamQueryMax),
              E_RESULT_IMAGE_INVALID_QUERY);
    // The row has one element, so start 1 with count 1 would reach past it. A negative start gets
    // the same error.
    EXPECT_EQ(getInt(ParameterIdImageCaptureExposureTimeUsec, &value, 1, 1), E_RESULT_IMAGE_PARAMETER_DIMENSION);
    EXPECT_EQ(getInt(ParameterIdImageCaptureExposureTimeUsec, &value, -1, 1), E_RESULT_IMAGE_PARAMETER_DIMENSION);
    EXPECT_EQ(getInt(0x20000999, &value, 0, 1), E_RESULT_IMAGE_PARAMETER_NOT_FOUND);
    // A row with its own getter that is not bound yet answers no value.
    EXPECT_EQ(getInt(ParameterIdImageModeSize, &value, 0, 2), E_PARAMETER_GET_NO_HANDLER);
}

TEST_F(ResultImageTableReadTest, HistogramRowsExistOnlyWithTheirChannel)
{
    // One element more than the row's limit of 256, so the request for 257 below still has room in
    // the caller's array.
    std::array<int32_t, 257> histogram{};
    EXPECT_EQ(getInt(ParameterIdImageProcessingHistogramRed, histogram.data(), 0, 256),
              E_RESULT_IMAGE_PARAMETER_NOT_FOUND);
    mChannels = {ParameterIdImageProcessingHistogramRed};
    // With its channel present the row exists, and now the length is what fails: 257 is over the
    // limit of 256.
    EXPECT_EQ(getInt(ParameterIdImageProcessingHistogramRed, histogram.data(), 0, 257),
              E_RESULT_IMAGE_PARAMETER_DIMENSION);
    EXPECT_EQ(getInt(ParameterIdImageProcessingHistogramGrey, histogram.data(), 0, 256),
              E_RESULT_IMAGE_PARAMETER_NOT_FOUND);
    // Get and spec hide a row without its channel alike, but each has its own error code.
    int32_t type = 0;
    EXPECT_EQ(getResultImageParameterSpec(view(), nullptr, ParameterIdImageProcessingHistogramGrey, &type, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr),
              E_RESULT_IMAGE_GET_SPEC_NOT_FOUND);
    EXPECT_EQ(getResultImageParameterSpec(view(), nullptr, ParameterIdImageProcessingHistogramRed, &type, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr),
              E_OK);
}

// The id has a name but no row in the table. The spec call passes null for every output and must
// still report the missing id.
TEST_F(ResultImageTableReadTest, UnknownIdFailsForGetAndSpec)
{
    double value = 0;
    EXPECT_EQ(getDouble(ParameterIdImageProcessingHdrWeight, &value, 0, 1), E_RESULT_IMAGE_PARAMETER_NOT_FOUND);
    EXPECT_EQ(getResultImageParameterSpec(view(), nullptr, ParameterIdImageProcessingHdrWeight, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr),
              E_RESULT_IMAGE_GET_SPEC_NOT_FOUND);
}

TEST_F(ResultImageTableReadTest, SpecReportsTheRow)
{
    for (ParameterId id : {ParameterIdImageProcessingWhiteShadingEnable, ParameterIdImageProcessingBlackShadingEnable}) {
        // The start values differ from the expected ones, so an output that was never written
        // shows up: numValues, for example, must change from 7 to 0.
        int32_t type = 0, access = 0, first = -1, count = 0, kind = 0, numValues = 7;
        ASSERT_EQ(getResultImageParameterSpec(view(), nullptr, id, &type, &access, &first, &count, &kind, nullptr,
                                              &numValues),
                  E_OK);
        EXPECT_EQ(type, ParameterTypeInt);
        EXPECT_EQ(access, 1);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(numValues, 0);
    }
    int32_t access = 0, count = 0, kind = 0;
    // Null outputs are skipped one by one. Here only access, count and kind are asked for.
    ASSERT_EQ(getResultImageParameterSpec(view(), nullptr, ParameterIdImageProcessingHistogramRoi, nullptr, &access,
                                          nullptr, &count, &kind, nullptr, nullptr),
              E_OK);
    EXPECT_EQ(access, 3);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(kind, 2);
}

// Records the getter calls of a test copy of the table.
struct GetterCall
{
    ParameterId id = 0;
    int32_t start = -1;
    int32_t count = -1;
    int32_t query = -1;
    int calls = 0;
};
// Global because a getter is a plain function pointer and has nowhere to keep state. The test
// resets it before use.
GetterCall gLastCall;

int32_t recordingGetter(ParameterBase*, ParameterId id, void* values, int32_t start, int32_t count, int32_t query)
{
    // The right side is built before the assignment, so the old call count is read first and goes
    // up by one.
    gLastCall = {id, start, count, query, gLastCall.calls + 1};
    static_cast<double*>(values)[0] = 0.25;
    // An arbitrary number that shows the getter's result being handed back unchanged.
    return 77;
}

TEST_F(ResultImageTableReadTest, MinMaxQueryOfTheHistogramRoiReachesItsGetter)
{
    // The real table is constant, so the getter is set in a byte copy, and the view is pointed at
    // the copy.
    std::array<ResultImageParameterRow, kResultImageTableSize> rows;
    std::memcpy(rows.data(), kResultImageTable, sizeof(kResultImageTable));
    rows[32].descriptor.getter = &recordingGetter;
    gLastCall = {};
    double roi[4] = {0, 0, 0, 0};
    // The same query is refused for the exposure time. This row supports min/max, so id, count and
    // query must reach the getter as given.
    EXPECT_EQ(getResultImageParameter(view(rows.data()), nullptr, ParameterIdImageProcessingHistogramRoi, roi, 0, 4,
                                      Vexcam_EParamQueryMax, ParameterTypeDouble),
              77);
    EXPECT_EQ(gLastCall.calls, 1);
    EXPECT_EQ(gLastCall.id, static_cast<ParameterId>(ParameterIdImageProcessingHistogramRoi));
    EXPECT_EQ(gLastCall.count, 4);
    EXPECT_EQ(gLastCall.query, Vexcam_EParamQueryMax);
    EXPECT_EQ(roi[0], 0.25);
}

// The stored getter serves as a marker in the table. Called directly, it reports success and
// leaves the caller's value at 42.
TEST(ResultImageStoredGetterTest, DoesNothing)
{
    int32_t value = 42;
    EXPECT_EQ(resultImageStoredGetter(nullptr, ParameterIdImageCaptureExposureTimeUsec, &value, 0, 1, 0), E_OK);
    EXPECT_EQ(value, 42);
}

} // namespace
