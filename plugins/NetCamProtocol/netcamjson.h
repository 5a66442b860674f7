#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QVariant>
#include <QVector>

namespace netcam {

// One compact JSON object followed by a line feed (keys ascending, as QJsonObject keeps them).
QByteArray jsonLine(const QJsonObject& object);
// The object of one received line; an empty object for anything that is not a JSON object or
// that names a member twice.
QJsonObject parseLine(const QByteArray& line);

// Whole-number members: missing or fractional values count as 0.
int intMember(const QJsonObject& object, const QString& key);

// Stores the variant's standard JSON form; a value that would be null is left out.
void putVariant(QJsonObject& object, const QString& key, const QVariant& value);

struct AccessoryEntry
{
    int kind = 0;
    QString name;
};

struct Announcement
{
    int serial = 0;
    QString cameraType;
    QString cameraName;
    QString hostName;
    QString host;
    int tcpPort = 0;
    int videoPort = 0;
    // "devices" travels only when the workstation has local accessory drivers at all.
    bool hasAccessoryDrivers = false;
    QVector<AccessoryEntry> presentAccessories;
};

QJsonObject buildAnnouncement(const Announcement& a);

struct ParamDescription
{
    int dev = 0; // accessory kind; 0 for a camera parameter
    int id = 0;
    QString name;
    int valueType = 0;
    QVariant minimum;
    QVariant maximum;
    QStringList choiceNames;
    QVariantList choiceValues;
    QVariant defaultValue;
    QVariant value;
};

QJsonObject buildDescription(const ParamDescription& d);
// The resolution mode's description: always the three stream scales.
QJsonObject buildStreamScaleDescription(const QString& name, int valueType, int currentScale);

QJsonObject buildCountLine(int count);
QJsonObject buildValueLine(int dev, int id, const QVariant& value, bool spontaneous = false,
                           bool finished = false);

struct CameraMode
{
    int id = 0;
    QString name;
    QSize size;
    QTransform pixelTransform;
};

// Kind-1 camera modes first, then the stream scales that the frame size allows.
QJsonObject buildResolutions(const QVector<CameraMode>& cameraModes, const QSize& frameSize,
                             const QTransform& currentTransform);

// Stream size for a base size, rotation and scale; bit rate divided the same way.
QSize scaledStreamSize(const QSize& base, int rotation, int scale);
int scaledBitRate(int bitRate, int scale);

} // namespace netcam
