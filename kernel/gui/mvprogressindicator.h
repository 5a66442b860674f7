#pragma once

#include "mvclock.h"
#include "nucleon_export.h"

#include <QEvent>
#include <QFont>
#include <QObject>

class QFontMetrics;
class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QTimer;

// The application's one busy and progress display: a ring of pictures in the middle of the image
// workspace, drawn into the scene editor's scene, in value mode with a remaining-time box and an
// optional Cancel button under it. GUI thread only.
class NUCLEON_EXPORT MvProgressIndicator : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTimeoutInterval = 100;
    static constexpr int kPixmapSteps = 12;
    static constexpr QEvent::Type kCancelEvent = QEvent::Type(1124);

    // Created on first use in the GUI thread; never destroyed.
    static MvProgressIndicator* getInstance();

    // Timed mode: fills the ring over the duration in ms; 0 spins until breakProgress.
    bool startProgress(unsigned int durationMs, bool processEvents);
    // Value mode from start to end; seconds is the caller's first estimate of the run time.
    bool startProgress(double start, double end, bool processEvents, int seconds, bool withCancel);
    void breakProgress(bool processEvents);

    int getProgressPercent() const;
    double getStartValue() const { return m_startValue; }
    double getEndValue() const { return m_endValue; }
    double getProgressValue() const { return m_progressValue; }
    bool isRunning() const { return m_running; }

public slots:
    void slotSetProgress(double value, bool aForceRepaint = false);

signals:
    void signalProgressStopped(int aPercent, double aValue);
    void signalCancelClicked();

private slots:
    void slotTimerTimeout();
    void slotCancelClicked();

protected:
    void customEvent(QEvent* event) override;

private:
    MvProgressIndicator();
    ~MvProgressIndicator() override;

    void updatePixmap(int percent, int remainingMs);
    void createRing(bool withTimeBox);
    void placeRing();
    void showTimeBox(int remainingMs);
    static bool isGuiThread();
    static void processPendingEvents();

    double m_startValue = 0;
    double m_endValue = 0;
    double m_progressValue = 0;
    unsigned int m_duration = 0;
    double m_range = 0;
    bool m_timedMode = false;
    bool m_running = false;
    QTimer* m_timer = nullptr;
    MvClock m_clock;
    int m_elapsed = 0;
    QGraphicsPixmapItem* m_ringItem = nullptr;
    QGraphicsSimpleTextItem* m_timeTextItem = nullptr;
    QGraphicsRectItem* m_timeBoxItem = nullptr;
    int m_remaining = 0;
    int m_accumulated = 0;
    int m_step = 0;
    QFontMetrics* m_fontMetrics = nullptr;
    QFont m_font;
    QGraphicsProxyWidget* m_cancelProxy = nullptr;
    bool m_withCancel = false;

    static MvProgressIndicator* theInstance;
};
