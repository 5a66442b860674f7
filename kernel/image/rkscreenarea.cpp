/*
 * Gives the primary screen's available area, or an override while one is set; setting a null
 * rectangle ends the override.
 */
#include "rkscreenarea.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QRect theOverride;

} // namespace

QRect kernelScreenArea()
{
    if (!theOverride.isNull())
        return theOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void setKernelScreenAreaOverride(const QRect& area)
{
    theOverride = area;
}
