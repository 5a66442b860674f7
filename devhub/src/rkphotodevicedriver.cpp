// The camera driver base: the default bodies of the driver operations.
#include "rkphotodevicedriver.h"

#include "devhubmetatypes.h"

RkPhotoDeviceDriver::RkPhotoDeviceDriver(const QString& driverName, QObject* parent)
    : QObject(parent), m_driverName(driverName)
{
    registerDevHubMetaTypes();
}

RkPhotoDeviceDriver::~RkPhotoDeviceDriver() = default;

QMap<QString, int> RkPhotoDeviceDriver::enumeratePhotoDevices()
{
    return {};
}

void RkPhotoDeviceDriver::deactivateCurrentDevice() {}

bool RkPhotoDeviceDriver::setRenderFile(const QString&, double, FourCC)
{
    return false;
}

bool RkPhotoDeviceDriver::activateDevice(int, bool, const QString&)
{
    return false;
}

QList<QPair<QString, int>> RkPhotoDeviceDriver::getResolutionTypes(int, int)
{
    return {};
}

QList<QPair<QSize, int>> RkPhotoDeviceDriver::getResolutionSizes(int, int)
{
    return {};
}

QTransform RkPhotoDeviceDriver::getPixelTransform(int, int)
{
    return QTransform();
}

QSizeF RkPhotoDeviceDriver::getModePixelSize(int, int)
{
    return QSizeF();
}

QString RkPhotoDeviceDriver::recordedPath(int)
{
    return QString();
}

bool RkPhotoDeviceDriver::snapshotPicture(int)
{
    return false;
}

void RkPhotoDeviceDriver::breakSnapshot(int) {}

bool RkPhotoDeviceDriver::prepareSnapshot(int)
{
    return false;
}

bool RkPhotoDeviceDriver::prepareVideo(int)
{
    return false;
}

bool RkPhotoDeviceDriver::calibrateShading(int, RkPhotoDevice::DeviceShadingCalibration)
{
    return false;
}

bool RkPhotoDeviceDriver::breakCalibrateShading(int)
{
    return false;
}

bool RkPhotoDeviceDriver::setLiveVideo(int, bool, QObject*, void*)
{
    return false;
}

bool RkPhotoDeviceDriver::pauseLiveVideo(int, bool)
{
    return false;
}

bool RkPhotoDeviceDriver::startVideoRecording(int)
{
    return false;
}

bool RkPhotoDeviceDriver::execCrossbarPropertyDialog(int, QWidget*)
{
    return false;
}

QObject* RkPhotoDeviceDriver::createExposureGui()
{
    return nullptr;
}

QObject* RkPhotoDeviceDriver::createColorGui()
{
    return nullptr;
}

QObject* RkPhotoDeviceDriver::createEffectGui()
{
    return nullptr;
}

void RkPhotoDeviceDriver::updateMediaInfo(int, RkMediaInfo*) {}

const QString& RkPhotoDeviceDriver::getDriverName()
{
    return m_driverName;
}

void RkPhotoDeviceDriver::resetDeviceSettings(int, int) {}

bool RkPhotoDeviceDriver::reservedOperation()
{
    return true;
}
