#pragma once

#include "mvtranslationloader.h"
#include "rkplugininterface.h"

#include <QObject>

class MvCameraServerHandler;
class MvGuiServer;
class MvToolBase;

// The camera server tool: while active it owns the camera, and the camera button or
// "-startserver" starts and stops the server.
class MvLiveRelay : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvLiveRelay" FILE "liverelay.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvLiveRelay();
    ~MvLiveRelay() override;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 400; }

    MvToolBase* tool() const { return myTool; }
    MvGuiServer* panel() const { return myPanel; }
    MvCameraServerHandler* handler() const { return myHandler; }
    const QString& currentLanguage() const { return myTranslator.currentLanguage(); }
    // The dark panel style for a scale factor.
    static QString buildStyleSheet(double scale);

private slots:
    void slotToolActivated(bool anActivated);
    void slotDeviceSetModified(int aFlags);
    void slotCameraStateChanged(int aFlags);
    void slotAppAboutToStart();

private:
    bool createHandler();
    void release();
    static bool remoteCamera();

    MvGuiMainWindowBase* myMainWindow = nullptr;
    MvToolBase* myTool = nullptr;
    MvGuiServer* myPanel = nullptr;
    MvCameraServerHandler* myHandler = nullptr;
    MvTranslationLoader myTranslator{QStringLiteral(":/cameraserver/")};
    bool myAppStarted = false;
};
