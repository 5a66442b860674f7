#include "adminfixture.h"
#include "devicechange.h"
#include "firec.h"
#include "firecamvmanager.h"
#include "powrprof.h"
#include "usbcamvadmin.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace {
struct Events
{
    std::mutex mutex;
    std::vector<std::pair<unsigned, uint64_t>> seen;
};

void record(unsigned status, void* context, unsigned, unsigned, uint64_t id)
{
    auto* e = static_cast<Events*>(context);
    std::lock_guard<std::mutex> lock(e->mutex);
    e->seen.emplace_back(status, id);
}
} // namespace

// The front over the process's one manager and FireWire administration, with a simulated bus,
// a capture debug sink and registry values from a temporary folder.
class FireCFront : public SimBusFixture
{
protected:
    void SetUp() override
    {
        SimBusFixture::SetUp();
        win32SetClockFactor(50.0);
        dir = fs::temp_directory_path() / ("firec-" + std::to_string(getpid()));
        fs::create_directories(dir / "kestrix");
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        win32SetDebugSink([this](const char* t) {
            std::lock_guard<std::mutex> lock(traceMutex);
            trace += t;
        });
        powrprofReset();
        FireCamVManager& m = fireCamVManager();
        m.mReportsRead = false;
        m.mReportBits = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(FireC_Exit(), 0);
        fireCamVManager().mOs.dwMajorVersion = 6;
        fireCamVManager().mOs.dwMinorVersion = 1;
        win32ResetDebugSink();
        win32SetClockFactor(1.0);
        fs::remove_all(dir);
        SimBusFixture::TearDown();
    }
    void writeRegistry(const std::string& values)
    {
        std::ofstream(dir / "kestrix" / "registry.ini") << "[Software\\VeltronaLab\\FireCamV]\n" << values;
    }
    std::string traces()
    {
        std::lock_guard<std::mutex> lock(traceMutex);
        return trace;
    }
    std::shared_ptr<SimFireWireCamera> addCamera(uint64_t id)
    {
        auto c = bus->addCamera(id, kInterfaceClasses[0]);
        c->setSequence({{1, 1, 4, false}}, 1024);
        return c;
    }
    std::vector<std::pair<unsigned, uint64_t>> waitEvents(size_t n)
    {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard<std::mutex> lock(events.mutex);
                if (events.seen.size() >= n)
                    return events.seen;
            }
            Sleep(2);
        }
        std::lock_guard<std::mutex> lock(events.mutex);
        return events.seen;
    }
    fs::path dir;
    std::mutex traceMutex;
    std::string trace;
    Events events;
};

TEST_F(FireCFront, InitWithoutCallbackCreatesTheAdministrationsAndRegistersOnce)
{
    EXPECT_EQ(FireC_Init(nullptr, nullptr), 0);
    EXPECT_NE(fireCamVManager().mAdmins[0], nullptr);
    EXPECT_EQ(FireC_Init(record, &events), 0);
    EXPECT_EQ(FireC_Init(record, &events), 0);
    EXPECT_EQ(fireCamVManager().mCallbacks.size(), 1u);
    EXPECT_TRUE(fireCamVManager().mThreadRunning);
    fireCamVManager().notify(1, 0);
    EXPECT_EQ(waitEvents(1).size(), 1u);
    EXPECT_EQ(FireC_Exit(), 0);
    EXPECT_FALSE(fireCamVManager().mThreadRunning);
    EXPECT_EQ(fireCamVManager().mWindow, nullptr);
    EXPECT_EQ(devicechangeRegistrations(), 0);
    EXPECT_EQ(FireC_Init(record, &events), 0); // works again
    EXPECT_TRUE(fireCamVManager().mThreadRunning);
}

