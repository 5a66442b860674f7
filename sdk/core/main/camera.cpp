#include "main/camera.h"

#include "Vexcam.h"
#include "abstractcamera.h"
#include "api/memorystatus.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "common/utils/ioctlgroup.h"
#include "common/utils/miscfunctions.h"
#include "main/cameramanager.h"
#include "processing/backgroundprocess.h"
#include "processing/imageprocessinginterface.h"
#include "processing/processingmanager.h"
#include "processing/processingqueue.h"

#include <new>

namespace {

constexpr uint64_t kStartMemoryMB = 500;
constexpr uint64_t kRunningMemoryMB = 300;

} // namespace

Camera* getCameraAndLock(void* handle, ReadWriteLockGuard& guard)
{
    CameraManager* manager = CameraManager::current();
    return manager ? manager->cameraSync().lockCamera(handle, guard) : nullptr;
}

Camera::Camera(CameraManager* cameraManager, ProcessingManager* processingManager)
    : m_cameraManager(cameraManager),
      m_processingManager(processingManager),
      m_events(std::make_unique<CameraEventHandler>()),
      m_fifo(std::make_unique<CameraImageFifo>())
{
    m_events->setOwner(this);
    // Last: the thread may only meet a fully built Camera.
    m_imageThread = std::make_unique<CameraImageThread>(this);
}

int32_t Camera::create(const CameraGuid& guid, CameraClassEntry* classEntry, Camera** outCamera, void** outHandle,
                       CameraManager* cameraManager, ProcessingManager* processingManager)
{
    *outCamera = nullptr;
    Camera* camera = nullptr;
    try {
        camera = new Camera(cameraManager, processingManager);
    } catch (const std::bad_alloc&) {
        VEXCAM_CHECK(E_CAMERA_ALLOC_NEW_CAMERA);
        return E_CAMERA_ALLOC_NEW_CAMERA;
    }
    camera->m_handle = cameraManager->cameraSync().addCamera(camera);
    *outHandle = camera->m_handle;
    CameraGuid copy = guid;
    camera->m_classObject =
        classEntry->createCameraClassInstance(copy.bytes, reinterpret_cast<uint64_t>(camera->m_handle));
    if (!camera->m_classObject) {
        delete camera;
        VEXCAM_CHECK(E_CAMERA_CREATE_INTERFACE);
        return E_CAMERA_CREATE_INTERFACE;
    }
    camera->m_guid = guid;
    *outCamera = camera;
    return E_OK;
}

Camera::~Camera()
{
    m_cameraManager->cameraSync().removeCamera(m_handle);
    m_imageThread->setFetching(false);
    if (m_classObject)
        m_classObject->release();
    m_classObject = nullptr;
    m_adapter.reset();
    m_events.reset();
    m_fifo.reset();
    m_imageThread.reset();
}

int32_t Camera::registerClassGroups()
{
    addGroup(m_classObject->imageModeParameter(), GroupImageMode);
    addGroup(m_classObject->sensorParameter(), GroupSensor);
    addGroup(m_classObject->cameraProperties(), GroupCameraFeatures);
    addGroup(m_classObject->abstractCameraParameter(), GroupGlobalSettings);
    addGroup(m_classObject->parameters(), GroupImageCapture);
    addGroup(m_classObject->parameters(), GroupFrameFeatures);
    setDefaultHandler(m_classObject->parameters());
    return E_OK;
}

int32_t Camera::open()
{
    const int32_t warning = m_classObject->init();
    if (!VEXCAM_CHECK(warning))
        return warning;
    int32_t result = E_OK;
    if (warning > 0) {
        int32_t openWarning = 0;
        result = getIntParameter(ParameterIdGlobalSettingsOpenCameraWarning, &openWarning, 0, 1, 0);
        if (!VEXCAM_CHECK(result))
            return result;
    }
    m_classObject->setEventCallback(&Camera::onDeviceEvent, m_handle);
    try {
        m_adapter = std::make_unique<ImageProcessingInterface>(this);
    } catch (const std::bad_alloc&) {
        VEXCAM_CHECK(E_CAMERA_CREATE_IMAGE_PROCESSING);
        return E_CAMERA_CREATE_IMAGE_PROCESSING;
    }
    {
        ProcessingLockGuard lock(*m_adapter);
        result = m_adapter->initialize(m_classObject);
    }
    // The group answers its ids whatever its initialisation said.
    addGroup(m_adapter.get(), GroupImageProcessing);
    addGroup(m_adapter.get(), GroupExposureControl);
    if (!VEXCAM_CHECK(result))
        return result;
    if (serviceMode()) {
        addGroup(m_classObject->parameters(), GroupFactorySettings);
        addGroup(m_classObject->parameters(), GroupFactoryService);
    }
    return warning;
}

