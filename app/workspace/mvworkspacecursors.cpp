#include "mvworkspacecursors.h"

#include "mvscale.h"

QPixmap scaledCursorPixmap(const QString& path, const QSize& size, double factor)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return QPixmap();
    return picture.scaled(scaleSize(size, factor), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QCursor scaledCursor(const QString& path, const QSize& size, const QPointF& hotSpot, double factor)
{
    return QCursor(scaledCursorPixmap(path, size, factor), int(hotSpot.x() * factor), int(hotSpot.y() * factor));
}
