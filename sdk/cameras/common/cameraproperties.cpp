/*
 * Registers the optional features of a camera as parameters and routes reads and writes of them to
 * the camera class or to its drive and illumination interfaces. init fills m_record through
 * readCameraProperties, and that record then decides which rows registerFeatures adds and which
 * trigger features go to the frame list manager. The static handlers receive the group as a
 * ParameterBase pointer, cast it back and work on the same record. init has to succeed before
 * getCameraSpec answers, because its result is kept in m_initResult and checked there.
 */
#include "cameras/common/cameraproperties.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/descriptorrows.h"
#include "cameras/common/framelists/framelistmanager.h"
#include "common/base/errorcodes.h"

#include <vector>

using namespace descriptorrows;

namespace {

// The cast is unchecked, so the handlers may only be registered on a CameraProperties object. They
// are static because a descriptor row holds plain function pointers, and this is how they get back
// to the object.
CameraProperties* propertyGroup(ParameterBase* group)
{
    return static_cast<CameraProperties*>(group);
}

// Hands the code back after logging, so that a failure can be logged and returned in one
// statement.
int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

// Has to be a macro: __LINE__ then gives the line of the failing statement rather than a line
// inside fail.
#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

// Used both for the minimum and maximum queries and for the check in setCooling, so the range
// reported and the range accepted stay the same. Both ends are allowed values.
constexpr int32_t kCoolingMinimum = 0;
constexpr int32_t kCoolingMaximum = 10;

} // namespace

// Until init has run, m_initResult holds the "not done" code, so an early getCameraSpec call fails
// instead of reporting an empty list of modes.
CameraProperties::CameraProperties(AbstractCamera* camera)
    : ParameterBase(camera), m_initResult(E_CAMERA_PROPS_INIT_NOT_DONE)
{}

CameraProperties::~CameraProperties() = default;

const char* CameraProperties::getClassName() const
{
    return "CameraProperties";
}

// Runs three steps, each only if the one before succeeded: read the record, register the features,
// register the trigger features. A null manager is refused before the record is touched.
int32_t CameraProperties::init(FrameListManager* frameListManager)
{
    int32_t result = E_OK;
    if (!frameListManager) {
        result = FAIL(E_CAMERA_PROPS_NULL_POINTER);
    } else {
        // Starts from the defaults, so a camera class need only fill in what it offers. This also
        // releases the illumination and drive pointers of an earlier record.
        m_record = CameraPropertyRecord{};
        result = readCameraProperties(m_record, 0);
        if (CLASS_CHECK(result))
            result = registerFeatures();
        // A plain comparison is enough here, since registerFeatures has already logged its failure
        // through FAIL.
        if (result >= 0)
            result = registerTriggerFeatures(frameListManager);
    }
    // Positive results are folded into E_OK; only negative ones are kept as failures.
    m_initResult = result < 0 ? result : E_OK;
    return m_initResult;
}

