#pragma once

#include "common/base/classexport.h"
#include "common/parameterif/parameterbase.h"

#include <cstdint>

class AbstractCamera;

// The fixed facts of a camera's sensor, filled once by the camera class's readSensorData.
struct SensorData
{
    static constexpr int32_t kMaxFrequencies = 8;
    static constexpr int32_t kNameLength = 64;

    int32_t width;
    int32_t height;
    int32_t colorChannels;
    int32_t redOffset;
    double pixelSizeX; // micrometres
    double pixelSizeY;
    int32_t bits;
    int32_t frequencyCount;
    int32_t frequencies[kMaxFrequencies]; // MHz
    char name[kNameLength];               // zero-terminated
};

// Parameter group 2 of a camera class (ids 0x80-0x88): the sensor record as read-only
// parameters, and in service mode the writable sensor name. A base of AbstractCamera; the camera
// class supplies readSensorData and may supply setSensorName.
class VEXCAM_CLASS_API SensorParameter : public ParameterBase
{
public:
    explicit SensorParameter(AbstractCamera* camera);
    ~SensorParameter() override;

    const char* getClassName() const override;
    // The first call registers the sensor-name parameter.
    int32_t enableServiceMode() override;

    // Reads the sensor record through readSensorData; its result answers every later access.
    virtual int32_t initSensor();
    virtual int32_t readSensorData(SensorData& sensor) = 0;
    // Writes an identification string into the camera by kind (1: sensor name).
    virtual int32_t setSensorName(int32_t kind, const char* text);

    const SensorData& sensorData() const { return m_sensor; }
    int32_t sensorInitResult() const { return m_initResult; }

private:
    static int32_t getInt(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                          int32_t count, int32_t query);
    static int32_t getDouble(ParameterBase* group, uint32_t id, double* values, int32_t start,
                             int32_t count, int32_t query);
    static int32_t getName(ParameterBase* group, uint32_t id, char* buffer, int32_t length,
                           int32_t start);
    static int32_t setName(ParameterBase* group, uint32_t id, const char* text, int32_t start);
    static int32_t frequencySpec(ParameterBase* group, uint32_t id, int32_t* type, int32_t* access,
                                 int32_t* firstIndex, int32_t* count, int32_t* kind,
                                 int32_t* values, int32_t* numValues);

    SensorData m_sensor{};
    int32_t m_initResult;
    bool m_nameRegistered = false;
};
