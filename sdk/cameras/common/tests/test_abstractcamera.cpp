// The camera-class contract: construction, the build-up order of init, the defaults of the
// hooks, the metadata fill and the class error log.

#include "testcameras.h"

#include "common/base/errorcodes.h"
#include "common/base/vexcamlogger.h"
#include "common/utils/internimage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// Looks at a camera that is constructed but not initialised: the groups exist and can be asked for
// their ids, while the values behind them are not ready.
TEST(AbstractCameraConstruction, RegistersTheFourGroupsUnderTheirNumbers)
{
    ScriptedCamera camera(defaultScript());
    EXPECT_STREQ(camera.parameters()->getClassName(), "ParameterGroupSwitch");
    EXPECT_STREQ(camera.imageModeParameter()->getClassName(), "ImageModeParameter");
    EXPECT_STREQ(camera.sensorParameter()->getClassName(), "SensorParameter");
    EXPECT_STREQ(camera.cameraProperties()->getClassName(), "CameraProperties");
    EXPECT_STREQ(camera.abstractCameraParameter()->getClassName(), "AbstractCameraParameter");
    // Each id range reaches its own group: present ids answer, the frame list is not there yet.
    EXPECT_TRUE(camera.parameters()->hasParameter(ParameterIdImageModeIndex));
    EXPECT_TRUE(camera.parameters()->hasParameter(ParameterIdSensorSize));
    EXPECT_TRUE(camera.parameters()->hasParameter(ParameterIdGlobalSettingsOpenCameraWarning));
    // The exposure time belongs to the frame list, whose manager init creates, so the id becomes
    // known later than the ones above.
    EXPECT_FALSE(camera.parameters()->hasParameter(ParameterIdImageCaptureExposureTimeUsec));
    EXPECT_EQ(camera.creationContext(), 0x1234u);
    // Before init every image-mode access answers "init was not called".
    int32_t result = 0;
    getInt(camera, ParameterIdImageModeIndex, 0, 0, &result);
    EXPECT_EQ(result, E_IMAGE_MODE_PARAM_INIT_NOT_DONE);
}

// Compares the whole call log, so a hook that is added, dropped or moved in init fails here. The
// order matters to derived cameras: the device is open before its sensor data and modes are read,
// and the modes are known before the frame list is set up.
TEST(AbstractCameraInit, CallsTheHooksInOrderAndSelectsTheFirstMode)
{
    CameraScript script = defaultScript();
    // Adds the scannerSetUp entry to the expected log, between the sensor data and the image
    // modes.
    script.withScanner = true;
    script.features.push_back(ParameterIdFrameFeaturesScannerEnable);
    ScriptedCamera camera(script);
    ASSERT_EQ(camera.init(), E_OK);
    const CallLog expected = {"createFrameListManager", "openDevice",           "readSensorData",
                              "scannerSetUp",           "readImageModes",       "initFrameList",
                              "readCameraProperties",   "createFactorySettings"};
    EXPECT_EQ(camera.calls, expected);
    ASSERT_NE(camera.frameListManager(), nullptr);
    EXPECT_TRUE(camera.parameters()->hasParameter(ParameterIdImageCaptureExposureTimeUsec));
    EXPECT_TRUE(camera.parameters()->hasParameter(ParameterIdFrameFeaturesGain));
    EXPECT_TRUE(
        camera.parameters()->hasParameter(ParameterIdFactorySettingsDefaultFirmwareUpdateFile));
    EXPECT_EQ(getInt(camera, ParameterIdImageModeIndex), 0);
    EXPECT_EQ(getInt(camera, ParameterIdImageModeVirtualIndex), 0);
    // The edited frame holds the id of the mode, 10, while the two reads above return its index,
    // 0.
    EXPECT_EQ(camera.frameListManager()->editedFrame(0).imageMode, 10);
}

