#pragma once

// Test-only camera-class parts: a scripted camera class whose hooks record their calls and
// answer from a script, an illumination with n channels, a focus drive, a scanner, an updater,
// factory and customer settings.

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/customersettings/customersettings.h"
#include "cameras/common/factorysettings.h"
#include "cameras/common/firmwareupdatebase.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"
#include "cameras/common/scanner/scanner.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// A mode of the given result size; both sizes valid, everything else at its defaults.
SImageModeParameter makeMode(int32_t id, int32_t width, int32_t height);

// Starts with an intensity of 10 per channel. The channel count is fixed at construction, while
// the intensities can be replaced, also by a vector of another length.
class TestIllumination : public IlluminationIf
{
public:
    // channels must not be negative: the cast to size_t would turn -1 into a huge size and the
    // vector would throw.
    explicit TestIllumination(int32_t channels)
        : intensities(static_cast<std::size_t>(channels), 10), m_channels(channels)
    {}
    int32_t getChannelCount() override { return m_channels; }
    int32_t getIntensityRange(std::vector<int32_t>& minimum,
                              std::vector<int32_t>& maximum) override;
    int32_t readIntensities(std::vector<int32_t>& values) override;
    int32_t writeIntensities(const std::vector<int32_t>& values) override;

    std::vector<int32_t> intensities;
    // Counts calls of writeIntensities, so a test can tell a repeated write of equal values from
    // no write.
    int32_t writes = 0;

private:
    int32_t m_channels;
};

// Holds its position in a field and moves at once, so a read right after moveTo gives the new
// value.
class TestZDrive : public ZControlIf
{
public:
    int32_t getRange(int32_t* minimum, int32_t* maximum) override;
    int32_t readPosition(int32_t* value) override;
    int32_t moveTo(int32_t value) override;

    int32_t position = 500;
};

// Replaces the two device-facing steps of Scanner: setUp is logged, while calibration writes are
// just counted.
class TestScanner : public Scanner
{
public:
    TestScanner(AbstractCamera* camera, CallLog* calls) : Scanner(camera), m_calls(calls) {}
    int32_t setUp() override;
    int32_t writeCalibrationToCamera(const ScanCalibrationRecord& record) override;

    // Set to false before setUp to keep it from clearing the positions.
    bool calibrateOnSetUp = true;
    int32_t cameraWrites = 0;

private:
    // Not owned; the log must outlive the scanner. In ScriptedCamera it does, as m_scanner is
    // declared after calls and so is destroyed before it.
    CallLog* m_calls;
};

class TestFactorySettings : public FactorySettings
{
public:
    using FactorySettings::FactorySettings;
    int32_t setDefaults() override;
};

// Keeps texts in a map by kind, so what writeSetting stored can be read back through readSetting
// or inspected directly.
class TestCustomerSettings : public CustomerSettings
{
public:
    using CustomerSettings::CustomerSettings;
    int32_t writeSetting(int32_t kind, const char* text, int32_t length) override;
    int32_t readSetting(int32_t kind, char* buffer, int32_t* length) override;

    std::map<int32_t, std::string> stored;
    // Stays -1 until the first write, which tells "not called" from a length of 0.
    int32_t lastWriteLength = -1;
};

// Answers with fixed data and logs the name of each call, so a test can check which requests an
// update sequence sends and in what order.
class TestUpdater : public FirmwareUpdateBase
{
public:
    using FirmwareUpdateBase::FirmwareUpdateBase;
    int32_t getStatus(void* outBuffer, int32_t* outSize) override;
    int32_t getVersionInfo(const FirmwareVersionRequest* request, FirmwareVersionReply* reply,
                           int32_t* outSize) override;
    int32_t update(const FirmwareImageRequest* request) override;
    int32_t updateComponent(const FirmwareImageRequest* request) override;

    CallLog calls;
};

// Frame-list manager of the scripted camera: records the device hooks.
class RecordingFrameListManager : public FrameListManagerUserParameter
{
public:
    RecordingFrameListManager(AbstractCamera* camera, CallLog* calls)
        : FrameListManagerUserParameter(camera), m_calls(calls)
    {}
    int32_t prepareFrames() override;
    int32_t applyChange(FrameRecord* current, const FrameRecord* edited,
                        const PendingChange& change) override;

    // Changes accepted by applyChange, in call order; refused ones are left out.
    std::vector<PendingChange> appliedChanges;
    // A negative value makes applyChange refuse with that code; zero and positive values both lead
    // to E_OK.
    int32_t applyChangeResult = 0;

private:
    // Points to the camera's log, which this manager does not own.
    CallLog* m_calls;
};

