#pragma once

#include "lumidorpaneldriver.h"

#include <QJsonObject>
#include <QPointer>
#include <QVariant>

class MvCameraServerConnection;

// The camera driver of the remote cameras: every camera a server announces, driven through the
// plug-in's one connection. Runs in the GUI thread; the connection's reports arrive as events the
// plug-in hands on.
class RkRemoteCamDevice : public LumidorPanelDriver
{
    Q_OBJECT

public:
    explicit RkRemoteCamDevice(MvCameraServerConnection* connection);
    ~RkRemoteCamDevice() override;

    QMap<QString, int> enumeratePhotoDevices() override;
    void deactivateCurrentDevice() override;
    RkAppStatus setCameraParam(int device, int param, const QVariant& value) override;
    const QVariant& getCameraParam(int device, int param) override;
    bool activateDevice(int device, bool activate, const QString& setName = QString()) override;
    QList<QPair<QString, int>> getResolutionTypes(int device, int modeMask) override;
    QList<QPair<QSize, int>> getResolutionSizes(int device, int modeMask) override;
    QTransform getPixelTransform(int device, int mode) override;
    bool snapshotPicture(int device) override;
    void breakSnapshot(int device) override;
    bool prepareSnapshot(int device) override;
    bool prepareVideo(int device) override;
    bool setLiveVideo(int device, bool on, QObject* target, void* extra) override;
    bool pauseLiveVideo(int device, bool pause) override;
    bool startVideoRecording(int device) override;
    void updateMediaInfo(int device, RkMediaInfo* info) override;
    void resetDeviceSettings(int device, int flags) override;
    // The exposure, colour and effect panels: made on first request, forgotten when whoever
    // shows them deletes them.
    QObject* createExposureGui() override;
    QObject* createColorGui() override;
    QObject* createEffectGui() override;
    bool reservedOperation() override;

    // Id of the active camera; -1 when none is. The panels and their resets address it.
    PanelForm panelForm() const override { return PanelForm::Remote; }
    int currentDevice() const override { return myCurrentDevice; }
    int resetDevice() const override { return myCurrentDevice; }

protected:
    void customEvent(QEvent* event) override;

private:
    bool isConnected() const;
    // The usable resolution entries of the modes in the mask; none without a connection.
    QList<QJsonObject> resolutionEntries(int modeMask) const;
    void buildParameterTable(int device);
    // Blocks until the stream shows the size a rotation or mode change must give, or 5000 ms.
    bool waitForFrameSize(int device, int param, const QVariant& value);
    void setCamState(int state);
    int camState() const;
    void handleServerLost(int device);

    // The plug-in owns it and may end before the driver.
    QPointer<MvCameraServerConnection> myConnection;
    int myCurrentDevice = -1;
    QVariant mySize;
    QPointer<QWidget> myExposureGui;
    QPointer<QWidget> myColorGui;
    QPointer<QWidget> myEffectGui;
};
