#include "adminfixture.h"

#include <chrono>

// Tests that wait on the transport's real time-outs: run serially, lower bounds only.
class FireWireTiming : public AdminFixture
{
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        win32SetClockFactor(1.0);
    }
    static std::chrono::milliseconds since(std::chrono::steady_clock::time_point t)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t);
    }
};

TEST_F(FireWireTiming, InitConnectionFailingOnceConnectsAfterADisconnectAndTheRetryWait)
{
    auto camera = addCamera(1);
    camera->failOwnershipReads(1);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(connect(camera->nodeId()), 0);
    EXPECT_GE(since(before).count(), 800 + 2 * 300);
    EXPECT_EQ(admin->GetDeviceCount(), 1);
}

TEST_F(FireWireTiming, AnUnansweredCommandTimesOutAfterItsTimeOut)
{
    auto camera = addCamera(1);
    ASSERT_EQ(connect(camera->nodeId()), 0);
    camera->setCommandAnswer(0x0B, {0, false, false, false, {}});
    uint8_t answer[128];
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(command(camera->nodeId(), 0x0B, answer, 1000), 6);
    EXPECT_GE(since(before).count(), 1000);
    EXPECT_EQ(command(camera->nodeId(), 0x0C, answer, 1000), 0);
}

TEST_F(FireWireTiming, AnUnansweredAbortCountsAsDoneAfterItsTimeOut)
{
    auto camera = addCamera(1);
    camera->setSequence({{1, 1, 4, false}}, 1024);
    ASSERT_EQ(connect(camera->nodeId()), 0);
    FRAME_SEQUENCE seq{1, {{1, 0, 0}}};
    ASSERT_EQ(admin->OpenFrameTransfer(camera->nodeId(), &seq), 0);
    camera->setFrameRequestAnswer(10, {0, false, false, 0, {}});
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(admin->AbortAcquisition(camera->nodeId()), 0);
    EXPECT_GE(since(before).count(), 3000);
}
