#include "panoramadriver.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace
{

constexpr int kStepTimeoutMs = 30000;
// Long enough for the tracker to settle at rest and for frames to be inserted.
constexpr int kRestMs = 3000;

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

MvToolBase* tool()
{
    return MvToolBase::getTool(QStringLiteral("Panorama"));
}

int cameraState()
{
    return MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

QStringList panoramas()
{
    return QDir(env("PANORAMA_MEDIA")).entryList({QStringLiteral("Panorama_*")}, QDir::Files);
}

} // namespace

QStringList PanoramaDriver::keys() const
{
    return {QStringLiteral("PanoramaDriver")};
}

int PanoramaDriver::loadOrder() const
{
    return 1000;
}

void PanoramaDriver::write(const QString& line) const
{
    QFile file(env("PANORAMA_DRIVER_LOG"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&file) << line << '\n';
}

bool PanoramaDriver::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != keys().first())
        return false;
    m_window = mainWindow;
    RkAppSettings::setValue(QStringLiteral("MediaPath"), env("PANORAMA_MEDIA"));
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaSaveRequest, this,
            [this] { ++m_saveRequests; });
    buildSteps();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &PanoramaDriver::tick);
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToStart, this, [this] {
        m_clock.start();
        m_timer->start(100);
    });
    return true;
}

void PanoramaDriver::buildSteps()
{
    auto view = [this] { return m_window ? m_window->getGraphicsView() : nullptr; };
    auto cameraButton = [this] { return m_window ? m_window->getCameraCtrlButton() : nullptr; };
    auto exclusive = [] { return RkKernelData::getInstance()->getSettingsState(RkKernelData::FlagExclusiveCapture); };
    auto pause = std::make_shared<QElapsedTimer>();
    auto rested = [pause] { return pause->isValid() && pause->elapsed() > kRestMs; };

    m_steps << Step{"live view of SimCam_1", [] {}, [] {
                        return MvDeviceSetManager::getInstance()->getActiveCamera() && (cameraState() & 1) && tool()
                               && tool()->isEnabled();
                    }};
    m_steps << Step{"tool on and the live rectangle shown",
                    [pause] {
                        tool()->getToolButton()->click();
                        pause->start();
                    },
                    [this, view, rested] {
                        m_detail = QStringLiteral("active %1 enabled %3 checked %4 items %2").arg(tool()->isActive())
                                       .arg(view() && view()->scene() ? view()->scene()->items().size() : -1)
                                       .arg(tool()->isEnabled())
                                       .arg(tool()->getToolButton()->isChecked()) + QStringLiteral(" button enabled %1 visible %2").arg(tool()->getToolButton()->isEnabled()).arg(tool()->getToolButton()->isVisible());
                        return tool()->isActive() && view() && view()->scene()
                               && !view()->scene()->items().isEmpty() && rested();
                    }};
    m_steps << Step{"recording",
                    [cameraButton, pause] {
                        cameraButton()->click();
                        pause->start();
                    },
                    [rested] { return rested(); }};
    m_steps << Step{"screenshot",
                    [view] {
                        QFile request(env("PANORAMA_SHOT_REQUEST"));
                        if (!request.open(QIODevice::WriteOnly | QIODevice::Text))
                            return;
                        QWidget* port = view()->viewport();
                        const QRect r(port->mapToGlobal(QPoint(0, 0)), port->size());
                        QTextStream(&request) << "composition " << r.x() << ' ' << r.y() << ' ' << r.width() << ' '
                                              << r.height() << '\n';
                    },
                    [] { return QFile::exists(env("PANORAMA_SHOT_DONE")); }};
    m_steps << Step{"stop saves a Panorama_ file", [cameraButton] { cameraButton()->click(); },
                    [this] {
                        m_detail = QStringLiteral("save requests %1, files %2").arg(m_saveRequests).arg(panoramas().size());
                        return m_saveRequests == 1 && !panoramas().isEmpty();
                    }};
    m_steps << Step{"a fresh composition with the camera button enabled", [] {},
                    [cameraButton] { return tool()->isActive() && cameraButton()->isEnabled(); }};
    m_steps << Step{"tool off", [] { tool()->getToolButton()->click(); },
                    [exclusive] { return !tool()->isActive() && (cameraState() & 1) && !exclusive(); }};
}

void PanoramaDriver::tick()
{
    if (m_step >= m_steps.size())
        return;
    Step& step = m_steps[m_step];
    if (!m_acted) {
        m_acted = true;
        m_clock.restart();
        m_detail.clear();
        step.act();
    }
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

void PanoramaDriver::finish(const QString& outcome)
{
    m_timer->stop();
    m_step = m_steps.size();
    write(outcome);
    if (m_window)
        m_window->close();
}
