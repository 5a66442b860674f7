/*
 * Produces a white-shading reference in a background job and hands it out on request. The job
 * saves the camera's settings, lets the automatic exposure settle, rescales the exposure until the
 * brightest samples lie in a level window, then averages a series of images into one reference
 * buffer. Control passes from run through runAutoExposure to takeSeries and storeResult, with
 * m_exposureUs and m_gain carrying the settings found from one stage to the next. Failures and
 * aborts return to run, which puts back the settings it managed to read. The finished buffer is
 * shared with fetchResult under m_resultMutex.
 */
#include "processing/blackreference/generatewhitereference.h"

#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"
#include "main/camera.h"
#include "processing/blackreference/jobimage.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace {

constexpr int32_t kLiveMode = 0;
constexpr double kSettleTimeoutMs = 20000.0;
const SettleCodes kSettleCodes = {E_CREATE_WHITESHADING_TOOBRIGHT, E_CREATE_WHITESHADING_TOODARK,
                                  E_CREATE_WHITESHADING_AUTOEXPOSURE};
// When the window is still missed after the last pass, fineAdjust returns E_OK and the series is
// taken with the last exposure.
constexpr int32_t kAdjustPasses = 10;
constexpr int32_t kImagesPerPass = 2;

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

// The level window the brightest samples (99.95th percentile) should reach: lower when even the
// 99.999th percentile runs into saturation.
struct LevelWindow
{
    // A 99.999th percentile of 63000 gives the window 58000 to 64000, one of 65000 gives 52000 to
    // 58000. fineAdjust aims at the middle, 61000 or 55000.
    explicit LevelWindow(double p99999) : lower(p99999 < 64000.0 ? 58000.0 : 52000.0), upper(lower + 6000.0) {}
    bool holds(double p) const { return p >= lower && p <= upper; }

    double lower;
    double upper;
};

bool isRaw(const ResultImage& image)
{
    return image.outputFormat() == 1 || image.outputFormat() == 6;
}

} // namespace

GenerateWhiteReferenceData::GenerateWhiteReferenceData(Camera* camera) : GenerateReferenceData(camera, kOperation)
{
}

GenerateWhiteReferenceData::~GenerateWhiteReferenceData()
{
    // The thread has to end here, because run uses members of this class that are gone by the time
    // a base destructor runs.
    endThread();
}

int32_t GenerateWhiteReferenceData::start()
{
    const int32_t result = BackgroundProcess::start();
    return result < 0 ? failed(E_CREATE_WHITESHADING_RUNNING) : result;
}

void GenerateWhiteReferenceData::run()
{
    // The abort flag was cleared by the start; clearing it here again would lose an early abort.
    m_result.store(E_OK);
    m_progress.store(0);
    m_secondsRemaining.store(30);
    {
        // The previous reference is dropped at once, so fetchResult reports no data until this run
        // has stored its own.
        std::lock_guard<std::mutex> lock(m_resultMutex);
        m_resultData.reset();
        m_resultSize = 0;
    }
    int32_t result = m_camera->getIntParameter(ParameterIdSensorColorChannels, &m_colorChannels, 0, 1, 0);
    if (VEXCAM_CHECK(result)) {
        m_redOffset = -1;
        if (m_colorChannels != 1) {
            result = m_camera->getIntParameter(ParameterIdSensorRedOffset, &m_redOffset, 0, 1, 0);
            VEXCAM_CHECK(result);
        }
    }
    // Only settings that were read are written back.
    bool saved = false;
    if (result >= 0) {
        result = save();
        saved = result >= 0;
    }
    if (result >= 0) {
        result = m_referenceSettings.prepareForReference(m_camera, m_exposureUs, m_gain);
        VEXCAM_CHECK(result);
    }

    int32_t state = Finished;
    bool controlRead = false;
    if (result < 0) {
        result = failed(E_CREATE_WHITESHADING_NOTSTARTED);
        state = NotStarted;
    } else {
        result = runAutoExposure(controlRead);
        if (result >= 0) {
            raiseProgress(1);
            // Fixes the camera at the gain of the last image seen while settling and at the
            // exposure as fineAdjust left it, so the series is taken under one setting.
            result = m_workingControl.setExposure(m_camera, m_exposureUs);
            if (result >= 0)
                result = m_workingControl.setGain(m_camera, m_gain);
            if (result >= 0)
                result = takeSeries();
            if (result < 0)
                state = Failed;
        }
    }

    // Failed and aborted runs pass here too, so live acquisition is stopped before the settings
    // are written back.
    m_camera->abortAcquisition(0);
    if (controlRead)
        m_savedControl.writeToCamera(m_camera);
    if (saved)
        restore();
    m_progress.store(100);
    m_secondsRemaining.store(0);
    m_accumulator.release();
    m_statistics.release();
    m_histogram.release();
    m_frameBuffer.reset();
    // Must fall to 0 together with the buffer, or the next run would take the missing buffer for
    // one that is large enough.
    m_frameCapacity = 0;
    // The result is stored before the state, so a reader who sees the final state also finds the
    // final result.
    m_result.store(result);
    m_state.store(state);
}

