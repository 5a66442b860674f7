#pragma once

#include <cstdint>

struct libusb_config_descriptor;

// The camera's four endpoints on interface 0, alternate setting 0: the bulk OUT command endpoint,
// its IN twin for replies, a second bulk IN for images and an interrupt IN for events.
struct UsbEndpoints
{
    int32_t command = -1;
    int32_t reply = -1;
    int32_t image = -1;
    int32_t event = -1;
    // wMaxPacketSize of the command endpoint: every split uses it.
    int32_t maxPacketSize = 0;

    // Fills the endpoints from the configuration descriptor: 0, or -111008 for any other layout.
    // A configuration without interface gives 0 and assigns nothing.
    int32_t assign(const libusb_config_descriptor& config);
};
