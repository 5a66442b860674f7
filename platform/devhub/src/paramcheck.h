#pragma once

#include "deviceparamtypes.h"
#include "rkappstatus.h"

// Value checks shared by the camera and the accessory parameter tables.
namespace devhub {

// The value in the registered QVariant type; false when it does not convert.
bool convertToType(const QVariant& value, int valueType, QVariant& converted);

// OK, or an error (category 3, code -1, the given source) for a wrong type, a value outside the
// range (met within 1e-9 x max(1, |bound|)) or not one of the choices.
RkAppStatus checkValue(int id, int valueType, const ParamMinMax& minMax, const ParamRange& choices,
                       const QVariant& value, const QString& source);

RkAppStatus notRegistered(int id, int device, const QString& source);

} // namespace devhub
