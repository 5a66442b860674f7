#pragma once

#include "common/base/classexport.h"
#include "common/parameterif/parameterbase.h"

#include <cstdint>
#include <vector>

// The group numbers of a camera's parameter switch.
enum ParameterGroupNumber : int32_t
{
    GroupImageCapture = 1,
    GroupSensor = 2,
    GroupImageMode = 3,
    GroupFrameFeatures = 4,
    GroupImageProcessing = 5,
    GroupCameraFeatures = 6,
    GroupExposureControl = 7,
    GroupGlobalSettings = 8,
    GroupFactorySettings = 9,
    GroupFactoryService = 10,
};

// A parameter base without parameters of its own: it routes each id to the group registered for
// the id's group number, or to the default handler.
class VEXCAM_CLASS_API ParameterGroupSwitch : public ParameterBase
{
public:
    explicit ParameterGroupSwitch(AbstractCamera* ownerCamera = nullptr) : ParameterBase(ownerCamera) {}

    const char* getClassName() const override;
    int32_t enableServiceMode() override;
    ~ParameterGroupSwitch() override;
    bool hasParameter(ParameterId id) override;
    int32_t getParameterSpec(ParameterId id, int32_t* outType, int32_t* outAccess, int32_t* outFirstIndex,
                             int32_t* outCount, int32_t* outKind, int32_t* values,
                             int32_t* numValues) override;
    int32_t getIntParameter(ParameterId id, int32_t* values, int32_t start, int32_t count,
                            int32_t query) override;
    int32_t setIntParameter(ParameterId id, const int32_t* values, int32_t start, int32_t count) override;
    int32_t getDoubleParameter(ParameterId id, double* values, int32_t start, int32_t count,
                               int32_t query) override;
    int32_t setDoubleParameter(ParameterId id, const double* values, int32_t start, int32_t count) override;
    int32_t setStringParameter(ParameterId id, const char* text, int32_t start) override;
    int32_t getStringParameter(ParameterId id, char* buffer, int32_t length, int32_t start) override;

    // Registers group under a group number; in service mode the group is switched at once.
    int32_t addGroup(ParameterBase* group, int32_t number);
    // Where ids go that no registered group takes; -3308 when one is set already.
    int32_t setDefaultHandler(ParameterBase* group);

private:
    struct GroupEntry
    {
        ParameterBase* group;
        int32_t number;
    };

    // The group that answers id, or null.
    ParameterBase* route(ParameterId id) const;

    std::vector<GroupEntry> m_groups;
    ParameterBase* m_defaultHandler = nullptr;
};
