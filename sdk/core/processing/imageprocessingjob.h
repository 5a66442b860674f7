#pragma once

#include "processing/processingparametervalues.h"

#include <atomic>
#include <cstdint>
#include <vector>

class Camera;
class ImageProcessingInterface;
class InternImage;
class ResultImage;
class SeriesImageContainer;
struct InternImageMetaData;

// One raw image of a bound frame with its private copy of the processing values.
struct ProcessingEntry
{
    int32_t index = 0;
    InternImage* rawImage = nullptr;
    ResultImage* resultImage = nullptr;
    InternImageMetaData* metadata = nullptr;
    int32_t requestedFormat = 0;
    int32_t developFormat = 0;
    bool greyFromColour = false;
    int32_t pipelineIndex = 0;
    ProcessingParameterValues values;
};

// The processing thread's work on one frame: the camera, its adapter, its values and one entry
// per raw image of the frame's chain.
class ImageProcessingJob
{
public:
    ImageProcessingJob();

    int32_t bind(Camera* camera, InternImage* image);
    // The formats of one entry (its index, metadata and values set): the requested one from the
    // values' OutputFormat, the one developed and the pipeline by the raw image's kind, colour
    // channels and HDR. A grey result from colour runs without saturation.
    static void chooseFormats(ProcessingEntry& entry, int32_t channels, bool serviceMode);
    ResultImage* createResultImage();
    SeriesImageContainer* seriesContainer() const;
    void moveAttachedImages();
    void nextEntry();
    void releaseRawImages();
    // Back to idle between frames.
    void clear();

    // The camera being processed; watched without a lock by flushCamera.
    std::atomic<Camera*> camera{nullptr};
    ImageProcessingInterface* adapter = nullptr;
    const ProcessingParameterValues* values = nullptr;
    std::vector<ProcessingEntry> entries;
    std::size_t current = 0;
    std::vector<ResultImage*> attached;
    int32_t maxBufferSize = 0;
    int32_t copyingSteps = 0;

    ProcessingEntry& entry() { return entries[current]; }
};
