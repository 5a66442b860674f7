/*
 * Implements a light driver and a Z driver for a camera, which keep parameter values on the host
 * side and leave their queued SDK writes to one shared command thread. When a photo device is
 * activated or deactivated, bindCamera() stores or clears the SDK handle; activate(true) needs
 * that handle, reads ranges from the SDK and starts the thread. setParamValue() then checks a
 * value and enqueues a request. Z positions return from the thread as posted events, which
 * customEvent() stores and passes on as signals.
 */
#include "mvvexaccessories.h"

#include "devhubevents.h"
#include "mvdevicesetmanager.h"
#include "mvlumidordevice.h"
#include "mvvexcommandthread.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rksignalcenter.h"
#include "vexcamcalls.h"

namespace {

// removeCameraParams() clears ids 204 up to kLedIntensity, so a new camera-dependent id has to lie
// inside that span, or the loop bound must change with it.
constexpr int kZPos = 209;
constexpr int kZSpeed = 210;
constexpr int kLedIntensity = 214;

void addFixedParams(RkAccessoryDriver* driver, int kind, const QString& name)
{
    driver->setParamDescr(new DeviceParamDescr(RkAccessoryDriver::ParamType, QStringLiteral("Type"), QVariant::Int, kind));
    driver->setParamDescr(new DeviceParamDescr(RkAccessoryDriver::ParamName, QStringLiteral("Name"), QVariant::String, name));
    driver->setParamDescr(
        new DeviceParamDescr(RkAccessoryDriver::ParamCapabilities, QStringLiteral("Capabilities"), QVariant::Int, 0));
}

// The fixed parameters, the handle binding once all plug-ins are loaded (the director exists by
// then) and the place on the shared thread.
template <typename Driver>
void joinCommandThread(Driver* driver, MvVexCommandThread* thread, int kind, const QString& name)
{
    addFixedParams(driver, kind, name);
    // The driver is the context object of both connections, so Qt drops them when it is destroyed
    // and neither lambda runs on a dead pointer.
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalPluginsLoaded, driver, [driver] {
        QObject::connect(RkDeviceDirector::getInstance(), &RkDeviceDirector::signalPhotoDeviceActivated, driver,
                         [driver](bool activated, RkPhotoDevice* device) { driver->bindCamera(activated, device); });
    });
    // The driver's type selects the setDriver() overload, so each kind lands in its own slot.
    if (thread)
        thread->setDriver(driver);
}

// The first driver to go stops the thread for both.
template <typename Driver>
void leaveCommandThread(MvVexCommandThread* thread)
{
    if (!thread)
        return;
    // Stopping comes first: the loop reads the camera handle through the registered driver and
    // posts events to it, so the slot is cleared only after the loop has ended. The thread object
    // itself must outlive both drivers.
    MvVexCommandThread::stopCommandThread(thread);
    thread->setDriver(static_cast<Driver*>(nullptr));
}

// Removes the camera-dependent parameters; 201 to 203 stay.
void removeCameraParams(RkAccessoryDriver* driver)
{
    for (int id = 204; id <= kLedIntensity; ++id) {
        // Each driver has just some of these ids; the check lets both share the loop and lets a
        // repeated deactivation do nothing.
        if (driver->hasParam(id))
            driver->removeParam(id);
    }
}

// Adds an int parameter with the SDK's range and current value.
void addRangedParam(RkAccessoryDriver* driver, Vexcam_CameraHandle handle, int id, const QString& name, uint32_t sdkId)
{
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t current = 0;
    // The last argument selects what is read: 1 the minimum, 2 the maximum, 0 the current value.
    vexcam().getIntParameter(handle, sdkId, &minimum, 1, 1);
    vexcam().getIntParameter(handle, sdkId, &maximum, 1, 2);
    driver->setParamDescr(new DeviceParamDescr(id, name, QVariant::Int, 0, ParamMinMax(int(minimum), int(maximum)),
                                               int(sdkId)));
    vexcam().getIntParameter(handle, sdkId, &current, 1, 0);
    // Stored directly, since setParamValue() would send the value just read back to the camera as
    // a request.
    driver->setParamValueDirect(id, int(current));
}

void startThread(MvVexCommandThread* thread)
{
    // Both drivers call this on activation; whichever comes first starts the thread, and a later
    // activation starts it again after a stop.
    if (thread && !thread->isRunning())
        thread->start(QThread::InheritPriority);
}

RkAppStatus enqueueRefused(const char* source)
{
    return RkAppStatus(RkAppStatus::Error, 0, "cannot enqueque request", source);
}

} // namespace

void VexCameraBinding::bindCamera(bool activated, RkPhotoDevice* device)
{
    RkPhotoDeviceDriver* driver = device ? device->getDriver() : nullptr;
    // The name check has to precede the static_cast, which does no check of its own. Activating a
    // camera of another driver clears the handle just as a deactivation does.
    if (activated && driver && driver->getDriverName() == QLatin1String("Vex"))
        setCameraHandle(static_cast<MvLumidorDevice*>(driver)->getCameraHandle());
    else
        setCameraHandle(nullptr);
}

MvVexLightDriver::MvVexLightDriver(MvVexCommandThread* thread) : m_commandThread(thread)
{
    joinCommandThread(this, thread, KindLight, QStringLiteral("Vex Illumination"));
}

MvVexLightDriver::~MvVexLightDriver()
{
    // Done in the destructor body, while the handle that the thread may still be reading exists.
    leaveCommandThread<MvVexLightDriver>(m_commandThread);
}

