#include "rkremotecamdevice.h"

#include "mvcameraserverconnection.h"
#include "netcamjson.h"
#include "remoteparams.h"
#include "rkevent.h"
#include "rkmediainfo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHostInfo>
#include <QJsonArray>
#include <QRect>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <cmath>

namespace {

constexpr int kRemoteCamCaps = 0x40;
constexpr int kFrameSizeWaitMs = 5000;

const QString kSetSource = QStringLiteral("RkRemoteCamDevice::setCameraParam");

// Whether a new value leaves the stored one as it is; only plain numbers and flags count.
bool isUnchanged(const QVariant& value, const QVariant& old)
{
    if (!value.isValid() || !old.isValid())
        return false;
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
        return value == old;
    case QMetaType::Double:
        return std::fabs(value.toDouble() - old.toDouble()) < 0.001;
    default:
        return false;
    }
}

QJsonValue wireValue(int param, const QVariant& value)
{
    const bool rectangle = value.userType() == QMetaType::QRect || value.userType() == QMetaType::QRectF;
    if (!rectangle || param == RkPhotoDeviceDriver::Rotation || param == RkPhotoDeviceDriver::Mode)
        return QJsonValue::fromVariant(value);
    const QRect r = value.toRect();
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

} // namespace

RkRemoteCamDevice::RkRemoteCamDevice(MvCameraServerConnection* connection)
    : LumidorPanelDriver(QStringLiteral("Remote camera")), myConnection(connection)
{
}

RkRemoteCamDevice::~RkRemoteCamDevice()
{
    // The stream reader's thread belongs to the plug-in's connection and posts to the live target,
    // a device, which is deleted right after its driver: the reader ends with the driver.
    if (myConnection)
        myConnection->slotServerConnectionDown();
}

bool RkRemoteCamDevice::isConnected() const
{
    return myConnection && myConnection->isConnected();
}

QMap<QString, int> RkRemoteCamDevice::enumeratePhotoDevices()
{
    deactivateCurrentDevice();
    QMap<QString, int> devices;
    QSet<int> announced;
    for (const CameraServerRecord& record : myConnection->getServerList()) {
        const int id = record.serial;
        if (!hasParam(id, TypeName))
            addParam(id, TypeName, QStringLiteral("type"), QMetaType::QString);
        if (!hasParam(id, FriendlyName))
            addParam(id, FriendlyName, QStringLiteral("name"), QMetaType::QString);
        if (!hasParam(id, SerialNum))
            addParam(id, SerialNum, QStringLiteral("serial_num"), QMetaType::QString);
        if (!hasParam(id, CamCaps))
            addParam(id, CamCaps, QStringLiteral("CamCaps"), QMetaType::Int);
        devices.insert(record.name, id);
        setParamValueDirect(id, TypeName, record.type);
        setParamValueDirect(id, FriendlyName, record.name);
        setParamValueDirect(id, SerialNum, id);
        setParamValueDirect(id, CamCaps, kRemoteCamCaps);
        announced.insert(id);
    }
    for (int id : getDevicesWithParams())
        if (!announced.contains(id))
            clearParameters(id);
    return devices;
}

void RkRemoteCamDevice::deactivateCurrentDevice() {}

bool RkRemoteCamDevice::activateDevice(int device, bool activate, const QString&)
{
    if (!activate) {
        if (device != myCurrentDevice)
            return false;
        if (!isConnected())
            return true;
        setLiveVideo(device, false, nullptr, nullptr);
        myConnection->disconnectCameraServer();
        myCurrentDevice = -1;
        return true;
    }
    if (myCurrentDevice >= 0)
        return false;
    if (isConnected())
        return true;
    QUrl url;
    for (const CameraServerRecord& record : myConnection->getServerList()) {
        if (record.serial == device) {
            url = QUrl(QStringLiteral("tcp://%1:%2").arg(record.host.toString()).arg(record.controlPort));
            break;
        }
    }
    if (!url.isValid() || !myConnection->connectCameraServer(url, QHostInfo::localHostName()).isOk())
        return false;
    myCurrentDevice = device;
    buildParameterTable(device);
    return true;
}

