// The warm-up procedure of the black reference job: it follows the sensor's dark level on long
// monitoring frames while the camera warms up, takes the four dark series on the way and adds
// the increase from the first to the last monitoring frame to the record.
#include "processing/generateblackreference.h"

#include "Vexcam.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "main/camera.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The levels are compared with m_darkLevel, the median of the latest monitoring frame. A start at
// 2200 or more is refused, below 700 the start frame is taken again, from 3600 the dark series are
// due, and 7600 ends the warm-up.
constexpr double kStartLevelLimit = 2200.0;
constexpr double kRestartLevel = 700.0;
constexpr double kSettingsLevel = 3600.0;
constexpr double kHotLevel = 7600.0;
// Assumed duration of the whole warm-up until a fifth of it has been measured.
constexpr double kDefaultTotalSeconds = 5380.0;
// A short wait per try lets takeMonitoringFrame() notice an abort every half second, although the
// exposure itself takes 60 s.
constexpr int32_t kMonitorRetryMs = 500;
constexpr int32_t kWaitExposureUs = 1000;

int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

// Frames in another format are not read as monitoring frames; takeMonitoringFrame() fails on them.
bool rawFormat(int32_t format)
{
    return format == 1 || format == 6;
}

const uint16_t* samplesOf(const CBuffer& buffer)
{
    return reinterpret_cast<const uint16_t*>(buffer.data());
}

} // namespace

// Stores the rise from the start frame to the hot frame as entry 4, behind the four entries of the
// pairs. buildRecord() calls this with m_recordMutex held.
int32_t GenerateBlackReferenceData::buildWarmUpEntry()
{
    const MonitorFrame& start = m_start;
    const MonitorFrame& hot = m_hot;
    // The loop below indexes both frames with one counter, so they have to match in size and
    // layout.
    if (start.samples.size() == 0 || hot.samples.size() != start.samples.size() || hot.width != start.width
        || hot.height != start.height || hot.blackLineRows != start.blackLineRows)
        return E_CREATE_BLACKSHADING_CREATE;
    // The black lines follow the image in the same buffer, so they begin at this sample. The
    // difference is formed over both parts.
    const size_t pixels = static_cast<size_t>(start.width) * static_cast<size_t>(start.height);
    const size_t all = start.samples.size() / sizeof(uint16_t);
    CBuffer difference;
    if (difference.resize(start.samples.size()) < 0)
        return E_CBUFFER_ALLOC_BUFFER;
    auto* out = reinterpret_cast<uint16_t*>(difference.data());
    const uint16_t* s = samplesOf(start.samples);
    const uint16_t* h = samplesOf(hot.samples);
    // A sensor that cooled gives no increase, never a wrapped one.
    for (size_t i = 0; i < all; ++i)
        out[i] = h[i] > s[i] ? static_cast<uint16_t>(h[i] - s[i]) : 0;
    const int32_t rows = start.blackLineRows;
    if (m_record.setEntry(4, m_monitorExposure, m_monitorGain, ExposureExtrapolation::mean(s, start.width, start.height), start.blackLevel,
                          medianOf(s, start.width, start.height), medianOf(s + pixels, start.width, rows), out)
            != 0
        || m_record.setEntryExtra(4, ExposureExtrapolation::mean(h, hot.width, hot.height), medianOf(h, hot.width, hot.height),
                                  medianOf(h + pixels, hot.width, rows))
            != 0)
        return E_CREATE_BLACKSHADING_CREATE;
    return E_OK;
}

