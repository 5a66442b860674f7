// Runs a simulated FX3 camera through the USB camera protocol object and prints what comes back:
//   usbsim_probe shot N | live N
#include "fakelibusb.h"
#include "simfx3camera.h"
#include "uusbcamera.h"
#include "uusbdeviceids.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Passes the result through, so a call can be printed and tested in one expression.
int32_t report(const char* call, int32_t result)
{
    std::printf("%s: %d\n", call, result);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const bool live = argc == 3 && std::strcmp(argv[1], "live") == 0;
    // atoi gives 0 for text that is no number, so the check for less than 1 refuses that too.
    // Wrong usage exits with 2, a failed run with 1.
    if (argc != 3 || (!live && std::strcmp(argv[1], "shot") != 0) || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: usbsim_probe shot N | live N\n");
        return 2;
    }
    const int count = std::atoi(argv[2]);

    FakeLibUsb::install();
    FakeLibUsb& bus = FakeLibUsb::instance();
    auto camera = std::make_shared<SimFx3Camera>();
    // The simulated shot must send as many frames as the loop below fetches, and the camera has to
    // be configured before it is opened.
    camera->shotFrames = uint32_t(count);
    FakeLibUsb::DeviceConfig config;
    config.vendorId = uint16_t(kUUsbSupportedDeviceIds[0].vendorId);
    config.productId = uint16_t(kUUsbSupportedDeviceIds[0].productId);
    config.serialNumber = "SIM00001";
    config.product = "Simulated FX3 camera";
    bus.addDevice(config, camera);

    UUsbCamera* object = UUsbCamera::create(1, 0, 0);
    if (!object) {
        report("create", -110120);
        return 1;
    }
    int failures = 0;
    if (report("open", object->open(nullptr)) == 0) {
        // The comparison adds 1 for a negative result and 0 otherwise, so positive results are
        // printed but don't count as failures.
        failures += report(live ? "startLive" : "shot", live ? object->startLive(true) : object->shot(count)) < 0;
        for (int i = 0; i < count; ++i) {
            uint8_t* buffer = nullptr;
            UUsbImageRecord r{};
            if (report("getImage", object->getImage(&buffer, &r)) < 0) {
                ++failures;
                continue;
            }
            std::printf("image: frame=%d width=%d height=%d bits=%d exposure=%d gain=%d temperature=%d level=%d "
                        "blacklines=%d buffersize=%d\n",
                        r.frameId, r.width, r.height, r.significantBits, r.exposure, r.gain, r.temperature, r.level,
                        r.blackLines, r.bufferSize);
            report("releaseImage", object->releaseImage(buffer));
        }
        if (live) {
            failures += report("stopLive", object->stopLive()) < 0;
        } else {
            // The shot is over: one more getImage says so.
            uint8_t* buffer = nullptr;
            // Printed only: an error is the expected answer here and must not change the exit
            // code.
            report("getImage", object->getImage(&buffer, nullptr));
        }
    } else {
        ++failures;
    }
    // The camera object goes before the reset, while the bus it was opened on still has its
    // device.
    report("release", object->release());
    bus.reset();
    FakeLibUsb::uninstall();
    return failures ? 1 : 0;
}
