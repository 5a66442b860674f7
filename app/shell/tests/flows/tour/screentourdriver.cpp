/*
 * Builds the list of steps that clicks through the application and asks an outside script for a
 * screenshot at each stop. A step pairs an action with a condition that tells when it is done, and
 * the helpers append steps in the order of the walk. Arriving frames raise a counter; a waiting
 * step notes its value in its action and compares against it in its condition, so that a shot
 * follows fresh frames.
 */
#include "screentourdriver.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QFile>
#include <QToolButton>

namespace {

constexpr int kLiveMedium = 51;
constexpr int kImageMedium = 0;
const QStringList kModes = {QStringLiteral("Still"), QStringLiteral("Timelapse"), QStringLiteral("Video")};

int cameraState()
{
    return MvDeviceSetManager::getInstance()->getCameraParam(4).toInt();
}

int mediumType()
{
    return RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt();
}

} // namespace

ScreenTourDriver::ScreenTourDriver()
    : MvProgramStepDriver(QStringLiteral("ScreenTour"), "TOUR_LOG")
{
}

QToolButton* ScreenTourDriver::toolButton(const QString& tool) const
{
    if (!m_window)
        return nullptr;
    // The icon buttons share one object name, so the tool tip has to tell them apart.
    for (QToolButton* button : m_window->findChildren<QToolButton*>(QStringLiteral("theToolIconButton"))) {
        if (button->toolTip() == tool)
            return button;
    }
    return nullptr;
}

void ScreenTourDriver::addShot(const QString& name)
{
    // The number is raised before use and padded to two digits: the first shot, "live", becomes
    // "01-live" and the next one "02-review".
    const QString file = QStringLiteral("%1-%2").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name);
    m_steps.append({QStringLiteral("shot ") + file,
                    [file] {
                        const QString request = qEnvironmentVariable("TOUR_SHOT_REQUEST");
                        // The previous answer is removed before the new request appears; otherwise
                        // the condition would be met at once by the file of the shot before.
                        QFile::remove(qEnvironmentVariable("TOUR_SHOT_DONE"));
                        QFile out(request + QStringLiteral(".tmp"));
                        if (out.open(QIODevice::WriteOnly))
                            out.write(file.toUtf8() + '\n');
                        out.close();
                        // The request gets its real name only when it is complete, so a reader
                        // cannot pick up a half-written one. QFile::rename() does not replace an
                        // existing file, so the previous request must be gone by now.
                        QFile::rename(request + QStringLiteral(".tmp"), request);
                    },
                    [] { return QFile::exists(qEnvironmentVariable("TOUR_SHOT_DONE")); }});
}

void ScreenTourDriver::addWaitForLive(const QString& name)
{
    // With 40 frames counted when the step begins, the condition needs a count of 50 as well as
    // the live state.
    m_steps.append({name, [this] { m_framesAtStep = m_frames.load(); },
                    [this] {
                        m_detail = QStringLiteral("state %1, medium %2").arg(cameraState()).arg(mediumType());
                        return cameraState() == 1 && m_frames.load() >= m_framesAtStep + 10;
                    }});
}

void ScreenTourDriver::addTool(const QString& tool, bool modeTool)
{
    m_steps.append({tool + QStringLiteral(" on"),
                    [this, tool] {
                        m_framesAtStep = m_frames.load();
                        m_stepClock.start();
                        // The button is looked up anew in the action and at each check, so no
                        // pointer has to outlive the step. An already checked button is not
                        // clicked, as that could switch the tool off.
                        if (QToolButton* button = toolButton(tool); button && !button->isChecked())
                            button->click();
                    },
                    [this, tool] {
                        QToolButton* button = toolButton(tool);
                        m_detail = button ? QStringLiteral("checked %1").arg(button->isChecked())
                                          : QStringLiteral("no button");
                        // A tool that takes the frames for itself gets its shot after a few seconds.
                        return button && button->isChecked()
                            && (m_frames.load() >= m_framesAtStep + 10 || m_stepClock.elapsed() > 3000);
                    }});
    // "Timelapse" gives "tool-timelapse"; spaces in a name become hyphens.
    addShot(QStringLiteral("tool-") + QString(tool).replace(QLatin1Char(' '), QLatin1Char('-')).toLower());
    // A mode gets no "off" step: its button cannot be unchecked by a click, and the next mode
    // takes its place.
    if (modeTool)
        return;
    m_steps.append({tool + QStringLiteral(" off"),
                    [this, tool] {
                        if (QToolButton* button = toolButton(tool); button && button->isChecked())
                            button->click();
                    },
                    [this, tool] {
                        QToolButton* button = toolButton(tool);
                        return !button || !button->isChecked();
                    }});
}

void ScreenTourDriver::buildSteps()
{
    // The direct connection counts in whichever thread emits the signal, which is why the counter
    // is atomic.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameArrived, this,
            [this](qint64) { m_frames.fetch_add(1); }, Qt::DirectConnection);
    addWaitForLive(QStringLiteral("live"));
    addShot(QStringLiteral("live"));
    m_steps.append({QStringLiteral("snapshot"),
                    [this] {
                        if (auto* rec = m_window->findChild<QToolButton*>(QStringLiteral("m_recStopLiveButton")))
                            rec->click();
                    },
                    [this] {
                        m_detail = QStringLiteral("state %1, medium %2").arg(cameraState()).arg(mediumType());
                        // Waiting for the medium to change makes sure that the next shot shows the
                        // snapshot and not the last live picture.
                        return mediumType() == kImageMedium;
                    }});
    addShot(QStringLiteral("review"));
    addWaitForLive(QStringLiteral("live again"));
    // Created by the plug-ins loaded before this one, in the order of the tool grid.
    for (MvToolBase* tool : MvToolBase::getToolsList()) {
        if (!kModes.contains(tool->getToolIdName()))
            addTool(tool->getToolName(), false);
    }
    // The order is Timelapse, Video, Still, so the tour ends in the single-image mode.
    for (const QString& mode : {kModes[1], kModes[2], kModes[0]})
        addTool(mode, true);
}
