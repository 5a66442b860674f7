/*
 * Turns pointer input on the image editor into one measured length and stores it as an objective's
 * micrometres per pixel. startCalibration installs the manipulator as the editor's override and
 * shows a ruler and a magnifier. Moves then go through followPointer, which shifts the ruler's
 * start until theStartFixed is set and its end afterwards. A release that finds the start fixed
 * runs finishCalibration, which asks for the real size in a modal dialog and passes the result to
 * the device set manager. That dialog is placed by the ruler, so the ruler is deleted only after
 * finishCalibration returns.
 */
#include "mvgsmanipcalibration.h"

#include "mvdevicesetmanager.h"
#include "mvgscalibration.h"
#include "mvguimainwindowbase.h"
#include "mvimgcalibration.h"
#include "rkappsettings.h"
#include "rkgseditor.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>

#include <cmath>

// The glass cursor's image lives in this library's resources; a static library registers them
// itself (outside any namespace, as the resource macro needs).
static void initSetupHardwareResources()
{
    Q_INIT_RESOURCE(setuphardware);
}

namespace {

// The user's locale without group separators: what the size field proposes, accepts and reads.
QLocale sizeLocale()
{
    QLocale locale;
    // Proposed text must be readable again by the validator and enteredSize: in an English locale
    // 1234.5 is written "1234.5", not "1,234.5".
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

// Null when the item is in no scene or the scene has no view, so callers test the result before
// mapping coordinates.
QGraphicsView* firstView(const QGraphicsItem* item)
{
    QGraphicsScene* scene = item->scene();
    return scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
}

} // namespace

// The comma operator registers the resources before QPixmap looks up the image; in the other order
// the lookup could miss it.
MvGsManipCalibration::MvGsManipCalibration(MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
    : RkGsManipulator(nullptr, undoStack),
      theGlassCursor((initSetupHardwareResources(), QPixmap(QStringLiteral(":/morvaleresources/glass.png"))), 24, 20),
      theMainWindow(mainWindow),
      theUndoStack(undoStack),
      theGlassSize(RkAppSettings::value(QStringLiteral("MagnifierSize"), QSize(180, 180)).toSize()),
      theGlassScale(RkAppSettings::value(QStringLiteral("MagnifierScale"), 2.0).toDouble())
{
}

// The editor must outlive this object, since each step calls it. The override is given back before
// deregistering, so the editor is not left with a destroyed manipulator as its override.
MvGsManipCalibration::~MvGsManipCalibration()
{
    if (m_editor->getOverrideManipulator() == this)
        m_editor->restoreOverrideManipulator();
    m_editor->deregisterManipulator(this);
    deleteRuler();
}

int MvGsManipCalibration::getGsObjectFlags(RkGsObject*)
{
    return 0;
}

void MvGsManipCalibration::activate()
{
    m_editor->setCursor(theGlassCursor);
}

void MvGsManipCalibration::deactivate()
{
    removeLocalMagnifier();
}

void MvGsManipCalibration::createRuler()
{
    // The editor is the ruler's parent item, so the ruler's position and setLength both work in
    // editor coordinates.
    theRuler = new MvGsCalibration(this, m_editor, QStringLiteral("Calibrator"));
}

void MvGsManipCalibration::styleRuler()
{
    theRuler->setColor(Qt::red);
    theRuler->setPenStyle(Qt::SolidLine, 1);
    theRuler->adjustScale(m_editor->scale());
}

void MvGsManipCalibration::deleteRuler()
{
    if (!theRuler)
        return;
    // The editor must let go of the ruler before the delete, or its current object would dangle.
    // Clearing theRuler afterwards is what the event handlers' null checks rely on.
    if (m_editor->getCurrentObject() == theRuler)
        m_editor->setCurrentObject(nullptr, false);
    delete theRuler;
    theRuler = nullptr;
}

void MvGsManipCalibration::createMagnifier(QPointF center)
{
    // The offset is a margin that grows with the scale plus half the glass. With the defaults,
    // scale 2.0 and 180 x 180, the margin is 20 and the offset (110, 110).
    const int margin = qRound(10 * theGlassScale);
    createLocalMagnifier(center, theGlassSize, theGlassScale, true, true,
                         QPoint(margin + theGlassSize.width() / 2, margin + theGlassSize.height() / 2));
}

void MvGsManipCalibration::updateMagnifier(QPointF center, QPointF scenePos)
{
    updateLocalMagnifier(center, scenePos, QSize());
}

void MvGsManipCalibration::startCalibration(const QString& objective)
{
    theObjective = objective;
    theStartFixed = false;
    if (!theRuler)
        createRuler();
    styleRuler();
    theRuler->setPos(0, 0);
    if (RkGsObject* current = m_editor->getCurrentObject())
        current->setCurrent(false);
    m_editor->setCurrentObject(theRuler, false);
    m_editor->setOverrideManipulator(this);
    if (isLocalMagnifier())
        removeLocalMagnifier();
    // No event supplies a position here, so the cursor's screen position is mapped through view
    // and scene into the editor. Without a view the magnifier starts at (0, 0).
    QPointF pointer;
    if (QGraphicsView* view = firstView(m_editor))
        pointer = m_editor->mapFromScene(view->mapToScene(view->mapFromGlobal(QCursor::pos())));
    createMagnifier(pointer);
}

void MvGsManipCalibration::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    // hoverLeaveEvent deletes a ruler whose start is not fixed, so it may have to be made again
    // here.
    if (!theRuler) {
        createRuler();
        styleRuler();
    }
    createMagnifier(event->pos());
    event->accept();
}

// fixStart is true for moves with the button down. After hovering to x = 40, the first drag move
// only fixes the start there, and a later one at x = 140 calls setLength(140).
void MvGsManipCalibration::followPointer(QPointF at, bool fixStart)
{
    if (theStartFixed)
        theRuler->setLength(at.x());
    else if (fixStart)
        theStartFixed = true;
    else
        theRuler->setPos(at);
}

void MvGsManipCalibration::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    updateMagnifier(event->pos(), event->scenePos());
    if (theRuler)
        followPointer(event->pos(), false);
    updateMagnifier(event->pos(), event->scenePos());
    event->accept();
}

