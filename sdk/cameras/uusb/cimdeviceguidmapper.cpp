#include "cimdeviceguidmapper.h"

#include "uusbcameraif.h"

#include <algorithm>
#include <cstring>
#include <string>

int32_t CimDeviceGuidMapper::makeGuid(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord& device,
                                      char* guid)
{
    // Cut to 127 characters on purpose: the identifier field has 128 bytes.
    const std::string text = std::string(getClassName(description, device)) + "::"
                             + getModelName(description, device) + "::" + getSerialNumber(description, device);
    const size_t length = std::min<size_t>(text.size(), 127);
    std::memcpy(guid, text.data(), length);
    guid[length] = 0;
    return 0;
}

const char* CimDeviceGuidMapper::getClassName(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord&)
{
    return description.className;
}

const char* CimDeviceGuidMapper::getModelName(const CimDeviceDescriptionRecord& description,
                                              const UUsbCameraRecord& device)
{
    if (description.modelSource == 1)
        return device.product;
    if (description.modelSource == 2)
        return description.modelName;
    return "";
}

const char* CimDeviceGuidMapper::getSerialNumber(const CimDeviceDescriptionRecord&, const UUsbCameraRecord& device)
{
    return device.serialNumber;
}
