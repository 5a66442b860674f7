/*
 * Drives the image processing adapter through a camera built on a fake sensor. A test fills a
 * FakeSensor, opens the camera with it, then sends ioctls and parameters through m_camera and
 * reads the effects from adapter() and fake(). The sensor has to be filled before open(), because
 * opening already loads the parameter set, limits the black lines and queries the defect list. The
 * parameterised suites keep their requests and expected answers in tables, so a new case is mostly
 * a new row. The last test sets parameters from a second thread while the first one copies them.
 */
#include "adapterfixture.h"
#include "blackrecord.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

CBlemishPixel2* installedDefectList(ImageProcessingInterface& adapter)
{
    // Starts as null, so the callers can take null to mean that no list is installed.
    CBlemishPixel2* list = nullptr;
    adapter.HoleBlemishListe(&list);
    return list;
}

TEST_F(OpenedAdapter, OpeningLoadsTheCamerasSetAndOffersTheThreadRule)
{
    ASSERT_EQ(open(FakeSensor{4, 12, 64, 48}), E_OK);
    ProzessPrmListe2* list = nullptr;
    adapter().HoleProzessPrmListe(&list);
    // Computed from the processor count of the running machine, so the test fixes no thread number
    // and holds on differing hardware.
    EXPECT_NE(list, nullptr);
    // Both parameters are service-mode ones; the exports test reads them through the API.
    const ProcessingThreadRule rule = computeProcessingThreadRule(availableProcessors());
    EXPECT_EQ(adapter().coresImageProcessing(), rule.threadsUsed);
    EXPECT_EQ(adapter().processorCores(), rule.processorCount);
    EXPECT_EQ(adapter().parallelSet(), rule.parallelSet);
}

TEST_F(OpenedAdapter, AnUnreadableSetFailsTheOpen)
{
    FakeSensor sensor;
    // Text that cannot be parsed as a parameter set. The failure may surface while the set is read
    // or while the list is initialised, and the test accepts either error.
    sensor.defaultSet = "not a parameter text {";
    const int32_t result = open(sensor);
    EXPECT_TRUE(result == E_IMAGE_PROC_IF_READ_PROC_CONFIG_DATA || result == E_IMAGE_PROC_IF_INIT_PROC_FUNC_PARAM_LIST)
        << result;
}

struct BlackLinesCase
{
    const char* name;
    // The maximum that the fake sensor offers. The row with 0 stands for a sensor without the
    // parameter.
    int32_t maximum;
    int32_t expected;  // -1: never set
};

class BlackLines : public OpenedAdapter, public testing::WithParamInterface<BlackLinesCase>
{
};

// The value set is the smaller of the sensor's maximum and 4: 2 stays 2, and 64 becomes 4. Without
// the parameter the open still succeeds and sets nothing.
TEST_P(BlackLines, AreLimitedToFour)
{
    FakeSensor sensor;
    sensor.blackLinesMaximum = GetParam().maximum;
    ASSERT_EQ(open(sensor), E_OK);
    EXPECT_EQ(fake().blackLines(), GetParam().expected);
}