int32_t GenerateWhiteReferenceData::runAutoExposure(bool& controlRead)
{
    // Written back at the end only when every field was read.
    controlRead = m_savedControl.readFromCamera(m_camera) >= 0;
    // Histogram control over the whole image; the largest gain becomes the camera's largest.
    m_workingControl.setProfile(1000, 200000, 1.0, -1.0, 70, 1);
    // The largest gain of -1.0 lies below the camera's range, and writeToCamera replaces such a
    // value with the camera's maximum. If the range cannot be read, both gain limits become the
    // profile's gain of 1.0.
    int32_t result = m_workingControl.writeToCamera(m_camera);
    if (result >= 0)
        result = m_workingControl.startControl(m_camera);
    if (result >= 0) {
        result = m_camera->startAcquisition(kLiveMode);
        VEXCAM_CHECK(result);
    }
    if (result < 0)
        return result;
    WhiteImageAnalysis analysis;
    result = waitForSettled(analysis);
    // Stopped even when settling failed; from here on the exposure is set by hand, which a running
    // control would work against.
    m_workingControl.stopControl(m_camera);
    // fineAdjust divides by this percentile, so without a positive one the settled exposure is
    // kept.
    if (result >= 0 && analysis.p9995 > 0.0)
        result = fineAdjust(analysis);
    return result;
}

// An image in another format leaves the analysis as it was, and a failed analysis is not passed on
// to the caller.
void GenerateWhiteReferenceData::analyse(JobImage& image, WhiteImageAnalysis& analysis)
{
    if (!isRaw(*image))
        return;
    VEXCAM_CHECK(analyseWhiteImage(static_cast<const uint16_t*>(image->data()), static_cast<int32_t>(image->width()),
                                   static_cast<int32_t>(image->height()), m_redOffset, m_histogram, analysis));
}

int32_t GenerateWhiteReferenceData::waitForSettled(WhiteImageAnalysis& analysis)
{
    const Stopwatch watch;
    int32_t holds = 0;
    JobImage image(m_camera);
    for (;;) {
        if (abortRequested())
            return failed(E_CREATE_WHITESHADING_ABORT);
        int32_t result = image.fetch();
        // A fetch fails when an abort stopped the acquisition.
        if (result < 0)
            return failed(abortRequested() ? E_CREATE_WHITESHADING_ABORT : result);
        int32_t status = 0;
        if (image->getIntParameter(ParameterIdExposureControlStatus, &status, 0, 1, 0) < 0)
            status = 0;
        image->getIntParameter(ParameterIdImageCaptureExposureTimeUsec, &m_exposureUs, 0, 1, 0);
        image->getDoubleParameter(ParameterIdImageCaptureGain, &m_gain, 0, 1, 0);
        // Analysed before the status is judged, because the image is already released when the
        // verdict ends the loop.
        if (status == 2)
            analyse(image, analysis);
        image.release();
        // A positive verdict means settled, 0 means fetch another image, and a negative one is the
        // error to return. The holds counter lives outside the loop so that it carries over from
        // image to image.
        result = judgeExposureStatus(status, holds, kSettleCodes);
        if (result > 0)
            return E_OK;
        if (result == E_OK && watch.elapsed() > kSettleTimeoutMs)
            result = E_CREATE_WHITESHADING_AUTOEXPOSURE;
        if (result < 0)
            return failed(result);
    }
}

