/*
 * Filters and converts the JSON a server sends before it reaches local tables. isEnterable() and
 * usableResolutions() decide which entries are kept, while valueOf(), choicesOf() and
 * pixelTransformOf() convert their contents. The functions keep no state between calls, and
 * unsuitable input leads to a rejected entry or a neutral value, not an error.
 */
#include "remoteparams.h"

#include "netcamjson.h"

#include <cmath>

namespace remoteparams {

namespace {

constexpr int kMaxSide = 16384;
constexpr int kMaxResolutions = 256;

bool isWhole(const QJsonValue& value)
{
    const double d = value.toDouble();
    return value.isDouble() && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) <= 2147483647.0;
}

bool isSide(const QJsonValue& value)
{
    return isWhole(value) && value.toDouble() >= 1 && value.toDouble() <= kMaxSide;
}

} // namespace

bool isEnterable(const QJsonObject& description)
{
    static const QList<int> valueTypes{1, 2, 6, 9, 10, 19, 20, 21};
    if (!valueTypes.contains(netcam::intMember(description, QStringLiteral("p_vt"))))
        return false;
    const int id = netcam::intMember(description, QStringLiteral("p_typ"));
    // Without "dev" the id must be 3 to 44 except 4; with it, the id must be 203 to 214 and the
    // device one of three kinds.
    if (!description.contains(QLatin1String("dev")))
        return id >= 3 && id <= 44 && id != 4;
    const int dev = netcam::intMember(description, QStringLiteral("dev"));
    return (dev == 1 || dev == 2 || dev == 6) && id >= 203 && id <= 214;
}

QVariant plainValue(const QJsonValue& value)
{
    // Qt keeps whole numbers as 64-bit integers; the tables compare doubles.
    if (value.isDouble())
        return value.toDouble();
    return value.toVariant();
}

QVariant valueOf(const QJsonValue& value, int valueType)
{
    switch (valueType) {
    case QMetaType::Int:
        // toInt() gives 0 for a text and also for a number with a fraction, such as 2.5.
        return value.toInt();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QVariantList: {
        const QJsonArray pair = value.toArray();
        if (pair.size() != 2)
            return QVariantList();
        return QVariantList{pair[0].toInt(), pair[1].toInt()};
    }
    default:
        return plainValue(value);
    }
}

ParamRange choicesOf(const QJsonObject& description)
{
    const QJsonObject range = description.value(QLatin1String("p_rng")).toObject();
    const QJsonArray names = range.value(QLatin1String("n")).toArray();
    const QJsonArray values = range.value(QLatin1String("v")).toArray();
    ParamRange choices;
    for (int i = 0; i < names.size(); ++i)
        choices.append({names[i].toString(), plainValue(values[i])});
    return choices;
}

QList<QJsonObject> usableResolutions(const QJsonArray& list)
{
    QList<QJsonObject> usable;
    for (const QJsonValue& value : list) {
        const QJsonObject entry = value.toObject();
        // Counts accepted entries, so malformed ones do not use up the limit.
        if (usable.size() == kMaxResolutions)
            break;
        if (isWhole(entry.value(QLatin1String("r_typ"))) && isWhole(entry.value(QLatin1String("r_mod"))) &&
            isSide(entry.value(QLatin1String("r_w"))) && isSide(entry.value(QLatin1String("r_h"))))
            usable.append(entry);
    }
    return usable;
}

QTransform pixelTransformOf(const QJsonObject& entry)
{
    const QJsonArray a = entry.value(QLatin1String("r_pxtr")).toArray();
    if (a.size() != 6)
        return QTransform();
    for (const QJsonValue& v : a)
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            return QTransform();
    // The order is the 2x2 matrix by rows, then the shift: [1, 0, 0, 1, 5, 7] moves a point by (5,
    // 7).
    return QTransform(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble(), a[4].toDouble(),
                      a[5].toDouble());
}

} // namespace remoteparams
