#pragma once

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

// One announced camera server.
struct CameraServerRecord
{
    QString name;
    QString type;
    int serial = -1;
    QHostAddress host;
    int controlPort = -1;
    int videoPort = -1;
    QTime lastSeen;
    QList<QPair<QString, int>> accessories;

    // Times and accessory names are not compared, only how many accessories there are.
    bool operator==(const CameraServerRecord& other) const;
    bool operator!=(const CameraServerRecord& other) const { return !(*this == other); }
};

// Why an announcement was refused; None for a usable one.
enum class AnnouncementFault { None, NotAnObject, MissingKey, Host, Port, Serial, Text, Devices };

// A record from one datagram, checked against the sender and the protocol's bounds.
AnnouncementFault parseAnnouncement(const QByteArray& datagram, const QHostAddress& sender,
                                    CameraServerRecord& out);
const char* announcementFaultText(AnnouncementFault fault);
