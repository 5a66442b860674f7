#pragma once

#include "common/base/readwritelock.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

class Camera;

// One camera ever opened in this initialisation. Its address is the camera handle; it stays
// until the camera manager goes, so a closed camera's handle finds an entry with a null Camera.
struct CameraSyncEntry
{
    ReadWriteLock lock; // the camera lock
    Camera* camera = nullptr;
};

// The handle table. The map mutex is held only for lookups, never while a camera lock is awaited.
class CameraSync
{
public:
    CameraSync() = default;
    CameraSync(const CameraSync&) = delete;
    CameraSync& operator=(const CameraSync&) = delete;

    // A fresh entry for camera; its address is the new handle.
    void* addCamera(Camera* camera);
    CameraSyncEntry* findEntry(void* handle);
    // The handle's Camera with its lock held by guard in the guard's requested mode; null when
    // the table does not hold the handle (nothing locked) or the camera was closed (locked).
    Camera* lockCamera(void* handle, ReadWriteLockGuard& guard);
    // 0, or -4901 when the table does not hold the handle.
    int32_t removeCamera(void* handle);

private:
    std::mutex m_mutex;
    std::map<void*, std::unique_ptr<CameraSyncEntry>> m_entries;
};
