#pragma once

// The driver side of device files, for stand-ins of kernel drivers: a device object receives
// each I/O control request and completes it at once or later, from any thread.
#include "win32io.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace win32 {

class Waitable;

class IoRequest
{
public:
    IoRequest(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, OVERLAPPED* overlapped);

    DWORD code() const { return m_code; }
    const std::vector<uint8_t>& in() const { return m_in; }
    DWORD outSize() const { return m_outSize; }

    // Writes the caller's out buffer and completes the request in one step, unless it was
    // completed (cancelled) before: then fill is not called and false is returned.
    // fill returns the status and sets the byte count.
    bool completeWith(const std::function<DWORD(uint8_t* out, DWORD outSize, DWORD& bytes)>& fill);
    bool complete(DWORD status, DWORD bytes = 0);
    bool isDone() const { return m_done; }
    // Runs fn once the issuer has taken the result with GetOverlappedResult (a driver reacting to
    // the host's pace); without an OVERLAPPED at once. Set before completing.
    void whenCollected(std::function<void()> fn);

    // For DeviceIoControl: wait until completed, then the result.
    void waitDone();
    DWORD status() const { return m_status; }
    DWORD bytes() const { return m_bytes; }

private:
    DWORD m_code;
    std::vector<uint8_t> m_in;
    uint8_t* m_out;
    DWORD m_outSize;
    OVERLAPPED* m_overlapped;
    std::shared_ptr<Waitable> m_event;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::atomic<bool> m_done{false};
    DWORD m_status = ERROR_IO_PENDING;
    DWORD m_bytes = 0;
};

class Device
{
public:
    virtual ~Device() = default;
    // Completes the request now (request->complete) or keeps it and completes it later.
    virtual void ioControl(const std::shared_ptr<IoRequest>& request) = 0;
    // The handle was closed; its pending requests have been cancelled.
    virtual void closed() {}
};

// Serves CreateFileA for paths starting with prefix (compared without case). Returns the device
// or null with error set.
using DeviceOpener = std::function<std::shared_ptr<Device>(const std::string& path, DWORD& error)>;
void registerDeviceOpener(const std::string& prefix, DeviceOpener opener);

} // namespace win32
