/*
 * Takes raw images from the queue one after another, develops them and gives the results to the
 * FIFO of the camera they came from. run binds each image to m_job and branches by its kind:
 * single frames go through processImage and processEntry, series images through three steps of
 * their own. finishEntry completes a developed image, or replaces it by a fresh one that carries
 * the error, and delivers it. The methods pass their state through m_job and the buffer members
 * and rely on running on this one thread; m_job.camera is atomic because waitWhileProcessing reads
 * it from others.
 */
#include "processing/processingthread.h"

#include "Vexcam.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/internimage.h"
#include "abstractcamera.h"
#include "main/camera.h"
#include "main/internimagecore.h"
#include "processing/histogram.h"
#include "processing/imageprocessinginterface.h"
#include "processing/processingqueue.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace {

// Called by takeNext under the queue's lock. A caller that runs removeCameraImages and then
// waitWhileProcessing therefore finds a frame either still in the list or already published here.
void publishCamera(void* job, Camera* camera)
{
    static_cast<ImageProcessingJob*>(job)->camera.store(camera);
}

} // namespace

ProcessingThread::ProcessingThread(ProcessingQueue* queue) : m_queue(queue)
{
    // Started in the constructor's body, when the members run works with have been initialised.
    start();
}

ProcessingThread::~ProcessingThread()
{
    // The flag alone does not wake a thread blocked in getNext; the queue's abortWaiting does
    // that. The join belongs here and not in the base class, since the members run uses are
    // destroyed before the base destructor begins.
    m_stopRequested.store(true);
    join();
}

// Polls until the job is bound to another camera or to none. Frames still queued can bring the
// camera back, so they have to be removed first. Called on the processing thread itself for the
// camera in work it would never return, as that thread is the one that clears the pointer.
int32_t ProcessingThread::waitWhileProcessing(Camera* camera)
{
    while (m_job.camera.load() == camera)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    return E_OK;
}

void ProcessingThread::run()
{
    while (!m_stopRequested.load()) {
        InternImage* image = nullptr;
        Camera* camera = nullptr;
        // The current camera is set under the queue's lock, so a frame taken but not yet bound
        // is already visible to flushCamera.
        const int32_t result = m_queue->getNext(&image, &camera, publishCamera, &m_job);
        // An aborted wait ends here with a null image; the loop condition then decides whether the
        // thread stops.
        if (!VEXCAM_CHECK(result) || !image || !camera) {
            m_job.camera.store(nullptr);
            continue;
        }
        if (VEXCAM_CHECK(bindImage(camera, image))) {
            switch (m_job.entries.front().metadata->kind.value) {
            case 2: startSeries(); break;
            case 3: storeSeriesImage(); break;
            case 4: finishSeries(); break;
            default: processImage(); break;
            }
            // Images a series did not keep go back to their camera.
            m_job.releaseRawImages();
        } else {
            m_job.entries.empty() ? (void)0 : m_job.releaseRawImages();
            // Without an entry the job has no raw image to release, so the one taken from the
            // queue is marked and handed back directly.
            if (m_job.entries.empty()) {
                image->setProcessed(true);
                InternImageCore::destroy(image);
            }
        }
        m_job.clear();
        // Cleared last: a caller leaving waitWhileProcessing may go on to close the camera, so the
        // job must have let go of its images by then.
        m_job.camera.store(nullptr);
    }
}

int32_t ProcessingThread::bindImage(Camera* camera, InternImage* image)
{
    const int32_t result = m_job.bind(camera, image);
    if (result < 0)
        return result;
    m_rawBuffer.setExternal(image->getPixelData(), static_cast<std::size_t>(image->getBufferSize()));
    const int32_t kind = image->metaData().kind.value;
    // Kinds 3 and 4 need the images collected so far. Any other kind drops them, so a new series
    // starts empty and a single frame in between abandons an unfinished one.
    if (kind != 3 && kind != 4 && m_job.adapter)
        m_job.adapter->clearSeriesImages();
    return E_OK;
}