// Adds the rows that the record calls for, so it must run after readCameraProperties. Base gain is
// registered for every camera; the others depend on a flag or an interface pointer in the record.
int32_t CameraProperties::registerFeatures()
{
    static constexpr ParameterDescriptor kBaseGain =
        doubleRow<&getBaseGain>(ParameterIdCameraFeaturesCameraBaseGain, ReadOnly, 1, false, 0, 1);
    static constexpr ParameterDescriptor kCooling =
        intRow<&getCooling, &setCooling>(ParameterIdCameraFeaturesCooling, ReadWrite, 2, true, 0,
                                         1);
    static constexpr ParameterDescriptor kVentilation =
        boolRow<&getFromCamera, &setInCamera>(ParameterIdCameraFeaturesVentilation, ReadWrite, 2,
                                              false, 0, 1);
    static constexpr ParameterDescriptor kBlackLines =
        intRow<&getFromCamera, &setInCamera>(ParameterIdCameraFeaturesBlackLines, ReadWrite, 2,
                                             true, 0, 1);
    static constexpr ParameterDescriptor kTriggerOutputPin =
        boolRow<&getFromCamera, &setInCamera>(ParameterIdCameraFeaturesTriggerOutputPin, ReadWrite,
                                              2, false, 0, 1);
    static constexpr ParameterDescriptor kTriggerInputPin =
        boolRow<&getFromCamera>(ParameterIdCameraFeaturesTriggerInputPin, ReadOnly, 1, false, 0, 1);
    // The position goes to the drive interface and not through getIntParameterFromCamera, so a
    // camera class supplies zControl in the record instead of handling this id.
    static constexpr ParameterDescriptor kZPosition =
        intRow<&getZPosition, &setZPosition>(ParameterIdCameraFeaturesZPosition, ReadWrite, 2, true,
                                             0, 1);
    static constexpr ParameterDescriptor kIntensity =
        intRow<&getIntensity, &setIntensity>(ParameterIdCameraFeaturesIlluminationIntensity,
                                             ReadWrite, 2, true, 0, 1);

    // In registration order; an entry marked as needing a controller comes only with it.
    struct Entry
    {
        const ParameterDescriptor* descriptor;
        bool offered;
        bool needsController;
        bool hasController;
    };
    const CameraPropertyRecord& r = m_record;
    const Entry entries[] = {
        {&kBaseGain, true, false, false},
        {&kCooling, r.hasCooling, false, false},
        {&kVentilation, r.hasVentilation, false, false},
        {&kBlackLines, r.hasBlackLines, false, false},
        {&kTriggerOutputPin, r.hasTriggerOutputPin, false, false},
        {&kTriggerInputPin, r.hasTriggerInputPin, false, false},
        {&kZPosition, r.zControl != nullptr, true, r.zControl != nullptr},
    };
    for (const Entry& entry : entries) {
        if (!entry.offered)
            continue;
        if (entry.needsController && !entry.hasController)
            return FAIL(E_CAMERA_PROPS_NO_INTERFACE);
        addParameters(entry.descriptor, 1);
    }
    if (r.illumination) {
        // Having the interface is not enough: with zero or a negative number of channels no
        // intensity parameter is added.
        const int32_t channels = r.illumination->getChannelCount();
        if (channels > 0) {
            // The number of channels is known only at run time, so the constant row is copied and
            // its limit replaced. With 4 channels the limit becomes 4 instead of 1, and one
            // parameter covers them all as elements 0 to 3.
            ParameterDescriptor intensity = kIntensity;
            intensity.elementLimit = channels;
            addParameters(&intensity, 1);
        }
    }
    return E_OK;
}

// Collects the frame-level trigger features for which the record lists at least one mode, then
// registers them in a single call. A camera without trigger modes returns E_OK and the manager is
// not called.
int32_t CameraProperties::registerTriggerFeatures(FrameListManager* frameListManager)
{
    FrameFeatureIdList features;
    if (m_record.triggerInputModeCount > 0)
        features.push_back(ParameterIdFrameFeaturesTriggerInputMode);
    // The order must match triggerOutputs in the record, since the loop uses one index for both:
    // index 1 is T2 in each.
    static constexpr uint32_t kOutputFeatures[3] = {ParameterIdFrameFeaturesTriggerOutputModeT1,
                                                    ParameterIdFrameFeaturesTriggerOutputModeT2,
                                                    ParameterIdFrameFeaturesTriggerOutputModeT3};
    for (int i = 0; i < 3; ++i) {
        if (m_record.triggerOutputs[i].count > 0)
            features.push_back(kOutputFeatures[i]);
    }
    if (features.empty())
        return E_OK;
    const int32_t result = frameListManager->registerUserParameters(features);
    CLASS_CHECK(result);
    return result;
}

// Default for camera classes without such features. A class that sets hasCooling, hasVentilation,
// hasBlackLines or hasTriggerOutputPin in the record must override this, or the parameter is
// registered but writing it returns this code.
int32_t CameraProperties::setIntParameterInCamera(uint32_t /*id*/, int32_t /*value*/)
{
    return E_ABSTRACT_CAMERA_SET_INTPARAM_NOT_IMPL;
}

// Counterpart for reading. It is also needed for the trigger input pin, which has a getter but no
// setter.
int32_t CameraProperties::getIntParameterFromCamera(uint32_t /*id*/, int32_t /*query*/,
                                                    int32_t* /*values*/, int32_t /*first*/)
{
    return E_ABSTRACT_CAMERA_GET_INTPARAM_NOT_IMPL;
}