void RkRemoteCamDevice::buildParameterTable(int device)
{
    if (!isConnected())
        return;
    addParam(device, CamState, QStringLiteral("CamState"), QMetaType::Int, 0, -1);
    for (const QJsonObject& p : myConnection->parameterDescriptions()) {
        // Only what a local table can hold enters it; the rest was counted on arrival.
        if (!remoteparams::isEnterable(p))
            continue;
        const int id = netcam::intMember(p, QStringLiteral("p_typ"));
        const QString name = p.value(QLatin1String("p_nam")).toString();
        const int valueType = netcam::intMember(p, QStringLiteral("p_vt"));
        const QVariant def = remoteparams::plainValue(p.value(QLatin1String("p_def")));
        if (p.contains(QLatin1String("p_min")))
            addParam(device, id, name, valueType, def,
                     ParamMinMax(remoteparams::plainValue(p.value(QLatin1String("p_min"))),
                                 remoteparams::plainValue(p.value(QLatin1String("p_max")))),
                     -1);
        else if (p.contains(QLatin1String("p_rng")))
            addParam(device, id, name, valueType, def, remoteparams::choicesOf(p), -1);
        else
            addParam(device, id, name, valueType, def, -1);
        if (p.contains(QLatin1String("p_val")))
            setParamValueDirect(device, id, remoteparams::plainValue(p.value(QLatin1String("p_val"))));
    }
    setParamValueDirect(device, CamCaps, getParamValueCopy(device, CamCaps).toInt() | kRemoteCamCaps);
    setParamValueDirect(device, Size, myConnection->getStreamFrameSize());
}

const QVariant& RkRemoteCamDevice::getCameraParam(int device, int param)
{
    if (!hasParam(device, param)) {
        RkAppStatus(RkAppStatus::Warning, -1,
                    QStringLiteral("Unsupported parameter type: %1 for device id: %2").arg(param).arg(device),
                    QStringLiteral("RkRemoteCamDevice::getCameraParam"))
            .logStatus();
        return RkPhotoDeviceDriver::getCameraParam(device, param);
    }
    if (param != Size)
        return RkPhotoDeviceDriver::getCameraParam(device, param);
    mySize = device == myCurrentDevice && isConnected() ? myConnection->getStreamFrameSize() : QSize(0, 0);
    return mySize;
}

RkAppStatus RkRemoteCamDevice::setCameraParam(int device, int param, const QVariant& value)
{
    const RkAppStatus status = checkCameraParam(device, param, value);
    if (!status.isOk())
        return status;
    const QVariant old = RkPhotoDeviceDriver::getCameraParam(device, param);
    const bool alwaysSent = param == AutoExp || param == Mode || param == CaptureMode || param == BlackLevel;
    if (!alwaysSent && isUnchanged(value, old))
        return status;
    setParamValueDirect(device, param, value);
    const QJsonObject request{{QStringLiteral("p_set"), 1}, {QStringLiteral("p_typ"), param},
                              {QStringLiteral("p_val"), wireValue(param, value)}};
    if (param != Rotation && param != Mode) {
        if (isConnected())
            myConnection->sendRequest(request);
        emit signalSettingsChanged();
        return RkAppStatus();
    }
    if (isConnected()) {
        myConnection->sendRequest(request);
        if (!waitForFrameSize(device, param, value)) {
            setParamValueDirect(device, param, old);
            return RkAppStatus(RkAppStatus::Warning, 0,
                               QCoreApplication::translate("RkRemoteCamDevice", "No server response after changing rotation or size"), kSetSource);
        }
    }
    emit signalSettingsChanged();
    return RkAppStatus();
}

bool RkRemoteCamDevice::waitForFrameSize(int device, int param, const QVariant& value)
{
    const int mode = param == Mode ? value.toInt() : getParamValueCopy(device, Mode).toInt();
    const int rotation = param == Rotation ? value.toInt() : getParamValueCopy(device, Rotation).toInt();
    QSize expected;
    for (const auto& entry : getResolutionSizes(myCurrentDevice, 2)) {
        if (entry.second == mode) {
            expected = entry.first;
            break;
        }
    }
    if (rotation == 90 || rotation == -90)
        expected.transpose();
    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QElapsedTimer clock;
    clock.start();
    QSize size = myConnection->getStreamFrameSize();
    while (size != expected && clock.elapsed() < kFrameSizeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        QThread::msleep(2);
        size = myConnection->getStreamFrameSize();
    }
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
    return size == expected;
}

