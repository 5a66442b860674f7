// Camera properties and camera parameters: features offered by the record, device access through
// the camera class, accessories, identification strings and service mode.

#include "testcameras.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// Builds an initialised camera whose device reports the given record; the other script values are
// the defaults.
std::unique_ptr<ScriptedCamera> cameraWith(const CameraPropertyRecord& properties)
{
    CameraScript script = defaultScript();
    script.properties = properties;
    auto camera = std::make_unique<ScriptedCamera>(script);
    // EXPECT instead of ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. After a failure the camera is still handed back.
    EXPECT_EQ(camera->init(), E_OK);
    return camera;
}

// A feature the record does not offer has no parameter at all, so a caller can ask hasParameter
// first instead of trying and interpreting an error.
TEST(CameraProperties, OnlyOfferedFeaturesAreParameters)
{
    CameraPropertyRecord record;
    record.hasCooling = true;
    record.hasTriggerInputPin = true;
    record.baseGain.set(2.5);
    auto camera = cameraWith(record);
    ParameterGroupSwitch* parameters = camera->parameters();
    EXPECT_TRUE(parameters->hasParameter(ParameterIdCameraFeaturesCameraBaseGain));
    EXPECT_TRUE(parameters->hasParameter(ParameterIdCameraFeaturesCooling));
    EXPECT_TRUE(parameters->hasParameter(ParameterIdCameraFeaturesTriggerInputPin));
    EXPECT_FALSE(parameters->hasParameter(ParameterIdCameraFeaturesVentilation));
    EXPECT_FALSE(parameters->hasParameter(ParameterIdCameraFeaturesBlackLines));
    EXPECT_FALSE(parameters->hasParameter(ParameterIdCameraFeaturesTriggerOutputPin));
    EXPECT_FALSE(parameters->hasParameter(ParameterIdCameraFeaturesZPosition));
    EXPECT_FALSE(parameters->hasParameter(ParameterIdCameraFeaturesIlluminationIntensity));
    double gain = 0;
    ASSERT_EQ(parameters->getDoubleParameter(ParameterIdCameraFeaturesCameraBaseGain, &gain, 0, 1,
                                             0),
              E_OK);
    EXPECT_DOUBLE_EQ(gain, 2.5);
    // The pin is offered but can only be read, hence an access error and not "not found".
    EXPECT_EQ(setInt(*camera, ParameterIdCameraFeaturesTriggerInputPin, 1), E_PARAMETER_SET_ACCESS);
}

// The base gain is the exception among the features: it is present even if the record leaves it
// unset, and then reads as the neutral factor 1.0.
TEST(CameraProperties, BaseGainWithoutValueIsOne)
{
    auto camera = cameraWith(CameraPropertyRecord{});
    double gain = 0;
    ASSERT_EQ(camera->parameters()->getDoubleParameter(ParameterIdCameraFeaturesCameraBaseGain,
                                                       &gain, 0, 1, 0),
              E_OK);
    EXPECT_DOUBLE_EQ(gain, 1.0);
}

// The range is 0 to 10 with both ends included. It is checked in front of the device, so a derived
// camera does not receive a value outside it.
TEST(CameraProperties, CoolingRangeIsChecked)
{
    CameraPropertyRecord record;
    record.hasCooling = true;
    record.hasBlackLines = true;
    auto camera = cameraWith(record);
    EXPECT_EQ(setInt(*camera, ParameterIdCameraFeaturesCooling, 11),
              E_CAMERA_PROPS_COOLING_VALUE_RANGE);
    EXPECT_EQ(setInt(*camera, ParameterIdCameraFeaturesCooling, -1),
              E_CAMERA_PROPS_COOLING_VALUE_RANGE);
    // Neither 11 nor -1 got as far as the device.
    EXPECT_TRUE(camera->deviceValues.empty());
    ASSERT_EQ(setInt(*camera, ParameterIdCameraFeaturesCooling, 10), E_OK);
    EXPECT_EQ(camera->deviceValues[ParameterIdCameraFeaturesCooling], 10);
    EXPECT_EQ(getInt(*camera, ParameterIdCameraFeaturesCooling), 10);
    // The last argument selects what is read: 0, the default, gives the current value, 1 the
    // minimum and 2 the maximum.
    EXPECT_EQ(getInt(*camera, ParameterIdCameraFeaturesCooling, 0, 1), 0);
    EXPECT_EQ(getInt(*camera, ParameterIdCameraFeaturesCooling, 0, 2), 10);
    ASSERT_EQ(setInt(*camera, ParameterIdCameraFeaturesBlackLines, 4), E_OK);
    EXPECT_EQ(getInt(*camera, ParameterIdCameraFeaturesBlackLines), 4);
}

