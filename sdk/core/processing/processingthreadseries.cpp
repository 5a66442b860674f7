// Scan series: the images are collected by their series index and, when the last one arrives,
// merged by the facade into one developed image, or stacked into one tall raw image.
#include "processing/processingthread.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "core/achsenskalierung.h"
#include "core/c3i2matrizen.h"
#include "core/i2matrix.h"
#include "main/camera.h"
#include "processing/imageprocessinginterface.h"
#include "processing/resultimage.h"
#include "processing/seriesimagecontainer.h"

#include <algorithm>
#include <vector>

namespace {

// Multiplied in 64 bits so that large factors can't wrap. A product of zero or less, or one beyond
// 32 bits, gives 0, which startSeries treats as no series.
uint32_t seriesSize(const InternImageMetaData& meta)
{
    const int64_t size = static_cast<int64_t>(meta.scanColumns.value) * meta.scanRows.value;
    return size > 0 && size <= UINT32_MAX ? static_cast<uint32_t>(size) : 0;
}

} // namespace

// Opens the container for columns by rows images and puts the first one into slot 0. After a
// failure the entry keeps its image, so the pointer is cleared only once the container has
// accepted it.
int32_t ProcessingThread::startSeries()
{
    ProcessingEntry& entry = m_job.entry();
    const InternImageMetaData& meta = *entry.metadata;
    if (seriesSize(meta) < 2)
        return E_OK; // not collected: the loop hands the image back
    SeriesImageContainer& container = m_job.adapter->seriesContainer();
    int32_t result = container.init(m_job.camera.load(), static_cast<uint32_t>(meta.scanColumns.value),
                                    static_cast<uint32_t>(meta.scanRows.value));
    if (!VEXCAM_CHECK(result))
        return result;
    result = container.store(entry.rawImage, 0);
    if (VEXCAM_CHECK(result))
        entry.rawImage = nullptr; // the container holds it now
    return result;
}

int32_t ProcessingThread::storeSeriesImage()
{
    ProcessingEntry& entry = m_job.entry();
    const int32_t index = entry.metadata->seriesIndex.value;
    // A negative index is raised to 0 before the cast; as an unsigned number, -1 would become
    // 4294967295.
    const int32_t result = m_job.adapter->seriesContainer().store(entry.rawImage, static_cast<uint32_t>(std::max(index, 0)));
    if (VEXCAM_CHECK(result))
        entry.rawImage = nullptr;
    return result;
}

// Stores the last image, checks that the series is complete, merges or stacks it and closes the
// entry. finishEntry is called on success and on failure alike.
int32_t ProcessingThread::finishSeries()
{
    ProcessingEntry& entry = m_job.entry();
    SeriesImageContainer& container = m_job.adapter->seriesContainer();
    // The entry keeps pointing at the last image even after the container has taken it, because
    // both assembly methods read its size. The pointer is cleared only at the end.
    InternImage* last = entry.rawImage;
    const int32_t index = entry.metadata->seriesIndex.value;
    const bool stored = VEXCAM_CHECK(container.store(last, static_cast<uint32_t>(std::max(index, 0))));
    const uint32_t columns = container.columns(), rows = container.rows();
    int32_t result = E_OK;
    {
        ProcessingLockGuard lock(*m_job.adapter);
        // OpenMP's thread count belongs to the calling thread, so it is set here, on the thread
        // that goes on to call the facade.
        applyProcessingThreadRule(m_job.adapter->threadRule(), &m_appliedThreads);
        m_job.createResultImage();
        // A slot that never got its image fails the series before any slot is read.
        const uint32_t n = columns * rows;
        for (uint32_t i = 0; i < n && result == E_OK; ++i) {
            if (!container.get(i))
                result = E_SERIES_IMAGE_CONT_INVALID_INDEX;
        }
        // An empty container never enters the loop above and would otherwise pass as complete.
        if (n == 0)
            result = E_SERIES_IMAGE_CONT_INVALID_INDEX;
        if (VEXCAM_CHECK(result)) {
            result = entry.requestedFormat == 1 || entry.requestedFormat == 6 ? assembleRawSeries(columns, rows)
                                                                               : assembleSeries(columns, rows);
        }
        result = finishEntry(result);
    }
    // Runs after finishEntry, since the assembly reads the images through the container's slots.
    // If the last image was never stored, the entry still holds it afterwards.
    container.clear();
    if (stored)
        entry.rawImage = nullptr; // handed back with the series
    return result;
}

