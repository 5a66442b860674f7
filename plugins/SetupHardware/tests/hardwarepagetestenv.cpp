/*
 * Gives the hardware page tests two simulated cameras, a pointer tool and a newly created page.
 * The camera script is written during static initialisation, ahead of SetUp, which creates the
 * cameras and then the window, plug-in and page. TearDown first ends a running calibration, while
 * the page still exists.
 */
#include "hardwarepagetestenv.h"

#include "deviceconfigurationpage.h"
#include "guitestenv.h"
#include "irksimphotocontrol.h"
#include "mvdevicesetmanager.h"
#include "rkdevicedirector.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "testmainwindow.h"

#include <QDialog>
#include <QFile>

namespace hardwaretest {

namespace {

// False if the file cannot be opened or the variable cannot be set; SetUp asserts it, so a test
// stops there instead of running without its cameras.
const bool theScript = [] {
    const QString path =
        guitest::tempPath() + QStringLiteral("/simcam.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(R"({"manual": true, "cameras": [{"name": "SimCam_1"}, {"name": "SimCam_2"}]})");
    return qputenv("KESTRIX_SIMCAM_SCRIPT", path.toLocal8Bit());
}();

} // namespace

RkPhotoDevice* camera(const char* name)
{
    return RkDeviceDirector::getInstance()->getPhotoDevice(QLatin1String(name));
}

// The camera must exist, as its driver is fetched unchecked; a driver of another kind gives null.
iRkSimPhotoControl* control(const char* name)
{
    return qobject_cast<iRkSimPhotoControl*>(camera(name)->getDriver());
}

int PointerTool::getObjectType()
{
    return RkGsObject::kGsObjectTypeBase + 500;
}

MvDeviceSetManager* manager()
{
    return MvDeviceSetManager::getInstance();
}

QVariant param(int id)
{
    return manager()->getCameraParam(id);
}

void HardwarePageTest::SetUp()
{
    ASSERT_TRUE(theScript);
    pagetest::createSimulatedCamerasOnly(QStringLiteral(SIMCAM_ONLY_DIR));
    pagetest::PageTest::SetUp();
    editor->setManipulator(&pointer);
    // Clears an objective that an earlier test may have made current.
    manager()->setCurrentObjective(QString());
    window = std::make_unique<pagetest::PageWindow>();
    plugin = std::make_unique<SetupHardware>();
    ASSERT_TRUE(plugin->create(QStringLiteral("Device Configuration"), window->window(), &undoStack));
    page = plugin->page();
    ASSERT_NE(page, nullptr);
}

void HardwarePageTest::TearDown()
{
    editor->restoreOverrideManipulator();
    window->dialog()->hide();
    window.reset();
    plugin.reset();
    pagetest::PageTest::TearDown();
    // The tool is a member of the fixture and dies with it, so the editor must drop its pointer
    // first.
    editor->deregisterManipulator(&pointer);
}

void HardwarePageTest::activate(const char* name)
{
    ASSERT_TRUE(manager()->setActiveCamera(camera(name)).isOk());
}

void HardwarePageTest::showPage()
{
    window->dialog()->show();
    ASSERT_TRUE(page->isVisible());
}

QWidget* HardwarePageTest::dialog() const
{
    return window->dialog();
}

} // namespace hardwaretest
