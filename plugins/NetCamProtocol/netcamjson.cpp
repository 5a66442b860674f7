/*
 * Turns messages into single lines of JSON and back. The build functions return objects that
 * jsonLine ends with a newline; incoming lines pass through parseLine, and intMember then reads
 * whole numbers from the result. Refused input yields neutral values, an empty object or 0,
 * instead of an error. The functions keep no state between calls.
 */
#include "netcamjson.h"

#include "netcamlimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>

#include <cmath>
#include <vector>

namespace netcam {

namespace {

// A key as Qt reads it: escapes decoded (only keys with a backslash need it).
QByteArray decodedKey(const QByteArray& raw)
{
    const QJsonArray a = QJsonDocument::fromJson("[\"" + raw + "\"]").array();
    return a.size() == 1 && a.at(0).isString() ? a.at(0).toString().toUtf8() : raw;
}

// Qt's parser loses the earlier value of a repeated key when that value is an array or an
// object, so a peer could grow the process's memory line by line: such lines are refused
// before Qt parses them.
bool repeatsAKey(const QByteArray& line)
{
    // One level per open bracket. Keys are collected per object, so {"a":{"a":1}} passes while
    // {"a":1,"a":2} is refused.
    struct Level
    {
        bool object;
        QSet<QByteArray> keys;
    };
    std::vector<Level> levels;
    const int size = line.size();
    for (int i = 0; i < size;) {
        const char c = line.at(i);
        if (c == '{' || c == '[') {
            levels.push_back({c == '{', {}});
            ++i;
            continue;
        }
        if (c == '}' || c == ']') {
            // A surplus closing bracket is skipped here; the JSON parser rejects it later.
            if (!levels.empty())
                levels.pop_back();
            ++i;
            continue;
        }
        if (c != '"') {
            ++i;
            continue;
        }
        const int start = ++i;
        bool escaped = false;
        while (i < size && line.at(i) != '"') {
            // The character after a backslash is skipped so that an escaped quote doesn't end the
            // string. A backslash at the very end moves i past size, hence the check with >=
            // below.
            if (line.at(i) == '\\') {
                escaped = true;
                ++i;
            }
            ++i;
        }
        if (i >= size)
            return false; // unterminated: Qt refuses the line anyway
        QByteArray key = line.mid(start, i - start);
        ++i;
        int next = i;
        while (next < size && (line.at(next) == ' ' || line.at(next) == '\t' || line.at(next) == '\r'))
            ++next;
        // A string is a key only if a colon follows it directly inside an object. Strings that are
        // values or array elements end here.
        if (next == size || line.at(next) != ':' || levels.empty() || !levels.back().object)
            continue;
        if (escaped)
            key = decodedKey(key);
        if (levels.back().keys.contains(key))
            return true;
        levels.back().keys.insert(key);
    }
    return false;
}

} // namespace

QByteArray jsonLine(const QJsonObject& object)
{
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    line.append('\n');
    return line;
}

QJsonObject parseLine(const QByteArray& line)
{
    // A NUL byte is never JSON; Qt's parser cuts a key at it, which makes two keys one
    // behind the check for repeated keys.
    if (line.contains('\0') || repeatsAKey(line))
        return QJsonObject();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    // Valid JSON that isn't an object, such as [1], is refused too. The caller can't tell a
    // refusal from a line holding {}.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QJsonObject();
    return doc.object();
}

// Gives 0 for a missing member, a string such as "5", a fraction such as 2.5 or a number out of
// range, so 0 doesn't prove that the member was there.
int intMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue v = object.value(key);
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    // The range is checked before the cast because converting a double that doesn't fit is
    // undefined in C++. The limit is symmetric, so -2147483648 also gives 0.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0)
        return 0;
    return int(d);
}

// A value without a JSON form leaves the key out instead of writing null.
void putVariant(QJsonObject& object, const QString& key, const QVariant& value)
{
    const QJsonValue v = QJsonValue::fromVariant(value);
    if (!v.isNull() && !v.isUndefined())
        object.insert(key, v);
}

QJsonObject buildAnnouncement(const Announcement& a)
{
    QJsonObject o;
    o.insert(QStringLiteral("serial"), a.serial);
    o.insert(QStringLiteral("type"), a.cameraType + QStringLiteral("_Remote"));
    o.insert(QStringLiteral("name"), a.cameraName + QLatin1Char(':') + a.hostName);
    o.insert(QStringLiteral("host"), a.host);
    o.insert(QStringLiteral("tcp"), a.tcpPort);
    o.insert(QStringLiteral("vp"), a.videoPort);
    // A missing list means there are no accessory drivers; an empty one means there are drivers
    // but no accessory is present.
    if (a.hasAccessoryDrivers) {
        QJsonArray devices;
        for (const AccessoryEntry& e : a.presentAccessories)
            devices.append(QJsonObject{{QStringLiteral("type"), e.kind},
                                       {QStringLiteral("name"), e.name}});
        o.insert(QStringLiteral("devices"), devices);
    }
    return o;
}

namespace {

QJsonObject descriptionHead(int dev, int id, const QString& name, int valueType)
{
    QJsonObject o;
    // Device 0 is implied by leaving the member out.
    if (dev != 0)
        o.insert(QStringLiteral("dev"), dev);
    o.insert(QStringLiteral("p_typ"), id);
    o.insert(QStringLiteral("p_nam"), name);
    o.insert(QStringLiteral("p_vt"), valueType);
    return o;
}

} // namespace

