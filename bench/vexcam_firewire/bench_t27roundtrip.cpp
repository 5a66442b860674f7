// The T27 image path over the simulated bus: getImage + releaseImage of a live 16-bit 1360 x 1024
// frame, in zero-copy mode (images given back unprocessed) and in copy mode (processed), beside
// a memcpy of the same 2.8 MB frame ("vs_memcpy"). The wait for the next frame is not timed.
#include "peertimes.h"

#include "Vexcam.h"
#include "common/utils/internimage.h"
#include "firec.h"
#include "firewirecompanyids.h"
#include "firewireplugevents.h"
#include "simt27camera.h"
#include "t27.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr size_t kFrameBytes = size_t(1360) * 1024 * 2;

int32_t noEvents(int32_t, uint64_t, char*, int32_t*, ClassDeviceEventCallback*, void**) { return 0; }

void roundTrip(benchmark::State& state, bool processed)
{
    auto bus = SimBus::install();
    auto sim = std::make_unique<SimT27Camera>(bus, SimT27Camera::Model::T27, 0x345, kFireWireCompanyA);
    sim->camera().setFramePace(10);
    SimFireWireCamera::StatusPlan plan;
    plan.delayMs = 1;
    sim->camera().setStatusPlan(plan);
    registerPlugHandler(&noEvents);
    FireC_ConnectCamera(sim->nodeId(), nullptr, nullptr);
    const T27base::ClassRecord record{"Lumidor", "T27plus", sim->nodeId(), 0x14, 0x43, 1, 0, 1};
    auto camera = std::make_unique<CamClassT27>(0, "Lumidor::T27plus::1207-20-0345", record);
    const int32_t shotMode = 1, endless = 0;
    if (camera->init() != 0 ||
        camera->parameters()->setIntParameter(ParameterIdImageModeIndex, &shotMode, 0, 1) != 0 ||
        camera->parameters()->setIntParameter(ParameterIdFrameFeaturesListRepetitions, &endless, 0, 1) != 0 ||
        camera->startAcquisition() != 0) {
        state.SkipWithError("camera");
    } else {
        // A window of 100 releases settles the pool's mode: copies while the images are
        // processed, the transport's own buffers while they are thrown away.
        for (int i = 0; i < 110; ++i) {
            InternImage* image = nullptr;
            if (camera->getImage(&image, 5000) == 0) {
                image->setProcessed(processed);
                camera->releaseImage(image);
            }
        }
        std::vector<uint8_t> source(kFrameBytes, 7), target(kFrameBytes);
        double ours = 0, peer = 0;
        for (auto _ : state) {
            // The next frame arrives untimed: sent, and its status through.
            const int sent = sim->camera().framesSent();
            while (sim->camera().framesSent() == sent)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto t0 = Clock::now();
            InternImage* image = nullptr;
            if (camera->getImage(&image, 5000) != 0) {
                state.SkipWithError("getImage");
                break;
            }
            image->setProcessed(processed);
            camera->releaseImage(image);
            const auto t1 = Clock::now();
            std::memcpy(target.data(), source.data(), kFrameBytes);
            benchmark::DoNotOptimize(target.data());
            const auto t2 = Clock::now();
            ours += seconds(t0, t1);
            peer += seconds(t1, t2);
            state.SetIterationTime(seconds(t0, t1));
        }
        state.counters["vs_memcpy"] = peerRatio(ours, peer);
        camera->abortAcquisition(0);
    }
    camera.reset();
    unregisterPlugHandler(&noEvents);
    sim.reset();
    SimBus::uninstall();
}

void BM_GetReleaseZeroCopy(benchmark::State& state) { roundTrip(state, false); }
void BM_GetReleaseCopyMode(benchmark::State& state) { roundTrip(state, true); }

BENCHMARK(BM_GetReleaseZeroCopy)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);
BENCHMARK(BM_GetReleaseCopyMode)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace
