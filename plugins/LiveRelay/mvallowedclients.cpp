/*
 * Builds a list of IPv4 subnets and answers whether a peer lies in one of them. fromSettings reads
 * the entries and hands them to fromEntries, which parses them or, with no entries at all, derives
 * one subnet from the serving address. The list is fixed once built, so a changed setting needs a
 * new object.
 */
#include "mvallowedclients.h"

#include "netcamaddress.h"
#include "rkappsettings.h"
#include "rkappstatus.h"

#include <QNetworkInterface>

namespace {

// The subnet of the interface entry that carries the address; the address alone when none does.
QPair<QHostAddress, int> subnetOf(const QHostAddress& address)
{
    // Entries whose prefix length is unknown report a negative one and are passed over.
    for (const QNetworkInterface& netInterface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : netInterface.addressEntries()) {
            if (netcam::plainAddress(entry.ip()) == address && entry.prefixLength() >= 0)
                return {address, entry.prefixLength()};
        }
    }
    return {address, 32};
}

} // namespace

MvAllowedClients MvAllowedClients::fromEntries(const QStringList& entries, const QHostAddress& servingAddress)
{
    MvAllowedClients allowed;
    for (const QString& raw : entries) {
        const QString text = raw.trimmed();
        // A bare address becomes a subnet of one host, prefix 32. Text that can't be parsed yields
        // a null address, which the protocol check below rejects together with IPv6.
        QPair<QHostAddress, int> subnet = text.contains(QLatin1Char('/'))
                                              ? QHostAddress::parseSubnet(text)
                                              : qMakePair(QHostAddress(text), 32);
        if (subnet.first.protocol() != QAbstractSocket::IPv4Protocol || subnet.second < 0 || subnet.second > 32) {
            RkAppStatus(RkAppStatus::Warning, 0, QStringLiteral("Allowed client entry '%1' ignored").arg(text),
                        QStringLiteral("MvAllowedClients::fromEntries"))
                .logStatus();
            continue;
        }
        allowed.mySubnets.append(subnet);
    }
    // The default applies only to an empty setting. If entries exist but all are unreadable, the
    // list stays empty and no peer is allowed.
    if (entries.isEmpty()) {
        const QHostAddress serving = netcam::plainAddress(servingAddress);
        allowed.mySubnets.append(serving.isLoopback() ? qMakePair(QHostAddress(QHostAddress::LocalHost), 8)
                                                      : subnetOf(serving));
    }
    return allowed;
}

MvAllowedClients MvAllowedClients::fromSettings(const QHostAddress& servingAddress)
{
    RkAppSettings::beginGroup(QStringLiteral("Network"));
    const QStringList entries = RkAppSettings::value(QStringLiteral("AllowedClients")).toStringList();
    RkAppSettings::endGroup();
    return fromEntries(entries, servingAddress);
}

bool MvAllowedClients::allows(const QHostAddress& peer) const
{
    // Brought to the same plain form as the serving address before comparing.
    const QHostAddress plain = netcam::plainAddress(peer);
    for (const auto& subnet : mySubnets) {
        if (plain.isInSubnet(subnet))
            return true;
    }
    return false;
}
