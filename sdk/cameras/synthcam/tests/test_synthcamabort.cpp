#include "synthcamfixture.h"

namespace {

using SynthCamAbortTest = SynthCamFixture;

// After an image was handed out and no further fetch began, nothing is being produced: abort
// returns the stop's result at once instead of waiting out its five seconds (closing the camera
// after its image thread ended).
TEST_F(SynthCamAbortTest, AbortAfterTheLastFetchReturnsAtOnce)
{
    ASSERT_EQ(camera->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(camera->getImage(&image, 5000), 0);
    camera->releaseImage(image);
    EXPECT_EQ(camera->abortAcquisition(0), 0);
}

// A fetch that timed out or was cancelled leaves nothing being produced either.
TEST_F(SynthCamAbortTest, AbortAfterACancelledFetchReturnsAtOnce)
{
    ASSERT_EQ(camera->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(camera->getImage(&image, 5000), 0);
    camera->releaseImage(image);
    camera->cancelGetImage();
    EXPECT_EQ(camera->getImage(&image, 5000), E_SYNTHCAM_GET_IMAGE_ABORT);
    EXPECT_EQ(camera->abortAcquisition(0), 0);
}

} // namespace
