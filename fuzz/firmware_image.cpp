// A firmware image as a client hands it to the USB cameras' updaters: in memory, named by address
// and length in the firmware requests. The plain camera's updater and the FX3 camera's (camera list
// and CRC-32 check) read its version and date, send it to the camera when it passes and read it back;
// the version text they return is then used.
//
// With KESTRIX_FIRMWARE_SEED_OUT naming a folder, the seed images the tests build are written there
// instead (how the seeds were made).
#include "cimfirmwareversionfromfile.h"
#include "fakelibusb.h"
#include "firmwareimage.h"
#include "simfx3camera.h"
#include "usb30fx3firmwareupdate.h"
#include "uusbcamera.h"
#include "uusbdeviceids.h"
#include "uusbfirmwareupdate.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

UUsbCamera* theCamera = nullptr;

// Before the bus goes with the other statics: the camera's threads still use it.
void releaseCamera()
{
    if (theCamera)
        theCamera->release();
    theCamera = nullptr;
    FakeLibUsb::instance().reset();
}

// One camera on the simulated bus, opened once: the updaters keep no state of their own between
// images, and opening per input would cost most of the run.
UUsbCamera& camera()
{
    if (!theCamera) {
        FakeLibUsb::install();
        FakeLibUsb::DeviceConfig config;
        config.vendorId = uint16_t(kUUsbSupportedDeviceIds[0].vendorId);
        config.productId = uint16_t(kUUsbSupportedDeviceIds[0].productId);
        config.serialNumber = "SIM1";
        config.product = "Sim FX3";
        FakeLibUsb::instance().addDevice(config, std::make_shared<SimFx3Camera>());
        theCamera = UUsbCamera::create(1, 0, 0);
        if (!theCamera || theCamera->open(nullptr) != 0)
            std::abort();
        std::atexit(releaseCamera);
    }
    return *theCamera;
}

void writeSeeds(const char* folder)
{
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> seeds = {
        {"plain", firmwareImage({kVersionText, kDateText})},
        {"product_list", firmwareImage({kVersionText, kDateText, "PRODUCT_NAME_ID:ABC;PID7"}, true)},
        {"serial_triples", firmwareImage({"SERIAL_NUMBER_TRIPLES:T0;T1", kVersionText, kDateText}, true)},
        {"id_marker", firmwareImage({"FIRMWARE_ID_MARKER:FX3", kVersionText, kDateText})},
    };
    for (const auto& [name, image] : seeds)
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
}

void use(FirmwareUpdateBase& updater, const std::vector<uint8_t>& image)
{
    FirmwareVersionRequest request{};
    request.size = int32_t(sizeof request);
    request.location = FirmwareLocationMemory;
    request.imageAddress = reinterpret_cast<uintptr_t>(image.data());
    request.imageLength = int32_t(image.size());
    FirmwareVersionReply reply{};
    int32_t replySize = int32_t(sizeof reply);
    if (updater.ioctl(FirmwareIoctlGetVersionInfo, &request, int32_t(sizeof request), &reply, &replySize) == 0) {
        // The reply's texts are terminated within their fields.
        if (strnlen(reply.version, 64) == 64 || strnlen(reply.name, sizeof reply.name) == sizeof reply.name)
            std::abort();
        (void)UUsbFirmwareUpdate::versionText(std::atoi(reply.version), 0);
    }

    FirmwareImageRequest whole{};
    whole.size = int32_t(sizeof whole);
    whole.imageAddress = request.imageAddress;
    whole.imageLength = request.imageLength;
    if (updater.ioctl(FirmwareIoctlUpdate, &whole, int32_t(sizeof whole), nullptr, nullptr) == 0)
        updater.ioctl(FirmwareIoctlVerify, &whole, int32_t(sizeof whole), nullptr, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const char* out = std::getenv("KESTRIX_FIRMWARE_SEED_OUT")) {
        writeSeeds(out);
        return 0;
    }
    if (size > (1u << 20))
        return 0;
    // The updaters read the image in place and send it as it stands.
    const std::vector<uint8_t> image(data, data + size);

    UUsbFirmwareUpdate plain(nullptr, camera(), "SIM1", 0);
    use(plain, image);
    Usb30Fx3FirmwareUpdate fx3(nullptr, camera(), "SIM1", "PID7", "T1");
    use(fx3, image);

    CimFirmwareVersionFromFile reader;
    reader.checkIdMarker(image.data(), uint32_t(image.size()), "FX3");
    return 0;
}
