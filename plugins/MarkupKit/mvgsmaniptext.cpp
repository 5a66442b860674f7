/*
 * Runs an in-place editor over the image and turns its content into a kernel text object.
 * startTextEdit() opens it for a new or an existing text; focus loss, Escape, a click outside,
 * hover leave and deactivation all lead to finishTextEdit(), which pushes a create or change
 * command or gives up an empty text. A non-null m_editItem means an edit is running. The text
 * being edited is not stored: it is the editor's current object, so the order of
 * setCurrentObject() calls matters. Kernel values come back to the items through
 * applyTextKeyframes().
 */
#include "mvgsmaniptext.h"

#include "mvcolorvalue.h"
#include "mvcustomspinbox.h"
#include "mvgsedittextitem.h"
#include "mvgstext.h"
#include "mvguiannotationtool.h"
#include "mvjumpslider.h"
#include "mvtoolbase.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"
#include "rkobjectcommands.h"
#include "rkpixelcarry.h"

#include <QApplication>
#include <QColorDialog>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace {
const QString kTextName = QStringLiteral("TextLabel");
// These follow "txt" at 5. The constructor registers the parameters under these numbers and the
// panel slots write through them.
constexpr unsigned kParamFont = 6;
constexpr unsigned kParamSize = 7;
} // namespace

MvGsManipText::MvGsManipText(MvToolBase* tool, MvGuiAnnotationTool* panel, QUndoStack* undoStack)
    : MvGsManipAnnotation(tool, panel, undoStack, kObjectType,
                          {{5, "txt", QMetaType::QString, ParamDescr::KeyframeHold},
                           {kParamFont, "font", QMetaType::QFont, ParamDescr::KeyframeNone},
                           {kParamSize, "fsize", QMetaType::Int, ParamDescr::KeyframeHold}},
                          panel->theTextButton)
{
    if (!isRegistered())
        return;
    connectKernelSignals();
    connect(m_panel, SIGNAL(signalColorChanged(QColor)), this, SLOT(slotColorSelected(QColor)));
    connect(m_panel, SIGNAL(signalSizeChanged(int)), this, SLOT(slotFontSizeChanged(int)));
    connect(m_panel, SIGNAL(signalStyleChanged(int)), this, SLOT(slotFontStyleChanged(int)));
}

QFont MvGsManipText::styledFont(QFont font) const
{
    return MvGuiAnnotationTool::fontWithStyle(font, m_panel->theSLStyle->value());
}

void MvGsManipText::deactivate()
{
    // An open edit is committed when the tool is left, not thrown away.
    MvGsManipAnnotation::deactivate();
    finishTextEdit();
}

void MvGsManipText::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The press does no more than clear the magnifier away. It is accepted because in Qt an item
    // that ignores the press gets no release, and the release does the work.
    if (isLocalMagnifier())
        removeLocalMagnifier();
    event->accept();
}

void MvGsManipText::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isRegistered())
        return;
    if (m_editItem) {
        // A click into the editor is the editor's own.
        if (m_editItem->boundingRect().contains(m_editItem->mapFromParent(event->pos())))
            return;
        // A click outside the editor only ends the edit; it takes another click to start the next
        // one.
        finishTextEdit();
        event->accept();
        return;
    }
    MvGsText* hit = nullptr;
    // The first hit in index order wins: where two texts overlap, the one with the lower index is
    // edited.
    for (RkGsObject* object : qAsConst(m_objects)) {
        int part = 0;
        if (object->isPointOnObject(event->pos(), part, 4)) {
            hit = static_cast<MvGsText*>(object);
            break;
        }
    }
    // No hit starts a new text. On an always-hidden text the click does nothing: it is not opened,
    // and no new text is started over it.
    if (!hit || !hit->isAlwaysHidden())
        startTextEdit(hit, event->pos());
    event->accept();
}

void MvGsManipText::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    MvGsManipAnnotation::hoverLeaveEvent(event);
    finishTextEdit();
}