int32_t GenerateWhiteReferenceData::restartLive()
{
    m_camera->abortAcquisition(0);
    // Never restart what an abort has just stopped.
    if (abortRequested())
        return failed(E_CREATE_WHITESHADING_ABORT);
    const int32_t result = m_camera->startAcquisition(kLiveMode);
    VEXCAM_CHECK(result);
    return result;
}

// Scales the exposure on the assumption that the level grows in proportion to it. With the window
// 58000 to 64000, a 99.95th percentile of 30500 and 1000 us, the next exposure is 122000 * 1000 /
// 61000 = 2000 us.
int32_t GenerateWhiteReferenceData::fineAdjust(WhiteImageAnalysis& analysis)
{
    JobImage image(m_camera);
    for (int32_t pass = 0; pass < kAdjustPasses && analysis.p9995 > 0.0; ++pass) {
        const LevelWindow window(analysis.p99999);
        if (window.holds(analysis.p9995))
            return E_OK;
        // Limited to what an int holds; the camera refuses what it cannot take.
        const double next = (window.upper + window.lower) * m_exposureUs / (2.0 * analysis.p9995);
        m_exposureUs = static_cast<int32_t>(std::clamp(next, 1.0, static_cast<double>(INT32_MAX)));
        int32_t result = m_workingControl.setExposure(m_camera, m_exposureUs);
        if (result >= 0)
            result = restartLive();
        if (result < 0)
            return result;
        for (int32_t i = 0; i < kImagesPerPass; ++i) {
            if (abortRequested())
                return failed(E_CREATE_WHITESHADING_ABORT);
            result = image.fetch();
            if (result < 0)
                return failed(abortRequested() ? E_CREATE_WHITESHADING_ABORT : result);
            analyse(image, analysis);
            image.release();
            // Leaves only the image loop. The next pass chooses its window anew from the latest
            // 99.999th percentile, so a level that fits here can still be adjusted again.
            if (window.holds(analysis.p9995))
                break;
        }
    }
    return E_OK;
}

int32_t GenerateWhiteReferenceData::takeSeries()
{
    m_framesTotal = seriesLength(m_gain);
    m_framesDone = 0;
    m_accumulator.clear();
    m_statistics.reset();
    const Stopwatch watch;
    JobImage image(m_camera);
    // A total of 0 skips the loop, and with it the division by the total; storeResult then fails
    // because nothing was accumulated.
    while (m_framesDone < m_framesTotal) {
        m_secondsRemaining.store(estimateSeconds(m_exposureUs, m_framesTotal, m_framesDone));
        raiseProgress(static_cast<int32_t>(int64_t{m_framesDone} * 100 / m_framesTotal));
        if (abortRequested())
            return failed(E_CREATE_WHITESHADING_ABORT);
        int32_t result = image.fetch();
        if (result < 0)
            return failed(abortRequested() ? E_CREATE_WHITESHADING_ABORT : result);
        int32_t length = 0;
        // The first call, without a buffer, only asks for the length; the second fills the buffer.
        // The buffer is reused and replaced only when a frame needs more room.
        result = m_camera->getReferenceDataFromImage(&*image, nullptr, &length);
        if (result >= 0 && static_cast<size_t>(length) > m_frameCapacity) {
            m_frameBuffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length)]);
            m_frameCapacity = m_frameBuffer ? static_cast<size_t>(length) : 0;
            if (!m_frameBuffer)
                result = E_CBUFFER_ALLOC_BUFFER;
        }
        if (result >= 0)
            result = m_camera->getReferenceDataFromImage(&*image, m_frameBuffer.get(), &length);
        image.release();
        if (result < 0)
            return failed(result);
        const size_t size = static_cast<size_t>(length);
        const uint16_t* samples = nullptr;
        int32_t width = 0, height = 0, blackLevel = 0;
        if (ShadingBufferHeader::imageData(m_frameBuffer.get(), size, samples, width, height) == 0) {
            ShadingBufferHeader::blackLevel(m_frameBuffer.get(), size, blackLevel);
            result = m_statistics.add(samples, width, height, blackLevel);
        }
        if (result >= 0)
            result = m_accumulator.add(m_frameBuffer.get(), size, nullptr, 0);
        if (result < 0)
            return failed(result);
        ++m_framesDone;
        if (seriesEndsEarly(watch.elapsed(), m_framesDone, m_framesTotal))
            break;
    }
    return storeResult();
}

