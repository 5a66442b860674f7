#pragma once

#include <QHostAddress>

namespace netcam {

// IPv4-mapped IPv6 addresses in their IPv4 form, so peers compare equal however they arrived.
QHostAddress plainAddress(const QHostAddress& address);

} // namespace netcam
