#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QStringList>

// The peers that may open a control connection: IPv4 addresses and subnets from the setting
// "Network"/"AllowedClients", or by default the loopback net or the serving address's subnet.
class MvAllowedClients
{
public:
    // Unreadable entries are left out with a warning.
    static MvAllowedClients fromEntries(const QStringList& entries, const QHostAddress& servingAddress);
    static MvAllowedClients fromSettings(const QHostAddress& servingAddress);

    bool allows(const QHostAddress& peer) const;
    const QList<QPair<QHostAddress, int>>& subnets() const { return mySubnets; }

private:
    QList<QPair<QHostAddress, int>> mySubnets;
};
