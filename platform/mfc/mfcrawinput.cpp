#include "mfcrawinput.h"

#include <cstring>
#include <deque>
#include <mutex>

namespace {

struct Record
{
    uintptr_t handle;
    std::vector<uint8_t> bytes;
};

std::mutex g_mutex;
std::vector<RAWINPUTDEVICE> g_registrations;
// Handles stay valid for the last records only, as they do on Windows while the message is handled.
std::deque<Record> g_records;
uintptr_t g_nextHandle = 0x5000;
constexpr size_t kKeptRecords = 64;

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

} // namespace

BOOL RegisterRawInputDevices(const RAWINPUTDEVICE* devices, UINT count, UINT size)
{
    if (!devices || count == 0 || size != sizeof(RAWINPUTDEVICE))
        return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_registrations.insert(g_registrations.end(), devices, devices + count);
    return TRUE;
}

UINT GetRawInputData(HRAWINPUT input, UINT command, LPVOID data, UINT* size, UINT headerSize)
{
    if (!size || command != RID_INPUT || headerSize != kRawInputHeaderSize)
        return UINT(-1);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Record& record : g_records) {
        if (record.handle != reinterpret_cast<uintptr_t>(input))
            continue;
        const UINT bytes = UINT(record.bytes.size());
        if (!data) {
            *size = bytes;
            return 0;
        }
        if (*size < bytes) {
            *size = bytes;
            return UINT(-1);
        }
        memcpy(data, record.bytes.data(), bytes);
        return bytes;
    }
    return UINT(-1);
}

std::vector<RAWINPUTDEVICE> mfcRawInputRegistrations()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_registrations;
}

void mfcClearRawInput()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_registrations.clear();
    g_records.clear();
}

int mfcInjectGamePadReport(const std::vector<uint8_t>& report)
{
    std::vector<uint8_t> bytes(kRawInputReportOffset + report.size());
    put32(bytes, 0, RIM_TYPEHID);
    put32(bytes, 4, uint32_t(bytes.size()));
    put32(bytes, 8, 1);                      // the one game pad
    put32(bytes, 16, uint32_t(report.size())); // report size
    put32(bytes, 20, 1);                     // report count
    if (!report.empty())
        memcpy(bytes.data() + kRawInputReportOffset, report.data(), report.size());
    std::vector<HWND> targets;
    uintptr_t handle;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (const RAWINPUTDEVICE& device : g_registrations)
            if (device.usUsagePage == 1 && device.usUsage == 5 && IsWindow(device.hwndTarget))
                targets.push_back(device.hwndTarget);
        handle = g_nextHandle++;
        g_records.push_back(Record{handle, std::move(bytes)});
        if (g_records.size() > kKeptRecords)
            g_records.pop_front();
    }
    for (HWND target : targets)
        PostMessageA(target, WM_INPUT, 1 /* RIM_INPUTSINK */, LPARAM(handle));
    return int(targets.size());
}
