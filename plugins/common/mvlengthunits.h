#pragma once

#include <QString>

// Conversions between the unit texts of measured values: "nm", "µm" (U+03BC), "mm", "cm", "mil",
// "inch", "ft" and "m", each optionally followed by "²" (U+00B2) for an area.

// False, leaving `result` alone, when either unit is unknown or one is an area and the other not.
bool convertLengthUnit(double value, const QString& from, const QString& to, double& result);
