// A T27 FireWire camera's answers as its camera class reads them over the simulated bus: the
// input is a sequence of messages (each a 16-bit little-endian length and its bytes). The first
// two are the blemish area (block 0x56) and the scan calibration block (0x60) the camera holds;
// each further one replaces, in order, the 128-byte answer payload of one command (FPGA status,
// version records, blemish area size, pins, cooling). What was read is then used: the open loads
// the FPGA design when the answers say so, the blemish data is written back, the calibration
// fills the scanner's position tables, the pin levels become parameters, and the camera-file list
// is listed. The camera stays connected from one input to the next, as a camera class finds it
// after its first open.
//
// With KESTRIX_T27_SEED_OUT set, the simulated camera's own blocks and answers are written there
// in the input format instead (how the seeds were made).
#include "Vexcam.h"
#include "cameras/common/camerafileinfo.h"
#include "firec.h"
#include "firecdefs.h"
#include "firewirecompanyids.h"
#include "firewireplugevents.h"
#include "replayedmessages.h"
#include "firmwareimages.h"
#include "simt27camera.h"
#include "t27base.h"
#include "t27images.h"
#include "win32clock.h"
#include "withoutmodelparts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr uint8_t kBlemishBlock = 0x56;
constexpr uint8_t kCalibrationBlock = 0x60;
constexpr size_t kPayloadSize = 128;
// The grids the factory calibrated (2 x 2, 4 x 4, 6 x 6), as the simulated camera holds them.
constexpr uint8_t kDirections[5] = {1, 0, 1, 0, 1};

class Camera : public WithoutModelParts<T27base>
{
public:
    using WithoutModelParts<T27base>::WithoutModelParts;
};

// No mode table: what the model adds is refused above.
const T27ModelDescription kNoModel{nullptr, 0, "", 1, 1.0, 1000000, nullptr, 0};

// The camera as it leaves the factory: the embedded FPGA design loaded, a short blemish list,
// the pins as after power-up.
void setUpCamera(SimT27Camera& sim)
{
    sim.setOutputLevels(0x15);
    sim.setInputLevel(1);
    sim.setFpgaStatus(2);
    uint8_t record[kFireWireVersionRecordSize];
    parseIdRomVersion(kT27IdRom, record);
    const SimT27Camera::Version fpga{record[4], record[5], record[8], record[9], uint16_t(record[10] | record[11] << 8)};
    sim.setVersion(1, fpga);
    sim.setLoadedFpgaVersion(fpga);
    std::vector<uint8_t> area{0x45, 0x23, 12, 0, 0, 0, 0, 0};
    uint32_t sum = 0;
    for (uint8_t i = 0; i < 12; ++i) {
        area.push_back(uint8_t(3 * i + 1));
        sum += area.back();
    }
    for (int byte = 0; byte < 4; ++byte)
        area[4 + byte] = uint8_t(sum >> (8 * byte));
    sim.setBlemishArea(std::move(area));
}

int32_t noPlugEvents(int32_t, uint64_t, char*, int32_t*, ClassDeviceEventCallback*, void**) { return 0; }

void checkPinRead(Camera& camera, uint32_t id)
{
    int32_t on = -1;
    if (camera.getIntParameterFromCamera(id, 0, &on, 0) == 0 && on != 0 && on != 1)
        abort();
}

