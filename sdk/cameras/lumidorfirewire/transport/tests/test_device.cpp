#include "adminfixture.h"
#include "cameraregisters.h"
#include "recvframes.h"

#include <atomic>

using DeviceTest = ConnectedFixture;

TEST_F(DeviceTest, ConnectionClaimsTheCameraAndAnnouncesItsRanges)
{
    Device* d = admin->device(id);
    ASSERT_NE(d, nullptr);
    for (int bit : {0, 1, 4, 5, 6, 7, 12, 13, 14, 15})
        EXPECT_TRUE(d->mFlags.test(bit)) << bit;
    EXPECT_EQ(camera->ownership(), C1394_HOSTGUID_VALID);
    EXPECT_EQ(camera->hostId(), bus->hostNodeId());
    for (int kind : {1, 2, 4, 5})
        EXPECT_TRUE(camera->notificationAddress(kind).has_value()) << kind;
    const auto ranges = admin->ranges().entries();
    ASSERT_GE(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].first, 0x0000A00000000000ull);
    EXPECT_EQ(ranges[1].first, ranges[0].first + ranges[0].second);
    EXPECT_EQ(admin->GetDeviceCount(), 1);
    EXPECT_EQ(connect(id), 12);
    EXPECT_EQ(admin->GetDeviceCount(), 1);
    EXPECT_EQ(admin->DisconnectCamera(id), 0);
    EXPECT_EQ(camera->ownership(), C1394_HOSTGUID_INVALID);
    EXPECT_TRUE(admin->ranges().entries().empty());
    EXPECT_EQ(admin->IsConnected(id), admin.get()); // the place keeps its node id
    EXPECT_EQ(connect(id), 0);
}

struct StatusCase
{
    const char* name;
    uint8_t status;
    bool wrongEcho;
    int result;
};

