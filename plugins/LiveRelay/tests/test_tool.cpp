/*
 * Drives the MvLiveRelay plugin through its tool, its panel and the main window's camera button,
 * against the device set manager and a simulated camera. The fixture stores free ports in the
 * Network settings and then creates the plugin, so the panel can later be compared with known
 * values. Control then runs from activate() to a handler that takes exclusive control of the
 * camera, and from the camera button to a server that a plain socket can reach. Settings, main
 * window and device manager are reached through static accessors, so what a test changes there
 * outlives its plugin.
 */
#include "workspacetestenv.h"

#include "mvcameraserverhandler.h"
#include "rkdevicedirector.h"
#include "rkphotodevicedriver.h"
#include "mvdevicesetmanager.h"
#include "irkexclusivedevicecontroler.h"
#include "mvguiserver.h"
#include "mvliverelay.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rksignalcenter.h"
#include "testmainwindow.h"

#include <irksimphotocontrol.h>

#include <QNetworkInterface>
#include <QLabel>
#include <QLayout>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using workspacetest::mainWindow;

// Listening on port 0 lets the system pick an unused port. The probe closes on return, which frees
// the number for the server but does not reserve it.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The group is opened and closed around the single read because it is state of the static settings
// interface; left open, it would also apply to later accesses such as the ungrouped GEN_Language.
QVariant networkSetting(const QString& key)
{
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    const QVariant value = RkAppSettings::value(key);
    RkAppSettings::endGroup();
    return value;
}

void setNetworkSetting(const QString& key, const QVariant& value)
{
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
}

class LiveRelayTool : public workspacetest::WorkspaceTest
{
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        activateSimCam();
        // Kept as a member because tests both compare the panel with it and connect to it.
        m_controlPort = freePort();
        setNetworkSetting(QStringLiteral("TcpPort"), m_controlPort);
        setNetworkSetting(QStringLiteral("StreamPort"), freePort());
        plugin = std::make_unique<MvLiveRelay>();
        ASSERT_TRUE(plugin->create(QStringLiteral("CameraServer"), &mainWindow(), &undoStack));
    }
    void TearDown() override
    {
        // The plugin is null here when a test has destroyed it itself. Otherwise the tool is
        // switched off first, and the plugin goes before the base class tears down the window and
        // undo stack it was created with.
        if (plugin && plugin->tool()->isActive())
            plugin->tool()->slotActivate(false);
        plugin.reset();
        WorkspaceTest::TearDown();
    }
    void startApp() { RkSignalCenter::getInstance()->emitSignalAppAboutToStart(); }
    void activate()
    {
        // The start signal has to come first: a tool switched on without it gets no handler.
        startApp();
        plugin->tool()->setEnabled(true, false);
        plugin->tool()->slotActivate(true);
    }
    Ui::MvGuiServerData& form() { return plugin->panel()->form(); }

    std::unique_ptr<MvLiveRelay> plugin;
    quint16 m_controlPort = 0;
};

TEST_F(LiveRelayTool, OffersOneKeyAndFollowsTheCameraState)
{
    EXPECT_EQ(plugin->keys(), QStringList{QStringLiteral("CameraServer")});
    EXPECT_EQ(plugin->loadOrder(), 400);
    MvLiveRelay other;
    // The key must match exactly; a space and a lower-case letter are enough for create() to
    // refuse.
    EXPECT_FALSE(other.create(QStringLiteral("Camera server"), &mainWindow(), &undoStack));
    EXPECT_EQ(plugin->tool()->getToolIdName(), QStringLiteral("server"));
    EXPECT_FALSE(plugin->tool()->isEnabled());
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const struct
    {
        int state;
        bool enabled;
    } rows[] = {{1, true}, {3, false}, {0, false}, {1, true}};
    for (const auto& r : rows) {
        emit devices->signalCameraStateChanged(r.state);
        EXPECT_EQ(plugin->tool()->isEnabled(), r.enabled) << r.state;
    }
    emit devices->signalDeviceSetModified(MvDeviceSetManager::SetRemoved);
    EXPECT_FALSE(plugin->tool()->isEnabled());
    EXPECT_FALSE(plugin->tool()->isActive());
    EXPECT_EQ(plugin->panel()->objectName(), QStringLiteral("MvGuiServerData"));
    EXPECT_EQ(plugin->panel()->windowTitle(), QStringLiteral("Server"));
}

