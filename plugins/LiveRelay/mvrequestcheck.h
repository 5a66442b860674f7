#pragma once

#include "deviceparamtypes.h"

#include <QJsonValue>
#include <QVariant>

// What a client was told about one parameter: the value a set request must match.
struct MvDescribedParam
{
    int valueType = 0;
    ParamMinMax minMax;
    ParamRange choices;
    // Accessory lists carry exactly two whole numbers.
    bool accessory = false;
};

// The request's "p_val" as the variant to set, or false when it does not match the described
// type, bounds or choices.
bool valueFromRequest(const QJsonValue& value, const MvDescribedParam& param, QVariant& result);

// Exactly four finite numbers.
bool fourNumbers(const QJsonValue& value, double out[4]);