// Copies the raw images below each other in slot order, without any development. An image of
// another size ends the series with an error.
int32_t ProcessingThread::assembleRawSeries(uint32_t columns, uint32_t rows)
{
    ProcessingEntry& entry = m_job.entry();
    SeriesImageContainer& container = m_job.adapter->seriesContainer();
    const uint32_t n = columns * rows;
    const InternImage* last = entry.rawImage;
    const int32_t w = last->width(), h = last->height();
    // A copy, so that the stacked height sizes the result without changing the entry's own
    // metadata. Four images of 1000 rows give 4000 rows.
    InternImageMetaData stacked = *entry.metadata;
    stacked.imageWidth = {w, 1};
    stacked.imageHeight = {static_cast<int32_t>(n) * h, 1};
    // No post-processing chain runs for a stacked image, so a size left by an earlier plan must
    // not influence the allocation.
    m_job.maxBufferSize = 0;
    int32_t result = createResultImageMemory(&stacked);
    if (!VEXCAM_CHECK(result))
        return result;
    for (uint32_t i = 0; i < n; ++i) {
        const InternImage* image = container.get(i);
        if (image->width() != w || image->height() != h) {
            // The stacked image holds n shots of the last one's size, no more.
            result = E_SERIES_IMAGE_CONT_INVALID_INDEX;
        } else {
            // The offset counts samples, not bytes: image 2 of a 100 by 50 series starts at 2 *
            // 100 * 50 = 10000. The cast keeps the product in 64 bits.
            result = copyRawSamples(entry.resultImage, static_cast<int64_t>(i) * w * h, image);
        }
        if (!VEXCAM_CHECK(result))
            return result;
    }
    return E_OK;
}

// Compares the two shapes by cross-multiplying, which is exact where a division would round. 100
// by 200 into 50 by 100 gives 10000 on both sides and uses the facade; into 50 by 120 it gives
// 12000 against 10000 and scales each axis separately.
void ProcessingThread::zoomMerged(C3I2Matrizen& merged, C3I2Matrizen& target)
{
    // The facade's zoom keeps the merge's shape; a picture of another shape is scaled per axis.
    if (static_cast<int64_t>(merged.rows) * target.columns == static_cast<int64_t>(target.rows) * merged.columns) {
        m_job.adapter->Processing(&merged, &target);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        // Both matrices only point at the planes, so the scaling writes directly into the target
        // buffer.
        const I2Matrix in{merged.rows, merged.columns, merged.planes[k]};
        I2Matrix out{target.rows, target.columns, target.planes[k]};
        AchsenSkalierung(in, out);
    }
}

