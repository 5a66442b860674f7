/*
 * Serves a sensor record, read once by the camera class, through static handlers registered as
 * parameter rows. The constructor registers the read-only rows, and enableServiceMode adds the
 * name row. initSensor has to run before values can be read: it fills m_sensor and keeps the
 * outcome in m_initResult, which the handlers test first and return on failure. Until then they
 * answer E_SENSOR_PARAM_INIT_NOT_DONE.
 */
#include "cameras/common/sensorparameter.h"

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/descriptorrows.h"
#include "common/base/errorcodes.h"

#include <cstring>

using namespace descriptorrows;

namespace {

// The cast is unchecked. It holds because the handlers are private and registered only by this
// class for its own group.
SensorParameter* sensorGroup(ParameterBase* group)
{
    return static_cast<SensorParameter*>(group);
}

} // namespace

SensorParameter::SensorParameter(AbstractCamera* camera)
    : ParameterBase(camera), m_initResult(E_SENSOR_PARAM_INIT_NOT_DONE)
{
    // Declared inside the constructor, where the rows can name the private static handlers as
    // template arguments.
    static constexpr ParameterDescriptor kRows[] = {
        intRow<&getInt>(ParameterIdSensorSize, ReadOnly, 1, false, 0, 2),
        intRow<&getInt>(ParameterIdSensorColorChannels, ReadOnly, 1, false, 0, 1),
        intRow<&getInt>(ParameterIdSensorRedOffset, ReadOnly, 1, false, 0, 1),
        doubleRow<&getDouble>(ParameterIdSensorPixelSizeUm, ReadOnly, 1, false, 0, 2),
        intRow<&getInt>(ParameterIdSensorNumberOfBits, ReadOnly, 1, false, 0, 1),
        intRow<&getInt, nullptr, &frequencySpec>(ParameterIdSensorFrequenciesMHz, ReadOnly, 3,
                                                 false, 0, 1),
    };
    addParameters(kRows, sizeof kRows / sizeof kRows[0]);
}

SensorParameter::~SensorParameter() = default;

const char* SensorParameter::getClassName() const
{
    return "SensorParameter";
}

int32_t SensorParameter::enableServiceMode()
{
    static constexpr ParameterDescriptor kNameRow[] = {
        stringRow<&getName, &setName>(ParameterIdSensorName, ReadWrite, 1, false, 0, 1),
    };
    // The flag keeps repeated calls from adding the name row twice; the base class is still called
    // each time.
    if (!m_nameRegistered) {
        addParameters(kNameRow, 1);
        m_nameRegistered = true;
    }
    return ParameterBase::enableServiceMode();
}

int32_t SensorParameter::initSensor()
{
    // Cleared first, so a repeated call leaves no values of an earlier read in fields the camera
    // class does not fill.
    m_sensor = SensorData{};
    m_initResult = readSensorData(m_sensor);
    // The record comes from the camera class: keep the name terminated and the count in range.
    m_sensor.name[SensorData::kNameLength - 1] = '\0';
    // These limits are applied even when the read failed. A count of 12 becomes 8, so
    // frequencySpec never passes on more entries than the array holds.
    if (m_sensor.frequencyCount < 0)
        m_sensor.frequencyCount = 0;
    if (m_sensor.frequencyCount > SensorData::kMaxFrequencies)
        m_sensor.frequencyCount = SensorData::kMaxFrequencies;
    CLASS_CHECK(m_initResult);
    return m_initResult;
}

// The base class has no way to write the name; a camera class that can do so overrides this.
int32_t SensorParameter::setSensorName(int32_t /*kind*/, const char* /*text*/)
{
    return E_SENSOR_PARAM_SET_NAME_NOT_IMPLEMENTED;
}

