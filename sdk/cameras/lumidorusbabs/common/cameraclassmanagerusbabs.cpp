#include "cameraclassmanagerusbabs.h"

#include "cameraclassusbabsbase.h"
#include "cameras/common/builtincameraclasses.h"
#include "cameras/common/cameraclasslog.h"
#include "cameras/common/cameraclassversion.h"
#include "cameras/common/pollthread.h"
#include "common/base/errorcodes.h"
#include "dynapi.h"
#include "tkbase.h"
#include "usb_api_static.h"
#include "usbabsmodeltable.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kStopWaitMs = 5000;

} // namespace

CameraClassManagerUsbAbs::CameraClassManagerUsbAbs() = default;

CameraClassManagerUsbAbs::~CameraClassManagerUsbAbs()
{
    m_pollThread.reset();
    stopThread();
}

CameraClassManagerUsbAbs& CameraClassManagerUsbAbs::instance()
{
    static CameraClassManagerUsbAbs manager;
    return manager;
}

int32_t CameraClassManagerUsbAbs::registerModel(const UsbAbsModelRecord* model, int32_t* index)
{
    if (m_modelCount >= kMaxModels)
        return 0;
    m_slots[m_modelCount] = {m_modelCount, model, nullptr, nullptr};
    if (index)
        *index = static_cast<int32_t>(m_modelCount);
    ++m_modelCount;
    return 0;
}

int32_t CameraClassManagerUsbAbs::getNumCameraClasses() const
{
    return static_cast<int32_t>(m_modelCount);
}

const char* CameraClassManagerUsbAbs::getCameraClassName(int32_t index) const
{
    if (index < 0 || static_cast<uint32_t>(index) >= m_modelCount)
        return nullptr;
    return m_slots[index].model->modelName;
}

int32_t CameraClassManagerUsbAbs::findModelIndex(const char* guid) const
{
    char model[64] = {};
    getModelFromGuid(guid, model, sizeof model);
    for (uint32_t i = 0; i < m_modelCount; ++i) {
        if (m_slots[i].model && std::strcmp(m_slots[i].model->modelName, model) == 0)
            return static_cast<int32_t>(i);
    }
    return CLASS_FAIL(E_USB_ABS_CLASS_MANAGER_CAMERA_NAME_NOT_FOUND);
}

int32_t CameraClassManagerUsbAbs::listModelCameras(int32_t index, bool rescan, CameraGuidList& list)
{
    TKCriticalSectionAutoBlock listed(&usbAbsListLock());
    if (index < 0 || index >= kMaxModels)
        return CLASS_FAIL(E_USB_ABS_CLASS_MANAGER_INVALID_INDEX);
    const UsbAbsModelRecord* model = m_slots[index].model;
    if (!model)
        return CLASS_FAIL(E_USB_ABS_CLASS_MANAGER_NO_CLASS_REGISTERED);
    char ids[kMaxCamerasPerModel][kUsbAbsIdTextSize] = {};
    int32_t count = kMaxCamerasPerModel;
    const int32_t result = ::listModelCameras(ids, &count, rescan ? 1 : 0, model->modelCode);
    if (result != 0)
        return result;
    for (int32_t i = 0; i < count; ++i) {
        char text[CameraGuid::kSize];
        std::snprintf(text, sizeof text, "Lumidor::%.31s::%.31s", model->modelName, ids[i]);
        list.push_back(CameraGuid::fromText(text));
    }
    return 0;
}

int32_t CameraClassManagerUsbAbs::listAllCameras(CameraGuidList& list)
{
    for (uint32_t i = 0; i < m_modelCount; ++i) {
        const int32_t result = listModelCameras(static_cast<int32_t>(i), i == 0, list);
        if (result != 0)
            return result;
    }
    return 0;
}

int32_t CameraClassManagerUsbAbs::pollCameras(int32_t, ConnectedCameraList* list)
{
    CameraGuidList guids;
    const int32_t result = instance().listAllCameras(guids);
    for (const CameraGuid& guid : guids) {
        ConnectedCameraEntry entry;
        std::memcpy(entry.guid, guid.bytes, sizeof entry.guid);
        list->push_back(entry);
    }
    return result;
}

