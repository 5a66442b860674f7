// Image-mode and sensor groups: the mode list checks, display names, pixel sizes, selection of
// scan modes and the descriptive parameters of the virtual mode.

#include "testcameras.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

int32_t initWithModes(ScriptedCamera& camera)
{
    return camera.init();
}

// The error found at init is kept and returned by later accesses, so a caller that ignores the
// init result still cannot read from a broken list.
TEST(ImageModeList, BrokenListsAnswerEveryAccessWithTheirError)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> ids;
        int32_t expected;
    };
    const Case cases[] = {
        {"empty", {}, E_IMAGE_MODE_NO_IMAGE_MODES},
        {"id twice", {5, 6, 5}, E_IMAGE_MODE_MODE_ID_TWICE},
        {"id -1", {5, -1}, E_IMAGE_MODE_MODE_ID_INVALID},
    };
    for (const Case& c : cases) {
        CameraScript script = defaultScript();
        script.modes.clear();
        // The modes have the same size, so the ids alone decide whether the list is accepted.
        for (int32_t id : c.ids)
            script.modes.push_back(makeMode(id, 100, 100));
        ScriptedCamera camera(script);
        EXPECT_EQ(initWithModes(camera), c.expected) << c.name;
        int32_t result = 0;
        // The return value would be the parameter's value; the error code comes back through the
        // last argument.
        getInt(camera, ParameterIdImageModeIndex, 0, 0, &result);
        EXPECT_EQ(result, c.expected) << c.name;
        int32_t size[2];
        EXPECT_EQ(camera.parameters()->getIntParameter(ParameterIdImageModeSize, size, 0, 2, 0),
                  c.expected)
            << c.name;
        // Id 5 is present in two of the three lists, but a broken list is not searched in part:
        // the lookup finds nothing.
        EXPECT_EQ(camera.imageModeParameter()->findImageMode(5), nullptr) << c.name;
    }
}

TEST(ImageModeList, SecondInitWithoutClearIsRefused)
{
    ScriptedCamera camera(defaultScript());
    ASSERT_EQ(camera.init(), E_OK);
    // The camera's own init has already set up the modes, which makes this the second call.
    EXPECT_EQ(camera.initImageModes(camera.frameListManager(), nullptr),
              E_IMAGE_MODE_INIT_ALREADY_DONE);
    EXPECT_EQ(camera.clearImageModes(), E_OK);
    // Clearing succeeds but does not reset the stored result, which is still that of the refused
    // call. The init that follows replaces it.
    EXPECT_EQ(camera.imageModeInitResult(), E_IMAGE_MODE_INIT_ALREADY_DONE);
    EXPECT_EQ(camera.initImageModes(camera.frameListManager(), nullptr), E_OK);
}

TEST(ImageModeName, BuiltFromTheModesFigures)
{
    struct Case
    {
        int32_t bits;
        int32_t secondBits;
        int32_t sum;
        int32_t avg;
        int32_t skip;
        const char* expected;
    };
    // A factor of 1 adds nothing to the name. If several are larger, one is shown: summing before
    // averaging, averaging before skipping, so {1, 2, 3} reads Avg 2x2 and {2, 2, 2} reads Sum
    // 2x2. The (sqrt) mark appears where the two bit counts differ, and the number printed is the
    // first of them.
    const Case cases[] = {
        {12, 16, 2, 1, 1, "2448 x 2048, 12 bpp (sqrt) Sum 2x2"},
        {12, 12, 1, 1, 1, "2448 x 2048, 12 bpp"},
        {14, 14, 1, 2, 3, "2448 x 2048, 14 bpp Avg 2x2"},
        {14, 14, 1, 1, 3, "2448 x 2048, 14 bpp Skip 3x3"},
        {14, 14, 2, 2, 2, "2448 x 2048, 14 bpp Sum 2x2"},
    };
    for (const Case& c : cases) {
        CameraScript script = defaultScript();
        SImageModeParameter mode = makeMode(1, 2448, 2048);
        mode.bitsPerPixel.set(c.bits);
        mode.secondBits.set(c.secondBits);
        mode.summingX.set(c.sum);
        mode.summingY.set(c.sum);
        mode.averagingX.set(c.avg);
        mode.averagingY.set(c.avg);
        mode.subsamplingX.set(c.skip);
        mode.subsamplingY.set(c.skip);
        // With a single mode in the script, index 0 is the mode under test and nothing has to be
        // selected.
        script.modes = {mode};
        ScriptedCamera camera(script);
        ASSERT_EQ(camera.init(), E_OK);
        char name[128];
        ASSERT_EQ(camera.parameters()->getStringParameter(ParameterIdImageModeName, name,
                                                          sizeof name, 0),
                  E_OK);
        EXPECT_STREQ(name, c.expected);
    }
}

TEST(ImageModeName, CopiesAreCutAndTerminated)
{
    ScriptedCamera camera(defaultScript());
    ASSERT_EQ(camera.init(), E_OK);
    char name[6];
    // Filled with a visible character, so that a missing terminator cannot be hidden by a zero
    // that was already there.
    std::memset(name, 'x', sizeof name);
    ASSERT_EQ(camera.parameters()->getStringParameter(ParameterIdImageModeName, name, 6, 0), E_OK);
    // Six bytes hold five characters and the terminator, so "2000 x 1500" is cut after the space.
    // Cutting is not an error.
    EXPECT_STREQ(name, "2000 ");
    name[0] = 'y';
    // A size of 0 leaves no room even for the terminator: the call succeeds and must not touch the
    // buffer, which the marker in name[0] shows.
    EXPECT_EQ(camera.parameters()->getStringParameter(ParameterIdImageModeName, name, 0, 0), E_OK);
    EXPECT_EQ(name[0], 'y');
}

// Builds a camera with a normal mode and a scan mode that takes four images in it. The scan result
// is twice as wide and high as the base mode, and the ratio of 2 drives the expected numbers in
// both tests.
class ScanModes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CameraScript script = defaultScript();
        SImageModeParameter base = makeMode(1, 1224, 1024);
        base.roiOffsetX = 100;
        SImageModeParameter scan = makeMode(2, 2448, 2048);
        scan.scanImages.set(4);
        // The link is by mode id, not by position in the list. The base mode has id 1 but index 0.
        scan.baseModeId.set(1);
        // Given in the scan mode's own, finer grid; the frames hold these offsets converted to the
        // base mode's grid.
        scan.roiOffsetX = 200;
        scan.roiOffsetY = 40;
        script.modes = {base, scan};
        script.withScanner = true;
        script.features.push_back(ParameterIdFrameFeaturesScannerPosX);
        script.features.push_back(ParameterIdFrameFeaturesScannerPosY);
        script.features.push_back(ParameterIdFrameFeaturesScannerEnable);
        camera = std::make_unique<ScriptedCamera>(script);
        ASSERT_EQ(camera->init(), E_OK);
    }

    std::unique_ptr<ScriptedCamera> camera;
};

TEST_F(ScanModes, ScanModeHasTheBaseModesPixelSizeScaledByTheResultRatio)
{
    double base[2];
    ASSERT_EQ(camera->parameters()->getDoubleParameter(ParameterIdImageModePixelSizeMicroMeter,
                                                       base, 0, 2, 0),
              E_OK);
    EXPECT_DOUBLE_EQ(base[0], 3.45);
    // The virtual index chooses which mode the descriptive parameters report. It starts on the
    // base mode, which is why the first read needed no selection.
    ASSERT_EQ(setInt(*camera, ParameterIdImageModeVirtualIndex, 1), E_OK);
    double scan[2];
    ASSERT_EQ(camera->parameters()->getDoubleParameter(ParameterIdImageModePixelSizeMicroMeter,
                                                       scan, 0, 2, 0),
              E_OK);
    // 2448 / 1224 = 2 result pixels cover one base pixel, so the size is halved: 3.45 becomes
    // 1.725.
    EXPECT_DOUBLE_EQ(scan[0], base[0] / 2);
    EXPECT_DOUBLE_EQ(scan[1], base[1] / 2);
    char name[128];
    camera->parameters()->getStringParameter(ParameterIdImageModeName, name, sizeof name, 0);
    EXPECT_STREQ(name, "2448 x 2048, 14 bpp (sqrt) 4 Shot"); // 14 and 16 bits by default
}

