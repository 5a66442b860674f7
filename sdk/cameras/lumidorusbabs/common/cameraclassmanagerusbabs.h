#pragma once

#include "cameras/common/cameraguid.h"
#include "cameras/common/connectedcamera.h"
#include "tkcriticalsection.h"
#include "tkflag.h"
#include "tkmutex.h"
#include "tkthread.h"

#include <cstdint>
#include <memory>

class AbstractCamera;
class PollThread;
class VexcamLogger;
struct UsbAbsModelRecord;

// One model of the module: one camera class.
struct UsbAbsModelSlot
{
    uint32_t classIndex;
    const UsbAbsModelRecord* model;
    ClassDeviceEventCallback callback;
    void* context;
};

// The camera-class module of the older USB 2.0 cameras: the registered models, the poll thread
// that lists their cameras, and the manager thread that hands plug and pull events to the SDK.
// The poll thread waits until the manager thread has taken an event over, but not while the SDK's
// callback runs; that callback must not stop the library.
class CameraClassManagerUsbAbs : public TKThread
{
public:
    static constexpr int32_t kMaxModels = 8;
    static constexpr int32_t kMaxCamerasPerModel = 16;

    CameraClassManagerUsbAbs();
    ~CameraClassManagerUsbAbs() override;

    // The process-wide manager, created on first use.
    static CameraClassManagerUsbAbs& instance();

    // Takes the next free slot; beyond 8 models nothing happens (still 0, index unwritten).
    int32_t registerModel(const UsbAbsModelRecord* model, int32_t* index);

    int32_t initCameraClassLibrary(VexcamLogger* logger);
    int32_t exitCameraClassLibrary();
    int32_t getNumCameraClasses() const;
    const char* getCameraClassName(int32_t index) const;
    int32_t listConnectedCameras(int32_t index, ConnectedCameraList* list);
    AbstractCamera* createCamera(const char* guid, uint64_t handle);
    int32_t setEventCallback(int32_t index, ClassDeviceEventCallback callback, void* context);

    // The slot whose model name is the GUID's model part exactly, or -143004.
    int32_t findModelIndex(const char* guid) const;
    int32_t listModelCameras(int32_t index, bool rescan, CameraGuidList& list);
    // Every model's cameras, the bus rescanned once for the first.
    int32_t listAllCameras(CameraGuidList& list);

    // The poll thread's report of one change: handed to the manager thread, and waited for until
    // that thread has taken it over; dropped at once while the manager thread is not running.
    static void onDeviceChange(const ConnectedCameraEntry* camera, int32_t classIndex, int32_t event,
                               void* context);

    int run() override;

protected:
    enum EventBit : uint32_t { StopBit = 1, ArrivedBit = 2, RemovedBit = 4 };

    // The manager thread's requests and its acknowledgements of them.
    TKFlag m_requestFlags;
    TKFlag m_ackFlags;

private:
    static int32_t pollCameras(int32_t classIndex, ConnectedCameraList* list);
    void postDeviceEvent(const char* guid, int32_t event);
    void stopThread();
    bool threadActive() const;

    UsbAbsModelSlot m_slots[kMaxModels] = {};
    uint32_t m_modelCount = 0;
    std::unique_ptr<PollThread> m_pollThread;
    TKMutex m_stateMutex;
    CameraGuid m_pendingGuid = {};
};

// The services the camera classes and the firmware path use.
int32_t registerUsbAbsModel(const UsbAbsModelRecord* model, int32_t* index);
int32_t listAllCameras(CameraGuidList& list);
