#pragma once

#include "fakelibusb.h"
#include "simfx3camera.h"
#include "usb30fx3vendorids.h"

#include <cstdint>
#include <memory>
#include <string>

// Puts a simulated USB 3.0 camera on the fake bus: the model's product code starts the serial
// number ("030": QUILMA); 1 (monochrome) or 4 (Bayer colour) channels on the wire. Answers the
// bus's device id.
inline int plugSimCamera(const std::shared_ptr<SimFx3Camera>& sim, const std::string& serial, int channels,
                         uint8_t address)
{
    sim->registers[3] = {12, true};
    sim->registers[4] = {channels, true};
    sim->text = serial;
    FakeLibUsb::DeviceConfig config;
    config.vendorId = uint16_t(kUsb30Fx3VendorA);
    config.productId = uint16_t(kUsb30Fx3ProductId);
    config.serialNumber = serial;
    config.product = "Sim uUSB";
    config.address = address;
    return FakeLibUsb::instance().addDevice(config, sim);
}
