/*
 * Switches between two sources of scale: while the live flag is set the stored live value answers,
 * otherwise the medium's parameter is read anew on each call. The other queries build on
 * umPerPixel(), so they follow the switch too.
 */
#include "rkshowncalibration.h"

#include "rkkerneldata.h"
#include "rkliveframes.h"
#include "rkmediainfo.h"

namespace {

bool theLiveFramesShown = false;
QSizeF theLiveUmPerPixel;

} // namespace

void RkShownCalibration::setLiveUmPerPixel(const QSizeF& umPerPixel)
{
    theLiveUmPerPixel = umPerPixel;
    if (theLiveFramesShown)
        return;
    // Set before the signal goes out, so a directly connected slot already finds showsLiveFrames()
    // true and the new live scale in place. Later calls only replace the scale, until
    // endLiveFrames() clears the flag.
    theLiveFramesShown = true;
    emit RkLiveFrames::getInstance()->signalLiveFramesBegin();
}

void RkShownCalibration::endLiveFrames()
{
    theLiveFramesShown = false;
}

bool RkShownCalibration::showsLiveFrames()
{
    return theLiveFramesShown;
}

QSizeF RkShownCalibration::umPerPixel()
{
    // Unset, the medium's size reads as (-1, -1).
    return theLiveFramesShown
               ? theLiveUmPerPixel
               : RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamUmPerPix).toSizeF();
}

QSizeF RkShownCalibration::umForPixels(double width, double height)
{
    const QSizeF um = umPerPixel();
    return QSizeF(width * um.width(), height * um.height());
}

bool RkShownCalibration::isCalibrated()
{
    // Both directions must be above 0, so the medium's unset (-1, -1) and a size with one zero
    // count as uncalibrated.
    const QSizeF um = umPerPixel();
    return um.width() > 0 && um.height() > 0;
}
