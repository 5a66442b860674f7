#include "synthcamfixture.h"

namespace {

using SynthCamAbortTest = SynthCamFixture;

// After an image was handed out and no further fetch began, abort waits its five seconds.
TEST_F(SynthCamAbortTest, AbortTimesOutWithoutAFetch)
{
    ASSERT_EQ(camera->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(camera->getImage(&image, 5000), 0);
    camera->releaseImage(image);
    EXPECT_EQ(camera->abortAcquisition(0), E_SYNTHCAM_ABORT_ACQ_TIMEOUT);
}

} // namespace