void MvGsManipText::editGsObject(RkGsObject* object, QPoint)
{
    if (!object || object->type() != kObjectType || !isRegistered())
        return;
    // The point is not used for an existing text, which supplies its own position.
    startTextEdit(static_cast<MvGsText*>(object), QPointF());
    if (m_tool)
        m_tool->slotActivate(true);
}

void MvGsManipText::startTextEdit(MvGsText* text, const QPointF& point)
{
    // An editor still open is closed first, so that there is one at a time and m_editItem names
    // it.
    closeEditor();
    // As a child of m_editor the item shares the coordinates of the mouse events and of the text
    // items, so positions are copied between them without mapping.
    auto* item = new MvGsEditTextItem(QString(), m_editor);
    m_editItem = item;
    connect(item, &MvGsEditTextItem::signalLostFocus, this, &MvGsManipText::slotTextEditLostFocus);
    connect(item, &MvGsEditTextItem::signalAbortEdit, this, &MvGsManipText::slotTextEditAborted);
    if (text) {
        // The editor takes the text's place on the image; both ways out of finishTextEdit() show
        // the text again.
        text->setVisible(false);
        // Loads the text's values into the panel first.
        m_editor->setCurrentObject(text, false);
        QFont font = text->getTextFont();
        // The slider holds this text's size by now, because the change of current object above has
        // loaded it.
        font.setPixelSize(m_panel->theSLSize->value());
        item->setFont(font);
        item->setDefaultTextColor(text->getColor());
        item->setPos(text->pos());
        item->setPlainText(text->getText());
    } else {
        QFont font = styledFont(QApplication::font());
        font.setPixelSize(m_panel->theSLSize->value());
        item->setFont(font);
        item->setDefaultTextColor(m_panel->colorDialog()->currentColor());
        item->setPos(point);
    }
    item->startEditing();
    // A new text needs the current object cleared. finishTextEdit() takes a current text for the
    // one being edited, so one left current would be overwritten instead of a new one being
    // created.
    if (!text)
        m_editor->setCurrentObject(nullptr, false);
}

void MvGsManipText::closeEditor()
{
    // The order guards against re-entry: hiding a focused item makes it lose focus, and with the
    // connection still in place that would call finishTextEdit() again. Deletion is deferred
    // because this can run inside a signal of the item itself.
    MvGsEditTextItem* item = m_editItem;
    m_editItem = nullptr;
    if (!item)
        return;
    item->disconnect(this);
    item->hide();
    item->deleteLater();
}

void MvGsManipText::finishTextEdit()
{
    if (!m_editItem)
        return;
    MvGsEditTextItem* item = m_editItem;
    RkGsObject* current = m_editor->getCurrentObject();
    // The edit belongs to the current object if that is a text with an index; otherwise a new text
    // is made.
    MvGsText* text = current && current->type() == kObjectType && getObjectIdx(current) >= 0
                         ? static_cast<MvGsText*>(current)
                         : nullptr;
    const QString plain = item->toPlainText();
    // Empty input changes nothing in the kernel: an existing text reappears with its old content,
    // and a new one is never created.
    if (plain.isEmpty()) {
        closeEditor();
        if (text)
            text->setVisible(true);
        return;
    }
    const bool isNew = text == nullptr;
    if (isNew) {
        text = new MvGsText(this, m_editor, kTextName);
        text->setPos(item->pos());
    }
    // For an existing text the index is known to be valid, as it was tested when the text was
    // chosen.
    const int index = isNew ? nextIndex() : getObjectIdx(text);
    if (isNew)
        m_objects.insert(index, text);
    text->setColor(item->defaultTextColor());
    text->adjustScale(m_editor->scale());
    // Style and size are taken from the panel as it stands now; the editor item supplies the rest
    // of the font.
    text->setTextFont(styledFont(item->font()));
    text->setFontSize(m_panel->theSLSize->value());
    text->setText(plain);

    // All parameters are written, for a change as well as for a new text, so an edit also sets
    // "vis" to true and "hid" to false.
    RkParamKeyframeVector values = m_descriptor->createKeyframeVector();
    m_descriptor->setValue(values, QStringLiteral("vis"), true);
    m_descriptor->setValue(values, QStringLiteral("col"), text->getColor());
    m_descriptor->setValue(values, QStringLiteral("pos"), text->pos().toPoint());
    m_descriptor->setValue(values, QStringLiteral("hid"), false);
    m_descriptor->setValue(values, QStringLiteral("txt"), plain);
    m_descriptor->setValue(values, QStringLiteral("font"), text->getTextFont());
    m_descriptor->setValue(values, QStringLiteral("fsize"), text->getFontSize());
    // The item already carries these values. Blocking keeps the creation and change slots from
    // applying them once more while the command runs.
    blockKernelSlots(true);
    if (isNew)
        pushCreate(text, index, values);
    else
        pushCommand(new CmdChangeObject(kObjectType, index, values, false));
    m_editor->setCurrentObject(text, false);
    blockKernelSlots(false);
    closeEditor();
    text->setVisible(true);
}

