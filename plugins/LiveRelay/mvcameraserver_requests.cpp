// The control requests of a served client, its spontaneous values and snapshots.
#include "mvcameraserver.h"

#include "mvcamerastreamer.h"
#include "mvdevicesetmanager.h"
#include "netcamjson.h"
#include "netcamlimits.h"
#include "netcamlinesplitter.h"
#include "rkaccessorydriver.h"
#include "rkappstatus.h"
#include "rkdevicedirector.h"
#include "rkimage.h"
#include "rkphotodevice.h"

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>

namespace {

const int kFirstCameraId = 3;
const int kLastCameraId = 44;
const int kCameraStateId = 4;
const int kFirstAccessoryId = 203;
const int kLastAccessoryId = 214;
const int kExposureId = 8;
const int kRotationId = 15;
const int kModeId = 19;
const int kSizeId = 23;
const int kGainId = 24;
const int kXYPositionId = 204;
const int kZPositionId = 209;

MvDeviceSetManager* manager()
{
    return MvDeviceSetManager::getInstance();
}

RkPhotoDevice* activeCamera()
{
    return manager()->getActiveCamera();
}

RkAccessoryDriver* presentDriver(int kind)
{
    RkAccessoryDriver* driver = RkDeviceDirector::getInstance()->getLocalAccessoryDrivers().value(kind);
    return driver && driver->isPresent() ? driver : nullptr;
}

template<class Device>
MvDescribedParam describedOf(Device* device, int id, bool accessory)
{
    MvDescribedParam p;
    p.valueType = device->getParamValueType(id);
    p.minMax = device->getParamMinMax(id);
    p.choices = device->getParamRange(id);
    p.accessory = accessory;
    return p;
}

template<class Device>
netcam::ParamDescription descriptionOf(Device* device, int dev, int id, const QVariant& value)
{
    netcam::ParamDescription d;
    d.dev = dev;
    d.id = id;
    d.name = device->getParamName(id);
    d.valueType = device->getParamValueType(id);
    const ParamMinMax minMax = device->getParamMinMax(id);
    d.minimum = minMax.first;
    d.maximum = minMax.second;
    for (const auto& choice : device->getParamRange(id)) {
        d.choiceNames << choice.first;
        d.choiceValues << choice.second;
    }
    d.defaultValue = device->getParamDefault(id);
    d.value = value;
    return d;
}

bool isStreamScale(int scale)
{
    return scale == netcam::kScaleFull || scale == netcam::kScaleHalf || scale == netcam::kScaleQuarter;
}

} // namespace

void MvCameraServer::sendOpeningLines(QTcpSocket* socket)
{
    myDescribedCamera.clear();
    myDescribedAccessories.clear();
    RkPhotoDevice* camera = activeCamera();
    QList<int> cameraIds;
    for (int id = kFirstCameraId; id <= kLastCameraId; ++id) {
        if (id != kCameraStateId && camera->hasParam(id))
            cameraIds << id;
    }
    const QMap<int, RkAccessoryDriver*> drivers = RkDeviceDirector::getInstance()->getLocalAccessoryDrivers();
    QList<int> accessoryIds;
    int count = cameraIds.size();
    for (RkAccessoryDriver* driver : drivers) {
        if (!driver->isPresent())
            continue;
        for (int id = kFirstAccessoryId; id <= kLastAccessoryId; ++id) {
            if (driver->hasParam(id)) {
                ++count;
                if (!accessoryIds.contains(id))
                    accessoryIds << id;
            }
        }
    }

    QByteArray lines = netcam::jsonLine(netcam::buildCountLine(count));
    for (int id : cameraIds) {
        if (id == kModeId) {
            lines += netcam::jsonLine(netcam::buildStreamScaleDescription(camera->getParamName(id),
                                                                          camera->getParamValueType(id),
                                                                          myStreamScale));
            myDescribedCamera.insert(id, MvDescribedParam{QMetaType::Int, {}, {}, false});
        } else {
            lines += netcam::jsonLine(netcam::buildDescription(descriptionOf(camera, 0, id, camera->getCameraParam(id))));
            myDescribedCamera.insert(id, describedOf(camera, id, false));
        }
    }
    for (auto it = drivers.cbegin(); it != drivers.cend(); ++it) {
        RkAccessoryDriver* driver = it.value();
        if (!driver->isPresent())
            continue;
        for (int id : accessoryIds) {
            if (!driver->hasParam(id))
                continue;
            lines += netcam::jsonLine(
                netcam::buildDescription(descriptionOf(driver, it.key(), id, driver->getParamValue(id))));
            const int kind = it.key();
            if (kind == RkAccessoryDriver::KindXY || kind == RkAccessoryDriver::KindZ
                || kind == RkAccessoryDriver::KindLight)
                myDescribedAccessories[kind].insert(id, describedOf(driver, id, true));
        }
    }

    // Sizes only of the modes the camera names as kind-1 modes.
    QMap<int, QString> modeNames;
    for (const auto& type : manager()->getResolutionTypes(RkPhotoDevice::ModeSnapshot))
        modeNames.insert(type.second, type.first);
    QVector<netcam::CameraMode> modes;
    for (const auto& size : manager()->getResolutionSizes(RkPhotoDevice::ModeAll)) {
        if (modeNames.contains(size.second))
            modes.append({size.second, modeNames.value(size.second), size.first, camera->getPixelTransform(size.second)});
    }
    lines += netcam::jsonLine(netcam::buildResolutions(
        modes, camera->getCameraParam(kSizeId).toSize(),
        camera->getPixelTransform(camera->getCameraParam(kModeId).toInt())));
    socket->write(lines);
}