TEST_F(FireCFront, ArrivalsAndRemovalsReachTheCallbacks)
{
    ASSERT_EQ(FireC_Init(record, &events), 0);
    auto ours = addCamera(vendorANode(5));
    auto other = addCamera(0x00044D0000000007ull);
    bus->unplug(ours);
    bus->plug(ours);
    bus->unplug(other);
    devicechangeBroadcast(DBT_DEVICEARRIVAL, kInterfaceClasses[0], "\\\\?\\USB#VID_1234&PID_5678#1#{x}");
    const auto seen = waitEvents(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(3u, vendorANode(5)));
    EXPECT_EQ(seen[1], std::make_pair(2u, vendorANode(5)));
    EXPECT_EQ(seen[2].first, 5u); // another vendor
    EXPECT_NE(traces().find("OnDeviceChange() MyGet1394GUID failed \n"), std::string::npos);
    EXPECT_EQ(traces().find("OnGenEvent"), std::string::npos); // report bits are 0
}

TEST_F(FireCFront, AFailingWindowClassStillLetsInitReturn)
{
    win32FailNextRegisterClass();
    EXPECT_EQ(FireC_Init(record, &events), 0);
    EXPECT_NE(traces().find("DBTWin:MyDBTWinThreadProc RegisterClass FAILED"), std::string::npos);
}

TEST_F(FireCFront, PowerModeFollowsTheConnectedCount)
{
    auto a = addCamera(vendorANode(1));
    auto b = addCamera(vendorANode(2));
    powrprofSetActive(kSpecialScheme);
    ASSERT_EQ(FireC_Init(nullptr, nullptr), 0);
    EXPECT_EQ(FireC_ConnectCamera(a->nodeId(), nullptr, nullptr), 0);
    EXPECT_EQ(FireC_ConnectCamera(b->nodeId(), nullptr, nullptr), 0);
    EXPECT_EQ(powrprofCalls(), (std::vector<std::string>{"get", "set A4508C17"}));
    EXPECT_EQ(FireC_DisconnectCamera(a->nodeId()), 0);
    EXPECT_EQ(powrprofCalls().size(), 2u);
    EXPECT_EQ(FireC_DisconnectCamera(b->nodeId()), 0);
    // The saved scheme was the special one: the restore activates the balanced scheme.
    EXPECT_EQ(powrprofCalls().back(), "set 381B4222");
    EXPECT_EQ(powrprofActive(), kBalancedScheme);
}

TEST_F(FireCFront, OlderSystemsChangeProcessorPoliciesOrNothing)
{
    auto a = addCamera(vendorANode(1));
    ASSERT_EQ(FireC_Init(nullptr, nullptr), 0);
    fireCamVManager().mOs.dwMajorVersion = 5;
    fireCamVManager().mOs.dwMinorVersion = 1;
    EXPECT_EQ(FireC_ConnectCamera(a->nodeId(), nullptr, nullptr), 0);
    for (int level : {ProcessorPowerPolicyAc, ProcessorPowerPolicyDc}) {
        EXPECT_EQ(powrprofPolicy(level).DisableCStates, 1u);
        EXPECT_EQ(powrprofPolicy(level).Policy[1].AllowPromotion, 0u);
    }
    EXPECT_EQ(FireC_DisconnectCamera(a->nodeId()), 0);
    EXPECT_EQ(powrprofPolicy(ProcessorPowerPolicyDc).DisableCStates, 0u);
    EXPECT_EQ(powrprofPolicy(ProcessorPowerPolicyAc).Policy[2].AllowPromotion, 1u);
    powrprofReset();
    fireCamVManager().mOs.dwMinorVersion = 0;
    EXPECT_EQ(FireC_ConnectCamera(a->nodeId(), nullptr, nullptr), 0);
    EXPECT_EQ(FireC_DisconnectCamera(a->nodeId()), 0);
    EXPECT_TRUE(powrprofCalls().empty());
}

