#pragma once

#include "nucleon_export.h"

#include <QIcon>
#include <QList>
#include <QString>

// The dark panel look of the kernel and the main program, scaled by the user's factor.
NUCLEON_EXPORT QString buildScaledStyleSheet(double factor);

// One picture of a tool button's icon with the mode and state it serves.
struct NUCLEON_EXPORT MvToolIconFile
{
    QString path;
    QIcon::Mode mode;
    QIcon::State state;
};

// The six pictures of a tool button, in the order they are added to the icon.
NUCLEON_EXPORT QList<MvToolIconFile> toolIconFiles(double factor, const QString& iconName,
                                                   const QString& resourcePrefix);
NUCLEON_EXPORT QIcon buildToolIcon(double factor, const QString& iconName, const QString& resourcePrefix);

// A label that shows "<icon>-normal" and, under the pointer, "<icon>-hover".
NUCLEON_EXPORT QString buildLabelImageStyle(const QString& iconName, double factor);