void MvCameraServer::slotServerReadyRead()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    netcam::LineSplitter* splitter = myLines.value(socket);
    if (!splitter)
        return;
    const bool fits = splitter->readFrom(*socket);
    QByteArray line;
    while (myLines.contains(socket) && splitter->takeLine(line)) {
        if (myIdleTimer && myClients.record(socket))
            myIdleTimer->start(myIdleMs);
        dispatchLine(socket, line);
    }
    if (!fits && myLines.contains(socket))
        dropClient(socket, QStringLiteral("line too long"));
}

void MvCameraServer::refuse(QTcpSocket* socket)
{
    if (myRefusalLogged)
        return;
    myRefusalLogged = true;
    const MvClientsInfo::ClientRecord* record = myClients.record(socket);
    log(QStringLiteral("Client '%1': request refused\n").arg(record ? record->peerName : QString()));
}

void MvCameraServer::dispatchLine(QTcpSocket* socket, const QByteArray& line)
{
    const QJsonObject object = netcam::parseLine(line);
    bool done = false;
    const bool hasDev = object.contains(QStringLiteral("dev"));
    if (object.isEmpty()) {
        done = false;
    } else if (hasDev && (object.contains(QStringLiteral("stop")) || object.contains(QStringLiteral("OptMod")))) {
        done = handleAccessoryRequest(object);
    } else if (!hasDev && object.contains(QStringLiteral("snapshot"))) {
        log(QStringLiteral("Snapshot request\n"));
        if (mySnapshotRunning)
            log(QStringLiteral("Snapshot request ignored: snapshot running\n"));
        else
            takePicture();
        done = true;
    } else if (!hasDev && object.contains(QStringLiteral("stop_transfer"))) {
        log(QStringLiteral("Stop transfer requested\n"));
        manager()->breakSnapshot();
        done = true;
    } else if (netcam::intMember(object, QStringLiteral("p_set")) == 1) {
        done = hasDev ? handleAccessoryRequest(object) : setCameraParamFromRequest(object);
    } else if (hasDev) {
        const int kind = netcam::intMember(object, QStringLiteral("dev"));
        const int id = netcam::intMember(object, QStringLiteral("p_typ"));
        done = myDescribedAccessories.value(kind).contains(id) && sendAccessoryParamValue(kind, id, false, false);
    } else {
        const int id = netcam::intMember(object, QStringLiteral("p_typ"));
        done = myDescribedCamera.contains(id) && sendCameraParamValue(id, false);
    }
    if (!done)
        refuse(socket);
}

bool MvCameraServer::handleAccessoryRequest(const QJsonObject& object)
{
    const int kind = netcam::intMember(object, QStringLiteral("dev"));
    RkAccessoryDriver* driver = presentDriver(kind);
    if (!driver)
        return false;
    if (object.contains(QStringLiteral("stop"))) {
        if (auto* xy = qobject_cast<RkXYDriver*>(driver); xy && kind == RkAccessoryDriver::KindXY)
            return xy->stop(), true;
        if (auto* z = qobject_cast<RkZDriver*>(driver); z && kind == RkAccessoryDriver::KindZ)
            return z->stop(), true;
        return false;
    }
    if (object.contains(QStringLiteral("OptMod"))) {
        double v[4];
        auto* xy = qobject_cast<RkXYDriver*>(driver);
        if (!xy || kind != RkAccessoryDriver::KindXY || !fourNumbers(object.value(QStringLiteral("OptMod")), v))
            return false;
        xy->setOptMod(v[0], v[1], v[2], v[3]);
        return true;
    }
    const int id = netcam::intMember(object, QStringLiteral("p_typ"));
    const auto described = myDescribedAccessories.value(kind);
    QVariant value;
    if (!described.contains(id) || !valueFromRequest(object.value(QStringLiteral("p_val")), described.value(id), value))
        return false;
    driver->setParamValue(id, value);
    return true;
}

