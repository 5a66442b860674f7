#include "framefixture.h"

#include <chrono>

TEST_F(FrameFixture, OpenFrameTransferFillsTheSequenceFromTheAnswer)
{
    ASSERT_EQ(open({1, 2}), 0);
    ASSERT_EQ(sequence.size(), 2u);
    EXPECT_EQ(sequence[0].segmentCount, 1u);
    EXPECT_EQ(sequence[0].segmentSize, 4096u);
    EXPECT_EQ(sequence[1].segmentCount, 2u);
    EXPECT_EQ(sequence[1].segmentSize, 2048u);
    EXPECT_EQ(admin->GetConnectionState(id), 1);
    EXPECT_EQ(admin->device(id)->m_xRecvFrames->mPacketCount, 8u);
}

TEST_F(FrameFixture, TheLargestAnswerYieldsFortyEntries)
{
    std::vector<SimFireWireCamera::SequenceEntry> many;
    for (uint8_t i = 0; i < 47; ++i)
        many.push_back({uint8_t(i + 1), 1, 1, false});
    camera->setSequence(many, 512);
    std::vector<uint32_t> ids;
    for (uint32_t i = 1; i <= 44; ++i)
        ids.push_back(i);
    ASSERT_EQ(open(ids), 0);
    EXPECT_EQ(sequence.size(), 40u);
    // A record with room for two gets two, nothing past it.
    ASSERT_EQ(open({1, 2}), 0);
    EXPECT_EQ(sequence.size(), 2u);
}

struct OpenFailure
{
    const char* name;
    SimFireWireCamera::FrameRequestAnswer answer;
    int result;
};

class FrameOpenFailure : public FrameFixture, public ::testing::WithParamInterface<OpenFailure>
{
};