int32_t Camera::startAcquisition(int32_t mode)
{
    if (m_acquisitionMode.load() != -1)
        return E_CAMERA_ACQ_ALREADY_RUNNING;
    uint64_t availableMB = 0;
    getMemoryStatusMB(&availableMB);
    const uint64_t needed = m_fifo->received() > 0 ? kRunningMemoryMB : kStartMemoryMB;
    if (availableMB < needed)
        return E_CAMERA_START_ACQ_NOT_ENOUGH_MEMORY;
    if (mode == 1) {
        int32_t scan = 0;
        const int32_t result = getIntParameter(ParameterIdImageModeScan, &scan, 0, 1, 0);
        if (!VEXCAM_CHECK(result))
            return result;
        m_remainingImages.store(scan);
    }
    m_acquisitionMode.store(mode);
    m_fifo->clearError();
    m_fifo->enable();
    int32_t result = copyProcessingParameters(0);
    if (result >= 0)
        result = copyProcessingParameters(1);
    if (!VEXCAM_CHECK(result))
        return result;
    int32_t repetitions = mode == 1 ? 1 : 0;
    result = m_adapter->updateContNoiseFilter(m_savedValues, mode, &repetitions);
    if (!VEXCAM_CHECK(result))
        return result;
    result = m_classObject->parameters()->setIntParameter(ParameterIdFrameFeaturesListRepetitions, &repetitions, 0, 1);
    if (!VEXCAM_CHECK(result))
        return result;
    m_adapter->restartAutoExposure(mode == 0 ? 0 : 1);
    result = m_classObject->startAcquisition();
    if (!VEXCAM_CHECK(result))
        return result;
    return m_imageThread->setFetching(true);
}

bool Camera::hasParameter(ParameterId id)
{
    std::lock_guard<std::recursive_mutex> lock(m_parameterMutex);
    return ParameterGroupSwitch::hasParameter(id);
}

int32_t Camera::getParameterSpec(ParameterId id, int32_t* outType, int32_t* outAccess, int32_t* outFirstIndex,
                                 int32_t* outCount, int32_t* outKind, int32_t* values, int32_t* numValues)
{
    std::lock_guard<std::recursive_mutex> lock(m_parameterMutex);
    return ParameterGroupSwitch::getParameterSpec(id, outType, outAccess, outFirstIndex, outCount, outKind, values,
                                                  numValues);
}

int32_t Camera::getIntParameter(ParameterId id, int32_t* values, int32_t start, int32_t count, int32_t query)
{
    std::lock_guard<std::recursive_mutex> lock(m_parameterMutex);
    return ParameterGroupSwitch::getIntParameter(id, values, start, count, query);
}

int32_t Camera::setIntParameter(ParameterId id, const int32_t* values, int32_t start, int32_t count)
{
    std::lock_guard<std::recursive_mutex> lock(m_parameterMutex);
    return ParameterGroupSwitch::setIntParameter(id, values, start, count);
}

int32_t Camera::getDoubleParameter(ParameterId id, double* values, int32_t start, int32_t count, int32_t query)
{
    std::lock_guard<std::recursive_mutex> lock(m_parameterMutex);
    return ParameterGroupSwitch::getDoubleParameter(id, values, start, count, query);
}

int32_t Camera::setDoubleParameter(ParameterId id, const double* values, int32_t start, int32_t count)
{
    std::lock_guard<std::recursive_mutex> lock(m_parameterMutex);
    return ParameterGroupSwitch::setDoubleParameter(id, values, start, count);
}

int32_t Camera::setStringParameter(ParameterId id, const char* text, int32_t start)
{
    std::lock_guard<std::recursive_mutex> lock(m_parameterMutex);
    return ParameterGroupSwitch::setStringParameter(id, text, start);
}

int32_t Camera::getStringParameter(ParameterId id, char* buffer, int32_t length, int32_t start)
{
    std::lock_guard<std::recursive_mutex> lock(m_parameterMutex);
    return ParameterGroupSwitch::getStringParameter(id, buffer, length, start);
}

int32_t Camera::abortAcquisition(int32_t reason)
{
    const int32_t a = m_classObject->abortAcquisition(reason);
    const int32_t b = m_imageThread->setFetching(false);
    const int32_t c = m_processingManager->flushCamera(this);
    const int32_t d = reason >= 0 ? (m_fifo->disable(), m_fifo->flush()) : m_fifo->flushWithError(reason);
    int32_t result = E_OK;
    for (int32_t step : {a, b, c, d}) {
        if (step < 0) {
            result = step;
            break;
        }
    }
    if (result >= 0) {
        m_acquisitionMode.store(-1);
        m_remainingImages.store(0);
    }
    m_adapter->restartAutoExposure(2);
    VEXCAM_CHECK(result);
    return result;
}

