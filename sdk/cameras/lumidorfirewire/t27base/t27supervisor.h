#pragma once

// The FireWire camera-class library: the process-wide supervisor that knows which 1394 GUIDs
// belong to the R27 (index 0) and T27 (index 1) classes, identifies connected cameras from
// their identification record and scan calibration, keeps per class the identified cameras
// and those in boot-loader mode (each brought into application mode on an updater thread),
// creates the camera objects and turns plug notifications into the SDK's events.
#include "cameras/common/connectedcamera.h"
#include "cameras/common/cameraclasstable.h"
#include "t27base.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

class AbstractCamera;

// One camera subtype of a class.
struct T27Subtype
{
    const char* vendor;
    const char* model;
    uint8_t codeA;
    uint8_t codeB;
    uint8_t codeC;
    int32_t kind; // 3 loader mode; 1, 4 codes only; 5, 6, 7 need scan grids calibrated
    int32_t featureFlag;
    int32_t modeKind;
};

using T27Factory = T27base* (*)(uint64_t handle, const char* guidText, const T27base::ClassRecord& record);

struct T27ClassDescriptor
{
    const char* name;
    uint64_t mask;
    uint64_t value;
    const T27Subtype* subtypes;
    int32_t subtypeCount;
    T27Factory factory;
};

class T27CamInfo
{
public:
    struct Camera
    {
        uint64_t guid;
        char guidText[128];
        int32_t subtype;
    };

    T27CamInfo(const T27ClassDescriptor& descriptor, int32_t index) : descriptor(descriptor), index(index) {}

    bool belongs(uint64_t guid) const { return (guid & descriptor.mask) == descriptor.value; }
    T27base::ClassRecord classRecord(const Camera& camera) const;

    const T27ClassDescriptor& descriptor;
    const int32_t index;
    std::recursive_mutex connectedMutex;
    std::recursive_mutex loaderMutex;
    std::recursive_mutex callbackMutex;
    std::list<Camera> connected;
    std::list<Camera> loader;
    ClassDeviceEventCallback callback = nullptr;
    void* userData = nullptr;
    // The camera whose identification last ended a listing and why, so each listing that meets
    // the same failure does not log it again.
    uint64_t failedGuid = 0;
    int32_t failedResult = 0;
};

class T27BaseSv
{
public:
    static constexpr int32_t kClassCount = 2;

    static T27BaseSv& instance();

    int32_t init();
    // Asks running updaters to stop and waits until they have ended; no new one starts.
    void stopUpdaters();
    // Stops the updaters, then empties the class records.
    int32_t clear();
    const char* className(int32_t index) const;
    int32_t listCameras(int32_t index, ConnectedCameraList* list);
    AbstractCamera* createInstance(const char* guidText, uint64_t handle);
    int32_t setEventCallback(int32_t index, ClassDeviceEventCallback callback, void* userData);
    int32_t onPlugEvent(int32_t event, uint64_t guid, char* guidText, int32_t* classIndex,
                        ClassDeviceEventCallback* callback, void** userData);
    // Identifies the camera of guid for the class: 0 and its GUID text, -120716 for a camera in
    // loader mode (which joins the loader list and gets an updater).
    int32_t identify(T27CamInfo& info, uint64_t guid, char* guidText);
    // Logs a failed identification that ends a listing, naming the camera; once while it repeats.
    void reportFailedIdentification(T27CamInfo& info, uint64_t guid, int32_t result);
    T27CamInfo* classInfo(int32_t index) const;

    // For the updater threads.
    bool stopRequested() const { return m_stopUpdaters.load(); }
    const std::atomic<bool>& stopRequest() const { return m_stopUpdaters; }
    void updaterEnded() { --m_updaters; }
    int32_t updaterCount() const { return m_updaters.load(); }

private:
    int32_t readCameraRecords(uint64_t guid, uint8_t* identification, uint8_t* calibration);
    int32_t readLoaderRecords(uint64_t guid);
    int32_t makeGuid(const T27CamInfo& info, const uint8_t* identification, const uint8_t* calibration,
                     char* guidText, int32_t* subtype) const;
    int32_t makeLoaderGuid(const T27CamInfo& info, uint64_t guid, char* guidText, int32_t* subtype) const;
    int32_t addLoaderCamera(T27CamInfo& info, uint64_t guid, const char* guidText, int32_t subtype);
    int32_t arrival(T27CamInfo& info, uint64_t guid, char* guidText);
    int32_t removal(T27CamInfo& info, uint64_t guid, char* guidText);
    int32_t toLoaderList(T27CamInfo& info, uint64_t guid, char* guidText);
    int32_t fromLoaderList(T27CamInfo& info, uint64_t guid, char* guidText);

    T27CamInfo* m_classes[kClassCount] = {};
    std::atomic<bool> m_stopUpdaters{false};
    std::atomic<int32_t> m_updaters{0};
};

// The library's entry table (built-in slot 0).
const CameraClassTable& t27CameraClassTable();
