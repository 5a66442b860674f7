#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// (minimum, maximum) of a parameter; both invalid when it has no range.
using ParamMinMax = QPair<QVariant, QVariant>;
// The choices of a parameter: (display text, value) in offer order.
using ParamRange = QList<QPair<QString, QVariant>>;
