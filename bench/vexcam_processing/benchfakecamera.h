#pragma once

// A fake camera of the sensor opened by managers of the benchmark's own.
#include "core/main/tests/modules/fakecameraclass.h"
#include "main/camera.h"
#include "main/cameramanager.h"
#include "processing/processingmanager.h"

struct BenchFakeCamera
{
    BenchFakeCamera(const char* guid, const FakeSensor* sensor)
    {
        manager.loadCameras().addBuiltInLibrary(singleFakeCameraTable(guid, sensor));
        manager.scanCameras(nullptr);
        if (manager.openCamera(CameraGuid::fromText(guid), &handle) >= 0)
            camera = manager.cameraSync().findEntry(handle)->camera;
    }
    ~BenchFakeCamera()
    {
        if (camera)
            manager.closeCamera(handle);
    }
    BenchFakeCamera(const BenchFakeCamera&) = delete;
    BenchFakeCamera& operator=(const BenchFakeCamera&) = delete;

    ProcessingManager processing;
    CameraManager manager{&processing};
    void* handle = nullptr;
    // Null when the camera did not open.
    Camera* camera = nullptr;
};