int32_t ProcessingThread::processImage()
{
    int32_t result = E_OK;
    {
        // Held across all entries of the frame, so the facade's settings and the values
        // completeResultImage reads back belong to the same development. The raw images are
        // released after the lock.
        ProcessingLockGuard lock(*m_job.adapter);
        m_job.current = 0;
        while (m_job.current < m_job.entries.size()) {
            result = processEntry();
            m_job.nextEntry();
            // A failed entry ends the frame.
            if (!VEXCAM_CHECK(result))
                break;
        }
    }
    m_job.current = 0;
    m_job.releaseRawImages();
    return result;
}

// Develops the current entry. There are three ways out: an early return without a result image,
// for a failed preparation or a frame the noise filter took; delivery of the developed image; and
// delivery of an image that carries just the error of a failed development.
int32_t ProcessingThread::processEntry()
{
    ProcessingEntry& entry = m_job.entry();
    int32_t result = attachRawImage(entry.rawImage);
    if (!VEXCAM_CHECK(result))
        return result;
    const int32_t bits = entry.rawImage->getBitsPerPixel();
    if (bits < 1 || bits > 16) {
        VEXCAM_CHECK(E_PROCESSING_THREAD_BITDEPTH_NOT_SUPPORTED);
        return E_PROCESSING_THREAD_BITDEPTH_NOT_SUPPORTED;
    }
    // The continuous noise filter only accumulates the frames it takes.
    bool taken = false;
    result = processWithNoiseFilter(bits, &taken);
    if (!VEXCAM_CHECK(result) || taken)
        return result;
    // The thread count is this thread's own OpenMP setting.
    applyProcessingThreadRule(m_job.adapter->threadRule(), &m_appliedThreads);
    // Kept apart from result: a failed white balance does not stop the development and is reported
    // on the image as a secondary error.
    int32_t whiteBalanceResult = 0;
    result = prepareDevelopment(entry.pipelineIndex, &whiteBalanceResult);
    if (VEXCAM_CHECK(result)) {
        m_job.createResultImage();
        result = createResultImageMemory(nullptr);
    }
    // The chain buffers come after the result memory, because createResultImageMemory is what
    // points m_resultBuffer at the new image's pixels.
    if (VEXCAM_CHECK(result))
        result = assignChainBuffers();
    if (!VEXCAM_CHECK(result)) {
        // Preparation failed: no result image reaches the camera.
        delete entry.resultImage;
        entry.resultImage = nullptr;
        return result;
    }
    // An 8-bit frame takes the 8-bit path, and 9 to 16 bits, such as 12, take the 16-bit one.
    result = bits <= 8 ? develop8() : develop16();
    if (VEXCAM_CHECK(result))
        result = runPostProcessing();
    entry.resultImage->setSecondaryError(whiteBalanceResult, false);
    // Exposure control measures the developed image, so it is skipped after a failure. A frame is
    // excluded only if the exclusion field is both valid and set; an invalid field counts as not
    // excluded.
    if (result >= 0 && !(entry.metadata->excludeFromAutoExposure.valid && entry.metadata->excludeFromAutoExposure.value)) {
        const int32_t exposure = m_job.adapter->runAutoExposure(entry.resultImage, entry.values, *entry.metadata);
        entry.resultImage->setSecondaryError(exposure, true);
    }
    return finishEntry(result);
}

