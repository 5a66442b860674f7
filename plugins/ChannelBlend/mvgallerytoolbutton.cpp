/*
 * A tool button that reacts to input in the usual way and then leaves its mouse events unaccepted,
 * so that Qt offers them to the parent widget, with the position mapped to the parent's
 * coordinates.
 */
#include "mvgallerytoolbutton.h"

#include <QDragEnterEvent>
#include <QMouseEvent>

MvGalleryToolButton::MvGalleryToolButton(QWidget* parent)
    : QToolButton(parent)
    , theParent(parent)
{
    // Without this Qt would not deliver drag and drop events to the button, and the handlers for
    // them would not run.
    setAcceptDrops(true);
}

// Each handler does the button's own work, then ignores the event so the window sees it too.
void MvGalleryToolButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    // Must follow the base call, which accepts the event itself and would undo an earlier ignore.
    event->ignore();
}

void MvGalleryToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    QToolButton::mouseReleaseEvent(event);
    event->ignore();
}

void MvGalleryToolButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    QToolButton::mouseDoubleClickEvent(event);
    event->ignore();
}

void MvGalleryToolButton::mouseMoveEvent(QMouseEvent* event)
{
    QToolButton::mouseMoveEvent(event);
    event->ignore();
}

void MvGalleryToolButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    event->ignore();
}

void MvGalleryToolButton::dragEnterEvent(QDragEnterEvent* event)
{
    QToolButton::dragEnterEvent(event);
    event->ignore();
}

void MvGalleryToolButton::dragMoveEvent(QDragMoveEvent* event)
{
    QToolButton::dragMoveEvent(event);
    event->ignore();
}

void MvGalleryToolButton::dropEvent(QDropEvent* event)
{
    QToolButton::dropEvent(event);
    event->ignore();
}
