#pragma once

#include "nucleon_export.h"

#include <QSize>
#include <QTransform>

// Where the pixels of the picture before a change of the camera's mode lie in the picture after
// it: through the old mode's pixel transform onto the sensor, and back through the new mode's.
// What is drawn on the picture follows that map, on both axes, and so stays on its structure.
// Whoever announces a change of the live resolution states its map with it; a change announced
// without one (a remote camera) maps each axis by the pictures' sizes.
class NUCLEON_EXPORT RkPixelCarry
{
public:
    // The map of a change from the picture of one mode to that of another, given the modes' pixel
    // transforms (mode pixels to sensor pixels); each axis by the sizes when a transform has no
    // inverse or the camera states none.
    static QTransform between(const QTransform& from, const QTransform& to, QSize fromSize, QSize toSize);
    // Each axis by the pictures' sizes; no map for an empty size.
    static QTransform bySizes(QSize fromSize, QSize toSize);
    // Emits signalCurrentResChangedByCamera with the change's map, which map() answers meanwhile.
    static void announce(QSize fromSize, QSize toSize, const QTransform& carry);
    // The map of the change being announced, or the sizes' for one announced without a map.
    static QTransform map(QSize fromSize, QSize toSize);
};
