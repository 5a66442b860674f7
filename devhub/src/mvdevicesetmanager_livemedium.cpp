// The device-set manager: a live medium keeps the calibration of the current objective and live mode.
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
