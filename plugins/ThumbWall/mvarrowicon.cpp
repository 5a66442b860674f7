/*
 * Renders SVG pictures into pixmaps of a wanted size and joins two of them into one icon.
 */
#include "mvarrowicon.h"

#include <mvscale.h>

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QPixmap renderSvg(const QString& path, const QSize& size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content, and a picture need not cover it all.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(path).render(&painter);
    return pixmap;
}

} // namespace

QSize scaledSvgSize(const QString& path, double factor)
{
    return scaleSize(QSvgRenderer(path).defaultSize(), factor);
}

QIcon svgArrowIcon(const QString& normal, const QString& hover, const QSize& size)
{
    QIcon icon;
    if (size.isEmpty())
        return icon;
    icon.addPixmap(renderSvg(normal, size), QIcon::Normal);
    icon.addPixmap(renderSvg(hover, size), QIcon::Active);
    return icon;
}
