#include "mvshowanimation.h"

void MvShowAnimation::updateCurrentValue(const QVariant&)
{
}
