/*
 * Answers the camera framework's hooks from a CameraScript and a few in-memory fields, so tests
 * run without a device. Many hooks append their name to one log, calls, whose address the camera
 * also hands to its scanner and its frame-list manager; the entries of all three therefore stand
 * in the order in which the calls happened. Frame-list work goes through the manager made by
 * createFrameListManager, so initFrameList, starting, aborting and deliver need that manager to
 * exist first.
 */
#include "testcameras.h"

#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"

#include <cstring>

SImageModeParameter makeMode(int32_t id, int32_t width, int32_t height)
{
    SImageModeParameter mode;
    mode.id = id;
    // set() also raises the validity flag; filling the value alone would leave the size reported
    // as invalid.
    mode.resultWidth.set(width);
    mode.resultHeight.set(height);
    return mode;
}

int32_t TestIllumination::getIntensityRange(std::vector<int32_t>& minimum,
                                            std::vector<int32_t>& maximum)
{
    // Sized by intensities rather than by m_channels, so the range still matches after a write of
    // another length. Three channels give {0, 0, 0} and {100, 100, 100}.
    minimum.assign(intensities.size(), 0);
    maximum.assign(intensities.size(), 100);
    return E_OK;
}

int32_t TestIllumination::readIntensities(std::vector<int32_t>& values)
{
    values = intensities;
    return E_OK;
}

int32_t TestIllumination::writeIntensities(const std::vector<int32_t>& values)
{
    // The vector is replaced as a whole; neither its length nor the 0 to 100 range is checked
    // here.
    intensities = values;
    ++writes;
    return E_OK;
}

int32_t TestZDrive::getRange(int32_t* minimum, int32_t* maximum)
{
    *minimum = -1000;
    *maximum = 1000;
    return E_OK;
}

int32_t TestZDrive::readPosition(int32_t* value)
{
    *value = position;
    return E_OK;
}

int32_t TestZDrive::moveTo(int32_t value)
{
    // Stored as given, without limiting it to the range that getRange reports.
    position = value;
    return E_OK;
}

int32_t TestScanner::setUp()
{
    m_calls->push_back("scannerSetUp");
    // The call is logged in either case; the flag decides only whether the positions are cleared.
    if (calibrateOnSetUp)
        clearPositions();
    return E_OK;
}

int32_t TestScanner::writeCalibrationToCamera(const ScanCalibrationRecord& /*record*/)
{
    ++cameraWrites;
    return E_OK;
}

int32_t TestFactorySettings::setDefaults()
{
    return setFactoryString(FactoryStringFirmwareUpdateFile, "*.ldr");
}

int32_t TestCustomerSettings::writeSetting(int32_t kind, const char* text, int32_t length)
{
    // The text is taken up to its terminating null, so it must not be null. The length plays no
    // part in storing and is kept for the test to compare.
    stored[kind] = text;
    lastWriteLength = length;
    return E_OK;
}

int32_t TestCustomerSettings::readSetting(int32_t kind, char* buffer, int32_t* length)
{
    // operator[] adds an empty text for a kind that was not written yet, so reading such a kind
    // succeeds if there is room for the terminator.
    const std::string& text = stored[kind];
    // *length is the capacity on entry and must include the terminator: "abc" needs at least 4. It
    // is not updated with the size copied.
    if (!buffer || *length < static_cast<int32_t>(text.size() + 1))
        return E_GENERAL_INVALID_PARAMETER;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return E_OK;
}

int32_t TestUpdater::getStatus(void* outBuffer, int32_t* outSize)
{
    calls.push_back("getStatus");
    const int32_t status = 7;
    // memcpy puts no alignment demand on outBuffer, which must have room for the four bytes of
    // status.
    std::memcpy(outBuffer, &status, sizeof status);
    *outSize = sizeof status;
    return E_OK;
}

int32_t TestUpdater::getVersionInfo(const FirmwareVersionRequest* /*request*/,
                                    FirmwareVersionReply* reply, int32_t* /*outSize*/)
{
    calls.push_back("getVersionInfo");
    reply->count = 1;
    std::strcpy(reply->name, "Firmware");
    return E_OK;
}

int32_t TestUpdater::update(const FirmwareImageRequest* /*request*/)
{
    calls.push_back("update");
    return E_OK;
}

int32_t TestUpdater::updateComponent(const FirmwareImageRequest* /*request*/)
{
    calls.push_back("updateComponent");
    return E_OK;
}

int32_t RecordingFrameListManager::prepareFrames()
{
    m_calls->push_back("prepareFrames");
    return E_OK;
}

