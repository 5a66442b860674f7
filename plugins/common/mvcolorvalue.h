#pragma once

#include <QColor>
#include <QVariant>

// A stored colour: a colour value as it is, a colour name or #rrggbb text converted; anything
// else (a text naming no colour, a number) gives an invalid colour rather than black.
QColor colorFromVariant(const QVariant& value);
