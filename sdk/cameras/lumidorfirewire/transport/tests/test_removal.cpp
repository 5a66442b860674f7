/*
 * Takes a simulated camera off the bus at a chosen point of a request or of the connection, and
 * checks the code that comes back, the clean-up and the later reconnection. Each table row arms
 * the simulator through setRemoval and then makes one call that runs into the armed phase.
 * Afterwards the bus is drained, the connection is ended, and the same camera object is plugged in
 * again and must connect and answer a command. The order matters: preparing calls come before the
 * arming, because they send requests that could set the removal off too early.
 */
#include "device.h"
#include "framefixture.h"

namespace {
using Phase = SimFireWireCamera::Removal;

// The order carries meaning: the test opens the frame transfer first for Configure and all that
// follow it. A new operation that needs an open transfer belongs after Configure, any other before
// it.
enum class Op { Command, CommandList, ReadData, WriteData, Download, FpgaStatus, StatusArea, Open, Configure, Query,
                Start, Abort, Close };

struct RemovalCase
{
    const char* name;
    Op op;
    Phase phase;
    int code;     // the command, frame request or data kind the camera leaves on (-1: the first)
    int expected; // the request's result
};

void listCallback(unsigned, void*, CommandRecord*) {}
} // namespace

// The camera leaves the bus in one phase of one request: the request ends in its code without
// waiting out a time-out, everything the connection held goes back, and the camera connects
// again once it returns.
class SurpriseRemoval : public FrameFixture, public ::testing::WithParamInterface<RemovalCase>
{
protected:
    // Issues the one request of the case and returns its result. The final -1 is no row's expected
    // value, so an operation without a branch here fails its test instead of passing unnoticed.
    int run(Op op)
    {
        uint8_t answer[128];
        std::vector<uint8_t> data(40, 3);
        switch (op) {
        case Op::Command: return command(id, 0x0B, answer);
        case Op::CommandList: {
            CommandRecord r{};
            r.command[0] = 0x21;
            r.answer = answer;
            CommandRecord* list[] = {&r};
            return admin->device(id)->SendRequestList(1, list, listCallback, nullptr);
        }
        case Op::ReadData: return admin->ReadDataFromCamera(id, 13, data.data(), 86, 0, nullptr, 1000);
        case Op::WriteData: return admin->WriteDataToCamera(id, 40, data.data(), 85, 0, nullptr, 1000);
        // Kind 2 goes out as 0x70 commands and not as a data transfer, which is why the Download
        // rows wait for code 0x70 while the WriteData rows wait for kind 85.
        case Op::Download: return admin->WriteDataToCamera(id, 40, data.data(), 2, 0, nullptr, 1000);
        case Op::FpgaStatus: {
            int status = -1;
            return admin->GetFPGAStatus(id, &status);
        }
        case Op::StatusArea: {
            Device* d = admin->device(id);
            // Both flags are set directly on the device, so the case does not depend on what the
            // connection found out about the camera.
            d->mFlags.set(FlagStatusArea);
            d->mFlags.set(FlagHostNotifications);
            return d->ReadStatusArea(24, 4, answer);
        }
        case Op::Open: return open({1, 2});
        case Op::Configure: {
            FRAME_FEATURES* f = FireC_Alloc_FRAME_FEATURES(1);
            f->count = 1;
            f->entries[0] = {1, 0x1000000};
            // The result is held in r because the features record belongs to the caller and has to
            // be freed before returning.
            const int r = admin->ConfigureFrameEx(id, f, 1);
            free(f);
            return r;
        }
        case Op::Query: {
            // Two leading words and two words for each entry: one entry takes 2 + 2 * 1 = 4 words.
            int32_t query[4] = {1, 0x0A000000, 0, 0};
            return admin->QueryFrame(id, query);
        }
        case Op::Start: return admin->StartAcquisition(id, acquisition(4, 2048, -1, {2}));
        case Op::Abort: return admin->AbortAcquisition(id);
        case Op::Close: return admin->CloseFrameTransfer(id);
        }
        return -1;
    }
};

