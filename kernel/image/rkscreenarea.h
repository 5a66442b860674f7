#pragma once

#include "nucleon_export.h"

#include <QRect>

// The available geometry of the primary screen, which bounds what the kernel shows at full
// resolution. An override set here (tests, platforms without a real screen) takes its place;
// a null rectangle removes it.
NUCLEON_EXPORT QRect kernelScreenArea();
NUCLEON_EXPORT void setKernelScreenAreaOverride(const QRect& area);
