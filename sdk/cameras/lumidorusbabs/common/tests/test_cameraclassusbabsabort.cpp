// The five-second wait of a stop for the image thread to leave the camera's fetch.
#include "usbabscamerafixture.h"

#include "cameras/common/framelists/framelistmanager.h"
#include "common/base/errorcodes.h"

namespace {

TEST_F(UsbAbsCamera, AStopWithoutTheImageThreadBackGivesUpButStopsAllTheSame)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(camera->init(), 0);
    ASSERT_EQ(camera->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(camera->getImage(&image, 2000), 0);
    ASSERT_EQ(camera->releaseImage(image), 0);
    sim.ClearCalls();
    EXPECT_EQ(camera->abortAcquisition(0), E_CAMERA_CLASS_USB_ABS_BASE_ABORT_ACQ_TIMEOUT);
    EXPECT_EQ(sim.calls("Optilux_AbortGetImage").size(), 1u);
    EXPECT_FALSE(camera->frameListManager()->isListActive());
}

} // namespace