// Picks the mode list and its count from the record by id, limits the count to the array and lets
// fillIntParameterSpec produce the answer. The ids are those of image capture, so they are not
// among the rows registered here.
int32_t CameraProperties::getCameraSpec(uint32_t id, int32_t* values, int32_t* numValues)
{
    if (!CLASS_CHECK(m_initResult))
        return m_initResult;
    const int32_t* modes = nullptr;
    int32_t count = 0;
    switch (id) {
    case ParameterIdImageCaptureTriggerInputMode:
        modes = m_record.triggerInputModes;
        count = m_record.triggerInputModeCount;
        // The count comes from the camera class and may exceed the array. A count of 9 is cut to
        // 6, which keeps the reader inside triggerInputModes.
        if (count > CameraPropertyRecord::kMaxTriggerInputModes)
            count = CameraPropertyRecord::kMaxTriggerInputModes;
        break;
    case ParameterIdImageCaptureTriggerOutputModeT1:
    case ParameterIdImageCaptureTriggerOutputModeT2:
    case ParameterIdImageCaptureTriggerOutputModeT3: {
        // Relies on the three output ids being consecutive: T1 gives index 0 and T3 gives index 2.
        // The case labels keep other ids away from this subtraction.
        const CameraPropertyRecord::TriggerOutput& output =
            m_record.triggerOutputs[id - ParameterIdImageCaptureTriggerOutputModeT1];
        modes = output.modes;
        count = output.count;
        if (count > CameraPropertyRecord::kMaxTriggerOutputModes)
            count = CameraPropertyRecord::kMaxTriggerOutputModes;
        break;
    }
    default:
        return FAIL(E_CAMERA_PROPS_NOT_CAMERA_PROP);
    }
    // A negative count from the camera class is treated as an empty list.
    if (count < 0)
        count = 0;
    const int32_t result = fillIntParameterSpec(values, numValues, modes, count);
    CLASS_CHECK(result);
    return result;
}

// Answers from the record without asking the camera, so the value is the one read during init. A
// gain not marked valid is reported as 1.0.
int32_t CameraProperties::getBaseGain(ParameterBase* group, uint32_t /*id*/, double* values,
                                      int32_t /*start*/, int32_t /*count*/, int32_t /*query*/)
{
    const CameraPropertyRecord& record = propertyGroup(group)->m_record;
    values[0] = record.baseGain.valid ? record.baseGain.value : 1.0;
    return E_OK;
}

// Shared getter of the features that the camera class handles itself. It passes on the query, so
// the override has to tell a request for the current value from one for a limit.
int32_t CameraProperties::getFromCamera(ParameterBase* group, uint32_t id, int32_t* values,
                                        int32_t start, int32_t /*count*/, int32_t query)
{
    const int32_t result =
        propertyGroup(group)->getIntParameterFromCamera(id, query, values, start);
    CLASS_CHECK(result);
    return result;
}

// Writes the first value only, which fits the rows using it, as they have an element limit of 1.
int32_t CameraProperties::setInCamera(ParameterBase* group, uint32_t id, const int32_t* values,
                                      int32_t /*start*/, int32_t /*count*/)
{
    const int32_t result = propertyGroup(group)->setIntParameterInCamera(id, values[0]);
    CLASS_CHECK(result);
    return result;
}

// The limits are constants and are answered here, so the camera class is asked only for the
// current value.
int32_t CameraProperties::getCooling(ParameterBase* group, uint32_t id, int32_t* values,
                                     int32_t start, int32_t count, int32_t query)
{
    if (query == 1) {
        values[0] = kCoolingMinimum;
        return E_OK;
    }
    if (query == 2) {
        values[0] = kCoolingMaximum;
        return E_OK;
    }
    return getFromCamera(group, id, values, start, count, query);
}

int32_t CameraProperties::setCooling(ParameterBase* group, uint32_t id, const int32_t* values,
                                     int32_t start, int32_t count)
{
    // Checked before the camera class is called: 0 and 10 go through, while -1 and 11 are refused
    // and never reach it.
    if (values[0] < kCoolingMinimum || values[0] > kCoolingMaximum)
        return FAIL(E_CAMERA_PROPS_COOLING_VALUE_RANGE);
    return setInCamera(group, id, values, start, count);
}

