#include "measuredriver.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkappstatus.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

namespace {

constexpr int kDistanceType = 66653;
constexpr int kAngleType = 66651;

} // namespace

MeasureDriver::MeasureDriver()
    : MvProgramDriver(QStringLiteral("MeasureDriver"))
{
}

int MeasureDriver::loadOrder() const
{
    return 60;
}

bool MeasureDriver::drive()
{
    QWidget* top = m_window->window();
    if (!showGreyStill())
        return false;

    MvToolBase* tool = nullptr;
    for (MvToolBase* candidate : MvToolBase::getToolsList()) {
        if (candidate->getToolIdName() == QLatin1String("Measurement"))
            tool = candidate;
    }
    if (!tool || !tool->isEnabled()) {
        report(QStringLiteral("no enabled measurement tool"));
        return false;
    }
    tool->slotActivate(true);
    QGraphicsView* view = m_window->getGraphicsView();
    if (!view || !checkButton("theDistanceButton"))
        return false;

    drag(view, QPointF(10, 10), QPointF(40, 50));
    logObject(kDistanceType, 1, "len", QStringLiteral("Length"));
    report(QStringLiteral("undo %1 | %2")
               .arg(m_undoStack->text(m_undoStack->count() - 2), m_undoStack->text(m_undoStack->count() - 1)));

    if (!checkButton("theAngleButton"))
        return false;
    drag(view, QPointF(310, 300), QPointF(400, 300));
    drag(view, QPointF(300, 290), QPointF(300, 200));
    logObject(kAngleType, 1, "nodes", QStringLiteral("Inner angle"));

    // The override ends with the button, and the magnifier with it.
    top->findChild<QToolButton*>(QStringLiteral("theAngleButton"))->setChecked(false);
    RkGsEditor::getInstance()->setCurrentObject(nullptr, false);
    RkGsEditor::getInstance()->clearSelection();
    saveGrab();
    return true;
}

void MeasureDriver::drag(QGraphicsView* view, const QPointF& from, const QPointF& to)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    QWidget* viewport = view->viewport();
    const QPoint start = view->mapFromScene(editor->mapToScene(from));
    const QPoint end = view->mapFromScene(editor->mapToScene(to));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // QTest moves only the cursor for widgets; a drag needs the move with the button held.
    QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    QApplication::processEvents();
}

void MeasureDriver::logObject(int type, int index, const char* param, const QString& valueName)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    const RkKernelObjectData* object = kernel->getObject(type, index);
    RkGsManipulator* manipulator = RkGsEditor::getInstance()->getOverrideManipulator();
    if (!object || !manipulator || manipulator->getObjectType() != type) {
        report(QStringLiteral("object %1/%2 missing").arg(type).arg(index));
        return;
    }
    const QVariant shape = kernel->getDataDescriptor(type)->getValue(object->getDefaultKeyframes(), QLatin1String(param));
    QStringList units;
    const QList<QVariant> values = manipulator->getCalculatedValues({valueName}, object, units);
    report(QStringLiteral("object %1/%2 %3 %4 %5 %6 text \"%7\"")
               .arg(type)
               .arg(index)
               .arg(QLatin1String(param), shape.canConvert<QPoint>() ? pointText(shape) : shape.typeName(), valueName)
               .arg(values.value(0).toDouble(), 0, 'f', 3)
               .arg(manipulator->getCalculatedValueAsString(valueName, object)));
}

void MeasureDriver::saveGrab()
{
    QWidget* top = m_window->window();
    QGraphicsView* view = m_window->getGraphicsView();
    QApplication::processEvents();
    const QPoint middle = view->viewport()->mapTo(
        top, view->mapFromScene(RkGsEditor::getInstance()->mapToScene(QPointF(25, 30))));
    QWidget* panel = top->findChild<QToolButton*>(QStringLiteral("theDistanceButton"))->parentWidget();
    while (panel && !panel->inherits("MvGuiMeasurementTool"))
        panel = panel->parentWidget();
    const QRect panelRect = panel ? QRect(panel->mapTo(top, QPoint(0, 0)), panel->size()) : QRect();
    const QString path = qEnvironmentVariable("KESTRIX_MEASURE_GRAB");
    const bool saved = !path.isEmpty() && top->grab().save(path);
    report(QStringLiteral("grab saved %1 line middle %2 %3 panel %4 %5 %6 %7")
               .arg(int(saved))
               .arg(middle.x())
               .arg(middle.y())
               .arg(panelRect.x())
               .arg(panelRect.y())
               .arg(panelRect.width())
               .arg(panelRect.height()));
}