// Without a frame list manager init gives up at once, so openDevice is not reached and there is no
// device to close again.
TEST(AbstractCameraInit, MissingFrameListManagerStopsBeforeTheDevice)
{
    CameraScript script = defaultScript();
    script.failFrameListManager = true;
    ScriptedCamera camera(script);
    EXPECT_EQ(camera.init(), E_ABSTRACT_CAMERA_ALLOC_FRAME_LIST_MGR);
    EXPECT_EQ(camera.calls, CallLog{"createFrameListManager"});
}

// The factory settings come last in the build-up, so this failure happens after the device was
// opened and the lists were read. Their parameter group must then stay unregistered.
TEST(AbstractCameraInit, MissingFactorySettings)
{
    CameraScript script = defaultScript();
    script.failFactorySettings = true;
    ScriptedCamera camera(script);
    EXPECT_EQ(camera.init(), E_ABSTRACT_CAMERA_ALLOC_FAC_SETTING_MGR);
    EXPECT_FALSE(
        camera.parameters()->hasParameter(ParameterIdFactorySettingsDefaultFirmwareUpdateFile));
}

// Stops init at two different hooks. Once the device refuses to open, once a hook succeeds but
// delivers an empty list.
TEST(AbstractCameraInit, FirstFailureEndsTheBuildUp)
{
    CameraScript script = defaultScript();
    // A code of the derived camera's own; init has to pass it on unchanged instead of replacing it
    // with a general one.
    script.openResult = -110001;
    ScriptedCamera camera(script);
    EXPECT_EQ(camera.init(), -110001);
    EXPECT_EQ(camera.calls, (CallLog{"createFrameListManager", "openDevice"}));

    CameraScript noModes = defaultScript();
    noModes.modes.clear();
    ScriptedCamera empty(noModes);
    EXPECT_EQ(empty.init(), E_IMAGE_MODE_NO_IMAGE_MODES);
    // The hook itself did run; the empty list is noticed after it, and initFrameList is not called
    // any more.
    EXPECT_EQ(empty.calls.back(), "readImageModes");
}

// A warning is a positive result, so callers that compare init with E_OK would take it for a
// failure. The warning number of the device, 2 here, is not the return value and has to be read
// through the parameter.
TEST(AbstractCameraInit, OpenWarningBecomes101)
{
    CameraScript script = defaultScript();
    script.openWarning = 2;
    ScriptedCamera camera(script);
    EXPECT_EQ(camera.init(), E_ABSTRACT_CAMERA_OPEN_WARN);
    EXPECT_EQ(getInt(camera, ParameterIdGlobalSettingsOpenCameraWarning), 2);
}

TEST(AbstractCameraInit, ServiceModeRegistersFactorySettingsTwice)
{
    ScriptedCamera camera(defaultScript());
    // Service mode has to be on before init, because the factory settings are registered during
    // init.
    camera.parameters()->enableServiceMode();
    ASSERT_EQ(camera.init(), E_OK);
    EXPECT_TRUE(camera.factorySettings()->isServiceMode());
    // Group 9 answers the service-only file, group 10 routes to the same object.
    EXPECT_TRUE(
        camera.parameters()->hasParameter(ParameterIdFactorySettingsDefaultFactorySettingsFile));
    // The id is routed to the factory settings, but no value stands behind it, so reading ends
    // with "not found".
    int32_t value = 0;
    EXPECT_EQ(camera.parameters()->getIntParameter(ParameterIdFactorySettingsUseDummy_Placeholder,
                                                   &value, 0, 1, 0),
              E_PARAMETER_GET_NOT_FOUND);
}

