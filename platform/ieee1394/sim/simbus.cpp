/*
 * Simulates a 1394 bus in memory: as the installed driver it lists the paths of present cameras
 * and opens them as SimChannel objects. Data enters through peerWrite and isoDeliver, which
 * complete requests that the channels have queued. Timed work runs on a thread of the bus's own.
 * m_mutex guards cameras, ranges and channels, while the task queue and the event log each have a
 * separate mutex. The bus must be owned by a shared_ptr, as install arranges, because open and the
 * timed tasks take references from it.
 */
#include "simbus.h"
#include "devicechange.h"
#include "simchannel.h"
#include "simfirewirecamera.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>

std::string simFormatGuid(const GUID& g)
{
    // The text is 32 digits and 4 hyphens, so 37 bytes with the terminator.
    char text[40];
    snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.Data1, g.Data2, g.Data3,
             g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

// The thread gets its own reference to the queue and none to the bus, so its loop can finish after
// the bus is gone. m_queue must be initialised before m_thread, because the lambda copies it.
SimBus::SimBus() : m_thread([queue = m_queue] { run(queue); }) {}

SimBus::~SimBus()
{
    {
        // Setting stop under the lock keeps the thread from missing it between its check and its
        // wait.
        std::lock_guard<std::mutex> lock(m_queue->mutex);
        m_queue->stop = true;
    }
    m_queue->cv.notify_all();
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach(); // a task of the thread held the last reference; the thread ends after it
    else
        m_thread.join();
    for (auto& camera : m_cameras)
        camera->stopStream();
}

std::shared_ptr<SimBus> SimBus::install()
{
    auto bus = std::make_shared<SimBus>();
    ieee1394::installDriver(bus);
    return bus;
}

void SimBus::uninstall()
{
    ieee1394::installDriver(nullptr);
}

// The camera holds the bus weakly, so the two do not keep each other alive. The last argument
// starts at 1 for the first camera and is cut to a byte.
std::shared_ptr<SimFireWireCamera> SimBus::addCamera(uint64_t nodeId, const GUID& interfaceClass,
                                                      const std::string& vendor, const std::string& model)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto camera = std::make_shared<SimFireWireCamera>(weak_from_this(), nodeId, interfaceClass, vendor, model,
                                                      static_cast<uint8_t>(m_cameras.size() + 1));
    m_cameras.push_back(camera);
    return camera;
}

std::vector<std::shared_ptr<SimFireWireCamera>> SimBus::cameras() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cameras;
}

// An override replaces the whole path. Otherwise the node id is padded to 16 hex digits, so 0x1A
// becomes 000000000000001A.
std::string SimBus::pathOf(const SimFireWireCamera& camera) const
{
    if (!camera.pathOverride().empty())
        return camera.pathOverride();
    char id[20];
    snprintf(id, sizeof id, "%016" PRIX64, camera.nodeId());
    return "\\\\?\\1394#" + camera.vendor() + "&" + camera.model() + "#" + id + "#{"
        + simFormatGuid(camera.interfaceClass()) + "}";
}

std::vector<std::string> SimBus::interfacePaths(const GUID& interfaceClass)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> paths;
    for (const auto& camera : m_cameras)
        if (camera->present() && camera->interfaceClass() == interfaceClass)
            paths.push_back(pathOf(*camera));
    return paths;
}

std::shared_ptr<win32::Device> SimBus::open(const std::string& path, DWORD& error)
{
    static const std::string busPrefix = "\\\\.\\VHPD1394BusDevice";
    if (path.compare(0, busPrefix.size(), busPrefix) == 0) {
        char* end = nullptr;
        const long n = strtol(path.c_str() + busPrefix.size(), &end, 10);
        // The rest of the path must be a number to its very end and lie below m_busDevices. Such a
        // channel has no camera.
        if (end && *end == '\0' && n >= 0 && n < m_busDevices)
            return std::make_shared<SimChannel>(shared_from_this(), nullptr, true);
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    std::shared_ptr<SimFireWireCamera> found;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The path must match exactly, including case, and absent cameras are passed over.
        for (const auto& camera : m_cameras)
            if (camera->present() && pathOf(*camera) == path)
                found = camera;
    }
    if (!found) {
        error = ERROR_FILE_NOT_FOUND;
        return nullptr;
    }
    return std::make_shared<SimChannel>(shared_from_this(), found, false);
}

// The camera stays in m_cameras and is only marked absent, so plug can bring it back. This happens
// before the held requests fail, so by then a new open no longer finds it.
void SimBus::unplug(const std::shared_ptr<SimFireWireCamera>& camera)
{
    const std::string path = pathOf(*camera);
    camera->stopStream();
    camera->setPresent(false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (SimChannel* channel : m_channels) {
            if (channel->camera() == camera) {
                channel->removed = true;
                channel->completeHeld(vhpd::StatusDeviceRemoved);
            }
        }
    }
    log("unplug");
    // Sent after m_mutex is released, so that a handler can call back into the bus without
    // deadlock.
    devicechangeBroadcast(DBT_DEVICEREMOVECOMPLETE, camera->interfaceClass(), path.c_str());
}