// What the scripted camera answers.
struct CameraScript
{
    // The order matters: the first mode becomes the mode of the frame template.
    ImageModeList modes;
    int32_t shadingIndex = -1;
    // This and the other result fields are returned unchanged by their hooks, so a negative code
    // scripts a failure at that step.
    int32_t readModesResult = 0;
    SensorData sensor{};
    int32_t sensorResult = 0;
    CameraPropertyRecord properties;
    int32_t propertiesResult = 0;
    int32_t openResult = 0;
    int32_t openWarning = 0;
    // Makes the matching create hook return null, to test how the camera copes without that
    // object.
    bool failFrameListManager = false;
    bool failFactorySettings = false;
    bool withScanner = false;
    int32_t frameCount = 4;
    // When false, minimum and maximum below are not passed on and the frame-list setup keeps its
    // own defaults for them.
    bool withMinMax = false;
    FrameRecord minimum{};
    FrameRecord maximum{};
    FrameFeatureIdList features;
    // Assigned to the manager after the list is set up, separately from features, which is part of
    // the setup itself.
    FrameFeatureIdList liveFeatures;
    int32_t minimumRoiWidth = 0;
    int32_t minimumRoiHeight = 0;
};

// The default script: a 2000 x 1500 mode (id 10), a 1000 x 750 mode (id 11), a 4 x 4 frame list.
CameraScript defaultScript();

// One object serves as device and probe: hooks read script at call time, so a test may change an
// answer between two calls. Whether there is a scanner is settled in the constructor.
class ScriptedCamera : public AbstractCamera
{
public:
    explicit ScriptedCamera(CameraScript script, uint64_t context = 0x1234);
    ~ScriptedCamera() override;

    int32_t release() override;
    int32_t closeDevice() override;
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    FrameListManager* createFrameListManager() override;
    int32_t openDevice() override;
    int32_t initFrameList() override;
    FactorySettingsManager* createFactorySettings() override;
    int32_t startAcquisitionInCamera() override;
    int32_t abortAcquisitionInCamera(int32_t reason) override;
    int32_t applyCurrentFrame() override;
    Scanner* getScanner() override;

    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override;
    int32_t readSensorData(SensorData& sensor) override;
    int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) override;
    int32_t setIntParameterInCamera(uint32_t id, int32_t value) override;
    int32_t getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values,
                                      int32_t first) override;

    // One delivered image: the frame list's current frame into the image's metadata.
    int32_t deliver(InternImage& image);

    CameraScript script;
    CallLog calls;
    // Last value written per parameter id. A test can also fill it beforehand to play a value
    // already in the device.
    std::map<uint32_t, int32_t> deviceValues;
    // Gives the concrete type, so tests reach cameraWrites and calibrateOnSetUp; null without a
    // scanner.
    TestScanner* scanner() { return m_scanner.get(); }
    RecordingFrameListManager* recordingManager();
    FrameListManagerUserParameter* userManager();

private:
    // Owned here; getScanner and scanner() lend the raw pointer.
    std::unique_ptr<TestScanner> m_scanner;
};

// A camera class that supplies only the pure hooks: the defaults of the base stay visible.
class MinimalCamera : public AbstractCamera
{
public:
    // Hooks that are not overridden here run the base's code, so adding an override would hide a
    // default from the tests.
    MinimalCamera() : AbstractCamera(0) {}
    int32_t release() override;
    int32_t closeDevice() override { return 0; }
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override;
    int32_t openDevice() override { return 0; }
    int32_t initFrameList() override { return 0; }
    // Null means this camera has no factory settings, the same answer a ScriptedCamera gives with
    // failFactorySettings.
    FactorySettingsManager* createFactorySettings() override { return nullptr; }
    int32_t startAcquisitionInCamera() override { return 0; }
    int32_t abortAcquisitionInCamera(int32_t) override { return 0; }
    int32_t readImageModes(ImageModeList&, int32_t&) override { return 0; }
    int32_t readSensorData(SensorData&) override { return 0; }
    int32_t readCameraProperties(CameraPropertyRecord&, int32_t) override { return 0; }
};

// Integer and double parameter shortcuts through the camera's switch.
int32_t getInt(AbstractCamera& camera, uint32_t id, int32_t start = 0, int32_t query = 0,
               int32_t* result = nullptr);
// Returns the code itself, unlike getInt, which returns the value and passes the code through its
// optional pointer.
int32_t setInt(AbstractCamera& camera, uint32_t id, int32_t value, int32_t start = 0);
