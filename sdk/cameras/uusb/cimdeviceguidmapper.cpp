#include "cimdeviceguidmapper.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "uusbcameraif.h"

#include <algorithm>
#include <cstring>
#include <string>

int32_t CimDeviceGuidMapper::makeGuid(const CimDeviceDescriptionRecord& description, const UUsbCameraRecord& device,
                                      char* guid)
{
    const char* model = getModelName(description, device);
    const char* serial = getSerialNumber(description, device);
    // The format stays; a reader splitting at the first separators gets other parts: say so.
    if (std::strstr(model, "::") || std::strstr(serial, "::"))
        logCameraClassError(VEXCAM_SOURCE_PATH, __LINE__, E_OK, "warning",
                            "device string contains \"::\": the camera identifier is ambiguous");
    // Cut to 127 characters on purpose: the identifier field has 128 bytes.
    const std::string text = std::string(getClassName(description, device)) + "::"
                             + model + "::" + serial;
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
