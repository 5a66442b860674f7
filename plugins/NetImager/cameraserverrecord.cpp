#include "cameraserverrecord.h"

#include "netcamaddress.h"
#include "netcamjson.h"

#include <QJsonArray>

#include <cmath>

namespace {

constexpr int kMaxTextChars = 256;
constexpr int kMaxAccessories = 8;

// A whole number within the range, or false.
bool wholeNumber(const QJsonValue& value, double low, double high, int& out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!(d >= low && d <= high) || std::floor(d) != d)
        return false;
    out = int(d);
    return true;
}

bool shortText(const QJsonValue& value, QString& out)
{
    if (!value.isString() || value.toString().size() > kMaxTextChars)
        return false;
    out = value.toString();
    return true;
}

} // namespace

bool CameraServerRecord::operator==(const CameraServerRecord& other) const
{
    return name == other.name && type == other.type && serial == other.serial && host == other.host &&
           controlPort == other.controlPort && videoPort == other.videoPort &&
           accessories.size() == other.accessories.size();
}

AnnouncementFault parseAnnouncement(const QByteArray& datagram, const QHostAddress& sender,
                                    CameraServerRecord& out)
{
    // Read as a control line is, so a repeated key cannot make Qt's parser leak.
    const QJsonObject object = netcam::parseLine(datagram);
    if (object.isEmpty())
        return AnnouncementFault::NotAnObject;
    for (const char* key : {"serial", "name", "type", "host", "tcp", "vp"})
        if (!object.contains(QLatin1String(key)))
            return AnnouncementFault::MissingKey;

    // The announced address must be the one the datagram came from.
    const QHostAddress host(object.value(QLatin1String("host")).toString());
    const QHostAddress from = netcam::plainAddress(sender);
    if (host.protocol() != QAbstractSocket::IPv4Protocol || host != from)
        return AnnouncementFault::Host;
    if (!wholeNumber(object.value(QLatin1String("tcp")), 1, 65535, out.controlPort) ||
        !wholeNumber(object.value(QLatin1String("vp")), 1, 65535, out.videoPort))
        return AnnouncementFault::Port;
    if (!wholeNumber(object.value(QLatin1String("serial")), 0, 2147483647.0, out.serial))
        return AnnouncementFault::Serial;
    if (!shortText(object.value(QLatin1String("name")), out.name) ||
        !shortText(object.value(QLatin1String("type")), out.type))
        return AnnouncementFault::Text;
    out.host = host;
    out.accessories.clear();
    const QJsonValue devices = object.value(QLatin1String("devices"));
    if (!devices.isUndefined()) {
        const QJsonArray list = devices.toArray();
        if (!devices.isArray() || list.size() > kMaxAccessories)
            return AnnouncementFault::Devices;
        for (const QJsonValue& entry : list) {
            QString name;
            if (!shortText(entry.toObject().value(QLatin1String("name")), name))
                return AnnouncementFault::Devices;
            out.accessories.append({name, entry.toObject().value(QLatin1String("type")).toInt()});
        }
    }
    return AnnouncementFault::None;
}

const char* announcementFaultText(AnnouncementFault fault)
{
    switch (fault) {
    case AnnouncementFault::None: return "";
    case AnnouncementFault::NotAnObject: return "Announcement is not a JSON object";
    case AnnouncementFault::MissingKey: return "Announcement lacks a required key";
    case AnnouncementFault::Host: return "Announced host differs from the sender";
    case AnnouncementFault::Port: return "Announced port out of range";
    case AnnouncementFault::Serial: return "Announced serial out of range";
    case AnnouncementFault::Text: return "Announced name or type too long";
    case AnnouncementFault::Devices: return "Announced accessory list too long";
    }
    return "";
}
