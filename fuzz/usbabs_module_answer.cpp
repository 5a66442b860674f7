// What the outside module of the older USB 2.0 cameras answers, as the connection reads it: the
// input is a sequence of messages (each a 16-bit little-endian length and its bytes) that replace,
// in the simulated module, the camera's list record from its product id on, its capability records
// (resolution, pixel type, gain, exposure, cooling, limits, ports), the values of its port,
// cooling and gain-register functions, and the 40-byte header of its images (colour type and
// window). What was read is then used: the ranges are asked for, the pins and cooling read and
// written, an image fetched, its header laid out and the image given back. An empty message
// keeps the module's own answer.
//
// With KESTRIX_USBABS_SEED_OUT set, the module's own answers are written there in the input
// format instead (how the seeds were made).
#include "dynapi.h"
#include "optiluxapi.h"
#include "optiluxsimcontrol.h"
#include "replayedmessages.h"
#include "tkcriticalsection.h"
#include "usb_api_base.h"
#include "usb_api_static.h"
#include "usbabsmodeltable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kSerial = 0x1A2B3;
constexpr int32_t kRecordTail = 20;
constexpr uint64_t kCapIds[] = {0, 1, 4, 8, 128, 0x8000, 0x20000};
constexpr uint64_t kValueIds[] = {0x20000, 128, 1024};
constexpr uint32_t kImageBytes = 64 * 1024;
constexpr size_t kHeaderWords = 5;

struct Controls
{
    decltype(&SimOptilux_AddCamera) addCamera;
    decltype(&SimOptilux_RemoveAll) removeAll;
    decltype(&SimOptilux_SetRecordBytes) setRecordBytes;
    decltype(&SimOptilux_SetCaps) setCaps;
    decltype(&SimOptilux_SetValue) setValue;
    decltype(&SimOptilux_GetValue) getValue;
    decltype(&SimOptilux_SetImageHeader) setImageHeader;
};

const Controls& controls()
{
    static const Controls found = [] {
        if (bindOptiluxModules(OPTILUX_LIB_DIR) != 0)
            abort();
        const char* module = "libOptilux_API64.so";
        Controls c{};
        c.addCamera = optiluxSimControl<decltype(c.addCamera)>(OPTILUX_LIB_DIR, module, "SimOptilux_AddCamera");
        c.removeAll = optiluxSimControl<decltype(c.removeAll)>(OPTILUX_LIB_DIR, module, "SimOptilux_RemoveAll");
        c.setRecordBytes =
            optiluxSimControl<decltype(c.setRecordBytes)>(OPTILUX_LIB_DIR, module, "SimOptilux_SetRecordBytes");
        c.setCaps = optiluxSimControl<decltype(c.setCaps)>(OPTILUX_LIB_DIR, module, "SimOptilux_SetCaps");
        c.setValue = optiluxSimControl<decltype(c.setValue)>(OPTILUX_LIB_DIR, module, "SimOptilux_SetValue");
        c.getValue = optiluxSimControl<decltype(c.getValue)>(OPTILUX_LIB_DIR, module, "SimOptilux_GetValue");
        c.setImageHeader =
            optiluxSimControl<decltype(c.setImageHeader)>(OPTILUX_LIB_DIR, module, "SimOptilux_SetImageHeader");
        if (!c.addCamera || !c.removeAll || !c.setRecordBytes || !c.setCaps || !c.setValue || !c.getValue
            || !c.setImageHeader)
            abort();
        return c;
    }();
    return found;
}

void record(std::vector<uint8_t>& seed, const void* bytes, size_t length)
{
    seed.push_back(uint8_t(length));
    seed.push_back(uint8_t(length >> 8));
    const auto* at = static_cast<const uint8_t*>(bytes);
    seed.insert(seed.end(), at, at + length);
}

