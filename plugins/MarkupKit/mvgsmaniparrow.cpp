/*
 * Turns mouse input into an arrow that exists only in the scene, as m_drawnArrow, until
 * finishArrow() gives it an index and pushes a create command. Afterwards gsObjectChangedShape()
 * sends geometry to the kernel as change commands, and kernel signals and frame changes come back
 * to the items through applyKeyframes(). The stored "pos" includes the image limit's offset, added
 * on writing and subtracted on reading; "len" is a vector from the tip and carries none. The panel
 * shows the current arrow and its colour and width go to the selected ones.
 */
#include "mvgsmaniparrow.h"

#include "mvcolorvalue.h"
#include "mvcustomspinbox.h"
#include "mvgsarrow.h"
#include "mvguiannotationtool.h"
#include "mvjumpslider.h"
#include "mvtoolbase.h"
#include "rkcalibdata.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rkpixelcarry.h"

#include <QColorDialog>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QSignalBlocker>

#include <cmath>

namespace {
// A release nearer than this to the press on both axes counts as a click and leaves the arrow in
// drawing.
constexpr double kClickDistance = 10;
const QString kArrowName = QStringLiteral("Arrow");
} // namespace

// Parameter 5 is the vector from tip to tail and 6 the pen width. Other methods address them by
// these bare numbers as well as by name, so numbers and names must change together.
MvGsManipArrow::MvGsManipArrow(MvToolBase* tool, MvGuiAnnotationTool* panel, QUndoStack* undoStack)
    : MvGsManipAnnotation(tool, panel, undoStack, kObjectType,
                          {{5, "len", QMetaType::QPoint, ParamDescr::KeyframeLinear},
                           {6, "w", QMetaType::Int, ParamDescr::KeyframeNone}},
                          panel->theArrowButton)
{
    if (!isRegistered())
        return;
    connectKernelSignals();
    connect(m_panel, SIGNAL(signalColorChanged(QColor)), this, SLOT(slotColorSelected(QColor)));
    connect(m_panel, SIGNAL(signalWidthChanged(int)), this, SLOT(slotWidthChanged(int)));
}

int MvGsManipArrow::getGsObjectFlags(RkGsObject* object)
{
    // Unlike the base class, which gives the default flags to whatever it is asked about, null and
    // foreign types get 0 here.
    return object && object->type() == kObjectType ? kDefaultGsObjectFlags : 0;
}

void MvGsManipArrow::setStepOf(MvGsArrow* arrow)
{
    QString name;
    const RkCalibData calibration = m_kernelData->getCurrentCalibData(name);
    const int width = m_kernelData->getCurrentImageSize().width();
    // The step is image pixels per calibrated unit: an image 1000 pixels wide over a frame width
    // of 200 gives 5. A frame width of 0.001 or less gives 0.0 instead of a division by nearly
    // nothing.
    arrow->setStep(calibration.frameWidth > 0.001 ? width / calibration.frameWidth : 0.0, calibration.unit);
}

void MvGsManipArrow::deactivate()
{
    MvGsManipAnnotation::deactivate();
    if (!m_drawnArrow)
        return;
    // If this reports a null current object, slotCurrentObjectChangedInEditor() already drops the
    // arrow and the call below finds nothing left to do.
    if (m_editor->getCurrentObject() == m_drawnArrow)
        m_editor->setCurrentObject(nullptr, false);
    dropDrawnArrow();
}

void MvGsManipArrow::dropDrawnArrow()
{
    // The member is cleared before the editor is called, so a nested call arriving through the
    // editor's signals returns early and the arrow is not deleted twice.
    MvGsArrow* arrow = m_drawnArrow;
    m_drawnArrow = nullptr;
    if (!arrow)
        return;
    m_editor->removeFromSelection(arrow);
    // Deferred: the editor may be in the middle of a call that still names the arrow.
    arrow->setVisible(false);
    // removeItem() hands ownership to the caller; the deleteLater() below is then what frees the
    // arrow.
    if (arrow->scene())
        arrow->scene()->removeItem(arrow);
    arrow->deleteLater();
}