int32_t SensorParameter::getInt(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                                int32_t count, int32_t /*query*/)
{
    SensorParameter* self = sensorGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    const SensorData& sensor = self->m_sensor;
    // Single-value parameters use entry 0 only. For the sensor size, start 1 with count 1 returns
    // just the height; start + count must not exceed 2.
    int32_t all[2] = {0, 0};
    switch (id) {
    case ParameterIdSensorSize:
        all[0] = sensor.width;
        all[1] = sensor.height;
        break;
    case ParameterIdSensorColorChannels:
        all[0] = sensor.colorChannels;
        break;
    case ParameterIdSensorRedOffset:
        all[0] = sensor.redOffset;
        break;
    case ParameterIdSensorNumberOfBits:
        all[0] = sensor.bits;
        break;
    case ParameterIdSensorFrequenciesMHz:
        // Reading gives the first listed frequency, or 0 for an empty list; the whole list is
        // available through frequencySpec.
        all[0] = sensor.frequencyCount > 0 ? sensor.frequencies[0] : 0;
        break;
    default:
        CLASS_CHECK(E_SENSOR_PARAM_INVALID_INT_PARAMETER);
        return E_SENSOR_PARAM_INVALID_INT_PARAMETER;
    }
    for (int32_t k = 0; k < count; ++k)
        values[k] = all[start + k];
    return E_OK;
}

int32_t SensorParameter::getDouble(ParameterBase* group, uint32_t id, double* values, int32_t start,
                                   int32_t count, int32_t /*query*/)
{
    SensorParameter* self = sensorGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    if (id != ParameterIdSensorPixelSizeUm) {
        CLASS_CHECK(E_SENSOR_PARAM_INVALID_DOUBLE_PARAMETER);
        return E_SENSOR_PARAM_INVALID_DOUBLE_PARAMETER;
    }
    // Same indexing as in getInt: entry 0 is the x size and entry 1 the y size.
    const double all[2] = {self->m_sensor.pixelSizeX, self->m_sensor.pixelSizeY};
    for (int32_t k = 0; k < count; ++k)
        values[k] = all[start + k];
    return E_OK;
}

int32_t SensorParameter::getName(ParameterBase* group, uint32_t /*id*/, char* buffer,
                                 int32_t length, int32_t /*start*/)
{
    SensorParameter* self = sensorGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    // Counts the terminator: a name of 10 characters needs a length of at least 11. A shorter
    // buffer gets an error and no partial text. strlen relies on the terminator that initSensor
    // puts in the last byte.
    const std::size_t needed = std::strlen(self->m_sensor.name) + 1;
    if (!buffer || length < 0 || static_cast<std::size_t>(length) < needed) {
        CLASS_CHECK(E_SENSOR_PARAM_GET_NAME_TOO_SHORT);
        return E_SENSOR_PARAM_GET_NAME_TOO_SHORT;
    }
    std::memcpy(buffer, self->m_sensor.name, needed);
    return E_OK;
}

int32_t SensorParameter::setName(ParameterBase* group, uint32_t /*id*/, const char* text,
                                 int32_t /*start*/)
{
    SensorParameter* self = sensorGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    if (!text) {
        CLASS_CHECK(E_GENERAL_POINTER_ZERO);
        return E_GENERAL_POINTER_ZERO;
    }
    // Only the camera is addressed here. m_sensor.name is not changed by this handler, so getName
    // returns the name from the last initSensor unless setSensorName leads to a new read.
    const int32_t result = self->setSensorName(CameraStringSensorName, text);
    CLASS_CHECK(result);
    return result;
}

int32_t SensorParameter::frequencySpec(ParameterBase* group, uint32_t /*id*/, int32_t* /*type*/,
                                       int32_t* /*access*/, int32_t* /*firstIndex*/,
                                       int32_t* /*count*/, int32_t* /*kind*/, int32_t* values,
                                       int32_t* numValues)
{
    SensorParameter* self = sensorGroup(group);
    if (!CLASS_CHECK(self->m_initResult))
        return self->m_initResult;
    // Supplies the frequencies as the parameter's list of values; the unnamed arguments are left
    // untouched.
    const int32_t result = fillIntParameterSpec(values, numValues, self->m_sensor.frequencies,
                                                self->m_sensor.frequencyCount);
    CLASS_CHECK(result);
    return result;
}