int32_t ProcessingThread::finishEntry(int32_t result)
{
    ProcessingEntry& entry = m_job.entry();
    if (result >= 0) {
        completeResultImage(entry.resultImage);
        // A development that succeeded but had a white-balance or exposure error is delivered with
        // its pixels and this code in place of its own.
        if (entry.resultImage->secondaryError() < 0)
            result = E_PROCESSING_WARNING_SECONDARY_ERROR;
    } else {
        VEXCAM_CHECK(result);
        // The partly developed image is dropped, along with any secondary errors noted on it. The
        // camera still receives one image for the frame, with the error as its processing result.
        delete entry.resultImage;
        entry.resultImage = nullptr;
        m_job.createResultImage();
    }
    entry.resultImage->setProcessingResult(result);
    // Has to come before appendImage, after which the result image belongs to the FIFO and must
    // not be touched here.
    m_job.moveAttachedImages();
    ResultImage* image = entry.resultImage;
    entry.resultImage = nullptr; // the FIFO owns it now
    const int32_t appended = m_job.camera.load()->imageFifo().appendImage(image);
    if (!VEXCAM_CHECK(appended))
        return appended;
    return result;
}

int32_t ProcessingThread::attachRawImage(const InternImage* raw)
{
    ProcessingEntry& entry = m_job.entry();
    // Formats 1 and 6 are the two the copy itself is allocated with below, so a request for either
    // gets no additional raw image.
    if (entry.requestedFormat == 1 || entry.requestedFormat == 6 || !entry.values.state.attachRawImages)
        return E_OK;
    auto* copy = new (std::nothrow) ResultImage(m_job.camera.load()->handle());
    if (!copy)
        return E_PROCESSING_THREAD_ALLOC_RAW_IMAGE;
    copy->setImageCounter(raw->metaData().frameCounter.value);
    copy->info().sensorRedOffset = raw->metaData().modeWord.value;
    int32_t result = copy->allocateMemory(static_cast<uint32_t>(raw->width()), static_cast<uint32_t>(raw->height()),
                                          raw->colorChannels() < 2 ? 6 : 1, 0, &m_resultMemory);
    if (result >= 0) {
        // Must precede copyRawSamples, which limits the sensorBits written here to 16; the other
        // way round the limit would be overwritten.
        fillResultImageState(copy, entry);
        result = copyRawSamples(copy, 0, raw);
    }
    if (result < 0) {
        delete copy;
        return result;
    }
    // From here the job holds the copy until finishEntry moves it; on the failure path above it is
    // still owned and deleted here.
    m_job.attached.push_back(copy);
    return E_OK;
}

int32_t ProcessingThread::createResultImageMemory(const InternImageMetaData* override)
{
    ProcessingEntry& entry = m_job.entry();
    uint32_t width = 0, height = 0;
    outputSize(&width, &height);
    // An override replaces the computed size when either dimension differs; processEntry passes
    // null and keeps the computed one.
    if (override && (static_cast<uint32_t>(override->imageHeight.value) != height
                     || static_cast<uint32_t>(override->imageWidth.value) != width)) {
        width = static_cast<uint32_t>(override->imageWidth.value);
        height = static_cast<uint32_t>(override->imageHeight.value);
    }
    ResultImage* image = entry.resultImage;
    image->setImageCounter(entry.metadata->frameCounter.value);
    image->info().sensorRedOffset = entry.metadata->modeWord.value;
    // The limit is raised to at least 0 before the cast, since -1 would otherwise turn into
    // 4294967295.
    const int32_t result = image->allocateMemory(width, height, entry.requestedFormat,
                                                 static_cast<uint32_t>(std::max(m_job.maxBufferSize, 0)),
                                                 &m_resultMemory);
    if (!VEXCAM_CHECK(result))
        return result;
    m_resultBuffer.setExternal(image->data(), image->bufferSize());
    fillResultImageState(image, entry);
    return E_OK;
}

