#include "uusbcamerafixture.h"

namespace {

using UUsbCameraTimingTest = UUsbCameraFixture;

} // namespace

TEST_F(UUsbCameraTimingTest, StatusTimeOutReachesGetImageOnce)
{
    sim->sendFrames = false;
    openCamera();
    // The image thread's wait begins inside startLive, so the time is taken before it: taken
    // after, a test thread held up there would see less than the whole wait.
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(camera->startLive(true), 0);
    uint8_t* buffer = nullptr;
    EXPECT_EQ(camera->getImage(&buffer, nullptr), -111019);
    // The wait is the exposure (10 ms) plus one second; a lower bound only.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1000));
    ASSERT_EQ(camera->stopLive(), 0);
    EXPECT_EQ(camera->getImage(&buffer, nullptr), -110101);
}
