#include "mvlumidordevice.h"

#include "lumidorevents.h"
#include "lumidorglobals.h"
#include "lumidorliveviewthread.h"
#include "poolhandover.h"
#include "rkappsettings.h"
#include "rkserviceapilog.h"
#include "sdkvaluewrite.h"
#include "settingsnames.h"
#include "vexcamcalls.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFutureWatcher>

namespace {
// Vexcam_Init's answer while the SDK is initialised already.
constexpr int kSdkAlreadyInitialised = -501;
} // namespace

MvLumidorDevice::MvLumidorDevice() : LumidorPanelDriver()
{
    setDriverName(QStringLiteral("Vex"));
    if (RkAppSettings::value(QStringLiteral("ServiceMode"), false).toBool()) {
        // Bytes of the file system's encoding: Latin-1 would break other folder names.
        const QByteArray path = QFile::encodeName(RkServiceApiLog::filePath());
        vexcam().setStringParameter(nullptr, ParameterIdGlobalSettingsApiLoggerFileName, path.constData());
    }
    const int initResult = vexcam().init(&MvLumidorDevice::deviceEventCallback, this);
    m_sdkOfAnotherDriver = initResult == kSdkAlreadyInitialised;
    const RkAppStatus status = checkSdkResult(initResult, QStringLiteral("Vexcam_Init"));
    if (status.isError())
        reportDeviceError(QStringLiteral("MvLumidorDevice::MvLumidorDevice"), status);

    if (RkAppSettings* settings = RkAppSettings::getInstance()) {
        connect(settings, &RkAppSettings::signalProfileAboutToChange, this,
                &MvLumidorDevice::slotSettingsProfileAboutToChange);
        connect(settings, &RkAppSettings::signalProfileChanged, this, &MvLumidorDevice::slotSettingsProfileChanged);
        connect(settings, &RkAppSettings::signalValueSet, this, &MvLumidorDevice::slotSettingsValueSet);
    }
}

MvLumidorDevice::~MvLumidorDevice()
{
    m_shading.finishShadingWorker(true);
    finishPoolTask();
    deactivateCurrentDevice();
    m_liveView.stopLiveThread();
    if (!m_sdkOfAnotherDriver)
        vexcam().exit();
    m_modes.clear();
}

RkAppStatus MvLumidorDevice::checkSdkResult(int result, const QString& function)
{
    if (result == 0)
        return m_okStatus;
    if (result > 0)
        return RkAppStatus(RkAppStatus::Warning, result, QStringLiteral("Vexcam warning"), function);
    const char* description = nullptr;
    const char* name = nullptr;
    vexcam().getErrorDescription(result, &description, &name);
    RkAppStatus cause;
    if (description || name) {
        cause = RkAppStatus(RkAppStatus::Error, result,
                            QString::fromLatin1(name ? name : "") + QLatin1Char(' ') +
                                QString::fromLatin1(description ? description : ""),
                            QString());
    }
    RkAppStatus status(RkAppStatus::Error, 0, QStringLiteral("Vexcam call error"), function, cause);
    status.logStatus();
    return status;
}

RkAppStatus MvLumidorDevice::reportDeviceError(const QString& source, const RkAppStatus& cause)
{
    RkAppStatus status;
    if (cause.isOk())
        status.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("MvLumidoor device error"), source);
    else
        status.setAndLogStatus(RkAppStatus::Error, -1, QStringLiteral("MvLumidoor device error"), source, cause);
    return status;
}

bool MvLumidorDevice::cameraHas(uint32_t id) const
{
    return m_cameraHandle && vexcam().hasParameter(m_cameraHandle, id) == 0;
}

int MvLumidorDevice::readSdkInt(uint32_t id, int query, int fallback) const
{
    int32_t value = fallback;
    if (vexcam().getIntParameter(m_cameraHandle, id, &value, 1, query) != 0)
        return fallback;
    return value;
}

double MvLumidorDevice::readSdkDouble(uint32_t id, int query, double fallback) const
{
    double value = fallback;
    if (vexcam().getDoubleParameter(m_cameraHandle, id, &value, 1, query) != 0)
        return fallback;
    return value;
}

RkAppStatus MvLumidorDevice::sdkCause(int result) const
{
    const char* description = nullptr;
    const char* name = nullptr;
    vexcam().getErrorDescription(result, &description, &name);
    if (!description || !name)
        return RkAppStatus();
    return RkAppStatus(RkAppStatus::Error, result,
                       QStringLiteral("Vexcam error:") + QString::fromLatin1(name) + QLatin1Char(' ') +
                           QString::fromLatin1(description),
                       QString());
}

