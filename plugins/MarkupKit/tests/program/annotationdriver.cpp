/*
 * Plays a user's session in the running program and reports what came of it. drive() shows a grey
 * still, activates the tool, drags an arrow, types a text and commits it with a click elsewhere,
 * then reports the stored parameters and the number of creations on the undo stack. Positions are
 * given in editor coordinates and pass through viewPoint() to reach viewport pixels, or through
 * windowRect() to reach the pixels of a window grab. A missing tool, button or grab ends the run
 * early with false.
 */
#include "annotationdriver.h"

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
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

namespace {

constexpr int kArrowType = 66641;
constexpr int kTextType = 66654;

QString rectText(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QVariant param(int type, int index, const char* name)
{
    RkKernelData* kernel = RkKernelData::getInstance();
    const RkKernelObjectData* object = kernel->getObject(type, index);
    // This reads the default keyframes, not those at the current frame. An absent object gives an
    // invalid QVariant, so the report prints zeros instead of stopping.
    return object ? kernel->getDataDescriptor(type)->getValue(object->getDefaultKeyframes(), QLatin1String(name))
                  : QVariant();
}

} // namespace

AnnotationDriver::AnnotationDriver()
    : MvProgramDriver(QStringLiteral("AnnotationDriver"))
{
}

int AnnotationDriver::loadOrder() const
{
    return 80;
}

QPoint AnnotationDriver::viewPoint(QGraphicsView* view, const QPointF& editorPoint) const
{
    // Editor coordinates go to the scene first, then to the viewport. mapFromScene() yields whole
    // pixels, so in a scaled view a stored position can differ slightly from the one asked for.
    return view->mapFromScene(RkGsEditor::getInstance()->mapToScene(editorPoint));
}

QRect AnnotationDriver::windowRect(const QRectF& editorRect) const
{
    QGraphicsView* view = m_window->getGraphicsView();
    QWidget* top = m_window->window();
    const QPoint a = view->viewport()->mapTo(top, viewPoint(view, editorRect.topLeft()));
    const QPoint b = view->viewport()->mapTo(top, viewPoint(view, editorRect.bottomRight()));
    // A QRect built from two points includes both corners: at scale 1 an editor rectangle of 8 x 8
    // becomes 9 x 9 pixels. normalized() keeps the size positive if the view mapping swaps the
    // corners.
    return QRect(a, b).normalized();
}

bool AnnotationDriver::drive()
{
    QWidget* top = m_window->window();
    if (!showGreyStill())
        return false;

    MvToolBase* tool = MvToolBase::getTool(QStringLiteral("Annotations"));
    if (!tool || !tool->isEnabled()) {
        report(QStringLiteral("no enabled annotation tool"));
        return false;
    }
    tool->slotActivate(true);
    QGraphicsView* view = m_window->getGraphicsView();
    if (!view)
        return false;

    // The places the checks look at: around the arrow head and the text's first letters.
    const QRect head = windowRect(QRectF(104, 88, 8, 8));
    const QRect textBox = windowRect(QRectF(300, 200, 30, 20));
    // This grab comes before any draw button is checked, so it shows the still without annotations
    // for comparison.
    if (!saveGrab(QStringLiteral("before")))
        return false;

    if (!checkButton("theArrowButton"))
        return false;
    QWidget* viewport = view->viewport();
    const QPoint tip = viewPoint(view, QPointF(100, 100));
    const QPoint tail = viewPoint(view, QPointF(200, 0));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, tip);
    // A move names no changed button but reports the left one as held, which makes it a drag. The
    // press sets the tip and the release the tail, so "len" comes out near (200, 0) - (100, 100) =
    // (100, -100).
    QMouseEvent move(QEvent::MouseMove, tail, viewport->mapToGlobal(tail), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, tail);
    QApplication::processEvents();
    report(QStringLiteral("arrow pos %1 len %2 w %3")
               .arg(pointText(param(kArrowType, 1, "pos")), pointText(param(kArrowType, 1, "len")))
               .arg(param(kArrowType, 1, "w").toInt()));

    if (!checkButton("theTextButton"))
        return false;
    const QPoint place = viewPoint(view, QPointF(300, 200));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, place);
    QApplication::processEvents();
    QTest::keyClicks(viewport, QStringLiteral("Note"));
    // A click elsewhere commits.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewPoint(view, QPointF(500, 400)));
    QApplication::processEvents();
    report(QStringLiteral("text pos %1 txt \"%2\" fsize %3")
               .arg(pointText(param(kTextType, 1, "pos")), param(kTextType, 1, "txt").toString())
               .arg(param(kTextType, 1, "fsize").toInt()));
    QStringList creations;
    for (int i = 0; i < m_undoStack->count(); ++i) {
        // Creating an object can push further steps, such as "Animation Show/Hide", so only
        // commands with exactly this text are counted.
        if (m_undoStack->text(i) == QLatin1String("Create object"))
            creations << m_undoStack->text(i);
    }
    report(QStringLiteral("undo creations %1").arg(creations.size()));

    // Unselected annotations show their full colour; the magnifier goes with the button.
    top->findChild<QToolButton*>(QStringLiteral("theTextButton"))->setChecked(false);
    RkGsEditor::getInstance()->setCurrentObject(nullptr, false);
    RkGsEditor::getInstance()->clearSelection();
    report(QStringLiteral("regions head %1 text %2").arg(rectText(head), rectText(textBox)));
    return saveGrab(QStringLiteral("after"));
}

bool AnnotationDriver::saveGrab(const QString& suffix)
{
    // Pending layout and paint events are handled first so that the grab shows the current state.
    QApplication::processEvents();
    const QString base = qEnvironmentVariable("KESTRIX_ANNOTATION_GRAB");
    // Without the environment variable nothing is saved and the false result ends drive(). A base
    // of "run" and the suffix "before" give "run-before.png".
    const bool saved = !base.isEmpty() && m_window->window()->grab().save(base + QLatin1Char('-') + suffix + ".png");
    report(QStringLiteral("grab %1 saved %2").arg(suffix).arg(int(saved)));
    return saved;
}
