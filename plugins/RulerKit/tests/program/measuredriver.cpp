/*
 * Drives the measurement tools in the running program with synthetic mouse input and reports what
 * they measured. drive() shows a still, opens the tool, draws a distance and an angle, lets
 * driveShapes() draw the rest and finally saves a picture of the window. The drawing helpers take
 * points in editor coordinates and convert them to viewport pixels. After a shape is drawn,
 * logObject() reads it back through the manipulator in use, so it has to run before the next tool
 * is chosen. A step that returns false ends the run early.
 */
#include "measuredriver.h"

#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkappstatus.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QAction>
#include <QGraphicsView>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

namespace {

// These numbers serve both as the kernel's object types and as the manipulators' getObjectType()
// values; logObject() compares the two.
constexpr int kDistanceType = 66653;
constexpr int kAngleType = 66651;
constexpr int kCircleType = 66656;
constexpr int kFreeFormType = 66655;
constexpr int kFreeLineType = 66755;
constexpr int kMultiplyType = 66658;
constexpr int kParalellType = 66659;

} // namespace

MeasureDriver::MeasureDriver()
    : MvProgramDriver(QStringLiteral("MeasureDriver"))
{
}

int MeasureDriver::loadOrder() const
{
    // Higher than the measurement plug-in's 50; drive() can only find a tool that has already been
    // created.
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
    // slotMediaLoaded() in the plug-in disables the tool for a still without calibration, so such
    // a picture ends the run here.
    if (!tool || !tool->isEnabled()) {
        report(QStringLiteral("no enabled measurement tool"));
        return false;
    }
    tool->slotActivate(true);
    QGraphicsView* view = m_window->getGraphicsView();
    if (!view || !checkButton("theDistanceButton"))
        return false;

    // The line spans 30 by 40 units, which makes it 50 units long before calibration. Its middle
    // is (25, 30), the point saveGrab() reports.
    drag(view, QPointF(10, 10), QPointF(40, 50));
    logObject(kDistanceType, 1, "len", QStringLiteral("Length"));
    // The last two undo texts, oldest first. QUndoStack::text() gives an empty string for an index
    // outside the stack.
    report(QStringLiteral("undo %1 | %2")
               .arg(m_undoStack->text(m_undoStack->count() - 2), m_undoStack->text(m_undoStack->count() - 1)));

    if (!checkButton("theAngleButton"))
        return false;
    // The two legs do not touch, but extended they meet at (300, 300) at a right angle.
    drag(view, QPointF(310, 300), QPointF(400, 300));
    drag(view, QPointF(300, 290), QPointF(300, 200));
    logObject(kAngleType, 1, "nodes", QStringLiteral("Inner angle"));
    if (!driveShapes(view))
        return false;

    // The override ends with the button, and the magnifier with it.
    for (const char* name : {"theAngleButton", "theDistanceButton"})
        top->findChild<QToolButton*>(QLatin1String(name))->setChecked(false);
    // Done before saveGrab(), so the picture is taken with no object current or selected.
    RkGsEditor::getInstance()->setCurrentObject(nullptr, false);
    RkGsEditor::getInstance()->clearSelection();
    saveGrab();
    return true;
}

bool MeasureDriver::driveShapes(QGraphicsView* view)
{
    if (!checkButton("theRadiusButton"))
        return false;
    // The three clicks all lie 50 units from (500, 100), which gives a circle of radius 50. The
    // hovers in between move the pointer without a button, since QTest::mouseClick sends just a
    // press and a release.
    click(view, QPointF(450, 100));
    hover(view, QPointF(550, 100));
    click(view, QPointF(550, 100));
    hover(view, QPointF(500, 150));
    click(view, QPointF(500, 150));
    logObject(kCircleType, 1, "nodes", QStringLiteral("Radius"));

    if (!checkButton("theFreeFormButton"))
        return false;
    // Three sides of a square with 100-unit edges; the closed outline has an area of 10,000 square
    // units.
    trace(view, {QPointF(50, 250), QPointF(150, 250), QPointF(150, 350), QPointF(50, 350)});
    logObject(kFreeFormType, 1, "nodes", QStringLiteral("Area"));

    if (!chooseLineKind(1))
        return false;
    // Two pieces of about 53.85 units each, so the path is about 107.7 units long.
    trace(view, {QPointF(200, 400), QPointF(250, 420), QPointF(300, 400)});
    logObject(kFreeLineType, 1, "nodes", QStringLiteral("Length"));

    if (!chooseLineKind(2))
        return false;
    // A base line of 100 units, then a click 50 units below it. This tool is expected to leave two
    // objects, and both are logged.
    drag(view, QPointF(350, 380), QPointF(450, 380));
    click(view, QPointF(400, 430));
    logObject(kMultiplyType, 1, "len", QStringLiteral("Length"));
    logObject(kMultiplyType, 2, "len", QStringLiteral("Length"));

    if (!chooseLineKind(3))
        return false;
    // Here the base line is 120 units long and the click lies 40 units below it.
    drag(view, QPointF(480, 380), QPointF(600, 380));
    click(view, QPointF(520, 420));
    logObject(kParalellType, 1, "len", QStringLiteral("Length"));
    logObject(kParalellType, 2, "len", QStringLiteral("Length"));

    // The rectangles enclose the shapes with a margin, 10 units around the circle and 5 around the
    // square, and are reported in window pixels to match the saved picture.
    const QRect circle = windowRect(QRectF(440, 40, 120, 120));
    const QRect freeForm = windowRect(QRectF(45, 245, 110, 110));
    report(QStringLiteral("regions circle %1 %2 %3 %4 freeform %5 %6 %7 %8")
               .arg(circle.x())
               .arg(circle.y())
               .arg(circle.width())
               .arg(circle.height())
               .arg(freeForm.x())
               .arg(freeForm.y())
               .arg(freeForm.width())
               .arg(freeForm.height()));
    return true;
}

