#include "mvrequestcheck.h"

#include "netcamlimits.h"

#include <QJsonArray>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

bool finite(const QJsonValue& v)
{
    return v.isDouble() && std::isfinite(v.toDouble());
}

bool whole(const QJsonValue& v)
{
    if (!finite(v))
        return false;
    const double d = v.toDouble();
    return d == std::floor(d) && std::fabs(d) <= 2147483647.0;
}

bool numeric(const QVariant& v)
{
    switch (v.userType()) {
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

// The tolerance DevHub grants at a bound.
double tolerance(double bound)
{
    return 1e-9 * std::max(1.0, std::fabs(bound));
}

bool withinBounds(double v, const ParamMinMax& minMax)
{
    if (!minMax.first.isValid() || !minMax.second.isValid())
        return true;
    if (!numeric(minMax.first) || !numeric(minMax.second))
        return false;
    const double low = minMax.first.toDouble();
    const double high = minMax.second.toDouble();
    return v >= low - tolerance(low) && v <= high + tolerance(high);
}

bool listed(const QVariant& value, const ParamRange& choices)
{
    return std::any_of(choices.cbegin(), choices.cend(), [&](const QPair<QString, QVariant>& choice) {
        if (numeric(value) && numeric(choice.second))
            return std::fabs(value.toDouble() - choice.second.toDouble()) <= tolerance(choice.second.toDouble());
        return value == choice.second;
    });
}

bool hasBounds(const MvDescribedParam& p)
{
    return p.minMax.first.isValid() && p.minMax.second.isValid();
}

} // namespace

bool fourNumbers(const QJsonValue& value, double out[4])
{
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!finite(a.at(i)))
            return false;
        out[i] = a.at(i).toDouble();
    }
    return true;
}

bool valueFromRequest(const QJsonValue& value, const MvDescribedParam& param, QVariant& result)
{
    QVariantList numbers; // every number the bounds apply to
    switch (param.valueType) {
    case QMetaType::Bool:
        if (!value.isBool())
            return false;
        result = value.toBool();
        break;
    case QMetaType::Int:
        if (!whole(value))
            return false;
        result = int(value.toDouble());
        numbers << result;
        break;
    case QMetaType::Double:
        if (!finite(value))
            return false;
        result = value.toDouble();
        numbers << result;
        break;
    case QMetaType::QString:
        if (!value.isString() || value.toString().size() > netcam::kMaxStringChars)
            return false;
        result = value.toString();
        break;
    case QMetaType::QRect:
    case QMetaType::QRectF: {
        const QJsonArray a = value.toArray();
        if (!value.isArray() || a.size() != 4)
            return false;
        const bool integral = param.valueType == QMetaType::QRect;
        for (const QJsonValue& e : a) {
            if (integral ? !whole(e) : !finite(e))
                return false;
        }
        if (integral)
            result = QRect(int(a.at(0).toDouble()), int(a.at(1).toDouble()), int(a.at(2).toDouble()),
                           int(a.at(3).toDouble()));
        else
            result = QRectF(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble());
        break;
    }
    case QMetaType::QVariantList: {
        const QJsonArray a = value.toArray();
        if (!value.isArray() || a.size() > netcam::kMaxListElements || (param.accessory && a.size() != 2))
            return false;
        for (const QJsonValue& e : a) {
            if (param.accessory ? !whole(e) : !finite(e))
                return false;
            numbers << (param.accessory ? QVariant(int(e.toDouble())) : QVariant(e.toDouble()));
        }
        result = numbers;
        break;
    }
    default:
        return false;
    }
    if (hasBounds(param)) {
        for (const QVariant& n : numbers) {
            if (!withinBounds(n.toDouble(), param.minMax))
                return false;
        }
    } else if (!param.choices.isEmpty()) {
        if (numbers.isEmpty() ? !listed(result, param.choices) : !std::all_of(numbers.cbegin(), numbers.cend(), [&](const QVariant& n) { return listed(n, param.choices); }))
            return false;
    }
    return true;
}
