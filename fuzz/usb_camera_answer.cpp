// A USB 3.0 camera's answers as the transport receives them: the input is the sequence of messages
// the camera sends on its reply endpoint (each a 16-bit little-endian length and its bytes), put on
// the simulated bus in place of the simulated camera's own replies. What was read is then used: the
// command list decides which commands follow, the parameters are read and written back, the frame
// settings read are configured again.
//
// With KESTRIX_USB_SEED_OUT set, the replies of the simulated camera are written there in the input
// format instead (how the seeds were made).
#include "commandsetowner.h"
#include "fakelibusb.h"
#include "libusbapi.h"
#include "libusbif.h"
#include "replayedmessages.h"
#include "simfx3camera.h"
#include "uusbcameraioctl.h"
#include "uusbcommandset.h"
#include "uusbdeviceids.h"
#include "uusbparameter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr uint8_t kReplyEndpoint = 0x81;
constexpr UUsbDeviceId kIds[] = {{0x1234, 0x0001}};

// The simulated camera answers while the command is sent, so a reply that is not there after a
// moment never comes: waiting the transport's full second only slows the run.
int quickBulkTransfer(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                      int* transferred, unsigned int timeout)
{
    if ((endpoint & LIBUSB_ENDPOINT_IN) && (timeout == 0 || timeout > 2))
        timeout = 2;
    return FakeLibUsb::api().bulk_transfer(handle, endpoint, data, length, transferred, timeout);
}

const LibUsbApi& quickApi()
{
    static const LibUsbApi api = [] {
        LibUsbApi table = FakeLibUsb::api();
        table.bulk_transfer = quickBulkTransfer;
        return table;
    }();
    return api;
}

void session(LibUsbIf& usb)
{
    UUsbCommandSet commands(usb);
    if (usb.openDevice(kIds, 1, nullptr) != 0 || commands.readCommandList() != 0)
        return;
    for (uint16_t code = 0; code < 0x20; ++code)
        (void)commands.isListed(code);

    char text[37] = {};
    commands.readCameraText(text);
    uint8_t version[UUsbCommandSet::kVersionRecordSize] = {};
    commands.readVersion(version);
    UUsbCameraInformation info{};
    commands.readCameraInformation(info);

    UUsbCameraIoctl ioctl(usb, commands, info, text);
    char copy[37];
    uint32_t copyLength = sizeof copy;
    ioctl.ioctl(0x1007, copy, &copyLength, nullptr, nullptr);
    uint32_t triple[3];
    uint32_t tripleLength = sizeof triple;
    ioctl.ioctl(0x1008, triple, &tripleLength, nullptr, nullptr);

    std::vector<UUsbSensorMode> modes;
    commands.readSensorModes(modes, 16);

    CommandSetOwner owner(commands, ioctl);
    UUsbParameter parameters(&owner);
    if (parameters.init() == 0) {
        for (int32_t id : {101, 102, 103, 104, 110, 114, 201, 202, 205, 206, 301, 303, 310, 311}) {
            const uint64_t key = UUsbParameterBase::key(id);
            if (!parameters.hasParameter(key))
                continue;
            int32_t values[4] = {};
            for (int32_t query = 0; query < 4; ++query)
                parameters.getParameter(key, values, 4, query);
            if (parameters.getParameter(key, values, 1, 0) == 0)
                parameters.setParameter(key, values[0]);
        }
    }

    std::vector<UUsbFrameSetting> settings;
    if (commands.getAllFrameSettings(settings) == 0 && !settings.empty())
        commands.configureFrameSettings(settings);

    const uint32_t ids[] = {1, 5, 0x1001, 0x1020};
    int32_t values[4] = {};
    if (commands.readRegisters(ids, 4, values) == 0)
        commands.writeRegisters(ids + 1, values + 1, 3);
    commands.setEvents(true);
    commands.setEvents(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = [] {
        setLibUsbApiForTesting(&quickApi());
        return true;
    }();
    (void)installed;

    FakeLibUsb& bus = FakeLibUsb::instance();
    bus.reset();
    ReplayedMessages replies(data, size);
    auto camera = std::make_shared<SimFx3Camera>();
    camera->mangle = [&replies](uint8_t endpoint, std::vector<uint8_t>& message) {
        if (endpoint == kReplyEndpoint)
            replies.replace(message);
    };
    FakeLibUsb::DeviceConfig config;
    config.vendorId = 0x1234;
    config.productId = 0x0001;
    config.serialNumber = "SN1";
    config.product = "Sim";
    bus.addDevice(config, camera);
    {
        LibUsbIf usb(0);
        session(usb);
        usb.shutdown();
    }
    if (const char* out = std::getenv("KESTRIX_USB_SEED_OUT")) {
        const std::vector<uint8_t> seed = replies.recorded();
        std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()), seed.size());
    }
    camera->mangle = nullptr;
    bus.reset();
    return 0;
}
