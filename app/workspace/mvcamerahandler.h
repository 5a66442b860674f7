#pragma once

#include "irkexclusivedevicecontroler.h"
#include "rkimage.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVector>

class iMvAcquisitionHost;
class iMvCameraHeader;
class MvDeviceSetManager;
class MvGuiMainWindowBase;
class MvGuiStatusBar;
class MvToolBase;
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
// the header's live/record button and state pages, takes snapshots, records video and runs
// time-lapse series through the device-set manager, and turns captured images into the kernel's
// new medium. GUI thread only; the flags below are the only guard against the nested event loops.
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
    bool isTimeLapseRunning() const { return m_timeLapseRunning; }
    const QString& recordingPath() const { return m_recordingPath; }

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
    enum class ButtonIcon { Rec, Stop, Live };

    // Header and main window.
    iMvCameraHeader* header() const;
    iMvAcquisitionHost* host() const;
    void setButtonIcon(ButtonIcon icon);
    void setButtonEnabled(bool enabled);
    void showPage(QWidget* (iMvCameraHeader::*page)() const);
    void clearFpsLabel();
    void clearImageObjectsIfSaved();
    void showWarning(QWidget* parent, const QString& title, const QString& text);
    QWidget* boxParent() const;
    MvToolBase* timeLapseTool() const;
    MvToolBase* videoTool() const;
    void activateSilently(MvToolBase* tool);
    void restoreLiveResolution();
    // Gives control back after a capture and asks for it again for the mode.
    void handBackControl();
    void connectControlledSignals();
    int cameraState() const;

    // Snapshots and the new medium.
    void takeSnapshot();
    bool requestSnapshot();
    void createNewMedia(RkImage* image, const QVector<QVariant>& cameraParams, const QString& name, double umX,
                        double umY, double penScale, bool monochromeObjects);
    RkImage* burnInObjects(RkImage* image, const QTransform& transform, bool& monochromeObjects);
    void finishSingleShot(RkImage* image, const QVector<QVariant>& params, const QString& name, double um,
                          double penScale, bool monochrome);
    void finishSeriesShot(RkImage* image, const QVector<QVariant>& params, const QString& name, double um,
                          double penScale, bool monochrome);
    void reportMissingImage(bool formatKnown, int cancelled);
    void scheduleLiveRestart(bool afterReview);

    // Recording.
    bool setCameraModeForRecording();
    void enterRecordingMode();
    void beginVideoRecording();
    bool stopVideoRecording(bool keepStopped);
    QString askRecordingPath(bool& cancelled);

    // Series.
    void toggleTimeLapse();
    void finishTimeLapse();
    // A shot of the series could not be saved: the series stops, and the user is told once per
    // series, without waiting for an answer.
    void reportSeriesFailure(const QString& reason);

    int m_mode = 0;
    MvGuiMainWindowBase* m_mainWindow;
    QPointer<QWidget> m_header;
    MvGuiStatusBar* m_statusBar;
    MvToolBase* m_stillTool = nullptr;
    TimeLapseMode* m_timeLapseMode = nullptr;
    VideoMode* m_videoMode = nullptr;
    QUndoStack* m_undoStack;
    QString m_timeLapseFolder;
    bool m_timeLapseRunning = false;
    int m_timeLapseCount = 0;
    bool m_shotDone = false;
    bool m_timeLapseStartPending = false;
    // The files the saver queued for the series; their write failures are the series' own.
    QSet<QString> m_seriesFiles;
    bool m_seriesFailureReported = false;
    QTimer m_timeLapseStartTimer;
    MvDeviceSetManager* m_deviceSetManager;
    QTimer m_liveRestartTimer;
    int m_savedResolutionMode = -1;
    bool m_savedShowImage = true;
    int m_savedReviewDuration = 3;
    // Set when a series saved the two review settings, so that only that series restores them.
    bool m_reviewSettingsSaved = false;
    bool m_videoAvailable = true;
    QString m_recordingPath;
    // A captured image is being handled; a second arrival in the nested event loops is dropped.
    bool m_inTransfer = false;
    // A snapshot was asked for and its transfer has not arrived yet.
    bool m_captureOutstanding = false;
};
