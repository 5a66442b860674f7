#include "usbendpoints.h"

#include <libusb.h>

namespace {

constexpr int32_t kInvalidAssignment = -111008;
constexpr int kEndpointCount = 4;

} // namespace

int32_t UsbEndpoints::assign(const libusb_config_descriptor& config)
{
    if (config.bNumInterfaces == 0 || !config.interface || config.interface[0].num_altsetting < 1)
        return 0;
    const libusb_interface_descriptor& setting = config.interface[0].altsetting[0];
    if (setting.bNumEndpoints != kEndpointCount)
        return kInvalidAssignment;

    *this = UsbEndpoints();
    int32_t others[kEndpointCount];
    int otherCount = 0;
    for (int i = 0; i < kEndpointCount; ++i) {
        const libusb_endpoint_descriptor& ep = setting.endpoint[i];
        const int type = ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK;
        const bool in = (ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0;
        if (type == LIBUSB_TRANSFER_TYPE_INTERRUPT && in) {
            event = ep.bEndpointAddress;
        } else if (type != LIBUSB_TRANSFER_TYPE_BULK) {
            return kInvalidAssignment;
        } else if (!in) {
            if (command != -1)
                return kInvalidAssignment;
            command = ep.bEndpointAddress;
            maxPacketSize = ep.wMaxPacketSize;
        } else {
            others[otherCount++] = ep.bEndpointAddress;
        }
    }
    for (int i = 0; i < otherCount; ++i) {
        if (command != -1 && others[i] == (command | LIBUSB_ENDPOINT_IN))
            reply = others[i];
        else
            image = others[i];
    }
    if (command == -1 || reply == -1 || image == -1 || event == -1 || maxPacketSize <= 0)
        return kInvalidAssignment;
    return 0;
}
