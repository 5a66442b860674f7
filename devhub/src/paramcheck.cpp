#include "paramcheck.h"

#include <algorithm>
#include <cmath>

namespace devhub {

namespace {

bool isNumeric(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

double tolerance(double bound)
{
    return 1e-9 * std::max(1.0, std::fabs(bound));
}

bool sameValue(const QVariant& value, const QVariant& choice)
{
    if (isNumeric(value) && isNumeric(choice))
        return std::fabs(value.toDouble() - choice.toDouble()) <= tolerance(choice.toDouble());
    QVariant converted = value;
    if (choice.isValid() && value.userType() != choice.userType() && !converted.convert(choice.userType()))
        return false;
    return converted == choice;
}

RkAppStatus error(const QString& message, const QString& source)
{
    return RkAppStatus(RkAppStatus::Error, -1, message, source);
}

} // namespace

bool convertToType(const QVariant& value, int valueType, QVariant& converted)
{
    converted = value;
    if (valueType == QMetaType::UnknownType)
        return true;
    if (!value.isValid())
        return false;
    return value.userType() == valueType || converted.convert(valueType);
}

RkAppStatus checkValue(int id, int valueType, const ParamMinMax& minMax, const ParamRange& choices,
                       const QVariant& value, const QString& source)
{
    QVariant converted;
    if (!convertToType(value, valueType, converted))
        return error(QStringLiteral("Value of parameter %1 has the wrong type").arg(id), source);

    if (isNumeric(converted) && isNumeric(minMax.first) && isNumeric(minMax.second)) {
        const double v = converted.toDouble();
        const double low = minMax.first.toDouble();
        const double high = minMax.second.toDouble();
        if (v < low - tolerance(low) || v > high + tolerance(high))
            return error(QStringLiteral("Value of parameter %1 is out of range").arg(id), source);
    }

    if (!choices.isEmpty()) {
        const bool listed = std::any_of(choices.cbegin(), choices.cend(), [&](const QPair<QString, QVariant>& c) {
            return sameValue(converted, c.second);
        });
        if (!listed)
            return error(QStringLiteral("Value of parameter %1 is not one of its choices").arg(id), source);
    }
    return RkAppStatus();
}

RkAppStatus notRegistered(int id, int device, const QString& source)
{
    return error(QStringLiteral("Parameter %1 is not registered for device %2").arg(id).arg(device), source);
}

} // namespace devhub
