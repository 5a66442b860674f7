/*
 * Serves a camera's identification strings and its open-camera warning as parameters. The
 * constructor registers the read-only name and the warning, setCameraString stores texts and adds
 * the serial and board number parameters once they have been given, and enableServiceMode adds the
 * writable rows. Name, serial and board number are read from the stored members, while factory
 * data and all parameter writes go through the virtual getStringFromCamera and setStringInCamera,
 * which a camera class can override to reach its device. A parameter write does not touch the
 * stored members itself; they change only through setCameraString.
 */
#include "cameras/common/abstractcameraparameter.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/descriptorrows.h"
#include "common/base/errorcodes.h"

#include <cstring>
#include <new>

using namespace descriptorrows;

namespace {

// The cast is unchecked: group must be the ParameterBase part of an AbstractCameraParameter, as it
// is for rows this class registers on itself.
AbstractCameraParameter* parameterGroup(ParameterBase* group)
{
    return static_cast<AbstractCameraParameter*>(group);
}

int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

// A macro, so that __LINE__ names the failing return and not a line inside fail.
#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

// Copies text with its terminator; -4002 when the buffer is shorter than that.
int32_t copyString(const std::string& text, char* buffer, int32_t length)
{
    // The sign test must precede the cast, since a negative length would turn into a huge size and
    // pass. A name of 5 characters needs a length of at least 6.
    if (!buffer || length < 0 || static_cast<std::size_t>(length) < text.size() + 1)
        return FAIL(E_ABSTRACT_CAM_PARAM_COPY_STRING_DST_SIZE);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return E_OK;
}

} // namespace

AbstractCameraParameter::AbstractCameraParameter(AbstractCamera* camera) : ParameterBase(camera)
{
    static constexpr ParameterDescriptor kRows[] = {
        stringRow<&getString>(ParameterIdGlobalSettingsCameraName, ReadOnly, 1, false, 0, 1),
        intRow<&getWarning>(ParameterIdGlobalSettingsOpenCameraWarning, ReadOnly, 1, false, 0, 1),
    };
    addParameters(kRows, sizeof kRows / sizeof kRows[0]);
}

AbstractCameraParameter::~AbstractCameraParameter() = default;

const char* AbstractCameraParameter::getClassName() const
{
    return "AbstractCameraParameter";
}

int32_t AbstractCameraParameter::enableServiceMode()
{
    static constexpr ParameterDescriptor kServiceRows[] = {
        stringRow<&getString, &setString>(ParameterIdGlobalSettingsCameraName, ReadWrite, 1, false,
                                          0, 1),
        stringRow<&getString, &setString>(ParameterIdGlobalSettingsCameraFactoryData, ReadWrite, 1,
                                          false, 0, 1),
    };
    // The flag keeps repeated calls from adding the rows again, while the base class step below
    // runs on every call.
    if (!m_serviceRegistered) {
        addParameters(kServiceRows, sizeof kServiceRows / sizeof kServiceRows[0]);
        m_serviceRegistered = true;
    }
    return ParameterBase::enableServiceMode();
}

int32_t AbstractCameraParameter::setCameraString(int32_t kind, const char* text)
{
    static constexpr ParameterDescriptor kSerial =
        stringRow<&getString, &setString>(ParameterIdGlobalSettingsCameraSerialNumber, ReadWrite, 1,
                                          false, 0, 1);
    static constexpr ParameterDescriptor kBoard =
        stringRow<&getString, &setString>(ParameterIdGlobalSettingsCameraBoardNumber, ReadWrite, 1,
                                          false, 0, 1);
    std::string* member = nullptr;
    switch (kind) {
    case CameraStringProductName:
        member = &m_cameraName;
        break;
    case CameraStringSerialNumber:
        member = &m_serialNumber;
        break;
    case CameraStringBoardNumber:
        member = &m_boardNumber;
        break;
    default:
        // Sensor name (1) and factory data (6) end here with success and nothing stored; factory
        // data is fetched through getStringFromCamera on each read.
        return E_OK;
    }
    try {
        // A null text is stored as an empty string. If memory runs out, the exception becomes an
        // error code and the previous text stays.
        member->assign(text ? text : "");
    } catch (const std::bad_alloc&) {
        return FAIL(E_PARAMETER_BASE_ALLOC_MEMBER_STRING);
    }
    // Registration follows the successful assignment, so a parameter never appears before its text
    // is stored. Later calls for the same kind only replace the text.
    if (kind == CameraStringSerialNumber && !m_serialRegistered) {
        addParameters(&kSerial, 1);
        m_serialRegistered = true;
    } else if (kind == CameraStringBoardNumber && !m_boardRegistered) {
        addParameters(&kBoard, 1);
        m_boardRegistered = true;
    }
    return E_OK;
}

