/*
 * Leaves the animation's per-step hook empty, so a step updates nothing here.
 */
#include "mvtoolboxshowanimation.h"

void MvToolboxShowAnimation::updateCurrentValue(const QVariant&)
{
}
