/*
 * Draws one to three pixmaps as an offset pile, the first in front; the pile's height follows from
 * the same list, and any other count gives an empty rectangle and paints nothing.
 */
#include "mvtimelapsegraphicsobject.h"

#include "mvscale.h"

#include <QPainter>
#include <QPen>

MvTimeLapseGraphicsObject::MvTimeLapseGraphicsObject(const QList<QPixmap>& aPixmaps)
    : QGraphicsObject(nullptr)
    , m_pixmaps(aPixmaps)
{
    setCacheMode(QGraphicsItem::NoCache);
}

void MvTimeLapseGraphicsObject::setPixmaps(const QList<QPixmap>& aPixmaps)
{
    m_pixmaps = aPixmaps;
    update();
}

QRectF MvTimeLapseGraphicsObject::boundingRect() const
{
    const int count = m_pixmaps.size();
    if (count < 1 || count > 3)
        return QRectF();
    return QRectF(0, 0, 152 * readScalingFactor(), m_pixmaps.first().height() + 4 * (count - 1));
}

void MvTimeLapseGraphicsObject::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const int count = m_pixmaps.size();
    if (count < 1 || count > 3)
        return;
    const int width = int(145 * readScalingFactor());
    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    // Back to front, so that nearer cards cover farther ones: with three cards, k = 2 lands at (8,
    // 0), k = 1 at (4, 4) and the front card at (0, 8).
    for (int k = count - 1; k >= 0; --k) {
        const int x = 4 * k;
        const int y = 4 * (count - 1 - k);
        painter->drawRect(x - 1, y - 1, width, m_pixmaps.at(k).height() + 1);
        painter->drawPixmap(x, y, m_pixmaps.at(k));
    }
}
