#pragma once

#include "Vexcam.h"
#include "cameraguid.h"
#include "main/camerasync.h"
#include "main/loadcameras.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

class Camera;
class ProcessingManager;
class UserImageManager;

// One connected camera, in the order of first sight.
struct CameraListEntry
{
    CameraGuid guid;
    Camera* camera = nullptr; // while the camera is open
    CameraClassEntry* classEntry = nullptr;
    bool seen = true; // reported again by the current scan
};

// Everything that concerns the cameras as a whole: the camera classes, the list of connected
// cameras, the handle table and the application's device-event callback.
// Lock order where they nest: class mutex, close mutex, a camera lock, manager mutex; the
// callback mutex alone.
class CameraManager
{
public:
    explicit CameraManager(ProcessingManager* processingManager);
    ~CameraManager();
    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;

    // The manager of the initialised SDK, null before the first and after the last one.
    static CameraManager* current();

    // Loads the camera classes, registers the device-event callback, scans once and stores the
    // application's callback.
    int32_t init(DeviceEventCallback callback, void* userData);

    int32_t openCamera(const CameraGuid& guid, void** handle);
    int32_t closeCamera(void* handle);
    UserImageManager& userImageManager() { return *m_userImageManager; }

    // Identifiers of the listed cameras that the mask accepts (every one for an empty mask).
    int32_t findCameras(std::vector<CameraGuid>& list, const CameraGuid& mask);
    // Asks one class (or every class for null) for its cameras and drops the vanished ones.
    int32_t scanCameras(CameraClassEntry* classEntry);
    int32_t removeVanished();

    // Registered with every camera class; context is the class entry.
    static void deviceEventCallback(const ConnectedCameraEntry* camera, int32_t classIndex, int32_t event,
                                    void* context);
    int32_t cameraRemoved(const ConnectedCameraEntry* camera);
    int32_t cameraArrived(const ConnectedCameraEntry* camera, CameraClassEntry* classEntry, int32_t classIndex);
    int32_t notifyApplication(const CameraGuid& guid, int32_t event);

    // An Ioctl without a handle: the service-mode code sets the service-mode flag for every
    // camera opened afterwards; any other code is -1208.
    int32_t ioctl(uint32_t code);
    int32_t serviceMode() const { return m_serviceMode; }

    LoadCameras& loadCameras() { return m_loadCameras; }
    CameraSync& cameraSync() { return m_cameraSync; }
    ProcessingManager* processingManager() const { return m_processingManager; }

private:
    // Camera list primitives, called with the manager mutex held.
    CameraListEntry* findCameraEntry(const CameraGuid& guid);
    CameraListEntry* findEntryByCamera(const Camera* camera);
    void addCameraEntry(const CameraGuid& guid, CameraClassEntry* classEntry);
    void removeCameraEntry(const CameraGuid& guid);
    void markCamerasOfClass(const CameraClassEntry* classEntry);

    // Closes an open camera of the list by its handle.
    int32_t closeListedCamera(Camera* camera);

    std::mutex m_managerMutex;
    std::mutex m_classMutex;
    std::list<CameraListEntry> m_cameras;
    CameraSync m_cameraSync;
    LoadCameras m_loadCameras;
    std::unique_ptr<UserImageManager> m_userImageManager;
    ProcessingManager* m_processingManager; // not owned
    std::mutex m_callbackMutex;
    std::mutex m_closeMutex;
    DeviceEventCallback m_callback = nullptr;
    void* m_userData = nullptr;
    int32_t m_serviceMode = 0;
};