RkAppStatus MvLumidorDevice::writeSdkParameter(Vexcam_Handle handle, uint32_t id, const QVariant& value,
                                               const QString& source, bool lock)
{
    RkExclusiveLocker locker(lock ? &theSdkLock : nullptr);
    RkAppStatus status;
    if (!handle) {
        status.setAndLogStatus(RkAppStatus::Error, -1,
                               QStringLiteral("NULL camera handler. Cannot set Vexcam parameter %1").arg(id), source);
        return status;
    }
    int result = 0;
    QString detail;
    if (writeSdkValue(handle, id, value, result, detail) == SdkValueWrite::EmptyList)
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Parameter array empty"), source);
    if (result != 0) {
        status.setAndLogStatus(RkAppStatus::Error, 0, detail, source, sdkCause(result));
        return status;
    }
    return m_okStatus;
}

bool MvLumidorDevice::activateDevice(int device, bool activate, const QString& setName)
{
    if (!m_cameraList.contains(device))
        return false;
    if (!activate) {
        m_deviceSetName.clear();
        if (!m_cameraHandle || device != m_activeDevice)
            return true;
        const int state = getParamValueCopy(device, CamState).toInt();
        if (state & StatePaused)
            pauseLiveVideo(device, false);
        if (state & StateLive)
            setLiveVideo(device, false, nullptr, nullptr);
        m_shading.finishShadingWorker(true);
        storeCameraSettings();
        for (int param : {int(Ventilation), int(Cooling)}) {
            if (hasParam(device, param) && getParamValueCopy(device, param).toInt() > 0)
                setCameraParam(device, param, 0);
        }
        vexcam().closeCamera(m_cameraHandle);
        m_cameraHandle = nullptr;
        m_activeDevice = -1;
        m_modes.clear();
        return true;
    }

    if (m_cameraHandle) {
        m_shading.finishShadingWorker(true);
        vexcam().closeCamera(m_cameraHandle);
        m_cameraHandle = nullptr;
        m_activeDevice = -1;
    }
    RkAppStatus status = checkSdkResult(vexcam().openCamera(m_cameraList.guid(device).constData(), &m_cameraHandle),
                                        QStringLiteral("Vexcam_OpenCamera"));
    if (status.isError()) {
        reportDeviceError(QStringLiteral("MvLumidorDevice::activateDevice"), status);
        m_cameraHandle = nullptr;
        return false;
    }
    if (status.isWarning()) {
        int warning = 0;
        vexcam().getIntParameter(m_cameraHandle, ParameterIdGlobalSettingsOpenCameraWarning, &warning, 1, 0);
        QString text;
        if (warning == 2)
            text = tr("USB3 Camera connected to an USB2 Port!!");
        else if (warning == 3)
            text = tr("Camera has insufficcient power supply. Functionality can be limited.");
        if (!text.isEmpty()) {
            status = RkAppStatus(RkAppStatus::Warning, 0, text, QStringLiteral("MvLumidorDevice::activateDevice"));
            status.setPreferredDestination(RkAppStatus::DestMessageBox);
            status.logStatus();
        }
    }
    m_activeDevice = device;
    m_deviceSetName = setName;
    createModeProperties();
    createCameraParameters(device);
    initializeCamera();
    restoreCameraSettings();
    return true;
}

void MvLumidorDevice::deactivateCurrentDevice()
{
    if (m_cameraHandle)
        activateDevice(m_activeDevice, false, QString());
    m_cameraHandle = nullptr;
    m_activeDevice = -1;
    for (int index : m_cameraList.devices())
        clearParameters(index);
    clearCameraGuids();
}

void MvLumidorDevice::setToDefault(int param)
{
    if (hasParam(m_activeDevice, param))
        setCameraParam(m_activeDevice, param, getParamDefault(m_activeDevice, param));
}

void MvLumidorDevice::initializeCamera()
{
    const QString source = QStringLiteral("MvLumidorDevice::initializeCamera");
    if (cameraHas(ParameterIdImageProcessingOutputFifoSize))
        writeSdkParameter(m_cameraHandle, ParameterIdImageProcessingOutputFifoSize, 1, source, false);
    RkAppStatus status = setAutoExposureMaxExp(150000);
    if (status.isOk()) {
        const double gainLimit = readSdkDouble(ParameterIdExposureControlGainLimits, 2, 1.0);
        status = writeSdkParameter(m_cameraHandle, ParameterIdExposureControlGainLimits, gainLimit, source, false);
    }
    if (status.isOk()) {
        status = writeSdkParameter(m_cameraHandle, ParameterIdExposureControlRoi,
                                   QVariantList{0.0, 0.0, 1.0, 1.0}, source, false);
    }
    if (status.isOk())
        writeSdkParameter(m_cameraHandle, ParameterIdImageProcessingContNoiseFilterCtrlMode, 1, source, false);

    const bool wasBlocked = blockSignals(true);
    for (int param : {Mode, Sharpen, HighDynamic, NoiseReduction, Sat, Contrast, BlackLevel, RGBGain, RGBCorr, Gain,
                      Exp, AutoExp, TargetBr})
        setToDefault(param);
    getUpdatedCameraParam(m_activeDevice, Gamma);
    setToDefault(Gamma);
    for (int param : {Cooling, Ventilation, ColorMatrixMode, Illumination})
        setToDefault(param);
    // Row by row; each row sums to 1.
    writeSdkParameter(m_cameraHandle, ParameterIdImageProcessingColorMatrix,
                      QVariantList{1.796, -0.7, -0.096, -0.784, 1.784, 0.0, 0.0, -0.2, 1.2}, source, false);
    setToDefault(Rotation);
    setToDefault(Mirror);
    if (hasParam(m_activeDevice, BlackShadingOn)) {
        setCameraParam(m_activeDevice, BlackShadingTime, QDateTime());
        loadAndApplyBlackShading();
        setToDefault(BlackShadingOn);
    }
    if (hasParam(m_activeDevice, WhiteShadingOn)) {
        setCameraParam(m_activeDevice, WhiteShadingTime, QDateTime());
        loadAndApplyWhiteShading();
        setToDefault(WhiteShadingOn);
    }
    setToDefault(ColorSkew);
    blockSignals(wasBlocked);
    emit signalSettingsChanged();
}

