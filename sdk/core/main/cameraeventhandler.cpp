#include "main/cameraeventhandler.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"

#include <cstdio>

int32_t CameraEventHandler::follow(const CameraEvent& event)
{
    switch (event.eventId) {
    case CameraEvent::ParameterChanged: {
        ParameterBase* parameters = m_owner->eventParameters();
        const auto id = static_cast<ParameterId>(event.data1);
        if (!parameters->hasParameter(id))
            return E_CAMERA_EVENT_UNKNOWN_PARAM_ID;
        int32_t type = 0, access = 0, firstIndex = 0, limit = 0, kind = 0;
        const int32_t spec =
            parameters->getParameterSpec(id, &type, &access, &firstIndex, &limit, &kind, nullptr, nullptr);
        if (spec < 0)
            return spec;
        // Only single writable numbers follow the device; anything else is queued untouched.
        if ((access != ParameterWrite && access != ParameterReadWrite) || firstIndex != 0 || limit != 1)
            return E_OK;
        if (type == ParameterTypeInt)
            return parameters->setIntParameter(id, &event.data2, 0, 1);
        if (type == ParameterTypeDouble) {
            const double value = event.doubleValue;
            return parameters->setDoubleParameter(id, &value, 0, 1);
        }
        return E_OK;
    }
    case CameraEvent::ShadingDataChanged:
        std::printf("%s shadingdata changed\n", event.data1 == 1 ? "white" : "black");
        return m_owner->reloadShadingData(event.data1);
    default:
        return E_CAMERA_EVENT_UNKNOWN_ID;
    }
}

int32_t CameraEventHandler::onEvent(const CameraEvent& event)
{
    const int32_t result = follow(event);
    if (!VEXCAM_CHECK(result))
        return result;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A full ring drops its oldest unread event, so the newest four leave in arrival order.
    if (m_freeSlots == 0)
        m_readPosition = (m_readPosition + 1) % kSlots;
    else
        --m_freeSlots;
    m_ring[m_writePosition] = event;
    m_writePosition = (m_writePosition + 1) % kSlots;
    m_flags.set(EventAvailable);
    return result;
}

int32_t CameraEventHandler::waitForEvent(CameraEvent* event, int32_t timeoutMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_waiters;
    }
    const uint32_t seen = m_flags.wait(EventAvailable | Aborted, EventFlags::WaitAny, timeoutMs);
    int32_t result = E_OK;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (seen == 0) {
        result = E_CAMERA_EVENT_WAIT_TIMEOUT;
    } else if (seen & Aborted) {
        result = E_CAMERA_EVENT_WAIT_ABORTED;
    } else if (m_freeSlots == kSlots) {
        result = E_CAMERA_EVENT_NO_EVENT;
    } else {
        *event = m_ring[m_readPosition];
        m_readPosition = (m_readPosition + 1) % kSlots;
        if (++m_freeSlots == kSlots)
            m_flags.mask(~static_cast<uint32_t>(EventAvailable));
    }
    --m_waiters;
    return result;
}

int32_t CameraEventHandler::abortWaiting()
{
    m_flags.set(Aborted);
    return E_OK;
}
