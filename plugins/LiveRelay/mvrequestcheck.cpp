/*
 * Turns untyped JSON from a client into values of the type a parameter was described with, and
 * refuses what does not fit. valueFromRequest() first checks the JSON's type and shape, then hands
 * the converted value, or each of its numbers, to DevHub's check against bounds or choices. The
 * small helpers keep numbers that are not finite or too large for an int away from the
 * conversions.
 */
#include "mvrequestcheck.h"

#include "netcamlimits.h"
#include "paramcheck.h"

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
    // Keeps the later int() casts in range: 3.0 passes, 3.5 and 2147483648 do not. The limit is
    // the same on both sides, so -2147483648 is refused too.
    return d == std::floor(d) && std::fabs(d) <= 2147483647.0;
}

bool hasBounds(const MvDescribedParam& p)
{
    // One end alone does not count as bounds; the choices are then used instead.
    return p.minMax.first.isValid() && p.minMax.second.isValid();
}

} // namespace

bool fourNumbers(const QJsonValue& value, double out[4])
{
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != 4)
        return false;
    // On failure part of the output may already be written: [1, 2, "x", 4] fills the first two
    // places and returns false.
    for (int i = 0; i < 4; ++i) {
        if (!finite(a.at(i)))
            return false;
        out[i] = a.at(i).toDouble();
    }
    return true;
}

// The result is assigned before the bounds are checked, so it may have changed even when false is
// returned; use it only after true.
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
    // The bounds where the description has them, else its choices, as DevHub checks them; each
    // number of a list on its own.
    const ParamRange choices = hasBounds(param) ? ParamRange() : param.choices;
    if (!hasBounds(param) && choices.isEmpty())
        return true;
    // Booleans, strings, rectangles and empty lists have no separate numbers and are checked as
    // one value.
    if (numbers.isEmpty())
        return devhub::checkValue(0, param.valueType, param.minMax, choices, result, QString()).isOk();
    // One number outside fails the whole list: with bounds 0 to 100, [5, 200] is refused because
    // of 200.
    return std::all_of(numbers.cbegin(), numbers.cend(), [&](const QVariant& n) {
        return devhub::checkValue(0, QMetaType::Double, param.minMax, choices, n, QString()).isOk();
    });
}
