#pragma once

#include "cameras/common/cameracontrolif.h"
#include "cameras/common/validvalue.h"
#include "common/base/classexport.h"
#include "common/parameterif/parameterbase.h"

#include <cstdint>
#include <memory>
#include <vector>

class AbstractCamera;
class FrameListManager;

// What a camera offers beyond imaging, filled by the camera class's readCameraProperties. The
// processing pipeline reads the shading support and the default colour balance.
struct CameraPropertyRecord
{
    static constexpr int32_t kMaxTriggerInputModes = 6;
    static constexpr int32_t kMaxTriggerOutputModes = 4;

    struct TriggerOutput
    {
        int32_t count = 0;
        int32_t modes[kMaxTriggerOutputModes] = {};
    };

    // One entry of the camera class's property list.
    struct PropertyEntry
    {
        double value = 0.0;
        int32_t data[4] = {};
    };

    int32_t triggerInputModeCount = 0;
    int32_t triggerInputModes[kMaxTriggerInputModes] = {};
    TriggerOutput triggerOutputs[3]; // T1, T2, T3
    bool hasTriggerOutputPin = false;
    bool hasTriggerInputPin = false;
    bool hasCooling = false;
    bool hasVentilation = false;
    bool hasBlackLines = false;
    bool lineNoiseCompensation = false;
    bool blackShadingSupported = false;
    bool whiteShadingSupported = false;
    ValidValue<double> baseGain{1.0, false};
    ValidValue<double> defaultColourBalance[3] = {{1.0, false}, {1.0, false}, {1.0, false}};
    int32_t further[4] = {0, 4, 0, 0};
    std::vector<PropertyEntry> entries;
    std::shared_ptr<IlluminationIf> illumination;
    std::shared_ptr<ZControlIf> zControl;
};

// Parameter group 6 of a camera class (ids 0x280-0x2A0): each feature the camera offers, read
// and written through the camera class. A base of AbstractCamera.
class VEXCAM_CLASS_API CameraProperties : public ParameterBase
{
public:
    explicit CameraProperties(AbstractCamera* camera);
    ~CameraProperties() override;

    const char* getClassName() const override;

    // Reads the record and registers the offered features; the result is kept.
    virtual int32_t init(FrameListManager* frameListManager);
    virtual int32_t readCameraProperties(CameraPropertyRecord& record, int32_t flags) = 0;
    virtual int32_t setIntParameterInCamera(uint32_t id, int32_t value);
    virtual int32_t getIntParameterFromCamera(uint32_t id, int32_t query, int32_t* values,
                                              int32_t first);

    // The allowed values of the image-capture trigger parameters (0x20000003-0x20000006).
    int32_t getCameraSpec(uint32_t id, int32_t* values, int32_t* numValues);

    const CameraPropertyRecord& cameraPropertyRecord() const { return m_record; }
    int32_t cameraPropertiesInitResult() const { return m_initResult; }

private:
    int32_t registerFeatures();
    int32_t registerTriggerFeatures(FrameListManager* frameListManager);

    static int32_t getBaseGain(ParameterBase* group, uint32_t id, double* values, int32_t start,
                               int32_t count, int32_t query);
    static int32_t getFromCamera(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                                 int32_t count, int32_t query);
    static int32_t setInCamera(ParameterBase* group, uint32_t id, const int32_t* values,
                               int32_t start, int32_t count);
    static int32_t getCooling(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                              int32_t count, int32_t query);
    static int32_t setCooling(ParameterBase* group, uint32_t id, const int32_t* values,
                              int32_t start, int32_t count);
    static int32_t getZPosition(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                                int32_t count, int32_t query);
    static int32_t setZPosition(ParameterBase* group, uint32_t id, const int32_t* values,
                                int32_t start, int32_t count);
    static int32_t getIntensity(ParameterBase* group, uint32_t id, int32_t* values, int32_t start,
                                int32_t count, int32_t query);
    static int32_t setIntensity(ParameterBase* group, uint32_t id, const int32_t* values,
                                int32_t start, int32_t count);

    CameraPropertyRecord m_record;
    int32_t m_initResult;
};
