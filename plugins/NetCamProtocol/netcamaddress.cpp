/*
 * Unwraps an address through Qt's IPv4 conversion, or returns it unchanged.
 */
#include "netcamaddress.h"

namespace netcam {

QHostAddress plainAddress(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

} // namespace netcam