// Pins down what a derived class gets for each optional hook it leaves out. Most answer with an
// error code of their own, so a caller can tell which operation the camera does not offer.
TEST(AbstractCameraDefaults, HooksAnswerNotImplemented)
{
    MinimalCamera camera;
    InternImage* image = nullptr;
    EXPECT_EQ(camera.getImage(&image, 0), E_NOT_IMPLEMENTED);
    EXPECT_EQ(camera.cancelGetImage(), E_NOT_IMPLEMENTED);
    EXPECT_EQ(camera.releaseImage(nullptr), E_NOT_IMPLEMENTED);
    EXPECT_EQ(camera.ioctl(0x200, nullptr, 0, nullptr, nullptr),
              E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
    EXPECT_EQ(camera.setSensorName(1, "x"), E_SENSOR_PARAM_SET_NAME_NOT_IMPLEMENTED);
    EXPECT_EQ(camera.setIntParameterInCamera(ParameterIdCameraFeaturesCooling, 1),
              E_ABSTRACT_CAMERA_SET_INTPARAM_NOT_IMPL);
    int32_t value = 0;
    EXPECT_EQ(camera.getIntParameterFromCamera(ParameterIdCameraFeaturesCooling, 0, &value, 0),
              E_ABSTRACT_CAMERA_GET_INTPARAM_NOT_IMPL);
    char buffer[8];
    EXPECT_EQ(camera.setStringInCamera(0, "x"), E_ABSTRACT_CAM_PARAM_SET_NAME_NOT_IMPLEMENTED);
    // Reading a string answers with the same code as writing one; the code alone does not tell the
    // direction.
    EXPECT_EQ(camera.getStringFromCamera(6, buffer, sizeof buffer),
              E_ABSTRACT_CAM_PARAM_SET_NAME_NOT_IMPLEMENTED);
    // Unlike the hooks above, this default succeeds, so a camera with nothing to do per frame need
    // not override it.
    EXPECT_EQ(camera.applyCurrentFrame(), E_OK);
    EXPECT_EQ(camera.getScanner(), nullptr);
    EXPECT_EQ(camera.lock(), E_OK);
    EXPECT_EQ(camera.lock(), E_OK); // recursive
    // Every lock is paired with its own unlock; one unlock would leave the recursive lock held.
    EXPECT_EQ(camera.unlock(), E_OK);
    EXPECT_EQ(camera.unlock(), E_OK);
}

TEST(AbstractCameraDefaults, DefaultFrameListManagerIsTheUserParameterOne)
{
    MinimalCamera camera;
    FrameListManager* manager = camera.createFrameListManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(dynamic_cast<FrameListManagerUserParameter*>(manager), nullptr);
    // The hook was called directly and not through init, so the new manager belongs to the test.
    delete manager;
}

// Follows one camera through init, start, abort and close, and checks that the state of the frame
// list goes along with each step.
TEST(AbstractCameraLifecycle, StartAppliesTheEditedListAndAbortStopsIt)
{
    ScriptedCamera camera(defaultScript());
    ASSERT_EQ(camera.init(), E_OK);
    // Drops the entries written by init, so that the comparison below covers the start alone.
    camera.calls.clear();
    ASSERT_EQ(camera.startAcquisition(), E_OK);
    // The frames are prepared before the camera is told to start, so the device hook can rely on a
    // finished list.
    EXPECT_EQ(camera.calls, (CallLog{"prepareFrames", "startAcquisitionInCamera"}));
    EXPECT_TRUE(camera.frameListManager()->isListActive());
    EXPECT_EQ(camera.abortAcquisition(0), E_OK);
    EXPECT_FALSE(camera.frameListManager()->isListActive());
    EXPECT_EQ(camera.closeDevice(), E_OK);
    int32_t result = 0;
    getInt(camera, ParameterIdImageModeSize, 0, 0, &result);
    // After closing, the mode list is empty, which is a different answer from the "init was not
    // called" code given before init.
    EXPECT_EQ(result, E_IMAGE_MODE_NO_IMAGE_MODE);
}

TEST(AbstractCameraLifecycle, ReleaseDeletesTheObject)
{
    // Must be allocated with new, as release() deletes the object; a camera on the stack would be
    // destroyed twice.
    auto* camera = new ScriptedCamera(defaultScript());
    ASSERT_EQ(camera->init(), E_OK);
    EXPECT_EQ(camera->release(), E_OK); // the sanitizer build reports a leak or double free
}

// Target of the user pointer: counts the calls and keeps the last event address.
struct EventProbe
{
    int calls = 0;
    const CameraEvent* event = nullptr;
};

class EventCamera : public ScriptedCamera
{
public:
    using ScriptedCamera::ScriptedCamera;
    // Lets the test raise an event from outside, without a device.
    void fire(const CameraEvent* event) { reportDeviceEvent(event); }
};

TEST(AbstractCameraEvents, CallbackReceivesEventAndUserData)
{
    EventCamera camera(defaultScript());
    // The address serves as a token that can be recognised again. It does not point to a real
    // CameraEvent, so neither the callback nor the test may read through it.
    const CameraEvent* event = reinterpret_cast<const CameraEvent*>(&camera);
    camera.fire(event); // no callback stored: nothing happens
    EventProbe probe;
    ASSERT_EQ(camera.setEventCallback(
                  [](const CameraEvent* e, void* user) {
                      // The lambda captures nothing, which lets it convert to a plain function
                      // pointer; the probe arrives through the user pointer instead.
                      auto* p = static_cast<EventProbe*>(user);
                      ++p->calls;
                      p->event = e;
                  },
                  &probe),
              E_OK);
    camera.fire(event);
    // One call after two events: the event fired before the callback was stored is dropped, not
    // delivered later.
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.event, event);
}

