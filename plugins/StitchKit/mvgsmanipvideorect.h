#pragma once

#include "mvcompositiongeometry.h"

#include <irkexclusivedevicecontroler.h>
#include <rkgsmanipulator.h>

#include <QIcon>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QSharedPointer>
#include <QSizeF>
#include <QElapsedTimer>
#include <QTimer>
#include <QVector>

#include <atomic>

class MvBkgrCompositionThread;
class MvDeviceSetManager;
class MvGsLiveImage;
class MvGuiLiveComp;
class MvGuiMainWindowBase;
class MvLiveCompProcThread;
class MvToolBase;
class MvTrackingEvent;
class RkImage;
class RkMediaInfo;
class RkPixEngine;
class RkProConQueue;

// The live panorama tool: takes the camera, feeds its frames through the tracking thread into
// placement on the displayed composition and the full-resolution composition thread, turns the
// camera button into REC/STOP and hands the finished panorama to the saver. GUI thread only.
class MvGsManipVideoRect : public RkGsManipulator, public iRkExclusiveDeviceControler
{
    Q_OBJECT

public:
    static constexpr int kObjectType = 66649;
    static constexpr int kInputCapacity = 5;
    static constexpr int kOutputCapacity = 10;

    MvGsManipVideoRect(MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack);
    // ":/morvaleresources/<base><suffix>.png" with the suffix of the setting "ScalingFactor".
    static QString scaledIconPath(const QString& base);
    ~MvGsManipVideoRect() override;

    int getObjectType() override { return kObjectType; }
    int getGsObjectFlags(RkGsObject*) override { return FlagSelectable | FlagExclusive; }

    void exclusiveControlLost() override;
    void exclusiveControlRestored() override;

    // Manual mode, from the live image object with the mouse's screen position.
    void dragStarted(const QPoint& screenPos);
    void dragMoved(const QPoint& screenPos);
    void dragEnded(const QPoint& screenPos);

    // Read by the live image object and the tests.
    bool isPainting() const { return m_painting; }
    bool isRecovery() const { return m_recovery; }
    bool isDragging() const { return m_dragging; }
    bool isInsertPending() const { return m_insertPending; }
    bool mayGrow() const { return m_mayGrow; }
    int trackingState() const { return m_trackingState; }
    int reductionFactor() const { return m_factor; }
    QSizeF step() const { return m_step; }
    QRect blueRect() const { return m_blueRect; }
    QRect redRect() const { return m_redRect; }
    MvGsLiveImage* liveImage() const { return m_liveImage; }
    RkImage* displayFrame() const { return m_displayFrame; }
    MvToolBase* tool() const { return m_tool; }
    MvBkgrCompositionThread* compositionThread() const { return m_compositionThread; }
    MvLiveCompProcThread* trackingThread() const { return m_trackingThread; }
    RkProConQueue* inputQueue() const { return m_inputQueue; }
    const QIcon& recIcon() const { return m_recIcon; }
    const QIcon& stopIcon() const { return m_stopIcon; }
    QTimer* finishTimer() const { return m_finishTimer; }
    // Reports taken from the tracking thread so far.
    int handledReports() const { return m_handledReports; }
    // The last finished composition's paste positions, in its canvas (kept for the tests).
    const QVector<QPoint>& pastePositions() const { return m_pastePositions; }

    // Placement, reachable for the tests as the tracking thread's reports reach it.
    void setStepForTest(const QSizeF& step) { m_step = step; }
    void setMode(bool painting);
    void centerOnLive();

public slots:
    void slotSceneWindowResized(int, int) {}
    void slotMouseStopTimeout();
    void slotCtrlWidgetStampClicked();
    void slotToolActivated(bool anActivate);
    void slotCameraStateChanged(int aFlags);
    void slotCameraButtonClicked();
    void slotNewMediaReady(const RkMediaInfo& aInfo, bool& aCleanedUp);
    void slotProgressCancelClicked();
    void slotFinalizeTimerTimeout();

protected:
    void customEvent(QEvent* event) override;

private:
    friend class MvGsLiveImage;

    void activate(bool on, bool restartLive);
    void startComposition();
    void startFrameIntake();
    void stopFrameIntake();
    void removeLiveImage();
    void finishComposition();
    void restartComposition();
    void cropToPainted();
    void showHelp(const QString& text);
    bool hasCamera() const;
    QPointF livePos() const;
    void setLivePos(const QPointF& p);

    // Placement (mvgsmanipvideorect_placement.cpp).
    void handleFrameEvent(MvTrackingEvent* event);
    void showFrameRate(float carried);
    void showFrame(RkImage* frame);
    void placeFrame(const QPointF& d, RkImage* full);
    bool insertFrame(RkImage*& full, int hint);
    void growDisplay(const stitchgeometry::Growth& growth);
    bool clampToComposition(QPointF& position) const;
    bool findFit(QPointF& position, QRect& rect, int& edge, const QSize& strip);
    QRect compositionRect() const;

    QRect m_blueRect, m_redRect;
    MvGuiMainWindowBase* m_mainWindow;
    MvGsLiveImage* m_liveImage = nullptr;
    RkPixEngine* m_engine;
    RkImage* m_displayFrame = nullptr;
    // Null once the program's shutdown released the manager; the tool may go after that.
    QPointer<MvDeviceSetManager> m_devices;
    MvToolBase* m_tool = nullptr;
    MvGuiLiveComp* m_panel = nullptr;
    QElapsedTimer m_rateTimer;
    int m_rateRing[10] = {};
    int m_rateIndex = 0;
    int m_rateCount = 0;
    double m_accX = 0, m_accY = 0;
    std::atomic<bool> m_busy{false};
    QPoint m_lastMousePos;
    QTimer m_mouseStopTimer;
    QPointF m_manualFitPos;
    bool m_dragging = false;
    RkProConQueue* m_inputQueue;
    QSharedPointer<RkProConQueue> m_outputQueue;
    MvLiveCompProcThread* m_trackingThread = nullptr;
    MvBkgrCompositionThread* m_compositionThread = nullptr;
    bool m_painting = false;
    bool m_recovery = false;
    QIcon m_recIcon, m_stopIcon;
    bool m_insertPending = false;
    int m_trackingState = 0;
    bool m_exclusive = false;
    QSizeF m_step;
    int m_factor = 1;
    bool m_movedDuringRecovery = false;
    bool m_autoExposureWasOn = false;
    bool m_mayGrow = true;
    int m_queuedAtFinish = 0;
    QTimer* m_finishTimer = nullptr;
    bool m_rollingShutter = false;
    int m_handledReports = 0;
    QVector<QPoint> m_pastePositions;
};
