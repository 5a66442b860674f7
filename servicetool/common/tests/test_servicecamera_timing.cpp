#include "servicecamera.h"
#include "simcamerafixture.h"

namespace {

using ServiceCameraTiming = SimCameraTest;

// A camera that holds its frames back ends the grab no later than the exposure and the margin
// (the camera class may give up sooner), and the aborted acquisition lets the next grab start
// again.
TEST_F(ServiceCameraTiming, HeldBackFrameEndsTheGrabAndTheNextGrabWorks)
{
    auto sim = plug();
    bool ok = false;
    auto camera = ServiceCamera::create(ok);
    ASSERT_TRUE(ok);
    sim->sendFrames = false;
    const auto start = std::chrono::steady_clock::now();
    const ServiceCamera::Image held = camera->grabImage(1000000, 1.0);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(held.width, 0);
    EXPECT_TRUE(held.pixels.empty());
    EXPECT_LT(waited.count(), 1000 + 10000 + 1500);
    sim->sendFrames = true;
    const ServiceCamera::Image image = camera->grabImage(1000, 1.0);
    EXPECT_GT(image.width, 0);
    EXPECT_EQ(image.pixels.size(), size_t(image.width) * size_t(image.height));
}

} // namespace
