#pragma once
// The simulated camera live, with a camera panel working on it.
#include "devhubtestenv.h"

#include "mvctrlgui.h"
#include "rkphotodevice.h"

#include <memory>

namespace devhubtest {

class CameraPanelTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        createDevices();
        startLive();
        camera = simCamera();
        panel.reset(new MvCtrlGui(nullptr));
        panel->setPhotoDevice(camera);
    }

    void TearDown() override
    {
        panel.reset();
        DevHubTest::TearDown();
    }

    RkPhotoDevice* camera = nullptr;
    std::unique_ptr<MvCtrlGui> panel;
};

} // namespace devhubtest
