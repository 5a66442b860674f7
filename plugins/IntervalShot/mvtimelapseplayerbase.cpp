/*
 * Steps the panel's slider and keeps m_next, the timer and m_stopped in line with it. Moving the
 * slider runs the derived player's slot before setValue returns; that slot shows the frame,
 * restarts a stopped timer through resumeIfPlaying and may rewrite m_next. m_stopped says whether
 * playback is wanted, the timer whether it runs right now, so a step can stop the timer without
 * ending playback.
 */
#include "mvtimelapseplayerbase.h"

#include "mvtimelapseframes.h"
#include "mvtimelapseplaycontrol.h"

#include <QPushButton>
#include <QSlider>
#include <QTimer>

MvTimeLapsePlayerBase::MvTimeLapsePlayerBase()
    : QWidget(nullptr)
    , m_interval(timelapse::kDefaultInterval)
{
}

void MvTimeLapsePlayerBase::setUpButtons(void (*size)(QWidget* button, double value), double value)
{
    m_rewindIcon = timelapse::resourceIcon("control-image-back.png");
    m_playIcon = timelapse::resourceIcon("control-play.png");
    m_forwardIcon = timelapse::resourceIcon("control-image-forward.png");
    const QList<QPair<QPushButton*, QIcon>> buttons = {{m_control->theRewindButton, m_rewindIcon},
                                                       {m_control->thePlayButton, m_playIcon},
                                                       {m_control->theForwardButton, m_forwardIcon}};
    for (const auto& button : buttons) {
        button.first->setIcon(button.second);
        button.first->setFlat(true);
        size(button.first, value);
    }
}

void MvTimeLapsePlayerBase::setPlayIcon(const char* picture)
{
    m_playIcon = timelapse::resourceIcon(picture);
    m_control->thePlayButton->setIcon(m_playIcon);
}

void MvTimeLapsePlayerBase::stopTimer()
{
    if (m_timer && m_timer->isActive())
        m_timer->stop();
}

void MvTimeLapsePlayerBase::startTimer()
{
    m_timer->setInterval(m_interval);
    m_timer->setSingleShot(false);
    if (!m_timer->isActive())
        m_timer->start(m_interval);
}

void MvTimeLapsePlayerBase::resumeIfPlaying()
{
    if (!m_stopped && !m_timer->isActive())
        m_timer->start(m_interval);
}

void MvTimeLapsePlayerBase::pause()
{
    setPlayIcon("control-play.png");
    stopTimer();
    m_stopped = true;
}

void MvTimeLapsePlayerBase::startPlaying()
{
    setPlayIcon("control-break.png");
    m_stopped = false;
    // A first tick that showed the frame in front again held it for two intervals, which at a
    // series' own interval looks like no playback at all.
    m_next = m_control->theSlider->value() + 1;
}

void MvTimeLapsePlayerBase::forward(int count)
{
    stopTimer();
    QSlider* slider = m_control->theSlider;
    // After a load or the return to frame 1, m_next may equal the frame in front, and stepping to
    // it would change nothing: at frame 1 with m_next 1 it becomes 2.
    if (slider->value() == m_next)
        m_next = slider->value() + 1;
    if (m_next > count) {
        m_control->theForwardButton->setEnabled(false);
        return;
    }
    slider->setValue(m_next);
    m_next = m_next + 1;
}

void MvTimeLapsePlayerBase::rewind()
{
    stopTimer();
    // With m_next one past the frame in front, at frame 5 it goes from 6 to 4, shows frame 4 and
    // ends at 5.
    m_next -= 2;
    if (m_next <= 0) {
        m_control->theRewindButton->setEnabled(false);
        return;
    }
    QSlider* slider = m_control->theSlider;
    slider->setValue(m_next);
    m_next = slider->value() + 1;
}

void MvTimeLapsePlayerBase::tick(int count)
{
    QSlider* slider = m_control->theSlider;
    // With three frames, m_next 3 shows the last one and becomes 4; the next tick fails this test,
    // goes back to frame 1 and stops, so the last frame too keeps its full interval.
    if (m_next <= count && m_timer->isActive() && !m_stopped) {
        if (m_next == count)
            m_control->theForwardButton->setEnabled(false);
        slider->setValue(m_next);
        m_next = slider->value() + 1;
        return;
    }
    if (m_next < count)
        return;
    m_control->theRewindButton->setEnabled(false);
    m_control->theForwardButton->setEnabled(true);
    m_interval = timelapse::kDefaultInterval;
    m_next = 1;
    slider->setValue(1);
    // Last, because setValue(1) runs the slot, whose resumeIfPlaying starts the timer again while
    // m_stopped is still false.
    pause();
}

void MvTimeLapsePlayerBase::enableSteps(int index, int count)
{
    m_control->theRewindButton->setEnabled(index > 1);
    m_control->theForwardButton->setEnabled(index < count);
}

QString MvTimeLapsePlayerBase::counterText(int frame, int count)
{
    return QString::number(frame) + QStringLiteral(" / ") + QString::number(count);
}