// Steps through phases, one monitoring frame per round. Up to phase 0 it looks for a start frame,
// in phase 1 it waits for the level of the dark series, in phase 2 for the hot level. Start levels
// of 400 and then 900 mean that the first frame is replaced and the second one kept. All exits
// after save() succeeded go through restore().
void GenerateBlackReferenceData::runWarmUp()
{
    m_useBlackLines = true;
    m_darkLevel = 0.0;
    m_result.store(E_OK);
    m_progressLow = 0;
    m_progressHigh = 100;
    m_extraSeconds = 0;
    resetBookkeeping();
    m_start.samples.free();
    m_hot.samples.free();
    if (save() < 0) {
        m_result.store(failed(E_CREATE_BLACKSHADING_NOTSTARTED));
        m_endState = NotStarted;
        return;
    }
    m_targetLevel = kHotLevel;
    m_startLevel = 0.0;
    estimate();
    if (prepareForDarkFrames(0) < 0) {
        m_result.store(buildRecord());
        m_endState = Finished;
        restore();
        return;
    }
    int32_t phase = -1;
    int32_t result = E_OK;
    for (;;) {
        // m_start is overwritten until phase 1 is reached, m_hot in each round after that. At the
        // end they hold the accepted start frame and the hottest one reached.
        result = takeMonitoringFrame(phase <= 0 ? m_start : m_hot);
        if (result < 0)
            break;
        if (phase <= 0) {
            if (m_darkLevel >= kStartLevelLimit) {
                result = failed(E_CREATE_BLACKSHADING_TOOWARM);
                break;
            }
            m_startLevel = m_darkLevel;
            // Puts the target 2 percent of the span beyond the hot level. From a start at 1000 it
            // is 7732, so reaching 7600 gives 6600 / 6732, about 98 percent, and the job does not
            // look complete before it is.
            m_targetLevel = kHotLevel * 1.02 - 0.02 * m_darkLevel;
            estimate();
            phase = m_darkLevel >= kRestartLevel ? 1 : 0;
        } else if (phase == 1) {
            estimate();
            if (m_darkLevel >= kSettingsLevel) {
                const double span = m_targetLevel - m_startLevel;
                const int32_t reached = span != 0.0 ? static_cast<int32_t>(100.0 * (m_darkLevel - m_startLevel) / span) : 0;
                // The dark series get six points of progress from where the warm-up stands. At
                // 3700, with a start of 1000 and a target of 7732, that is 40 to 46.
                m_progressLow = reached;
                m_progressHigh = reached + 6;
                // Has to be read before acquireSettings(), which resets m_secondsRemaining. The
                // time still needed for warming is then added to that of the series.
                m_extraSeconds = m_secondsRemaining.load();
                result = acquireSettings();
                if (abortRequested() || endsSeries(result) || result == E_CREATE_BLACKSHADING_NOTSTARTED)
                    break;
                m_phase = 3;
                // Set even if a setting failed without ending the series, so the dark series are
                // taken only once.
                phase = 2;
            }
        } else if (m_darkLevel >= kHotLevel) {
            m_result.store(buildRecord());
            m_endState = Finished;
            restore();
            return;
        } else {
            estimate();
        }
        result = waitWarming(m_waitMs);
        if (result < 0)
            break;
    }
    m_endState = Failed;
    // Only the codes named by endsSeries() get through, everything else that left the loop is
    // reported as an abort.
    m_result.store(endsSeries(result) ? result : E_CREATE_BLACKSHADING_ABORT);
    restore();
}

// Takes one long exposure and keeps a copy of it in target, image first and black lines behind it.
// Success also updates m_darkLevel, on which runWarmUp() bases its next step.
int32_t GenerateBlackReferenceData::takeMonitoringFrame(MonitorFrame& target)
{
    int32_t result = m_referenceSettings.setExposureAndGain(m_camera, m_monitorExposure, m_monitorGain);
    if (result >= 0)
        result = m_camera->startAcquisition(1);
    if (!VEXCAM_CHECK(result))
        return result;
    ResultImage* image = nullptr;
    for (;;) {
        result = m_camera->imageFifo().getNextImage(&image, kMonitorRetryMs);
        if (abortRequested()) {
            if (image)
                m_camera->imageFifo().releaseUserImage(image);
            return E_CREATE_BLACKSHADING_ABORT;
        }
        if (result >= 0)
            break;
        VEXCAM_CHECK(result);
        // An acquisition that ended without a frame is started again; a slow frame is waited for.
        if (result != E_CAMERA_IMAGE_FIFO_GET_IMAGE_TIMEOUT) {
            // An acquisition that is already running will still deliver the frame, so that answer
            // is no failure.
            result = m_camera->startAcquisition(1);
            if (result < 0 && result != E_CAMERA_ACQ_ALREADY_RUNNING)
                return failed(result);
        }
    }
    result = rawFormat(image->outputFormat()) ? readFrameBuffer(image) : failed(E_CREATE_BLACKSHADING_INTERNAL);
    const uint16_t* samples = nullptr;
    int32_t width = 0, height = 0;
    if (result >= 0 && ShadingBufferHeader::imageData(m_frame.data(), m_frame.size(), samples, width, height) != 0)
        result = failed(E_CREATE_BLACKSHADING_INTERNAL);
    if (result >= 0) {
        const int32_t rows = image->blackLines() ? std::max(0, image->blackLineRows()) : 0;
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        const size_t lineSamples = static_cast<size_t>(width) * static_cast<size_t>(rows);
        result = target.samples.resize((pixels + lineSamples) * sizeof(uint16_t));
        if (result >= 0) {
            auto* out = reinterpret_cast<uint16_t*>(target.samples.data());
            // Copied because m_frame is reused for the next frame, while the start frame is needed
            // until the record is built.
            std::memcpy(out, samples, pixels * sizeof(uint16_t));
            if (rows > 0)
                std::memcpy(out + pixels, image->blackLines(), lineSamples * sizeof(uint16_t));
            target.width = width;
            target.height = height;
            target.blackLineRows = rows;
            ShadingBufferHeader::blackLevel(m_frame.data(), m_frame.size(), target.blackLevel);
            // A median is hardly moved by single hot pixels, which a mean over a 60 s exposure
            // would pick up. The black lines are not part of it.
            m_darkLevel = medianOf(out, width, height);
        } else {
            VEXCAM_CHECK(result);
        }
    }
    m_camera->imageFifo().releaseUserImage(image);
    return result;
}

