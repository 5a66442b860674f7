#pragma once

#include "rkremotecamdriverplugin.h"
#include "servertestsupport.h"

#include <QJsonObject>
#include <QList>

// The plug-in in the test process, with a scripted server that the plug-in's connection hears of
// through the test hooks.
namespace remotetest {

// A numeric description with a range; "dev" only for an accessory's.
QJsonObject describe(int id, const char* name, int valueType, const QJsonValue& def, const QJsonValue& value,
                     double minimum = -100000, double maximum = 100000, int dev = 0);

// The camera's and the accessories' parameters the scripted server sends, with its resolutions.
QList<QJsonObject> serverLines();
// The parameter ids of the requests that set a value, in order.
QList<int> sentIds(const QList<QJsonObject>& requests);

class RemoteFixture
{
public:
    RemoteFixture();
    // Lists the server under the serial with accessories of the given kinds.
    void announce(int serial, const QString& name, const QList<int>& kinds = {});
    // Announces the server and activates its camera on the driver; what activation sent is
    // taken out of the server's input.
    bool activate(RkPhotoDeviceDriver* driver, int serial, const QString& name, const QList<int>& kinds = {});
    // What the client sent since.
    QList<QJsonObject> requests();

    servertest::ScriptedServer server;
    RkRemoteCamDriverPlugin plugin;
};

} // namespace remotetest
