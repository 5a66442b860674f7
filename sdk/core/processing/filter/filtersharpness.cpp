/*
 * Converts sharpness, scaled by a factor the raw frame may carry, into a fixed-point code, writes
 * it to the parameter table and switches the sharpening stage by its size. The last code and
 * pipeline are kept, so a frame that changes neither costs no facade write. detect must have found
 * the colour stage's table first, or apply does nothing.
 */
#include "processing/filter/filtersharpness.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "processing/imageprocessinginterface.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Functions 7, 81, 95 and 96 share one parameter table: the parameters always go through 7.
constexpr int32_t kColourStage = 7;
constexpr int32_t kMonochromeStage = 81;
constexpr int32_t kPresharpNoiseStage = 84;
constexpr int32_t kFeatureBit = 2;
constexpr int32_t kFractionBits = 12;
// In units of 1/4096: codes below 42, about 0.01, put the stage into state 1.
constexpr int32_t kLowestCode = 42;

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

// mantissa * 2^(12 - fractionBits), held within int32 whatever the facade hands out.
int32_t fixedPoint(int32_t mantissa, int32_t fractionBits)
{
    const int32_t shift = kFractionBits - fractionBits;
    // Scaling as a double avoids overflowing integer shifts; mantissa 1 with 0 fraction bits
    // becomes 4096.
    double value = shift >= 0 ? std::ldexp(static_cast<double>(mantissa), std::min(shift, 62))
                              : std::ldexp(static_cast<double>(mantissa), std::max(shift, -62));
    value = std::trunc(value);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

} // namespace

int32_t FilterSharpness::Code::value() const
{
    return fixedPoint(mantissa, fractionBits);
}

FilterSharpness::Code FilterSharpness::codeOf(double sharpness, double frameFactor)
{
    const double s = sharpness * 10.0 * frameFactor;
    // Values near 1 snap to exactly 1, written as mantissa 1 without fraction bits; sharpness 0.1
    // with factor 1 lands here.
    if (s >= 0.95 && s <= 1.05)
        return {1, 0};
    // Rounds to the nearest 1/4096: sharpness 0.5 gives s = 5 and the code 20480.
    double scaled = std::trunc(s * 4096.0 + 0.5);
    // A value outside int32 (or not a number) is held at the nearest end.
    if (!(scaled >= 0.0))
        scaled = 0.0;
    if (scaled > INT32_MAX)
        scaled = INT32_MAX;
    return {static_cast<int32_t>(scaled), kFractionBits};
}

FilterSharpness::FilterSharpness(ImageProcessingInterface* adapter) : ProcessingFilter("Sharpness", adapter) {}

int32_t FilterSharpness::detect(int32_t& featureMask)
{
    Parameters parameters;
    if (read(Target::Function, kColourStage, parameters)) {
        // Starts from the code already in the table, so a first frame asking for the same value
        // does not rewrite it.
        m_lastCode = fixedPoint(parameters.ints[1], parameters.ints[2]);
        m_active = true;
        featureMask |= kFeatureBit;
    }
    return 0;
}

int32_t FilterSharpness::switchStage(int32_t code)
{
    const int32_t stage = m_adapter->isColor() ? kColourStage : kMonochromeStage;
    if (!m_adapter->hasProcessingFunction(stage))
        return 0;
    const int32_t result = m_adapter->setProcessingFunctionState(stage, code < kLowestCode ? 1 : 0, true);
    VEXCAM_CHECK(result);
    return result;
}

int32_t FilterSharpness::apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage* raw)
{
    if (!m_active)
        return 0;
    const bool pipelineChanged = pipeline != m_lastPipeline;
    if (pipelineChanged) {
        if (m_adapter->isColor() && m_adapter->hasProcessingFunction(kPresharpNoiseStage)) {
            const int32_t result = m_adapter->setProcessingFunctionState(kPresharpNoiseStage, 1, true);
            if (!VEXCAM_CHECK(result))
                return result;
        }
        m_lastPipeline = pipeline;
    }
    double frameFactor = 1.0;
    if (raw && raw->metaData().sharpnessFactor.valid)
        frameFactor = raw->metaData().sharpnessFactor.value;
    const Code code = codeOf(values.state.sharpness, frameFactor);
    const int32_t value = code.value();
    // Compares the common 12-bit value, because different mantissa and fraction pairs can mean the
    // same code.
    if (value != m_lastCode) {
        Parameters parameters;
        if (!read(Target::Function, kColourStage, parameters))
            return failed(E_FILTER_SHARPNESS_PARAMETER);
        parameters.ints[1] = code.mantissa;
        parameters.ints[2] = code.fractionBits;
        if (!write(Target::Function, kColourStage, parameters))
            return failed(E_FILTER_SHARPNESS_PARAMETER);
    } else if (!pipelineChanged) {
        return 0;
    }
    // Also reached with an unchanged code after a pipeline change; the table is then left alone
    // and only the stage state is set again.
    const int32_t result = switchStage(value);
    if (result < 0)
        return result;
    // Stored only after the switch succeeded, so a new code whose switch was refused is written
    // and switched again on the next frame.
    m_lastCode = value;
    return 0;
}