// Keeps the camera busy with 1 ms frames whose content is dropped, until ms have passed. The time
// is checked before each frame, so a frame already started is finished.
int32_t GenerateBlackReferenceData::waitWarming(int32_t ms)
{
    int32_t result = m_referenceSettings.setExposureAndGain(m_camera, kWaitExposureUs, 1.0);
    if (result < 0)
        return result;
    const Stopwatch waited;
    while (waited.elapsed() < ms) {
        if (abortRequested())
            return E_CREATE_BLACKSHADING_ABORT;
        result = m_camera->startAcquisition(1);
        ResultImage* image = nullptr;
        if (result >= 0)
            result = m_camera->imageFifo().getNextImage(&image, 0);
        // Given back before the abort check, which would otherwise return with the image still
        // held.
        if (image)
            m_camera->imageFifo().releaseUserImage(image);
        if (abortRequested())
            return E_CREATE_BLACKSHADING_ABORT;
        if (!VEXCAM_CHECK(result))
            return result;
    }
    m_phase = 2;
    return E_OK;
}

// Extrapolates the total time from the share q of the temperature span covered so far. With q =
// 0.5 after 1800 s the total is 3600 s. Below 0.2 a small error in q would shift the result too
// much, so the default is used; the cap at 0.99 keeps the total above the elapsed time.
void GenerateBlackReferenceData::estimate()
{
    const double span = m_targetLevel - m_startLevel;
    const double q = span != 0.0 ? (m_darkLevel - m_startLevel) / span : 0.0;
    std::lock_guard<std::mutex> lock(m_estimateMutex);
    const double elapsed = m_warmUpTimer.elapsed() * 0.001;
    const double total = q >= 0.99 ? elapsed / 0.99 : q >= 0.2 ? elapsed / q : kDefaultTotalSeconds;
    const double cycle = m_monitorExposure / 1000000.0 + m_waitMs / 1000.0;
    // The end can only be seen on a monitoring frame, so the rest is counted in whole cycles of
    // exposure plus wait. With 60 s and 300 s, 1800 s left become 6 cycles, 2160 s, plus 20 s.
    const double remaining = std::trunc((total - elapsed) / cycle + 1.0) * cycle + 20.0;
    m_secondsRemaining.store(static_cast<int32_t>(std::lround(remaining)));
    m_lastElapsed = elapsed;
    m_lastRemaining = remaining;
    m_lastPercent = std::trunc(100.0 * q);
    raiseProgress(std::min(99, static_cast<int32_t>(100.0 * q)));
}

// Carries the last estimate forward between two monitoring frames, which lie minutes apart. It
// runs on the polling thread and therefore shares m_estimateMutex with estimate().
void GenerateBlackReferenceData::updateStatus(BackgroundProcessStatus&)
{
    if (m_state.load() != Running)
        return;
    std::lock_guard<std::mutex> lock(m_estimateMutex);
    // No estimate has been made, as in a standard run; the values set by updateProgress() stay.
    if (m_lastRemaining <= 0.0)
        return;
    const double now = m_warmUpTimer.elapsed() * 0.001;
    double seconds = std::round(m_lastElapsed + m_lastRemaining - now);
    if (seconds < 1.0) {
        // Overdue: assume another half minute rather than report none left.
        m_lastRemaining = now - m_lastElapsed + 30.0;
        seconds = 30.0;
    }
    m_secondsRemaining.store(static_cast<int32_t>(seconds));
    // Spreads the percentage still missing evenly over the remaining time. With 50 percent at 1800
    // s and 2180 s to go, a poll at 2018 s gives 218 * 50 / 2180 + 50 = 55.
    const double percent = (now - m_lastElapsed) * (100.0 - m_lastPercent) / m_lastRemaining + m_lastPercent;
    raiseProgress(std::min(99, static_cast<int32_t>(percent)));
}
