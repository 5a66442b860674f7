/*
 * Works through a list of steps from a timer, so the program's event loop keeps running between
 * checks. create() has the subclass fill the list and starts the timer on the start signal, tick()
 * acts on and polls the current step, and finish() writes the last line and closes the window.
 */
#include "mvprogramstepdriver.h"

#include "mvguimainwindowbase.h"
#include "rksignalcenter.h"

#include <QFile>
#include <QTextStream>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace
{

constexpr int kTickMs = 100;
constexpr int kStepTimeoutMs = 30000;

} // namespace

MvProgramStepDriver::MvProgramStepDriver(const QString& key, const char* logVariable)
    : m_key(key), m_logPath(qEnvironmentVariable(logVariable))
{
}

QStringList MvProgramStepDriver::keys() const
{
    return {m_key};
}

int MvProgramStepDriver::loadOrder() const
{
    // After the tools it drives.
    return 1000;
}

bool MvProgramStepDriver::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != m_key)
        return false;
    m_window = mainWindow;
    buildSteps();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &MvProgramStepDriver::tick);
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToStart, this, [this] {
        m_clock.start();
        m_timer->start(kTickMs);
    });
    return true;
}

void MvProgramStepDriver::write(const QString& line) const
{
    // Opened and closed for each line, so lines already written survive if the program ends
    // abruptly.
    QFile file(m_logPath);
    if (file.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&file) << line << '\n';
}

void MvProgramStepDriver::tick()
{
    if (m_step >= m_steps.size())
        return;
    Step& step = m_steps[m_step];
    if (!m_acted) {
        m_acted = true;
        // Restarted before act(), so the time act() takes counts towards the step's limit.
        m_clock.restart();
        m_detail.clear();
        step.act();
    }
    // Asked in the same tick as act(), so an immediate effect needs no further tick. It also comes
    // before the timeout test, so a step that is done late still passes.
    if (step.done()) {
        write(QStringLiteral("ok ") + step.name);
        ++m_step;
        m_acted = false;
        if (m_step == m_steps.size())
            finish(QStringLiteral("DONE"));
        return;
    }
    if (m_clock.elapsed() > kStepTimeoutMs)
        finish(QStringLiteral("FAIL ") + step.name + QStringLiteral(": ") + m_detail);
}

void MvProgramStepDriver::finish(const QString& outcome)
{
    m_timer->stop();
    // Puts the index past the end, so a further tick() does nothing after a failure.
    m_step = m_steps.size();
    write(outcome);
    if (m_window)
        m_window->close();
}

void MvProgramStepDriver::click(QWidget* target, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent() delivers synchronously: the press has been handled before the release is built.
    QCoreApplication::sendEvent(target, &press);
    // The button is named as the cause, but the set of held buttons is already empty.
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}
