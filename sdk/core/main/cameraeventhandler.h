#pragma once

#include "cameraevent.h"
#include "common/base/eventflags.h"

#include <cstdint>
#include <mutex>

class ParameterBase;

// What the event handler needs of its camera: the parameter switch the device changed a value
// of, and the reload of shading data under the processing engine's lock.
class CameraEventOwner
{
public:
    virtual ParameterBase* eventParameters() = 0;
    virtual int32_t reloadShadingData(int32_t kind) = 0;

protected:
    ~CameraEventOwner() = default;
};

// Lets the SDK follow a camera's device events, then queues them for wait-for-event: four slots
// in arrival order; a fifth unread event drops the oldest.
class CameraEventHandler
{
public:
    enum FlagBit : uint32_t
    {
        EventAvailable = 1,
        Aborted = 2,
    };
    static constexpr int32_t kSlots = 4;

    CameraEventHandler() = default;
    CameraEventHandler(const CameraEventHandler&) = delete;
    CameraEventHandler& operator=(const CameraEventHandler&) = delete;

    void setOwner(CameraEventOwner* owner) { m_owner = owner; }
    // On the camera class's thread.
    int32_t onEvent(const CameraEvent& event);
    // timeoutMs 0 waits without limit.
    int32_t waitForEvent(CameraEvent* event, int32_t timeoutMs);
    int32_t abortWaiting();

private:
    int32_t follow(const CameraEvent& event);

    CameraEventOwner* m_owner = nullptr;
    std::mutex m_mutex;
    EventFlags m_flags;
    CameraEvent m_ring[kSlots] = {};
    int32_t m_readPosition = 0;
    int32_t m_writePosition = 0;
    int32_t m_freeSlots = kSlots;
    int32_t m_waiters = 0;
};
