#pragma once

#include "irkexclusivedevicecontroler.h"
#include "mvframeratemeter.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QIcon>
#include <QObject>
#include <QSize>

class MvCameraServer;
class MvClientsInfo;
class MvGuiMainWindowBase;
class MvGuiServer;
class MvToolBase;
class PreviewReadyEvent;

// Exists while the server tool is active: holds the camera exclusively, starts and stops the
// server with the camera button and shows the streamed frames and their rate.
class MvCameraServerHandler : public QObject, public iRkExclusiveDeviceControler
{
    Q_OBJECT
public:
    static constexpr int kDefaultTcpPort = 49680;
    static constexpr int kDefaultStreamPort = 49681;

    MvCameraServerHandler(MvGuiServer* panel, MvGuiMainWindowBase* mainWindow, MvToolBase* tool);
    ~MvCameraServerHandler() override;

    bool acquireCamera();
    bool setServerRunning(bool run);
    bool enableStreaming(bool on);

    bool isServerRunning() const { return myServerRunning; }
    MvCameraServer* server() const { return myServer; }
    // The address the server listens on: loopback unless serving on the network.
    QHostAddress servingAddress() const;

    void exclusiveControlLost() override {}
    void exclusiveControlRestored() override {}
    void exclusiveControlSlot2() override {}
    void exclusiveControlSlot3() override {}

protected:
    void customEvent(QEvent* event) override;

private slots:
    void slotClientConnected(MvClientsInfo& aClientInfo, bool& anAdmin);
    void slotClientDisconnected(QString aName);
    void slotCameraButtonClicked();
    void slotSetCurrentNetworkItem(QString aNetworkName);
    void slotToolReset();
    void slotServeOnNetwork(bool on);

private:
    void lockWidgets(bool locked);
    void showRate(float eventRate);
    void showFrame(PreviewReadyEvent* event);

    MvGuiServer* myPanel;
    MvCameraServer* myServer;
    MvGuiMainWindowBase* myMainWindow;
    MvToolBase* myTool;
    bool myServerRunning = false;
    QIcon myStartIcon;
    QIcon myStopIcon;
    QElapsedTimer myFrameClock;
    MvFrameRateMeter myRate;
    bool myStreamingFailed = false;
    QSize myLastFrameSize;
    int mySavedRotation = 0;
    bool myHasNetwork = false;
    bool myCameraConnected = false;
    bool myClosing = false;
};