QJsonObject buildDescription(const ParamDescription& d)
{
    QJsonObject o = descriptionHead(d.dev, d.id, d.name, d.valueType);
    // A range needs both ends and takes precedence over choices. With just one end valid, the
    // choices are sent if there are any.
    if (d.minimum.isValid() && d.maximum.isValid()) {
        putVariant(o, QStringLiteral("p_min"), d.minimum);
        putVariant(o, QStringLiteral("p_max"), d.maximum);
    } else if (!d.choiceValues.isEmpty()) {
        // Names and values are parallel arrays: entry i of n labels entry i of v.
        o.insert(QStringLiteral("p_rng"),
                 QJsonObject{{QStringLiteral("n"), QJsonArray::fromStringList(d.choiceNames)},
                             {QStringLiteral("v"), QJsonArray::fromVariantList(d.choiceValues)}});
    }
    putVariant(o, QStringLiteral("p_def"), d.defaultValue);
    putVariant(o, QStringLiteral("p_val"), d.value);
    return o;
}

QJsonObject buildStreamScaleDescription(const QString& name, int valueType, int currentScale)
{
    QJsonObject o = descriptionHead(0, 19, name, valueType);
    o.insert(QStringLiteral("p_rng"),
             QJsonObject{{QStringLiteral("n"), QJsonArray{"1:1", "1:2", "1:4"}},
                         {QStringLiteral("v"), QJsonArray{kScaleFull, kScaleHalf, kScaleQuarter}}});
    o.insert(QStringLiteral("p_def"), kScaleFull);
    o.insert(QStringLiteral("p_val"), currentScale);
    return o;
}

QJsonObject buildCountLine(int count)
{
    return QJsonObject{{QStringLiteral("num_of_params"), count}};
}

// Both flags are written only when true, so a reader must take a missing one as false.
QJsonObject buildValueLine(int dev, int id, const QVariant& value, bool spontaneous, bool finished)
{
    QJsonObject o;
    if (dev != 0)
        o.insert(QStringLiteral("dev"), dev);
    o.insert(QStringLiteral("p_typ"), id);
    putVariant(o, QStringLiteral("p_val"), value);
    if (spontaneous)
        o.insert(QStringLiteral("p_spont"), true);
    if (finished)
        o.insert(QStringLiteral("p_finish"), true);
    return o;
}

namespace {

// The factor multiplies the four matrix terms but not the offsets dx and dy. At half size a pixel
// covers twice the distance, so the factor is 2.
QJsonObject modeEntry(const QSize& size, int id, const QString& name, int kinds,
                      const QTransform& t, double factor)
{
    return QJsonObject{
        {QStringLiteral("r_w"), size.width()},
        {QStringLiteral("r_h"), size.height()},
        {QStringLiteral("r_typ"), id},
        {QStringLiteral("r_name"), name},
        {QStringLiteral("r_mod"), kinds},
        {QStringLiteral("r_pxtr"), QJsonArray{t.m11() * factor, t.m12() * factor, t.m21() * factor,
                                              t.m22() * factor, t.dx(), t.dy()}}};
}

} // namespace

QJsonObject buildResolutions(const QVector<CameraMode>& cameraModes, const QSize& frameSize,
                             const QTransform& currentTransform)
{
    QJsonArray modes;
    for (const CameraMode& m : cameraModes)
        modes.append(modeEntry(m.size, m.id, m.name, 1, m.pixelTransform, 1.0));
    const int w = frameSize.width();
    const int h = frameSize.height();
    modes.append(modeEntry(frameSize, kScaleFull, QStringLiteral("1:1"), 2, currentTransform, 1.0));
    // Divisibility by 4 here and by 8 below keeps the scaled sides even. 1284x964 may give 642x482
    // but no quarter, since 964 leaves 4 when divided by 8; the minimum width applies as well.
    if (w / 2 >= kMinScaledWidth && w % 4 == 0 && h % 4 == 0)
        modes.append(modeEntry(QSize(w / 2, h / 2), kScaleHalf, QStringLiteral("1:2"), 2,
                               currentTransform, 2.0));
    if (w / 4 >= kMinScaledWidth && w % 8 == 0 && h % 8 == 0)
        modes.append(modeEntry(QSize(w / 4, h / 4), kScaleQuarter, QStringLiteral("1:4"), 2,
                               currentTransform, 4.0));
    return QJsonObject{{QStringLiteral("resolutions"), modes}};
}

namespace {

int scaleDivisor(int scale)
{
    switch (scale) {
    case kScaleHalf:
        return 2;
    case kScaleQuarter:
        return 4;
    // An unknown scale counts as full size, which also keeps the divisor from being zero.
    default:
        return 1;
    }
}

} // namespace

// A quarter turn swaps the sides before scaling: 1920x1080 at 90 degrees and half scale gives
// 540x960. Rotations other than 90 and -90 keep the orientation.
QSize scaledStreamSize(const QSize& base, int rotation, int scale)
{
    QSize s = (rotation == 90 || rotation == -90) ? base.transposed() : base;
    const double f = 1.0 / scaleDivisor(scale);
    return QSize(int(std::lround(s.width() * f)), int(std::lround(s.height() * f)));
}

int scaledBitRate(int bitRate, int scale)
{
    // The rate falls with the divisor, not with the pixel count, and is cut rather than rounded:
    // 1001 at quarter scale gives 250.
    return bitRate / scaleDivisor(scale);
}

} // namespace netcam
