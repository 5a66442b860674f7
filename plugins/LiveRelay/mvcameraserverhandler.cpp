#include "mvcameraserverhandler.h"

#include "devhubevents.h"
#include "irkkernelimage.h"
#include "mvcameraserver.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvguiserver.h"
#include "mvscale.h"
#include "mvtoolbase.h"
#include "netcamlimits.h"
#include "rkappsettings.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkphotodevice.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QNetworkInterface>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

#include <cmath>

namespace {

const int kRotationId = 15;
const int kModeId = 19;
const int kSizeId = 23;
const int kCameraStateId = 4;
const int kBitRate = 4000000;
const int kFrameRateWaitMs = 3000;
const QString kGroup = QStringLiteral("Network");

MvDeviceSetManager* manager()
{
    return MvDeviceSetManager::getInstance();
}

// A stored port outside 1 to 65535 is read as the default.
int readPort(const QString& key, int fallback)
{
    const int port = RkAppSettings::value(key, fallback).toInt();
    return port >= 1 && port <= 65535 ? port : fallback;
}

QIcon renderSvg(const QString& path, const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(path).render(&painter);
    return QIcon(pixmap);
}

} // namespace

MvCameraServerHandler::MvCameraServerHandler(MvGuiServer* panel, MvGuiMainWindowBase* mainWindow, MvToolBase* tool)
    : myPanel(panel), myServer(new MvCameraServer(this)), myMainWindow(mainWindow), myTool(tool)
{
    Ui::MvGuiServerData& form = myPanel->form();
    form.theNetworkCB->clear();
    for (const QNetworkInterface& netInterface : QNetworkInterface::allInterfaces()) {
        if (!netInterface.isValid() || !(netInterface.flags() & QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry& entry : netInterface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && ip != QHostAddress(QHostAddress::LocalHost))
                form.theNetworkCB->addItem(netInterface.humanReadableName(), ip.toString());
        }
    }
    myHasNetwork = form.theNetworkCB->count() > 0;
    myTool->setResetVisible(true);
    connect(myTool, &MvToolBase::resetButtonClicked, this, &MvCameraServerHandler::slotToolReset);
    connect(myServer, &MvCameraServer::signalClientConnected, this, &MvCameraServerHandler::slotClientConnected);
    connect(myServer, &MvCameraServer::signalClientDisconnected, this, &MvCameraServerHandler::slotClientDisconnected);
    connect(myServer, &MvCameraServer::signalWriteLog, myPanel, &MvGuiServer::slotWriteLog);

    RkAppSettings::beginGroup(kGroup);
    if (myHasNetwork) {
        const QString name = RkAppSettings::value(QStringLiteral("NetworkName"), form.theNetworkCB->itemText(0)).toString();
        const int index = form.theNetworkCB->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        form.theNetworkCB->setCurrentIndex(index < 0 ? 0 : index);
        connect(form.theNetworkCB, &QComboBox::currentTextChanged, this,
                &MvCameraServerHandler::slotSetCurrentNetworkItem);
    }
    form.theServeNetworkCB->setChecked(RkAppSettings::value(QStringLiteral("ServeOnNetwork"), false).toBool());
    form.theTcpPortSB->setValue(readPort(QStringLiteral("TcpPort"), kDefaultTcpPort));
    form.theStreamPortSB->setValue(readPort(QStringLiteral("StreamPort"), kDefaultStreamPort));
    RkAppSettings::endGroup();
    connect(form.theServeNetworkCB, &QCheckBox::toggled, this, &MvCameraServerHandler::slotServeOnNetwork);
    slotServeOnNetwork(form.theServeNetworkCB->isChecked());

    const double s = readScalingFactor();
    myStartIcon = renderSvg(QStringLiteral(":/morvaleresources/start.svg"),
                            QSize(int(std::lround(36 * s)), int(std::lround(24 * s))));
    myStopIcon = QIcon(QStringLiteral(":/morvaleresources/stop%1.png").arg(buildScaleSuffix(s)));
}