int32_t CameraClassManagerUsbAbs::initCameraClassLibrary(VexcamLogger* logger)
{
    setCameraClassErrorLogger(logger);
    // A half-bound module is never used: the line offers no class then.
    int32_t result = bindOptiluxModules(nullptr);
    if (result != 0)
        return result;
    {
        TKCriticalSectionAutoBlock listed(&usbAbsListLock());
        result = initCameraList();
    }
    if (result != 0)
        return result;
    m_stateMutex.lock();
    m_requestFlags.clear(0);
    m_ackFlags.clear(0);
    start();
    m_stateMutex.unlock();
    m_pollThread = std::make_unique<PollThread>(&CameraClassManagerUsbAbs::pollCameras);
    m_pollThread->setEventCallback(&CameraClassManagerUsbAbs::onDeviceChange, this);
    result = m_pollThread->startPolling();
    return result >= 0 ? 0 : CLASS_FAIL(result);
}

int32_t CameraClassManagerUsbAbs::exitCameraClassLibrary()
{
    if (m_pollThread) {
        m_pollThread->stop();
        m_pollThread.reset();
    }
    {
        TKCriticalSectionAutoBlock listed(&usbAbsListLock());
        exitCameraList();
    }
    stopThread();
    return 0;
}

int32_t CameraClassManagerUsbAbs::listConnectedCameras(int32_t index, ConnectedCameraList* list)
{
    if (!list)
        return CLASS_FAIL(E_GENERAL_POINTER_ZERO);
    CameraGuidList guids;
    const int32_t result = listModelCameras(index, false, guids);
    if (result != 0)
        return result;
    for (const CameraGuid& guid : guids) {
        ConnectedCameraEntry entry;
        std::memcpy(entry.guid, guid.bytes, sizeof entry.guid);
        list->push_back(entry);
    }
    return 0;
}

AbstractCamera* CameraClassManagerUsbAbs::createCamera(const char* guid, uint64_t handle)
{
    const int32_t index = guid ? findModelIndex(guid) : -1;
    CameraClassUsbAbsBase* camera =
        index < 0 ? nullptr : new (std::nothrow) CameraClassUsbAbsBase(handle, guid, m_slots[index].model);
    if (!camera) {
        CLASS_FAIL(E_USB_ABS_CLASS_MANAGER_NO_INSTANCE);
        return nullptr;
    }
    char serial[CameraGuid::kSize] = {};
    char model[CameraGuid::kSize] = {};
    getSerialFromGuid(guid, serial, sizeof serial);
    getModelFromGuid(guid, model, sizeof model);
    if (!CLASS_CHECK(camera->setCameraString(CameraStringProductName, model)) ||
        !CLASS_CHECK(camera->setCameraString(CameraStringSerialNumber, serial))) {
        camera->release();
        return nullptr;
    }
    return camera;
}

int32_t CameraClassManagerUsbAbs::setEventCallback(int32_t index, ClassDeviceEventCallback callback,
                                                   void* context)
{
    if (index < 0 || index >= kMaxModels)
        return CLASS_FAIL(E_USB_ABS_CLASS_MANAGER_INVALID_INDEX);
    if (static_cast<uint32_t>(index) >= m_modelCount || !m_slots[index].model)
        return CLASS_FAIL(E_USB_ABS_CLASS_MANAGER_NO_CLASS_REGISTERED);
    m_slots[index].callback = callback;
    m_slots[index].context = context;
    return 0;
}

bool CameraClassManagerUsbAbs::threadActive() const
{
    const int status = getStatus();
    return status == Starting || status == Running;
}

void CameraClassManagerUsbAbs::onDeviceChange(const ConnectedCameraEntry* camera, int32_t, int32_t event,
                                              void* context)
{
    static_cast<CameraClassManagerUsbAbs*>(context)->postDeviceEvent(camera->guid, event);
}

