#pragma once

#include "cimdeviceguidmapper.h"

// Identifiers of the FX3 cameras: the model is the model-table row the device's serial number
// belongs to; a device of another class index's row is not this class's.
class Usb30Fx3DeviceGuidMapper : public CimDeviceGuidMapper
{
public:
    explicit Usb30Fx3DeviceGuidMapper(int32_t classIndex) : m_classIndex(classIndex) {}

    // -115604 when the device's row belongs to another class index.
    int32_t makeGuid(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord& device,
                     char* guid) override;
    const char* getModelName(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord& device) override;

private:
    int32_t m_classIndex;
};