MvCameraServerHandler::~MvCameraServerHandler()
{
    setServerRunning(false);
    delete myServer;
    myServer = nullptr;
    // The streamer has ended; frames it posted and nobody will show are freed, not lost in
    // events that only free their records.
    myClosing = true;
    QCoreApplication::sendPostedEvents(this, PreviewReadyEvent::kType);
    Ui::MvGuiServerData& form = myPanel->form();
    RkAppSettings::beginGroup(kGroup);
    RkAppSettings::setValue(QStringLiteral("TcpPort"), form.theTcpPortSB->value());
    RkAppSettings::setValue(QStringLiteral("StreamPort"), form.theStreamPortSB->value());
    RkAppSettings::setValue(QStringLiteral("NetworkName"), form.theNetworkCB->currentText());
    RkAppSettings::setValue(QStringLiteral("ServeOnNetwork"), form.theServeNetworkCB->isChecked());
    RkAppSettings::endGroup();
    if (myCameraConnected)
        disconnect(myMainWindow->getCameraCtrlButton(), nullptr, this, nullptr);
    RkPhotoDevice* device = theDevice;
    MvDeviceSetManager::releaseIfExisting(this);
    if (device)
        device->releaseExclusiveControl(this);
}

QHostAddress MvCameraServerHandler::servingAddress() const
{
    Ui::MvGuiServerData& form = myPanel->form();
    if (!form.theServeNetworkCB->isChecked())
        return QHostAddress(QHostAddress::LocalHost);
    return myHasNetwork ? QHostAddress(form.theNetworkCB->currentData().toString()) : QHostAddress();
}

void MvCameraServerHandler::slotServeOnNetwork(bool on)
{
    Ui::MvGuiServerData& form = myPanel->form();
    form.theNetworkCB->setEnabled(on && myHasNetwork);
    const QHostAddress address = servingAddress();
    form.theTLHostIP->setText(address.isNull() ? QStringLiteral("0.0.0.0") : address.toString());
    myPanel->setServerStatus(on && !myHasNetwork ? tr("Error: Cannot find network.") : tr("Server stopped."));
}