// A gain of 1.0 gives 50 images and 4.0 gives 200. The clamp comes before the cast, so a huge gain
// cannot overflow the integer.
int32_t GenerateWhiteReferenceData::seriesLength(double gain)
{
    return static_cast<int32_t>(std::clamp(50.0 * gain, 0.0, 65535.0));
}

// Of 200 images, 40 are enough after 30 s and 20 after 60 s. The caller counts the current image
// first, so even a total below 5 yields at least one.
bool GenerateWhiteReferenceData::seriesEndsEarly(double elapsedMs, int32_t done, int32_t total)
{
    // Slow series end once a tenth (after 60 s) or a fifth (after 30 s) is taken.
    return (elapsedMs > 60000.0 && done >= total / 10) || (elapsedMs > 30000.0 && done >= total / 5);
}

int32_t GenerateWhiteReferenceData::storeResult()
{
    if (m_accumulator.count() == 0)
        return failed(E_CREATE_WHITESHADING_CREATE);
    const size_t size = m_accumulator.size();
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size]);
    if (!data)
        return failed(E_CBUFFER_ALLOC_BUFFER);
    if (m_accumulator.write(data.get(), size) != size)
        return failed(E_CREATE_WHITESHADING_CREATE);
    double tag = 0.0;
    if (m_statistics.averageTag(tag) > 0)
        ShadingBufferHeader::setBlackLevel(data.get(), size, m_accumulator.averageBlackLevel());
    const uint16_t* samples = nullptr;
    int32_t width = 0, height = 0;
    WhiteImageAnalysis analysis;
    if (ShadingBufferHeader::imageData(data.get(), size, samples, width, height) != 0)
        return failed(E_CREATE_WHITESHADING_CREATE);
    const int32_t result = analyseWhiteImage(samples, width, height, m_redOffset, m_histogram, analysis);
    if (result < 0)
        return failed(result);
    std::lock_guard<std::mutex> lock(m_resultMutex);
    m_resultData = std::move(data);
    m_resultSize = size;
    // An uneven reference returns an error code but has already been stored, so fetchResult can
    // still deliver it.
    return analysis.flags() != 0 ? E_CREATE_WHITESHADING_HOMOGENITY : E_OK;
}

// Without an output buffer only the size is returned, so a caller can ask first and allocate. The
// lock is held through the copy, which keeps a new run from freeing the data meanwhile.
int32_t GenerateWhiteReferenceData::fetchResult(const IoctlBuffers& buffers)
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    if (!m_resultData)
        return failed(E_CREATE_WHITESHADING_NODATA);
    const int32_t size = static_cast<int32_t>(m_resultSize);
    if (!buffers.output) {
        if (!buffers.outputSize)
            return failed(E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER);
        *buffers.outputSize = size;
        return E_OK;
    }
    const int32_t result = buffers.check(0, size);
    if (result < 0)
        return failed(result);
    std::memcpy(buffers.output, m_resultData.get(), m_resultSize);
    *buffers.outputSize = size;
    return E_OK;
}

int32_t GenerateWhiteReferenceData::installReference(const IoctlBuffers& buffers)
{
    // Checked before the camera is touched, so an empty request changes nothing there. The data
    // comes from the caller's buffer, not from the stored result.
    if (!buffers.input || buffers.inputSize <= 0)
        return failed(E_CREATE_WHITESHADING_SET);
    m_camera->setReferenceData(1, 0, nullptr, 0);
    const int32_t result = m_camera->setReferenceData(1, 3, buffers.input, buffers.inputSize);
    VEXCAM_CHECK(result);
    return result;
}