TEST_F(FireCFront, OwnerlessAndForeignCodes)
{
    auto a = addCamera(vendorANode(1));
    ASSERT_EQ(FireC_Init(nullptr, nullptr), 0);
    uint32_t value = 0x5A5A5A5A;
    EXPECT_EQ(FireC_InternConfig(vendorANode(99), &value, 0x48524553), 13);
    EXPECT_EQ(FireC_ConnectCamera(a->nodeId(), nullptr, nullptr), 0);
    EXPECT_EQ(FireC_InternConfig(a->nodeId(), &value, 0x48524553), 13);
    EXPECT_EQ(value, 0x5A5A5A5Au);
    EXPECT_EQ(FireC_InternConfig(a->nodeId(), nullptr, 0x42525354), 0);
    EXPECT_EQ(bus->busResets(), 1);
    EXPECT_EQ(FireC_OperateCommand(vendorANode(98), nullptr), 13);
    EXPECT_EQ(FireC_ConnectCamera(vendorANode(98), nullptr, nullptr), 13);
}

TEST_F(FireCFront, ReportBitsSwitchTheTrace)
{
    auto a = addCamera(vendorANode(1));
    writeRegistry("REPORTS=0x40000000\nXFERMODE=2\n");
    ASSERT_EQ(FireC_Init(nullptr, nullptr), 0);
    EXPECT_NE(traces().find("reportbits=40000000\n"), std::string::npos);
    EXPECT_EQ(getSecndAdmin().transferMode(), 2u);
    EXPECT_EQ(FireC_ConnectCamera(a->nodeId(), nullptr, nullptr), 0);
    EXPECT_NE(traces().find("PrepareOCReception() OK\n"), std::string::npos);
    EXPECT_NE(traces().find("FireC_ConnectCamera: res=0\n"), std::string::npos);
    EXPECT_EQ(FireC_DisconnectCamera(a->nodeId()), 0);
    getSecndAdmin().SetReportBits(0);
    getSecndAdmin().SetTransferMode(1);
}

TEST_F(FireCFront, NoReportBitsNoTrace)
{
    auto a = addCamera(vendorANode(1));
    writeRegistry("REPORTS=0\n");
    ASSERT_EQ(FireC_Init(nullptr, nullptr), 0);
    EXPECT_EQ(FireC_ConnectCamera(a->nodeId(), nullptr, nullptr), 0);
    EXPECT_EQ(FireC_DisconnectCamera(a->nodeId()), 0);
    EXPECT_EQ(traces(), "");
}

TEST_F(FireCFront, FindCamerasMergesBothAdministrationsWithoutDuplicates)
{
    auto a = addCamera(vendorANode(1));
    ASSERT_EQ(FireC_Init(nullptr, nullptr), 0);
    win32SetModuleFile("FireCamV.dll", USBCAMV_TEST_FOLDER "/usbcamv_lister/libVexcam.so");
    UsbCamVAdmin usb;
    ASSERT_EQ(usb.ensureLoaded(), 2);
    win32RegisterModuleName("FireCamV.dll", reinterpret_cast<const void*>(&fireCamVManager));
    HMODULE module = LoadLibraryExA(USBCAMV_TEST_FOLDER "/usbcamv_lister/libUsbCamV.so", nullptr, 0);
    auto setCameras = reinterpret_cast<void (*)(const uint64_t*, int)>(GetProcAddress(module, "UsbCTest_SetCameras"));
    ASSERT_NE(setCameras, nullptr);
    FireCamVManager& m = fireCamVManager();
    m.mAdmins[1] = &usb;

    const uint64_t usbIds[] = {(kFireWireCompanyA << 40) | 0xF000000001ull};
    setCameras(usbIds, 1);
    uint64_t list[4] = {0, 7, 7, 7};
    int count = 1;
    EXPECT_EQ(FireC_FindCameras(0, &count, list), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0], a->nodeId());
    EXPECT_EQ(list[1], 7u);

    const uint64_t twice[] = {usbIds[0], usbIds[0]};
    setCameras(twice, 2);
    count = 4;
    list[0] = 0;
    EXPECT_EQ(FireC_FindCameras(0, &count, list), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(list[0], a->nodeId());
    EXPECT_EQ(list[1], usbIds[0]);
    EXPECT_EQ(list[2], 0u);
    m.mAdmins[1] = nullptr;
    FreeLibrary(module);
}