// Input and output trigger modes are offered separately. One input mode makes both input ids
// appear, the one of the frame and the one of the image capture, while the six output ids stay
// unknown.
TEST(CameraProperties, TriggerInputOnlyOffersTheInputParameters)
{
    CameraPropertyRecord record;
    record.triggerInputModeCount = 1;
    auto camera = cameraWith(record);
    ParameterGroupSwitch* parameters = camera->parameters();
    EXPECT_TRUE(parameters->hasParameter(ParameterIdFrameFeaturesTriggerInputMode));
    EXPECT_TRUE(parameters->hasParameter(ParameterIdImageCaptureTriggerInputMode));
    for (uint32_t id :
         {ParameterIdFrameFeaturesTriggerOutputModeT1, ParameterIdFrameFeaturesTriggerOutputModeT2,
          ParameterIdFrameFeaturesTriggerOutputModeT3, ParameterIdImageCaptureTriggerOutputModeT1,
          ParameterIdImageCaptureTriggerOutputModeT2, ParameterIdImageCaptureTriggerOutputModeT3})
        EXPECT_FALSE(parameters->hasParameter(id)) << std::hex << id;
    int32_t count = 0;
    // A valid parameter of the camera, but from another group, so the camera properties refuse to
    // describe it.
    EXPECT_EQ(camera->getCameraSpec(ParameterIdImageCaptureExposureTimeUsec, nullptr, &count),
              E_CAMERA_PROPS_NOT_CAMERA_PROP);
}

// The focus position exists as a parameter only when the record carries a drive; reads, limits and
// writes then go to that drive.
TEST(CameraProperties, FocusDrive)
{
    CameraPropertyRecord record;
    auto camera = cameraWith(record);
    EXPECT_FALSE(camera->parameters()->hasParameter(ParameterIdCameraFeaturesZPosition));
    int32_t result = 0;
    getInt(*camera, ParameterIdCameraFeaturesZPosition, 0, 0, &result);
    EXPECT_EQ(result, E_PARAMETER_GET_NOT_FOUND);

    // Shared ownership: the test keeps its own reference, so it can look at the drive after the
    // camera has used it.
    auto drive = std::make_shared<TestZDrive>();
    record.zControl = drive;
    // The record is read during init, so a drive added later needs a new camera; the assignment
    // destroys the old one.
    camera = cameraWith(record);
    EXPECT_EQ(getInt(*camera, ParameterIdCameraFeaturesZPosition), 500);
    // The limits come from the drive as well. They are signed, so a negative position such as -20
    // below is valid.
    EXPECT_EQ(getInt(*camera, ParameterIdCameraFeaturesZPosition, 0, 1), -1000);
    EXPECT_EQ(getInt(*camera, ParameterIdCameraFeaturesZPosition, 0, 2), 1000);
    ASSERT_EQ(setInt(*camera, ParameterIdCameraFeaturesZPosition, -20), E_OK);
    EXPECT_EQ(drive->position, -20);
}

// The intensity is one parameter with an element for each channel. Calls name the first element
// and the number of elements, which together must stay within the channel count.
TEST(CameraProperties, IlluminationChannels)
{
    CameraPropertyRecord record;
    auto light = std::make_shared<TestIllumination>(3);
    light->intensities = {11, 22, 33};
    record.illumination = light;
    auto camera = cameraWith(record);
    int32_t type = 0;
    int32_t count = 0;
    ASSERT_EQ(camera->parameters()->getParameterSpec(ParameterIdCameraFeaturesIlluminationIntensity,
                                                     &type, nullptr, nullptr, &count, nullptr,
                                                     nullptr, nullptr),
              E_OK);
    // The element count follows the light source, which was created with 3 channels.
    EXPECT_EQ(count, 3);
    const int32_t one = 50;
    // Start 1, count 1: the middle channel changes and its neighbours keep 11 and 33.
    ASSERT_EQ(camera->parameters()->setIntParameter(ParameterIdCameraFeaturesIlluminationIntensity,
                                                    &one, 1, 1),
              E_OK);
    EXPECT_EQ(light->intensities, (std::vector<int32_t>{11, 50, 33}));
    const int32_t all[3] = {1, 2, 3};
    ASSERT_EQ(camera->parameters()->setIntParameter(ParameterIdCameraFeaturesIlluminationIntensity,
                                                    all, 0, 3),
              E_OK);
    EXPECT_EQ(light->intensities, (std::vector<int32_t>{1, 2, 3}));
    int32_t values[3];
    ASSERT_EQ(camera->parameters()->getIntParameter(ParameterIdCameraFeaturesIlluminationIntensity,
                                                    values, 0, 3, 2),
              E_OK);
    // Kind 2 asks for the maximum, which is 100 for the last channel too, whatever its current
    // intensity of 3.
    EXPECT_EQ(values[2], 100);
    // Start 1 plus count 3 would end at element 4 of 3, so the call is refused as a whole.
    EXPECT_EQ(camera->parameters()->setIntParameter(ParameterIdCameraFeaturesIlluminationIntensity,
                                                    all, 1, 3),
              E_PARAMETER_SET_DIMENSION);
}

// The record already says hasCooling when the read fails. Nothing from such a record may be used,
// so even the base gain, otherwise present without a value, stays unknown.
TEST(CameraProperties, FailedReadRegistersNothing)
{
    CameraScript script = defaultScript();
    script.properties.hasCooling = true;
    script.propertiesResult = -110010;
    ScriptedCamera camera(script);
    EXPECT_EQ(camera.init(), -110010);
    EXPECT_FALSE(camera.parameters()->hasParameter(ParameterIdCameraFeaturesCameraBaseGain));
    // The failure is also kept in the camera, where it can be asked for after init has returned.
    EXPECT_EQ(camera.cameraPropertiesInitResult(), -110010);
}

