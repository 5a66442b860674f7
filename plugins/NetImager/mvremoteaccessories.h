#pragma once

#include "rkaccessorydriver.h"

#include <QJsonObject>
#include <QList>

class MvCameraServerConnection;

// An accessory of the connected camera server used as a local one: its parameter table comes
// from the server's parameter list, changes and commands go out as requests, and the position
// and connection reports come back as events from the plug-in. GUI thread only.
template <typename Base>
class MvRemoteAccessory : public Base
{
public:
    bool activate(bool on) override;
    bool isPresent() override;
    RkAppStatus setParamValue(int id, const QVariant& value) override;
    virtual bool updateParameters(bool on);

protected:
    MvRemoteAccessory(MvCameraServerConnection* connection, int kind, const QString& name,
                      const QList<int>& supported, const char* source);
    void customEvent(QEvent* event) override;
    bool isConnected() const;
    void send(QJsonObject request) const;
    // The value as it travels: a whole number, cut towards zero; undefined when it cannot travel.
    virtual QJsonValue wireValue(int id, const QVariant& value) const;
    RkAppStatus refusal(const char* message) const;
    bool sendStop() const;

    MvCameraServerConnection* myConnection;
    const int myKind;

private:
    const QList<int> mySupported;
    const char* const mySource;
    bool myActive = false;
};

class MvRemoteLightDriver : public MvRemoteAccessory<RkLightDriver>
{
public:
    explicit MvRemoteLightDriver(MvCameraServerConnection* connection);
};

class MvRemoteXYDriver : public MvRemoteAccessory<RkXYDriver>
{
public:
    explicit MvRemoteXYDriver(MvCameraServerConnection* connection);

    bool stop() override;
    void setOptMod(double a, double b, double c, double d) override;

protected:
    void customEvent(QEvent* event) override;
    QJsonValue wireValue(int id, const QVariant& value) const override;
};

class MvRemoteZDriver : public MvRemoteAccessory<RkZDriver>
{
public:
    explicit MvRemoteZDriver(MvCameraServerConnection* connection);

    bool stop() override;

protected:
    void customEvent(QEvent* event) override;
};