void MvGsManipArrow::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isRegistered())
        return;
    // A press with an arrow in drawing is the second click of click-move-click. It completes the
    // arrow with the tail set by the last move.
    if (m_drawnArrow) {
        if (isLocalMagnifier())
            removeLocalMagnifier();
        finishArrow();
        event->accept();
        return;
    }
    // The tail is measured from this point: a press at (100, 80) and the pointer at (130, 60) give
    // the vector (30, -20).
    m_anchor = event->pos();
    auto* arrow = new MvGsArrow(this, m_editor, kArrowName);
    arrow->setColor(m_panel->colorDialog()->currentColor());
    arrow->setPenStyle(Qt::SolidLine, m_panel->theSBWidth->value());
    setStepOf(arrow);
    arrow->adjustScale(m_editor->scale());
    arrow->setPos(m_anchor);
    // A provisional tail, up and to the right, makes the arrow visible before the first move.
    arrow->setArrowEnd(QPointF(15, -15));
    // Turned on again in finishArrow(), once the arrow has an index.
    arrow->allowTrashVisible(false);
    // This comes before m_drawnArrow is set: should it lead to a null current object,
    // dropDrawnArrow() cannot take away the new arrow.
    if (RkGsObject* previous = m_editor->getCurrentObject())
        previous->setCurrent(false);
    m_drawnArrow = arrow;
    // slotCurrentObjectChangedInEditor() copies the arrow's colour and pen width to the panel, so
    // both must be set before the arrow becomes current.
    m_editor->setCurrentObject(arrow, false);
    arrow->setCurrent(true);
    if (!isLocalMagnifier())
        createMagnifierAt(event->pos());
    event->accept();
}

void MvGsManipArrow::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Outside the editor's bounds the arrow keeps its last tail.
    if (!m_editor->boundingRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    QPointF centre = event->pos();
    updateLocalMagnifier(centre, event->scenePos(), QSize());
    if (m_drawnArrow)
        m_drawnArrow->setArrowEnd(event->pos() - m_anchor);
    event->accept();
}

void MvGsManipArrow::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // With no button held, moves arrive as hover events. This stretches the arrow in
    // click-move-click, while mouseMoveEvent() serves the drag.
    if (m_drawnArrow)
        m_drawnArrow->setArrowEnd(event->pos() - m_anchor);
    MvGsManipAnnotation::hoverMoveEvent(event);
}

void MvGsManipArrow::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // An offset of (9, 9) is still a click and (10, 0) already ends a drag. After a click the
    // arrow goes on following the pointer until the next press.
    const QPointF delta = event->pos() - m_anchor;
    if (std::abs(delta.x()) < kClickDistance && std::abs(delta.y()) < kClickDistance) {
        event->ignore();
        return;
    }
    // The second click has finished the arrow on its press, so its release, however far from the
    // anchor, finds none here.
    if (m_drawnArrow)
        finishArrow();
    event->accept();
}

void MvGsManipArrow::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_editor->setCursor(m_toolCursor);
    MvGsManipAnnotation::hoverEnterEvent(event);
    // Deleted meanwhile: forget it, without touching what may be gone.
    if (m_drawnArrow && m_editor->getCurrentObject() != m_drawnArrow && !m_editor->isGsObjectFound(m_drawnArrow))
        m_drawnArrow = nullptr;
}

void MvGsManipArrow::finishArrow()
{
    // Must be called with an arrow in drawing; both callers test m_drawnArrow first.
    MvGsArrow* arrow = m_drawnArrow;
    const int index = nextIndex();
    // The insert follows nextIndex(), which would otherwise count this arrow, and precedes
    // pushCreate(), which relies on the index being taken.
    m_objects.insert(index, arrow);
    arrow->allowTrashVisible(true);

    RkParamKeyframeVector values = m_descriptor->createKeyframeVector();
    m_descriptor->setValue(values, QStringLiteral("hid"), false);
    m_descriptor->setValue(values, QStringLiteral("vis"), true);
    m_descriptor->setValue(values, QStringLiteral("col"), m_panel->colorDialog()->currentColor());
    m_descriptor->setValue(values, QStringLiteral("dispv"), QString());
    // An arrow at (100, 80) under a limit starting at (20, 10) is stored as (120, 90).
    m_descriptor->setValue(values, QStringLiteral("pos"), arrow->pos().toPoint() + limitTopLeft());
    m_descriptor->setValue(values, QStringLiteral("len"), arrow->arrowEnd().toPoint());
    m_descriptor->setValue(values, QStringLiteral("w"), arrow->getPenWidth());
    pushCreate(arrow, index, values);
    // The arrow now belongs with the kernel objects. Clearing the member keeps a later
    // deactivate() or dropDrawnArrow() from deleting it.
    m_drawnArrow = nullptr;
}

