/*
 * Builds the surroundings the workspace tests run in. A global environment sets up resources,
 * screen area and profile once per process and shuts the singletons down at the end. Main window,
 * status bar and its undo stack are created on first use and shared by all tests, while each test
 * gets its own scene and view around the one editor. Devices are created by the first test that
 * finds none and then stay.
 */
#include "workspacetestenv.h"

#include "irksimphotocontrol.h"
#include "kestrixshellresources.h"
#include "kestrixworkspaceresources.h"
#include "mvdevicesetmanager.h"
#include "mvguistatusbar.h"
#include "testmainwindow.h"
#include "rkdevicedirector.h"
#include "rkgseditor.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "rkscreenarea.h"
#include "rksignalcenter.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointF>
#include <QTest>

namespace workspacetest {

namespace {

class WorkspaceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        initKestrixShellResources();
        initKestrixWorkspaceResources();
        // A fixed area keeps sizes and positions independent of the monitor the tests run on.
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        guitest::freshProfile();
        RkKernelData::getInstance();
    }
    void TearDown() override
    {
        // The program's end: queued snapshots are written, the devices stop their threads.
        RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
        MvDeviceSetManager::release();
        RkDeviceDirector::release();
        // No event loop runs at this point, so objects waiting in deleteLater() are deleted only
        // by this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Registers the environment during static initialization, before the tests start. GoogleTest takes
// ownership and deletes it; the constant only gives the call a place to run.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new WorkspaceEnvironment);

} // namespace

QString pluginFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/DevicePlugins");
}

TestMainWindow& mainWindow()
{
    // Created on the first call, not at static initialization, because a widget needs the
    // application object first.
    static TestMainWindow* theWindow = [] {
        auto* window = new TestMainWindow;
        window->show();
        return window;
    }();
    return *theWindow;
}

QUndoStack& sharedUndoStack()
{
    // Separate from the fixture's undoStack because the status bar outlives the single test.
    static QUndoStack theStack;
    return theStack;
}

MvGuiStatusBar& statusBar()
{
    static MvGuiStatusBar* theBar = [] {
        auto* bar = new MvGuiStatusBar(&mainWindow(), &sharedUndoStack());
        bar->setObjectName(QStringLiteral("theStatusBar"));
        mainWindow().centralWidget()->resize(1000, 60);
        bar->setGeometry(0, 0, 1000, 40);
        bar->show();
        return bar;
    }();
    return *theBar;
}

void WorkspaceTest::SetUp()
{
    guitest::freshProfile();
    RkImageTools::getInstance()->setUndoStack(&undoStack);
    editor = RkGsEditor::getInstance();
    editor->setUndoStack(&undoStack);
    scene = new QGraphicsScene;
    scene->addItem(editor);
    // The editor is shared by all tests, so scale and position left by the previous one are reset.
    editor->setScale(1.0);
    editor->setPos(0, 0);
    view = new QGraphicsView(scene);
    view->setFrameShape(QFrame::NoFrame);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(400, 300);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));

    RkDeviceDirector* director = RkDeviceDirector::getInstance();
    // From the second test on SetUp() ends here, so anything needed for every test belongs above
    // this line.
    if (!director->getPhotoDevices().isEmpty())
        return;
    director->setPluginFolder(pluginFolder());
    director->createPhotoDevices();
    for (RkPhotoDevice* device : director->getPhotoDevices()) {
        if (auto* control = qobject_cast<iRkSimPhotoControl*>(device->getDriver()))
            control->setManualFrames(true);
    }
}

void WorkspaceTest::TearDown()
{
    // An answer registered for a dialog that never came would otherwise hit a dialog of the next
    // test.
    guitest::cancelModalActions();
    // The devices live on, as the status bar's connections to them do; live view ends.
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    if (devices->getActiveCamera()) {
        devices->pauseLiveVideo(false);
        devices->startLiveVideo(false);
    }
    editor->slotDeleteAllGsItems();
    // Delivers pending deletions while scene, view and undo stack still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    undoStack.clear();
    RkImageTools::getInstance()->setUndoStack(nullptr);
    editor->setUndoStack(nullptr);
    // A scene deletes the items it holds, so the shared editor has to be taken out before the
    // scene goes.
    scene->removeItem(editor);
    delete view;
    delete scene;
}

void WorkspaceTest::activateSimCam()
{
    RkPhotoDevice* device = RkDeviceDirector::getInstance()->getPhotoDevice(QStringLiteral("SimCam_1"));
    // A fatal failure leaves only this function; the calling test goes on.
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(MvDeviceSetManager::getInstance()->setActiveCamera(device).isOk());
}

iRkSimPhotoControl* WorkspaceTest::sim() const
{
    RkPhotoDevice* device = RkDeviceDirector::getInstance()->getPhotoDevice(QStringLiteral("SimCam_1"));
    // Null when the camera is missing or its driver is not a simulated one.
    return device ? qobject_cast<iRkSimPhotoControl*>(device->getDriver()) : nullptr;
}

void WorkspaceTest::installMedium(const QSize& size, int channels, RkImage::BitDepth depth, double umPerPixel)
{
    auto* image = new RkImage(size.width(), size.height(), channels, depth);
    image->fillColor(40, 120, 200);
    RkImageTools::getInstance()->setImageAsNewMedia(image, QPointF(umPerPixel, umPerPixel), 1.0,
                                                    QStringLiteral("medium"));
}

int WorkspaceTest::cameraState()
{
    return MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

} // namespace workspacetest
