/*
 * Builds an ordered list of steps that work the three camera panels through their real widgets and
 * compare the outcome with the camera's parameters and the editor's state. Each step pairs an
 * action with a check, and several checks leave their last readings in m_detail, so the text tells
 * what was seen when a check does not hold. The order matters: the first check establishes that
 * the tools and their panels exist, and the pipette has to be on before the pick in the image.
 */
#include "camerapanelsdriver.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvscale.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"
#include "rkphotodevicedriver.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QSlider>
#include <QStackedWidget>

#include <cmath>

namespace {

MvToolBase* tool(const char* id)
{
    return MvToolBase::getTool(QLatin1String(id));
}

// Gives null when the tool is unknown, has no panel, or the panel holds no T with that object
// name. findChild searches the whole subtree, so widgets on nested pages are found as well.
template <typename T>
T* control(const char* tool, const char* name)
{
    MvToolBase* entry = MvToolBase::getTool(QLatin1String(tool));
    QWidget* panel = entry ? entry->getGuiWidget() : nullptr;
    return panel ? panel->findChild<T*>(QLatin1String(name)) : nullptr;
}

// An invalid value turns into 0 with toInt() and into an invalid rectangle with toRect(), so the
// live view and region checks fail when there is no answer.
QVariant cameraParam(int id)
{
    return MvDeviceSetManager::getInstance()->getCameraParam(id);
}

// The "panel sizes" step matches its expected sizes to these names by index, so both lists must
// keep the same order.
const char* const theTools[] = {"Exposure", "Color", "Effect"};

} // namespace

CameraPanelsDriver::CameraPanelsDriver()
    : MvProgramStepDriver(QStringLiteral("CameraPanelsDriver"), "CAMERAPANELS_DRIVER_LOG")
{
}

void CameraPanelsDriver::buildSteps()
{
    // Later steps use tool() and getGuiWidget() without testing for null, so this check has to
    // hold before they run.
    m_steps << Step{"live view and the camera's tool entries", [] {}, [this] {
                        m_detail = QStringLiteral("state %1").arg(cameraParam(RkPhotoDeviceDriver::CamState).toInt());
                        if (!(cameraParam(RkPhotoDeviceDriver::CamState).toInt() & RkPhotoDeviceDriver::StateLive))
                            return false;
                        for (const char* id : theTools) {
                            if (!tool(id) || !tool(id)->isEnabled() || !tool(id)->getGuiWidget())
                                return false;
                        }
                        return true;
                    }};
    m_steps << Step{"panel sizes", [] {}, [this] {
                        const double f = readScalingFactor();
                        const QSize sizes[] = {scaleSize(QSize(152, 270), f), scaleSize(QSize(152, 297), f),
                                               scaleSize(QSize(152, 165), f)};
                        // The loop below appends, so without this reset a repeated check would
                        // pile up the text of earlier ones.
                        m_detail.clear();
                        bool all = true;
                        for (int i = 0; i < 3; ++i) {
                            const QSize size = tool(theTools[i])->getGuiWidget()->size();
                            m_detail += QStringLiteral("%1 %2x%3 ").arg(theTools[i]).arg(size.width()).arg(size.height());
                            // No early exit on a mismatch: m_detail then lists all three sizes,
                            // not just those up to the first wrong one.
                            all = all && size == sizes[i];
                        }
                        if (all)
                            write(QStringLiteral("sizes ") + m_detail.trimmed());
                        return all;
                    }};
    m_steps << Step{"Exposure on", [] { tool("Exposure")->getToolButton()->click(); },
                    [] { return tool("Exposure")->isActive() && tool("Exposure")->getGuiWidget()->isVisible(); }};
    m_steps << Step{"expert page",
                    [] {
                        if (auto* expert = control<QAbstractButton>("Exposure", "thePBExpert"))
                            expert->click();
                    },
                    [] {
                        auto* stack = control<QStackedWidget>("Exposure", "theStWStack");
                        return stack && stack->currentIndex() == 1;
                    }};
    m_steps << Step{"exposure slider",
                    [this] {
                        auto* slider = control<QSlider>("Exposure", "theSLExposure");
                        if (!slider)
                            return;
                        // Moves by 10 positions in a direction that has room at the lower end, so
                        // the value really changes: with a minimum of 0, position 11 goes down to
                        // 1, but position 10 goes up to 20.
                        slider->setValue(slider->value() > slider->minimum() + 10 ? slider->value() - 10
                                                                                  : slider->value() + 10);
                        // The expected exposure is what the spin box shows after the slider has
                        // moved. If the slider was not found, the member keeps its initial -1,
                        // which no real exposure matches.
                        m_sentExposure = control<QDoubleSpinBox>("Exposure", "theSBExpTime")->value();
                    },
                    [this] {
                        const double now = cameraParam(RkPhotoDeviceDriver::Exp).toDouble();
                        m_detail = QStringLiteral("sent %1, camera %2").arg(m_sentExposure).arg(now);
                        if (std::fabs(now - m_sentExposure) > 0.001)
                            return false;
                        write(QStringLiteral("exposure ") + m_detail);
                        return true;
                    }};
    // The pipette counts as on once the editor has an override manipulator; the pick in the next
    // step relies on it.
    m_steps << Step{"grey pipette",
                    [] {
                        if (auto* pipette = control<QAbstractButton>("Exposure", "theTBGrayBalanceExpert"))
                            pipette->click();
                    },
                    [] { return RkGsEditor::getInstance()->getOverrideManipulator() != nullptr; }};
    m_steps << Step{"pick in the live image",
                    [this] {
                        QGraphicsView* view = m_window->getGraphicsView();
                        const QRectF image = RkGsEditor::getInstance()->sceneBoundingRect();
                        // The image centre is in scene coordinates, while the viewport expects its
                        // own; mapFromScene accounts for the current zoom and scroll position.
                        click(view->viewport(), view->mapFromScene(image.center()));
                    },
                    [this] {
                        const QRect roi = cameraParam(RkPhotoDeviceDriver::WBRoi).toRect();
                        auto* pipette = control<QAbstractButton>("Exposure", "theTBGrayBalanceExpert");
                        m_detail = QStringLiteral("roi %1,%2 %3x%4").arg(roi.x()).arg(roi.y()).arg(roi.width()).arg(
                            roi.height());
                        // Both effects of a pick are required: a region of at least 1x1 has
                        // reached the camera parameter, and the pipette button has been released
                        // again.
                        if (!roi.isValid() || !pipette || pipette->isChecked())
                            return false;
                        write(QStringLiteral("picked ") + m_detail);
                        return true;
                    }};
    m_steps << Step{"Color and Effect on",
                    [] {
                        for (const char* id : {"Color", "Effect"}) {
                            // Clicks only a tool that is still off, so one that is already active
                            // is left as it is.
                            if (!tool(id)->isActive())
                                tool(id)->getToolButton()->click();
                        }
                    },
                    [] {
                        for (const char* id : theTools) {
                            if (!tool(id)->isActive() || !tool(id)->getGuiWidget()->isVisible())
                                return false;
                        }
                        return true;
                    }};
    // Comes last, after the check that saw all three panels visible, so the picture is taken with
    // them on screen.
    m_steps << Step{"grab", [this] { m_window->grab().save(qEnvironmentVariable("CAMERAPANELS_GRAB")); },
                    [] { return QFile::exists(qEnvironmentVariable("CAMERAPANELS_GRAB")); }};
}
