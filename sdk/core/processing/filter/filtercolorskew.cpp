/*
 * Writes the skew and its switch in one edit; a skew of 0.005 is stored but leaves the switch at
 * 0.
 */
#include "processing/filter/filtercolorskew.h"

FilterColorSkew::FilterColorSkew(ImageProcessingInterface* adapter)
    : FilterWithSingleValue<double>("ColorSkew", adapter, &ProcessingParameterValues::colorSkew)
{
}

int32_t FilterColorSkew::setValue(double value)
{
    edit(Target::Block, 4000, [value](Parameters& block) {
        block.doubles[10] = value;
        block.ints[20] = value <= -0.01 || value >= 0.01 ? 1 : 0;
    });
    return 0;
}
