#pragma once

#include "nucleon_export.h"

#include <QIcon>
#include <QList>
#include <QString>

// One picture of an SVG icon: ":/morvaleresources/<id>-<file>.svg" as the mode/state pair.
struct MvSvgIconPart {
    const char* file;
    QIcon::Mode mode;
    QIcon::State state;
};

// The icon of the given parts, each rendered at scaleSize(width x 24, factor). A missing picture
// leaves its mode/state pair empty.
NUCLEON_EXPORT QIcon buildSvgIcon(double factor, const QString& id, int width, const QList<MvSvgIconPart>& parts);
// The same from "<folder><id>-<file>.svg", for a plug-in's own pictures.
NUCLEON_EXPORT QIcon buildSvgIconFrom(const QString& folder, double factor, const QString& id, int width,
                                      const QList<MvSvgIconPart>& parts);

// A tool-button icon from the SVG set <id>-{deactive,normal,active,hover}: disabled (off and
// on), normal off/on, active on, and hover as active off.
NUCLEON_EXPORT QIcon buildSvgToolIcon(double factor, const QString& id, int width = 24);
