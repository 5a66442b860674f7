/*
 * Checks how the administration hands out connections, takes over or refuses cameras that already
 * have an owner, handles its options and resets the bus. The simulated bus logs register writes as
 * text, so tests that count them clear the log just before the call in question.
 */
#include "adminfixture.h"
#include "recvframes.h"

TEST_F(AdminFixture, SixteenPlacesThenNoPlace)
{
    std::vector<uint64_t> ids;
    for (uint32_t i = 1; i <= 17; ++i)
        ids.push_back(addCamera(i)->nodeId());
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(connect(ids[size_t(i)]), 0) << i;
    EXPECT_EQ(admin->GetDeviceCount(), 16);
    // All 16 places are taken, so the last camera gets 11 and the device count stays. The search
    // below still finds 17, because it lists cameras whether connected or not.
    EXPECT_EQ(connect(ids[16]), 11);
    EXPECT_EQ(admin->GetDeviceCount(), 16);
    // Works both ways: the room in the list going in, the number found coming out. It therefore
    // has to be set again before the next call, where 0 gives 5.
    int count = 20;
    std::vector<uint64_t> list(20, 0);
    EXPECT_EQ(admin->FindCameras(0, &count, list.data()), 0);
    EXPECT_EQ(count, 17);
    count = 0;
    EXPECT_EQ(admin->FindCameras(0, &count, list.data()), 5);
    EXPECT_EQ(admin->FindCameras(0, nullptr, list.data()), 1);
}

TEST_F(AdminFixture, ReportBitsTransferModeAndTheOptionEightList)
{
    EXPECT_EQ(admin->InternConfig(0, 0x12345678, 3), 0);
    // Only the top byte of the value is kept: 0x12345678 becomes 0x12000000.
    EXPECT_EQ(admin->reportBits(), 0x12000000u);
    EXPECT_EQ(admin->SetTransferMode(3), 2);
    EXPECT_EQ(admin->transferMode(), 3u);
    // 7 is not accepted, and the mode set before stays.
    admin->SetTransferMode(7);
    EXPECT_EQ(admin->transferMode(), 3u);
    admin->SetReportBits(0);
    auto listed = bus->addCamera((kFireWireCompanyA << 40) | 0x00170042ull, kInterfaceClasses[0]);
    auto plain = addCamera(0x00300042);
    ASSERT_EQ(connect(listed->nodeId()), 0);
    ASSERT_EQ(connect(plain->nodeId()), 0);
    EXPECT_EQ(admin->device(listed->nodeId())->m_xRecvFrames->mAbortTimeoutMs, 1000);
    EXPECT_EQ(admin->device(plain->nodeId())->m_xRecvFrames->mAbortTimeoutMs, 3000);
    // The call that worked with id 0 gives 1 for a connected camera; an id that is not on the bus
    // gives 13.
    EXPECT_EQ(admin->InternConfig(listed->nodeId(), 0x12345678, 3), 1);
    EXPECT_EQ(admin->InternConfig(vendorANode(999), 0, 8), 13);
}

TEST_F(AdminFixture, ACameraOfAnotherHostIsNotTouched)
{
    auto camera = addCamera(1);
    camera->setOwnership(0x11111111);
    // The ownership value is the same as in the next test; only the host id differs. It names
    // another host, so the connection must fail before writing to register 8 or 0.
    camera->setHostId(0x0000BB0000000002ull);
    bus->clearEvents();
    EXPECT_EQ(connect(camera->nodeId()), 13);
    EXPECT_EQ(bus->count("write 8 "), 0);
    EXPECT_EQ(bus->count("write 0 "), 0);
    EXPECT_EQ(camera->hostId(), 0x0000BB0000000002ull);
}

TEST_F(AdminFixture, OwnCameraIsReclaimed)
{
    auto camera = addCamera(1);
    camera->setOwnership(0x11111111);
    camera->setHostId(bus->hostNodeId());
    bus->clearEvents();
    EXPECT_EQ(connect(camera->nodeId()), 0);
    EXPECT_EQ(bus->count("write 8 4"), 2); // 0x44444444, then 0x11111111
    EXPECT_EQ(camera->ownership(), 0x11111111u);
}

// A bus reset through a connected camera's channel, else through every bus device, else through
// the interfaces of every class; 1 when none answers.
struct BusResetCase
{
    const char* name;
    bool connected;
    int busDevices;
    int cameras;
    // Tells the ways apart: the connected camera gives 1 reset although 3 bus devices exist, the
    // bus devices give one each, and without them the 2 cameras give 2.
    int resets;
    int result;
};

class BusResetFallback : public AdminFixture, public ::testing::WithParamInterface<BusResetCase>
{
};

TEST_P(BusResetFallback, ResetsThroughTheFirstWayThatAnswers)
{
    const BusResetCase& c = GetParam();
    bus->setBusDeviceCount(c.busDevices);
    std::vector<uint64_t> ids;
    for (int i = 0; i < c.cameras; ++i)
        ids.push_back(addCamera(uint32_t(i + 1))->nodeId());
    if (c.connected) {
        ASSERT_EQ(connect(ids[0]), 0);
    }
    // Without cameras ids is empty, so an id that is not on the bus stands in.
    const uint64_t target = c.cameras ? ids[0] : vendorANode(99);
    const int before = bus->busResets();
    EXPECT_EQ(admin->InternConfig(target, 0, 0x42525354), c.result);
    EXPECT_EQ(bus->busResets() - before, c.resets);
}

INSTANTIATE_TEST_SUITE_P(, BusResetFallback, ::testing::Values(
    BusResetCase{"ConnectedCamera", true, 3, 2, 1, 0}, BusResetCase{"BusDevices", false, 3, 2, 3, 0},
    BusResetCase{"InterfacesOfEveryClass", false, 0, 2, 2, 0}, BusResetCase{"NothingAnswers", false, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });
