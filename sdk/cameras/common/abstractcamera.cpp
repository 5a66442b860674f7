/*
 * Holds what all cameras share and leaves the hardware work to hooks such as openDevice() and
 * startAcquisitionInCamera(). The constructor registers the parameter groups that are part of the
 * object; init() creates the frame list manager and factory settings and registers theirs. init()
 * must succeed before acquisition starts, because startAcquisition() needs the frame list manager.
 * Event reporting is independent of this and has its own mutex.
 */
#include "cameras/common/abstractcamera.h"

#include "cameras/common/cameraclasslog.h"
#include "cameras/common/factorysettings.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"
#include "cameras/common/scanner/scanner.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"

#include <new>

namespace {

int32_t fail(int32_t code, const char* file, int32_t line)
{
    checkAndLogClassError(code, file, line);
    return code;
}

// A macro, so that __LINE__ is the line of the failure and not one inside fail().
#define FAIL(code) fail((code), VEXCAM_SOURCE_PATH, __LINE__)

} // namespace

AbstractCamera::AbstractCamera(uint64_t context)
    : ParameterGroupSwitch(this),
      ImageModeParameter(this),
      SensorParameter(this),
      CameraProperties(this),
      AbstractCameraParameter(this),
      m_context(context)
{
    // Each cast selects the base part of this object that is registered for the group.
    addGroup(static_cast<ImageModeParameter*>(this), GroupImageMode);
    addGroup(static_cast<SensorParameter*>(this), GroupSensor);
    addGroup(static_cast<AbstractCameraParameter*>(this), GroupGlobalSettings);
    addGroup(static_cast<CameraProperties*>(this), GroupCameraFeatures);
}

AbstractCamera::~AbstractCamera()
{
    // Either pointer may still be null if init() failed early or never ran; delete accepts that.
    delete m_frameListManager;
    delete m_factorySettings;
}

bool AbstractCamera::inServiceMode() const
{
    return ParameterGroupSwitch::isServiceMode();
}

// Runs the start-up steps in order; the first negative result skips the rest and is returned.
// Managers created before a failure stay until the destructor. Call it once per object, since each
// call stores new managers over the old pointers.
int32_t AbstractCamera::init()
{
    m_frameListManager = createFrameListManager();
    if (!m_frameListManager)
        return FAIL(E_ABSTRACT_CAMERA_ALLOC_FRAME_LIST_MGR);
    // One manager serves both groups.
    addGroup(m_frameListManager, GroupImageCapture);
    addGroup(m_frameListManager, GroupFrameFeatures);

    int32_t result = openDevice();
    // Fetched right after opening, but held back until the end so that a warning does not stop the
    // start-up.
    const int32_t warning = openCameraWarning();
    if (result >= 0)
        result = initSensor();
    Scanner* scanner = nullptr;
    if (result >= 0) {
        // Null means the camera has no scanner, which is no error. The scanner is set up before
        // the image modes because initImageModes() receives it.
        scanner = getScanner();
        if (scanner)
            result = scanner->setUp();
    }
    if (result >= 0)
        result = initImageModes(m_frameListManager, scanner);
    if (result >= 0)
        result = initFrameList();
    if (result >= 0)
        result = CameraProperties::init(m_frameListManager);
    if (result >= 0)
        result = selectFirstImageMode();
    if (result >= 0) {
        m_factorySettings = createFactorySettings();
        if (!m_factorySettings) {
            // Only stored here; the check shared by all steps follows below.
            result = E_ABSTRACT_CAMERA_ALLOC_FAC_SETTING_MGR;
        } else {
            addGroup(m_factorySettings, GroupFactorySettings);
            if (inServiceMode()) {
                m_factorySettings->enableServiceMode();
                addGroup(m_factorySettings, GroupFactoryService);
            }
        }
    }
    if (!CLASS_CHECK(result))
        return result;
    // With a warning the camera is fully initialised, yet the caller gets the warning code instead
    // of the plain result.
    return warning != 0 ? E_ABSTRACT_CAMERA_OPEN_WARN : result;
}

int32_t AbstractCamera::lock()
{
    // The mutex stays held after the return, so every successful lock() needs a matching unlock()
    // on the same thread.
    m_cameraMutex.lock();
    return E_OK;
}