void MvGsManipArrow::gsObjectChangedShape(RkGsObject* object)
{
    const int index = getObjectIdx(object);
    // A negative index means there is no kernel object to change, so no command is pushed.
    if (!object || index < 0 || !isRegistered())
        return;
    auto* arrow = static_cast<MvGsArrow*>(object);
    const RkKernelObjectData* data = m_kernelData->getObject(kObjectType, index);
    // Only the position and the vector are filled in, since a change of shape touches nothing
    // else. Frame -1 stands unless the object is animated; then the change belongs to the frame
    // now shown.
    RkParamKeyframeVector values(kObjectType, m_descriptor->getParamCount());
    values[ParamPos] = RkParamKeyframe(-1, arrow->pos().toPoint() + limitTopLeft());
    values[5] = RkParamKeyframe(-1, arrow->arrowEnd().toPoint());
    if (data && data->isAnimated())
        values.setFrameNumber(m_kernelData->getCurrentFrame());
    pushBlocked(new CmdChangeObject(kObjectType, index, values, false));
}

void MvGsManipArrow::editGsObject(RkGsObject*, QPoint point)
{
    if (m_tool)
        m_tool->slotActivate(true);
    m_editor->setCursor(m_toolCursor);
    if (isLocalMagnifier())
        showLocalMagnifier(true);
    else
        createMagnifierAt(point);
}

// withHidden is false for frame refreshes, which leave the item's always-hidden state as it is;
// creation and change signals pass true and take it from "hid".
void MvGsManipArrow::applyKeyframes(MvGsArrow* arrow, const RkParamKeyframeVector& values, const QPoint& origin,
                                    bool withHidden)
{
    arrow->setPos(value(values, "pos").toPoint() - origin);
    arrow->setArrowEnd(value(values, "len").toPoint());
    arrow->setVisible(value(values, "vis").toBool());
    if (withHidden)
        arrow->setAlwaysHidden(value(values, "hid").toBool());
    arrow->setColor(colorFromVariant(value(values, "col")));
    arrow->setPenStyle(Qt::SolidLine, value(values, "w").toInt());
}

void MvGsManipArrow::showInPanel(const MvGsArrow* arrow, const RkParamKeyframeVector& values)
{
    // The panel describes the current arrow, so changes to other arrows must not alter it.
    if (m_editor->getCurrentObject() != arrow)
        return;
    const int width = value(values, "w").toInt();
    // Unblocked, the new values could come back as colour and width changes and be written to the
    // selected arrows. With the signals off the slider and the box cannot update each other
    // either, so both are set.
    const QSignalBlocker blockDialog(m_panel->colorDialog());
    const QSignalBlocker blockSlider(m_panel->theSLWidth);
    const QSignalBlocker blockBox(m_panel->theSBWidth);
    m_panel->colorDialog()->setCurrentColor(colorFromVariant(value(values, "col")));
    m_panel->theSLWidth->setValue(width);
    m_panel->theSBWidth->setValue(width);
}

void MvGsManipArrow::slotObjectCreatedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData)
{
    // An index already in the map has its item, as after finishArrow(), and is skipped.
    if (slotsBlocked() || aType != kObjectType || !aData || m_objects.contains(aIdx) || !isRegistered())
        return;
    auto* arrow = new MvGsArrow(this, m_editor, kArrowName);
    // A new item starts from the default keyframes; change signals and frame refreshes read the
    // values at a frame.
    applyKeyframes(arrow, aData->getDefaultKeyframes(), limitTopLeft(), true);
    setStepOf(arrow);
    arrow->adjustScale(m_editor->scale());
    m_objects.insert(aIdx, arrow);
    m_editor->update();
}

void MvGsManipArrow::slotObjectChangedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData)
{
    if (slotsBlocked() || aType != kObjectType || !aData || !isRegistered())
        return;
    // An unknown index yields null, and the change is ignored.
    auto* arrow = static_cast<MvGsArrow*>(m_objects.value(aIdx));
    if (!arrow)
        return;
    const RkParamKeyframeVector values = aData->getKeyframesAt(m_kernelData->getCurrentFrame());
    applyKeyframes(arrow, values, limitTopLeft(), true);
    showInPanel(arrow, values);
    m_editor->update();
}

