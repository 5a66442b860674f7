/*
 * Declares the state that the camera mode keeps between user clicks, device signals and posted
 * frames: values saved for restoring, the progress of a snapshot, and a ring for measuring the
 * frame rate. Many slots are connected by name at run time, so renaming one also needs its SLOT
 * text changed.
 */
#pragma once

#include <irkexclusivedevicecontroler.h>

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QVariant>
#include <QVector>

class MvDeviceSetManager;
class MvGuiMainWindowBase;
class MvToolBase;
class PreviewReadyEvent;
class QGraphicsView;
class QUndoStack;
class RkImage;

// The controller of the multi-fluorescence mode: holds the camera exclusively while the mode is
// on, shows its live frames, takes one snapshot per waiting card (trading gain for exposure) and
// hands each snapshot to the preview window.
class MvMultifluorescence : public QObject, public iRkExclusiveDeviceControler
{
    Q_OBJECT
public:
    MvMultifluorescence(MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack);
    ~MvMultifluorescence() override;

    void exclusiveControlLost() override;

    MvToolBase* tool() const { return theTool; }
    bool isActive() const { return theActive; }
    bool isSnapshotRunning() const { return theSnapshotRunning; }
    bool isColorCamera() const { return theColorCamera; }

public slots:
    void slotToolActivated(bool);
    // The first argument starts or stops live video; the second keeps the record icon when the
    // first is false.
    void slotCameraActive(bool, bool);
    void slotCameraButtonClicked();
    void slotStopCameraButtonClicked();
    void slotTransferComplete(RkImage* aImage, const QVector<QVariant>& aCameraParams, bool aFormatKnown,
                              int aCancelled);
    void slotSetNewCameraExposure(double aTime);
    void slotNewImageProportion(double aProp);
    void slotDeviceSetModified(int aFlags);
    void slotCameraDisconnected(int);
    void slotCameraStateChanged(int aState);
    void slotParametersChanged();
    void slotResetToDefault();
    void slotAppAboutToClose();

protected:
    void customEvent(QEvent* event) override;

private:
    void showPreviewFrame(PreviewReadyEvent* event);
    void showFrameRate(float reported);
    void switchOn();
    void switchOff();
    void warn(const QString& title, const QString& text);
    void moveCameraButton(bool toStop);

    MvGuiMainWindowBase* theMainWindow;
    QGraphicsView* theWorkspaceView = nullptr;
    // Owned; deleting it also removes the camera panel.
    MvToolBase* theTool = nullptr;
    MvDeviceSetManager* theDevices;
    QIcon theRecordIcon;
    QIcon theStopIcon;
    QIcon theLiveIcon;
    // True from the end of switchOn until the next activation change begins.
    bool theActive = false;
    bool theColorCamera = true;
    bool theStoppedByUser = false;
    // Makes the next drawn frame announce the media as loaded.
    bool theAnnounceMediaLoaded = true;
    bool theSnapshotRunning = false;
    QElapsedTimer theFrameTimer;
    // The last ten frame gaps in milliseconds, followed by their running sum, the next slot to
    // overwrite and the number of samples, which stops at 10.
    int theIntervals[10] = {};
    int theIntervalSum = 0;
    int theRingIndex = 0;
    int theSampleCount = 0;
    bool theSavedAutoExposure = false;
    // Camera values from before a snapshot, put back by slotTransferComplete.
    double theSavedExposure = 20.0;
    double theSavedGain = 1.0;
};
