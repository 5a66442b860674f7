#include "cimdevicehandler.h"

#include "cameras/common/cameraclasslog.h"
#include "cameras/common/pollthread.h"
#include "common/base/errorcodes.h"
#include "uusbcamera.h"

#include <cstring>

namespace {

std::atomic<CimDeviceHandler*> g_handler{nullptr};

void appendEntries(const CameraGuidList& guids, ConnectedCameraList& list)
{
    for (const CameraGuid& guid : guids) {
        ConnectedCameraEntry entry{};
        std::memcpy(entry.guid, guid.bytes, sizeof entry.guid);
        list.push_back(entry);
    }
}

} // namespace

CimDeviceHandler::CimDeviceHandler()
{
    g_handler = this;
}

CimDeviceHandler::~CimDeviceHandler()
{
    // The poll thread's list function takes the lock: stop it before taking it.
    if (m_poll)
        m_poll->stop();
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_poll.reset();
    for (auto& handler : m_handlers)
        handler.reset();
    m_count = 0;
    if (m_lister)
        m_lister->release();
    m_lister = nullptr;
    CimDeviceHandler* self = this;
    g_handler.compare_exchange_strong(self, nullptr);
}

CimDeviceHandler* CimDeviceHandler::instance()
{
    return g_handler;
}

int32_t CimDeviceHandler::createDeviceLister()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_lister)
        m_lister = UUsbCamera::create(0, 0, 0);
    return m_lister ? E_OK : E_GENERAL_OUT_OF_MEMORY;
}

int32_t CimDeviceHandler::addAddonHandler(const CimDeviceDescription& description, int32_t* handle,
                                          int32_t handlerId)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const uint32_t index = m_count;
    if (index >= kMaxHandlers) {
        delete description.mapper;
        return E_CIM_DEVICE_HANDLER_LIST_FULL;
    }
    m_handlers[index] = std::make_unique<CimAddonHandler>(&description, 1, handlerId);
    m_count = index + 1;
    if (handle)
        *handle = int32_t(index);
    return E_OK;
}

int32_t CimDeviceHandler::checkHandle(int32_t handle)
{
    if (handle < 0 || uint32_t(handle) >= kMaxHandlers || uint32_t(handle) >= m_count)
        return E_CIM_DEVICE_HANDLER_INVALID_HANDLE;
    return m_handlers[handle] ? E_OK : E_CIM_DEVICE_HANDLER_NO_HANDLER;
}

int32_t CimDeviceHandler::setAddonEventCallback(int32_t handle, CimAddonEventCallback callback, void* userData)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const int32_t result = checkHandle(handle);
    return result < 0 ? result : m_handlers[handle]->setEventCallback(callback, userData);
}

int32_t CimDeviceHandler::listHandlerDevices(int32_t handle, CameraGuidList& list)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const int32_t result = checkHandle(handle);
    return result < 0 ? result : m_handlers[handle]->listDevices(list);
}

int32_t CimDeviceHandler::listHandlerCameras(int32_t handle, ConnectedCameraList& list)
{
    CameraGuidList guids;
    const int32_t result = listHandlerDevices(handle, guids);
    appendEntries(guids, list);
    return result;
}

int32_t CimDeviceHandler::listAllDevices(CameraGuidList& list)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (uint32_t i = 0; i < m_count; ++i) {
        const int32_t result = m_handlers[i]->listDevices(list);
        if (!CLASS_CHECK(result))
            return result;
    }
    return E_OK;
}

int32_t CimDeviceHandler::refreshDevices()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_lister)
        return E_GENERAL_POINTER_ZERO;
    UUsbCameraRecord records[kMaxDevices];
    int32_t count = kMaxDevices;
    const int32_t result = m_lister->listCameras(records, count);
    if (!CLASS_CHECK(result))
        return result;
    for (uint32_t i = 0; i < m_count; ++i)
        m_handlers[i]->clearDevices();
    for (int32_t d = 0; d < count && d < kMaxDevices; ++d) {
        for (uint32_t i = 0; i < m_count; ++i)
            m_handlers[i]->offerDevice(records[d]);
    }
    return result;
}

int32_t CimDeviceHandler::startPolling()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_poll)
        return E_OK;
    m_poll = std::make_unique<PollThread>(&CimDeviceHandler::pollDevices);
    int32_t result = m_poll->setEventCallback(&CimDeviceHandler::onDeviceEvent, this);
    if (CLASS_CHECK(result))
        result = m_poll->startPolling();
    CLASS_CHECK(result);
    return result;
}

int32_t CimDeviceHandler::pollDevices(int32_t, ConnectedCameraList* list)
{
    CimDeviceHandler* handler = g_handler;
    if (!handler || !list)
        return E_GENERAL_POINTER_ZERO;
    int32_t result = handler->refreshDevices();
    if (!CLASS_CHECK(result))
        return result;
    CameraGuidList guids;
    result = handler->listAllDevices(guids);
    appendEntries(guids, *list);
    return result;
}

void CimDeviceHandler::onDeviceEvent(const ConnectedCameraEntry* camera, int32_t, int32_t event, void* context)
{
    auto* handler = static_cast<CimDeviceHandler*>(context);
    if (!handler || !camera)
        return;
    char className[65] = {};
    char model[65] = {};
    char guid[CameraGuid::kSize + 1] = {};
    std::memcpy(guid, camera->guid, CameraGuid::kSize);
    if (!CLASS_CHECK(getClassNameFromGuid(guid, className, sizeof className))
        || !CLASS_CHECK(getModelFromGuid(guid, model, sizeof model)))
        return;
    const uint32_t count = handler->m_count;
    for (uint32_t i = 0; i < count; ++i) {
        if (handler->m_handlers[i]->handleEvent(camera, className, model, event) >= 0)
            return;
    }
}