void MvGsManipArrow::recreateGraphicsObjects(QPoint origin, qint64 frame, bool all)
{
    if (!isRegistered())
        return;
    // Existing items are refreshed in place; none is created or deleted. Unless all is set, arrows
    // that are not animated are passed over, as their values do not depend on the frame. A
    // negative frame selects the default keyframes.
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        const RkKernelObjectData* data = m_kernelData->getObject(kObjectType, it.key());
        if (!data || !(all || data->isAnimated()))
            continue;
        auto* arrow = static_cast<MvGsArrow*>(it.value());
        const RkParamKeyframeVector values = frame < 0 ? data->getDefaultKeyframes() : data->getKeyframesAt(frame);
        applyKeyframes(arrow, values, origin, false);
        showInPanel(arrow, values);
    }
    m_editor->update();
}

void MvGsManipArrow::slotCurrentResChangedByCameraInKernel(QSize aOldRes, QSize aNewRes)
{
    if (!isRegistered())
        return;
    // When the editor has no object items left, the map's pointers name nothing it still shows, so
    // the map is emptied without following them.
    bool anyObject = false;
    for (QGraphicsItem* child : m_editor->childItems())
        anyObject = anyObject || child->type() > RkGsObject::kGsObjectTypeBase;
    if (!anyObject) {
        m_objects.clear();
        return;
    }
    // The arrow stays on its structure: its start through the change's map, its vector through
    // the map's linear part, on both axes.
    const QTransform carry = RkPixelCarry::map(aOldRes, aNewRes);
    if (carry.isIdentity())
        return;
    // A vector is the difference of two points, so the map's shift must not reach it. With a scale
    // of 2 and a shift of (10, 0), the tip (100, 80) goes to (210, 160), but the vector (30, -20)
    // to (60, -40).
    const QTransform linear(carry.m11(), carry.m12(), carry.m21(), carry.m22(), 0.0, 0.0);
    const auto rounded = [](const QPointF& p) { return QPoint(qRound(p.x()), qRound(p.y())); };
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        RkKernelObjectData* data = m_kernelData->getObject(kObjectType, it.key());
        if (!data)
            continue;
        // The default keyframes are carried over with their own frame numbers, and the result is
        // written straight to the data, with no command pushed for it.
        const RkParamKeyframeVector values = data->getDefaultKeyframes();
        RkParamKeyframeVector update(kObjectType, m_descriptor->getParamCount());
        update[ParamPos] =
            RkParamKeyframe(values[ParamPos].getFrame(), rounded(carry.map(values[ParamPos].getValue().toPointF())));
        update[5] = RkParamKeyframe(values[5].getFrame(), rounded(linear.map(values[5].getValue().toPointF())));
        data->update(update);
    }
    // The -1 makes the refresh read the default keyframes just updated, and true includes arrows
    // that are not animated.
    recreateGraphicsObjects(limitTopLeft(), -1, true);
}

void MvGsManipArrow::slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj)
{
    // Losing the current object cancels an arrow still in drawing.
    if (!aGsObj)
        dropDrawnArrow();
    const bool isArrow = aGsObj && aGsObj->type() == kObjectType;
    // Size and style concern texts alone, so their controls are off while an arrow is current and
    // on otherwise.
    m_panel->theSLSize->setEnabled(!isArrow);
    m_panel->theSBSize->setEnabled(!isArrow);
    m_panel->theSLStyle->setEnabled(!isArrow);
    if (!isArrow)
        return;
    const auto* arrow = static_cast<const MvGsArrow*>(aGsObj);
    m_panel->colorDialog()->setCurrentColor(arrow->getColor());
    m_panel->theSLWidth->setValue(arrow->getPenWidth());
}

void MvGsManipArrow::slotColorSelected(const QColor& aColor)
{
    // The selection can hold texts too. MvGsManipText receives the same panel signal and handles
    // those, hence the type test.
    for (RkGsObject* object : m_editor->getSelectedObjects()) {
        if (object->type() == kObjectType)
            setGsObjectParamValue(object, ParamColor, aColor);
    }
}

void MvGsManipArrow::slotWidthChanged(int aWidth)
{
    for (RkGsObject* object : m_editor->getSelectedObjects()) {
        // 6 is the index of "w" given in the constructor.
        if (object->type() == kObjectType)
            setGsObjectParamValue(object, 6, aWidth);
    }
}