int32_t Camera::ioctl(uint32_t code, const IoctlBuffers& buffers)
{
    if (code == kServiceModeIoctl)
        return enableServiceMode();
    const int32_t group = getIoctlGroup(code);
    if (!serviceMode() && group == 2)
        return E_NOT_IMPLEMENTED;
    if (group == 5) {
        ProcessingLockGuard lock(*m_adapter);
        return m_adapter->ioctl(code, buffers);
    }
    // The job Ioctls take the processing lock only inside the reference-data operations: an abort
    // waits for a job that needs the lock for its frames.
    if (group == 7)
        return m_adapter->ioctl(code, buffers);
    return m_classObject->ioctl(code, buffers.input, buffers.inputSize, buffers.output, buffers.outputSize);
}

int32_t Camera::prepareClose()
{
    // First, so no job restarts acquisition on a closing camera and the close never waits for it.
    {
        BackgroundProcessRef running = getBackgroundProcessRef();
        if (running.job())
            running.job()->abort();
    }
    m_classObject->abortAcquisition(0);
    m_imageThread->setFetching(false);
    m_fifo->abortWaiting();
    m_events->abortWaiting();
    m_processingManager->flushCamera(this);
    return E_OK;
}

int32_t Camera::closeDevice()
{
    m_imageThread->setFetching(false);
    return m_classObject->closeDevice();
}

int32_t Camera::copyProcessingParameters(int32_t kind)
{
    if (!m_adapter)
        return E_OK;
    return m_adapter->getParameterCopy(kind, &m_savedValues);
}

int32_t Camera::getReferenceData(int32_t kind, void* buffer, int32_t* length)
{
    ProcessingLockGuard lock(*m_adapter);
    return m_adapter->getReferenceData(kind, buffer, length);
}

int32_t Camera::setReferenceData(int32_t kind, int32_t mode, const void* buffer, int32_t length)
{
    ProcessingLockGuard lock(*m_adapter);
    return m_adapter->setReferenceData(kind, mode, buffer, length);
}

int32_t Camera::getReferenceDataFromImage(ResultImage* image, void* buffer, int32_t* length)
{
    ProcessingLockGuard lock(*m_adapter);
    return m_adapter->getReferenceDataFromImage(image, buffer, length);
}

int32_t Camera::reloadShadingData(int32_t kind)
{
    if (!m_adapter)
        return E_OK;
    ProcessingLockGuard lock(*m_adapter);
    return m_adapter->onShadingDataChanged(kind);
}

int32_t Camera::setBackgroundProcess(BackgroundProcess* job)
{
    std::lock_guard<std::mutex> lock(m_backgroundMutex);
    if (job && m_currentJob)
        return E_CAMERA_BACKGROUND_OPERATION_ACTIVE;
    m_currentJob = job;
    if (job)
        m_lastJob = job;
    return E_OK;
}

BackgroundProcessRef Camera::getBackgroundProcessRef()
{
    m_backgroundMutex.lock();
    if (!m_currentJob) {
        m_backgroundMutex.unlock();
        return BackgroundProcessRef();
    }
    return BackgroundProcessRef(m_currentJob, &m_backgroundMutex);
}

BackgroundProcessRef Camera::getLastBackgroundProcessRef()
{
    m_backgroundMutex.lock();
    if (!m_lastJob) {
        m_backgroundMutex.unlock();
        return BackgroundProcessRef();
    }
    return BackgroundProcessRef(m_lastJob, &m_backgroundMutex);
}

void Camera::onDeviceEvent(const CameraEvent* event, void* handle)
{
    ReadWriteLockGuard guard(ReadWriteLock::Shared);
    if (Camera* camera = getCameraAndLock(handle, guard))
        camera->m_events->onEvent(*event);
}

int32_t Camera::fetchImage(InternImage** image)
{
    const int32_t result = m_classObject->getImage(image, 0);
    if (m_acquisitionMode.load() == 1 && m_remainingImages.load() > 0) {
        if (m_remainingImages.fetch_sub(1) == 1)
            m_acquisitionMode.store(-1);
    }
    return result;
}

int32_t Camera::cancelFetch()
{
    return m_classObject ? m_classObject->cancelGetImage() : E_OK;
}

int32_t Camera::queueRawImage(InternImage* image)
{
    return m_processingManager->queue()->append(image, this);
}

int32_t Camera::handleFetchError(int32_t code)
{
    if (m_acquisitionMode.load() == 1)
        abortAcquisition(code);
    else
        m_fifo->postError(code);
    return code;
}

int32_t Camera::releaseRawImage(InternImage* image)
{
    return m_classObject->releaseImage(image);
}
