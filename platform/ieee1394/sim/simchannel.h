#pragma once

// One open handle on the simulated bus: a node's interface, or a bus device. Serves the I/O
// control requests of the bus driver; requests the driver keeps wait in the channel's lists.
#include "simbus.h"
#include "win32device.h"

#include <deque>

class SimChannel : public win32::Device
{
public:
    SimChannel(std::shared_ptr<SimBus> bus, std::shared_ptr<SimFireWireCamera> camera, bool busDevice);
    ~SimChannel() override;

    void ioControl(const std::shared_ptr<win32::IoRequest>& request) override;
    void closed() override;

    const std::shared_ptr<SimFireWireCamera>& camera() const { return m_camera; }

    // Under the bus lock.
    struct IsoBuffer
    {
        std::shared_ptr<win32::IoRequest> request;
        std::vector<uint8_t> data;
    };
    std::deque<std::shared_ptr<win32::IoRequest>> notifications;
    std::deque<std::shared_ptr<win32::IoRequest>> slaveBuffers;
    std::deque<IsoBuffer> isoBuffers;
    std::vector<std::shared_ptr<win32::IoRequest>> heldAsync;
    uint64_t rangeStart = 0;
    bool hasRange = false;
    bool isoAllocated = false;
    bool isoStarted = false;
    uint32_t isoChannel = 0;
    bool removed = false;

    // Forgets requests completed elsewhere (cancelled through the handle).
    void dropDone();
    // Completes every request the driver holds for this channel (bus lock held by the caller).
    void completeHeld(DWORD status);

private:
    void freeRange();
    DWORD handle(const std::shared_ptr<win32::IoRequest>& request, bool& keep);

    std::shared_ptr<SimBus> m_bus;
    std::shared_ptr<SimFireWireCamera> m_camera;
    bool m_busDevice;
};