// The module's own answers for camera index, in the input's order.
std::vector<uint8_t> ownAnswers(int32_t index)
{
    std::vector<uint8_t> seed;
    std::vector<uint8_t> list(size_t(kOptiluxListRecordSize) * (index + 1));
    optiluxGetCameraListEx(list.data(), index + 1);
    record(seed, list.data() + size_t(kOptiluxListRecordSize) * index + kRecordTail,
           kOptiluxListRecordSize - kRecordTail);
    for (uint64_t id : kCapIds) {
        uint32_t size = 0;
        std::vector<uint8_t> caps;
        if (optiluxGetFunctionCaps(id, nullptr, &size, index) && size != 0) {
            caps.resize(size);
            if (!optiluxGetFunctionCaps(id, caps.data(), &size, index))
                caps.clear();
            caps.resize(std::min<size_t>(size, caps.size()));
        }
        record(seed, caps.data(), caps.size());
    }
    for (uint64_t id : kValueIds) {
        std::vector<uint8_t> value(controls().getValue(index, id, nullptr, 0));
        controls().getValue(index, id, value.data(), uint32_t(value.size()));
        record(seed, value.data(), value.size());
    }
    // Colour type and window 0: the module's own, from the camera's pixel type and resolution.
    const uint32_t header[kHeaderWords] = {};
    record(seed, header, sizeof header);
    return seed;
}

// The input's next message (empty once used up).
std::vector<uint8_t> next(ReplayedMessages& messages)
{
    std::vector<uint8_t> message;
    messages.replace(message);
    return message;
}

void replaceAnswers(int32_t index, ReplayedMessages& messages)
{
    const Controls& c = controls();
    const std::vector<uint8_t> tail = next(messages);
    if (!tail.empty())
        c.setRecordBytes(index, kRecordTail, tail.data(),
                         int32_t(std::min<size_t>(tail.size(), kOptiluxListRecordSize - kRecordTail)));
    for (uint64_t id : kCapIds) {
        const std::vector<uint8_t> caps = next(messages);
        if (!caps.empty())
            c.setCaps(index, id, caps.data(), uint32_t(caps.size()));
    }
    for (uint64_t id : kValueIds) {
        const std::vector<uint8_t> value = next(messages);
        if (!value.empty())
            c.setValue(index, id, value.data(), uint32_t(value.size()));
    }
    const std::vector<uint8_t> header = next(messages);
    if (header.size() >= kHeaderWords * 4) {
        uint32_t words[kHeaderWords];
        std::memcpy(words, header.data(), sizeof words);
        c.setImageHeader(index, words[0], words[1], words[2], words[3], words[4]);
    }
}

void session(OptiluxApiBase& api)
{
    if (api.connect() != 0)
        return;
    double low = 0, high = 0;
    for (int32_t kind : {OptiluxApiBase::ExposureRange, OptiluxApiBase::GainRange})
        if (api.getRange(kind, &low, &high) == 0 && !(low <= high))
            abort();
    int32_t level = -1;
    if (api.readOutputPin(&level) == 0)
        api.writeOutputPin(level == 0);
    if (api.readCooling(&level) == 0)
        api.writeCooling(level);
    UsbAbsSensorInfo sensor{};
    api.sensorInfo(&sensor);

    if (api.startAcquisition(false) == 0) {
        void* image = nullptr;
        void* header = nullptr;
        if (api.getImage(100, kImageBytes, &image, &header) == 0) {
            UsbAbsImageLayout layout{};
            if (api.fillImageHeader(&layout, image, header) == 0) {
                if (layout.bits == 0 || layout.bits > 16 || (layout.channels != 1 && layout.channels != 4))
                    abort();
                UsbAbsImageWindow window{};
                window.bits = layout.bits;
                std::copy(layout.window, layout.window + 4, window.region);
                UsbAbsImageInfo info{};
                api.getImageInfo(window, &info);
            }
            if (api.releaseImage(image) != 0)
                abort();
        }
        api.abortAcquisition();
    }
    api.disconnect();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Controls& c = controls();
    c.removeAll();
    exitCameraList();
    initCameraList();
    const int32_t index = c.addCamera(kSerial, "W52USB", 0xC008, 0x0C0509, 1600);
    const char* out = std::getenv("KESTRIX_USBABS_SEED_OUT");
    ReplayedMessages messages(data, size);
    replaceAnswers(index, messages);
    {
        TKCriticalSectionAutoBlock listed(&usbAbsListLock());
        char ids[4][kUsbAbsIdTextSize];
        int32_t count = 4;
        listModelCameras(ids, &count, 1, "W52USB");
    }
    if (out) {
        const std::vector<uint8_t> seed = ownAnswers(index);
        std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()), seed.size());
    }
    UsbAbsModelRecord model = kUsbAbsModels[0];
    {
        OptiluxApiBase api(&model, kSerial);
        session(api);
    }
    exitCameraList();
    c.removeAll();
    return 0;
}