void MvGsManipCalibration::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    removeLocalMagnifier();
    // A ruler without a fixed start is made anew when the pointer comes back.
    if (theRuler && !theStartFixed)
        deleteRuler();
    event->accept();
}

void MvGsManipCalibration::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void MvGsManipCalibration::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Outside the editor the ruler keeps its last inside position, so a drag cannot stretch it
    // past the picture.
    if (!m_editor->boundingRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    updateMagnifier(event->pos(), event->scenePos());
    if (theRuler)
        followPointer(event->pos(), true);
    updateMagnifier(event->pos(), event->scenePos());
    event->accept();
}

// With two clicks, the first release fixes the start and the second finishes. A drag has already
// fixed the start in mouseMoveEvent, so its single release finishes.
void MvGsManipCalibration::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!theRuler) {
        event->ignore();
        return;
    }
    event->accept();
    if (!theStartFixed) {
        theStartFixed = true;
        return;
    }
    // The end may lie left of the start, so the sign is dropped.
    finishCalibration(std::abs(theRuler->length()));
    deleteRuler();
    theStartFixed = false;
    if (theMainWindow) {
        if (QWidget* dialog = theMainWindow->getPreferencesDialog())
            dialog->setVisible(true);
    }
}

void MvGsManipCalibration::removeGsObject(RkGsObject* object)
{
    if (object && object == theRuler)
        deleteRuler();
}

// "2.5" with the factor 1000 gives 2500. Empty or unreadable text gives -1, which the caller's
// size >= 0 test refuses, as it does a typed negative number.
double MvGsManipCalibration::enteredSize(const QString& text, double unitFactor)
{
    bool ok = false;
    const double size = sizeLocale().toDouble(text.trimmed(), &ok);
    return ok ? size * unitFactor : -1.0;
}

void MvGsManipCalibration::finishCalibration(double pixelLength)
{
    removeLocalMagnifier();
    thePixelLength = pixelLength;
    // A ruler shorter than one pixel measures nothing: it ends as a cancelled entry does.
    if (pixelLength < 1.0) {
        m_editor->restoreOverrideManipulator();
        return;
    }
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    auto* dialog = new MvImgCalibration(nullptr);
    dialog->setWindowTitle(theObjective);
    auto* validator = new QDoubleValidator(dialog);
    validator->setLocale(sizeLocale());
    dialog->lineEdit->setValidator(validator);
    // The -1 stands for "nothing stored". A stored 0.5 and a ruler of 200 pixels propose "100",
    // which is in micrometres and so fits the unit box's initial first item.
    const double stored = manager->getMeasurementCalibration(theObjective, -1);
    if (stored >= 0) {
        dialog->lineEdit->setText(sizeLocale().toString(stored * pixelLength, 'g', 6));
        dialog->lineEdit->selectAll();
    }
    if (theRuler) {
        if (QGraphicsView* view = firstView(theRuler)) {
            const QPointF end = theRuler->mapToScene(QPointF(int(theRuler->length()), 0));
            dialog->move(view->viewport()->mapToGlobal(view->mapFromScene(end)));
        }
    }
    if (dialog->exec() == QDialog::Accepted) {
        // Unreadable text stores nothing, as Cancel does.
        const double size = enteredSize(dialog->lineEdit->text(), dialog->unitFactor());
        // The ruler lies along the picture's width; the manager resolves a line through the pixel's shape.
        const double perPixel = manager->umPerPixelForLine(QPointF(thePixelLength, 0), size);
        // The objective becomes current only after its value has been stored; a refused size or a
        // failed store leaves the current one unchanged.
        if (size >= 0 && manager->setMeasurementCalibration(theObjective, perPixel).isOk())
            manager->setCurrentObjective(theObjective);
    }
    delete dialog;
    m_editor->restoreOverrideManipulator();
}