void ProcessingThread::fillResultImageState(ResultImage* image, const ProcessingEntry& entry)
{
    const InternImageMetaData& meta = *entry.metadata;
    const ProcessingParameterValues::State& s = entry.values.state;
    ResultImageInfo& info = image->info();
    const int32_t kind = meta.kind.value;
    // Kind 0 is reported as 1, kind 1 as 2, and the series kinds as 3.
    info.imageType = kind == 0 ? 1 : kind == 1 ? 2 : 3;
    info.exposureTimeUsec = meta.exposureTimeUs.value;
    info.gain = meta.gain.valid ? meta.gain.value : 1.0;
    info.modeIndex2 = meta.imageModeScan.value == 1 ? meta.frameValue1.value : meta.frameValue2.value;
    info.imageModeIndex = meta.acquisitionModeIndex.value;
    info.imageModeScan = meta.imageModeScan.valid ? meta.imageModeScan.value : 1;
    info.frameValue1 = meta.frameValue1.value;
    info.frameValue2 = meta.frameValue2.value;
    info.sensorTemperatureKelvin = meta.sensorTemperatureKelvin.valid ? meta.sensorTemperatureKelvin.value : -1.0;
    info.sensorRedOffset = meta.modeWord.value;
    const int32_t bits = entry.rawImage->bits();
    info.sensorBits = bits;
    // Scales the black offset to 16 bits: 64 on a 12-bit sensor becomes 64 << 4 = 1024. Depths
    // outside 1 to 16 give 0, which also keeps the shift count from going negative.
    info.rawBlackOffset16 = bits > 0 && bits <= 16 ? meta.blackOffset.value << (16 - bits) : 0;
    info.orientation = s.orientation;
    info.gammaCorrection = s.gammaCorrection;
    info.contrast = s.contrast;
    info.whiteShadingEnable = s.whiteShadingEnable ? 1 : 0;
    info.blackShadingEnable = s.blackShadingEnable ? 1 : 0;
    info.blackBalanceUsed = s.blackBalance;
    info.saturation = s.saturation;
    info.sharpness = s.sharpness;
    info.colorSpace = s.colorSpace;
    info.colorMatrixMode = s.colorMatrixMode;
    for (int i = 0; i < 3; ++i)
        info.colorBalance[i] = s.colorBalance[i];
    info.highDynamicRange = s.highDynamicRange;
    if (image->histogram())
        image->histogram()->setCutBorder(s.cutHistogramBorder ? 1 : 0);
    // Stays 0, 0 without a class object or when the lookup fails. Orientations 0 and 7 do not
    // depend on it.
    int32_t fullSize[2] = {0, 0};
    if (AbstractCamera* classObject = m_job.camera.load()->classObject()) {
        Roi fullRoi{};
        if (classObject->imageModeParameter()->getFullRoiForImageMode(meta.imageModeId.value, &fullRoi) >= 0) {
            fullSize[0] = fullRoi.width;
            fullSize[1] = fullRoi.height;
        }
    }
    transformRoi(meta, s.orientation, fullSize, info.captureRoi);
}

// Maps the capture region into the turned or mirrored image. r and b are the margins right of and
// below the region: in a 1000 x 800 frame, x 100, y 50, w 400, h 300 give r = 500 and b = 450.
// Orientation 1 mirrors to 500, 50, 400, 300; orientation 2 turns to 450, 100, 300, 400, with
// width and height exchanged. An orientation outside 0 to 7 leaves the region as it is.
void ProcessingThread::transformRoi(const InternImageMetaData& meta, int32_t orientation, const int32_t* fullSize,
                                    int32_t* roi)
{
    const int32_t x = meta.roiStartX.value, y = meta.roiStartY.value;
    const int32_t w = meta.roiWidth.value, h = meta.roiHeight.value;
    const int32_t r = fullSize[0] - w - x, b = fullSize[1] - h - y;
    const int32_t table[8][4] = {{x, y, w, h}, {r, y, w, h}, {b, x, h, w}, {b, r, h, w},
                                 {r, b, w, h}, {x, b, w, h}, {y, r, h, w}, {y, x, h, w}};
    const int32_t* chosen = orientation >= 0 && orientation <= 7 ? table[orientation] : table[0];
    for (int i = 0; i < 4; ++i)
        roi[i] = chosen[i];
}

