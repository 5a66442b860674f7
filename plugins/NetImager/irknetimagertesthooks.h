#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QtPlugin>

// Test-only entry to the plug-in's connection: tests on the loopback hand it server records
// instead of multicast discovery.
class iRkNetImagerTestHooks
{
public:
    virtual ~iRkNetImagerTestHooks() = default;

    // Handled in the connection's thread exactly as a received datagram.
    virtual void injectAnnouncement(const QByteArray& datagram, const QHostAddress& sender) = 0;
};

#define iRkNetImagerTestHooks_iid "com.kestrix.NetImager.TestHooks/1.0"
Q_DECLARE_INTERFACE(iRkNetImagerTestHooks, iRkNetImagerTestHooks_iid)
