#pragma once

#include <cstdint>

struct UUsbCameraRecord;

// One camera family as its add-on handler keeps it; names cut to 127 characters.
struct CimDeviceDescriptionRecord
{
    int32_t vendorId;
    int32_t productId;
    char className[128];
    char modelName[128];
    int32_t modelSource; // 1 product string, 2 the model name here, 3 a derived mapper's
};

// Turns a listed device of a family into its identifier "class::model::serial".
class CimDeviceGuidMapper
{
public:
    virtual ~CimDeviceGuidMapper() = default;
    // At most 128 bytes with the terminator; 0.
    virtual int32_t makeGuid(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord& device,
                             char* guid);
    virtual const char* getClassName(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord& device);
    // Empty for a model source the base does not know: such families bring a derived mapper.
    virtual const char* getModelName(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord& device);
    virtual const char* getSerialNumber(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord& device);
};
