// The FireWire transport over the simulated bus: an endless acquisition of 1360 x 1024 16-bit
// frames (CPU time per frame against a memcpy of the frame into a reused buffer, frames per
// second against the simulated camera's pace) and a command round trip against a two-thread
// flag ping-pong of the toolkit.
#include "firec.h"
#include "interfaceclasses.h"
#include "simbus.h"
#include "simfirewirecamera.h"
#include "flagpingpong.h"
#include "../../sdk/cameras/lumidorfirewire/firewirecompanyids.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

// 2,785,280 bytes, exactly 680 packets of kPacket bytes, so the division in Rig leaves no
// remainder.
constexpr uint32_t kFrameBytes = 1360 * 1024 * 2;
constexpr uint16_t kPacket = 4096;
constexpr int kPaceMs = 10;

// Processor time of the whole process, summed over its threads, so work done outside the
// benchmark's own thread is counted too.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Takes the fastest of 16 copies to keep disturbances out of the yardstick. The clobber forces
// each copy to really be written.
double memcpySeconds()
{
    std::vector<uint8_t> source(kFrameBytes, 1), target(kFrameBytes);
    double best = 1e9;
    for (int round = 0; round < 16; ++round) {
        const auto start = std::chrono::steady_clock::now();
        memcpy(target.data(), source.data(), kFrameBytes);
        benchmark::ClobberMemory();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    benchmark::DoNotOptimize(target.data());
    return best;
}

// The simulated bus is installed by the first member's initialiser, so it exists before the
// library is initialised and the camera connected. The destructor goes the other way: the library
// exits while the bus is still there.
struct Rig
{
    std::shared_ptr<SimBus> bus = SimBus::install();
    std::shared_ptr<SimFireWireCamera> camera;
    uint64_t id = 0;

    Rig()
    {
        camera = bus->addCamera((kFireWireCompanyA << 40) | 1, kInterfaceClasses[0]);
        camera->setSequence({{1, 1, kFrameBytes / kPacket, false}}, kPacket);
        id = camera->nodeId();
        FireC_Init(nullptr, nullptr);
        FireC_ConnectCamera(id, nullptr, nullptr);
    }
    ~Rig()
    {
        FireC_Exit();
        SimBus::uninstall();
    }
};

// Atomic because the callback raises it while the benchmark thread sleeps and polls. Other status
// values than 5 are not counted.
std::atomic<int> g_frames{0};
void countFrame(int status, void*, void*)
{
    if (status == 5)
        ++g_frames;
}

void BM_EndlessAcquisition(benchmark::State& state)
{
    Rig rig;
    rig.camera->setFramePace(kPaceMs);
    FRAME_SEQUENCE seq{1, {{1, 0, 0}}};
    FireC_OpenFrameTransfer(rig.id, &seq);
    std::vector<std::vector<uint8_t>> memory(4, std::vector<uint8_t>(kFrameBytes));
    std::vector<FRAME_BUFFER> buffers;
    std::vector<FRAME_BUFFER*> list;
    for (auto& m : memory)
        buffers.push_back({m.data(), kFrameBytes});
    // A separate loop, because growing the vector above may move its elements; addresses are taken
    // only once it is complete.
    for (auto& b : buffers)
        list.push_back(&b);
    ACQPARA* acq = FireC_Alloc_ACQPARA(1);
    *acq = ACQPARA{4, list.data(), -1, 1, countFrame, nullptr, {1}};
    const double peer = memcpySeconds();
    double cpu = 0, wall = 0;
    int frames = 0;
    for (auto _ : state) {
        // Reset before the start, since the first frames may arrive before the call returns.
        g_frames = 0;
        const double c0 = cpuSeconds();
        const auto w0 = std::chrono::steady_clock::now();
        FireC_StartAcquisition(rig.id, acq);
        while (g_frames < 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        FireC_AbortAcquisition(rig.id);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
        cpu += cpuSeconds() - c0;
        // Adds the real count, which may pass 20 between two polls or during the abort.
        frames += g_frames;
    }
    free(acq);
    // The process CPU time includes the simulated camera's own copying: an upper bound.
    state.counters["cpu_per_frame_vs_memcpy"] = frames ? cpu / frames / peer : 0.0;
    // The pace is 1000 / 10 = 100 frames per second, so 20 frames in 0.25 s give 80 / 100 = 0.8.
    // Start and abort are part of the wall time.
    state.counters["fps_vs_camera_pace"] = wall > 0 ? (frames / wall) / (1000.0 / kPaceMs) : 0.0;
}
BENCHMARK(BM_EndlessAcquisition)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Mean time of one round; setting up the pair is not timed.
double pingPongSeconds(int rounds)
{
    FlagPingPong pingPong;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        pingPong.round();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_CommandRoundTrip(benchmark::State& state)
{
    Rig rig;
    const double peer = pingPongSeconds(2000);
    uint8_t answer[128];
    CommandRecord record{};
    record.command[0] = 0x0B;
    record.answer = answer;
    record.timeoutMs = 1000;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(FireC_OperateCommand(rig.id, &record));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Mean command time over the ping-pong's: 30 µs against 10 µs gives 3.
    state.counters["vs_flag_ping_pong"] = state.iterations() ? total / double(state.iterations()) / peer : 0.0;
}
BENCHMARK(BM_CommandRoundTrip)->UseRealTime();

} // namespace