TEST_F(ScanModes, SelectingAScanModeTakesFourFramesOfTheBaseMode)
{
    // Here 1 is an index and means the scan mode, whose id is 2.
    ASSERT_EQ(setInt(*camera, ParameterIdImageModeIndex, 1), E_OK);
    const FrameListManager* frames = camera->frameListManager();
    for (int32_t i = 0; i < 4; ++i) {
        // Here 1 is an id and means the base mode: the frames are taken in the base mode, not in
        // the scan mode that was selected.
        EXPECT_EQ(frames->editedFrame(i).imageMode, 1) << i;
        EXPECT_EQ(frames->editedFrame(i).active, 1) << i;
        EXPECT_EQ(frames->editedFrame(i).index, i) << i;
        // Window offsets of the scan mode in the base mode's grid.
        EXPECT_EQ(frames->editedFrame(i).roiOffsetX, 100) << i;
        // 200 / 2 = 100 and 40 / 2 = 20. The x value equals the base mode's own offset, so y is
        // the one that shows the conversion.
        EXPECT_EQ(frames->editedFrame(i).roiOffsetY, 20) << i;
    }
    // The selection still reads as the scan mode, although the frames carry the base mode.
    EXPECT_EQ(getInt(*camera, ParameterIdImageModeIndex), 1);
    EXPECT_EQ(camera->scanner()->getNumScanImages(), 4);
    EXPECT_EQ(camera->scanner()->getScanImageMode(), 2);
    // Back to the base mode: one frame, the others inactive, the scanner deconfigured.
    ASSERT_EQ(setInt(*camera, ParameterIdImageModeIndex, 0), E_OK);
    EXPECT_EQ(frames->editedFrame(0).active, 1);
    // Leaving the scan mode has to switch frames 1 to 3 off again, or the next run would still
    // take four images.
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ(frames->editedFrame(i).active, 0) << i;
    EXPECT_EQ(frames->editedFrame(0).roiOffsetX, 100);
    EXPECT_EQ(camera->scanner()->getNumScanImages(), 1);
}

TEST(ImageModeParameters, DescribeTheVirtualMode)
{
    CameraScript script = defaultScript();
    script.modes[1].summingX.set(2);
    script.modes[1].summingY.set(2);
    ScriptedCamera camera(script);
    ASSERT_EQ(camera.init(), E_OK);
    int32_t size[2];
    ASSERT_EQ(camera.parameters()->getIntParameter(ParameterIdImageModeSize, size, 0, 2, 0), E_OK);
    EXPECT_EQ(size[0], 2000);
    EXPECT_EQ(size[1], 1500);
    ASSERT_EQ(setInt(camera, ParameterIdImageModeVirtualIndex, 1), E_OK);
    // Moving the virtual index describes another mode without selecting it; the real index stays
    // at 0.
    EXPECT_EQ(getInt(camera, ParameterIdImageModeIndex), 0);
    EXPECT_EQ(getInt(camera, ParameterIdImageModeVirtualIndex), 1);
    ASSERT_EQ(camera.parameters()->getIntParameter(ParameterIdImageModeSize, size, 0, 2, 0), E_OK);
    EXPECT_EQ(size[0], 1000);
    EXPECT_EQ(size[1], 750);
    int32_t summing[2];
    ASSERT_EQ(camera.parameters()->getIntParameter(ParameterIdImageModeSumming, summing, 0, 2, 0),
              E_OK);
    // The array is x then y, so index 1 is summingY.
    EXPECT_EQ(summing[1], 2);
    EXPECT_EQ(getInt(camera, ParameterIdImageModeIndex, 0, 2), 1); // maximum: count - 1
}

TEST(ImageModeParameters, InvalidValuesAndIndices)
{
    CameraScript script = defaultScript();
    // The height stays valid, so this shows that one invalid half is enough to refuse the pair.
    script.modes[0].resultWidth.valid = false; // both result sizes must be valid for Size
    ScriptedCamera camera(script);
    ASSERT_EQ(camera.init(), E_OK);
    int32_t size[2];
    EXPECT_EQ(camera.parameters()->getIntParameter(ParameterIdImageModeSize, size, 0, 2, 0),
              E_IMAGE_MODE_INT_PARAM_INVALID);
    int32_t result = 0;
    getInt(camera, ParameterIdImageModePreferredAcqMode, 0, 0, &result);
    EXPECT_EQ(result, E_IMAGE_MODE_INT_PARAM_INVALID); // (3, not valid) until the class sets it
    // The default script has two modes, so 2 is the first index past the end.
    EXPECT_EQ(setInt(camera, ParameterIdImageModeIndex, 2), E_IMAGE_MODE_INVALID_INDEX);
    EXPECT_EQ(setInt(camera, ParameterIdImageModeVirtualIndex, -1), E_IMAGE_MODE_INVALID_INDEX);
    // Without a shading index the parameter is gone.
    EXPECT_FALSE(camera.parameters()->hasParameter(ParameterIdImageModeShadingIndex));
    Roi roi{};
    // The argument is a mode id, as the call with 11 in the next test shows, and no mode has the
    // id 99.
    EXPECT_EQ(camera.imageModeParameter()->getFullRoiForImageMode(99, &roi),
              E_IMAGE_MODE_INVALID_INDEX_FOR_ROI);
}

TEST(ImageModeParameters, ShadingIndexAndLastMatchWins)
{
    CameraScript script = defaultScript();
    // Setting an index is what makes the parameter exist; the test before this one shows it absent
    // without it.
    script.shadingIndex = 3;
    ScriptedCamera camera(script);
    ASSERT_EQ(camera.init(), E_OK);
    EXPECT_EQ(getInt(camera, ParameterIdImageModeShadingIndex), 3);
    Roi roi{};
    ASSERT_EQ(camera.imageModeParameter()->getFullRoiForImageMode(11, &roi), E_OK);
    EXPECT_EQ(roi.width, 1000);
    EXPECT_EQ(roi.height, 750);
}

TEST(SensorParameters, ReadTheRecord)
{
    CameraScript script = defaultScript();
    // The count tells how many entries of the array are in use, so it has to match the three
    // filled below.
    script.sensor.frequencyCount = 3;
    script.sensor.frequencies[0] = 24;
    script.sensor.frequencies[1] = 48;
    script.sensor.frequencies[2] = 96;
    ScriptedCamera camera(script);
    ASSERT_EQ(camera.init(), E_OK);
    int32_t size[2];
    ASSERT_EQ(camera.parameters()->getIntParameter(ParameterIdSensorSize, size, 0, 2, 0), E_OK);
    EXPECT_EQ(size[0], 2000);
    EXPECT_EQ(getInt(camera, ParameterIdSensorColorChannels), 4);
    // A plain read gives the first frequency. The full list comes from the parameter spec.
    EXPECT_EQ(getInt(camera, ParameterIdSensorFrequenciesMHz), 24);
    int32_t values[8];
    // Goes in as the room in values and comes back as the number of entries written, here 8 and
    // then 3. It must be set before the call.
    int32_t count = 8;
    ASSERT_EQ(camera.parameters()->getParameterSpec(ParameterIdSensorFrequenciesMHz, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, values,
                                                    &count),
              E_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[2], 96);
}

TEST(SensorParameters, NameNeedsRoomAndServiceMode)
{
    ScriptedCamera camera(defaultScript());
    ASSERT_EQ(camera.init(), E_OK);
    char name[8];
    // Outside service mode the name is not a parameter at all.
    EXPECT_FALSE(camera.parameters()->hasParameter(ParameterIdSensorName));
    camera.parameters()->enableServiceMode();
    ASSERT_TRUE(camera.parameters()->hasParameter(ParameterIdSensorName));
    // "TESTSN" needs seven bytes with its terminator. Unlike the mode name, a sensor name that
    // does not fit is refused and not cut.
    EXPECT_EQ(camera.parameters()->getStringParameter(ParameterIdSensorName, name, 4, 0),
              E_SENSOR_PARAM_GET_NAME_TOO_SHORT);
    ASSERT_EQ(camera.parameters()->getStringParameter(ParameterIdSensorName, name, 7, 0), E_OK);
    EXPECT_STREQ(name, "TESTSN");
    // Service mode makes the name readable, but writing it is still refused.
    EXPECT_EQ(camera.parameters()->setStringParameter(ParameterIdSensorName, "NEW", 0),
              E_SENSOR_PARAM_SET_NAME_NOT_IMPLEMENTED);
}

TEST(SensorParameters, FailedReadAnswersEveryAccess)
{
    CameraScript script = defaultScript();
    script.sensorResult = -110005;
    ScriptedCamera camera(script);
    // The code from the failed sensor read is passed on unchanged by init and again by the read
    // below.
    EXPECT_EQ(camera.init(), -110005);
    int32_t result = 0;
    getInt(camera, ParameterIdSensorNumberOfBits, 0, 0, &result);
    EXPECT_EQ(result, -110005);
}

} // namespace
