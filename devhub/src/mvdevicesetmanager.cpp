// The device-set manager: singleton, active camera, parameters and the camera state word.
#include "mvdevicesetmanager.h"

#include "devhubmetatypes.h"
#include "irkexclusivedevicecontroler.h"
#include "panelsastools.h"
#include "rkappsettings.h"
#include "rkdevicedirector.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"

MvDeviceSetManager* MvDeviceSetManager::theInstance = nullptr;
// Milliseconds the snapshot window stays open after a transfer; slotTransferComplete and
// snapshotPicture count a negative value as 0.
int MvDeviceSetManager::theNotifDelay = 3000;
const QString MvDeviceSetManager::kKeyDeviceSets = QStringLiteral("DeviceSets");

// Creates the manager on the first call, and again after release(), because the destructor clears
// the pointer. existingInstance() only looks and may answer null.
MvDeviceSetManager* MvDeviceSetManager::getInstance()
{
    if (!theInstance)
        theInstance = new MvDeviceSetManager;
    return theInstance;
}

MvDeviceSetManager* MvDeviceSetManager::existingInstance()
{
    return theInstance;
}

void MvDeviceSetManager::release()
{
    delete theInstance;
}

MvDeviceSetManager::MvDeviceSetManager()
{
    registerDevHubMetaTypes();
    m_snapshotWindowTimer.setSingleShot(true);
    // The window must not end early.
    m_snapshotWindowTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_snapshotWindowTimer, &QTimer::timeout, this, &MvDeviceSetManager::slotSnapshotWindowEnded);
    if (RkAppSettings* settings = RkAppSettings::getInstance())
        connect(settings, &RkAppSettings::signalProfileChanged, this, &MvDeviceSetManager::slotProfileChanged);
    m_sink = defaultLiveFrameSink();
}

MvDeviceSetManager::~MvDeviceSetManager()
{
    // Cleared first, so that existingInstance() answers null while the rest is taken down.
    theInstance = nullptr;
    // Controllers outlive the manager: they must not call back into it.
    for (iRkExclusiveDeviceControler* controler : qAsConst(m_preempted)) {
        // A null theDevice sends the controller's own destructor to releaseIfExisting instead of
        // to a device.
        controler->theDevice = nullptr;
        controler->theFullControl = false;
    }
    if (m_holder) {
        m_holder->theDevice = nullptr;
        m_holder->theFullControl = false;
    }
    detachCamera();
}

RkPhotoDevice* MvDeviceSetManager::getActiveCamera() const
{
    return m_activeCamera.data();
}

// Only builds the error; driverFailed also logs it.
RkAppStatus MvDeviceSetManager::noCameraError(const char* operation) const
{
    return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("No active camera"),
                       QStringLiteral("MvDeviceSetManager::") + QLatin1String(operation));
}

RkAppStatus MvDeviceSetManager::driverFailed(const char* operation) const
{
    RkAppStatus status(RkAppStatus::Error, -1, QLatin1String(operation) + QStringLiteral(" failed"),
                       QStringLiteral("MvDeviceSetManager::") + QLatin1String(operation));
    status.logStatus();
    return status;
}

// Leaves the switching to switchCamera and sends the collected flags as one signal at the end.
// They go out after a failure too, because the old camera may already have been closed and
// detached.
RkAppStatus MvDeviceSetManager::setActiveCamera(RkPhotoDevice* device)
{
    if (!device)
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("No device"),
                           QStringLiteral("MvDeviceSetManager::setActiveCamera"));
    // Choosing the open camera again leaves it as it is.
    if (device == m_activeCamera.data())
        return RkAppStatus();
    int flags = 0;
    const RkAppStatus status = switchCamera(device, QString(), "setActiveCamera", flags);
    if (status.isOk())
        recordCalibrationScales();
    if (flags)
        emit signalDeviceSetModified(flags);
    return status;
}