bool MvVexLightDriver::activate(bool on)
{
    if (!on) {
        removeCameraParams(this);
        return true;
    }
    const Vexcam_CameraHandle handle = cameraHandle();
    if (!handle)
        return false;
    // A repeated activation keeps the existing parameter and its value; the range is read anew
    // only after a deactivation has removed it.
    if (!hasParam(kLedIntensity))
        addRangedParam(this, handle, kLedIntensity, QStringLiteral("LED Int"),
                       ParameterIdCameraFeaturesIlluminationIntensity);
    startThread(m_commandThread);
    return true;
}

bool MvVexLightDriver::isAvailable()
{
    const Vexcam_CameraHandle handle = cameraHandle();
    // The SDK returns a result code, not a truth value: 0 means the camera has the parameter.
    return handle && vexcam().hasParameter(handle, ParameterIdCameraFeaturesIlluminationIntensity) == 0;
}

RkAppStatus MvVexLightDriver::setParamValue(int id, const QVariant& value)
{
    RkAppStatus status = checkParam(id, value);
    if (!status.isOk())
        return status;
    if (id == kLedIntensity) {
        // The value is stored as soon as the request is queued, before the thread writes it, so it
        // is the requested intensity and not one read back from the camera.
        if (m_commandThread && m_commandThread->enqueueRequest({AccessoryRequest::SetLedIntensity, value.toDouble()}))
            setParamValueDirect(id, value);
        else
            status = enqueueRefused("MvVexLightDriver::setParamValue");
    }
    return status;
}

MvVexZDriver::MvVexZDriver(MvVexCommandThread* thread) : m_commandThread(thread)
{
    joinCommandThread(this, thread, KindZ, QStringLiteral("Vex Z"));
}

MvVexZDriver::~MvVexZDriver()
{
    leaveCommandThread<MvVexZDriver>(m_commandThread);
}

bool MvVexZDriver::activate(bool on)
{
    if (!on) {
        removeCameraParams(this);
        return true;
    }
    const Vexcam_CameraHandle handle = cameraHandle();
    if (!handle)
        return false;
    startThread(m_commandThread);
    if (!hasParam(kZPos))
        addRangedParam(this, handle, kZPos, QStringLiteral("Z Pos"), ParameterIdCameraFeaturesZPosition);
    // The speed parameter doubles as the mark that the travel has been measured, so the drive is
    // sent through its range once per activation and not on each call.
    if (!hasParam(kZSpeed)) {
        ParamRange speeds;
        // The largest factor, 8, must match m_maxSpeedFactor in measureSpeed(), which scales the
        // steps of a speed move.
        for (int factor : {-8, -4, -3, -2, -1, 0, 1, 2, 3, 4, 8})
            speeds.append({factor == 0 ? QStringLiteral("0") : QStringLiteral("%1x").arg(factor), factor});
        // No SDK parameter backs the speed, hence -1 where addRangedParam() passes the SDK id; the
        // thread turns a speed into a series of position writes.
        setParamDescr(new DeviceParamDescr(kZSpeed, QStringLiteral("Z Speed"), QVariant::Int, 0, speeds, -1));
        if (m_commandThread) {
            MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
            const bool live = manager && (manager->getCameraParam(RkPhotoDeviceDriver::CamState).toInt() &
                                          RkPhotoDeviceDriver::StateLive);
            // Live video is paused for the measurement and resumed only if it was running; without
            // a manager, live stays false and neither call is made.
            if (live)
                manager->startLiveVideo(false);
            // Runs in the calling thread and blocks it: three waits of at most 2000 ms each, so
            // about 6 s in the worst case.
            m_commandThread->measureSpeed();
            if (live)
                manager->startLiveVideo(true);
        }
    }
    return true;
}

bool MvVexZDriver::isAvailable()
{
    const Vexcam_CameraHandle handle = cameraHandle();
    if (!handle)
        return false;
    const int result = vexcam().hasParameter(handle, ParameterIdCameraFeaturesZPosition);
    if (result != 0)
        RkAppStatus::logMessage(QStringLiteral("has ParameterIdCameraFeaturesZPosition returned: %1").arg(result));
    return result == 0;
}

RkAppStatus MvVexZDriver::setParamValue(int id, const QVariant& value)
{
    RkAppStatus status = checkParam(id, value);
    if (!status.isOk())
        return status;
    if (id == kZPos) {
        // A refused position request is not reported; the position events store the value.
        if (m_commandThread)
            m_commandThread->enqueueRequest({AccessoryRequest::MoveAbsolute, value.toInt()});
    } else if (id == kZSpeed) {
        // Speed 0 becomes a stop request, because a speed move of step 0 would write nothing to
        // the drive.
        if (value.toInt() == 0)
            stopMove();
        else if (m_commandThread && m_commandThread->enqueueRequest({AccessoryRequest::MoveSpeed, value.toInt()}))
            setParamValueDirect(id, value);
        else
            status = enqueueRefused("MvVexZDriver::setParamValue");
    }
    return status;
}

bool MvVexZDriver::stopMove()
{
    // The request takes its turn behind those already waiting, but its arrival makes the list
    // non-empty, which ends the poll loop of a move in progress.
    if (m_commandThread)
        m_commandThread->enqueueRequest({AccessoryRequest::StopMove, QVariant()});
    return true;
}

void MvVexZDriver::customEvent(QEvent* event)
{
    if (event->type() == ZPositionEvent::kType) {
        const int z = static_cast<ZPositionEvent*>(event)->theZ;
        // Stored directly: going through setParamValue() would turn each reported position into a
        // new move request.
        setParamValueDirect(kZPos, z);
        emit signalZPosition(z / m_positionDivisor);
    } else if (event->type() == ZMoveFinishedEvent::kType) {
        const int z = static_cast<ZMoveFinishedEvent*>(event)->theZ;
        setParamValueDirect(kZPos, z);
        emit signalZMoveFinished(z / m_positionDivisor);
    }
}