// A camera served by another server carries the remote bit: it is never served again.
TEST_F(LiveRelayTool, RemoteCameraKeepsTheToolDisabled)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const int caps = devices->getCameraParam(RkPhotoDeviceDriver::CamCaps).toInt();
    // Sets the remote bit and keeps the others: caps of 0x05 would become 0x45. Reading it back
    // makes sure that the disabled tool below is due to this bit.
    ASSERT_TRUE(devices->setCameraParam(RkPhotoDeviceDriver::CamCaps, caps | 0x40).isOk());
    ASSERT_EQ(devices->getCameraParam(RkPhotoDeviceDriver::CamCaps).toInt(), caps | 0x40);
    // State 1 enables the tool for a camera without the bit, so the bit has to outweigh the state.
    emit devices->signalCameraStateChanged(1);
    EXPECT_FALSE(plugin->tool()->isEnabled());
    emit devices->signalDeviceSetModified(MvDeviceSetManager::SetActivated);
    EXPECT_FALSE(plugin->tool()->isEnabled());
    // With the old capabilities restored, the same SetActivated signal now enables the tool, so
    // the bit is evaluated anew on the signal and not remembered.
    ASSERT_TRUE(devices->setCameraParam(RkPhotoDeviceDriver::CamCaps, caps).isOk());
    emit devices->signalDeviceSetModified(MvDeviceSetManager::SetActivated);
    EXPECT_TRUE(plugin->tool()->isEnabled());
}