bool MvCameraServer::setCameraParamFromRequest(const QJsonObject& object)
{
    if (!activeCamera())
        return false;
    const int id = netcam::intMember(object, QStringLiteral("p_typ"));
    QVariant value;
    if (!myDescribedCamera.contains(id)
        || !valueFromRequest(object.value(QStringLiteral("p_val")), myDescribedCamera.value(id), value))
        return false;
    if (id == kRotationId) {
        manager()->startLiveVideo(false);
        manager()->setCameraParam(id, value);
        manager()->startLiveVideo(true);
        restream(value.toInt());
    } else if (id == kModeId) {
        // The camera keeps its mode: the value is the stream scale.
        myStreamScale = value.toInt();
        restream(manager()->getCameraParam(kRotationId).toInt());
    } else {
        manager()->setCameraParam(id, value);
    }
    return true;
}

void MvCameraServer::restream(int rotation)
{
    if (!isStreamScale(myStreamScale))
        return;
    const QSize size = netcam::scaledStreamSize(myStreamSize, rotation, myStreamScale);
    if (size.isValid() && !size.isEmpty() && myStreamer)
        myStreamer->setStreamProperties({netcam::scaledBitRate(myStreamBitRate, myStreamScale), size});
}

bool MvCameraServer::sendCameraParamValue(int id, bool spontaneous)
{
    RkPhotoDevice* camera = activeCamera();
    if (!camera || !camera->hasParam(id))
        return false;
    const QVariant value = id == kModeId ? QVariant(myStreamScale) : camera->getCameraParam(id);
    writeToClient(netcam::jsonLine(netcam::buildValueLine(0, id, value, spontaneous)));
    return true;
}

bool MvCameraServer::sendAccessoryParamValue(int kind, int id, bool spontaneous, bool finished)
{
    RkAccessoryDriver* driver = presentDriver(kind);
    if (!driver)
        return false;
    writeToClient(netcam::jsonLine(netcam::buildValueLine(kind, id, driver->getParamValue(id), spontaneous, finished)));
    return true;
}

void MvCameraServer::slotCameraAutoexposure(double)
{
    sendCameraParamValue(kExposureId, true);
    sendCameraParamValue(kGainId, true);
}

void MvCameraServer::slotXYPosition(int, int)
{
    sendAccessoryParamValue(RkAccessoryDriver::KindXY, kXYPositionId, true, false);
}

void MvCameraServer::slotXYMoveFinished(int, int)
{
    sendAccessoryParamValue(RkAccessoryDriver::KindXY, kXYPositionId, true, true);
}

void MvCameraServer::slotZPosition(int)
{
    sendAccessoryParamValue(RkAccessoryDriver::KindZ, kZPositionId, true, false);
}

void MvCameraServer::slotZMoveFinished(int)
{
    sendAccessoryParamValue(RkAccessoryDriver::KindZ, kZPositionId, true, true);
}

void MvCameraServer::takePicture()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    log(QStringLiteral("Starting snapshot...\n"));
    mySnapshotRunning = true;
    mySnapshotConnection = connect(manager(), &MvDeviceSetManager::signalSnapshotTransferCompleted, this,
                                   &MvCameraServer::slotTransferComplete);
    const RkAppStatus status = manager()->snapshotPicture();
    if (status.isError()) {
        RkAppStatus(RkAppStatus::Error, 0, QStringLiteral("snapshot failed"),
                    QStringLiteral("MvCameraServer::takePicture"), status)
            .logStatus();
        log(QStringLiteral("Snapshot returned null image\n"));
        sendPicture(nullptr);
        endSnapshot();
    } else {
        log(QStringLiteral("Waiting for camera...\n"));
    }
    QGuiApplication::restoreOverrideCursor();
}

void MvCameraServer::slotTransferComplete(RkImage* aImage, QVector<QVariant>, bool aFormatKnown, int aCancelled)
{
    if (!aCancelled && aImage && aFormatKnown) {
        log(QStringLiteral("Snapshot completed\n"));
        sendPicture(aImage);
    } else {
        if (!aImage)
            log(QStringLiteral("Snapshot returned null image\n"));
        if (!aFormatKnown)
            log(QStringLiteral("Snapshot format not known\n"));
        sendPicture(nullptr);
        delete aImage;
    }
    endSnapshot();
}

void MvCameraServer::endSnapshot()
{
    disconnect(mySnapshotConnection);
    mySnapshotRunning = false;
    manager()->startLiveVideo(true);
}

void MvCameraServer::sendPicture(RkImage* image)
{
    if (myClients.isEmpty()) {
        delete image;
        return;
    }
    QByteArray png;
    if (image) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image->getQImage(QRect()).save(&buffer, "PNG");
        delete image;
    }
    writeToClient(netcam::jsonLine(QJsonObject{{QStringLiteral("snapshot_len"), png.size()}}));
    if (!png.isEmpty()) {
        log(QStringLiteral("Picture transfer: %1 bytes\n").arg(png.size()));
        writeToClient(png);
        log(QStringLiteral("Picture transfer completed\n"));
    }
}
