#pragma once
// Screens the stored values of an INI settings file before Qt decodes them.

#include <QByteArray>

// False when a stored @Variant(...) or @DateTime(...) value claims more elements than its own bytes
// can hold: Qt's reader reserves or loops over the claimed count (a polygon of billions of points
// takes minutes and gigabytes) instead of stopping at the end of the value. Also false for stored
// types the program never writes, which the screen does not follow. `iniText` is the file's bytes
// as Qt reads them, carriage returns kept.
bool storedVariantsAreBounded(const QByteArray& iniText);