void MvCameraServerHandler::slotSetCurrentNetworkItem(QString aNetworkName)
{
    QComboBox* box = myPanel->form().theNetworkCB;
    const int index = box->findText(aNetworkName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    const bool blocked = box->blockSignals(true);
    box->setCurrentIndex(index);
    box->blockSignals(blocked);
    if (myPanel->form().theServeNetworkCB->isChecked())
        myPanel->form().theTLHostIP->setText(box->itemData(index).toString());
}

bool MvCameraServerHandler::acquireCamera()
{
    if (!manager()->requestExclusiveControl(this, true))
        return false;
    connect(myMainWindow->getCameraCtrlButton(), &QToolButton::clicked, this,
            &MvCameraServerHandler::slotCameraButtonClicked);
    myCameraConnected = true;
    myServerRunning = false;
    myMainWindow->getCameraCtrlButton()->setIcon(myStartIcon);
    manager()->startLiveVideo(true);
    return true;
}

void MvCameraServerHandler::slotCameraButtonClicked()
{
    setServerRunning(!myServerRunning);
}

void MvCameraServerHandler::lockWidgets(bool locked)
{
    Ui::MvGuiServerData& form = myPanel->form();
    form.theServeNetworkCB->setEnabled(!locked);
    form.theNetworkCB->setEnabled(!locked && form.theServeNetworkCB->isChecked() && myHasNetwork);
    form.theTcpPortSB->setEnabled(!locked);
    form.theStreamPortSB->setEnabled(!locked);
}

bool MvCameraServerHandler::setServerRunning(bool run)
{
    if (run == myServerRunning)
        return true;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Ui::MvGuiServerData& form = myPanel->form();
    if (run) {
        const QHostAddress address = servingAddress();
        const bool started = !address.isNull()
                             && myServer->startServer(address, form.theTcpPortSB->value(),
                                                      form.theStreamPortSB->value(),
                                                      QHostAddress(QString::fromLatin1(netcam::kDiscoveryGroup)),
                                                      netcam::kDiscoveryPort);
        if (started && enableStreaming(true)) {
            myMainWindow->getCameraCtrlButton()->setIcon(myStopIcon);
            myServerRunning = true;
            myPanel->setServerStatus(tr("Server is running."));
            lockWidgets(true);
            QApplication::restoreOverrideCursor();
            return true;
        }
        myServer->stopServer();
        myPanel->setServerStatus(tr("Server stopped."));
        lockWidgets(false);
        QApplication::restoreOverrideCursor();
        return false;
    }
    enableStreaming(false);
    myServer->stopServer();
    myPanel->setServerStatus(tr("Server stopped."));
    myMainWindow->getCameraCtrlButton()->setIcon(myStartIcon);
    myServerRunning = false;
    lockWidgets(false);
    QApplication::restoreOverrideCursor();
    return true;
}

bool MvCameraServerHandler::enableStreaming(bool on)
{
    MvDeviceSetManager* devices = manager();
    if (on) {
        const auto modes = devices->getResolutionTypes(RkPhotoDevice::ModeVideo);
        if (!modes.isEmpty())
            devices->setCameraParam(kModeId, modes.first().second);
        mySavedRotation = devices->getCameraParam(kRotationId).toInt();
        devices->setCameraParam(kRotationId, 0);
        const QSize size = devices->getCameraParam(kSizeId).toSize();
        if (!devices->startLiveVideo(false).isOk() || !devices->startLiveVideo(true).isOk())
            return false;
        if (devices->theLiveFps < 1.0) {
            QElapsedTimer wait;
            wait.start();
            while (devices->theLiveFps < 1.0 && wait.elapsed() < kFrameRateWaitMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (devices->theLiveFps < 1.0)
                return false;
        }
        const bool ok = myServer->prepareStreaming(int(devices->theLiveFps), size, kBitRate, this);
        if (ok) {
            if (RkPhotoDevice* camera = devices->getActiveCamera())
                camera->setTargetQueue(myServer->getFrameQueue());
            myFrameClock.start();
            myRate.reset();
        } else {
            myStreamingFailed = true;
        }
        return ok;
    }
    myServer->stopStreaming();
    if (RkPhotoDevice* camera = devices->getActiveCamera()) {
        devices->startLiveVideo(false);
        camera->setTargetQueue(nullptr);
        devices->setCameraParam(kRotationId, mySavedRotation);
        devices->startLiveVideo(true);
    }
    return true;
}

void MvCameraServerHandler::customEvent(QEvent* event)
{
    if (event->type() != PreviewReadyEvent::kType)
        return;
    auto* preview = static_cast<PreviewReadyEvent*>(event);
    showRate(preview->theFrameRate);
    showFrame(preview);
}

void MvCameraServerHandler::showRate(float eventRate)
{
    QLabel* label = myMainWindow->getLiveFpsLabel();
    if (eventRate >= 0) {
        if (label)
            label->setText(QString::number(eventRate, 'f', 2));
        return;
    }
    const int rate = myRate.addInterval(myFrameClock.isValid() ? myFrameClock.elapsed() : 0);
    if (label)
        label->setText(QString::number(rate));
    myFrameClock.restart();
}

void MvCameraServerHandler::showFrame(PreviewReadyEvent* event)
{
    TransferData* item = event->theTransferData;
    RkImage* image = item && event->theOwnsData ? item->theImage : nullptr;
    if (!image)
        return;
    item->theImage = nullptr;
    if (!myClosing && (manager()->getActiveCamera() || manager()->getCameraParam(kCameraStateId).toInt() == 0)) {
        if (iRKKernelImage* kernelImage = RkKernelData::getInstance()->getImage()) {
            kernelImage->updateWithFrame(image, 0, true, true);
            const QSize size = image->getQSize();
            if (size != myLastFrameSize) {
                emit RkSignalCenter::getInstance()->signalCurrentResChangedByCamera(size, myLastFrameSize);
                RkSignalCenter::getInstance()->emitSignalMediaLoaded();
                myLastFrameSize = size;
            }
        }
    }
    delete image;
}

void MvCameraServerHandler::slotClientConnected(MvClientsInfo&, bool&)
{
    myPanel->form().theTLConnectionStatus->setText(tr("Connected"));
}

void MvCameraServerHandler::slotClientDisconnected(QString)
{
    myPanel->form().theTLConnectionStatus->setText(tr("Not connected"));
}

void MvCameraServerHandler::slotToolReset()
{
    Ui::MvGuiServerData& form = myPanel->form();
    if (!form.theTcpPortSB->isEnabled())
        return;
    form.theTcpPortSB->setValue(kDefaultTcpPort);
    form.theStreamPortSB->setValue(kDefaultStreamPort);
}
