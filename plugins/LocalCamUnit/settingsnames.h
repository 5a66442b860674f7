#pragma once

#include <QString>

// A settings group (or file) name built from camera text: path separators, NUL, control
// characters and :*?"<>| become "_". A name equal to "." or ".." is refused: ok is false, an
// error status with the given source is logged and the result is empty.
QString safeNameComponent(const QString& text, const QString& source, bool* ok);
