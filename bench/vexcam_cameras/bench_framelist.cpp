// The per-image work of a camera class (next frame and metadata fill) and a user-parameter set
// over a full frame list.

#include "cameras/common/abstractcamera.h"
#include "cameras/common/factorysettings.h"
#include "cameras/common/framelists/framelistmanageruserparameter.h"

#include "Vexcam.h"
#include "common/utils/internimage.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// A camera class with one 2000 x 1500 mode and a frame list of the given length.
class BenchCamera : public AbstractCamera
{
public:
    explicit BenchCamera(int32_t frames, FrameFeatureIdList live = {})
        : AbstractCamera(0), m_frames(frames), m_live(std::move(live))
    {
    }
    // Deletes the object itself, so it suits only cameras made with new. The benchmarks below keep
    // theirs on the stack and must not call it.
    int32_t release() override
    {
        delete this;
        return 0;
    }
    int32_t closeDevice() override { return 0; }
    int32_t getDefaultParameterSet(const char** text, int32_t* length) override
    {
        *text = "";
        *length = 1;
        return 0;
    }
    int32_t openDevice() override { return 0; }
    // Builds a list of m_frames frames from one template. The template is a local passed by
    // address, so that pointer is good only during this call. The live features are set after the
    // list exists, and the result returned is that of setFrameList alone.
    int32_t initFrameList() override
    {
        FrameRecord frameTemplate{};
        frameTemplate.imageMode = 1;
        frameTemplate.repetitions = 1;
        frameTemplate.active = 1;
        frameTemplate.exposureUs = 1000;
        frameTemplate.gain = 1.0;
        FrameListSetup setup;
        setup.frameCount = m_frames;
        setup.frameTemplate = &frameTemplate;
        setup.featureIds = {ParameterIdFrameFeaturesRoiStartX, ParameterIdFrameFeaturesRoiStartY,
                            ParameterIdFrameFeaturesRoiWidth, ParameterIdFrameFeaturesRoiHeight};
        // An unchecked downcast: it holds only while the manager this camera uses is a
        // FrameListManagerUserParameter.
        auto* frames = static_cast<FrameListManagerUserParameter*>(frameListManager());
        const int32_t result = frames->setFrameList(setup);
        frames->setFeatureIds(m_live);
        frames->setControlActive(1);
        return result;
    }
    // Defined further down, because BenchFactorySettings has to be a complete type before it can
    // be created.
    FactorySettingsManager* createFactorySettings() override;
    int32_t startAcquisitionInCamera() override { return frameListManager()->startFrameList(); }
    int32_t abortAcquisitionInCamera(int32_t) override
    {
        return frameListManager()->stopFrameList();
    }
    int32_t readImageModes(ImageModeList& modes, int32_t& shadingIndex) override
    {
        SImageModeParameter mode;
        // Id 1 ties three places together: the frame template's imageMode, this mode, and the
        // findImageMode(1) lookup in the benchmark. Change them together.
        mode.id = 1;
        mode.resultWidth.set(2000);
        mode.resultHeight.set(1500);
        modes.push_back(mode);
        shadingIndex = -1;
        return 0;
    }
    int32_t readSensorData(SensorData& sensor) override
    {
        sensor.width = 2000;
        sensor.height = 1500;
        sensor.pixelSizeX = 3.45;
        sensor.pixelSizeY = 3.45;
        return 0;
    }
    int32_t readCameraProperties(CameraPropertyRecord&, int32_t) override { return 0; }

private:
    int32_t m_frames;
    FrameFeatureIdList m_live;
};

class BenchFactorySettings : public FactorySettings
{
public:
    using FactorySettings::FactorySettings;
    int32_t setDefaults() override { return 0; }
};

FactorySettingsManager* BenchCamera::createFactorySettings()
{
    return new BenchFactorySettings(this);
}

// Activates every frame and runs the list without end.
void startEndless(BenchCamera& camera, int32_t frames)
{
    // One element per frame, because the set below writes the range from 0 to frames in a single
    // call. Both parameters are set before the acquisition starts.
    std::vector<int32_t> ones(static_cast<std::size_t>(frames), 1);
    camera.parameters()->setIntParameter(ParameterIdFrameFeaturesActive, ones.data(), 0, frames);
    const int32_t endless = 0;
    camera.parameters()->setIntParameter(ParameterIdFrameFeaturesListRepetitions, &endless, 0, 1);
    camera.startAcquisition();
}

void BM_NextFrameAndMetaData(benchmark::State& state)
{
    const auto frames = static_cast<int32_t>(state.range(0));
    BenchCamera camera(frames);
    camera.init();
    startEndless(camera, frames);
    FrameListManager* list = camera.frameListManager();
    // Looked up once outside the loop, so the timing covers only the step to the next frame and
    // the metadata fill. The image is reused as well, which keeps its construction out of the
    // figure.
    const SImageModeParameter* mode = camera.imageModeParameter()->findImageMode(1);
    InternImage image;
    for (auto _ : state) {
        const FrameRecord* frame = nullptr;
        list->nextFrame(&frame);
        camera.fillImageMetaData(&image, frame, mode);
        benchmark::DoNotOptimize(image.metaData().kind.value);
    }
    state.SetItemsProcessed(state.iterations());
}
// The three list lengths show whether the cost per image grows with the list.
BENCHMARK(BM_NextFrameAndMetaData)->Arg(1)->Arg(4)->Arg(128);

// The exposure of every frame of a 128-frame list through the user parameter; with a running
// endless list and exposure a live feature, each set also applies 128 pending changes.
void BM_UserExposureSet128Frames(benchmark::State& state)
{
    const bool live = state.range(0) != 0;
    // The live ids only take effect through initFrameList, which hands them to the manager, so
    // they must be known at construction. With argument 0 the list stays empty and no acquisition
    // is started.
    BenchCamera camera(128, live ? FrameFeatureIdList{ParameterIdFrameFeaturesExposureTimeUsec}
                                 : FrameFeatureIdList{});
    camera.init();
    if (live)
        startEndless(camera, 128);
    int32_t exposure = 1000;
    for (auto _ : state) {
        // Alternates 1000 and 2000 so that each set carries a new value. The first pass sets 2000,
        // since the frame template already starts at 1000.
        exposure = exposure == 1000 ? 2000 : 1000;
        benchmark::DoNotOptimize(camera.parameters()->setIntParameter(
            ParameterIdImageCaptureExposureTimeUsec, &exposure, 0, 1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UserExposureSet128Frames)->Arg(0)->Arg(1);

} // namespace