const BlackLinesCase kBlackLinesCases[] = {
    {"Maximum2", 2, 2},
    {"Maximum64", 64, 4},
    {"NoParameter", 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Open, BlackLines, testing::ValuesIn(kBlackLinesCases),
                         [](const testing::TestParamInfo<BlackLinesCase>& info) { return info.param.name; });

struct DefectListCase
{
    const char* name;
    int32_t queryAnswer;  // the length, or the failure of the length query
    // A class that does not implement the ioctl, or a list that is too short, still opens. Another
    // failure of the length query becomes the result of the open itself.
    int32_t openResult;
    bool installed;
};

class DefectListAtOpen : public OpenedAdapter, public testing::WithParamInterface<DefectListCase>
{
};

// The rows lie on both sides of the limit: 15 bytes install nothing, 40 bytes install a list, and
// both open with E_OK.
TEST_P(DefectListAtOpen, IsInstalledOnlyFromAListOfAtLeast16Bytes)
{
    FakeSensor sensor;
    sensor.defectListLength = GetParam().queryAnswer;
    ASSERT_EQ(open(sensor), GetParam().openResult);
    // A failed open can leave no camera, and the adapter is reached through it, so the list is
    // looked at only when there is one.
    if (m_camera) {
        EXPECT_EQ(installedDefectList(adapter()) != nullptr, GetParam().installed);
    }
}

const DefectListCase kDefectListCases[] = {
    {"ClassWithoutIoctl", E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED, E_OK, false},
    {"Length15", 15, E_OK, false},
    {"Length40", 40, E_OK, true},
    {"FailedQuery", E_GENERAL_POINTER_ZERO, E_GENERAL_POINTER_ZERO, false},
};

INSTANTIATE_TEST_SUITE_P(Open, DefectListAtOpen, testing::ValuesIn(kDefectListCases),
                         [](const testing::TestParamInfo<DefectListCase>& info) { return info.param.name; });

// The 24-byte record of Ioctl 0x489.
struct DefectRecord
{
    // The record states its own size: 4 + 4 + 8 + 4 + 1 + 3 = 24 bytes with 8-byte pointers.
    // Changing a member changes the layout that the ioctl reads.
    uint32_t size = 24;
    uint32_t reserved = 0;
    const void* data = nullptr;
    uint32_t length = 0;
    uint8_t writeToCamera = 0;
    uint8_t reserved2[3] = {};
};

struct SetDefectListCase
{
    const char* name;
    // Written into the record itself, apart from inputSize, which is the size passed with the
    // call. The two are checked separately and have different outcomes.
    uint32_t sizeField;
    int32_t inputSize;
    bool withData;
    uint32_t length;
    uint8_t writeToCamera;
    int32_t expected;
    bool installed;
    // How many lists the fake camera received, counted apart from installed because one can happen
    // without the other.
    int32_t writtenToCamera;
};

class SetDefectList : public OpenedAdapter, public testing::WithParamInterface<SetDefectListCase>
{
};

// A wrong size field (20) is answered with E_OK but neither installs nor writes, whereas a wrong
// input size (16) is an error. With length 14 and the write flag set, the camera receives the list
// although the adapter then refuses to install it, so an error does not mean that nothing was
// written.
TEST_P(SetDefectList, ChecksTheRecordBeforeInstalling)
{
    const SetDefectListCase& c = GetParam();
    ASSERT_EQ(open(FakeSensor{}), E_OK);
    // 64 bytes cover the longest length in the table, 40, so the adapter can read the full stated
    // length.
    const std::vector<uint8_t> words(64, 0);
    DefectRecord record;
    record.size = c.sizeField;
    record.data = c.withData ? words.data() : nullptr;
    record.length = c.length;
    record.writeToCamera = c.writeToCamera;
    EXPECT_EQ(m_camera->ioctl(0x489, {&record, c.inputSize, nullptr, nullptr}), c.expected);
    EXPECT_EQ(installedDefectList(adapter()) != nullptr, c.installed);
    EXPECT_EQ(fake().defectListsWritten(), c.writtenToCamera);
}

// clang-format off
const SetDefectListCase kSetDefectListCases[] = {
    // name                 size in  data   len wr  expected                              inst   written
    {"Installs40Bytes",     24, 24, true,  40, 0, E_OK,                                   true,  0},
    {"WritesToTheCamera",   24, 24, true,  40, 1, E_OK,                                   true,  1},
    {"SizeField20Ignored",  20, 24, true,  40, 1, E_OK,                                   false, 0},
    {"InputSize16",         24, 16, true,  40, 0, E_IMAGE_PROC_IF_BLEMISH_IOCTL_PARAMS,   false, 0},
    {"Length14",            24, 24, true,  14, 1, E_IMAGE_PROC_IF_INVALID_BLEMISH_DATA,   false, 1},
    {"NullDataLength16",    24, 24, false, 16, 0, E_IMAGE_PROC_IF_BLEMISH_IOCTL_PARAMS,   false, 0},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Ioctl, SetDefectList, testing::ValuesIn(kSetDefectListCases),
                         [](const testing::TestParamInfo<SetDefectListCase>& info) { return info.param.name; });

TEST_F(OpenedAdapter, SetDefectListRefusesAnOutput)
{
    ASSERT_EQ(open(FakeSensor{}), E_OK);
    DefectRecord record;
    // A size pointer alone, without an output buffer, is enough for the refusal. The second call
    // has the right input size but no input, and gets the same error.
    int32_t size = 4;
    EXPECT_EQ(m_camera->ioctl(0x489, {&record, 24, nullptr, &size}), E_IMAGE_PROC_IF_BLEMISH_IOCTL_PARAMS);
    EXPECT_EQ(m_camera->ioctl(0x489, {nullptr, 24, nullptr, nullptr}), E_IMAGE_PROC_IF_BLEMISH_IOCTL_PARAMS);
}

struct IoctlCase
{
    const char* name;
    uint32_t code;
    // 0 passes a null input pointer as well, so such a row tests a missing buffer and not merely
    // an empty one.
    int32_t inputSize;
    int32_t operation;
    // 0 passes null for both the output and its size pointer.
    int32_t outputSize;
    int32_t expected;
};

class AdapterIoctl : public OpenedAdapter, public testing::WithParamInterface<IoctlCase>
{
};

TEST_P(AdapterIoctl, AnswersByTheDispatchTable)
{
    const IoctlCase& c = GetParam();
    FakeSensor sensor;
    // Gives the fake camera a list, so that the length query 0x488 has something to answer.
    sensor.defectListLength = 40;
    ASSERT_EQ(open(sensor), E_OK);
    // Larger than the four bytes of the operation, so the buffer is valid for the input sizes in
    // the table. The row with two input bytes differs just in the size it states.
    uint8_t input[8] = {};
    std::memcpy(input, &c.operation, sizeof c.operation);
    // The 0xAB pattern reveals a stray write, and 32 bytes are more than the 24 that the progress
    // query is given.
    std::vector<uint8_t> output(32, 0xAB);
    int32_t size = c.outputSize;
    const IoctlBuffers buffers{c.inputSize ? input : nullptr, c.inputSize, c.outputSize ? output.data() : nullptr,
                               c.outputSize ? &size : nullptr};
    EXPECT_EQ(m_camera->ioctl(c.code, buffers), c.expected);
    // Nothing is written when no job has ever run.
    if (c.code == 0x20009) {
        // Covers both progress rows: the 24-byte query succeeds and the 16-byte one fails, yet
        // size and bytes stay as they were in both.
        EXPECT_EQ(size, c.outputSize);
        EXPECT_EQ(output, std::vector<uint8_t>(32, 0xAB));
    }
}

// clang-format off
const IoctlCase kIoctlCases[] = {
    // name                        code     in op  out  expected
    {"StartOperation3",            0x20007, 4, 3,  0,  E_IMAGE_PROC_IF_BACKGROUND_OPERATION_ID},
    {"StartWithTwoInputBytes",     0x20007, 2, 1,  0,  E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
    {"StartBlackWithoutShading",   0x20007, 4, 1,  0,  E_CREATE_BLACKSHADING_NOTAVAILABLE},
    {"StartWhiteWithoutShading",   0x20007, 4, 2,  0,  E_CREATE_WHITESHADING_NOTAVAILABLE},
    {"ProgressWithoutJob",         0x20009, 0, 0,  24, E_OK},
    {"ProgressIntoSmallOutput",    0x20009, 0, 0,  16, E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER},
    {"AbortWithoutJob",            0x2000A, 0, 0,  0,  E_OK},
    {"BlackRecordBeforeAnyRun",    0x2000B, 0, 0,  0,  E_CREATE_BLACKSHADING_NODATA},
    {"InstallBlackWithoutRecord",  0x2000D, 0, 0,  0,  E_CREATE_BLACKSHADING_SET},
    {"InstallWhiteWithoutInput",   0x2000E, 0, 0,  0,  E_CREATE_WHITESHADING_SET},
    {"NoiseFilterReset",           0x400,   0, 0,  0,  E_OK},
    {"ChainReadWithoutOutput",     0x480,   0, 0,  0,  E_PIPELINE_CHAIN_EDIT_IOCTL_OUT_BUFFER},
    {"ChainSkipWithoutInput",      0x482,   0, 0,  0,  E_PIPELINE_CHAIN_EDIT_IOCTL_IN_BUFFER_NULL},
    {"Code490",                    0x490,   0, 0,  0,  E_NOT_IMPLEMENTED},
    {"AddIllumination",            0x491,   0, 0,  0,  E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
    {"RemoveIllumination",         0x492,   0, 0,  0,  E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
    {"ReadDefectListLength",       0x488,   0, 0,  4,  E_OK},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Codes, AdapterIoctl, testing::ValuesIn(kIoctlCases),
                         [](const testing::TestParamInfo<IoctlCase>& info) { return info.param.name; });

TEST_F(OpenedAdapter, ReadDefectListIsPassedToTheCameraClass)
{
    FakeSensor sensor;
    sensor.defectListLength = 40;
    ASSERT_EQ(open(sensor), E_OK);
    int32_t size = 0;
    // With a null output the call asks for the length alone, which comes back through size.
    EXPECT_EQ(m_camera->ioctl(0x488, {nullptr, 0, nullptr, &size}), E_OK);
    EXPECT_EQ(size, 40);
}

TEST_F(OpenedAdapter, SeamsAnswerAsNothingIsBuiltBehindThem)
{
    ASSERT_EQ(open(FakeSensor{4, 12, 64, 48}), E_OK);
    EXPECT_EQ(adapter().clearChainEdits(), 0);
    // The function number -1 is not supported: changing its state is an error, while asking for it
    // is simply false.
    EXPECT_EQ(adapter().setProcessingFunctionState(-1, 1, false), E_PIPELINE_CHAIN_EDIT_FUNCTION_NOT_SUPPORTED);
    EXPECT_FALSE(adapter().hasProcessingFunction(-1));

    // The library's light sources under ids that are their columns.
    Illuminations& illuminations = adapter().illuminations();
    IlluminationEntry entry;
    const std::vector<int32_t> ids = illuminations.getIds();
    // Without this check an empty list would pass the loop below with nothing compared.
    ASSERT_FALSE(ids.empty());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        EXPECT_EQ(ids[k], static_cast<int32_t>(k));
        EXPECT_EQ(illuminations.getLibraryIndex(ids[k]), ids[k]);
    }
    // The ids run from 0 without gaps, so their count is the first id not in use: with three
    // sources, 0 to 2 are taken and 3 must be unknown.
    EXPECT_FALSE(illuminations.contains(static_cast<uint32_t>(ids.size())));
    EXPECT_EQ(illuminations.getEntry(static_cast<uint32_t>(ids.size()), &entry), E_ILLUMINATIONS_USER_INDEX_NOT_FOUND);
    EXPECT_EQ(illuminations.findByLibraryIndex(static_cast<int32_t>(ids.size()), &entry),
              E_ILLUMINATIONS_INDEX_NOT_FOUND);

    int32_t roi[4] = {0, 0, 8, 8};
    double factors[4] = {0, 0, 0, 0};
    EXPECT_EQ(adapter().getShadingKind(), 0);
    // The call fails, yet it replaces the zeros with 1.0, so a caller that multiplies by the
    // factors changes nothing.
    EXPECT_EQ(adapter().getShadingWhiteFactors(roi, factors), E_SHADING_DATA_DATA_NOT_VALID_2);
    EXPECT_EQ(factors[0], 1.0);
    I2Matrix* image = nullptr;
    int32_t maximum = 0, blackLevel = 0, computed = 0;
    double median = 0;
    // With no reference loaded the prediction answers 2 and leaves computed at 0, in contrast to
    // the next test, which loads one.
    EXPECT_EQ(adapter().computeBlackShading(1000, 1.0, 0, &image, &maximum, &blackLevel, &median, &computed), 2);
    EXPECT_EQ(computed, 0);
    EXPECT_EQ(adapter().onShadingDataChanged(1), E_OK);
    int32_t length = 0;
    EXPECT_EQ(adapter().getReferenceData(1, nullptr, &length), E_SHADING_DATA_NO_DATA_AVAILABLE);
    // This camera has no white shading.
    EXPECT_EQ(adapter().setReferenceData(1, 1, nullptr, 0), E_CAMERA_WHITESHADING_NOT_SUPPORTED);
}

TEST_F(OpenedAdapter, AnExtendedBlackReferencePredictsTheBlackReference)
{
    FakeSensor sensor{4, 12, 64, 48};
    sensor.blackShading = true;
    ASSERT_EQ(open(sensor), E_OK);
    // The record is built for the same 64 x 48 size as the sensor opened above.
    const std::vector<uint8_t> record = flatBlackRecord(kAdapterGuid, 64, 48);
    ASSERT_EQ(m_camera->setReferenceData(2, 1, record.data(), static_cast<int32_t>(record.size())), E_OK);
    // The kind was 0 on a camera without a reference, so 1 shows that setting the reference took
    // effect.
    EXPECT_EQ(adapter().getShadingKind(), 1);
    I2Matrix* image = nullptr;
    int32_t maximum = 0, blackLevel = 0, computed = 0;
    double median = -1;
    // Held to the end of the test, because image points to a matrix that the test does not own and
    // the checks below still read it.
    ProcessingLockGuard lock(adapter());
    // At the short exposure and gain 1 the flat level of the first setting.
    EXPECT_EQ(adapter().computeBlackShading(1000, 1.0, 0, &image, &maximum, &blackLevel, &median, &computed), E_OK);
    EXPECT_EQ(computed, 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->rows, 48);
    EXPECT_EQ(image->columns, 64);
    // The record is flat, so a single pixel can stand for the level, which must agree with the
    // reported black level of 200.
    EXPECT_EQ(image->pixels[0], 200);
    EXPECT_EQ(maximum, 65535);
    EXPECT_EQ(blackLevel, 200);
}

// API threads and the processing thread use the values at once; the copies stay whole.
TEST_F(OpenedAdapter, ParameterValuesAreCopiedWholeWhileAnotherThreadSetsThem)
{
    ASSERT_EQ(open(FakeSensor{4, 12, 64, 48}), E_OK);
    // Set before the gains and before the thread starts, so that manual writes of the gains run
    // under one update mode throughout.
    int32_t updateMode = 1;
    ASSERT_EQ(m_camera->setIntParameter(ParameterIdImageProcessingWhiteBalanceUpdateMode, &updateMode, 0, 1), E_OK);
    // Three equal gains before the thread starts, so the comparison below already holds for a copy
    // taken ahead of the first write.
    const double start[3] = {2.5, 2.5, 2.5};
    ASSERT_EQ(m_camera->setDoubleParameter(ParameterIdImageProcessingWhiteBalance, start, 0, 3), E_OK);
    ProcessingParameterValues copy;
    std::thread setter([&] {
        for (int i = 0; i < 2000; ++i) {
            // A write always holds one value three times, so a copy such as {1.5, 2.5, 2.5} can
            // only come from reading in the middle of a write.
            const double v = (i % 2) ? 1.5 : 2.5;
            const double gains[3] = {v, v, v};
            m_camera->setDoubleParameter(ParameterIdImageProcessingWhiteBalance, gains, 0, 3);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(adapter().getParameterCopy(1, &copy), E_OK);
        // The comparison is among the three gains and not with a fixed value, since either 1.5 or
        // 2.5 may be current when the copy is made.
        const double* w = copy.white.whiteBalance;
        ASSERT_TRUE(w[0] == w[1] && w[1] == w[2]) << i;
    }
    setter.join();
}

} // namespace
