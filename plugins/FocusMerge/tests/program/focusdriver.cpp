/*
 * Plays a user's session in the running program: mouse clicks on tool buttons, frames pushed into
 * the simulated camera, and screen grabs of the outcome. The media and grab folders come from
 * environment variables. The stack is recorded first and the histogram shown after it; a step that
 * fails reports why or returns false, and the rest is skipped.
 */
#include "focusdriver.h"

#include "focuschart.h"

#include <irksimphotocontrol.h>
#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <mvtoolbase.h>
#include <rkappsettings.h>
#include <rkimage.h>
#include <rkphotodevice.h>
#include <rkphotodevicedriver.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kWaitMs = 30000;

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

// Null without an active camera or when its driver is not the simulated one, so callers test it
// before use.
iRkSimPhotoControl* sim()
{
    RkPhotoDevice* camera = MvDeviceSetManager::getInstance()->getActiveCamera();
    return camera ? qobject_cast<iRkSimPhotoControl*>(camera->getDriver()) : nullptr;
}

MvToolBase* tool(const char* id)
{
    return MvToolBase::getTool(QLatin1String(id));
}

} // namespace

FocusDriver::FocusDriver() : MvProgramDriver(QStringLiteral("FocusDriver")) {}

bool FocusDriver::push(RkImage* frame)
{
    const bool ok = sim() && sim()->pushFrame(frame);
    // Waiting with the event loop running lets the program work on the frame before the next one
    // comes.
    QTest::qWait(120);
    return ok;
}

bool FocusDriver::grab(const QString& name)
{
    // Pending paints are handled first, so that the grab shows the current state.
    QApplication::processEvents();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    return shot.save(env("FOCUS_GRABS") + QLatin1Char('/') + name);
}

bool FocusDriver::drive()
{
    if (!QTest::qWaitForWindowExposed(m_window->window())) {
        report(QStringLiteral("window not exposed"));
        return false;
    }
    // The settings are written before the tool is started, so the recording finds the media folder
    // and automatic saving in place.
    RkAppSettings::setValue(QStringLiteral("MediaPath"), env("FOCUS_MEDIA"));
    RkAppSettings::setValue(QStringLiteral("ST_AutoSave"), 1);
    // Camera and tool may turn up late, so both are looked up again on every poll.
    if (!QTest::qWaitFor([] { return sim() && tool("Z-Stacking") && tool("Z-Stacking")->isEnabled(); }, kWaitMs)) {
        report(QStringLiteral("no enabled z-stacking tool"));
        return false;
    }
    // From here on the test decides which frames arrive.
    sim()->setManualFrames(true);
    return recordStack() && showHistogram();
}

bool FocusDriver::recordStack()
{
    MvToolBase* zstack = tool("Z-Stacking");
    QTest::mouseClick(zstack->getToolButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([zstack] { return zstack->isActive(); }, kWaitMs)) {
        report(QStringLiteral("z-stacking not active"));
        return false;
    }
    const auto chart = focustest::makeChart(1280, 960);
    QToolButton* camera = m_window->getCameraCtrlButton();
    // Gives the tool one frame before the camera button is clicked.
    push(focustest::focusFrame(*chart, {0, 1, 2}, 0));
    QTest::mouseClick(camera, Qt::LeftButton);
    // Five focus positions with four frames each make 20 frames. At 0.5 the three zones have
    // sigmas 1, 1 and 3; at 1.0 the middle one is sharp.
    for (double z : {0.0, 0.5, 1.0, 1.5, 2.0})
        for (int i = 0; i < 4; ++i)
            if (!push(focustest::focusFrame(*chart, {0, 1, 2}, z))) {
                report(QStringLiteral("frame not delivered"));
                return false;
            }
    // Time for the last frames to be worked through and shown before the grab.
    QTest::qWait(1500);
    if (!grab(QStringLiteral("zstack.png")))
        return false;
    // The second click on the camera button ends the recording.
    QTest::mouseClick(camera, Qt::LeftButton);
    const QDir media(env("FOCUS_MEDIA"));
    // Any file with this prefix counts, so the folder must hold none when the run begins.
    const bool saved = QTest::qWaitFor([&] {
        return !media.entryList({QStringLiteral("ZStack_*")}, QDir::Files).isEmpty();
    }, kWaitMs);
    report(QStringLiteral("stack saved %1").arg(int(saved)));
    QTest::mouseClick(zstack->getToolButton(), Qt::LeftButton);
    return saved;
}

bool FocusDriver::showHistogram()
{
    MvToolBase* histogram = tool("Histogram");
    if (!histogram) {
        report(QStringLiteral("no histogram tool"));
        return false;
    }
    MvDeviceSetManager::getInstance()->startLiveVideo(true);
    if (!histogram->isActive())
        QTest::mouseClick(histogram->getToolButton(), Qt::LeftButton);
    if (!QTest::qWaitFor([histogram] { return histogram->isActive(); }, kWaitMs)) {
        report(QStringLiteral("histogram not active"));
        return false;
    }
    // Three colour bands: each channel has its own histogram.
    for (int i = 0; i < 6; ++i) {
        auto* frame = new RkImage(1280, 960, 3, RkImage::Depth8);
        // Four strips of 320 pixels fill the width of 1280, going from (20, 220, 40) to (200, 70,
        // 130), so the channels peak at different values.
        for (int band = 0; band < 4; ++band) {
            frame->setRoi(band * 320, 0, 320, 960);
            frame->fillColor(60 * band + 20, 220 - 50 * band, 40 + 30 * band, true);
        }
        // Without this the frame would go out with its region still on the last strip.
        frame->resetRoi();
        push(frame);
    }
    QTest::qWait(1000);
    QWidget* widget = m_window->window()->findChild<QWidget*>(QStringLiteral("HistogramUi"));
    if (!widget || !widget->isVisible()) {
        report(QStringLiteral("no histogram widget"));
        return false;
    }
    // The contents rectangle is relative to the widget; its corner is mapped to screen coordinates
    // so that the histogram can be found in the grab.
    const QRect r(widget->mapToGlobal(widget->contentsRect().topLeft()), widget->contentsRect().size());
    report(QStringLiteral("histogram rect %1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    return grab(QStringLiteral("histogram.png"));
}
