#pragma once

#include "nucleon_export.h"

#include <QSizeF>

// The micrometres per pixel of the picture in the kernel image. Live frames shown over a medium
// were taken with the live camera's calibration, not the medium's, so measuring them must not use
// the medium's; a new kernel image ends them. GUI thread only.
class NUCLEON_EXPORT RkShownCalibration
{
public:
    // Live frames are shown from now on, taken with that calibration; the first announces itself
    // (RkLiveFrames).
    static void setLiveUmPerPixel(const QSizeF& umPerPixel);
    static void endLiveFrames();
    static bool showsLiveFrames();
    // The live frames' while they are shown, else the kernel medium's; not above 0 uncalibrated.
    static QSizeF umPerPixel();
    static QSizeF umForPixels(double width, double height);
    static bool isCalibrated();
};
