// Developer tool: simulated T27 and R27 cameras on a simulated bus behind the real SDK.
//   t27sim_probe --t27 N --r27 M [--loader I] [--save FILE] [--log] COMMAND...
// Commands run in order: list, open I, mode K, live N, shot, ioctl I CODE, unplug I, plug I, exit.
// One line per identifier, event, call result and image.
#include "Vexcam.h"
#include "firewirecompanyids.h"
#include "simt27camera.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Held while an event, result or image line is printed, so a callback arriving on another thread
// cannot split one of those lines.
std::mutex g_print;

// Flushes at once, so that events show up in time even when stdout is a pipe or a file.
void onEvent(const char guid[128], int32_t event, void*)
{
    std::lock_guard<std::mutex> lock(g_print);
    std::printf("event: %s %d\n", guid, event);
    std::fflush(stdout);
}

void result(const std::string& what, int32_t code)
{
    std::lock_guard<std::mutex> lock(g_print);
    std::printf("%s: %d\n", what.c_str(), code);
}

// Writes to stderr to keep stdout for results; the returned 2 becomes the exit code of main.
int usage()
{
    std::fprintf(stderr, "usage: t27sim_probe --t27 N --r27 M [--loader I] [--save FILE] [--log] "
                         "list | open I | mode K | live N | shot | ioctl I CODE | unplug I | plug I | exit ...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The index at is shared by both loops: options are consumed first, and the first argument
    // without a leading '-' starts the commands.
    int t27 = 0, r27 = 0, loader = -1, at = 1;
    std::string save;
    bool log = false;
    for (; at < argc && argv[at][0] == '-'; ++at) {
        // An option that lacks its value fails the at + 1 check, falls through the chain and ends
        // in usage().
        if (!std::strcmp(argv[at], "--t27") && at + 1 < argc)
            t27 = std::atoi(argv[++at]);
        else if (!std::strcmp(argv[at], "--r27") && at + 1 < argc)
            r27 = std::atoi(argv[++at]);
        else if (!std::strcmp(argv[at], "--loader") && at + 1 < argc)
            loader = std::atoi(argv[++at]);
        else if (!std::strcmp(argv[at], "--save") && at + 1 < argc)
            save = argv[++at];
        else if (!std::strcmp(argv[at], "--log"))
            log = true;
        else
            return usage();
    }
    // The bus has to be in place before the cameras are built on it and before Vexcam_Init runs.
    auto bus = SimBus::install();
    std::vector<std::unique_ptr<SimT27Camera>> sims;
    // T27 cameras come first and serials run on across models: --t27 2 --r27 1 gives T27 0x345 and
    // 0x346, then R27 0x347. This position is the index that --loader, unplug, plug and the log
    // use.
    for (int i = 0; i < t27 + r27; ++i) {
        const auto model = i < t27 ? SimT27Camera::Model::T27 : SimT27Camera::Model::R27;
        auto sim = std::make_unique<SimT27Camera>(bus, model, uint16_t(0x345 + i), kFireWireCompanyA);
        // The default loader of -1 matches no index, so all cameras start in application mode.
        sim->setLoaderMode(i == loader);
        sims.push_back(std::move(sim));
    }
    result("init", Vexcam_Init(&onEvent, nullptr));

    std::vector<std::string> listed;
    Vexcam_CameraHandle camera = nullptr;
    // The last result image as PNM: RGB24 (format 2) as P6, any other format's first byte
    // per pixel as P5; every format has at least one.
    std::vector<uint8_t> lastImage;
    int32_t lastWidth = 0, lastHeight = 0, lastChannels = 1;
    // Shared by live (mode 0, N images) and shot (mode 1, one image). The abort at the end is
    // issued even when the start or an image failed.
    auto take = [&](int32_t acqMode, int images) {
        int32_t r = Vexcam_StartAcquisition(camera, acqMode);
        result("start", r);
        for (int i = 0; r == 0 && i < images; ++i) {
            Vexcam_ImageHandle image = nullptr;
            void* pixels = nullptr;
            r = Vexcam_GetImage(camera, &image, &pixels, 5000);
            if (r != 0) {
                result("image", r);
                break;
            }
            // The start values are what gets printed if a query leaves its variable unset.
            int32_t size[2] = {}, mode = -1, exposure = 0, counter = -1, scan = -1;
            Vexcam_GetIntParameter(image, ParameterIdImageModeSize, size, 2, 0);
            Vexcam_GetIntParameter(image, ParameterIdSensorImageCounter, &counter, 1, 0);
            Vexcam_GetIntParameter(image, ParameterIdImageModeScan, &scan, 1, 0);
            // Mode and exposure are asked of the camera, not the image, so they show the camera's
            // setting at this moment.
            Vexcam_GetIntParameter(camera, ParameterIdImageModeIndex, &mode, 1, 0);
            Vexcam_GetIntParameter(camera, ParameterIdFrameFeaturesExposureTimeUsec, &exposure, 1, 0);
            {
                std::lock_guard<std::mutex> lock(g_print);
                std::printf("image: mode %d size %dx%d exposure %d counter %d scan %d\n", mode, size[0], size[1], exposure,
                            counter, scan);
            }
            int32_t format = 0;
            Vexcam_GetIntParameter(image, ParameterIdImageProcessingOutputFormat, &format, 1, 0);
            // An image without pixels or size leaves the previous copy in place for --save.
            if (pixels && size[0] > 0 && size[1] > 0) {
                lastWidth = size[0];
                lastHeight = size[1];
                lastChannels = format == 2 ? 3 : 1;
                const auto* bytes = static_cast<const uint8_t*>(pixels);
                // The pixels are copied here because the image handle is released right below.
                lastImage.assign(bytes, bytes + size_t(size[0]) * size_t(size[1]) * size_t(lastChannels));
            }
            Vexcam_ReleaseImage(image);
        }
        result("abort", Vexcam_AbortAcquisition(camera));
    };
    while (at < argc) {
        const std::string op = argv[at++];
        // Called after the command word is consumed. A command with too few arguments therefore
        // matches no branch and ends in usage().
        auto need = [&](int n) { return at + n <= argc; };
        if (op == "list") {
            char guids[64][128] = {};
            int32_t count = 64;
            result("list", Vexcam_FindCameras(guids, &count, nullptr));
            // The identifiers are kept so that open and ioctl can name a camera by its position in
            // the latest list.
            listed.assign(guids, guids + std::max(count, 0));
            for (const std::string& g : listed)
                std::printf("camera: %s\n", g.c_str());
        } else if (op == "open" && need(1)) {
            const size_t i = size_t(std::atoi(argv[at++]));
            // Also catches an open before any list, and a negative number, which becomes a huge
            // size_t.
            if (i >= listed.size())
                return usage();
            result("open " + listed[i], Vexcam_OpenCamera(listed[i].c_str(), &camera));
        } else if (op == "mode" && need(1)) {
            result("mode", Vexcam_SetIntParameter(camera, ParameterIdImageModeIndex, std::atoi(argv[at++])));
        } else if (op == "live" && need(1)) {
            take(0, std::atoi(argv[at++]));
        } else if (op == "shot") {
            take(1, 1);
        } else if (op == "ioctl" && need(2)) {
            const size_t i = size_t(std::atoi(argv[at++]));
            // Base 0 accepts decimal as well as 0x-prefixed codes.
            const uint32_t code = uint32_t(std::strtoul(argv[at++], nullptr, 0));
            int32_t out[131] = {};
            // The first element carries the buffer's size in bytes (131 * 4 = 524) into the call,
            // and the same element is printed as the value afterwards.
            out[0] = int32_t(sizeof out);
            int32_t size = int32_t(sizeof out);
            const int32_t r = i < listed.size() ? Vexcam_Ioctl(camera, code, nullptr, 0, out, &size) : -1;
            std::printf("ioctl 0x%x: %d value %d\n", code, r, out[0]);
        } else if ((op == "unplug" || op == "plug") && need(1)) {
            // This index counts the simulated cameras in creation order, not the entries of the
            // last list.
            const size_t i = size_t(std::atoi(argv[at++]));
            if (i >= sims.size())
                return usage();
            if (op == "unplug")
                bus->unplug(sims[i]->shared());
            else
                bus->plug(sims[i]->shared());
            result(op + " " + std::to_string(i), 0);
        } else if (op == "exit") {
            // Closes an open camera before the SDK shuts down. The loop goes on afterwards, so
            // later commands still run.
            if (camera)
                result("close", Vexcam_CloseCamera(camera));
            camera = nullptr;
            result("exit", Vexcam_Exit());
        } else {
            return usage();
        }
    }
    // Runs after the last command, so the file holds the final image of the whole run.
    if (!save.empty() && !lastImage.empty()) {
        std::ofstream out(save, std::ios::binary);
        out << (lastChannels == 3 ? "P6\n" : "P5\n") << lastWidth << " " << lastHeight << "\n255\n";
        out.write(reinterpret_cast<const char*>(lastImage.data()), std::streamsize(lastImage.size()));
    }
    // Grouped by camera, in the order each one received its commands; the order between cameras is
    // not shown.
    if (log)
        for (size_t i = 0; i < sims.size(); ++i)
            for (const auto& c : sims[i]->commands())
                std::printf("log %zu: %02X %02X %02X %02X\n", i, c[0], c[1], c[2], c[3]);
    // The cameras were built on the bus, so they go before it is uninstalled.
    sims.clear();
    SimBus::uninstall();
    return 0;
}
