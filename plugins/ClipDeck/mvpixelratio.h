#pragma once

#include <QMetaType>
#include <QPair>
#include <QVariant>

// Registers QPair<int,int> (with its pair-variant conversion) so pixel aspect ratios can be stored.
void registerPixelAspectType();
// A stored ratio as QPair<int,int>; 0:0 when it cannot be converted.
QPair<int, int> pixelAspectFrom(const QVariant& value);