// Queries 1 and 2 ask for the minimum and maximum, other queries for the current position.
int32_t CameraProperties::getZPosition(ParameterBase* group, uint32_t /*id*/, int32_t* values,
                                       int32_t /*start*/, int32_t /*count*/, int32_t query)
{
    ZControlIf* drive = propertyGroup(group)->m_record.zControl.get();
    if (!drive)
        return FAIL(E_CAMERA_PROPS_NO_INTERFACE);
    int32_t result = E_OK;
    if (query == 1 || query == 2) {
        int32_t range[2] = {0, 0};
        result = drive->getRange(&range[0], &range[1]);
        // Query 1 takes range[0], the minimum, and query 2 takes range[1], the maximum. On failure
        // the caller's value is left as it was.
        if (result >= 0)
            values[0] = range[query - 1];
    } else {
        result = drive->readPosition(&values[0]);
    }
    CLASS_CHECK(result);
    return result;
}

// No range check is made here; the position goes to the drive as given, and the drive's result is
// returned.
int32_t CameraProperties::setZPosition(ParameterBase* group, uint32_t /*id*/, const int32_t* values,
                                       int32_t /*start*/, int32_t /*count*/)
{
    ZControlIf* drive = propertyGroup(group)->m_record.zControl.get();
    if (!drive)
        return FAIL(E_CAMERA_PROPS_NO_INTERFACE);
    const int32_t result = drive->moveTo(values[0]);
    CLASS_CHECK(result);
    return result;
}

// The interface delivers complete lists, so all channels are read first and the requested part is
// copied out afterwards.
int32_t CameraProperties::getIntensity(ParameterBase* group, uint32_t /*id*/, int32_t* values,
                                       int32_t start, int32_t count, int32_t query)
{
    IlluminationIf* illumination = propertyGroup(group)->m_record.illumination.get();
    if (!illumination)
        return FAIL(E_CAMERA_PROPS_NO_INTERFACE);
    std::vector<int32_t> read;
    int32_t result = E_OK;
    if (query == 1 || query == 2) {
        std::vector<int32_t> minimum;
        std::vector<int32_t> maximum;
        result = illumination->getIntensityRange(minimum, maximum);
        read = query == 1 ? minimum : maximum;
    } else {
        result = illumination->readIntensities(read);
    }
    if (!CLASS_CHECK(result))
        return result;
    // Compared with the list actually returned, not with getChannelCount. With 4 values, start 2
    // and count 2 fit, while start 2 and count 3 need 5 and are refused before anything is copied.
    if (static_cast<std::size_t>(start) + static_cast<std::size_t>(count) > read.size())
        return FAIL(E_GENERAL_INVALID_PARAMETER);
    for (int32_t k = 0; k < count; ++k)
        values[k] = read[static_cast<std::size_t>(start + k)];
    return E_OK;
}

// writeIntensities is given a complete list. When all channels are supplied the read is skipped;
// otherwise the current values are read, changed in part and written back.
int32_t CameraProperties::setIntensity(ParameterBase* group, uint32_t /*id*/, const int32_t* values,
                                       int32_t start, int32_t count)
{
    IlluminationIf* illumination = propertyGroup(group)->m_record.illumination.get();
    if (!illumination)
        return FAIL(E_CAMERA_PROPS_NO_INTERFACE);
    const int32_t channels = illumination->getChannelCount();
    std::vector<int32_t> intensities;
    if (start == 0 && count == channels) {
        intensities.assign(values, values + count);
    } else {
        // Only some channels given: keep the others as the illumination has them.
        const int32_t result = illumination->readIntensities(intensities);
        if (!CLASS_CHECK(result))
            return result;
        if (static_cast<std::size_t>(start) + static_cast<std::size_t>(count) > intensities.size())
            return FAIL(E_GENERAL_INVALID_PARAMETER);
        // With 10, 20, 30, 40 read back, start 1 and the values 5 and 6, the list written is 10,
        // 5, 6, 40.
        for (int32_t k = 0; k < count; ++k)
            intensities[static_cast<std::size_t>(start + k)] = values[k];
    }
    const int32_t result = illumination->writeIntensities(intensities);
    CLASS_CHECK(result);
    return result;
}
