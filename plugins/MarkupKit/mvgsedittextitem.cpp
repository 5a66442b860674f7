/*
 * Switches a text item between editable and inert through its interaction flags, and turns focus
 * loss and Escape into signals. The item never commits or closes itself; that is left to whoever
 * receives the signals.
 */
#include "mvgsedittextitem.h"

#include <QKeyEvent>

MvGsEditTextItem::MvGsEditTextItem(const QString& text, QGraphicsItem* parent)
    : QGraphicsTextItem(text, parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    setFlag(QGraphicsItem::ItemIsFocusable);
    setTextInteractionFlags(Qt::TextEditorInteraction);
}

void MvGsEditTextItem::startEditing()
{
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setFocus(Qt::OtherFocusReason);
}

void MvGsEditTextItem::focusOutEvent(QFocusEvent* event)
{
    // The signal goes out last, when the item is already inert and the base class is done, because
    // its receiver may close the item.
    setTextInteractionFlags(Qt::NoTextInteraction);
    QGraphicsTextItem::focusOutEvent(event);
    emit signalLostFocus();
}

void MvGsEditTextItem::keyPressEvent(QKeyEvent* event)
{
    // Escape is kept from the base class, so it never acts on the text itself.
    if (event->key() == Qt::Key_Escape) {
        emit signalAbortEdit();
        event->accept();
        return;
    }
    QGraphicsTextItem::keyPressEvent(event);
}

void MvGsEditTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (textInteractionFlags() == Qt::NoTextInteraction) {
        setTextInteractionFlags(Qt::TextEditorInteraction);
        setFocus(Qt::MouseFocusReason);
    }
    QGraphicsTextItem::mousePressEvent(event);
}

void MvGsEditTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (textInteractionFlags() == Qt::NoTextInteraction)
        setTextInteractionFlags(Qt::TextEditorInteraction);
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}