// The strings are held in the camera object and need no init. A string parameter such as the
// serial number appears once its text has been set.
TEST(CameraParameters, IdentificationStrings)
{
    ScriptedCamera camera(defaultScript());
    ASSERT_EQ(camera.setCameraString(CameraStringProductName, "Vexcam X1"), E_OK);
    char text[16];
    ASSERT_EQ(camera.parameters()->getStringParameter(ParameterIdGlobalSettingsCameraName, text,
                                                      sizeof text, 0),
              E_OK);
    EXPECT_STREQ(text, "Vexcam X1");
    // "Vexcam X1" has 9 characters and needs 10 bytes with the terminating zero, so length 9 is
    // refused rather than cut.
    EXPECT_EQ(camera.parameters()->getStringParameter(ParameterIdGlobalSettingsCameraName, text, 9,
                                                      0),
              E_ABSTRACT_CAM_PARAM_COPY_STRING_DST_SIZE);
    EXPECT_FALSE(camera.parameters()->hasParameter(ParameterIdGlobalSettingsCameraSerialNumber));
    ASSERT_EQ(camera.setCameraString(CameraStringSerialNumber, "SN42"), E_OK);
    // Setting the same kind again replaces the text; the read below has to give SN43.
    ASSERT_EQ(camera.setCameraString(CameraStringSerialNumber, "SN43"), E_OK);
    ASSERT_EQ(camera.parameters()->getStringParameter(ParameterIdGlobalSettingsCameraSerialNumber,
                                                      text, sizeof text, 0),
              E_OK);
    EXPECT_STREQ(text, "SN43");
    // An unknown kind is accepted without an error, so the result does not tell a caller whether
    // the text was kept.
    EXPECT_EQ(camera.setCameraString(5, "ignored"), E_OK);
    // Read-only name outside service mode.
    EXPECT_EQ(camera.parameters()->setStringParameter(ParameterIdGlobalSettingsCameraName, "n", 0),
              E_PARAMETER_SET_ACCESS);
    // The serial number has its own error code for a refused write, where the name uses the
    // general access error.
    EXPECT_EQ(camera.parameters()->setStringParameter(ParameterIdGlobalSettingsCameraSerialNumber,
                                                      "SN44", 0),
              E_ABSTRACT_CAM_SERIAL_WRITE_DENIED);
}

// Stands in for a camera that can store strings: writes are recorded in order, and reads return a
// text built from the kind, so a test can see which kind was asked for.
class WritingCamera : public ScriptedCamera
{
public:
    using ScriptedCamera::ScriptedCamera;
    int32_t setStringInCamera(int32_t kind, const char* text) override
    {
        // The pair holds a std::string, so the text is copied and the caller's pointer need not
        // stay valid.
        written.emplace_back(kind, text);
        return E_OK;
    }
    int32_t getStringFromCamera(int32_t kind, char* buffer, int32_t length) override
    {
        std::snprintf(buffer, static_cast<std::size_t>(length), "data%d", kind);
        return E_OK;
    }
    std::vector<std::pair<int32_t, std::string>> written;
};

// In service mode a write goes through the parameter interface to setStringInCamera of the derived
// class. Each parameter has to arrive under its own kind.
TEST(CameraParameters, ServiceModeWritesReachTheCamera)
{
    WritingCamera camera(defaultScript());
    camera.setCameraString(CameraStringBoardNumber, "B1");
    // The factory data are hidden until service mode is switched on, so this check has to come
    // first.
    EXPECT_FALSE(camera.parameters()->hasParameter(ParameterIdGlobalSettingsCameraFactoryData));
    camera.parameters()->enableServiceMode();
    ASSERT_EQ(camera.parameters()->setStringParameter(ParameterIdGlobalSettingsCameraName, "N", 0),
              E_OK);
    ASSERT_EQ(camera.parameters()->setStringParameter(ParameterIdGlobalSettingsCameraBoardNumber,
                                                      "B2", 0),
              E_OK);
    ASSERT_EQ(camera.parameters()->setStringParameter(ParameterIdGlobalSettingsCameraFactoryData,
                                                      "F", 0),
              E_OK);
    // Kinds 0, 3 and 6 stand for name, board number and factory data. B1 is not in the list, since
    // setCameraString changes the stored text without writing to the camera.
    const std::vector<std::pair<int32_t, std::string>> expected = {{0, "N"}, {3, "B2"}, {6, "F"}};
    EXPECT_EQ(camera.written, expected);
    char text[16];
    ASSERT_EQ(camera.parameters()->getStringParameter(ParameterIdGlobalSettingsCameraFactoryData,
                                                      text, sizeof text, 0),
              E_OK);
    // The text comes from getStringFromCamera with kind 6 and not from the "F" written before, so
    // the read does go to the camera.
    EXPECT_STREQ(text, "data6");
}

} // namespace
