/*
 * Lays out and paints the framed text and connector line of one object's label. A new text or font
 * goes through updateTextGeometry(), which rebuilds the rectangle and then the connector. The
 * connector also depends on the label's position and on the owner's anchor and scale, so the owner
 * calls updateConnector() after changing one of these.
 */
#include "mvgsfloatinglabel.h"

#include "mvgsobject.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

MvGsFloatingLabel::MvGsFloatingLabel(MvGsObject* owner)
    : QGraphicsItem(owner), m_owner(owner), m_font(QGuiApplication::font())
{
    setZValue(owner->zValue());
}

QRectF MvGsFloatingLabel::boundingRect() const
{
    return m_textRect.united(QRectF(m_connector.p1(), m_connector.p2()).normalized());
}

void MvGsFloatingLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    paintText(painter, m_connector);
}

void MvGsFloatingLabel::paintText(QPainter* painter, const QLineF& connector) const
{
    if (!m_owner->isVisible())
        return;
    QPen pen = isActive() ? m_owner->getActivePen() : m_owner->getInactivePen();
    pen.setWidth(kFramePenWidth);
    pen.setStyle(Qt::DashLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_textRect);
    if (!connector.isNull())
        painter->drawLine(connector);
    painter->setFont(m_font);
    painter->drawText(m_textRect, Qt::AlignCenter, m_text);
}

void MvGsFloatingLabel::setText(const QString& text)
{
    m_text = text;
    updateTextGeometry();
}

void MvGsFloatingLabel::setFont(const QFont& font)
{
    m_font = font;
    updateTextGeometry();
}

void MvGsFloatingLabel::updateTextGeometry()
{
    prepareGeometryChange();
    // The frame is part of the label, in the same pixels as its text.
    const float margin = kMargin;
    // With the margin of 3, text of 40 by 12 gets a frame of 52 by 18, which then spans (0, -18)
    // to (52, 0).
    QRectF rect = QFontMetricsF(m_font).boundingRect(m_text).adjusted(-2 * margin, -margin, 2 * margin, margin);
    rect.moveBottomLeft(QPointF(0, 0));
    m_textRect = rect;
    updateConnector();
}

void MvGsFloatingLabel::updateConnector()
{
    prepareGeometryChange();
    // The difference is in the owner's units and the scale turns it into label pixels: anchor (30,
    // 10), position (10, 10) and scale 2 give (40, 0).
    m_connector = connectorTo((m_owner->getLabelAnchor() - pos()) * m_owner->getAdjustedScale());
}

QLineF MvGsFloatingLabel::connectorTo(const QPointF& anchor) const
{
    const QRectF& rect = m_textRect;
    if (rect.contains(anchor))
        return QLineF();
    // Above and below win over the sides. The rectangle spans -height to 0 in y, so the middle of
    // a side lies at height * -0.5.
    QPointF start;
    if (anchor.y() > rect.bottom())
        start = QPointF(rect.width() * 0.5, rect.bottom());
    else if (anchor.y() < rect.top())
        start = QPointF(rect.width() * 0.5, rect.top());
    else if (anchor.x() <= rect.left())
        start = QPointF(rect.left(), rect.height() * -0.5);
    else
        start = QPointF(rect.right(), rect.height() * -0.5);
    return QLineF(start, anchor);
}
