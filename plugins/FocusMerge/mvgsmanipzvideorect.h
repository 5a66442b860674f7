#pragma once

#include <irkexclusivedevicecontroler.h>
#include <rkgsmanipulator.h>

#include <QElapsedTimer>
#include <QIcon>
#include <QRect>
#include <QSize>

#include <atomic>

class MvDeviceSetManager;
class MvEdfCreatorThread;
class MvGuiMainWindowBase;
class MvGuiZStacking;
class MvToolBase;
class MvZStackFrameEvent;
class MvZStackingProcThread;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QTimer;
class RkImage;
class RkMediaInfo;
class RkProConQueue;

// The controller of the tool "Z-Stacking": holds the camera, shows the reduced live picture with
// the growing composition beside it, takes a frame whenever the focus contrast moved, feeds both
// composition threads and makes the full-resolution result the medium "ZStack". GUI thread only.
class MvGsManipZVideoRect : public RkGsManipulator, public iRkExclusiveDeviceControler
{
    Q_OBJECT

public:
    static constexpr int kFrameQueueCapacity = 5;

    MvGsManipZVideoRect(MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack);
    ~MvGsManipZVideoRect() override;

    int getObjectType() override { return 0; }
    int getGsObjectFlags(RkGsObject*) override { return 2048; }

    void exclusiveControlLost() override;
    void exclusiveControlRestored() override;
    void exclusiveControlSlot2() override {}
    void exclusiveControlSlot3() override {}

    // 1 up to 640 pixels on the larger side, else ceil(larger side / 800).
    static double reductionFactor(const QSize& cameraSize);
    // clamp(width / 200, 5, 51): the window and filter size of a composition at that width.
    static int windowSize(int width);
    // The result's cut: m = windowSize(width) / 2 off the left and top.
    static QRect cropRect(const QSize& size);

    // Read by the tests.
    MvToolBase* tool() const { return m_tool; }
    MvGuiZStacking* panel() const { return m_panel; }
    double factor() const { return m_factor; }
    bool isActive() const { return m_active; }
    bool isRecording() const { return m_recording; }
    int handledFrames() const { return m_handledFrames; }
    MvEdfCreatorThread* previewThread() const { return m_preview; }
    // The full-resolution thread; at factor 1 the preview thread serves as it.
    MvEdfCreatorThread* fullThread() const { return m_full ? m_full : m_preview; }
    MvZStackingProcThread* frameThread() const { return m_frameThread; }
    RkProConQueue* frameQueue() const { return m_queue; }
    QTimer* finalizeTimer() const { return m_finalizeTimer; }
    const QIcon& recIcon() const { return m_recIcon; }
    const QIcon& stopIcon() const { return m_stopIcon; }
    QGraphicsSimpleTextItem* overlayText() const { return m_overlayText; }
    QGraphicsRectItem* overlayBox() const { return m_overlayBox; }
    QGraphicsRectItem* overlayBar() const { return m_overlayBar; }

public slots:
    void slotNewMediaReady(const RkMediaInfo& aInfo, bool& aCleanedUp);
    void slotToolActivated(bool anActivate);
    void slotDeviceSetModified(int aFlags);
    void slotCurrentResChangedByCamera(QSize, QSize);
    void slotCameraStateChanged(int aFlags);
    void slotCameraButtonClicked();
    void slotEditorScaleChanged();
    void slotFinalizeTimerTimeout();
    void slotProgressCancelClicked();
    void slotProfileChanged();
    void slotProfileAboutToChange();
    void slotAppStarting();

protected:
    void customEvent(QEvent* event) override;

private:
    void setToolActive(bool on, bool restartLive);
    void setFrameIntake(bool on);
    void handleFrame(MvZStackFrameEvent* event);
    void showFrameRate();
    void takeFrame(RkImage* reduced, RkImage* full);
    void finishStack(const QRect& rect);
    void requestStackSave();
    void finishOrRestart(const QSize& size);
    void restart();
    void updateOverlay(int done, int total);
    void removeOverlay();
    void stopRecordingState();
    void readCameraSize();
    double cameraGamma() const;
    void connectNewMedia(bool on);
    void setCameraButtonIcon(const QIcon& icon);

    MvGuiMainWindowBase* m_mainWindow;
    QSize m_cameraSize;
    MvToolBase* m_tool = nullptr;
    MvGuiZStacking* m_panel = nullptr;
    QElapsedTimer m_rateClock;
    int m_rateRing[10] = {};
    int m_ratePos = 0;
    int m_rateCount = 0;
    std::atomic<bool> m_busy{false};
    bool m_intake = false;
    RkProConQueue* m_queue;
    MvZStackingProcThread* m_frameThread = nullptr;
    bool m_recording = false;
    bool m_recordingCompanion = false;
    QIcon m_recIcon, m_stopIcon;
    MvEdfCreatorThread* m_preview = nullptr;
    MvEdfCreatorThread* m_full = nullptr;
    QGraphicsRectItem* m_overlayBox = nullptr;
    QGraphicsRectItem* m_overlayBar = nullptr;
    QGraphicsSimpleTextItem* m_overlayText = nullptr;
    MvDeviceSetManager* m_devices;
    bool m_active = false;
    bool m_autoExposure = false;
    double m_factor = 1;
    bool m_takeNext = false;
    QTimer* m_finalizeTimer = nullptr;
    int m_finalizePending = 0;
    bool m_appStarted = false;
    QElapsedTimer m_recordingStart;
    int m_handledFrames = 0;
};