QList<QJsonObject> RkRemoteCamDevice::resolutionEntries(int modeMask) const
{
    QList<QJsonObject> entries;
    if (!isConnected())
        return entries;
    for (const QJsonObject& entry : remoteparams::usableResolutions(myConnection->resolutions()))
        if (netcam::intMember(entry, QStringLiteral("r_mod")) & modeMask)
            entries.append(entry);
    return entries;
}

QList<QPair<QString, int>> RkRemoteCamDevice::getResolutionTypes(int, int modeMask)
{
    QList<QPair<QString, int>> types;
    for (const QJsonObject& entry : resolutionEntries(modeMask))
        types.append({entry.value(QLatin1String("r_name")).toString(), netcam::intMember(entry, QStringLiteral("r_typ"))});
    return types;
}

QList<QPair<QSize, int>> RkRemoteCamDevice::getResolutionSizes(int, int modeMask)
{
    QList<QPair<QSize, int>> sizes;
    for (const QJsonObject& entry : resolutionEntries(modeMask))
        sizes.append({QSize(netcam::intMember(entry, QStringLiteral("r_w")), netcam::intMember(entry, QStringLiteral("r_h"))),
                      netcam::intMember(entry, QStringLiteral("r_typ"))});
    return sizes;
}

QTransform RkRemoteCamDevice::getPixelTransform(int, int mode)
{
    for (const QJsonObject& entry : remoteparams::usableResolutions(myConnection->resolutions()))
        if (netcam::intMember(entry, QStringLiteral("r_typ")) == mode)
            return remoteparams::pixelTransformOf(entry);
    return QTransform();
}

int RkRemoteCamDevice::camState() const
{
    return myCurrentDevice >= 0 ? getParamValueCopy(myCurrentDevice, CamState).toInt() : 0;
}

void RkRemoteCamDevice::setCamState(int state)
{
    if (myCurrentDevice >= 0)
        setParamValueDirect(myCurrentDevice, CamState, state);
    emit signalPhotoDeviceStateChanged(state);
}

bool RkRemoteCamDevice::setLiveVideo(int, bool on, QObject* target, void*)
{
    if (!isConnected())
        return false;
    if (on) {
        if (!myConnection->isPlayoutStopped())
            return true;
        myConnection->startPlayout(true, target);
        setCamState((camState() | StateLive) & ~StatePaused);
        return true;
    }
    if (!myConnection->isPlayoutStopped())
        myConnection->startPlayout(false, nullptr);
    setCamState(camState() & ~(StateLive | StateCapture | StatePaused));
    return true;
}

bool RkRemoteCamDevice::pauseLiveVideo(int, bool pause)
{
    if (!isConnected())
        return false;
    const int state = camState();
    if (pause == bool(state & StatePaused) || state == 0)
        return true;
    myConnection->setPlayoutPaused(pause);
    setCamState(pause ? state | StatePaused : state & ~StatePaused);
    return true;
}

bool RkRemoteCamDevice::snapshotPicture(int device)
{
    if (!isConnected())
        return false;
    setLiveVideo(device, false, nullptr, nullptr);
    myConnection->setTransferEnabled(true);
    myConnection->sendRequest(QJsonObject{{QStringLiteral("snapshot"), 1}});
    setCamState(camState() | StateCapture);
    return true;
}

void RkRemoteCamDevice::breakSnapshot(int)
{
    if (!isConnected())
        return;
    myConnection->setTransferEnabled(false);
    setCamState(camState() & ~StateCapture);
    emit signalPhotoDeviceTransferComplete(nullptr, QVector<QVariant>(), 1);
}

bool RkRemoteCamDevice::prepareSnapshot(int)
{
    return false;
}

bool RkRemoteCamDevice::prepareVideo(int)
{
    return false;
}

bool RkRemoteCamDevice::startVideoRecording(int)
{
    return false;
}

bool RkRemoteCamDevice::reservedOperation()
{
    return true;
}

