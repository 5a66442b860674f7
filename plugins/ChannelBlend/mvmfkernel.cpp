/*
 * Keeps process-wide state for the tool: one lazily created record of its main objects, a colour
 * table that can change at run time, and style texts whose picture names follow the current scale
 * setting.
 */
#include "mvmfkernel.h"

#include "rkappsettings.h"

namespace {

int theColorTable[FilterFluoCount] = {0xFF00FF, 0x0000FF, 0x00AAFF, 0x00FF00, 0xFFFF00, 0xFF7D00, 0xFF0000};

} // namespace

QString MvMFKernel::scaleText()
{
    return RkAppSettings::value("ScalingFactor", 100).toString();
}

MvMFKernel* MvMFKernel::getInstance()
{
    // Never deleted: the plug-in's objects may ask for it while the process ends.
    static MvMFKernel* theInstance = new MvMFKernel();
    return theInstance;
}

// Index 3 gives 0x00FF00 until it is changed; 7 is past the table's range and gives -2, and 9 or
// an unknown index gives -1.
int MvMFKernel::colorOfFilter(int filterIndex)
{
    if (filterIndex >= 0 && filterIndex < FilterFluoCount)
        return theColorTable[filterIndex];
    if (filterIndex == FilterPH)
        return -2;
    if (filterIndex == FilterDIC)
        return -3;
    return -1;
}

// Indexes outside 0 to 6 are ignored, so the negative codes cannot be changed.
void MvMFKernel::setFilterColor(int filterIndex, int color)
{
    if (filterIndex >= 0 && filterIndex < FilterFluoCount)
        theColorTable[filterIndex] = color;
}

QString MvMFKernel::sliderStyle()
{
    return QString("QSlider::groove:horizontal { image: url(:/morvaleresources/lumidorbar-MF-%1.png);  }\n"
                   "QSlider::handle:horizontal { image: url(:/morvaleresources/slider-%1.png); }")
        .arg(scaleText());
}

QString MvMFKernel::sliderStyleUnavailable()
{
    return QString("QSlider::groove:horizontal { image: url(:/morvaleresources/lumidorbar-MF-na-%1.png);} "
                   "QSlider::handle:horizontal { image: url(:/morvaleresources/slider-na-%1.png); }")
        .arg(scaleText());
}