// Gives each test its own initialised camera, an empty image and a frame record with known values.
class MetaDataFill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CameraScript script = defaultScript();
        // The changes go into the second mode, id 11 at index 1, and have to be made before the
        // camera is built from the script.
        script.modes[1].colourArrangement[0] = 3;
        script.modes[1].modeWord = 0x55;
        camera = std::make_unique<ScriptedCamera>(script);
        ASSERT_EQ(camera->init(), E_OK);
        // This is a copy, so the changes below reach fillImageMetaData but not the frame list of
        // the camera.
        frame = camera->frameListManager()->editedFrame(0);
        frame.roiWidth = 640;
        frame.roiHeight = 480;
        frame.gain = 2.5;
    }

    std::unique_ptr<ScriptedCamera> camera;
    FrameRecord frame{};
    InternImage image;
};

TEST_F(MetaDataFill, WithoutScannerKeepsTheFramesMode)
{
    const SImageModeParameter* mode = camera->imageModeParameter()->findImageMode(11);
    ASSERT_EQ(camera->fillImageMetaData(&image, &frame, mode), E_OK);
    const InternImageMetaData& meta = image.metaData();
    // The frame record still names mode 10, the one init selected, so the 11 comes from the mode
    // passed as argument.
    EXPECT_EQ(meta.imageModeId.value, 11);
    EXPECT_EQ(meta.acquisitionModeId.value, 11);
    EXPECT_EQ(meta.acquisitionModeIndex.value, 1);
    EXPECT_EQ(meta.colorArrangement[0].value, 3);
    // The script set entry 0 alone; an entry without a value is passed on as -1.
    EXPECT_EQ(meta.colorArrangement[1].value, -1);
    EXPECT_EQ(meta.modeWord.value, 0x55);
    EXPECT_EQ(meta.roiWidth.value, 640);
    EXPECT_EQ(meta.roiHeight.value, 480);
    EXPECT_TRUE(meta.gain.valid);
    EXPECT_DOUBLE_EQ(meta.gain.value, 2.5);
}

