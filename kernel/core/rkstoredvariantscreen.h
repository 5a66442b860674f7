#pragma once
// Screens the stored values of an INI settings file before Qt decodes them.

#include <QByteArray>

// False when a stored @Variant(...) or @DateTime(...) value claims more elements than its own bytes
// can hold: Qt's reader reserves or loops over the claimed count (a polygon of billions of points
// takes minutes and gigabytes) instead of stopping at the end of the value.
bool storedVariantsAreBounded(const QByteArray& iniText);