void MvGsManipText::slotTextEditLostFocus()
{
    finishTextEdit();
}

void MvGsManipText::slotTextEditAborted()
{
    if (!m_editItem)
        return;
    // Emptying the editor sends the abort down the path for empty input, so an existing text comes
    // back unchanged.
    m_editItem->setPlainText(QString());
    finishTextEdit();
}

void MvGsManipText::gsObjectChangedShape(RkGsObject* object)
{
    const int index = getObjectIdx(object);
    if (!object || index < 0 || !isRegistered())
        return;
    RkParamKeyframeVector values(kObjectType, m_descriptor->getParamCount());
    // A move changes the position alone, so content, font and size are left out of the command.
    // For an animated text the frame -1 is replaced by the current one.
    values[ParamPos] = RkParamKeyframe(-1, object->pos().toPoint());
    const RkKernelObjectData* data = m_kernelData->getObject(kObjectType, index);
    if (data && data->isAnimated())
        values.setFrameNumber(m_kernelData->getCurrentFrame());
    pushBlocked(new CmdChangeObject(kObjectType, index, values, false));
}

void MvGsManipText::applyTextKeyframes(MvGsText* text, const RkParamKeyframeVector& values)
{
    text->setColor(colorFromVariant(value(values, "col")));
    // Text positions are stored as they stand in the editor, without the limitTopLeft() offset
    // that arrows use, so nothing is subtracted here. Writers and this reader must agree on that.
    text->setPos(value(values, "pos").toPoint());
    const QVariant font = value(values, "font");
    // A value that is not a font falls back to the application's font. The size has its own
    // parameter and is set after the font.
    text->setTextFont(font.userType() == QMetaType::QFont ? font.value<QFont>() : QApplication::font());
    text->setFontSize(value(values, "fsize").toInt());
    text->setVisible(value(values, "vis").toBool());
    text->setAlwaysHidden(value(values, "hid").toBool());
    text->setText(value(values, "txt").toString());
    text->adjustScale(m_editor->scale());
}

void MvGsManipText::slotObjectCreatedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData)
{
    // A text made by finishTextEdit() is in the map before its command is pushed, so it is not
    // built twice. Other new indices get their item here.
    if (slotsBlocked() || aType != kObjectType || !aData || m_objects.contains(aIdx) || !isRegistered())
        return;
    auto* text = new MvGsText(this, m_editor, kTextName);
    // The item starts with the values at the frame now shown.
    applyTextKeyframes(text, aData->getKeyframesAt(m_kernelData->getCurrentFrame()));
    m_objects.insert(aIdx, text);
    m_editor->update();
}

void MvGsManipText::slotObjectChangedInKernel(const int aType, const int aIdx, const RkKernelObjectData* aData)
{
    if (slotsBlocked() || aType != kObjectType || !aData || !isRegistered())
        return;
    auto* text = static_cast<MvGsText*>(m_objects.value(aIdx));
    // No item stands under this index, so there is nothing to update.
    if (!text)
        return;
    applyTextKeyframes(text, aData->getKeyframesAt(m_kernelData->getCurrentFrame()));
    m_editor->update();
}

