#pragma once

// The bus-driver stand-in: CreateFileA on 1394 interface paths ("\\?\1394#...") and on
// "\\.\VHPD1394BusDevice%d" reaches the driver object a test installed. Without one nothing opens.
#include "win32device.h"
#include "win32types.h"

#include <memory>
#include <string>
#include <vector>

namespace ieee1394 {

class Driver
{
public:
    virtual ~Driver() = default;
    // The device a path names, or null with error set.
    virtual std::shared_ptr<win32::Device> open(const std::string& path, DWORD& error) = 0;
    // Present device-interface paths of a class, in enumeration order.
    virtual std::vector<std::string> interfacePaths(const GUID& interfaceClass) = 0;
};

// Installed before the first transport call; null uninstalls.
void installDriver(std::shared_ptr<Driver> driver);
std::shared_ptr<Driver> installedDriver();

} // namespace ieee1394