void session(Camera& camera)
{
    camera.openDevice();

    uint32_t capacity = 0;
    if (camera.ReadBlemishEData(nullptr, &capacity) == 0 && capacity > LumidorFirewire::kBlemishCapacity)
        abort();
    uint8_t blemish[LumidorFirewire::kBlemishCapacity + 16];
    std::memset(blemish, 0xA5, sizeof blemish);
    uint32_t size = LumidorFirewire::kBlemishCapacity;
    if (camera.ReadBlemishEData(blemish, &size) == 0) {
        if (size == 0 || size > LumidorFirewire::kBlemishCapacity)
            abort();
        if (std::any_of(blemish + LumidorFirewire::kBlemishCapacity, std::end(blemish), [](uint8_t b) { return b != 0xA5; }))
            abort();
        camera.WriteBlemishEData(blemish, size);
    }

    if (camera.scanner().setUp() == 0) {
        for (int32_t grid = 2; grid <= Scanner::kGridCount; ++grid) {
            const Scanner::ScannerPosition* table = camera.scanner().positionTable(grid * grid);
            if (table && table->calibrated && table->scanWord != 1 && table->scanWord != 2)
                abort();
        }
    }

    LumidorFirewire::PinRecord pins{};
    if (camera.getOutputPins(pins) == 0)
        for (int32_t level : pins.level)
            if (level < 0 || level > 3)
                abort();
    checkPinRead(camera, ParameterIdCameraFeaturesTriggerOutputPin);
    checkPinRead(camera, ParameterIdCameraFeaturesTriggerInputPin);
    camera.setIntParameterInCamera(ParameterIdCameraFeaturesCooling, 5);

    int32_t count = 0;
    int32_t countSize = sizeof count;
    camera.ioctl(0x200, nullptr, 0, &count, &countSize);
    for (uint32_t index = 0; index <= uint32_t(count) && index < 4; ++index) {
        Vexcam_SIoctlCameraFileInfo info{};
        info.size = sizeof info;
        info.index = index;
        int32_t infoSize = sizeof info;
        if (camera.ioctl(0x201, nullptr, 0, &info, &infoSize) == 0 && strnlen(info.name, sizeof info.name) == sizeof info.name)
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Connecting waits for the node to settle: the bus, the camera and the connection stay for the
    // whole run, and only an input whose answers made the class disconnect pays for a new one. The
    // process clock runs 50 times faster, as in the transport's tests, so that wait (300 ms) and the
    // transport's time-outs cost milliseconds: the simulated camera answers at once.
    static const bool fastClock = (win32SetClockFactor(50.0), true);
    (void)fastClock;
    static const std::shared_ptr<SimBus> bus = SimBus::install();
    static SimT27Camera* sim = [] {
        auto* camera = new SimT27Camera(bus, SimT27Camera::Model::T27, 0x345, kFireWireCompanyA);
        registerPlugHandler(noPlugEvents);
        return camera;
    }();
    static ReplayedMessages* current = nullptr;
    static std::mutex currentMutex;
    static const bool hooked = [] {
        // The simulated camera answers first; the input then takes the payload's place.
        auto own = sim->camera().personality;
        sim->camera().personality = [own](const uint8_t* command, uint8_t* payload) {
            if (!own(command, payload)) {
                payload[0] = command[0];
                payload[1] = 0;
            }
            std::lock_guard<std::mutex> lock(currentMutex);
            if (current) {
                std::vector<uint8_t> answer(payload, payload + kPayloadSize);
                current->replace(answer);
                answer.resize(kPayloadSize, 0);
                std::copy(answer.begin(), answer.end(), payload);
            }
            return true;
        };
        return true;
    }();
    (void)hooked;

    ReplayedMessages messages(data, size);
    setUpCamera(*sim);
    SimFireWireCamera& node = sim->camera();
    for (uint8_t kind : {kBlemishBlock, kCalibrationBlock}) {
        std::vector<uint8_t> block = kind == kCalibrationBlock ? SimT27Camera::scanCalibration(kDirections)
                                                               : node.block(kind);
        messages.replace(block);
        node.setBlock(kind, std::move(block));
    }
    {
        std::lock_guard<std::mutex> lock(currentMutex);
        current = &messages;
    }
    const int connected = FireC_ConnectCamera(sim->nodeId(), nullptr, nullptr);
    if (connected == 0 || connected == FireC_RES_CONNECTED) {
        const T27base::ClassRecord record{"Lumidor", "T27plus", sim->nodeId(), 0x14, 0x43, 1, 0, 1};
        Camera camera(0, "Lumidor::T27plus::1207-20-0345", record, kNoModel);
        session(camera);
    }
    {
        std::lock_guard<std::mutex> lock(currentMutex);
        current = nullptr;
    }
    if (const char* out = std::getenv("KESTRIX_T27_SEED_OUT")) {
        const std::vector<uint8_t> seed = messages.recorded();
        std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(seed.data()), seed.size());
    }
    return 0;
}