// The origin is left unnamed because text positions carry no offset. With all false, only animated
// texts are refreshed.
void MvGsManipText::recreateGraphicsObjects(QPoint, qint64 frame, bool all)
{
    if (!isRegistered())
        return;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        const RkKernelObjectData* data = m_kernelData->getObject(kObjectType, it.key());
        if (data && (all || data->isAnimated()))
            applyTextKeyframes(static_cast<MvGsText*>(it.value()), data->getKeyframesAt(frame));
    }
    m_editor->update();
}

void MvGsManipText::slotCurrentResChangedByCameraInKernel(QSize aOldRes, QSize aNewRes)
{
    // A width of 0 gives no ratio; the camera reports real sizes.
    if (!isRegistered() || aOldRes == aNewRes || aOldRes.width() == 0)
        return;
    // The cast keeps the fraction: from 1000 to 1500 pixels r is 1.5, where integer division would
    // give 1. A font size of 18 then becomes 27.
    const double r = double(aNewRes.width()) / aOldRes.width();
    const QTransform carry = RkPixelCarry::map(aOldRes, aNewRes);
    const qint64 frame = m_kernelData->getCurrentFrame();
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        RkKernelObjectData* data = m_kernelData->getObject(kObjectType, it.key());
        if (!data)
            continue;
        // The values at the current frame are the base. Only position and size are replaced, and
        // the whole set is written back to the data without a command.
        RkParamKeyframeVector values = data->getKeyframesAt(frame);
        // The text's place stays on its structure, on both axes.
        const QPointF pos = carry.map(value(values, "pos").toPointF());
        m_descriptor->setValue(values, QStringLiteral("pos"), QPoint(qRound(pos.x()), qRound(pos.y())));
        // The size is a single number and follows the width ratio alone, while the position goes
        // through the full map.
        m_descriptor->setValue(values, QStringLiteral("fsize"), qRound(value(values, "fsize").toInt() * r));
        data->update(values);
    }
    // The same frame is passed on, so the items show the values just written, animated or not.
    recreateGraphicsObjects(limitTopLeft(), frame, true);
}

void MvGsManipText::slotCurrentObjectChangedInEditor(const RkGsObject* aGsObj)
{
    const bool isText = aGsObj && aGsObj->type() == kObjectType;
    // The pen width means nothing to a text, so its controls are off while one is current and on
    // otherwise.
    m_panel->theSLWidth->setEnabled(!isText);
    m_panel->theSBWidth->setEnabled(!isText);
    if (!isText)
        return;
    const auto* text = static_cast<const MvGsText*>(aGsObj);
    // Beyond display, these values feed the editor: startTextEdit() and finishTextEdit() read size
    // and style back from the sliders.
    m_panel->theSLSize->setValue(text->getFontSize());
    m_panel->theSBSize->setValue(text->getFontSize());
    m_panel->colorDialog()->setCurrentColor(text->getColor());
    m_panel->theSLStyle->setValue(MvGuiAnnotationTool::styleCodeOf(text->getTextFont()));
}

void MvGsManipText::slotColorSelected(const QColor& aColor)
{
    // Arrows in the selection are left to MvGsManipArrow, which is connected to the same panel
    // signal.
    for (RkGsObject* object : m_editor->getSelectedObjects()) {
        if (object->type() == kObjectType)
            setGsObjectParamValue(object, ParamColor, aColor);
    }
}

void MvGsManipText::slotFontSizeChanged(int aSize)
{
    // This reaches finished texts; a text still being typed takes its size from the slider when it
    // is committed.
    for (RkGsObject* object : m_editor->getSelectedObjects()) {
        if (object->type() == kObjectType)
            setGsObjectParamValue(object, kParamSize, aSize);
    }
    m_editor->update();
}

void MvGsManipText::slotFontStyleChanged(int aStyle)
{
    for (RkGsObject* object : m_editor->getSelectedObjects()) {
        if (object->type() == kObjectType) {
            // The style is applied to each text's own font, so selected texts with different fonts
            // are not all given the same one.
            const QFont font = static_cast<MvGsText*>(object)->getTextFont();
            setGsObjectParamValue(object, kParamFont, MvGuiAnnotationTool::fontWithStyle(font, aStyle));
        }
    }
}
