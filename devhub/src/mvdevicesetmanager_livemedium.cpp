// The device-set manager: a live medium and the live frames shown keep the calibration of the current
// objective and live mode.
#include "mvdevicesetmanager.h"

#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkphotodevicedriver.h"
#include "rkshowncalibration.h"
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
    return getUmPerPixel(getCurrentObjective(), liveMode.isValid() ? liveMode.toInt() : -1);
}

void MvDeviceSetManager::beginLiveFrames()
{
    if (!m_activeCamera || RkShownCalibration::showsLiveFrames())
        return;
    // Measurements and the scale bar of live frames use the live calibration; they hear of it when
    // it differs from the one of the picture replaced.
    const QSizeF before = RkShownCalibration::umPerPixel();
    const QSizeF live = liveUmPerPixel();
    RkShownCalibration::setLiveUmPerPixel(live);
    if (live != before)
        emit signalDeviceSetModified(CalibrationChanged);
}

void MvDeviceSetManager::refreshLiveCalibration()
{
    if (!m_activeCamera)
        return;
    const QSizeF um = liveUmPerPixel();
    // The callers announce the change of the live frames' calibration themselves.
    if (RkShownCalibration::showsLiveFrames())
        RkShownCalibration::setLiveUmPerPixel(um);
    RkKernelData* kernel = RkKernelData::getInstance();
    RkMediaInfo info = kernel->getMediaInfo();
    if (!isLiveStream(info) || info.getParameter(RkMediaInfo::ParamUmPerPix).toSizeF() == um)
        return;
    info.setParameter(RkMediaInfo::ParamUmPerPix, um);
    kernel->setMediaInfo(info);
    RkSignalCenter::getInstance()->emitSignalMediaLoaded();
}
