/*
 * Maps saturation to a colour factor: -1 gives 0, 0 gives 1 and 0.5 gives 3. The cap of 32 is
 * reached at 31/33, about 0.94, so higher values change nothing.
 */
#include "processing/filter/filtercolorsaturation.h"

#include <algorithm>

FilterColorSaturation::FilterColorSaturation(ImageProcessingInterface* adapter)
    : FilterWithSingleValue<double>("ColorSaturation", adapter, &ProcessingParameterValues::saturation)
{
}

int32_t FilterColorSaturation::setValue(double value)
{
    constexpr double kMaximum = 32.0;
    // At 1 the factor would divide by zero; the cap answers first.
    const double factor = value >= 1.0 ? kMaximum : std::min(kMaximum, (1.0 + value) / (1.0 - value));
    edit(Target::Block, 4000, [factor](Parameters& block) { block.doubles[6] = factor; });
    return 0;
}