void MvLumidorDevice::deviceEventCallback(const char guid[128], int32_t event, void* user)
{
    auto* driver = static_cast<MvLumidorDevice*>(user);
    if (!driver || !guid)
        return;
    const int index = driver->m_cameraList.findGuidIndex(guid);
    if (event == 0)
        QCoreApplication::postEvent(driver, new LumidorValueEvent<int>(EventCameraRemoved, index));
    else if (event == 1 && driver->m_cameraList.isEnumerated())
        QCoreApplication::postEvent(driver, new LumidorValueEvent<int>(EventCameraArrived, index));
}

void MvLumidorDevice::customEvent(QEvent* event)
{
    switch (int(event->type())) {
    case EventTransferComplete: {
        auto* transfer = static_cast<TransferCompleteEvent*>(event);
        const int state = getParamValueCopy(m_activeDevice, CamState).toInt() & ~StateCapture;
        setCameraParam(m_activeDevice, CamState, state);
        emit signalPhotoDeviceStateChanged(state);
        emit signalPhotoDeviceTransferComplete(transfer->theTransferData, transfer->theParams, 0);
        break;
    }
    case EventJobFinished: {
        const JobResult& result = static_cast<LumidorValueEvent<JobResult>*>(event)->value();
        handleJobFinished(result.kind, result.success);
        break;
    }
    case EventShadingStatus: {
        auto* shading = static_cast<ShadingStatusEvent*>(event);
        emit signalPhotoDeviceShadingStatus(shading->theProgress, shading->theRemainingSeconds, shading->theStatus);
        break;
    }
    case EventCameraArrived:
        emit signalPhotoDeviceConnected();
        break;
    case EventCameraRemoved:
        handleCameraRemoved(static_cast<LumidorValueEvent<int>*>(event)->value());
        break;
    case EventRecordingCut:
        m_recording.endCutRecording();
        break;
    case EventExposureChanged: {
        const double exposure = static_cast<LumidorValueEvent<double>*>(event)->value();
        emit signalSettingsChanged();
        emit signalPhotoDeviceExposureChanged(exposure);
        break;
    }
    default:
        break;
    }
}

void MvLumidorDevice::handleJobFinished(int kind, bool success)
{
    if (kind == RkPhotoDevice::AutoSetup && success) {
        bool typeOk = false;
        bool serialOk = false;
        const QString group =
            safeNameComponent(getParamValueCopy(m_activeDevice, TypeName).toString(),
                              QStringLiteral("MvLumidorDevice::customEvent"), &typeOk) +
            safeNameComponent(getParamValueCopy(m_activeDevice, SerialNum).toString(),
                              QStringLiteral("MvLumidorDevice::customEvent"), &serialOk);
        if (typeOk && serialOk && !group.isEmpty()) {
            RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
            RkAppSettings::beginGroup(group);
            RkAppSettings::setValue(QStringLiteral("AutoSetupDone"), true);
            RkAppSettings::endGroup();
            RkAppSettings::endGroup();
        }
        m_settings.setAutoSetupDone();
    }
    emit signalPhotoDeviceShadingComplete(kind);
}

void MvLumidorDevice::handleCameraRemoved(int index)
{
    if (index >= 0 && index == m_activeDevice) {
        // The loop stops fetching from the camera that is gone.
        if (LumidorLiveViewThread* thread = m_liveView.thread())
            thread->pauseAndWait();
        if (getParamValueCopy(index, CamState).toInt() != 0) {
            setCameraParam(index, CamState, 0);
            emit signalPhotoDeviceStateChanged(0);
        }
        storeCameraSettings();
        // The camera is gone: its handle is dropped, not closed.
        m_cameraHandle = nullptr;
        m_activeDevice = -1;
    }
    emit signalPhotoDeviceDisconnected(index);
}

bool MvLumidorDevice::execCrossbarPropertyDialog(int, QWidget*)
{
    return false;
}

void MvLumidorDevice::finishPoolTask()
{
    if (!m_futureWatcher)
        return;
    m_futureWatcher->waitForFinished();
    poolHandOverAcquire(this);
    delete m_futureWatcher;
    m_futureWatcher = nullptr;
}
