/*
 * Passes the line-noise flag to its stage when a frame arrives with another pipeline than the last
 * one handled; between such changes the flag is not read.
 */
#include "processing/filter/filterlinenoisecompensation.h"

#include "common/base/checkerror.h"
#include "processing/imageprocessinginterface.h"

namespace {

constexpr int32_t kCompensationStage = 107;

} // namespace

FilterLineNoiseCompensation::FilterLineNoiseCompensation(ImageProcessingInterface* adapter)
    : ProcessingFilter("LineNoiseCompensation", adapter)
{
}

int32_t FilterLineNoiseCompensation::detect(int32_t&)
{
    m_active = true;
    return 0;
}

int32_t FilterLineNoiseCompensation::apply(const ProcessingParameterValues& values, int32_t pipeline, InternImage*)
{
    if (pipeline == m_lastPipeline)
        return 0;
    int32_t result = 0;
    if (m_adapter->hasProcessingFunction(kCompensationStage)) {
        // The state is the inverse of the flag: 0 when compensation is wanted, 1 when not.
        result = m_adapter->setProcessingFunctionState(kCompensationStage, values.state.lineNoiseCompensation ? 0 : 1,
                                                       true);
        // A refused switch is tried again on the next frame.
        if (!VEXCAM_CHECK(result))
            return result;
    }
    // Remembered even when the stage is absent, so the lookup is not repeated for each frame.
    m_lastPipeline = pipeline;
    return result;
}
