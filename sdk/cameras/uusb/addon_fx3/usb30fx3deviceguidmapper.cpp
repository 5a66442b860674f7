#include "usb30fx3deviceguidmapper.h"

#include "usb30fx3modeltable.h"
#include "uusbcameraif.h"

int32_t Usb30Fx3DeviceGuidMapper::makeGuid(const CimDeviceDescriptionRecord& description,
                                           const UUsbCameraRecord& device, char* guid)
{
    const int32_t result = mapUsb30Fx3Device(m_classIndex, int32_t(device.vendorId), device.serialNumber, nullptr);
    if (result < 0)
        return result;
    return CimDeviceGuidMapper::makeGuid(description, device, guid);
}

const char* Usb30Fx3DeviceGuidMapper::getModelName(const CimDeviceDescriptionRecord&, const UUsbCameraRecord& device)
{
    return findUsb30Fx3ModelByDevice(int32_t(device.vendorId), device.serialNumber).modelName;
}