// Merges the series into one colour image, cuts and scales it into the start of the chain, and
// runs the post-processing. The output size has to be known first, because the plan, the result
// memory and the buffer assignment all build on it.
int32_t ProcessingThread::assembleSeries(uint32_t columns, uint32_t rows)
{
    ImageProcessingInterface& facade = *m_job.adapter;
    ProcessingEntry& entry = m_job.entry();
    SeriesImageContainer& container = facade.seriesContainer();
    InternImageMetaData& meta = *entry.metadata;
    const uint32_t n = columns * rows;
    InternImageMetaData assembled = meta;
    // A camera class that leaves the image size unset produces images of the raw size.
    const int32_t wm = meta.imageWidth.valid ? meta.imageWidth.value : entry.rawImage->width();
    const int32_t hm = meta.imageHeight.valid ? meta.imageHeight.value : entry.rawImage->height();
    if (meta.colorArrangement[0].value < 0) {
        VEXCAM_CHECK(E_PROCESSING_THREAD_NO_PIPELINE);
        return E_PROCESSING_THREAD_NO_PIPELINE;
    }

    std::vector<I2Matrix> views(n);
    // The facade takes an array of pointers. They point into views, which has its full size from
    // the start and is never resized, so they stay valid until the merge.
    std::vector<I2Matrix*> viewPointers(n);
    for (uint32_t i = 0; i < n; ++i) {
        InternImage* image = container.get(i);
        const int32_t bits = image->getBitsPerPixel();
        views[i].rows = hm;
        views[i].columns = wm;
        views[i].pixels = bits >= 9 && bits <= 16 ? static_cast<uint16_t*>(image->getPixelData()) : nullptr;
        viewPointers[i] = &views[i];
        VEXCAM_CHECK(attachRawImage(image));
    }

    int32_t ints[3] = {0, 0, 0};
    double none[1] = {0.0};
    facade.HoleParameter(11000, ints, none);
    // A direction with a single image is entered as 0, not 1: a series of 3 columns and 1 row
    // gives 0 and 3.
    ints[0] = rows == 1 ? 0 : static_cast<int32_t>(rows);
    ints[1] = columns == 1 ? 0 : static_cast<int32_t>(columns);
    ints[2] = meta.scanModeValue.value == 1 ? 1 : 0;
    facade.SetzeParameter(11000, ints, none);

    // Sizes are passed as rows, then columns. s1 becomes the size of the whole merge and s2 that
    // of images two pixels smaller each way, which is the part kept after the cut.
    const int32_t full[2] = {hm, wm};
    const int32_t inner[2] = {hm - 2, wm - 2};
    int32_t s1[2] = {0, 0}, s2[2] = {0, 0};
    facade.HoleAusgabeGroesse(full, s1);
    facade.HoleAusgabeGroesse(inner, s2);
    // The scan mode states its picture; the merge's own size holds only where it says nothing.
    const bool stated = meta.scanPictureWidth.valid && meta.scanPictureHeight.valid;
    const double scale = meta.scanOutputScale.valid ? meta.scanOutputScale.value : 1.0;
    // Without a stated picture the scaled inner size is truncated: 0.5 * 3001 gives 1500.
    const int32_t outWidth = stated ? meta.scanPictureWidth.value : static_cast<int32_t>(scale * s2[1]);
    const int32_t outHeight = stated ? meta.scanPictureHeight.value : static_cast<int32_t>(scale * s2[0]);
    // Must be set before prepareDevelopment, whose plan takes the chain's input size from these
    // two fields.
    meta.imageWidth = {outWidth, 1};
    meta.imageHeight = {outHeight, 1};

    int32_t whiteBalance = 0;
    int32_t result = prepareDevelopment(0, &whiteBalance);
    if (!VEXCAM_CHECK(result))
        return result;
    assembled.imageWidth = {outWidth, 1};
    assembled.imageHeight = {outHeight, 1};
    const int64_t merged = static_cast<int64_t>(ResultImage::bytesPerPixel(entry.developFormat)) * s1[0] * s1[1];
    // The planned chain may need less than the merged image, so the larger of the two is kept,
    // capped at the 32-bit limit.
    m_job.maxBufferSize = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(m_job.maxBufferSize, merged), INT32_MAX));
    result = createResultImageMemory(&assembled);
    // The buffers are assigned only after the result memory has been created successfully.
    if (VEXCAM_CHECK(result))
        result = assignChainBuffers();
    if (!VEXCAM_CHECK(result))
        return result;

    C3I2Matrizen mergedImage;
    mergedImage.Create(s1[0], s1[1]);
    facade.ProcessingScan(static_cast<int>(n), viewPointers.data(), &mergedImage);
    // Cut to the inner size, centred on whole Bayer cells.
    const int32_t offset[2] = {((s1[0] - s2[0]) / 2) & ~1, ((s1[1] - s2[1]) / 2) & ~1};
    facade.ProcessingShrink(&mergedImage, s2, offset);
    C3I2Matrizen target;
    // An output width of 0 makes both dimensions fall back to the planned input size.
    const int32_t targetWidth = outWidth != 0 ? outWidth : m_inputWidth;
    const int32_t targetHeight = outWidth != 0 ? outHeight : m_inputHeight;
    if (m_chainStart && m_chainStart->viewC3I2(targetWidth, targetHeight, &target) >= 0)
        zoomMerged(mergedImage, target);
    mergedImage.Clear();

    result = runPostProcessing();
    // A white balance error is attached to the image as a secondary error and doesn't change the
    // returned result.
    entry.resultImage->setSecondaryError(whiteBalance, false);
    return result;
}
