/*
 * Plays the camera server's side for the plug-in's tests: it builds the parameter and resolution
 * lines sent to each client that connects, and wraps the announcing and activating steps. The
 * fixture injects announcements straight into the plug-in, while the connection that follows uses
 * a real socket. Settling after each step lets queued work run before a test looks at the result.
 */
#include "remotetestsupport.h"

#include "rkphotodevicedriver.h"

#include <QJsonArray>

using namespace servertest;

namespace remotetest {

QJsonObject describe(int id, const char* name, int valueType, const QJsonValue& def, const QJsonValue& value,
                     double minimum, double maximum, int dev)
{
    QJsonObject p{{"p_typ", id}, {"p_nam", name}, {"p_vt", valueType}, {"p_def", def}, {"p_val", value}};
    // Equal bounds mean no range, so passing 0, 0 leaves p_min and p_max out of the line.
    if (minimum < maximum) {
        p.insert("p_min", minimum);
        p.insert("p_max", maximum);
    }
    // Zero leaves the key out, as for the camera's own parameters below; the accessories pass 1, 2
    // or 6.
    if (dev)
        p.insert("dev", dev);
    return p;
}

// Keeps the order and any repeats, so a test can check the sequence of set requests; requests
// without p_set are left out.
QList<int> sentIds(const QList<QJsonObject>& requests)
{
    QList<int> ids;
    for (const QJsonObject& r : requests)
        if (r.contains("p_set"))
            ids << r.value("p_typ").toInt();
    return ids;
}

QList<QJsonObject> serverLines()
{
    // Some values differ from their defaults, such as Exp with default 100 and value 10, so a test
    // can tell which of the two was used.
    const QList<QJsonObject> params{
        describe(8, "Exp", 6, 100.0, 10.0, 0.1, 5000),
        describe(10, "AutoExp", 1, false, false, 0, 0),
        describe(11, "TargetBr", 2, 50, 50, 0, 255),
        QJsonObject{{"p_typ", 12}, {"p_nam", "ColorMatrixMode"}, {"p_vt", 2}, {"p_def", 0}, {"p_val", 1},
                    {"p_rng", QJsonObject{{"n", QJsonArray{"Off", "Daylight"}}, {"v", QJsonArray{0, 1}}}}},
        describe(15, "Rotation", 2, 0, 0, -180, 180),
        describe(18, "Gamma", 6, 1.0, 1.0, 0.1, 4),
        describe(19, "Mode", 2, 110, 110, 0, 1000),
        describe(23, "Size", 21, QJsonValue(), QJsonValue(), 0, 0),
        describe(24, "Gain", 6, 1.0, 1.0, 1, 20),
        describe(25, "RGBGain", 6, 1.0, 1.0, 0, 4),
        describe(26, "RGBCorr", 6, 0.0, 0.0, -1, 1),
        describe(27, "NoiseReduction", 2, 0, 0, 0, 10),
        describe(29, "WBRoi", 19, QJsonValue(), QJsonValue(), 0, 0),
        describe(33, "Sat", 6, 1.0, 1.0, 0, 2),
        describe(34, "Contrast", 6, 0.0, 0.0, -1, 1),
        describe(35, "BlackLevel", 2, 0, 0, 0, 255),
        describe(36, "Sharpen", 2, 0, 0, 0, 10),
        describe(37, "HighDynamic", 2, 0, 0, 0, 1),
        // Not for a local table.
        describe(0, "type", 10, "x", "x", 0, 0),
        describe(45, "Beyond", 2, 0, 0, 0, 0),
        // Accessories.
        describe(203, "Capabilities", 2, 7, 7, 0, 0, 2),
        describe(209, "Z", 2, 0, 5, -10000, 10000, 2),
        describe(210, "ZSpeed", 2, 1, 1, 0, 100, 2),
        describe(204, "Position", 9, QJsonArray{0, 0}, QJsonArray{1, 2}, 0, 0, 1),
        describe(208, "Other", 2, 0, 0, 0, 10, 1),
        describe(214, "Intensity", 2, 0, 10, 0, 100, 6),
    };
    // The count covers the parameter lines only; the resolutions line added at the end is not
    // included.
    QList<QJsonObject> lines{netcam::buildCountLine(params.size())};
    lines << params;
    // The modes vary what a client has to cope with: r_pxtr with six entries, with five, and
    // absent. Mode's value 110 above is the r_typ of "Full".
    const QJsonArray modes{
        QJsonObject{{"r_typ", 110}, {"r_mod", 2}, {"r_w", 4}, {"r_h", 2}, {"r_name", "Full"},
                    {"r_pxtr", QJsonArray{2, 0, 0, 2, 1, 1}}},
        QJsonObject{{"r_typ", 120}, {"r_mod", 2}, {"r_w", 960}, {"r_h", 540}, {"r_name", "Half"},
                    {"r_pxtr", QJsonArray{2, 0, 0, 2, 1}}},
        QJsonObject{{"r_typ", 130}, {"r_mod", 2}, {"r_w", 20000}, {"r_h", 10}, {"r_name", "Huge"}}};
    lines << QJsonObject{{"resolutions", modes}};
    return lines;
}

RemoteFixture::RemoteFixture()
{
    // Installed before anything is announced, so the first connection already gets the complete
    // list.
    server.onConnect = [](QTcpSocket* s) { sendLines(s, serverLines()); };
}

void RemoteFixture::announce(int serial, const QString& name, const QList<int>& kinds)
{
    plugin.injectAnnouncement(server.announcement(serial, name, 0, kinds), QHostAddress::LocalHost);
    settle(60);
}

} // namespace remotetest

namespace remotetest {

bool RemoteFixture::activate(RkPhotoDeviceDriver* driver, int serial, const QString& name, const QList<int>& kinds)
{
    // The order is needed: the announcement makes the camera known, enumeration follows, and only
    // then can the serial be activated.
    announce(serial, name, kinds);
    driver->enumeratePhotoDevices();
    const bool active = driver->activateDevice(serial, true, QString());
    settle(50);
    // Drops the requests that activation itself caused, so that a later requests() starts from
    // what the test does.
    server.takeRequests();
    return active;
}

QList<QJsonObject> RemoteFixture::requests()
{
    // Requests travel over a socket, so they need time to arrive before they are collected.
    settle(100);
    return server.takeRequests();
}

} // namespace remotetest