class DeviceCommand : public DeviceTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(DeviceCommand, CameraStatusGivesTheResult)
{
    camera->setCommandAnswer(0x0B, {GetParam().status, true, GetParam().wrongEcho, false, {}});
    uint8_t answer[128] = {};
    EXPECT_EQ(command(id, 0x0B, answer), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(, DeviceCommand, ::testing::Values(
    StatusCase{"Ok", 0, false, 0}, StatusCase{"WrongEcho", 0, true, 23}, StatusCase{"Status1", 1, false, 24},
    StatusCase{"Status2", 2, false, 25}, StatusCase{"Status5", 5, false, 28}, StatusCase{"Status6", 6, false, 14},
    StatusCase{"Status8", 8, false, 3}, StatusCase{"Status16", 16, false, 7}, StatusCase{"Status99", 99, false, 23}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, CommandsRefusedUnansweredOrWithoutAnswerBuffer)
{
    bus->clearEvents();
    uint8_t answer[128];
    EXPECT_EQ(command(id, 0x0B, answer, -1), 5);
    EXPECT_EQ(bus->count("write 30"), 0);
    EXPECT_EQ(command(id, 0x0C, nullptr), 0);
    EXPECT_EQ(bus->count("command C kind 3"), 1);
    camera->setCommandAnswer(0x0D, {0, false, false, false, {}});
    EXPECT_EQ(command(id, 0x0D, answer, 30), 6);
    camera->setCommandAnswer(0x0E, {0, true, false, true, {}});
    EXPECT_EQ(command(id, 0x0E, answer), 23);
    // The next command still works.
    EXPECT_EQ(command(id, 0x0B, answer), 0);
    EXPECT_EQ(answer[0], 0x0B);
}

TEST_F(DeviceTest, CommandListAnswersThroughTheCallbackByTag)
{
    struct Sink
    {
        std::atomic<int> calls{0};
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    } sink;
    auto callback = [](unsigned, void* context, CommandRecord*) {
        auto* s = static_cast<Sink*>(context);
        if (++s->calls == 2)
            SetEvent(s->done);
    };
    uint8_t a1[128] = {}, a2[128] = {};
    CommandRecord r1{}, r2{}, r3{};
    r1.command[0] = 0x21;
    r1.answer = a1;
    r2.command[0] = 0x22;
    r2.answer = a2;
    r3.command[0] = 0x23; // no answer wanted
    CommandRecord* list[] = {&r1, &r2, &r3};
    Device* d = admin->device(id);
    EXPECT_EQ(d->SendRequestList(3, list, callback, &sink), 0);
    EXPECT_EQ(WaitForSingleObject(sink.done, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(a1[0], 0x21);
    EXPECT_EQ(a2[0], 0x22);
    EXPECT_EQ(d->m_xRecvCmdResp.mNextTag, 2);
    EXPECT_EQ(d->SendRequestList(0, list, callback, &sink), 4);
    // Tags wrap after 0x1FFF; an answer with a tag not pending is dropped.
    d->m_xRecvCmdResp.mNextTag = 0x1FFF;
    camera->setResponseTagOverride(0x1234);
    CommandRecord* one[] = {&r1};
    EXPECT_EQ(d->SendRequestList(1, one, callback, &sink), 0);
    EXPECT_EQ(d->m_xRecvCmdResp.mNextTag, 0);
    bus->drain();
    Sleep(5);
    EXPECT_EQ(sink.calls.load(), 2);
    CloseHandle(sink.done);
}

TEST_F(DeviceTest, AFailedCommandListWritesNothingIntoItsRecordsAfterwards)
{
    struct Sink
    {
        std::atomic<int> calls{0};
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    } sink;
    auto callback = [](unsigned, void* context, CommandRecord* record) {
        auto* s = static_cast<Sink*>(context);
        ++s->calls;
        if (record->command[0] == 0x22)
            SetEvent(s->done);
    };
    // The camera answers the listed command, late, but reports the list's transfer as failed.
    SimFireWireCamera::Completion refused;
    refused.code = 0xE10;
    camera->setCompletion(refused);
    camera->setAnswerDelay(50);
    uint8_t a1[128], a2[128];
    CommandRecord r1{}, r2{};
    r1.command[0] = 0x21;
    r1.answer = a1;
    r2.command[0] = 0x22;
    r2.answer = a2;
    CommandRecord* first[] = {&r1};
    CommandRecord* second[] = {&r2};
    Device* d = admin->device(id);
    EXPECT_EQ(d->SendRequestList(1, first, callback, &sink), 20);
    const int before = sink.calls; // an answer may come before the failure is known, never after
    memset(a1, 0x5A, sizeof a1);
    camera->setCompletion({});
    // The second list's answer comes after the first's.
    EXPECT_EQ(d->SendRequestList(1, second, callback, &sink), 0);
    EXPECT_EQ(WaitForSingleObject(sink.done, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(sink.calls.load(), before + 1);
    for (uint8_t b : a1)
        ASSERT_EQ(b, 0x5A);
    CloseHandle(sink.done);
}

TEST_F(DeviceTest, StatusAreaChecksNeedItsBits)
{
    Device* d = admin->device(id);
    uint8_t buffer[128];
    EXPECT_EQ(d->ReadStatusArea(0, 8, buffer), 3);
    d->mFlags.set(FlagStatusArea);
    d->mFlags.set(FlagHostNotifications);
    EXPECT_EQ(d->ReadStatusArea(124, 8, buffer), 5);
    EXPECT_EQ(d->ReadStatusArea(0, 0, buffer), 5);
    EXPECT_EQ(d->ReadStatusArea(24, 4, buffer), 0);
    EXPECT_EQ(buffer[27], 0x02); // the camera's state byte, converted back to host order
    struct Case { unsigned type; uintptr_t value; int result; };
    for (const Case& c : {Case{0, 5, 0}, Case{1, 1, 0}, Case{5, 0, 3}, Case{5, 1, 0}, Case{3, 0x40000000, 1},
                          Case{4, 1, 1}, Case{7, 1, 1}, Case{8, 1000, 1}, Case{77, 0, 5}})
        EXPECT_EQ(d->SetOption(c.value, c.type), c.result) << c.type;
    EXPECT_EQ(d->m_xRecvFrames->mAbortTimeoutMs, 1000);
}

TEST_F(AdminFixture, DisconnectOfANeverOpenedDeviceDoesNothing)
{
    Device& d = admin->place(3);
    d.OnDisconnect();
    EXPECT_EQ(d.mFlags.word(), 0u);
    EXPECT_EQ(admin->DisconnectCamera(vendorANode(77)), 13);
}

TEST_F(DeviceTest, CameraInfoFromTheAlternativeQuery)
{
    camera->setCommandAnswer(0x01, {1, true, false, false, {}});
    std::vector<uint8_t> e1(126, 0);
    e1[2] = 7;                     // byte 4 of the payload
    memcpy(e1.data() + 10, "1394 camera", 11); // payload bytes 12..
    camera->setCommandAnswer(0xE1, {0, true, false, false, e1});
    CameraVersion version{};
    EXPECT_EQ(admin->GetCameraVersion(id, &version), 8);
    Device* d = admin->device(id);
    EXPECT_FALSE(d->mFlags.test(FlagCameraInfoValid));
    EXPECT_EQ(d->mCameraInfo[4], 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(d->mCameraInfo + 12), "1394 camera");
}

TEST_F(DeviceTest, FpgaStatusAndLoadCapabilities)
{
    int value = -1;
    EXPECT_EQ(admin->GetFPGAStatus(id, &value), 0);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(admin->GetFPGALoadCapabilities(id, &value), 0);
    EXPECT_EQ(value, 1);
    std::vector<uint8_t> status(30, 0);
    status[25] = 0x12; // payload byte 27
    camera->setCommandAnswer(0x11, {0, true, false, false, status});
    EXPECT_EQ(admin->GetFPGALoadCapabilities(id, &value), 3);
    EXPECT_EQ(admin->GetFPGAStatus(id, nullptr), 5);
}