TEST_F(LiveRelayTool, ActivationTakesTheCameraAndDeactivationWritesTheSettings)
{
    plugin->tool()->setEnabled(true, false);
    plugin->tool()->slotActivate(true);
    EXPECT_EQ(plugin->handler(), nullptr); // not before the program has started
    // Switched off again so that activate() below makes a real change from inactive to active.
    plugin->tool()->slotActivate(false);
    activate();
    ASSERT_NE(plugin->handler(), nullptr);
    EXPECT_EQ(MvDeviceSetManager::getInstance()->getExclusiveControler(), plugin->handler());
    EXPECT_EQ(form().theTcpPortSB->value(), m_controlPort);
    EXPECT_EQ(form().theTLHostIP->text(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(form().theNetworkCB->isEnabled());
    // Typed into the panel only, while the settings still hold the port from SetUp. Finding 50123
    // there after deactivation shows that the panel's value was written back.
    form().theTcpPortSB->setValue(50123);
    plugin->tool()->slotActivate(false);
    EXPECT_EQ(plugin->handler(), nullptr);
    EXPECT_EQ(MvDeviceSetManager::getInstance()->getExclusiveControler(), nullptr);
    EXPECT_EQ(networkSetting(QStringLiteral("TcpPort")).toInt(), 50123);
    EXPECT_TRUE(networkSetting(QStringLiteral("StreamPort")).isValid());
    EXPECT_TRUE(networkSetting(QStringLiteral("NetworkName")).isValid());
}

// Gone with the window after the program's end released the devices: no new manager is made.
TEST_F(LiveRelayTool, GoingAfterTheDevicesWereReleasedMakesNoNewManager)
{
    activate();
    ASSERT_NE(plugin->handler(), nullptr);
    // Live video is stopped before the manager is released, while the plugin still has its
    // handler. The plugin is then destroyed with no manager present, and TearDown skips it because
    // the pointer is null.
    MvDeviceSetManager::getInstance()->startLiveVideo(false);
    MvDeviceSetManager::release();
    plugin.reset();
    EXPECT_EQ(MvDeviceSetManager::existingInstance(), nullptr);
    RkDeviceDirector::release();
}

TEST_F(LiveRelayTool, RefusedControlKeepsTheToolWithoutHandlerAndLeavesTheButton)
{
    // A second controller on the stack holds the camera before the tool asks for it. It must give
    // up control at the end of the test, before it goes out of scope.
    iRkExclusiveDeviceControler other;
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    ASSERT_TRUE(devices->requestExclusiveControl(&other, true));
    QToolButton* button = mainWindow().getCameraCtrlButton();
    // The cache key changes when an icon is replaced by a different one, so equal keys before and
    // after show that the plugin left the button alone.
    const qint64 iconBefore = button->icon().cacheKey();
    activate();
    EXPECT_TRUE(plugin->tool()->isActive());
    EXPECT_EQ(plugin->handler(), nullptr);
    EXPECT_EQ(devices->getExclusiveControler(), &other);
    button->click();
    EXPECT_EQ(plugin->handler(), nullptr);
    EXPECT_EQ(button->icon().cacheKey(), iconBefore);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, m_controlPort);
    EXPECT_FALSE(client.waitForConnected(1000)) << "no server was started";
    devices->releaseExclusiveControl(&other);
}

TEST_F(LiveRelayTool, StoredPortOutsideTheRangeReadsAsDefault)
{
    // Ports are 16-bit numbers, so 0 and 70000 are both unusable. Cutting 70000 to 16 bits would
    // give 4464 and clamping it 65535; the expected 49681 rules out both.
    setNetworkSetting(QStringLiteral("TcpPort"), 0);
    setNetworkSetting(QStringLiteral("StreamPort"), 70000);
    activate();
    EXPECT_EQ(form().theTcpPortSB->value(), 49680);
    EXPECT_EQ(form().theStreamPortSB->value(), 49681);
}

TEST_F(LiveRelayTool, UnknownSavedNetworkSelectsTheFirst)
{
    setNetworkSetting(QStringLiteral("NetworkName"), QStringLiteral("no such network"));
    activate();
    // An empty combo box has the current index -1, so the check needs at least one network on the
    // machine.
    if (form().theNetworkCB->count() == 0)
        GTEST_SKIP() << "no network besides loopback";
    EXPECT_EQ(form().theNetworkCB->currentIndex(), 0);
}

TEST_F(LiveRelayTool, CameraButtonStartsAndStopsTheServer)
{
    sim()->setManualFrames(false);
    activate();
    ASSERT_NE(plugin->handler(), nullptr);
    mainWindow().getCameraCtrlButton()->click();
    ASSERT_TRUE(plugin->handler()->isServerRunning());
    EXPECT_EQ(form().theTLServerStatus->text(), QStringLiteral("Server is running."));
    EXPECT_FALSE(form().theTcpPortSB->isEnabled());
    EXPECT_FALSE(form().theServeNetworkCB->isEnabled());
    // Reset must not touch the port while the server is running. The same signal after the stop
    // brings back the defaults 49680 and 49681.
    emit plugin->tool()->resetButtonClicked();
    EXPECT_EQ(form().theTcpPortSB->value(), m_controlPort);

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, m_controlPort);
    // Connection and status text change asynchronously, so the condition is polled instead of
    // being checked once.
    EXPECT_TRUE(guitest::waitFor([&] { return form().theTLConnectionStatus->text() == QLatin1String("Connected"); }));
    // The client has sent nothing, so this line is the server's own greeting. Waiting for a
    // complete line keeps readLine() from returning a fragment.
    ASSERT_TRUE(guitest::waitFor([&] { return client.canReadLine(); }));
    EXPECT_TRUE(client.readLine().startsWith("{\"num_of_params\":"));
    client.disconnectFromHost();
    EXPECT_TRUE(guitest::waitFor([&] { return form().theTLConnectionStatus->text() == QLatin1String("Not connected"); }));

    mainWindow().getCameraCtrlButton()->click();
    EXPECT_FALSE(plugin->handler()->isServerRunning());
    EXPECT_EQ(form().theTLServerStatus->text(), QStringLiteral("Server stopped."));
    emit plugin->tool()->resetButtonClicked();
    EXPECT_EQ(form().theTcpPortSB->value(), 49680);
    EXPECT_EQ(form().theStreamPortSB->value(), 49681);
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, m_controlPort);
    // A refused attempt falls back to the unconnected state, which shows that the stopped server
    // no longer listens on its port.
    EXPECT_TRUE(guitest::waitFor([&] { return refused.state() == QAbstractSocket::UnconnectedState; }));
    sim()->setManualFrames(true);
}

