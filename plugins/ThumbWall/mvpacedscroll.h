#pragma once

#include <QTimer>

// The paced row scrolling of the gallery's scroll buttons: one step at the press, another after a
// second, then two a second, until the release. The timer exists only in between.
class MvPacedScroll
{
public:
    MvPacedScroll() = default;
    ~MvPacedScroll() { stop(); }
    MvPacedScroll(const MvPacedScroll&) = delete;
    MvPacedScroll& operator=(const MvPacedScroll&) = delete;

    // After the owner's first step: starts the timer towards the owner's slot when none runs.
    template <class Owner>
    void start(int direction, Owner* owner, void (Owner::*elapsed)())
    {
        if (m_timer)
            return;
        m_direction = direction;
        m_timer = new QTimer;
        QObject::connect(m_timer, &QTimer::timeout, owner, elapsed);
        m_timer->start(1000);
    }
    // The direction of the next step; the first timed step speeds the timer up.
    int elapsed()
    {
        if (m_timer && m_timer->interval() == 1000)
            m_timer->setInterval(500);
        return m_direction;
    }
    void stop()
    {
        delete m_timer;
        m_timer = nullptr;
    }
    QTimer* timer() const { return m_timer; }

private:
    QTimer* m_timer = nullptr;
    int m_direction = 1;
};
