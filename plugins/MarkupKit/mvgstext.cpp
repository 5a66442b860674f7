/*
 * Draws a text annotation, measures its box and lets the mouse drag it. Text, font and size
 * changes end in updateTextGeometry, which derives the one box that painting, hit testing and
 * dragging share. Mouse events go to the base class first, and the text starts or continues its
 * own drag only with events left unaccepted there.
 */
#include "mvgstext.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

MvGsText::MvGsText(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name)
    : MvGsObject(manipulator, parent, name)
    , m_font(QApplication::font())
{
    m_font.setPixelSize(15);
}

void MvGsText::setText(const QString& text)
{
    m_text = text;
    updateTextGeometry();
}

// Only the family, weight and slant of the given font last: updateTextGeometry overwrites its
// pixel size with the one derived from m_fontSize.
void MvGsText::setTextFont(const QFont& font)
{
    m_font = font;
    updateTextGeometry();
}

void MvGsText::setFontSize(int size)
{
    m_fontSize = size;
    updatePixelSize();
    updateTextGeometry();
}

void MvGsText::updatePixelSize()
{
    // With scale adjustment the size is divided by the scale, so size 24 at scale 2 gives 12;
    // without it, the size follows penScale().
    m_pixelSize = float(isScaleAdjustAllowed() ? m_fontSize / getAdjustedScale() : m_fontSize * penScale());
}

void MvGsText::adjustScale(double scale)
{
    // The base class goes first, so that the pixel size is computed from the scale as it stands
    // after that call.
    MvGsObject::adjustScale(scale);
    updatePixelSize();
    if (isScaleAdjustAllowed())
        updateTextGeometry();
}

void MvGsText::updateTextGeometry()
{
    // Qt needs this call before boundingRect() changes, or the scene's index keeps the old box.
    prepareGeometryChange();
    // A font's pixel size must be at least 1.
    m_font.setPixelSize(qMax(1, int(m_pixelSize)));
    const QFontMetricsF metrics(m_font);
    // There is no word-wrap flag, so lines break only at newlines. Only the size of the result is
    // used, not its position.
    const QRectF measured = metrics.boundingRect(QRectF(-10, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, m_text);
    // The 6 extra units leave a margin of 3 on each side: a measured 80 x 20 gives a box of 86 x
    // 26.
    m_textRect = QRectF(QPointF(0, 0), measured.size() + QSizeF(6, 6));
    setTrashPos(m_textRect.bottomLeft() + QPointF(5 / getAdjustedScale(), 0));
    update();
}

QRectF MvGsText::boundingRect() const
{
    return m_textRect;
}

void MvGsText::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isAlwaysHidden())
        return;
    const QPen pen = (isSelected() || isCurrent()) ? m_pen : m_secondPen;
    // Antialiasing goes off for pens thinner than one device pixel: width 2 at a horizontal scale
    // of 0.4 is 0.8.
    painter->setRenderHint(QPainter::Antialiasing, !(pen.widthF() * painter->transform().m11() < 1));
    painter->setFont(m_font);
    painter->setPen(pen.color());
    // The left edge moves in by 3, half of the box's extra width; vertical centring splits the
    // extra height.
    painter->drawText(m_textRect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

bool MvGsText::isPointOnObject(const QPointF& point, int& part, int tolerance) const
{
    part = 0;
    if (MvGsObject::isPointOnObject(point, part, tolerance))
        return true;
    const QPointF local = mapFromParent(point);
    const int half = tolerance / 2;
    // The pointer becomes a square of the tolerance's size. With tolerance 5, half is 2 and the
    // square runs from 2 before the point to 3 after it.
    return QRectF(local.x() - half, local.y() - half, tolerance, tolerance).intersects(m_textRect);
}

bool MvGsText::isRectContainsObject(const QRectF& rect) const
{
    return rect.contains(mapRectToParent(m_textRect));
}

void MvGsText::moveObjectBy(const QPointF& delta)
{
    setPos(pos() + delta);
}

void MvGsText::manipMousePressEvent(QMouseEvent* event)
{
    m_moving = false;
    event->ignore();
    if (isAlwaysHidden() || isLocked() || !isVisible())
        return;
    // A press the base class accepts must not start a text drag as well.
    MvGsObject::manipMousePressEvent(event);
    if (event->isAccepted())
        return;
    if (!m_textRect.contains(mapFromParent(event->localPos())))
        return;
    m_moving = true;
    m_dragAnchor = event->globalPos();
    event->accept();
}

void MvGsText::manipMouseMoveEvent(QMouseEvent* event)
{
    event->ignore();
    MvGsObject::manipMouseMoveEvent(event);
    if (event->isAccepted())
        return;
    const QPointF position = event->globalPos();
    if (m_moving)
        setPos(pos() + (position - m_dragAnchor));
    // The anchor follows the pointer, so each event adds only its own step: from 100 to 104 the
    // text moves by 4, and the next step counts from 104.
    m_dragAnchor = position;
    event->accept();
}

void MvGsText::manipMouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
    MvGsObject::manipMouseReleaseEvent(event);
    // Cleared even when the base class accepted the release, so that no drag outlives the button.
    m_moving = false;
    if (!event->isAccepted())
        event->setAccepted(m_textRect.contains(mapFromParent(event->localPos())));
}
