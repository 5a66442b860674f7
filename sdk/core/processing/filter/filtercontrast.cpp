/*
 * Turns contrast into a power of three and writes it with its reciprocal into the tone curve of
 * the colour or monochrome stage: 0 gives 1 throughout, 1 gives 3 and 1/3, and -1 swaps these two.
 */
#include "processing/filter/filtercontrast.h"

#include "processing/imageprocessinginterface.h"

#include <cmath>

namespace {

constexpr int32_t kColourLut = 14;
constexpr int32_t kMonochromeLut = 43;

} // namespace

FilterContrast::FilterContrast(ImageProcessingInterface* adapter)
    : FilterWithSingleValue<double>("Contrast", adapter, &ProcessingParameterValues::contrast)
{
}

int32_t FilterContrast::setValue(double value)
{
    const double factor = std::pow(3.0, value);
    const int32_t function = m_adapter->isColor() ? kColourLut : kMonochromeLut;
    edit(Target::Function, function, [factor](Parameters& parameters) {
        parameters.doubles[5] = 1.0 / factor;
        parameters.doubles[6] = factor;
        parameters.doubles[7] = 1.0 / factor;
    });
    m_adapter->SetzeFunktionsStaerke(function, -1, -1);
    return 0;
}
