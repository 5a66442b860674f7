#pragma once

#include "devhub_export.h"
#include "deviceparamtypes.h"
#include "rkappstatus.h"

// Value checks shared by the camera and the accessory parameter tables, and by whoever checks a
// value against a parameter's description before setting it.
namespace devhub {

// The value in the registered QVariant type; false when it does not convert.
DEVHUB_EXPORT bool convertToType(const QVariant& value, int valueType, QVariant& converted);

// OK, or an error (category 3, code -1, the given source) for a wrong type, a value outside the
// range (met within 1e-9 x max(1, |bound|)) or not one of the choices.
DEVHUB_EXPORT RkAppStatus checkValue(int id, int valueType, const ParamMinMax& minMax,
                                     const ParamRange& choices, const QVariant& value, const QString& source);

DEVHUB_EXPORT RkAppStatus notRegistered(int id, int device, const QString& source);

} // namespace devhub
