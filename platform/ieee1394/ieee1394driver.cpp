/*
 * Keeps the one installed driver in a slot guarded by g_mutex and routes device paths with either
 * of two prefixes to its open.
 */
#include "ieee1394driver.h"

#include <mutex>

namespace ieee1394 {
namespace {

std::mutex g_mutex;
std::shared_ptr<Driver>& slot()
{
    // Never freed, so the slot stays valid while other static objects are destroyed.
    static auto* driver = new std::shared_ptr<Driver>;
    return *driver;
}

std::shared_ptr<win32::Device> openThroughDriver(const std::string& path, DWORD& error)
{
    // This copy keeps the driver alive during open, which runs without g_mutex.
    std::shared_ptr<Driver> driver = installedDriver();
    if (!driver) {
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    return driver->open(path, error);
}

const bool g_registered = [] {
    win32::registerDeviceOpener("\\\\?\\1394#", openThroughDriver);
    win32::registerDeviceOpener("\\\\.\\VHPD1394BusDevice", openThroughDriver);
    return true;
}();

} // namespace

void installDriver(std::shared_ptr<Driver> driver)
{
    (void)g_registered;
    std::lock_guard<std::mutex> lock(g_mutex);
    slot() = std::move(driver);
}

std::shared_ptr<Driver> installedDriver()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return slot();
}

} // namespace ieee1394