// Repetition count 0 means endless. One endless count, in the list or in the frame, is enough to
// mark the image as continuous: {0, 1} gives 1, while {3, 2} is finite and gives 0.
TEST_F(MetaDataFill, ContinuousFlagFollowsTheRepetitions)
{
    struct Case
    {
        int32_t listRepetitions;
        int32_t frameRepetitions;
        int32_t continuous;
    };
    const Case cases[] = {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1}, {3, 2, 0}};
    const SImageModeParameter* mode = camera->imageModeParameter()->findImageMode(10);
    for (const Case& c : cases) {
        // The list count goes through the parameter interface of the camera, the frame count
        // straight into the record, since the fill reads them from these two places.
        ASSERT_EQ(setInt(*camera, ParameterIdFrameFeaturesListRepetitions, c.listRepetitions),
                  E_OK);
        frame.repetitions = c.frameRepetitions;
        // A new image for each case, so that a flag left from the case before cannot pass for a
        // fresh one.
        InternImage fresh;
        ASSERT_EQ(camera->fillImageMetaData(&fresh, &frame, mode), E_OK);
        EXPECT_TRUE(fresh.metaData().kind.valid);
        EXPECT_EQ(fresh.metaData().kind.value, c.continuous)
            << c.listRepetitions << " " << c.frameRepetitions;
    }
}

// Reads the whole file. A file that cannot be opened gives an empty string, so the searches in the
// tests fail instead of crashing.
std::string readFile(const QString& path)
{
    std::ifstream in(path.toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The logger is shared by the whole library and not owned by it. Each test that sets one has to
// take it back before its local logger goes out of scope, or later errors would use a dangling
// pointer.
TEST(CameraClassErrorLog, WritesThroughTheLoggerTheLibraryWasGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("errors.log");
    {
        // Without a logger nothing is written and nothing fails.
        setCameraClassErrorLogger(nullptr);
        // The answer depends on the code alone: negative is a failure, with or without a logger,
        // while 0 and the warning 101 pass.
        EXPECT_FALSE(checkAndLogClassError(-2202, "cameras/common/imagemodeparameter", 7));
        EXPECT_TRUE(checkAndLogClassError(0, "cameras/common/imagemodeparameter", 7));
        EXPECT_TRUE(checkAndLogClassError(101, "cameras/common/imagemodeparameter", 7));
    }
    VexcamLogger logger;
    logger.open(VexcamLogger::ErrorChannel, path.toLocal8Bit().constData());
    setCameraClassErrorLogger(&logger);
    EXPECT_FALSE(checkAndLogClassError(-2202, "cameras/common/imagemodeparameter", 7));
    setCameraClassErrorLogger(nullptr);
    // Closing first makes sure the text has left the buffers before the file is read.
    logger.closeAll();
    const std::string text = readFile(path);
    EXPECT_NE(text.find("[Error] -2202 (E_IMAGE_MODE_NO_IMAGE_MODES) in file "
                        "cameras/common/imagemodeparameter:7"),
              std::string::npos)
        << text;
    // A single line: the failure reported while no logger was set has not been kept and written
    // later.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

// Here the test does not report the error itself; a failing init has to do it from inside the
// library.
TEST(CameraClassErrorLog, FrameworkFailuresNameTheirSourceFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("errors.log");
    VexcamLogger logger;
    logger.open(VexcamLogger::ErrorChannel, path.toLocal8Bit().constData());
    setCameraClassErrorLogger(&logger);
    CameraScript script = defaultScript();
    script.failFrameListManager = true;
    ScriptedCamera camera(script);
    EXPECT_EQ(camera.init(), E_ABSTRACT_CAMERA_ALLOC_FRAME_LIST_MGR);
    setCameraClassErrorLogger(nullptr);
    logger.closeAll();
    const std::string text = readFile(path);
    // The search text ends at the colon, so the line number may change when abstractcamera is
    // edited.
    EXPECT_NE(text.find("(E_ABSTRACT_CAMERA_ALLOC_FRAME_LIST_MGR) in file "
                        "cameras/common/abstractcamera:"),
              std::string::npos)
        << text;
}

} // namespace
