#pragma once

#include "pagetestenv.h"
#include "rkgsmanipulator.h"
#include "setuphardware.h"

#include <QVariant>

#include <memory>

class DeviceConfigurationPage;
class iRkSimPhotoControl;
class MvDeviceSetManager;
class RkPhotoDevice;

namespace hardwaretest {

RkPhotoDevice* camera(const char* name);
iRkSimPhotoControl* control(const char* name);
MvDeviceSetManager* manager();
QVariant param(int id);

// The program's pointer tool, which the calibration overrides.
class PointerTool : public RkGsManipulator
{
public:
    PointerTool() : RkGsManipulator(nullptr, nullptr) {}
    int getObjectType() override;
};

// The Device Configuration page, created by its plug-in into the stand-in dialog, with the
// simulated cameras "SimCam_1" and "SimCam_2", no current objective and a pointer tool in the
// editor. A calibration still running at the end is ended.
class HardwarePageTest : public pagetest::PageTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void activate(const char* name);
    void showPage();
    QWidget* dialog() const;

    std::unique_ptr<pagetest::PageWindow> window;
    std::unique_ptr<SetupHardware> plugin;
    DeviceConfigurationPage* page = nullptr;
    PointerTool pointer;
};

} // namespace hardwaretest
