#pragma once

#include <QIcon>
#include <QWidget>

class MvTimeLapsePlayControl;
class QTimer;

// What both time-lapse players do alike with their play panel: button icons, the play/pause
// picture, and the stepping rules for forward, rewind and the playback tick. The current frame is
// the panel slider's value; `next` is the frame the next forward step or tick shows.
class MvTimeLapsePlayerBase : public QWidget
{
    Q_OBJECT

public:
    MvTimeLapsePlayControl* playControl() const { return m_control; }
    QTimer* timer() const { return m_timer; }
    int interval() const { return m_interval; }
    bool isStopped() const { return m_stopped; }

protected:
    MvTimeLapsePlayerBase();

    // Rewind, play and forward pictures on flat buttons; each button then gets `size` applied.
    void setUpButtons(void (*size)(QWidget* button, double value), double value);
    void setPlayIcon(const char* picture);
    void stopTimer();
    // Starts the timer at the interval unless it runs; resume only while playing.
    void startTimer();
    void resumeIfPlaying();
    // Playing to stopped: play picture, timer stopped.
    void pause();
    // Stopped to playing: pause picture; the first tick shows the frame after the one in front.
    void startPlaying();
    void forward(int count);
    void rewind();
    // One playback tick over `count` frames; past the last one back to frame 1, stopped.
    void tick(int count);
    void enableSteps(int index, int count);
    static QString counterText(int frame, int count);

    MvTimeLapsePlayControl* m_control = nullptr;
    QTimer* m_timer = nullptr;
    QIcon m_rewindIcon;
    QIcon m_forwardIcon;
    QIcon m_playIcon;
    int m_interval;
    bool m_stopped = true;
    int m_next = 1;
};
