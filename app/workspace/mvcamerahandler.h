#pragma once

#include "irkexclusivedevicecontroler.h"
#include "rkimage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVector>

#include <memory>

class iMvAcquisitionHost;
class iMvCameraHeader;
class MvDeviceSetManager;
class MvGuiMainWindowBase;
class MvGuiStatusBar;
class MvSnapshotFlow;
class MvTimeLapseFlow;
class MvToolBase;
class MvVideoFlow;
class QDomDocument;
class QDomElement;
class QUndoStack;
class QWidget;
class RkAppStatus;
class RkImage;
class RkMediaInfo;
class TimeLapseMode;
class VideoMode;

// The program's only camera controller: owns the Still, time-lapse and video mode tools, drives
// the header's live/record button and state pages, and holds the device-set manager's exclusive
// control. The snapshot, the time-lapse series and the video recording are flows of their own,
// owned here; the handler picks the flow for the mode and button and forwards its slots to them.
// GUI thread only; the flows' flags are the only guard against the nested event loops.
class MvCameraHandler : public QObject, public iRkExclusiveDeviceControler
{
    Q_OBJECT

public:
    MvCameraHandler(QWidget* unused, QObject* mainWindow, QWidget* header, QWidget* statusBar,
                    QUndoStack* undoStack);
    ~MvCameraHandler() override;

    void setCurrentMode(int mode, bool startLive);
    void startLiveIfStopped();
    void exclusiveControlLost() override;
    void exclusiveControlRestored() override;

    int currentMode() const { return m_mode; }
    MvToolBase* stillTool() const { return m_stillTool; }
    TimeLapseMode* timeLapseMode() const { return m_timeLapseMode; }
    VideoMode* videoMode() const { return m_videoMode; }
    bool isTimeLapseRunning() const;
    const QString& recordingPath() const;

signals:
    void liveModeSelected();

public slots:
    void slotLiveButtonClicked();
    void slotDeviceSetModified(int aFlag);
    void slotTransferComplete(RkImage* aImage, const QVector<QVariant>& aCameraParams, bool aFormatKnown,
                              int aCancelled);
    void slotMetadataAboutToSave(QDomDocument& doc, QDomElement& root);
    void slotCameraStateChanged(int state);
    void slotStartTimeLapse();
    void slotModeActivated(bool activated);
    void slotNewMediaReadyInKernel(const RkMediaInfo& newInfo, bool&);
    void slotAppAboutToClose();
    void slotStartLive();
    void slotTimelapseShot();
    void slotPluginsLoadedInKernel();
    void slotImageWriteFailed(const QString& filePath, const RkAppStatus& status, bool& handled);

private:
    // The flows work the header, the tools and the camera control through the operations below.
    friend class MvSnapshotFlow;
    friend class MvTimeLapseFlow;
    friend class MvVideoFlow;

    enum class ButtonIcon { Rec, Stop, Live };

    // Header and main window.
    iMvCameraHeader* header() const;
    iMvAcquisitionHost* host() const;
    void setButtonIcon(ButtonIcon icon);
    void setButtonEnabled(bool enabled);
    void setRecLabel(const QString& text);
    void showPage(QWidget* (iMvCameraHeader::*page)() const);
    void clearFpsLabel();
    void clearImageObjectsIfSaved();
    void showWarning(QWidget* parent, const QString& title, const QString& text);
    QWidget* boxParent() const;
    MvToolBase* timeLapseTool() const;
    MvToolBase* videoTool() const;
    void activateSilently(MvToolBase* tool);
    // Gives control back after a capture and asks for it again for the mode.
    void handBackControl();
    void connectControlledSignals();
    int cameraState() const;
    void scheduleLiveRestart(bool afterReview);

    MvSnapshotFlow& snapshotFlow() const { return *m_snapshotFlow; }
    MvTimeLapseFlow& timeLapseFlow() const { return *m_timeLapseFlow; }
    MvVideoFlow& videoFlow() const { return *m_videoFlow; }

    // The capture operations under the handler's names; each forwards to its flow.
    void takeSnapshot();
    bool requestSnapshot();
    void createNewMedia(RkImage* image, const QVector<QVariant>& cameraParams, const QString& name, double umX,
                        double umY, double penScale, bool monochromeObjects);
    bool setCameraModeForRecording();
    void beginVideoRecording();
    bool stopVideoRecording(bool keepStopped);
    void toggleTimeLapse();
    void finishTimeLapse();

    int m_mode = 0;
    MvGuiMainWindowBase* m_mainWindow;
    QPointer<QWidget> m_header;
    MvGuiStatusBar* m_statusBar;
    MvToolBase* m_stillTool = nullptr;
    TimeLapseMode* m_timeLapseMode = nullptr;
    VideoMode* m_videoMode = nullptr;
    QUndoStack* m_undoStack;
    MvDeviceSetManager* m_deviceSetManager;
    QTimer m_liveRestartTimer;
    bool m_videoAvailable = true;
    std::unique_ptr<MvSnapshotFlow> m_snapshotFlow;
    std::unique_ptr<MvTimeLapseFlow> m_timeLapseFlow;
    std::unique_ptr<MvVideoFlow> m_videoFlow;
};