int32_t AbstractCamera::unlock()
{
    m_cameraMutex.unlock();
    return E_OK;
}

int32_t AbstractCamera::startAcquisition()
{
    if (!m_frameListManager)
        return FAIL(E_GENERAL_POINTER_ZERO);
    // Edited frames must be applied before the camera starts; if that fails, the camera is not
    // started.
    const int32_t result = m_frameListManager->applyEditedFrames();
    if (!CLASS_CHECK(result))
        return result;
    return startAcquisitionInCamera();
}

int32_t AbstractCamera::abortAcquisition(int32_t reason)
{
    return abortAcquisitionInCamera(reason);
}

int32_t AbstractCamera::getImage(InternImage** /*image*/, int32_t /*timeoutMs*/)
{
    // The arguments are left untouched, so the caller's image pointer keeps its old value.
    return E_NOT_IMPLEMENTED;
}

int32_t AbstractCamera::cancelGetImage()
{
    return E_NOT_IMPLEMENTED;
}

int32_t AbstractCamera::releaseImage(InternImage* /*image*/)
{
    return E_NOT_IMPLEMENTED;
}

int32_t AbstractCamera::ioctl(uint32_t /*code*/, const void* /*inBuffer*/, int32_t /*inSize*/,
                              void* /*outBuffer*/, int32_t* /*outSize*/)
{
    return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
}

int32_t AbstractCamera::setEventCallback(CameraEventCallback callback, void* userData)
{
    // Changes the callback and its user data as a pair. Waiting for the mutex also means that once
    // this returns, the previous callback is no longer running and will not be called again.
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_eventCallback = callback;
    m_eventUserData = userData;
    return E_OK;
}

void AbstractCamera::reportDeviceEvent(const CameraEvent* event)
{
    // Held during the callback, so the callback must not call setEventCallback(): a std::mutex
    // cannot be locked twice by one thread.
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    if (m_eventCallback)
        m_eventCallback(event, m_eventUserData);
}

FrameListManager* AbstractCamera::createFrameListManager()
{
    // The nothrow form gives null instead of an exception, which init() tests for.
    return new (std::nothrow) FrameListManagerUserParameter(this);
}

int32_t AbstractCamera::applyCurrentFrame()
{
    return E_OK;
}

Scanner* AbstractCamera::getScanner()
{
    return nullptr;
}

int32_t AbstractCamera::fillImageMetaData(InternImage* image, const FrameRecord* frame,
                                          const SImageModeParameter* mode)
{
    if (!image || !frame || !mode)
        return FAIL(E_GENERAL_POINTER_ZERO);
    InternImageMetaData& meta = image->metaData();
    for (int k = 0; k < 4; ++k)
        meta.colorArrangement[k] = {mode->colourArrangement[k], 1};
    meta.modeWord = {mode->modeWord, 1};
    meta.imageModeId = {mode->id, 1};
    meta.acquisitionModeId = {mode->id, 1};
    // The acquisition mode starts as the image mode and differs from it only while a scan is
    // active.
    Scanner* scanner = getScanner();
    if (scanner && scanner->isScanActive())
        meta.acquisitionModeId.value = scanner->getScanImageMode();
    int32_t index = -1;
    // If the id is unknown, the index in the metadata keeps its previous value.
    if (imageModeIdToIndex(meta.acquisitionModeId.value, &index) >= 0)
        meta.acquisitionModeIndex = {index, 1};
    const int32_t listRepetitions = m_frameListManager ? m_frameListManager->listRepetitions() : 1;
    // The kind is 1 if either repetition count is 0: list 5 with frame 0 gives 1, list 5 with
    // frame 2 gives 0. Without a manager the list counts as repeated once.
    meta.kind = {listRepetitions == 0 || frame->repetitions == 0 ? 1 : 0, 1};
    meta.roiWidth = {frame->roiWidth, 1};
    meta.roiHeight = {frame->roiHeight, 1};
    meta.gain = {frame->gain, 1};
    return E_OK;
}

int32_t AbstractCamera::resetImageModes()
{
    // The modes are cleared first; if that fails, the frame list is left as it is.
    const int32_t result = clearImageModes();
    if (!CLASS_CHECK(result))
        return result;
    return m_frameListManager ? m_frameListManager->resetList() : E_OK;
}
