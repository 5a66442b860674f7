#include "rkpixelcarry.h"

#include "rksignalcenter.h"

namespace {

// The change being announced; announcements come from the GUI thread only.
struct Announced
{
    QSize from;
    QSize to;
    QTransform carry;
    bool active = false;
};

Announced theAnnounced;

} // namespace

QTransform RkPixelCarry::between(const QTransform& from, const QTransform& to, QSize fromSize, QSize toSize)
{
    // A camera that states no transforms gives identity for both modes of different sizes.
    const bool stated = !(from.isIdentity() && to.isIdentity()) || fromSize == toSize;
    bool invertible = false;
    const QTransform back = to.inverted(&invertible);
    if (!stated || !invertible || !from.isInvertible())
        return bySizes(fromSize, toSize);
    return from * back;
}

QTransform RkPixelCarry::bySizes(QSize fromSize, QSize toSize)
{
    if (fromSize.isEmpty() || toSize.isEmpty())
        return QTransform();
    return QTransform::fromScale(double(toSize.width()) / fromSize.width(),
                                 double(toSize.height()) / fromSize.height());
}

void RkPixelCarry::announce(QSize fromSize, QSize toSize, const QTransform& carry)
{
    const Announced outer = theAnnounced;
    theAnnounced = {fromSize, toSize, carry, true};
    RkSignalCenter::getInstance()->emitSignalCurentResChangedByCamera(fromSize, toSize);
    theAnnounced = outer;
}

QTransform RkPixelCarry::map(QSize fromSize, QSize toSize)
{
    if (theAnnounced.active && theAnnounced.from == fromSize && theAnnounced.to == toSize)
        return theAnnounced.carry;
    return bySizes(fromSize, toSize);
}
