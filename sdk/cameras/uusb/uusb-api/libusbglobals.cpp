#include "libusbglobals.h"

std::recursive_mutex& libUsbGlobalLock()
{
    static std::recursive_mutex lock;
    return lock;
}

DeviceStringCache& DeviceStringCache::instance()
{
    static DeviceStringCache cache;
    return cache;
}

void DeviceStringCache::add(const Entry& entry)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (Entry& e : m_entries) {
        if (!e.inUse) {
            e = entry;
            e.inUse = 1;
            return;
        }
    }
}

void DeviceStringCache::remove(uint32_t vendorId, uint32_t productId, uint32_t bus, uint32_t address)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (Entry& e : m_entries) {
        if (e.inUse && e.vendorId == vendorId && e.productId == productId && e.bus == bus && e.address == address)
            e = Entry{};
    }
}

bool DeviceStringCache::find(uint32_t vendorId, uint32_t productId, uint32_t bus, uint32_t address, Entry& out)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Entry& e : m_entries) {
        if (e.inUse && e.vendorId == vendorId && e.productId == productId && e.bus == bus && e.address == address) {
            out = e;
            return true;
        }
    }
    return false;
}
