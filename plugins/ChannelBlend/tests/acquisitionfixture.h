/*
 * Builds a window, a controller and an active device set for each test and takes them down again
 * afterwards. Tests call switchOn() before they use preview() or strip(), since the preview window
 * exists only once the tool has been activated. They then drive the mode through the accessors and
 * check with writes() what reached the camera.
 */
#pragma once
// The controller of the tool on the simulated camera "SimCam_1" (manual frames) of the device set
// "Bench", in a test main window, with a kernel image to show live frames in.
#include "devhubtestenv.h"
#include "mftestwindow.h"

#include "channelblendresources.h"
#include "irksimphotocontrol.h"
#include "mvctrlgui.h"
#include "mvfiltersarea.h"
#include "mvgallerywindow.h"
#include "mvmfkernel.h"
#include "mvmultifluorescence.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

namespace devhubtest {

class AcquisitionTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        initChannelBlendResources();
        MvDeviceSetManager::theNotifDelay = 0;
        createDevices();
        camera = simCamera();
        ASSERT_NE(nullptr, camera);
        window = new MfTestWindow;
        window->show();
        // Created before the device set is activated, so that it is there to receive the
        // activation signal.
        controller = new MvMultifluorescence(window, nullptr);
        MvMFKernel::getInstance()->controller = controller;
        ASSERT_TRUE(m_manager->createDeviceSet("Bench", camera).isOk());
        ASSERT_TRUE(m_manager->activateDeviceSet("Bench").isOk());
        // If the activation signal has not made the panel by now, the slot is called directly, so
        // that tests can count on one.
        if (!MvMFKernel::getInstance()->cameraPanel)
            controller->slotDeviceSetModified(MvDeviceSetManager::SetActivated);
        // Live frames are drawn only into an existing kernel image, so one is set up first;
        // release() hands over its ownership.
        auto image = std::make_unique<RkImage>(64, 48, 3, RkImage::Depth8, nullptr, 4u);
        image->fillColor(1, 2, 3, false);
        RkImageTools::getInstance()->setImageAsNewMedia(image.release(), QPointF(1, 1), 1.0, "start");
    }

    void TearDown() override
    {
        // The mode has to end while the window and the camera still exist, because switching off
        // uses both.
        if (controller->isActive())
            controller->slotToolActivated(false);
        delete controller;
        delete window;
        // The kernel record lives on between tests, so its pointers to deleted objects are
        // cleared.
        MvMFKernel* kernel = MvMFKernel::getInstance();
        kernel->controller = nullptr;
        kernel->cameraPanel = nullptr;
        kernel->previewWindow = nullptr;
        kernel->strip = nullptr;
        RkAppSettings::remove("Multifluorescence");
        RkAppSettings::remove("CameraMinimizeGain");
        DevHubTest::TearDown();
    }

    // A failed ASSERT here only leaves this helper; the test that called it goes on.
    void switchOn()
    {
        controller->tool()->slotActivate(true);
        ASSERT_TRUE(controller->isActive());
    }
    MvGalleryWindow* preview() const { return MvMFKernel::getInstance()->previewWindow; }
    MvFiltersArea* strip() const { return preview()->strip(); }
    MvCtrlGui* panel() const { return MvMFKernel::getInstance()->cameraPanel; }
    QToolButton* cameraButton() const { return window->getCameraCtrlButton(); }

    // The values written to a parameter, in order, since the record was cleared.
    QList<QVariant> writes(int id) const
    {
        QList<QVariant> values;
        for (const auto& write : sim()->paramWrites())
            if (write.first == id)
                values << write.second;
        return values;
    }

    RkPhotoDevice* camera = nullptr;
    MfTestWindow* window = nullptr;
    MvMultifluorescence* controller = nullptr;
};

} // namespace devhubtest