TEST_P(SurpriseRemoval, EndsInItsCodeAndTheCameraConnectsAgainOnReturn)
{
    const RemovalCase& c = GetParam();
    // Open itself has to start from a closed transfer, so it is left out here; the comparison
    // relies on the order of Op.
    if (c.op >= Op::Configure) {
        ASSERT_EQ(open({1, 2}), 0);
    }
    // An abort needs something to abort: the first callback proves that the stream is running
    // before the camera is told to leave.
    if (c.op == Op::Abort) {
        ASSERT_EQ(admin->StartAcquisition(id, acquisition(4, 2048, -1, {2})), 0);
        ASSERT_FALSE(waitCalls(1).empty());
    }
    // Clearing and arming come after the preparation. CloseWrite has code -1, the first match, so
    // if it were armed earlier the camera would already leave at a request of open().
    bus->clearEvents();
    camera->setRemoval(c.phase, c.code);
    EXPECT_EQ(run(c.op), c.expected);
    // The stream leaves on its own thread: wait until it has.
    for (int i = 0; i < 5000 && bus->count("unplug") == 0; ++i)
        Sleep(1);
    // The wait above is bounded to 5000 sleeps, so a removal that never happens shows up as a
    // wrong count below and not as a hanging test. The stream rows need the wait because their
    // start succeeds with 0 and the camera leaves only later.
    bus->drain();
    EXPECT_EQ(bus->count("leave"), 1);
    EXPECT_EQ(bus->count("unplug"), 1);
    // The result is not checked, since only some rows have an acquisition to abort. The disconnect
    // after it must give 0 even though the camera is gone.
    admin->AbortAcquisition(id);
    EXPECT_EQ(admin->DisconnectCamera(id), 0);
    EXPECT_TRUE(admin->ranges().entries().empty());
    // The same object returns, so its registers are reset before the plug; otherwise the next
    // connection would meet the values left by the last one. The removal is not disarmed, so the
    // test relies on it firing once: in the CommandWrite row the same command 0x0B must succeed
    // below.
    camera->resetRegisters();
    bus->plug(camera);
    ASSERT_EQ(connect(id), 0);
    uint8_t answer[128];
    EXPECT_EQ(command(id, 0x0B, answer), 0);
    EXPECT_EQ(open({1}), 0);
}