void SimBus::plug(const std::shared_ptr<SimFireWireCamera>& camera)
{
    // Comes before the broadcast, so a handler of the arrival already finds the path.
    camera->setPresent(true);
    log("plug");
    devicechangeBroadcast(DBT_DEVICEARRIVAL, camera->interfaceClass(), pathOf(*camera).c_str());
}

// The removal happens at once on the calling thread; the return runs later on the queue's thread.
void SimBus::leaveAndReturn(const std::shared_ptr<SimFireWireCamera>& camera, int delayMs,
                            std::function<void(SimFireWireCamera&)> change)
{
    unplug(camera);
    // A weak reference keeps a pending return from holding the bus alive. The camera itself is
    // held by the task.
    std::weak_ptr<SimBus> weak = weak_from_this();
    schedule(delayMs, [weak, camera, change = std::move(change)] {
        auto bus = weak.lock();
        if (!bus)
            return;
        // Registers are reset first, so that change works on fresh values and its edits are in
        // place when the arrival is announced.
        camera->resetRegisters();
        if (change)
            change(*camera);
        bus->plug(camera);
    });
}

// Handles a write arriving from the device side. A range of type 1 passes the data to the oldest
// waiting slave buffer; another range stores it in its memory and then completes one waiting
// notification, if there is one.
bool SimBus::peerWrite(uint64_t address, const uint8_t* data, size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Range* found = rangeBelowLocked(address);
    if (!found) {
        log("write dropped: no range");
        return false;
    }
    Range& range = *found;
    const uint64_t offset = address - range.start;
    // The first test keeps the subtraction from wrapping. In a range of 0x100 bytes, offset 0xF8
    // leaves room for 8 bytes and a ninth is refused.
    if (offset >= range.length || bytes > range.length - offset) {
        log("write dropped: outside range");
        return false;
    }
    range.owner->dropDone();
    if (range.type == 1) {
        auto& buffers = range.owner->slaveBuffers;
        if (buffers.empty()) {
            log("write dropped: no slave buffer");
            return false;
        }
        auto request = buffers.front();
        buffers.pop_front();
        request->completeWith([&](uint8_t* out, DWORD size, DWORD& written) {
            // Each write uses up one buffer, and data beyond the buffer's size is cut off.
            written = static_cast<DWORD>(std::min<size_t>(size, bytes));
            std::copy_n(data, written, out);
            return 0u;
        });
        return true;
    }
    if (!range.enabled) {
        log("write dropped: range disabled");
        return false;
    }
    // An empty write may come with no buffer at all.
    std::copy_n(data, bytes, range.memory.data() + offset);
    auto& waits = range.owner->notifications;
    if (!waits.empty()) {
        auto request = waits.front();
        waits.pop_front();
        request->completeWith([&](uint8_t* out, DWORD size, DWORD& written) {
            // The length field reports the whole write even if less fits: with room for 4 bytes, a
            // 16-byte write stores 16 and copies 4.
            const uint32_t count = static_cast<uint32_t>(bytes);
            const DWORD room = size > vhpd::kNotificationDataOffset ? size - vhpd::kNotificationDataOffset : 0;
            memset(out, 0, std::min<DWORD>(size, vhpd::kNotificationDataOffset));
            memcpy(out + vhpd::kNotificationLengthOffset, &count, 4);
            const DWORD n = std::min<DWORD>(room, count);
            std::copy_n(data, n, out + vhpd::kNotificationDataOffset);
            written = vhpd::kNotificationDataOffset + n;
            return 0u;
        });
    }
    return true;
}

// Reads must lie wholly inside one enabled range. Unlike dropped writes, failures are not logged.
bool SimBus::peerRead(uint64_t address, uint8_t* data, size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Range* found = rangeBelowLocked(address);
    if (!found)
        return false;
    const Range& range = *found;
    const uint64_t offset = address - range.start;
    if (!range.enabled || offset >= range.length || bytes > range.length - offset)
        return false;
    std::copy_n(range.memory.data() + offset, bytes, data);
    return true;
}

size_t SimBus::slaveBuffersWaiting(uint64_t address) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Range* range = rangeBelowLocked(address);
    if (!range || range->type != 1 || address - range->start >= range->length)
        return 0;
    const auto& buffers = range->owner->slaveBuffers;
    // Finished requests can still be in the queue, as this const query removes nothing, so they
    // are left out of the count.
    return static_cast<size_t>(
        std::count_if(buffers.begin(), buffers.end(), [](const auto& request) { return !request->isDone(); }));
}

