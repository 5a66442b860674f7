#include "main/cameramanager.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/ioctlgroup.h"
#include "common/utils/miscfunctions.h"
#include "main/camera.h"
#include "main/userimagemanager.h"
#include "processing/processingmanager.h"
#include "processing/processingqueue.h"

#include <atomic>

namespace {

std::atomic<CameraManager*> g_cameraManager{nullptr};

} // namespace

CameraManager::CameraManager(ProcessingManager* processingManager)
    : m_userImageManager(std::make_unique<UserImageManager>()), m_processingManager(processingManager)
{
    g_cameraManager.store(this, std::memory_order_release);
}

CameraManager::~CameraManager()
{
    m_loadCameras.exitLibraries();
    for (;;) {
        Camera* camera = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_managerMutex);
            for (const CameraListEntry& entry : m_cameras) {
                if (entry.camera) {
                    camera = entry.camera;
                    break;
                }
            }
        }
        if (!camera)
            break;
        closeListedCamera(camera);
    }
    m_loadCameras.unloadLibraries();
    m_userImageManager.reset();
    {
        std::lock_guard<std::mutex> lock(m_managerMutex);
        m_cameras.clear();
    }
    CameraManager* self = this;
    g_cameraManager.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CameraManager* CameraManager::current()
{
    return g_cameraManager.load(std::memory_order_acquire);
}

int32_t CameraManager::init(DeviceEventCallback callback, void* userData)
{
    int32_t result = m_loadCameras.loadAll();
    if (VEXCAM_CHECK(result)) {
        std::lock_guard<std::mutex> lock(m_classMutex);
        for (const auto& entry : m_loadCameras.classes()) {
            entry->cameraManager = this;
            result = entry->setEventCallback(entry->classIndex, &CameraManager::deviceEventCallback, entry.get());
            if (!VEXCAM_CHECK(result))
                break;
        }
    }
    if (result >= 0)
        result = scanCameras(nullptr);
    if (result >= 0) {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        m_callback = callback;
        m_userData = userData;
    }
    return result;
}

int32_t CameraManager::ioctl(uint32_t code)
{
    if (code != kServiceModeIoctl)
        return E_CAM_NANAGER_INVALID_IOCTL;
    m_serviceMode = 1;
    return E_OK;
}

int32_t CameraManager::findCameras(std::vector<CameraGuid>& list, const CameraGuid& mask)
{
    std::lock_guard<std::mutex> lock(m_managerMutex);
    for (const CameraListEntry& entry : m_cameras) {
        if (mask.empty() || matchGuidMask(entry.guid.bytes, mask.bytes))
            list.push_back(entry.guid);
    }
    return E_OK;
}

int32_t CameraManager::scanCameras(CameraClassEntry* classEntry)
{
    struct ScanSlot
    {
        CameraClassEntry* classEntry;
        ConnectedCameraList cameras;
        int32_t result = E_CAM_MANAGER_FIND_NOT_EXECUTED;
    };
    std::lock_guard<std::mutex> classLock(m_classMutex);
    std::vector<ScanSlot> slots;
    slots.reserve(m_loadCameras.classes().size());
    for (const auto& entry : m_loadCameras.classes()) {
        slots.push_back(ScanSlot{entry.get(), {}});
        ScanSlot& slot = slots.back();
        if (!classEntry || classEntry == entry.get()) {
            slot.result = entry->listConnectedCameras(entry->classIndex, &slot.cameras);
            VEXCAM_CHECK(slot.result);
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_managerMutex);
        markCamerasOfClass(classEntry);
        for (const ScanSlot& slot : slots) {
            if (slot.result < 0)
                continue;
            for (const ConnectedCameraEntry& camera : slot.cameras) {
                const CameraGuid guid = CameraGuid::fromField(camera.guid);
                if (CameraListEntry* entry = findCameraEntry(guid))
                    entry->seen = true;
                else
                    addCameraEntry(guid, slot.classEntry);
            }
        }
    }
    return removeVanished();
}

int32_t CameraManager::removeVanished()
{
    int32_t result = E_OK;
    std::unique_lock<std::mutex> lock(m_managerMutex);
    auto it = m_cameras.begin();
    while (it != m_cameras.end()) {
        if (it->seen) {
            ++it;
            continue;
        }
        if (Camera* camera = it->camera) {
            lock.unlock();
            result = closeListedCamera(camera);
            lock.lock();
        } else {
            m_cameras.erase(it);
        }
        // The list may have changed meanwhile: start again.
        it = m_cameras.begin();
    }
    return result;
}

void CameraManager::deviceEventCallback(const ConnectedCameraEntry* camera, int32_t classIndex, int32_t event,
                                        void* context)
{
    auto* classEntry = static_cast<CameraClassEntry*>(context);
    if (!camera || !classEntry || !classEntry->cameraManager)
        return;
    if (event == 0)
        classEntry->cameraManager->cameraRemoved(camera);
    else if (event == 1)
        classEntry->cameraManager->cameraArrived(camera, classEntry, classIndex);
}

int32_t CameraManager::cameraRemoved(const ConnectedCameraEntry* camera)
{
    const CameraGuid guid = CameraGuid::fromField(camera->guid);
    int32_t result = E_OK;
    {
        std::unique_lock<std::mutex> lock(m_managerMutex);
        CameraListEntry* entry = findCameraEntry(guid);
        if (entry && entry->camera) {
            Camera* open = entry->camera;
            lock.unlock();
            result = closeListedCamera(open);
            lock.lock();
        }
        removeCameraEntry(guid);
    }
    if (result >= 0)
        notifyApplication(guid, 0);
    return result;
}

