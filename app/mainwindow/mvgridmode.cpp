/*
 * Draws a square grid and a centre cross over the parent item, and lets the wheel change the
 * spacing. wheelEvent() turns the wheel's delta into a signed step, changeGridSize() applies and
 * clamps it, and the result is repainted and stored under the same key that the constructor reads.
 * Without a parent nothing is drawn and the spacing stays as it is.
 */
#include "mvgridmode.h"

#include "rkappsettings.h"

#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QVector>

#include <cmath>

namespace {

const QString kGridSizeKey = QStringLiteral("ST_GridSize");

} // namespace

MvGridMode::MvGridMode(QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_gridSize(RkAppSettings::value(kGridSizeKey, 30).toInt())
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
}

QRectF MvGridMode::boundingRect() const
{
    return parentItem() ? parentItem()->boundingRect() : QRectF();
}

void MvGridMode::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QGraphicsItem* parent = parentItem();
    if (!parent)
        return;
    const QRect image = parent->boundingRect().toRect();
    const int w = image.width();
    const int h = image.height();
    const double s = parent->scale();
    const int g = m_gridSize;
    const double scaledHeight = h * s;
    const double cy = scaledHeight * 0.5;
    const double scaledWidth = w * s;
    const double cx = scaledWidth * 0.5;

    // A spacing below one pixel (a tiny image's limit, a garbage profile) would never end the loops.
    QVector<QLine> lines;
    if (scaledHeight > 0 && g > 0) {
        const int right = int(scaledWidth);
        const int bottom = int(scaledHeight);
        for (int d = 0; d < scaledHeight; d += g) {
            lines << QLine(0, int(cy + d), right, int(cy + d)) << QLine(0, int(cy - d), right, int(cy - d));
        }
        // Vertical lines span the width whatever the aspect ratio.
        for (int d = 0; d <= cx; d += g) {
            lines << QLine(int(cx + d), 0, int(cx + d), bottom) << QLine(int(cx - d), 0, int(cx - d), bottom);
        }
    }
    const QColor colour(RkAppSettings::value(QStringLiteral("ES_Grid_Color"), QStringLiteral("red")).toString());
    painter->setPen(QPen(colour, 1));
    painter->drawLines(lines);

    // The halves are integer divisions, so an odd size rounds down before scaling: w = 5 and s = 2
    // give floor(2 * 2 + 0.5) = 4.
    const int x = int(std::floor((w / 2) * s + 0.5));
    const int y = int(std::floor((h / 2) * s + 0.5));
    painter->setPen(QPen(QColor(0, 0, 0, 255), 3));
    painter->drawLine(x - 20, y, x + 20, y);
    painter->drawLine(x, y - 20, x, y + 20);
}

void MvGridMode::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    const int eighths = event->delta() / 8;
    const int q = eighths / 5;
    // Squaring makes fast turns count for more, and the sign is put back by hand. A delta of 120
    // gives 15 eighths, q = 3 and a step of 9; -120 gives -9, and a delta below 40 either way
    // gives 0.
    changeGridSize(eighths < 0 ? -q * q : q * q);
    update();
    RkAppSettings::setValue(kGridSizeKey, m_gridSize);
    event->accept();
}

void MvGridMode::changeGridSize(int step)
{
    const QGraphicsItem* parent = parentItem();
    if (!parent)
        return;
    // The logarithm of a scale() of 1 is 0, which makes the lower limit 4 * 4 = 16.
    const double lowerRoot = std::floor(4.0 - std::log(scale()));
    const int lower = int(lowerRoot * lowerRoot);
    const int upper = int(parent->boundingRect().width() / 1.99);
    // The upper limit is applied last and so wins on a small image: a width of 20 gives an upper
    // limit of 10, and the spacing becomes 10 although the lower limit is 16.
    m_gridSize = qMin(qMax(m_gridSize + step, lower), upper);
}