SimBus::Range* SimBus::rangeBelowLocked(uint64_t address)
{
    return const_cast<Range*>(static_cast<const SimBus*>(this)->rangeBelowLocked(address));
}

// Finds the last range starting at or below the address. With ranges at 0x1000 and 0x2000, 0x1FFF
// gives the first and 0x0FFF gives null. The range may end before the address, so callers check
// the length themselves. The caller must hold m_mutex.
const SimBus::Range* SimBus::rangeBelowLocked(uint64_t address) const
{
    auto it = m_ranges.upper_bound(address);
    if (it == m_ranges.begin())
        return nullptr;
    return &std::prev(it)->second;
}

// Appends data to the oldest buffer of the first started channel that matches and returns how many
// bytes it took. A caller with bytes left must call again: a 4096-byte buffer holding 4000 takes
// 96 of 200 and completes. Zero means that no buffer was waiting or that it had no room.
size_t SimBus::isoDeliver(uint32_t channel, const uint8_t* data, size_t bytes, bool endOfPiece, DWORD status,
                          const std::function<void()>& collected)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SimChannel* c : m_channels) {
        c->dropDone();
        if (!c->isoStarted || c->isoChannel != channel || c->isoBuffers.empty())
            continue;
        SimChannel::IsoBuffer& buffer = c->isoBuffers.front();
        const size_t room = buffer.request->outSize() - buffer.data.size();
        const size_t n = std::min(room, bytes);
        buffer.data.insert(buffer.data.end(), data, data + n);
        // A buffer completes when it is full, when a piece ends and fitted whole, or when there is
        // an error status to report.
        if (buffer.data.size() == buffer.request->outSize() || (endOfPiece && n == bytes) || status != 0) {
            // Attached before completion, so the callback is in place when the result is picked
            // up, and only if all the bytes given went into this buffer.
            if (collected && n == bytes)
                buffer.request->whenCollected(collected);
            buffer.request->completeWith([&](uint8_t* out, DWORD, DWORD& written) {
                written = static_cast<DWORD>(buffer.data.size());
                std::copy_n(buffer.data.data(), written, out);
                return status;
            });
            // Removed only now, because buffer refers to the front element and the completion
            // reads its data.
            c->isoBuffers.pop_front();
        }
        return n;
    }
    return 0;
}

bool SimBus::isoStarted(uint32_t channel) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SimChannel* c : m_channels)
        if (c->isoStarted && c->isoChannel == channel)
            return true;
    return false;
}

void SimBus::schedule(int delayMs, std::function<void()> fn)
{
    {
        std::lock_guard<std::mutex> lock(m_queue->mutex);
        m_queue->tasks.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), std::move(fn));
    }
    // Wakes the thread even if it is waiting for a later task, since the new one may be due
    // sooner.
    m_queue->cv.notify_all();
}

// Waits for tasks that were due when it was called and for one still running; later ones are not
// waited for. A task must not call it, as its own running count would keep the wait from ending.
void SimBus::drain()
{
    const auto now = std::chrono::steady_clock::now();
    Queue& q = *m_queue;
    std::unique_lock<std::mutex> lock(q.mutex);
    q.cv.wait(lock, [&] { return q.stop || (q.running == 0 && (q.tasks.empty() || q.tasks.begin()->first > now)); });
}

// Runs tasks in order of due time until stop is set; tasks left over then are not run.
void SimBus::run(const std::shared_ptr<Queue>& queue)
{
    Queue& q = *queue;
    std::unique_lock<std::mutex> lock(q.mutex);
    while (!q.stop) {
        if (q.tasks.empty()) {
            q.cv.wait(lock);
            continue;
        }
        // Copied, because the queue can change while the wait has released the lock.
        auto due = q.tasks.begin()->first;
        if (due > std::chrono::steady_clock::now()) {
            q.cv.wait_until(lock, due);
            continue;
        }
        auto fn = std::move(q.tasks.begin()->second);
        q.tasks.erase(q.tasks.begin());
        ++q.running;
        // Tasks run unlocked, so they can schedule more work or drop the last reference to the
        // bus, both of which lock this mutex.
        lock.unlock();
        fn();
        fn = nullptr; // what the task held goes here, on this thread, before the queue is touched
        lock.lock();
        --q.running;
        q.cv.notify_all();
    }
}

void SimBus::log(const std::string& event)
{
    // A mutex of its own lets code that already holds m_mutex write to the log, as peerWrite does.
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.push_back(event);
}

std::vector<std::string> SimBus::events() const
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    return m_log;
}

void SimBus::clearEvents()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.clear();
}

// Matches by prefix, so "write dropped" counts dropped writes whatever the reason, and an empty
// prefix counts every event.
int SimBus::count(const std::string& prefix) const
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    int n = 0;
    for (const auto& e : m_log)
        n += e.compare(0, prefix.size(), prefix) == 0;
    return n;
}
