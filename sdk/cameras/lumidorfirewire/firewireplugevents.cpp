/*
 * Passes the transport's plug notifications to registered handlers and, if one recognises the
 * camera, to the callback it supplies. The first registration starts the transport and the last
 * removal ends it. A separate guard marks the one camera being updated, whose notifications are
 * dropped.
 */
#include "firewireplugevents.h"

#include "cameras/common/cameraclasslog.h"
#include "common/base/errorcodes.h"
#include "firec.h"
#include "tkmutex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Describes at most one update for the whole process; guid has a meaning only while running is
// true.
struct UpdateGuard
{
    TKRecursiveMutex mutex;
    bool running = false;
    uint64_t guid = 0;
};

UpdateGuard& updateGuard()
{
    // Created on first use, so it is ready however early a caller comes in.
    static UpdateGuard guard;
    return guard;
}

// Two mutexes with a fixed order: lifecycle first, then mutex. Notifications take only the second
// one.
struct PlugRegistry
{
    TKRecursiveMutex lifecycle; // around the transport's start and end
    TKRecursiveMutex mutex;
    std::vector<FireWirePlugHandler> handlers;
    int32_t registrations = 0;
};

PlugRegistry& registry()
{
    static PlugRegistry r;
    return r;
}

// Unlocks on each way out of a scope, including the early error returns.
class Locked
{
public:
    explicit Locked(TKRecursiveMutex& m) : m_mutex(m) { m_mutex.lock(); }
    ~Locked() { m_mutex.unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    TKRecursiveMutex& m_mutex;
};

} // namespace

bool beginFireWireUpdate(uint64_t guid)
{
    UpdateGuard& g = updateGuard();
    Locked lock(g.mutex);
    // A second update is refused even for another camera, so the caller must not call
    // endFireWireUpdate after false: that would end the running one.
    if (g.running)
        return false;
    g.running = true;
    g.guid = guid;
    return true;
}

void endFireWireUpdate()
{
    UpdateGuard& g = updateGuard();
    Locked lock(g.mutex);
    g.running = false;
    g.guid = 0;
}

bool isFireWireUpdateRunning(uint64_t guid)
{
    UpdateGuard& g = updateGuard();
    Locked lock(g.mutex);
    return g.running && g.guid == guid;
}

// The transport starts and ends outside the registry mutex: its notification thread holds the
// transport's lock while it calls in here and takes the registry mutex.
int32_t registerPlugHandler(FireWirePlugHandler handler)
{
    PlugRegistry& r = registry();
    // Held to the end, so that a start and an end of the transport cannot overlap when threads
    // register and unregister together.
    Locked lifecycle(r.lifecycle);
    bool first = false;
    {
        Locked lock(r.mutex);
        // Null is exempt from the duplicate test: it may be registered repeatedly, keeps the
        // transport running and receives no events.
        if (handler && std::find(r.handlers.begin(), r.handlers.end(), handler) != r.handlers.end())
            return CLASS_FAIL(E_LUMIDOR_FIREWIRE_CALLBACK_REGISTER_TWICE);
        r.handlers.push_back(handler);
        // Compares the count before the increment, so just the step from 0 to 1 starts the
        // transport.
        first = r.registrations++ == 0;
    }
    if (first)
        FireC_Init(staticFireCamVCallback, nullptr);
    return E_OK;
}

int32_t unregisterPlugHandler(FireWirePlugHandler handler)
{
    PlugRegistry& r = registry();
    Locked lifecycle(r.lifecycle);
    bool last = false;
    {
        Locked lock(r.mutex);
        const auto it = std::find(r.handlers.begin(), r.handlers.end(), handler);
        if (handler && it == r.handlers.end())
            return CLASS_FAIL(E_LUMIDOR_FIREWIRE_CALLBACK_UNREGISTER_FAILS);
        if (it != r.handlers.end())
            r.handlers.erase(it);
        // The test for > 0 keeps the count from going negative; the step from 1 to 0 ends the
        // transport.
        last = r.registrations > 0 && --r.registrations == 0;
    }
    if (last)
        FireC_Exit();
    return E_OK;
}

int32_t plugHandlerCount()
{
    PlugRegistry& r = registry();
    Locked lock(r.mutex);
    return r.registrations;
}

int32_t callPlugHandlers(int32_t event, uint64_t guid, char* guidText, int32_t* classIndex,
                         ClassDeviceEventCallback* callback, void** userData)
{
    PlugRegistry& r = registry();
    // Held while the handlers run, so the list must not be changed from inside a handler: that
    // would invalidate this loop.
    Locked lock(r.mutex);
    int32_t result = E_LUMIDOR_FIREWIRE_GUID_NOT_FOUND;
    for (FireWirePlugHandler handler : r.handlers) {
        if (!handler)
            continue;
        result = handler(event, guid, guidText, classIndex, callback, userData);
        // The first handler to accept ends the search. Otherwise the last handler's code is
        // returned, or "not found" if none was called.
        if (result == E_OK)
            break;
    }
    return result;
}

void staticFireCamVCallback(unsigned status, void* userValue, unsigned, unsigned, uint64_t guid)
{
    std::printf("staticFireCamVCallback(status = %d)\n", static_cast<int>(status));
    std::fflush(stdout);
    const int32_t event = status == 2 ? FireWirePlugArrived : status == 3 ? FireWirePlugRemoved : FireWirePlugOther;
    // registerPlugHandler passes null to FireC_Init, so another value does not belong to this
    // registration.
    if (userValue) {
        CLASS_FAIL(E_LUMIDOR_FIREWIRE_WRONG_USER_VALUE);
        return;
    }
    if (isFireWireUpdateRunning(guid))
        return;
    ConnectedCameraEntry camera{};
    int32_t classIndex = -1;
    ClassDeviceEventCallback callback = nullptr;
    void* userData = nullptr;
    const int32_t result = callPlugHandlers(event, guid, camera.guid, &classIndex, &callback, &userData);
    // The registry mutex is free again here, so user code runs without it. Other status values
    // reach the handlers but not this callback.
    if (result == E_OK && callback && (status == 2 || status == 3))
        callback(&camera, classIndex, status == 2 ? 1 : 0, userData);
}