TEST_F(FireCFront, ACameraLeavingAndReturningWithOtherAnswersConnectsAgain)
{
    auto a = addCamera(vendorANode(3));
    ASSERT_EQ(FireC_Init(record, &events), 0);
    ASSERT_EQ(FireC_ConnectCamera(a->nodeId(), nullptr, nullptr), 0);
    uint8_t answer[128] = {};
    CommandRecord r{};
    r.command[0] = 0x0B;
    r.answer = answer;
    r.timeoutMs = 1000;
    EXPECT_EQ(FireC_OperateCommand(a->nodeId(), &r), 0);
    // Gone for 100 ms; back with fresh registers and another answer to 0x0B.
    bus->leaveAndReturn(a, 100, [](SimFireWireCamera& c) { c.setCommandAnswer(0x0B, {0, true, false, false, {0x77}}); });
    EXPECT_NE(FireC_OperateCommand(a->nodeId(), &r), 0);
    const auto seen = waitEvents(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(3u, a->nodeId()));
    EXPECT_EQ(seen[1], std::make_pair(2u, a->nodeId()));
    // The old connection is of no use; a new one works and sees the new answers.
    EXPECT_EQ(FireC_DisconnectCamera(a->nodeId()), 0);
    ASSERT_EQ(FireC_ConnectCamera(a->nodeId(), nullptr, nullptr), 0);
    EXPECT_EQ(FireC_OperateCommand(a->nodeId(), &r), 0);
    EXPECT_EQ(answer[2], 0x77);
    EXPECT_EQ(FireC_DisconnectCamera(a->nodeId()), 0);
}

// An acquisition through the front with 1, 4 and endless frames per buffer; the camera is
// unplugged while it runs: the camera's removal is reported and FireC_Exit (at tear-down) ends.
class UnplugThroughTheFront : public FireCFront, public ::testing::WithParamInterface<int32_t>
{
protected:
    static void handler(int, void* context, void*) { SetEvent(static_cast<UnplugThroughTheFront*>(context)->frame); }
    HANDLE frame = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    std::vector<std::vector<uint8_t>> memory;
    std::vector<FRAME_BUFFER> records;
    std::vector<FRAME_BUFFER*> list;
    std::unique_ptr<ACQPARA, decltype(&free)> acq{nullptr, &free};
};

TEST_P(UnplugThroughTheFront, EndsInErrorsAndExitFinishes)
{
    auto a = addCamera(vendorANode(4));
    a->setFramePace(20);
    const uint64_t id = a->nodeId();
    ASSERT_EQ(FireC_Init(record, &events), 0);
    ASSERT_EQ(FireC_ConnectCamera(id, nullptr, nullptr), 0);
    FRAME_SEQUENCE* seq = FireC_Alloc_FRAME_SEQUENCE(1);
    seq->count = 1;
    seq->entries[0].id = 1;
    EXPECT_EQ(FireC_OpenFrameTransfer(id, seq), 0);
    free(seq);
    const int32_t fpb = GetParam();
    const uint32_t n = fpb == -1 ? 4 : uint32_t(fpb);
    memory.assign(n, std::vector<uint8_t>(4096));
    for (auto& m : memory)
        records.push_back({m.data(), 4096});
    for (auto& r : records)
        list.push_back(&r);
    acq.reset(FireC_Alloc_ACQPARA(1));
    acq->nBuffers = n;
    acq->buffers = list.data();
    acq->framesPerBuffer = fpb;
    acq->nValues = 1;
    acq->values[0] = 1;
    acq->handler = &UnplugThroughTheFront::handler;
    acq->context = this;
    ASSERT_EQ(FireC_StartAcquisition(id, acq.get()), 0);
    EXPECT_EQ(WaitForSingleObject(frame, 5000), WAIT_OBJECT_0);
    bus->unplug(a);
    const auto seen = waitEvents(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(3u, id));
    CloseHandle(frame);
}

INSTANTIATE_TEST_SUITE_P(, UnplugThroughTheFront, ::testing::Values(1, 4, -1),
                         [](const auto& info) {
                             return std::string(info.param == 1 ? "OneFramePerBuffer" : info.param == 4 ? "FourFramesPerBuffer" : "Endless");
                         });
