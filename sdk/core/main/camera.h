#pragma once

#include "cameraguid.h"
#include "common/base/readwritelock.h"
#include "common/parameterif/parametergroupswitch.h"
#include "main/cameraeventhandler.h"
#include "main/cameraimagefifo.h"
#include "main/cameraimagethread.h"
#include "processing/processingparametervalues.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class AbstractCamera;
class CameraManager;
class ImageProcessingInterface;
class ProcessingManager;
class ResultImage;
struct CameraClassEntry;
struct IoctlBuffers;

// A background job of the processing pipeline that runs on one camera.
class BackgroundProcess;

// A camera's current or last background job; while it holds a job the camera's background mutex
// stays locked, so the job is neither replaced nor freed.
class BackgroundProcessRef
{
public:
    BackgroundProcessRef() = default;
    BackgroundProcessRef(BackgroundProcess* job, std::mutex* mutex) : m_job(job), m_mutex(mutex) {}
    BackgroundProcessRef(BackgroundProcessRef&& other) noexcept : m_job(other.m_job), m_mutex(other.m_mutex)
    {
        other.m_job = nullptr;
        other.m_mutex = nullptr;
    }
    BackgroundProcessRef(const BackgroundProcessRef&) = delete;
    BackgroundProcessRef& operator=(const BackgroundProcessRef&) = delete;
    ~BackgroundProcessRef()
    {
        if (m_job && m_mutex)
            m_mutex->unlock();
    }
    BackgroundProcess* job() const { return m_job; }

private:
    BackgroundProcess* m_job = nullptr;
    std::mutex* m_mutex = nullptr;
};

// The SDK's open camera: the class object's parameter groups behind one switch, the processing
// engine, the image thread, the result FIFO and the event queue.
class Camera : public ParameterGroupSwitch, public CameraEventOwner, public CameraImageSource
{
public:
    // Builds a Camera, registers its handle and has the class create its object.
    static int32_t create(const CameraGuid& guid, CameraClassEntry* classEntry, Camera** outCamera, void** outHandle,
                          CameraManager* cameraManager, ProcessingManager* processingManager);
    ~Camera() override;

    int32_t registerClassGroups();
    int32_t open();
    // mode 0 continuous, 1 single.
    int32_t startAcquisition(int32_t mode);
    // A non-negative reason stops normally; a negative one ends acquisition with that error.
    int32_t abortAcquisition(int32_t reason);
    int32_t ioctl(uint32_t code, const IoctlBuffers& buffers);
    int32_t prepareClose();
    int32_t closeDevice();
    int32_t copyProcessingParameters(int32_t kind);
    int32_t getReferenceData(int32_t kind, void* buffer, int32_t* length);
    int32_t setReferenceData(int32_t kind, int32_t mode, const void* buffer, int32_t length);
    int32_t getReferenceDataFromImage(ResultImage* image, void* buffer, int32_t* length);
    int32_t setBackgroundProcess(BackgroundProcess* job);
    BackgroundProcessRef getBackgroundProcessRef();
    BackgroundProcessRef getLastBackgroundProcessRef();

    // The callback given to the class object; context is the Camera's handle.
    static void onDeviceEvent(const CameraEvent* event, void* handle);

    // CameraImageSource
    int32_t fetchImage(InternImage** image) override;
    int32_t cancelFetch() override;
    int32_t queueRawImage(InternImage* image) override;
    int32_t handleFetchError(int32_t code) override;
    int32_t releaseRawImage(InternImage* image) override;

    // Each call through the switch holds the parameter mutex, since the processing thread writes
    // exposure time and gain while API threads read and write parameters.
    bool hasParameter(ParameterId id) override;
    int32_t getParameterSpec(ParameterId id, int32_t* outType, int32_t* outAccess, int32_t* outFirstIndex,
                             int32_t* outCount, int32_t* outKind, int32_t* values, int32_t* numValues) override;
    int32_t getIntParameter(ParameterId id, int32_t* values, int32_t start, int32_t count, int32_t query) override;
    int32_t setIntParameter(ParameterId id, const int32_t* values, int32_t start, int32_t count) override;
    int32_t getDoubleParameter(ParameterId id, double* values, int32_t start, int32_t count, int32_t query) override;
    int32_t setDoubleParameter(ParameterId id, const double* values, int32_t start, int32_t count) override;
    int32_t setStringParameter(ParameterId id, const char* text, int32_t start) override;
    int32_t getStringParameter(ParameterId id, char* buffer, int32_t length, int32_t start) override;

    // CameraEventOwner
    ParameterBase* eventParameters() override { return this; }
    int32_t reloadShadingData(int32_t kind) override;

    void* handle() const { return m_handle; }
    const CameraGuid& guid() const { return m_guid; }
    AbstractCamera* classObject() const { return m_classObject; }
    ImageProcessingInterface* adapter() const { return m_adapter.get(); }
    CameraImageFifo& imageFifo() { return *m_fifo; }
    CameraEventHandler& eventHandler() { return *m_events; }
    const ProcessingParameterValues& savedValues() const { return m_savedValues; }
    bool serviceMode() const { return isServiceMode(); }
    int32_t acquisitionMode() const { return m_acquisitionMode.load(); }

private:
    Camera(CameraManager* cameraManager, ProcessingManager* processingManager);

    CameraGuid m_guid{};
    void* m_handle = nullptr;
    AbstractCamera* m_classObject = nullptr;
    CameraManager* m_cameraManager;
    ProcessingManager* m_processingManager;
    std::unique_ptr<ImageProcessingInterface> m_adapter;
    ProcessingParameterValues m_savedValues;
    std::atomic<int32_t> m_acquisitionMode{-1};
    std::atomic<int32_t> m_remainingImages{0};
    std::mutex m_backgroundMutex;
    // Recursive: a parameter call may reach the camera's own parameters again.
    std::recursive_mutex m_parameterMutex;
    BackgroundProcess* m_currentJob = nullptr;
    BackgroundProcess* m_lastJob = nullptr;
    std::unique_ptr<CameraEventHandler> m_events;
    std::unique_ptr<CameraImageFifo> m_fifo;
    std::unique_ptr<CameraImageThread> m_imageThread;
};

// The Camera of a handle with its lock held by guard in the guard's requested mode; null when
// the SDK is not initialised or the camera is closed.
Camera* getCameraAndLock(void* handle, ReadWriteLockGuard& guard);