// Stops live view, closes an old camera of another driver, opens the new one and only then moves
// the connections. Bits are added to flags and the caller emits them: reopening the same camera
// adds CameraParamsRebuilt, a different one ActiveCameraChanged as well.
RkAppStatus MvDeviceSetManager::switchCamera(RkPhotoDevice* device, const QString& setName, const char* operation,
                                             int& flags)
{
    RkPhotoDevice* old = m_activeCamera.data();
    // A camera is never opened again or left behind while it delivers frames.
    if (old && (readCameraState() & RkPhotoDeviceDriver::StateLive))
        old->getDriver()->setLiveVideo(old->getDeviceIndex(), false, old, nullptr);
    // A camera of another driver stays open otherwise; one of the same driver is closed by it.
    if (old && old != device && old->getDriver() != device->getDriver())
        old->activateOnDriver(false, QString());

    if (!device->activateOnDriver(true, setName)) {
        // This old camera was closed above, so it can no longer count as active. An old camera on
        // the same driver stays attached.
        if (old && old != device && old->getDriver() != device->getDriver()) {
            detachCamera();
            flags |= ActiveCameraChanged;
        }
        announceState(readCameraState());
        return driverFailed(operation);
    }
    // Reopening the same camera keeps its connections and panels.
    if (old != device) {
        detachCamera();
        attachCamera(device);
        flags |= ActiveCameraChanged;
    }
    flags |= CameraParamsRebuilt;
    // A different driver may have changed its state while opening, before the connections existed,
    // so the state is read from its table.
    announceState(readCameraState());
    return RkAppStatus();
}

// Listens to the driver, not the device. detachCamera must run first: with two cameras on one
// driver, leftover connections would run every slot twice.
void MvDeviceSetManager::attachCamera(RkPhotoDevice* device)
{
    m_activeCamera = device;
    RkPhotoDeviceDriver* driver = device->getDriver();
    m_cameraConnections << connect(driver, &RkPhotoDeviceDriver::signalPhotoDeviceStateChanged, this,
                                   &MvDeviceSetManager::slotCameraStateChanged);
    m_cameraConnections << connect(driver, &RkPhotoDeviceDriver::signalPhotoDeviceTransferComplete, this,
                                   &MvDeviceSetManager::slotTransferComplete);
    showCameraPanels(theMainWindow, driver);
}

void MvDeviceSetManager::detachCamera()
{
    // Disconnecting by handle leaves other connections to the same driver in place.
    for (const QMetaObject::Connection& connection : qAsConst(m_cameraConnections))
        disconnect(connection);
    m_cameraConnections.clear();
    if (m_activeCamera)
        hideCameraPanels();
    m_activeCamera = nullptr;
    // A late transfer from a driver shared with the next camera is then dropped by
    // slotTransferComplete.
    m_snapshotPending = false;
}

int MvDeviceSetManager::readCameraState() const
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return 0;
    return camera->getDriver()->getParamValueCopy(camera->getDeviceIndex(), RkPhotoDeviceDriver::CamState).toInt();
}

// Reports each change through signalCameraStateChanged, but holds the permanent signal back while
// the snapshot window is open. For example, with live view (1) interrupted by a capture (2) and
// resumed (1), the first signal reports 2 and 1, while the permanent state stays 1 and nothing is
// sent for it.
void MvDeviceSetManager::announceState(int state)
{
    if (!(state & RkPhotoDeviceDriver::StateLive))
        resetFrameRate();
    if (state != m_lastState) {
        // Stored before the signal, so a receiver that calls back in with the same state causes no
        // second report.
        m_lastState = state;
        emit signalCameraStateChanged(state);
    }
    // Snapshot states stay inside the snapshot window.
    if (!m_snapshotWindow && state != m_lastPermanentState) {
        m_lastPermanentState = state;
        emit signalCameraStatePermanentlyChanged(state);
    }
}

void MvDeviceSetManager::slotCameraStateChanged(int state)
{
    announceState(state);
}

QVariant MvDeviceSetManager::getCameraParam(int id) const
{
    RkPhotoDevice* camera = m_activeCamera.data();
    // Probing a missing parameter never reaches the driver.
    if (!camera || !camera->hasParam(id))
        return QVariant();
    return camera->getCameraParam(id);
}

