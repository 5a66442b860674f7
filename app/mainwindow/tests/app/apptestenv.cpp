#include "apptestenv.h"

#include "guitestenv.h"
#include "kestrixmainwindowresources.h"
#include "kestrixworkspaceresources.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "mvstatuslog.h"
#include "rkappsettings.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QCoreApplication>
#include <QMap>
#include <QTest>

namespace apptest {

namespace {

QMap<QString, QVariant>& presets()
{
    static QMap<QString, QVariant> thePresets;
    return thePresets;
}

StartRecord& record()
{
    static StartRecord theRecord;
    return theRecord;
}

MvGuiMainWindow* theWindow = nullptr;

// The program's end comes before the application object's.
class AppEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { endMainWindow(); }
};

const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

void presetSetting(const QString& key, const QVariant& value)
{
    presets().insert(key, value);
}

ScriptedDialogs& dialogs()
{
    static ScriptedDialogs theDialogs;
    return theDialogs;
}

MvGuiMainWindow& mainWindow()
{
    if (theWindow)
        return *theWindow;
    initKestrixMainWindowResources();
    initKestrixWorkspaceResources();
    guitest::freshProfile();
    dialogs();
    RkAppSettings::setValue(QStringLiteral("DeviceSets/SimCam/Camera"), QStringLiteral("SimCam_1"));
    RkAppSettings::setValue(QStringLiteral("DeviceSets/SimCam/Driver"), QStringLiteral("Simulated"));
    RkAppSettings::setValue(QStringLiteral("Active_device_set"), QStringLiteral("SimCam"));
    for (auto it = presets().cbegin(); it != presets().cend(); ++it)
        RkAppSettings::setValue(it.key(), it.value());

    RkSignalCenter* center = RkSignalCenter::getInstance();
    QObject::connect(center, &RkSignalCenter::signalPluginsLoaded, [] { ++record().pluginsLoaded; });
    QObject::connect(center, &RkSignalCenter::signalNewMediaReady, [](const RkMediaInfo& info, bool&) {
        if (record().mediumName.isEmpty()) {
            record().mediumSize = info.getParameter(RkMediaInfo::ParamSize).toSize();
            record().mediumName = info.getParameter(RkMediaInfo::ParamName).toString();
        }
    });
    QObject::connect(center, &RkSignalCenter::signalAppAboutToStart, [] {
        ++record().appAboutToStart;
        record().savedAtStart = RkKernelData::getInstance()->isSavedState();
        record().cameraStateAtStart = cameraState();
    });

    theWindow = new MvGuiMainWindow(nullptr, nullptr, Qt::Window);
    setStatusLogMainWindow(theWindow);
    theWindow->resize(1200, 800);
    theWindow->show();
    theWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(theWindow));
    return *theWindow;
}

void endMainWindow()
{
    if (!theWindow)
        return;
    if (theWindow->isVisible())
        theWindow->close();
    delete theWindow;
    theWindow = nullptr;
    setStatusLogMainWindow(nullptr);
    RkKernelData::getInstance()->getImageFilterPipe()->stopThreads();
}

const StartRecord& startRecord()
{
    return record();
}

int cameraState()
{
    return MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

void MainWindowTest::SetUp()
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    dialogs().asked.clear();
    dialogs().boxes.clear();
}

void MainWindowTest::TearDown()
{
    guitest::cancelModalActions();
}

} // namespace apptest