// The result depends on how far the request got: a command gives 28 when its write fails and 1
// when its answer stays away, an open 38 and 6, while a data transfer gives 15 in all three
// phases. An abort whose answer is lost still counts as done, with 0. The names become part of the
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , SurpriseRemoval,
    ::testing::Values(
        RemovalCase{"CommandWrite", Op::Command, Phase::RegisterWrite, 0x0B, 28},
        RemovalCase{"CommandAnswer", Op::Command, Phase::BeforeAnswer, 0x0B, 1},
        RemovalCase{"CommandListWrite", Op::CommandList, Phase::RegisterWrite, 3, 15},
        RemovalCase{"CommandListAnswer", Op::CommandList, Phase::BeforeAnswer, 0x21, 15},
        RemovalCase{"ReadDataRequest", Op::ReadData, Phase::RegisterWrite, 86, 15},
        RemovalCase{"ReadDataBeforeData", Op::ReadData, Phase::BeforeData, 86, 15},
        RemovalCase{"ReadDataBeforeCompletion", Op::ReadData, Phase::BeforeCompletion, 86, 15},
        RemovalCase{"WriteDataRequest", Op::WriteData, Phase::RegisterWrite, 85, 15},
        RemovalCase{"WriteDataBeforeData", Op::WriteData, Phase::BeforeData, 85, 15},
        RemovalCase{"WriteDataBeforeCompletion", Op::WriteData, Phase::BeforeCompletion, 85, 15},
        RemovalCase{"DownloadWrite", Op::Download, Phase::RegisterWrite, 0x70, 1},
        RemovalCase{"DownloadAnswer", Op::Download, Phase::BeforeAnswer, 0x70, 1},
        RemovalCase{"FpgaStatusWrite", Op::FpgaStatus, Phase::RegisterWrite, -1, 1},
        RemovalCase{"FpgaStatusAnswer", Op::FpgaStatus, Phase::BeforeAnswer, -1, 1},
        RemovalCase{"StatusAreaRead", Op::StatusArea, Phase::RegisterRead, -1, 1},
        RemovalCase{"OpenWrite", Op::Open, Phase::RegisterWrite, 0, 38},
        RemovalCase{"OpenAnswer", Op::Open, Phase::BeforeAnswer, 0, 6},
        RemovalCase{"ConfigureWrite", Op::Configure, Phase::RegisterWrite, 12, 1},
        RemovalCase{"ConfigureAnswer", Op::Configure, Phase::BeforeAnswer, 12, 6},
        RemovalCase{"QueryWrite", Op::Query, Phase::RegisterWrite, 13, 1},
        RemovalCase{"QueryAnswer", Op::Query, Phase::BeforeAnswer, 13, 1},
        RemovalCase{"StartWrite", Op::Start, Phase::RegisterWrite, 1, 48},
        RemovalCase{"StartAnswer", Op::Start, Phase::BeforeAnswer, 1, 48},
        RemovalCase{"StreamMidFrame", Op::Start, Phase::MidFrame, -1, 0},
        RemovalCase{"StreamBeforeFrameStatus", Op::Start, Phase::BeforeFrameStatus, -1, 0},
        RemovalCase{"AbortWrite", Op::Abort, Phase::RegisterWrite, 10, 1},
        RemovalCase{"AbortAnswer", Op::Abort, Phase::BeforeAnswer, 10, 0},
        RemovalCase{"CloseWrite", Op::Close, Phase::RegisterWrite, -1, 1},
        RemovalCase{"CloseAnswer", Op::Close, Phase::BeforeAnswer, -1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConnectRemovalCase
{
    const char* name;
    Phase phase;
    // Read according to the phase: the register's offset for RegisterRead, the frame request's
    // code for the other two phases used here.
    int code;
    int result;
};

class RemovalWhileConnecting : public AdminFixture, public ::testing::WithParamInterface<ConnectRemovalCase>
{
};

// A camera leaving during the connection: the connection fails, keeps nothing, and the camera
// connects once it is back.
TEST_P(RemovalWhileConnecting, FailsKeepsNothingAndConnectsOnReturn)
{
    auto camera = addCamera(1);
    camera->setRemoval(GetParam().phase, GetParam().code);
    EXPECT_EQ(connect(camera->nodeId()), GetParam().result);
    bus->drain();
    EXPECT_EQ(bus->count("leave"), 1);
    // The result is ignored because the failed connection may have left nothing to disconnect;
    // what counts is that no range and no channel remains.
    admin->DisconnectCamera(camera->nodeId());
    EXPECT_TRUE(admin->ranges().entries().empty());
    {
        // The channel list is shared with the bus, so it is read under the bus mutex. The block
        // gives the lock back before the plug and the next connection use the bus.
        std::lock_guard<std::mutex> lock(bus->mutex());
        EXPECT_TRUE(bus->channels().empty());
    }
    camera->resetRegisters();
    bus->plug(camera);
    ASSERT_EQ(connect(camera->nodeId()), 0);
    uint8_t answer[128];
    EXPECT_EQ(command(camera->nodeId(), 0x0B, answer), 0);
}

INSTANTIATE_TEST_SUITE_P(, RemovalWhileConnecting,
                         ::testing::Values(ConnectRemovalCase{"OwnershipRead", Phase::RegisterRead, 0x08, 13},
                                           ConnectRemovalCase{"HostIdRead", Phase::RegisterRead, 0x00, 13},
                                           ConnectRemovalCase{"FrameRequestWrite", Phase::RegisterWrite, 15, 13},
                                           ConnectRemovalCase{"FrameRequestAnswer", Phase::BeforeAnswer, 15, 13}),
                         [](const auto& info) { return std::string(info.param.name); });