// Default for camera classes that cannot write strings: every kind is refused, and setString logs
// the code and passes it on.
int32_t AbstractCameraParameter::setStringInCamera(int32_t /*kind*/, const char* /*text*/)
{
    return E_ABSTRACT_CAM_PARAM_SET_NAME_NOT_IMPLEMENTED;
}

int32_t AbstractCameraParameter::getStringFromCamera(int32_t /*kind*/, char* /*buffer*/,
                                                     int32_t /*length*/)
{
    return E_ABSTRACT_CAM_PARAM_SET_NAME_NOT_IMPLEMENTED;
}

int32_t AbstractCameraParameter::getString(ParameterBase* group, uint32_t id, char* buffer,
                                           int32_t length, int32_t /*start*/)
{
    AbstractCameraParameter* self = parameterGroup(group);
    switch (id) {
    case ParameterIdGlobalSettingsCameraName:
        return copyString(self->m_cameraName, buffer, length);
    case ParameterIdGlobalSettingsCameraSerialNumber:
        return copyString(self->m_serialNumber, buffer, length);
    case ParameterIdGlobalSettingsCameraBoardNumber:
        return copyString(self->m_boardNumber, buffer, length);
    // Every id other than the three above is read as factory data, so another string parameter
    // using this getter needs its own case.
    default: {
        const int32_t result = self->getStringFromCamera(CameraStringFactoryData, buffer, length);
        CLASS_CHECK(result);
        return result;
    }
    }
}

// Translates the parameter id into a string kind and leaves the write to the camera class. The
// name and factory data need no service mode test here, because this setter is attached to them
// only in the rows enableServiceMode adds.
int32_t AbstractCameraParameter::setString(ParameterBase* group, uint32_t id, const char* text,
                                           int32_t /*start*/)
{
    AbstractCameraParameter* self = parameterGroup(group);
    if (!text)
        return FAIL(E_GENERAL_POINTER_ZERO);
    // The camera name has no case of its own and is what remains when no other id matches.
    int32_t kind = CameraStringProductName;
    switch (id) {
    case ParameterIdGlobalSettingsCameraSerialNumber:
    case ParameterIdGlobalSettingsCameraBoardNumber:
        // Serial and board number are registered as ReadWrite outside service mode too, so this
        // test is what refuses the write there.
        if (!self->isServiceMode())
            return FAIL(E_ABSTRACT_CAM_SERIAL_WRITE_DENIED);
        kind = id == ParameterIdGlobalSettingsCameraSerialNumber ? CameraStringSerialNumber
                                                                 : CameraStringBoardNumber;
        break;
    case ParameterIdGlobalSettingsCameraFactoryData:
        kind = CameraStringFactoryData;
        break;
    default:
        break;
    }
    const int32_t result = self->setStringInCamera(kind, text);
    CLASS_CHECK(result);
    return result;
}

int32_t AbstractCameraParameter::getWarning(ParameterBase* group, uint32_t /*id*/, int32_t* values,
                                            int32_t /*start*/, int32_t /*count*/, int32_t /*query*/)
{
    // Writes a single value whatever start, count and query hold, so values needs room for one
    // element.
    values[0] = parameterGroup(group)->m_openCameraWarning;
    return E_OK;
}
