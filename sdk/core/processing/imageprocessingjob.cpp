#include "processing/imageprocessingjob.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "main/camera.h"
#include "main/internimagecore.h"
#include "processing/imageprocessinginterface.h"
#include "processing/resultimage.h"

namespace {

constexpr int32_t kPipelineByFormat[9] = {0, 0, 1, 0, 3, 2, 2, 1, 1};

} // namespace

ImageProcessingJob::ImageProcessingJob()
{
    entries.reserve(4);
}

void ImageProcessingJob::clear()
{
    adapter = nullptr;
    values = nullptr;
    entries.clear();
    current = 0;
}

int32_t ImageProcessingJob::bind(Camera* boundCamera, InternImage* image)
{
    clear();
    adapter = boundCamera->adapter();
    camera.store(boundCamera);
    const int32_t copied = boundCamera->copyProcessingParameters(1);
    if (!VEXCAM_CHECK(copied))
        return copied;
    values = &boundCamera->savedValues();
    int32_t index = 0;
    for (InternImage* raw = image; raw; raw = raw->nextInFrame(), ++index) {
        ProcessingEntry e;
        e.index = index;
        e.rawImage = raw;
        e.metadata = &raw->metaData();
        e.values = *values;
        chooseFormats(e, raw->colorChannels(), boundCamera->serviceMode());
        entries.push_back(e);
    }
    current = 0;
    return E_OK;
}

void ImageProcessingJob::chooseFormats(ProcessingEntry& e, int32_t channels, bool serviceMode)
{
    const InternImageMetaData& meta = *e.metadata;
    e.requestedFormat = e.values.state.outputFormat;
    const int64_t seriesSize = static_cast<int64_t>(meta.scanColumns.value) * meta.scanRows.value;
    if (meta.kind.value == 4 && seriesSize > 1 && !serviceMode && (e.requestedFormat == 1 || e.requestedFormat == 6))
        e.requestedFormat = 2;
    e.developFormat = e.requestedFormat;
    e.greyFromColour = false;
    if (channels > 1) {
        const int32_t f = e.requestedFormat;
        if (meta.isScanImage.valid && meta.isScanImage.value) {
            e.greyFromColour = f == 4 || f == 5;
            if (f != 1 && f != 6)
                e.developFormat = 3;
        } else if (f == 2 || f == 7 || f == 8) {
            if (e.values.state.highDynamicRange)
                e.developFormat = 3;
        } else if (f == 4) {
            e.developFormat = e.values.state.highDynamicRange ? 3 : 2;
            e.greyFromColour = true;
        } else if (f == 5) {
            e.developFormat = 3;
            e.greyFromColour = true;
        }
        if (e.greyFromColour)
            e.values.state.saturation = -1.0;
    }
    e.pipelineIndex = e.developFormat >= 1 && e.developFormat <= 8 ? kPipelineByFormat[e.developFormat] : 0;
    const auto& pipeline = meta.colorArrangement[e.pipelineIndex];
    if (e.index > 0 && pipeline.valid && pipeline.value < 0)
        e.requestedFormat = e.developFormat = channels > 1 ? 1 : 6;
}

ResultImage* ImageProcessingJob::createResultImage()
{
    auto* image = new ResultImage(camera.load()->handle());
    entry().resultImage = image;
    return image;
}

SeriesImageContainer* ImageProcessingJob::seriesContainer() const
{
    return adapter ? &adapter->seriesContainer() : nullptr;
}

void ImageProcessingJob::moveAttachedImages()
{
    for (ResultImage* image : attached)
        entry().resultImage->attachImage(image);
    attached.clear();
}

void ImageProcessingJob::nextEntry()
{
    for (ResultImage* image : attached)
        delete image;
    attached.clear();
    ++current;
}

void ImageProcessingJob::releaseRawImages()
{
    for (ProcessingEntry& e : entries) {
        if (!e.rawImage)
            continue;
        e.rawImage->setProcessed(true);
        InternImageCore::destroy(e.rawImage);
        e.rawImage = nullptr;
    }
}
