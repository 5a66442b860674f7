/*
 * Checks that cameras coming and going reach an application through the exported functions, and
 * that the library can be shut down in the middle of it. Events arrive some time after the change
 * on the bus, so the tests wait for them with eventually() instead of looking once.
 */
#include "uusbexportsfixture.h"

#include <atomic>

namespace {

using UUsbExportsPolling = UUsbExportsFixture;

const char* const kGuid = "KESTRIX::QUILMA::0300123";

bool hasEvent(const std::vector<UUsbExportsFixture::DeviceEvent>& events, int32_t event)
{
    // Looks for any matching event, 0 for removal and 1 for arrival, regardless of order or
    // repeats.
    for (const auto& e : events)
        if (e.guid == kGuid && e.event == event)
            return true;
    return false;
}

TEST_F(UUsbExportsPolling, PullingAndPluggingReachTheApplication)
{
    const int device = plug(uint16_t(kUsb30Fx3ProductId), "0300123");
    ASSERT_EQ(init(), E_OK);
    Vexcam_CameraHandle camera = nullptr;
    ASSERT_EQ(Vexcam_OpenCamera(kGuid, &camera), E_OK);
    ASSERT_EQ(Vexcam_StartAcquisition(camera, 0), E_OK);

    bus.unplug(device);
    // Fetching from a pulled camera fails and never hangs.
    Vexcam_ImageHandle image = nullptr;
    void* pixels = nullptr;
    for (int i = 0; i < 3; ++i) {
        // An image finished before the pull may still be delivered, so success is allowed and the
        // image released.
        if (Vexcam_GetImage(camera, &image, &pixels, 500) == E_OK)
            Vexcam_ReleaseImage(image);
    }
    ASSERT_TRUE(eventually([&] { return hasEvent(events(), 0); }));
    // The handle stays open after the removal, and calls on it come to report the camera as not
    // found.
    EXPECT_TRUE(eventually([&] {
        return Vexcam_SetIntParameter(camera, ParameterIdImageCaptureExposureTimeUsec, 1000) == E_VEXCAM_CAMERA_NOT_FOUND;
    }));

    plug(uint16_t(kUsb30Fx3ProductId), "0300123");
    EXPECT_TRUE(eventually([&] { return hasEvent(events(), 1); }));
}

TEST_F(UUsbExportsPolling, ExitWhileCamerasComeAndGo)
{
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(init(), E_OK);
        find();
        std::atomic<bool> stop{false};
        std::thread churn([&] {
            int device = -1;
            while (!stop) {
                if (device < 0) {
                    device = plug(uint16_t(kUsb30Fx3ProductId), "0300123");
                } else {
                    bus.unplug(device);
                    device = -1;
                }
                // At one change per 100 ms, the 1.5 seconds below see about 15 arrivals and
                // removals.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        // Called while the other thread still plugs and pulls, which is the point of the test;
        // stop is set only afterwards.
        EXPECT_EQ(Vexcam_Exit(), E_OK);
        stop = true;
        // The thread uses the bus and captured locals, so it has to end before the bus is reset
        // and the round's variables go.
        churn.join();
        bus.reset();
    }
}

} // namespace