void RkRemoteCamDevice::updateMediaInfo(int device, RkMediaInfo* info)
{
    if (!info)
        return;
    auto value = [this, device](int param) { return getCameraParam(device, param); };
    info->setParameter(RkMediaInfo::ParamMake, QStringLiteral("Veltrona Optical Systems"));
    info->setParameter(RkMediaInfo::ParamModel,
                       QStringLiteral("Veltrona %1 camera").arg(value(FriendlyName).toString()));
    const int rotation = value(Rotation).toInt();
    info->setParameter(RkMediaInfo::ParamOrientation,
                       rotation == -90 ? 8 : rotation == 90 ? 6 : rotation == 180 ? 3 : 1);
    info->setParameter(RkMediaInfo::ParamExposureTime, value(Exp));
    info->setParameter(RkMediaInfo::ParamExposureProgram, value(AutoExp).toBool() ? 2 : 1);
    info->setParameter(RkMediaInfo::ParamBlackLevel, value(BlackLevel));
    const QVariant matrixMode = value(ColorMatrixMode);
    for (const auto& choice : getParamRange(device, ColorMatrixMode)) {
        if (choice.second == matrixMode) {
            info->setParameter(RkMediaInfo::ParamColorMatrixMode, choice.first);
            break;
        }
    }
    info->setParameter(RkMediaInfo::ParamIllumination, value(Illumination).toInt());
    info->setParameter(RkMediaInfo::ParamGain, value(Gain));
    info->setParameter(RkMediaInfo::ParamColorSkew, value(ColorSkew));
    const int mode = value(Mode).toInt();
    info->setParameter(RkMediaInfo::ParamResMode, mode);
    info->setParameter(RkMediaInfo::ParamExifGamma, value(Gamma));
    info->setParameter(RkMediaInfo::ParamTransformation, QVariant::fromValue(getPixelTransform(device, mode)));
    info->setParameter(RkMediaInfo::ParamCameraSerialNumber, value(SerialNum));
}

void RkRemoteCamDevice::resetDeviceSettings(int device, int flags)
{
    const auto reset = [this, device](std::initializer_list<int> params) {
        for (int param : params)
            setCameraParam(device, param, getParamDefault(device, param));
    };
    const bool wasBlocked = blockSignals(true);
    if (flags & 0x01) {
        if (getParamValueCopy(device, HighDynamic).toInt() == 0)
            reset({Gamma, Contrast});
        reset({Sat, RGBCorr});
    }
    if (flags & 0x02) {
        reset({Exp});
        setCameraParam(device, AutoExp, false);
        QThread::msleep(100);
        reset({AutoExp, TargetBr, Gain});
    }
    if (flags & 0x10)
        reset({TargetBr, Exp});
    if (flags & 0x08)
        reset({RGBGain});
    if (flags & 0x04)
        reset({BlackLevel});
    if (flags & 0x20)
        reset({Mode});
    if (flags & 0x40)
        reset({Sharpen, HighDynamic, NoiseReduction});
    blockSignals(wasBlocked);
    emit signalSettingsChanged();
}

void RkRemoteCamDevice::handleServerLost(int device)
{
    if (device == myCurrentDevice) {
        if (camState() != 0)
            setCamState(0);
        myCurrentDevice = -1;
    }
    emit signalPhotoDeviceDisconnected(device);
}

void RkRemoteCamDevice::customEvent(QEvent* event)
{
    const int type = event->type();
    if (type == TransferCompleteEvent::kType) {
        auto* done = static_cast<TransferCompleteEvent*>(event);
        setCamState(camState() & ~StateCapture);
        emit signalPhotoDeviceTransferComplete(done->theTransferData, done->theParams, 0);
        if (!done->theKeep && done->theTransferData)
            deleteTransferRecord(done->theTransferData);
        return;
    }
    const auto payload = [event] { return static_cast<RkEvent*>(event)->data(); };
    switch (type) {
    case MvCameraServerConnection::kSnapshotProgress:
        emit signalPhotoDeviceTransferProgress(*static_cast<int*>(payload()));
        break;
    case MvCameraServerConnection::kServerFound:
        // Not read here; the router frees it.
        emit signalPhotoDeviceConnected();
        return;
    case MvCameraServerConnection::kServerLost:
        handleServerLost(*static_cast<int*>(payload()));
        break;
    case MvCameraServerConnection::kExposureChanged:
    case MvCameraServerConnection::kGainChanged:
        if (myCurrentDevice >= 0)
            setParamValueDirect(myCurrentDevice, type == MvCameraServerConnection::kExposureChanged ? Exp : Gain,
                                *static_cast<double*>(payload()));
        emit signalSettingsChanged();
        break;
    default:
        return;
    }
    MvCameraServerConnection::deletePayload(event);
}
