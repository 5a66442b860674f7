/*
 * Sets the noise stage's strength for each frame and, when an acquisition starts, plans how many
 * frames feed the accumulation. The countdown set by updateFrameCount is used up by
 * countDownFrame, one frame per call.
 */
#include "processing/filter/filtercontnoise.h"

#include "Vexcam.h"
#include "main/camera.h"
#include "processing/imageprocessinginterface.h"

#include <algorithm>

namespace {

constexpr int32_t kNoiseStage = 22;
constexpr int32_t kFeatureBit = 1;
constexpr int32_t kMaxFrames = 5;

bool isRawFormat(int32_t format)
{
    return format == 1 || format == 6;
}

} // namespace

FilterContNoise::FilterContNoise(ImageProcessingInterface* adapter) : ProcessingFilter("ContNoise", adapter) {}

int32_t FilterContNoise::isActive(const ProcessingParameterValues& values)
{
    return m_active && values.state.contNoiseFilterLevel != 0 ? 1 : 0;
}

int32_t FilterContNoise::apply(const ProcessingParameterValues& values, int32_t, InternImage*)
{
    const int32_t level = values.state.contNoiseFilterLevel;
    // Levels 0 and 1 both give strength 0; isActive is what tells them apart.
    const int32_t strength = level == 2 ? 1 : level == 3 ? 2 : 0;
    m_adapter->SetzeFunktionsStaerke(kNoiseStage, strength, -1);
    return 0;
}

int32_t FilterContNoise::detect(int32_t& featureMask)
{
    if (m_adapter->hasProcessingFunction(kNoiseStage)) {
        m_active = true;
        featureMask |= kFeatureBit;
    }
    return 0;
}

int32_t FilterContNoise::updateFrameCount(const ProcessingParameterValues& values, Camera& camera,
                                          int32_t acquisitionMode, int32_t& frameCount)
{
    // Cleared first, so that no countdown from an earlier acquisition survives the early return
    // below.
    m_frameCountdown.store(0);
    if (values.state.contNoiseFilterLevel == 0 || values.state.contNoiseFilterCtrlMode != 0)
        return 0;
    int32_t scan = 0;
    if (camera.getIntParameter(ParameterIdImageModeScan, &scan, 0, 1, ParameterQueryCurrent) < 0)
        scan = 0;
    if (scan == 1 && !isRawFormat(values.state.outputFormat)) {
        // The quality is 1 to 100; a frame is always taken.
        const int32_t frames = std::clamp(values.state.contNoiseFilterQuality, 1, kMaxFrames);
        // The last frame is not counted: with quality 3 countDownFrame answers 2, 1 and then 0.
        m_frameCountdown.store(frames - 1);
        if (acquisitionMode == 1)
            frameCount = frames;
    }
    return resetAccumulation();
}

int32_t FilterContNoise::countDownFrame()
{
    int32_t frames = m_frameCountdown.load();
    // A failed exchange reloads frames, so the zero test is repeated on the current value and the
    // counter cannot drop below 0, even if updateFrameCount stores a new one meanwhile.
    while (frames != 0 && !m_frameCountdown.compare_exchange_weak(frames, frames - 1)) {
    }
    return frames;
}

int32_t FilterContNoise::resetAccumulation()
{
    ProcessingLockUnlessHeld lock(*m_adapter);
    m_adapter->SetzeLaufzaehlerZurueck();
    return 0;
}
