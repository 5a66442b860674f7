#pragma once

#include "common/base/classexport.h"
#include "common/parameterif/parameterbase.h"

#include <cstdint>
#include <string>

class AbstractCamera;

// The factory-settings group AbstractCamera registers as group 9 (and 10 in service mode).
class VEXCAM_CLASS_API FactorySettingsManager : public ParameterBase
{
public:
    explicit FactorySettingsManager(AbstractCamera* camera);
    ~FactorySettingsManager() override;

    const char* getClassName() const override;
};

// Kinds of setFactoryString and setFactoryValue.
enum FactorySettingKind : int32_t
{
    FactoryValueBlemishBufferLength = 0,
    FactoryStringFirmwareUpdateFile = 4,
    FactoryStringFactorySettingsFile = 5,
};

// Where a camera's default firmware image and factory-settings file are found and how large its
// defect-pixel buffer must be. Camera classes derive from it and store their defaults in
// setDefaults.
class VEXCAM_CLASS_API FactorySettings : public FactorySettingsManager
{
public:
    explicit FactorySettings(AbstractCamera* camera);
    ~FactorySettings() override;

    const char* getClassName() const override;
    // The first call registers the factory-settings file and the blemish-buffer length.
    int32_t enableServiceMode() override;

    virtual int32_t setFactoryString(int32_t kind, const char* text);
    virtual int32_t setFactoryValue(int32_t kind, int32_t value);
    virtual int32_t setDefaults() = 0;

private:
    static int32_t getString(ParameterBase* group, uint32_t id, char* buffer, int32_t length,
                             int32_t start);
    static int32_t getBlemishLength(ParameterBase* group, uint32_t id, int32_t* values,
                                    int32_t start, int32_t count, int32_t query);

    int32_t m_blemishBufferLength = 0;
    std::string m_firmwareUpdateFile;
    std::string m_factorySettingsFile;
    bool m_hasFirmwareUpdateFile = false;
    bool m_hasFactorySettingsFile = false;
    bool m_serviceRegistered = false;
};
