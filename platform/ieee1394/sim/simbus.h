#pragma once

// A simulated IEEE 1394 bus behind the bus-driver stand-in: nodes (simulated cameras) with their
// device-interface paths, the host's address space with plain and buffered ranges, asynchronous
// reads and writes of a node's address space, isochronous reception, plug and unplug, and an
// event log for tests. Its own thread runs the cameras' delayed answers.
#include "ieee1394driver.h"
#include "vhpd1394.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SimFireWireCamera;
class SimChannel;

class SimBus : public ieee1394::Driver, public std::enable_shared_from_this<SimBus>
{
public:
    SimBus();
    ~SimBus() override;

    // Creates a bus and installs it into the bus-driver stand-in.
    static std::shared_ptr<SimBus> install();
    static void uninstall();

    // --- bus ---
    uint64_t hostNodeId() const { return m_hostNodeId; }
    void setHostNodeId(uint64_t id) { m_hostNodeId = id; }
    std::shared_ptr<SimFireWireCamera> addCamera(uint64_t nodeId, const GUID& interfaceClass,
                                                 const std::string& vendor = "VLT", const std::string& model = "SIM");
    std::vector<std::shared_ptr<SimFireWireCamera>> cameras() const;
    // A present node's path: "\\?\1394#<vendor>&<model>#<node id hex>#{<class>}" unless overridden.
    std::string pathOf(const SimFireWireCamera& camera) const;
    // Bus devices "\\.\VHPD1394BusDevice%d" for n below the count (default 1).
    void setBusDeviceCount(int count) { m_busDevices = count; }
    // Version record and capability word of every channel.
    void setInterfaceVersion(uint16_t version) { m_interfaceVersion = version; }
    void setBusDeviceInterfaceVersion(uint16_t version) { m_busDeviceInterfaceVersion = version; }
    void setDriverVersion(uint16_t version) { m_driverVersion = version; }
    void setCapabilities(uint32_t word) { m_capabilities = word; }
    // Speed code between two node addresses (row, column), default 2.
    void setSpeed(uint8_t speed) { m_speed = speed; }
    // Unplug: the node leaves; its channels' pending requests fail with the removal status.
    void unplug(const std::shared_ptr<SimFireWireCamera>& camera);
    void plug(const std::shared_ptr<SimFireWireCamera>& camera);
    // The camera leaves now and returns after delayMs (real time) with fresh registers and what
    // change gives it (other answers); the return is broadcast like a plug.
    void leaveAndReturn(const std::shared_ptr<SimFireWireCamera>& camera, int delayMs,
                        std::function<void(SimFireWireCamera&)> change = {});
    int busResets() const { return m_busResets; }

    // --- host address space, as the cameras reach it ---
    // A peer write: type 0 ranges complete one pending notification request (or keep the data),
    // type 1 ranges fill the oldest submitted slave buffer (none: dropped and logged).
    bool peerWrite(uint64_t address, const uint8_t* data, size_t bytes);
    bool peerRead(uint64_t address, uint8_t* data, size_t bytes);
    // Slave buffers submitted to the type 1 range holding address and not yet filled.
    size_t slaveBuffersWaiting(uint64_t address) const;
    // Isochronous data on a channel: fills submitted read buffers in order, completing each when
    // full or when the piece ends (ends a frame). Returns the bytes taken (0: no buffer was there).
    // collected runs once the host has taken the buffer that received the piece's end.
    size_t isoDeliver(uint32_t channel, const uint8_t* data, size_t bytes, bool endOfPiece, DWORD status = 0,
                      const std::function<void()>& collected = {});
    bool isoStarted(uint32_t channel) const;

    // --- driver side ---
    std::shared_ptr<win32::Device> open(const std::string& path, DWORD& error) override;
    std::vector<std::string> interfacePaths(const GUID& interfaceClass) override;

    // Runs fn on the bus thread after delayMs (real time).
    void schedule(int delayMs, std::function<void()> fn);
    // Waits until every task due so far has run.
    void drain();

    // --- event log ---
    void log(const std::string& event);
    std::vector<std::string> events() const;
    void clearEvents();
    // How many log entries start with prefix.
    int count(const std::string& prefix) const;

    // Channels register their ranges and pending requests here.
    struct Range
    {
        uint64_t start = 0;
        uint32_t length = 0;
        uint32_t type = 0;
        bool enabled = false;
        std::vector<uint8_t> memory;
        SimChannel* owner = nullptr;
    };
    std::mutex& mutex() const { return m_mutex; }
    std::map<uint64_t, Range>& ranges() { return m_ranges; }
    std::vector<SimChannel*>& channels() { return m_channels; }
    uint16_t interfaceVersion() const { return m_interfaceVersion; }
    uint16_t busDeviceInterfaceVersion() const { return m_busDeviceInterfaceVersion; }
    uint16_t driverVersion() const { return m_driverVersion; }
    uint32_t capabilities() const { return m_capabilities; }
    uint8_t speed() const { return m_speed; }
    void countBusReset() { ++m_busResets; }
    int busDeviceCount() const { return m_busDevices; }

private:
    // The range starting at or below address (under the bus lock); null when there is none.
    Range* rangeBelowLocked(uint64_t address);
    const Range* rangeBelowLocked(uint64_t address) const;

    mutable std::mutex m_mutex;
    std::map<uint64_t, Range> m_ranges; // by start
    std::vector<SimChannel*> m_channels;
    std::vector<std::shared_ptr<SimFireWireCamera>> m_cameras;
    uint64_t m_hostNodeId = 0x0000AA0000000001ull;
    int m_busDevices = 1;
    uint16_t m_interfaceVersion = 0x0150;
    uint16_t m_busDeviceInterfaceVersion = 0x0150;
    uint16_t m_driverVersion = 0x0203;
    uint32_t m_capabilities = 0x38;
    uint8_t m_speed = 2;
    std::atomic<int> m_busResets{0};

    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;

    // The bus thread's queue, shared with the thread: a task may drop the last reference to the
    // bus, which then ends on its own thread and leaves the queue to the thread.
    struct Queue
    {
        std::mutex mutex;
        std::condition_variable cv;
        std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> tasks;
        bool stop = false;
        int running = 0;
    };
    static void run(const std::shared_ptr<Queue>& queue);
    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
    std::thread m_thread;
};

std::string simFormatGuid(const GUID& guid);
