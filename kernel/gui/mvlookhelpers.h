#pragma once

#include "nucleon_export.h"

#include <QIcon>
#include <QList>
#include <QString>

class QAbstractSpinBox;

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

// Fixes a spin box shown without arrow buttons to the width of the widest text it is to show, in
// the font it shows, with its line edit's margins and, when it takes the focus, the focus border.
// Its own size hint keeps room for buttons it has not, which a narrow panel cannot spare.
NUCLEON_EXPORT void fitSpinBoxWidth(QAbstractSpinBox* box, const QString& widest);
