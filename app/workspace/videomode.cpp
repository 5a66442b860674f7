/*
 * Shows the running time and the picture size of a video recording. setTimerRunning starts a tick
 * timer and a stopwatch together; each tick lets updateTimer read the stopwatch and pass the time
 * through setTime to the label. The panel also remembers the last expansion state its tool
 * reported and hands it back when the tool is activated.
 */
#include "videomode.h"

#include "guilookconstants.h"
#include "mvguimainwindowbase.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "mvtoolbase.h"

#include <QLabel>

// Pads hours, minutes and seconds to two digits and milliseconds to three: 3725045 gives
// 01:02:05:045. The width is a minimum, so 100 hours print in full.
QString formatMilliseconds(int milliseconds)
{
    GuiLookConstants::getInstance();
    const QList<int> parts = splitMilliseconds(milliseconds);
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3:%4")
        .arg(parts.at(0), 2, 10, zero)
        .arg(parts.at(1), 2, 10, zero)
        .arg(parts.at(2), 2, 10, zero)
        .arg(parts.at(3), 3, 10, zero);
}

VideoMode::VideoMode(QObject* mainWindow)
    : QWidget(nullptr), m_mainWindow(qobject_cast<MvGuiMainWindowBase*>(mainWindow)), m_timer(this)
{
    m_ui.setupUi(this);
    const double factor = readScalingFactor();

    m_tool = new MvToolBase(m_mainWindow, QStringLiteral("video"), tr("Video"), QStringLiteral("Video"), true);
    m_tool->blockDeactivationByButton(true);
    m_tool->setResetVisible(false);
    connect(m_tool, &MvToolBase::guiExpanded, this, &VideoMode::slotGuiExpanded);
    connect(m_tool, &MvToolBase::toolActivated, this, &VideoMode::slotToolActivated);

    // Repaints one label per tick, only while a recording runs.
    m_timer.setInterval(1);
    connect(&m_timer, &QTimer::timeout, this, &VideoMode::updateTimer);

    setStyleSheet(buildScaledStyleSheet(factor));
    m_ui.infoFrame->setStyleSheet(
        QStringLiteral("QFrame {background-color:rgb(83, 83, 83); color:rgb(181, 181, 181);}"));
    scaleWidgetTree(this, factor, true, true);
}

VideoMode::~VideoMode() = default;

void VideoMode::setResolution(QSize size)
{
    m_ui.resolutionValLbl->setText(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    m_ui.fitRows();
}

void VideoMode::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_ui.fitRows();
}

void VideoMode::setTime(int milliseconds)
{
    m_ui.timeLeftValLbl->setText(formatMilliseconds(milliseconds));
}

void VideoMode::setTimerRunning(bool run)
{
    if (run) {
        // No tick can fall between these two calls, as the event loop delivers timeouts only after
        // the method returns. Stopping leaves the last time on the label.
        m_timer.start();
        m_elapsed.restart();
    } else {
        m_timer.stop();
    }
}

QString VideoMode::timeText() const
{
    return m_ui.timeLeftValLbl->text();
}

QString VideoMode::resolutionText() const
{
    return m_ui.resolutionValLbl->text();
}

void VideoMode::slotGuiExpanded(bool anExpanded)
{
    m_expanded = anExpanded;
}

void VideoMode::slotToolActivated()
{
    m_tool->slotExpandGui(m_expanded);
}

void VideoMode::updateTimer()
{
    // Reads the elapsed time instead of counting ticks, so late or dropped ticks cause no drift.
    setTime(static_cast<int>(m_elapsed.elapsed()));
}
