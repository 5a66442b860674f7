#include "mvclock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>

namespace {

qint64 monotonicNow()
{
    static QElapsedTimer theTimer = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return theTimer.elapsed();
}

std::atomic<MvClock::TimeSource> theSource{&monotonicNow};

} // namespace

MvClock::MvClock() : m_start(now())
{
}

void MvClock::restart()
{
    m_start = now();
}

qint64 MvClock::elapsed() const
{
    return now() - m_start;
}

void MvClock::setTimeSource(TimeSource source)
{
    theSource.store(source ? source : &monotonicNow);
}

qint64 MvClock::now()
{
    return theSource.load()();
}

void waitWithEvents(const std::function<bool()>& done, qint64 timeoutMs)
{
    constexpr int kPollMs = 5;
    const MvClock clock;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