int32_t RecordingFrameListManager::applyChange(FrameRecord* /*current*/,
                                               const FrameRecord* /*edited*/,
                                               const PendingChange& change)
{
    // Logged before the result is looked at, so a refused change shows up in the log but not in
    // appliedChanges.
    m_calls->push_back("applyChange");
    if (applyChangeResult < 0)
        return applyChangeResult;
    appliedChanges.push_back(change);
    return E_OK;
}

// Mode 10 matches the sensor size and comes first, which makes it the mode of initFrameList's
// frame template; mode 11 halves both sides. liveFeatures stays empty, so a test that needs live
// features must add them.
CameraScript defaultScript()
{
    CameraScript script;
    script.modes.push_back(makeMode(10, 2000, 1500));
    script.modes.push_back(makeMode(11, 1000, 750));
    script.sensor.width = 2000;
    script.sensor.height = 1500;
    script.sensor.colorChannels = 4;
    script.sensor.pixelSizeX = 3.45;
    script.sensor.pixelSizeY = 3.45;
    script.sensor.bits = 12;
    std::strcpy(script.sensor.name, "TESTSN");
    script.features = {ParameterIdFrameFeaturesRoiStartX,  ParameterIdFrameFeaturesRoiStartY,
                       ParameterIdFrameFeaturesRoiWidth,   ParameterIdFrameFeaturesRoiHeight,
                       ParameterIdFrameFeaturesFrameRate,  ParameterIdFrameFeaturesPredelay,
                       ParameterIdFrameFeaturesTestPattern};
    return script;
}

ScriptedCamera::ScriptedCamera(CameraScript cameraScript, uint64_t context)
    : AbstractCamera(context), script(std::move(cameraScript))
{
    // Reads the member, as the constructor's parameter has been moved from. The scanner is created
    // only here, so changing withScanner later has no effect.
    if (script.withScanner)
        m_scanner = std::make_unique<TestScanner>(this, &calls);
}

ScriptedCamera::~ScriptedCamera() = default;

int32_t ScriptedCamera::release()
{
    // The camera must have been created with new, and nothing may touch it after this call.
    delete this;
    return E_OK;
}

int32_t ScriptedCamera::closeDevice()
{
    calls.push_back("closeDevice");
    // The result of resetting the modes is what the caller gets; the manager is switched off even
    // if the reset failed. The null test covers a camera whose manager could not be created.
    const int32_t result = resetImageModes();
    if (frameListManager())
        frameListManager()->setControlActive(0);
    return result;
}

int32_t ScriptedCamera::getDefaultParameterSet(const char** text, int32_t* length)
{
    // Static, because the caller keeps a pointer to it after the return. sizeof counts the
    // terminator, so the length is 8: seven characters and the null.
    static const char kSet[] = "[1000]\n";
    *text = kSet;
    *length = sizeof kSet;
    return E_OK;
}

FrameListManager* ScriptedCamera::createFrameListManager()
{
    calls.push_back("createFrameListManager");
    // A null return plays a failed creation; the attempt is already in the log by then.
    if (script.failFrameListManager)
        return nullptr;
    return new RecordingFrameListManager(this, &calls);
}

int32_t ScriptedCamera::openDevice()
{
    calls.push_back("openDevice");
    // The warning is set independently of openResult, so a script can combine it with a failing
    // open. Zero means no warning.
    if (script.openWarning)
        setOpenCameraWarning(script.openWarning);
    return script.openResult;
}

int32_t ScriptedCamera::initFrameList()
{
    calls.push_back("initFrameList");
    // A local record: setup merely points to it, so the pointer is good only until this method
    // returns.
    FrameRecord frameTemplate{};
    // The first scripted mode is the default of the frames; a script without modes gives mode 0.
    frameTemplate.imageMode = script.modes.empty() ? 0 : script.modes[0].id;
    frameTemplate.repetitions = 1;
    frameTemplate.active = 1;
    frameTemplate.exposureUs = 2000;
    frameTemplate.gain = 1.5;
    frameTemplate.frameRate = 25.0;
    FrameListSetup setup;
    setup.frameCount = script.frameCount;
    setup.frameTemplate = &frameTemplate;
    if (script.withMinMax) {
        setup.minimum = &script.minimum;
        setup.maximum = &script.maximum;
    }
    setup.featureIds = script.features;
    setup.minimumRoiWidth = script.minimumRoiWidth;
    setup.minimumRoiHeight = script.minimumRoiHeight;
    // The list must be set up before live features are assigned and control is activated; a
    // negative code stops here and leaves both undone.
    int32_t result = userManager()->setFrameList(setup);
    if (result < 0)
        return result;
    frameListManager()->setFeatureIds(script.liveFeatures);
    return frameListManager()->setControlActive(1);
}

