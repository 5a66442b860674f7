#pragma once

#include <cstdint>
#include <mutex>

// The process-wide objects every LibUsbIf shares.

// Every libusb call on a handle or context runs under it; image reads may hold it throughout.
std::recursive_mutex& libUsbGlobalLock();

// The strings of devices this process has open, so that listing never opens them a second time.
class DeviceStringCache
{
public:
    static constexpr int kEntries = 16;
    static constexpr int kTextSize = 64;

    struct Entry
    {
        uint32_t inUse;
        uint32_t vendorId;
        uint32_t productId;
        char serialNumber[kTextSize];
        char product[kTextSize];
        uint32_t bus;
        uint32_t address;
    };

    static DeviceStringCache& instance();
    // Fills the first free entry (nothing when all are taken).
    void add(const Entry& entry);
    void remove(uint32_t vendorId, uint32_t productId, uint32_t bus, uint32_t address);
    // Copies the strings of an entry in use with these ids and place; false when none.
    bool find(uint32_t vendorId, uint32_t productId, uint32_t bus, uint32_t address, Entry& out);

private:
    std::mutex m_lock;
    Entry m_entries[kEntries] = {};
};
