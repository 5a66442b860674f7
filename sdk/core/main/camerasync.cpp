#include "main/camerasync.h"

#include "common/base/errorcodes.h"

void* CameraSync::addCamera(Camera* camera)
{
    auto entry = std::make_unique<CameraSyncEntry>();
    entry->camera = camera;
    void* handle = entry.get();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.emplace(handle, std::move(entry));
    return handle;
}

CameraSyncEntry* CameraSync::findEntry(void* handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(handle);
    return it == m_entries.end() ? nullptr : it->second.get();
}

Camera* CameraSync::lockCamera(void* handle, ReadWriteLockGuard& guard)
{
    CameraSyncEntry* entry = findEntry(handle);
    if (!entry)
        return nullptr;
    guard.lock(entry->lock);
    return entry->camera;
}

int32_t CameraSync::removeCamera(void* handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(handle);
    if (it == m_entries.end())
        return E_CAMERA_SYNC_REMOVE_CAMERA_NOT_FOUND;
    it->second->camera = nullptr;
    return E_OK;
}