bool MeasureDriver::chooseLineKind(int kind)
{
    auto* button = m_window->window()->findChild<QToolButton*>(QStringLiteral("theDistanceButton"));
    // The size check protects at(), which must not be given an index past the end: kind 3 needs at
    // least four menu entries.
    if (!button || !button->menu() || button->menu()->actions().size() <= kind) {
        report(QStringLiteral("no line kind %1").arg(kind));
        return false;
    }
    button->menu()->actions().at(kind)->trigger();
    // Lets handlers queued by the menu entry run before the override manipulator is read.
    QApplication::processEvents();
    RkGsManipulator* tool = RkGsEditor::getInstance()->getOverrideManipulator();
    report(QStringLiteral("line kind %1 tool %2").arg(kind).arg(tool ? tool->getObjectType() : 0));
    return tool != nullptr;
}

void MeasureDriver::drag(QGraphicsView* view, const QPointF& from, const QPointF& to)
{
    trace(view, {from, to});
}

// Presses at the first point, moves through the others with the button held and releases at the
// last. At least two points are needed, because the release position is set inside the loop.
void MeasureDriver::trace(QGraphicsView* view, const QVector<QPointF>& points)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, view->mapFromScene(editor->mapToScene(points.first())));
    QPoint at;
    for (int i = 1; i < points.size(); ++i) {
        at = view->mapFromScene(editor->mapToScene(points[i]));
        // QTest moves only the cursor for widgets; a drag needs the move with the button held.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

void MeasureDriver::click(QGraphicsView* view, const QPointF& at)
{
    const QPoint point = view->mapFromScene(RkGsEditor::getInstance()->mapToScene(at));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QApplication::processEvents();
}

void MeasureDriver::hover(QGraphicsView* view, const QPointF& at)
{
    QWidget* viewport = view->viewport();
    const QPoint point = view->mapFromScene(RkGsEditor::getInstance()->mapToScene(at));
    // Unlike the move in trace(), this one reports no button held, so it counts as hovering and
    // not as dragging.
    QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QApplication::processEvents();
}

QRect MeasureDriver::windowRect(const QRectF& editorRect) const
{
    QGraphicsView* view = m_window->getGraphicsView();
    // Goes from editor to scene to viewport pixels; the bounding box turns the mapped shape back
    // into an upright rectangle. The corner is then moved from the viewport to the window.
    const QRect inView = view->mapFromScene(RkGsEditor::getInstance()->mapToScene(editorRect)).boundingRect();
    return QRect(view->viewport()->mapTo(m_window->window(), inView.topLeft()), inView.size());
}

void MeasureDriver::logObject(int type, int index, const char* param, const QString& valueName)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    const RkKernelObjectData* object = kernel->getObject(type, index);
    RkGsManipulator* manipulator = RkGsEditor::getInstance()->getOverrideManipulator();
    // Values and label come from the manipulator in use, so it must be the one that handles this
    // object type. A mismatch is reported like a missing object.
    if (!object || !manipulator || manipulator->getObjectType() != type) {
        report(QStringLiteral("object %1/%2 missing").arg(type).arg(index));
        return;
    }
    // A parameter that converts to a point is reported with its coordinates, others just with
    // their type name.
    const QVariant shape = kernel->getDataDescriptor(type)->getValue(object->getDefaultKeyframes(), QLatin1String(param));
    QStringList units;
    const QList<QVariant> values = manipulator->getCalculatedValues({valueName}, object, units);
    const RkGsObject* item = manipulator->getGsObject(index);
    // Only the first calculated value is printed, with three decimals; an empty list would show as
    // 0.000.
    report(QStringLiteral("object %1/%2 %3 %4 %5 %6 text \"%7\" label \"%8\"")
               .arg(type)
               .arg(index)
               .arg(QLatin1String(param), shape.canConvert<QPoint>() ? pointText(shape) : shape.typeName(), valueName)
               .arg(values.value(0).toDouble(), 0, 'f', 3)
               .arg(manipulator->getCalculatedValueAsString(valueName, object), item ? item->getDisplayValue() : QString()));
}

void MeasureDriver::saveGrab()
{
    QWidget* top = m_window->window();
    QGraphicsView* view = m_window->getGraphicsView();
    // Pending layout and paint events are handled first, so the positions and the picture agree.
    QApplication::processEvents();
    const QPoint middle = view->viewport()->mapTo(
        top, view->mapFromScene(RkGsEditor::getInstance()->mapToScene(QPointF(25, 30))));
    // Climbs from a known button to the panel, recognised by its class name. If none is found, the
    // panel is reported as all zeros.
    QWidget* panel = top->findChild<QToolButton*>(QStringLiteral("theDistanceButton"))->parentWidget();
    while (panel && !panel->inherits("MvGuiMeasurementTool"))
        panel = panel->parentWidget();
    const QRect panelRect = panel ? QRect(panel->mapTo(top, QPoint(0, 0)), panel->size()) : QRect();
    const QString path = qEnvironmentVariable("KESTRIX_MEASURE_GRAB");
    // With no path set, the window is not grabbed at all, but the positions are still reported,
    // with 0 for saved.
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