TEST_P(FrameOpenFailure, MapsToItsCode)
{
    camera->setFrameRequestAnswer(0, GetParam().answer);
    EXPECT_EQ(open({1}), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(, FrameOpenFailure, ::testing::Values(
    OpenFailure{"Result1", {1, true, false, 0, {}}, 30}, OpenFailure{"Result10", {10, true, false, 0, {}}, 39},
    OpenFailure{"Result11", {11, true, false, 0, {}}, 32}, OpenFailure{"WrongEcho", {0, true, true, 0, {}}, 38},
    OpenFailure{"NoAnswer", {0, false, false, 0, {}}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameFixture, FeaturesQueriesAndAbortWithoutTransfer)
{
    FRAME_FEATURES* f = FireC_Alloc_FRAME_FEATURES(12);
    f->count = 12;
    f->mode = 0;
    for (int i = 0; i < 12; ++i)
        f->entries[i] = {uint8_t(i + 1), uint32_t(0x1000000 | i)};
    EXPECT_EQ(admin->ConfigureFrameEx(id, f, 1), 0);
    EXPECT_EQ(camera->frameRequests().back()[1], 44);
    EXPECT_EQ(admin->ConfigureFrameEx(id, f, 3), 5);
    free(f);
    camera->setFrameRequestAnswer(13, {17, true, false, 0, {}});
    int32_t query[4] = {1, 0x0A000000, 0, 0};
    EXPECT_EQ(admin->QueryFrame(id, query), 40);
    bus->clearEvents();
    EXPECT_EQ(admin->AbortAcquisition(id), 1);
    EXPECT_EQ(bus->count("framerequest 10"), 0);
}

TEST_F(FrameFixture, ListAnswersWriteNothingPastTheRecord)
{
    std::vector<uint8_t> list(60, 0);
    camera->setFrameRequestAnswer(13, {0, true, false, 0, list});
    int32_t record[2 + 2 * 3 + 2] = {3, 0x11000000};
    record[8] = record[9] = 0x5A5A5A5A;
    EXPECT_EQ(admin->QueryFrame(id, record), 0);
    EXPECT_EQ(record[3], 64); // entry 0's extra word: the list length the camera reported
    EXPECT_EQ(record[8], 0x5A5A5A5A);
    EXPECT_EQ(record[9], 0x5A5A5A5A);
}

TEST_F(FrameFixture, SegmentsBeyondEightHundredPacketsSplitRemainderFirst)
{
    camera->setSequence({{1, 1, 801, false}}, 100);
    ASSERT_EQ(open({1}), 0);
    ACQPARA* a = acquisition(2, 80100, 2, {1});
    ASSERT_EQ(admin->StartAcquisition(id, a), 0);
    EXPECT_EQ(admin->device(id)->m_xRecvFrames->mDmaSizes, (std::vector<uint32_t>{100, 80000, 100, 80000}));
}

TEST_F(FrameFixture, FiniteTwoFrameAcquisitionReportsBothBuffersAndStops)
{
    camera->setSequence({{1, 1, 4, false}}, 1024);
    ASSERT_EQ(open({1}), 0);
    ACQPARA* a = acquisition(2, 4096, 2, {1});
    bus->clearEvents();
    ASSERT_EQ(admin->StartAcquisition(id, a), 0);
    const auto seen = waitCalls(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].status, 5);
    EXPECT_EQ(seen[1].status, 5);
    // Copies of the buffer records: both buffers, each reported once.
    ASSERT_TRUE(seen[0].buffer && seen[1].buffer);
    const void* first = seen[0].buffer;
    const void* second = seen[1].buffer;
    EXPECT_NE(first, second);
    for (const void* p : {first, second})
        EXPECT_TRUE(p == memory[0].data() || p == memory[1].data());
    EXPECT_EQ(bus->count("isosubmit"), 2);
    Sleep(50);
    EXPECT_EQ(bus->count("isostop"), 1);
    // The frames' content landed in the caller's memory, no copy between.
    EXPECT_EQ(uint8_t(memory[0][5] + memory[1][5]), uint8_t(5 + 6));
}

TEST_F(FrameFixture, EveryFrameStatusFollowsTheCollectionOfTheFramesLastBuffer)
{
    // No delay after the collection: a status timed off the delivery alone could overtake the
    // host and turn complete frames into status 7.
    camera->setSequence({{1, 1, 4, false}}, 1024);
    camera->setStatusPlan({0, 5, 0, false, false, false});
    ASSERT_EQ(open({1}), 0);
    bus->clearEvents();
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(4, 4096, 4, {1})), 0);
    const auto seen = waitCalls(4);
    ASSERT_EQ(seen.size(), 4u);
    for (const HandlerCall& call : seen)
        EXPECT_EQ(call.status, 5);
    int collected = 0, statuses = 0;
    for (const std::string& e : bus->events()) {
        collected += e == "collected";
        if (e == "framestatus") {
            EXPECT_LE(++statuses, collected);
        }
    }
    EXPECT_EQ(statuses, 4);
}

TEST_F(FrameFixture, UserStatusAndMissingDataReachTheHandlerWithoutBuffer)
{
    camera->setSequence({{1, 1, 4, false}}, 1024);
    ASSERT_EQ(open({1}), 0);
    camera->setStatusPlan({20, 254, 3, false, false, false});
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 0);
    auto seen = waitCalls(1);
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(seen[0].status, 3);
    EXPECT_EQ(seen[0].buffer, nullptr);
}

TEST_F(FrameFixture, CompleteStatusWithoutDataGivesSevenAfterItsTries)
{
    camera->setSequence({{1, 1, 4, false}}, 1024);
    ASSERT_EQ(open({1}), 0);
    camera->setStreamFaults({false, 0, true, 0, false}); // frame 1 sends no data
    camera->setFramePace(300);                            // frame 2 comes after its status
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 0);
    auto seen = waitCalls(2);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].status, 5);
    EXPECT_EQ(seen[1].status, 7);
    EXPECT_EQ(seen[1].buffer, nullptr);
}

TEST_F(FrameFixture, EndlessAcquisitionResubmitsItsRingUntilAborted)
{
    camera->setSequence({{1, 1, 4, false}}, 1024);
    ASSERT_EQ(open({1}), 0);
    camera->setFramePace(30); // the ring of three does not wrap before a frame's status
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(3, 4096, -1, {1})), 0);
    // A second start while it runs (an endless one runs until aborted) changes nothing.
    EXPECT_EQ(admin->StartAcquisition(id, acq), 16);
    EXPECT_EQ(bus->count("isostart"), 1);
    auto seen = waitCalls(8);
    ASSERT_GE(seen.size(), 8u);
    // A frame overwritten before its status came (a loaded machine) is reported as 7.
    int complete = 0;
    for (const auto& c : seen) {
        EXPECT_TRUE(c.status == 5 || (c.status == 7 && !c.buffer)) << c.status;
        complete += c.status == 5 && c.buffer;
    }
    EXPECT_GE(complete, 5);
    EXPECT_GT(bus->count("isosubmit"), 3);
    EXPECT_EQ(admin->AbortAcquisition(id), 0);
    EXPECT_EQ(admin->device(id)->mFlags.test(FlagIsoStarted), false);
    // A new start works after the abort.
    calls.clear();
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 0);
    EXPECT_GE(waitCalls(2).size(), 2u);
}