// The panel in the tool column at each scale: every widget fits the panel's maximum height, none
// overlaps another, and no wrapped text is cut. Each rendering is kept beside the test program.
class ServerPanelLayout : public LiveRelayTool, public ::testing::WithParamInterface<int>
{
};

TEST_P(ServerPanelLayout, FitsTheToolColumnWithoutOverlapOrClipping)
{
    const int percent = GetParam();
    // The factor is set before a new plugin is created, because the fixture's own plugin was
    // already built in SetUp without it.
    guitest::setSetting(QStringLiteral("ScalingFactor"), percent);
    MvLiveRelay scaled;
    ASSERT_TRUE(scaled.create(QStringLiteral("CameraServer"), &mainWindow(), &undoStack));
    MvGuiServer* panel = scaled.panel();
    // Without a parent the panel is a window of its own, which can be given the exact column size
    // without a surrounding layout interfering.
    panel->setParent(nullptr);
    // The column is 150 pixels wide at 100 percent, so the scales give 150, 225 and 300.
    const int width = int(150 * percent / 100.0);
    EXPECT_LE(panel->minimumSizeHint().width(), width);
    EXPECT_LE(panel->layout()->totalHeightForWidth(width), panel->maximumHeight());
    panel->resize(width, panel->maximumHeight());
    panel->show();
    // Lets pending show and layout events run, so that the geometries read below are final.
    QCoreApplication::processEvents();

    // Direct children share the panel's coordinate system, so their geometries can be compared
    // with its rectangle and with one another.
    const QList<QWidget*> children = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (!w->isVisible())
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(panel->rect().contains(w->geometry()));
        // Wrapped text needs more height as a label gets narrower, so labels are checked by height
        // for their actual width and other widgets by minimum width.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        } else {
            EXPECT_GE(w->width(), w->minimumSizeHint().width());
        }
        for (QWidget* other : children) {
            if (other != w && other->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry())) << other->objectName().toStdString();
            }
        }
    }
    panel->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/liverelay_panel_%1.png").arg(percent));
    scaled.tool()->setGuiWidget(nullptr); // deletes the panel
    // Later tests share this setting and expect the unscaled size.
    guitest::setSetting(QStringLiteral("ScalingFactor"), 100);
}

// Names the cases Scale100, Scale150 and Scale200.
INSTANTIATE_TEST_SUITE_P(, ServerPanelLayout, ::testing::Values(100, 150, 200),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

TEST_F(LiveRelayTool, GermanLanguageInstallsItsTranslation)
{
    // Stored before create() so that the plugin finds it there, and removed afterwards so that
    // later plugins do not come up in German.
    RkAppSettings::setValue(QStringLiteral("GEN_Language"), QStringLiteral("German"));
    MvLiveRelay german;
    ASSERT_TRUE(german.create(QStringLiteral("CameraServer"), &mainWindow(), &undoStack));
    EXPECT_EQ(german.currentLanguage(), QStringLiteral("German"));
    RkAppSettings::remove(QStringLiteral("GEN_Language"));
}

} // namespace
