#pragma once

#include "common/base/classexport.h"
#include "common/parameterif/parameterbase.h"

#include <cstdint>

class AbstractCamera;

// Strings stored in the camera itself (group 11, ids 0x500-0x510): the customer name (kind 0,
// writable only in service mode) and sixteen user values (kinds 1 to 16). The camera class
// supplies the storage.
class VEXCAM_CLASS_API CustomerSettings : public ParameterBase
{
public:
    explicit CustomerSettings(AbstractCamera* camera);
    ~CustomerSettings() override;

    const char* getClassName() const override;
    // The first call makes the customer name writable.
    int32_t enableServiceMode() override;

    // length includes the terminator.
    virtual int32_t writeSetting(int32_t kind, const char* text, int32_t length) = 0;
    // *length is the buffer's length.
    virtual int32_t readSetting(int32_t kind, char* buffer, int32_t* length) = 0;

    // The kind (1 to 16) of a user-value id, or -4101.
    static int32_t convertUserValueParameter(uint32_t id);

private:
    static int32_t getName(ParameterBase* group, uint32_t id, char* buffer, int32_t length,
                           int32_t start);
    static int32_t setName(ParameterBase* group, uint32_t id, const char* text, int32_t start);
    static int32_t getUserValue(ParameterBase* group, uint32_t id, char* buffer, int32_t length,
                                int32_t start);
    static int32_t setUserValue(ParameterBase* group, uint32_t id, const char* text, int32_t start);

    bool m_serviceRegistered = false;
};