TEST_F(FrameFixture, AbortAfterTheTransferWasClosedUnderARunningAcquisitionEndsIt)
{
    camera->setSequence({{1, 1, 4, false}}, 1024);
    ASSERT_EQ(open({1}), 0);
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(3, 4096, -1, {1})), 0);
    ASSERT_FALSE(waitCalls(1).empty());
    // The camera stops its stream on the close; the reception still waits for buffers.
    EXPECT_EQ(admin->CloseFrameTransfer(id), 0);
    EXPECT_EQ(admin->AbortAcquisition(id), 1); // nothing open: nothing sent
    EXPECT_FALSE(admin->device(id)->mFlags.test(FlagIsoStarted));
    ASSERT_EQ(open({1}), 0);
    calls.clear();
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 0);
    EXPECT_GE(waitCalls(2).size(), 2u);
}

TEST_F(FrameFixture, UnplugDuringAnAcquisitionEndsInErrorsNotAHang)
{
    camera->setSequence({{1, 1, 4, false}}, 1024);
    ASSERT_EQ(open({1}), 0);
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(3, 4096, -1, {1})), 0);
    waitCalls(2);
    bus->unplug(camera);
    admin->AbortAcquisition(id);
    EXPECT_EQ(admin->DisconnectCamera(id), 0);
    bus->plug(camera);
    EXPECT_EQ(connect(id), 0);
}

TEST_F(FrameFixture, ADiscontinuityCountsTheBufferAsFull)
{
    ASSERT_EQ(open({1}), 0);
    camera->setStreamFaults({true, 0, false, 0, false});
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 0);
    const auto seen = waitCalls(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].status, 5);
    EXPECT_EQ(seen[1].status, 5);
}

TEST_F(FrameFixture, HeaderSegmentsStartingWithFFFFAreAccountedOthersReported)
{
    camera->setSequence({{1, 1, 4, true}}, 1024);
    camera->setQueryAnswer(0, 0, {0x00, 0x02}); // bit 9: the segment begins with a header
    ASSERT_EQ(open({1}), 0);
    camera->setFramePace(100); // frame 0 is reported before frame 1 arrives
    camera->frameContent = [](int frame, uint8_t, int, std::vector<uint8_t>& data) {
        if (frame == 0)
            data[0] = data[1] = 0xFF;
    };
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 0);
    const auto seen = waitCalls(3);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0].status, 5); // frame 0: 0xFFFF, accounted like any segment
    EXPECT_EQ(seen[1].status, 7); // frame 1: a header, reported by the image thread
    EXPECT_EQ(seen[2].status, 7); // and its status finds no complete buffer
    EXPECT_EQ(seen[2].buffer, nullptr);
}

TEST_F(FrameFixture, AFailedFirstSubmitEndsTheStart)
{
    ASSERT_EQ(open({1}), 0);
    camera->setStreamFaults({false, 0, false, 1, false});
    EXPECT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 4);
    camera->setStreamFaults({false, 0, false, 0, true});
    EXPECT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 47);
    camera->setStreamFaults({});
    EXPECT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 0);
    EXPECT_GE(waitCalls(2).size(), 2u);
}

TEST_F(FrameFixture, TenFailedResubmitsEndAnEndlessAcquisition)
{
    ASSERT_EQ(open({1}), 0);
    // Twelve buffers in flight; the ten resubmits after the first ten frames are refused, the
    // eleventh would pass: only the limit ends the reception while two buffers still wait.
    camera->setStreamFaults({false, 0, false, 10, false, 12});
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(12, 4096, -1, {1})), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (bus->count("isostop") == 0 && std::chrono::steady_clock::now() < giveUp)
        Sleep(5);
    EXPECT_EQ(bus->count("isostop"), 1);
    EXPECT_EQ(bus->count("isosubmit"), 12);
    EXPECT_GE(waitCalls(10).size(), 10u);
    // The next start after the abort works.
    admin->AbortAcquisition(id);
    camera->setStreamFaults({});
    calls.clear();
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(2, 4096, 2, {1})), 0);
    EXPECT_GE(waitCalls(2).size(), 2u);
}
