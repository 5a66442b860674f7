// One getImage + releaseImage round trip of a simulated FX3 camera at 1920 x 1200 (live, the
// simulator sending as fast as it can), against a memcpy of the frame.

#include "Vexcam.h"
#include "cameraclassusb30fx3.h"
#include "common/utils/internimage.h"
#include "fakelibusb.h"
#include "simfx3camera.h"
#include "usb30fx3vendorids.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void roundTrip(benchmark::State& state)
{
    FakeLibUsb::install();
    FakeLibUsb& bus = FakeLibUsb::instance();
    bus.reset();
    auto sim = std::make_shared<SimFx3Camera>();
    sim->sensorModes = {{0, 0, 1920, 1200, 0, 12, 16, {0, 0}, 0}};
    sim->livePeriodMs = 0;
    FakeLibUsb::DeviceConfig config;
    config.vendorId = uint16_t(kUsb30Fx3VendorA);
    config.productId = uint16_t(kUsb30Fx3ProductId);
    config.serialNumber = "0300123";
    config.product = "Sim FX3";
    bus.addDevice(config, sim);
    auto* camera = new CameraClassUsb30Fx3(1, "KESTRIX::QUILMA::0300123");
    int32_t live = 0;
    bool ok = camera->init() >= 0 &&
              camera->parameters()->setIntParameter(ParameterIdFrameFeaturesListRepetitions, &live, 0, 1) >= 0 &&
              camera->startAcquisition() >= 0;
    std::vector<uint8_t> source(size_t(1920) * 1200 * 2, 7);
    std::vector<uint8_t> copy(source.size());
    double own = 0;
    double peer = 0;
    for (auto _ : state) {
        if (!ok) {
            state.SkipWithError("the simulated camera did not start");
            break;
        }
        auto start = std::chrono::steady_clock::now();
        InternImage* image = nullptr;
        if (camera->getImage(&image, 5000) < 0 || !image) {
            state.SkipWithError("no image");
            break;
        }
        camera->releaseImage(image);
        own += seconds(start);
        start = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), source.data(), source.size());
        benchmark::ClobberMemory();
        peer += seconds(start);
    }
    state.counters["vs_memcpy"] = peer > 0 ? own / peer : 0.0;
    camera->abortAcquisition(0);
    camera->release();
    bus.reset();
    FakeLibUsb::uninstall();
}

} // namespace

BENCHMARK(roundTrip)->Unit(benchmark::kMillisecond);