int32_t CameraManager::cameraArrived(const ConnectedCameraEntry* camera, CameraClassEntry* classEntry,
                                     int32_t classIndex)
{
    CameraClassEntry* known = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_managerMutex);
        for (const auto& entry : m_loadCameras.classes()) {
            if (entry.get() == classEntry && entry->classIndex == classIndex)
                known = entry.get();
        }
    }
    // An event of a class this manager does not hold is dropped.
    if (!known)
        return E_OK;
    scanCameras(known);
    const CameraGuid guid = CameraGuid::fromField(camera->guid);
    bool listed = false;
    {
        std::lock_guard<std::mutex> lock(m_managerMutex);
        listed = findCameraEntry(guid) != nullptr;
    }
    if (listed)
        notifyApplication(guid, 1);
    return E_OK;
}

int32_t CameraManager::notifyApplication(const CameraGuid& guid, int32_t event)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    if (m_callback) {
        const CameraGuid copy = guid;
        m_callback(copy.bytes, event, m_userData);
    }
    return E_OK;
}

CameraListEntry* CameraManager::findCameraEntry(const CameraGuid& guid)
{
    for (CameraListEntry& entry : m_cameras) {
        if (entry.guid == guid)
            return &entry;
    }
    return nullptr;
}

CameraListEntry* CameraManager::findEntryByCamera(const Camera* camera)
{
    for (CameraListEntry& entry : m_cameras) {
        if (entry.camera == camera)
            return &entry;
    }
    return nullptr;
}

void CameraManager::addCameraEntry(const CameraGuid& guid, CameraClassEntry* classEntry)
{
    if (findCameraEntry(guid))
        return;
    CameraListEntry entry;
    entry.guid = guid;
    entry.classEntry = classEntry;
    m_cameras.push_back(entry);
}

void CameraManager::removeCameraEntry(const CameraGuid& guid)
{
    for (auto it = m_cameras.begin(); it != m_cameras.end(); ++it) {
        if (it->guid == guid) {
            m_cameras.erase(it);
            return;
        }
    }
}

void CameraManager::markCamerasOfClass(const CameraClassEntry* classEntry)
{
    for (CameraListEntry& entry : m_cameras)
        entry.seen = classEntry && entry.classEntry != classEntry;
}

int32_t CameraManager::closeListedCamera(Camera* camera)
{
    void* handle = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_managerMutex);
        if (!findEntryByCamera(camera))
            return E_OK;
        handle = camera->handle();
    }
    return closeCamera(handle);
}

int32_t CameraManager::openCamera(const CameraGuid& guid, void** handle)
{
    *handle = nullptr;
    std::unique_lock<std::mutex> lock(m_managerMutex);
    CameraListEntry* entry = findCameraEntry(guid);
    if (!entry)
        return E_CAM_MANAGER_CAMERA_NOT_FOUND;
    if (entry->camera)
        return E_CAM_MANAGER_CAMERA_ALREADY_OPEN;
    Camera* camera = nullptr;
    int32_t result = Camera::create(guid, entry->classEntry, &camera, handle, this, m_processingManager);
    if (result < 0) {
        *handle = nullptr;
        return result;
    }
    entry->camera = camera;
    lock.unlock();

    ReadWriteLockGuard cameraGuard(ReadWriteLock::Exclusive);
    m_cameraSync.lockCamera(*handle, cameraGuard);
    camera->registerClassGroups();
    if (m_serviceMode == 1) {
        const IoctlBuffers none{nullptr, 0, nullptr, nullptr};
        camera->ioctl(kServiceModeIoctl, none);
    }
    result = camera->open();

    lock.lock();
    cameraGuard.unlock();
    if (result >= 0) {
        m_processingManager->queue()->addCamera(*handle);
    } else {
        if (CameraListEntry* again = findCameraEntry(guid))
            again->camera = nullptr;
        delete camera;
        *handle = nullptr;
    }
    return result;
}

int32_t CameraManager::closeCamera(void* handle)
{
    std::lock_guard<std::mutex> closeLock(m_closeMutex);
    ReadWriteLockGuard cameraGuard(ReadWriteLock::Shared);
    Camera* camera = m_cameraSync.lockCamera(handle, cameraGuard);
    if (!camera)
        return E_CAM_MANAGER_CLOSE_CAMERA_HANDLE_NOT_FOUND;
    const int32_t result = camera->prepareClose();
    cameraGuard.unlock();
    cameraGuard.setRequestedMode(ReadWriteLock::Exclusive);
    m_cameraSync.lockCamera(handle, cameraGuard);
    std::lock_guard<std::mutex> lock(m_managerMutex);
    CameraListEntry* entry = findEntryByCamera(camera);
    if (!entry)
        return E_CAM_MANAGER_CLOSE_CAMERA_HANDLE_NOT_FOUND;
    camera->closeDevice();
    m_processingManager->queue()->removeCamera(handle);
    m_userImageManager->releaseCameraHandles(handle);
    entry->camera = nullptr;
    m_cameraSync.removeCamera(handle);
    cameraGuard.unlock();
    delete camera;
    return result;
}
