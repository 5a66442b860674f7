#pragma once

#include "nucleon_export.h"

#include <QIcon>
#include <QString>

// A tool-button icon from the SVG set ":/morvaleresources/<id>-{deactive,normal,active,hover}.svg":
// disabled (off and on), normal off/on, active on and hover as active off, each rendered at
// scaleSize(width x 24, factor). A missing picture leaves its mode/state pair empty.
NUCLEON_EXPORT QIcon buildSvgToolIcon(double factor, const QString& id, int width = 24);