// Writes one 16-bit sample per pixel, unscaled, so 255 from an 8-bit sensor stays 255. offset
// counts samples, not bytes, and the target must have room for offset plus width times height of
// them.
int32_t ProcessingThread::copyRawSamples(ResultImage* target, int64_t offset, const InternImage* raw)
{
    // The cast comes before the multiplication, so the product is formed in 64 bits.
    const int64_t samples = static_cast<int64_t>(raw->width()) * raw->height();
    auto* out = static_cast<uint16_t*>(target->data()) + offset;
    const LinearizationLut& lut = raw->linearizationLut();
    const int32_t bits = raw->getBitsPerPixel();
    int32_t result = E_OK;
    // Tested before the bit depth: with a table the stored samples are bytes, and the table's
    // output width alone selects the element type, for example uint16_t for 12 bits.
    if (lut.isConfigured()) {
        // A table maps stored bytes to sensor values of one or two bytes.
        const auto* in = static_cast<const uint8_t*>(raw->getPixelData());
        if (lut.outputBits() <= 8) {
            const auto* table = static_cast<const uint8_t*>(lut.table());
            for (int64_t i = 0; i < samples; ++i)
                out[i] = table[in[i]];
        } else {
            const auto* table = static_cast<const uint16_t*>(lut.table());
            for (int64_t i = 0; i < samples; ++i)
                out[i] = table[in[i]];
        }
    } else if (bits >= 1 && bits <= 8) {
        const auto* in = static_cast<const uint8_t*>(raw->getPixelData());
        for (int64_t i = 0; i < samples; ++i)
            out[i] = in[i];
    } else if (bits >= 9 && bits <= 16) {
        std::memcpy(out, raw->getPixelData(), static_cast<std::size_t>(samples) * sizeof(uint16_t));
    } else {
        result = E_PROCESSING_THREAD_BITDEPTH_NOT_SUPPORTED;
    }
    if (!VEXCAM_CHECK(result))
        return result;
    target->info().sensorBits = std::min(target->info().sensorBits, 16);
    return E_OK;
}

// Adds what is known only after the development. The return codes of the facade are not passed on,
// and the method itself reports E_OK.
int32_t ProcessingThread::completeResultImage(ResultImage* image)
{
    ImageProcessingInterface& facade = *m_job.adapter;
    const ProcessingEntry& entry = m_job.entry();
    const ProcessingParameterValues::State& state = entry.values.state;
    ResultImageInfo& info = image->info();
    int32_t counters[4] = {0, 0, 0, 0};
    double noDoubles[1] = {0.0};
    facade.HoleParameter(9001, counters, noDoubles);
    entry.values.reportedWhiteBalance(info.whiteBalance);
    info.contNoiseFilterLevel = state.contNoiseFilterLevel;
    // At level 0 the quality and control mode are left as they were. Otherwise a count of 3
    // earlier runs is reported as 4.
    if (state.contNoiseFilterLevel != 0) {
        // The noise stage's runs since it last started, and this frame.
        info.contNoiseFilterQuality = counters[2] + 1;
        info.contNoiseFilterCtrlMode = state.contNoiseFilterCtrlMode;
    }
    info.illumination = state.illumination;
    // For colour images the stored illumination is replaced by the one the facade reports, found
    // through its library index; if the lookup fails, the stored one remains.
    if (entry.rawImage && entry.rawImage->colorChannels() > 1) {
        int32_t block[11] = {};
        double blockDoubles[7] = {};
        facade.HoleParameter(6000, block, blockDoubles);
        IlluminationEntry illumination;
        if (facade.illuminations().findByLibraryIndex(block[9], &illumination) >= 0)
            info.illumination = static_cast<int32_t>(illumination.id);
    }
    // xyzWhite goes straight into the image's info; the other three outputs are required by the
    // call and then discarded.
    double rgb[3], temperature = 0.0, tint = 0.0;
    facade.HoleKorrekturWerte(rgb, info.xyzWhite, &temperature, &tint);
    return E_OK;
}
