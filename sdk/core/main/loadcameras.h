#pragma once

#include "cameraclasstable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CameraManager;
class TrustedModule;

// One camera class of a loaded library; the camera manager reaches the class only through it.
struct CameraClassEntry
{
    void* module = nullptr; // null for a built-in class
    GetCameraClassNameFunction getCameraClassName = nullptr;
    ListConnectedCamerasFunction listConnectedCameras = nullptr;
    CreateCameraClassInstanceFunction createCameraClassInstance = nullptr;
    SetEventCallbackFunction setEventCallback = nullptr;
    int32_t classIndex = 0;                 // within its library
    CameraManager* cameraManager = nullptr; // set when the manager registers its event callback
};

// One loaded camera-class library.
struct CameraLibraryRecord
{
    void* module = nullptr;                 // null for a built-in library
    const CameraClassTable* table = nullptr; // null for a module
    char path[128] = {};                    // module path, at most 127 characters
    int32_t index = 0;                      // libraries loaded before it
};

// The camera-class libraries of one camera manager: the built-in ones in their fixed order, then
// the modules of the cameras folder. Modules come only from that folder (beside libVexcam, or the
// absolute folder VEXCAM_CAMERAS_DIR names), never from the working directory, and only regular
// files that belong to this user or root and that neither group nor others may write.
class LoadCameras
{
public:
    static constexpr const char* kCamerasDirVariable = "VEXCAM_CAMERAS_DIR";

    LoadCameras() = default;
    ~LoadCameras();
    LoadCameras(const LoadCameras&) = delete;
    LoadCameras& operator=(const LoadCameras&) = delete;

    // Built-in libraries, then modules; the result is that of finding the cameras folder.
    int32_t loadAll();
    int32_t addBuiltInLibrary(const CameraClassTable* table);
    // 0 and the absolute folder, or -1110 when the library's own path is unknown.
    static int32_t findCamerasFolder(std::string& folder);
    int32_t loadModules();
    // Loads a module that passed its check (path: as the folder listing named it).
    int32_t loadModule(TrustedModule& file, const std::string& path);

    // Shutting down runs in two passes around the closing of the open cameras: first every
    // library's exit function in load order, then the unloading.
    void exitLibraries();
    void unloadLibraries();

    const std::vector<std::unique_ptr<CameraClassEntry>>& classes() const { return m_classes; }
    const std::vector<CameraLibraryRecord>& libraries() const { return m_libraries; }

private:
    int32_t addBuiltInClass(const CameraClassTable* table, int32_t classIndex,
                            std::vector<std::unique_ptr<CameraClassEntry>>& added);
    int32_t addModuleClass(void* module, int32_t classIndex,
                           std::vector<std::unique_ptr<CameraClassEntry>>& added);
    void appendLibrary(void* module, const CameraClassTable* table, const std::string& path);

    std::vector<CameraLibraryRecord> m_libraries;
    std::vector<std::unique_ptr<CameraClassEntry>> m_classes;
};
