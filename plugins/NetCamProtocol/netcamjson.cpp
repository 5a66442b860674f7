#include "netcamjson.h"

#include "netcamlimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

namespace netcam {

QByteArray jsonLine(const QJsonObject& object)
{
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    line.append('\n');
    return line;
}

QJsonObject parseLine(const QByteArray& line)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QJsonObject();
    return doc.object();
}

int intMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue v = object.value(key);
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0)
        return 0;
    return int(d);
}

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
    if (d.minimum.isValid() && d.maximum.isValid()) {
        putVariant(o, QStringLiteral("p_min"), d.minimum);
        putVariant(o, QStringLiteral("p_max"), d.maximum);
    } else if (!d.choiceValues.isEmpty()) {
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
    default:
        return 1;
    }
}

} // namespace

QSize scaledStreamSize(const QSize& base, int rotation, int scale)
{
    QSize s = (rotation == 90 || rotation == -90) ? base.transposed() : base;
    const double f = 1.0 / scaleDivisor(scale);
    return QSize(int(std::lround(s.width() * f)), int(std::lround(s.height() * f)));
}

int scaledBitRate(int bitRate, int scale)
{
    return bitRate / scaleDivisor(scale);
}

} // namespace netcam