FactorySettingsManager* ScriptedCamera::createFactorySettings()
{
    calls.push_back("createFactorySettings");
    if (script.failFactorySettings)
        return nullptr;
    auto* settings = new TestFactorySettings(this);
    settings->setDefaults();
    return settings;
}

int32_t ScriptedCamera::startAcquisitionInCamera()
{
    calls.push_back("startAcquisitionInCamera");
    // The frame list starts first, and the scan follows only if that succeeded. The returned code
    // is the frame list's; that of startScan is not passed on.
    const int32_t result = frameListManager()->startFrameList();
    if (result >= 0 && m_scanner)
        m_scanner->startScan();
    return result;
}

int32_t ScriptedCamera::abortAcquisitionInCamera(int32_t /*reason*/)
{
    calls.push_back("abortAcquisitionInCamera");
    // The reverse of starting: the scan is aborted before the frame list stops.
    if (m_scanner)
        m_scanner->abortScan();
    return frameListManager()->stopFrameList();
}

int32_t ScriptedCamera::applyCurrentFrame()
{
    calls.push_back("applyCurrentFrame");
    return E_OK;
}

Scanner* ScriptedCamera::getScanner()
{
    return m_scanner.get();
}

int32_t ScriptedCamera::readImageModes(ImageModeList& modes, int32_t& shadingIndex)
{
    calls.push_back("readImageModes");
    // The outputs are filled even when readModesResult is an error, so a test can check that the
    // caller goes by the code. The other two read hooks work the same way.
    modes = script.modes;
    shadingIndex = script.shadingIndex;
    return script.readModesResult;
}

int32_t ScriptedCamera::readSensorData(SensorData& sensor)
{
    calls.push_back("readSensorData");
    sensor = script.sensor;
    return script.sensorResult;
}

int32_t ScriptedCamera::readCameraProperties(CameraPropertyRecord& record, int32_t /*flags*/)
{
    calls.push_back("readCameraProperties");
    record = script.properties;
    return script.propertiesResult;
}

int32_t ScriptedCamera::setIntParameterInCamera(uint32_t id, int32_t value)
{
    deviceValues[id] = value;
    return E_OK;
}

int32_t ScriptedCamera::getIntParameterFromCamera(uint32_t id, int32_t /*query*/, int32_t* values,
                                                  int32_t /*first*/)
{
    // find() instead of operator[] keeps a read from adding an entry to deviceValues. An id that
    // was not written reads as 0, and values[0] is the one element filled, whatever first says.
    const auto found = deviceValues.find(id);
    values[0] = found == deviceValues.end() ? 0 : found->second;
    return E_OK;
}

int32_t ScriptedCamera::deliver(InternImage& image)
{
    const SImageModeParameter* mode = nullptr;
    const FrameRecord* frame = nullptr;
    // The manager supplies both pointers, which fillImageMetaData then turns into metadata. The
    // scan position comes last, because it goes into the metadata just filled. The first negative
    // code ends the delivery.
    int32_t result = frameListManager()->frameListControlGetCurrentImageMode(&mode, &frame);
    if (result < 0)
        return result;
    result = fillImageMetaData(&image, frame, mode);
    if (result >= 0 && m_scanner)
        result = m_scanner->getNextScanPosition(&image.metaData());
    return result;
}

RecordingFrameListManager* ScriptedCamera::recordingManager()
{
    // The unchecked cast holds because createFrameListManager returns this type or null, and null
    // stays null. An override that creates another manager type would break it.
    return static_cast<RecordingFrameListManager*>(frameListManager());
}

FrameListManagerUserParameter* ScriptedCamera::userManager()
{
    return static_cast<FrameListManagerUserParameter*>(frameListManager());
}

int32_t MinimalCamera::release()
{
    delete this;
    return E_OK;
}

int32_t MinimalCamera::getDefaultParameterSet(const char** text, int32_t* length)
{
    *text = "";
    *length = 1;
    return E_OK;
}

int32_t getInt(AbstractCamera& camera, uint32_t id, int32_t start, int32_t query, int32_t* result)
{
    // A marker for "not written": if the call fails without storing anything, the test sees -999
    // instead of a plausible value.
    int32_t value = -999;
    const int32_t code = camera.parameters()->getIntParameter(id, &value, start, 1, query);
    if (result)
        *result = code;
    return value;
}

int32_t setInt(AbstractCamera& camera, uint32_t id, int32_t value, int32_t start)
{
    return camera.parameters()->setIntParameter(id, &value, start, 1);
}