// One event at a time: the poll thread waits until the manager thread has taken it over.
void CameraClassManagerUsbAbs::postDeviceEvent(const char* guid, int32_t event)
{
    m_stateMutex.lock();
    if (threadActive()) {
        m_pendingGuid = CameraGuid::fromField(guid);
        const uint32_t bit = event == 1 ? ArrivedBit : RemovedBit;
        m_requestFlags.set(bit);
        uint32_t seen = 0;
        m_ackFlags.wait(bit, TKFlag::ClearOnMatch, &seen);
    }
    m_stateMutex.unlock();
}

int CameraClassManagerUsbAbs::run()
{
    uint32_t bits = 0;
    m_requestFlags.wait(StopBit | ArrivedBit | RemovedBit, TKFlag::Any | TKFlag::ClearOnMatch, &bits);
    if (bits & StopBit) {
        setStopped();
        m_requestFlags.set(StopBit);
        m_ackFlags.set(StopBit);
        return 0;
    }
    const uint32_t received = bits & (ArrivedBit | RemovedBit);
    if (received == (ArrivedBit | RemovedBit)) {
        CLASS_FAIL(E_USB_ABS_CLASS_MANAGER_EVENT_MISMATCH);
        m_ackFlags.set(received);
        return 0;
    }
    const CameraGuid guid = m_pendingGuid;
    const int32_t index = findModelIndex(guid.bytes);
    // Frees the poll thread before the SDK's callback runs.
    m_ackFlags.set(received);
    if (index >= 0 && m_slots[index].callback) {
        ConnectedCameraEntry entry;
        std::memcpy(entry.guid, guid.bytes, sizeof entry.guid);
        m_slots[index].callback(&entry, static_cast<int32_t>(m_slots[index].classIndex),
                                received == ArrivedBit ? 1 : 0, m_slots[index].context);
    }
    return 0;
}

void CameraClassManagerUsbAbs::stopThread()
{
    m_stateMutex.lock();
    if (threadActive()) {
        m_requestFlags.set(StopBit);
        uint32_t seen = 0;
        m_ackFlags.wait(StopBit, TKFlag::ClearOnMatch, &seen);
        stopAndWait(nullptr, kStopWaitMs);
        // The thread has set itself stopping; a restart needs it idle.
        for (uint32_t waited = 0; getStatus() != Idle && waited < kStopWaitMs; ++waited)
            sleepMs(1);
    }
    m_stateMutex.unlock();
}

int32_t registerUsbAbsModel(const UsbAbsModelRecord* model, int32_t* index)
{
    return CameraClassManagerUsbAbs::instance().registerModel(model, index);
}

int32_t listAllCameras(CameraGuidList& list)
{
    return CameraClassManagerUsbAbs::instance().listAllCameras(list);
}

namespace {

int32_t initLibrary(VexcamLogger* logger)
{
    return CameraClassManagerUsbAbs::instance().initCameraClassLibrary(logger);
}

int32_t exitLibrary()
{
    return CameraClassManagerUsbAbs::instance().exitCameraClassLibrary();
}

int32_t numClasses()
{
    return CameraClassManagerUsbAbs::instance().getNumCameraClasses();
}

const char* className(int32_t index)
{
    return CameraClassManagerUsbAbs::instance().getCameraClassName(index);
}

int32_t listConnected(int32_t index, ConnectedCameraList* list)
{
    return CameraClassManagerUsbAbs::instance().listConnectedCameras(index, list);
}

AbstractCamera* createInstance(const char* guid, uint64_t handle)
{
    return CameraClassManagerUsbAbs::instance().createCamera(guid, handle);
}

int32_t eventCallback(int32_t index, ClassDeviceEventCallback callback, void* context)
{
    return CameraClassManagerUsbAbs::instance().setEventCallback(index, callback, context);
}

const CameraClassTable kTable = {getCameraClassVersion, initLibrary, exitLibrary, numClasses,
                                 className, listConnected, createInstance, eventCallback};

// The older USB 2.0 line fills the second built-in slot.
[[maybe_unused]] const bool g_registered = registerBuiltInCameraClassTable(1, &kTable);

} // namespace
