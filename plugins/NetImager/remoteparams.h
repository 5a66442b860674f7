#pragma once

#include "deviceparamtypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QTransform>
#include <QVariant>

// What the client takes from a server's parameter and resolution lists: only entries within the
// bounds a local table can hold, whatever the server sends.
namespace remoteparams {

// A description enters a local table only with a known parameter id and value type.
bool isEnterable(const QJsonObject& description);

// The plain conversion: numbers become doubles, texts strings, arrays lists.
QVariant plainValue(const QJsonValue& value);

// A value from the wire by its QVariant type: 2 int, 6 double, 9 a pair of ints (empty unless
// the array has two elements), others the plain JSON conversion.
QVariant valueOf(const QJsonValue& value, int valueType);

// The (text, value) choices of a description's "p_rng".
ParamRange choicesOf(const QJsonObject& description);

// The resolution entries with whole ids and sizes in range; at most 256.
QList<QJsonObject> usableResolutions(const QJsonArray& list);

// "r_pxtr" of an entry, or the identity unless it is six finite numbers.
QTransform pixelTransformOf(const QJsonObject& entry);

} // namespace remoteparams
