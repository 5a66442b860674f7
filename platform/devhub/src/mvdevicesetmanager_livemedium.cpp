// The device-set manager: the live stream as the kernel's medium, calibrated for the live mode.
#include "mvdevicesetmanager.h"

#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QSizeF>

namespace {

bool isLiveStream(const RkMediaInfo& info)
{
    return info.getParameter(RkMediaInfo::ParamMediaType).toInt() == RkMediaInfo::MediaLiveStream;
}

} // namespace

QSizeF MvDeviceSetManager::liveUmPerPixel() const
{
    const QVariant liveMode = getCameraParam(RkPhotoDeviceDriver::Mode);
    const double c = getMeasurementCalibration(getCurrentObjective(), liveMode.isValid() ? liveMode.toInt() : -1);
    return QSizeF(c, c);
}

RkMediaInfo MvDeviceSetManager::createLiveMediaInfo() const
{
    const QSize size = getCameraParam(RkPhotoDeviceDriver::Size).toSize();
    const double gamma = getCameraParam(RkPhotoDeviceDriver::Gamma).toDouble();
    RkMediaInfo info = RkMediaInfo::createVideoInfo(size, 0, 25.0, gamma > 0.0 ? 1.0 / gamma : 0.0, QString(),
                                                    RkMediaInfo::PixelFormatRGB2, RkMediaInfo::TimeFormat(0));
    info.setParameter(RkMediaInfo::ParamMediaType, int(RkMediaInfo::MediaLiveStream));
    info.setParameter(RkMediaInfo::ParamUmPerPix, liveUmPerPixel());
    return info;
}

void MvDeviceSetManager::publishLiveMedium()
{
    if (!m_activeCamera)
        return;
    RkKernelData* kernel = RkKernelData::getInstance();
    if (isLiveStream(kernel->getMediaInfo())) {
        refreshLiveCalibration();
        return;
    }
    // Measurements, the status bar and the data table follow the medium: while live it is the
    // stream, with the calibration of the live mode, not the last captured image.
    RkMediaInfo info = createLiveMediaInfo();
    bool cleanedUp = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(info, cleanedUp);
    kernel->setMediaInfo(info);
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
}

void MvDeviceSetManager::refreshLiveCalibration()
{
    RkKernelData* kernel = RkKernelData::getInstance();
    RkMediaInfo info = kernel->getMediaInfo();
    if (!m_activeCamera || !isLiveStream(info))
        return;
    const QSizeF um = liveUmPerPixel();
    if (info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF() == um)
        return;
    info.setParameter(RkMediaInfo::ParamUmPerPix, um);
    kernel->setMediaInfo(info);
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
}