RkAppStatus MvDeviceSetManager::setCameraParam(int id, const QVariant& value)
{
    RkPhotoDevice* camera = m_activeCamera.data();
    if (!camera)
        return noCameraError("setCameraParam");
    const bool liveMode = id == RkPhotoDeviceDriver::Mode;
    QSizeF liveBefore;
    if (liveMode) {
        // Calibrations of an older profile were measured at the live mode left now.
        recordCalibrationScales();
        // Kept for the comparison after the change, since setting the mode may alter the live
        // scale.
        liveBefore = liveUmPerPixel();
    }
    const RkAppStatus status = camera->setCameraParam(id, value);
    // A value goes into the set only when the driver accepted it, the parameter is marked as an
    // override and a named set is active.
    if (status.isOk() && m_overrideIds.contains(id) && !m_activeSetName.isEmpty())
        storeOverride(id, value);
    if (liveMode && status.isOk()) {
        refreshLiveCalibration();
        // Two modes with the same live scale cause no signal.
        if (liveUmPerPixel() != liveBefore)
            emit signalDeviceSetModified(CalibrationChanged);
    }
    return status;
}

// Marks or unmarks a parameter as an override. The mark alone stores no value; setCameraParam does
// that at the next accepted change. Marking twice keeps one entry, and unmarking an unknown id
// does nothing.
RkAppStatus MvDeviceSetManager::setOverrideParameter(int id, bool on)
{
    if (on && !m_overrideIds.contains(id))
        m_overrideIds.append(id);
    else if (!on)
        m_overrideIds.removeAll(id);
    return RkAppStatus();
}

// Brings the manager in line with a device that has already been opened or closed, so the device
// itself is not opened here. A report that an inactive device was closed is ignored.
void MvDeviceSetManager::onDeviceActivated(RkPhotoDevice* device, bool activated)
{
    RkPhotoDevice* old = m_activeCamera.data();
    if (activated) {
        int flags = CameraParamsRebuilt;
        if (old != device) {
            // A camera of another driver would otherwise stay open beside the new one.
            if (old && old->getDriver() != device->getDriver())
                old->activateOnDriver(false, QString());
            detachCamera();
            attachCamera(device);
            flags |= ActiveCameraChanged;
        }
        announceState(readCameraState());
        emit signalDeviceSetModified(flags);
    } else if (old == device) {
        detachCamera();
        // The state is given as 0 because no camera is left to read it from.
        announceState(0);
        emit signalDeviceSetModified(ActiveCameraChanged);
    }
}

void MvDeviceSetManager::onPhotoDeviceListChanged()
{
    emit signalDeviceSetModified(CameraListChanged);
}

// Collects everything the removal changes into one signal: the list in any case, the active camera
// if it was this one, and the set if one was active.
void MvDeviceSetManager::onPhotoDeviceRemoved(RkPhotoDevice* device)
{
    forgetDevice(device);
    int flags = CameraListChanged;
    if (device == m_activeCamera.data()) {
        // Fetched while the camera and the set name are still in place, as both are cleared below.
        m_currentObjective = getCurrentObjective();
        detachCamera();
        announceState(0);
        flags |= ActiveCameraChanged;
        // The set stays stored and becomes invalid; the profile keeps naming it.
        if (!m_activeSetName.isEmpty()) {
            m_activeSetName.clear();
            flags |= SetRemoved;
        }
    }
    emit signalDeviceSetModified(flags);
}

void MvDeviceSetManager::onAccessoriesChanged()
{
    emit signalDeviceSetModified(AccessoriesChanged);
}

void MvDeviceSetManager::onDevicesReleased()
{
    // Quietly: the program is shutting the devices down.
    if (m_holder)
        m_holder->theDevice = nullptr;
    for (iRkExclusiveDeviceControler* controler : qAsConst(m_preempted))
        controler->theDevice = nullptr;
    detachCamera();
    m_activeSetName.clear();
    // Written directly instead of through announceState, which would emit the state signals.
    m_lastState = 0;
    m_lastPermanentState = 0;
    m_snapshotWindow = false;
    m_snapshotWindowTimer.stop();
    resetFrameRate();
}
