/*
 * Takes dark frames at four exposure and gain settings, averages them and turns each pair of
 * averages into two record entries, one per target exposure. prepare() fills the arrays that run()
 * works from. Both the standard and the warm-up path use acquireSettings(), which averages one
 * setting after the other, and then buildRecord(). A frame is read into m_frame, then goes to the
 * statistics, which tell how many frames are needed, and to the accumulator. save() has to succeed
 * before the camera is changed, and restore() follows. m_recordMutex guards m_record, which is
 * fetched on other threads.
 */
#include "processing/generateblackreference.h"

#include "Vexcam.h"
#include "abstractcamera.h"
#include "common/base/checkerror.h"
#include "common/base/errorcodes.h"
#include "common/utils/miscfunctions.h"
#include "main/camera.h"
#include "processing/loadstoreshadingdata.h"
#include "processing/resultimage.h"

#include <algorithm>
#include <cstring>

namespace {

// Settings 0 and 1 form one pair, 2 and 3 the other. Both exposures of a pair share one gain, and
// buildPair() extrapolates from them to the pair's two targets. Measured and target exposures must
// differ within a pair: the first pair measures at 2 s and 10 s and predicts for 1 ms and 4 s.
constexpr int32_t kInitialExposures[4] = {2000000, 10000000, 900000, 4000000};
constexpr double kInitialGains[4] = {1.0, 1.0, 5.0, 5.0};
constexpr int32_t kInitialTargets[4] = {1000, 4000000, 1000, 4000000};
constexpr int32_t kFirstSettingMaxDarkMean = 6000;

// Runs the code through VEXCAM_CHECK and hands it back unchanged, so that an error exit fits into
// one return statement.
int32_t failed(int32_t code)
{
    VEXCAM_CHECK(code);
    return code;
}

} // namespace

GenerateBlackReferenceData::GenerateBlackReferenceData(Camera* camera) : GenerateReferenceData(camera, 1)
{
    // The arrays have no initializers of their own; without these copies exposure(), gain() and
    // targetExposure() would read indeterminate values before the first prepare().
    std::copy(std::begin(kInitialExposures), std::end(kInitialExposures), m_exposures);
    std::copy(std::begin(kInitialGains), std::end(kInitialGains), m_gains);
    std::copy(std::begin(kInitialTargets), std::end(kInitialTargets), m_targetExposures);
}

GenerateBlackReferenceData::~GenerateBlackReferenceData()
{
    // The thread runs this class's overrides on this class's members, so it has to be ended here.
    // By the time the base destructor runs, both are gone.
    endThread();
}

// Tells the failures that make further settings pointless. An abort is not among them, callers
// test abortRequested() for it. Other failures let the series go on with the next setting.
bool GenerateBlackReferenceData::endsSeries(int32_t result)
{
    return result == E_CREATE_BLACKSHADING_CREATE || result == E_CREATE_BLACKSHADING_TIME
        || result == E_CREATE_BLACKSHADING_TOOBRIGHT || result == E_CBUFFER_ALLOC_BUFFER
        || result == E_CREATE_BLACKSHADING_TOOWARM;
}

// Derives the four settings from the camera's property record when it has exactly two entries, one
// per pair. The defaults are written first, so an early return leaves a complete set and no values
// from a former run.
void GenerateBlackReferenceData::prepare()
{
    std::copy(std::begin(kInitialExposures), std::end(kInitialExposures), m_exposures);
    std::copy(std::begin(kInitialGains), std::end(kInitialGains), m_gains);
    std::copy(std::begin(kInitialTargets), std::end(kInitialTargets), m_targetExposures);
    m_monitorGain = 1.0;
    AbstractCamera* classObject = m_camera->classObject();
    if (!classObject)
        return;
    const auto& entries = classObject->cameraPropertyRecord().entries;
    if (entries.size() != 2)
        return;
    double x = 0.0;
    // A gain that cannot be read, or none to divide by, keeps the initial settings.
    if (m_camera->getDoubleParameter(ParameterIdFrameFeaturesGain, &x, 0, 1, 0) < 0 || !(x > 0.0))
        return;
    for (int32_t r = 0; r < 2; ++r) {
        const auto& entry = entries[static_cast<size_t>(r)];
        for (int32_t k = 0; k < 2; ++k) {
            // Exposure is divided by the camera's gain x and gain multiplied by it, which keeps
            // their product apart from truncation. With x = 2, an exposure of 2000000 at gain 1.0
            // becomes 1000000 at gain 2.0. data[0] and data[1] are the measured exposures, data[2]
            // and data[3] the targets, all taken as unsigned.
            m_exposures[2 * r + k] = static_cast<int32_t>(static_cast<uint32_t>(entry.data[k]) / x);
            m_gains[2 * r + k] = entry.value * x;
            m_targetExposures[2 * r + k] = static_cast<int32_t>(static_cast<uint32_t>(entry.data[2 + k]) / x);
        }
    }
    m_monitorGain = x;
}

void GenerateBlackReferenceData::run()
{
    {
        // Status polls read these values under the same mutex. A remaining time of 0 makes
        // updateStatus() return early, and as the standard run never calls estimate(), it stays 0
        // there.
        std::lock_guard<std::mutex> lock(m_estimateMutex);
        m_lastElapsed = m_lastRemaining = m_lastPercent = 0.0;
        m_warmUpTimer.restart();
    }
    // The outcome is collected in m_endState while m_state still says Running, so a poll cannot
    // see the end before the clean-up is done.
    m_endState = Running;
    if (m_warmUp)
        runWarmUp();
    else
        runStandard();
    freeMemory();
    // Reported as ended only now, with the camera's settings back.
    m_state.store(m_endState == Running ? Failed : m_endState);
}

void GenerateBlackReferenceData::runStandard()
{
    m_progressHigh = 100;
    m_extraSeconds = 0;
    m_progressLow = 0;
    m_result.store(E_OK);
    m_useBlackLines = false;
    // Nothing on the camera has been changed yet, so this exit needs no restore().
    if (save() < 0) {
        m_result.store(failed(E_CREATE_BLACKSHADING_NOTSTARTED));
        m_endState = NotStarted;
        return;
    }
    // acquireSettings() sets m_endState itself for an abort, a failed preparation and the series'
    // own ends. An m_endState still at Running therefore marks a failure of the last setting that
    // nobody has recorded yet.
    const int32_t result = acquireSettings();
    if (result >= 0) {
        // Finished says only that the series ran through. Whether the record could be built is
        // told by m_result.
        m_result.store(buildRecord());
        m_endState = Finished;
    } else if (m_endState == Running) {
        // A failure outside the series' own ends still ends the job.
        m_result.store(result);
        m_endState = Failed;
    }
    restore();
}

void GenerateBlackReferenceData::resetBookkeeping()
{
    // 600 s is four settings at the initial guess of 150 s each. Progress restarts at
    // m_progressLow, which is above 0 when the warm-up procedure calls this for its dark series.
    m_secondsRemaining.store(600);
    m_progress.store(m_progressLow);
    m_phase = 3;
    m_settingCount = kSettings;
    m_targetFrames = 10;
    m_settingIndex = 0;
    m_secondsPerSetting = 150;
}

int32_t GenerateBlackReferenceData::prepareForDarkFrames(int32_t setting)
{
    // The dark frame changes are made through a copy, so the saved settings in m_settingsSaver
    // stay as they are for restore().
    m_referenceSettings = m_settingsSaver;
    const int32_t result =
        m_referenceSettings.prepareForReference(m_camera, m_exposures[setting], m_gains[setting]);
    VEXCAM_CHECK(result);
    return result;
}

// Averages the settings in order, each into its own buffer. A failure that does not end the series
// leaves that setting's average empty, and the next setting overwrites the result; just the last
// setting's result is returned.
int32_t GenerateBlackReferenceData::acquireSettings()
{
    resetBookkeeping();
    if (prepareForDarkFrames(0) < 0) {
        m_result.store(failed(E_CREATE_BLACKSHADING_NOTSTARTED));
        m_endState = NotStarted;
        return E_CREATE_BLACKSHADING_NOTSTARTED;
    }
    int32_t result = E_OK;
    for (int32_t i = 0; i < kSettings; ++i) {
        m_settingIndex = i + 1;
        // The brightness limit applies to the first setting alone. 65535 is the largest 16-bit
        // sample, so a mean cannot exceed it and the check is off for the others.
        m_maxDarkMean = i == 0 ? kFirstSettingMaxDarkMean : 65535;
        result = acquireAveraged(m_exposures[i], m_gains[i], m_averages[i]);
        if (abortRequested() || endsSeries(result))
            break;
    }
    if (endsSeries(result)) {
        m_result.store(result);
        m_endState = Failed;
        return result;
    }
    if (abortRequested()) {
        m_result.store(E_CREATE_BLACKSHADING_ABORT);
        m_endState = Failed;
        return E_CREATE_BLACKSHADING_ABORT;
    }
    return result;
}

// Adds frames until the counter reaches the target, which is corrected after each frame from the
// measured noise. The counter starts at 1 and is raised after a frame is in, so a target of 10
// ends the loop after nine frames. The average is written to output only when frame taking ended
// without a failure.
int32_t GenerateBlackReferenceData::acquireAveraged(int32_t exposureUs, double gain, CBuffer& output)
{
    // Without the last frame of the previous setting: a difference across two exposures is no
    // temporal noise.
    m_statistics.release();
    m_statistics.reset();
    m_accumulator.clear();
    int32_t result = m_referenceSettings.setExposureAndGain(m_camera, exposureUs, gain);
    if (result < 0)
        return result;
    m_frameCounter = 1;
    m_targetFrames = 10;
    do {
        m_settingSeconds = estimateSeconds(exposureUs, m_targetFrames, m_frameCounter);
        result = acquireFrame();
        if (result < 0)
            break;
        ++m_frameCounter;
        double temporal = 0.0, fixedPattern = 0.0, mean = 0.0;
        int32_t needed = CImgCharacteristics::kImagesNeededUnknown;
        // Without a noise value yet, continue jumps to the loop condition and the target stays at
        // its former value.
        if (m_statistics.noise(temporal, fixedPattern, needed) < 1)
            continue;
        m_statistics.averageMean(mean);
        if (mean > m_maxDarkMean) {
            result = failed(E_CREATE_BLACKSHADING_TOOBRIGHT);
            break;
        }
        // The time limit ends the job only at the first setting; later settings carry on with the
        // frame count they have.
        if (limitFrameCount(exposureUs, m_budgetSeconds, needed) == 2 && m_settingIndex == 1) {
            result = failed(E_CREATE_BLACKSHADING_TIME);
            break;
        }
        m_targetFrames = std::max(1, needed);
        updateProgress(exposureUs);
    } while (m_frameCounter < m_targetFrames);
    if (result < 0)
        return result;

    if (m_accumulator.count() < 1)
        return failed(E_CREATE_BLACKSHADING_CREATE);
    // The first call, without a buffer, yields the size, the second writes. Both must choose the
    // same variant, as black lines make the buffer larger.
    const size_t size = m_useBlackLines ? m_accumulator.writeWithExtra(nullptr, 0) : m_accumulator.write(nullptr, 0);
    if (output.resize(size) < 0)
        return failed(E_CBUFFER_ALLOC_BUFFER);
    const size_t written = m_useBlackLines ? m_accumulator.writeWithExtra(output.data(), output.size())
                                           : m_accumulator.write(output.data(), output.size());
    if (written > size)
        return failed(E_CREATE_BLACKSHADING_CREATE);
    double blackLevel = 0.0;
    m_statistics.averageTag(blackLevel);
    // Adding 0.5 rounds to the nearest integer: a mean level of 255.6 is stored as 256.
    ShadingBufferHeader::setBlackLevel(output.data(), output.size(), static_cast<int32_t>(blackLevel + 0.5));
    return E_OK;
}

// Takes exactly one frame. The image belongs to the FIFO and has to be given back after use, also
// when an abort arrives together with it.
int32_t GenerateBlackReferenceData::acquireFrame()
{
    int32_t result = m_camera->startAcquisition(1);
    if (!VEXCAM_CHECK(result))
        return result;
    if (abortRequested())
        return E_CREATE_BLACKSHADING_ABORT;
    ResultImage* image = nullptr;
    result = m_camera->imageFifo().getNextImage(&image, 0);
    if (abortRequested()) {
        if (image)
            m_camera->imageFifo().releaseUserImage(image);
        return E_CREATE_BLACKSHADING_ABORT;
    }
    if (!VEXCAM_CHECK(result))
        return result;
    result = accumulateFrame(image);
    m_camera->imageFifo().releaseUserImage(image);
    return result;
}

// Asks for the length first, then fetches the data into m_frame. Each call overwrites the former
// frame, so pointers into m_frame hold only until the next one.
int32_t GenerateBlackReferenceData::readFrameBuffer(ResultImage* image)
{
    int32_t length = 0;
    int32_t result = m_camera->getReferenceDataFromImage(image, nullptr, &length);
    if (result < 0)
        return result;
    if (m_frame.resize(static_cast<size_t>(length)) < 0)
        return failed(E_CBUFFER_ALLOC_BUFFER);
    return m_camera->getReferenceDataFromImage(image, m_frame.data(), &length);
}

int32_t GenerateBlackReferenceData::accumulateFrame(ResultImage* image)
{
    int32_t result = readFrameBuffer(image);
    if (result < 0)
        return result;
    int32_t blackLevel = 0, width = 0, height = 0;
    const uint16_t* samples = nullptr;
    ShadingBufferHeader::blackLevel(m_frame.data(), m_frame.size(), blackLevel);
    if (ShadingBufferHeader::imageData(m_frame.data(), m_frame.size(), samples, width, height) != 0)
        return failed(E_CREATE_BLACKSHADING_INTERNAL);
    result = m_statistics.add(samples, width, height, blackLevel);
    if (result < 0)
        return result;
    // Black lines are added only if the run wants them and the image has them; pointer and row
    // count are then passed together, or both as nothing.
    const bool lines = m_useBlackLines && image->blackLines() && image->blackLineRows() > 0;
    return m_accumulator.add(m_frame.data(), m_frame.size(), lines ? image->blackLines() : nullptr,
                             lines ? image->blackLineRows() : 0);
}

// Each setting is worth 25 points of the job's share. In setting 2, with the counter at 5 of 20,
// the share is 25 * 5 / 20 = 6 plus 25 for setting 1, so 31. That is scaled into the range from
// m_progressLow to m_progressHigh: between 40 and 46 it gives 40 + 6 * 31 / 100 = 41.
void GenerateBlackReferenceData::updateProgress(int32_t exposureUs)
{
    const int32_t n = m_frameCounter;
    const int32_t total = std::max(1, m_targetFrames);
    int32_t share = 0;
    int32_t remaining = m_secondsPerSetting;
    // Before the counter reaches 3 the time per setting known so far is used, and the current
    // setting adds no points.
    if (n >= 3) {
        m_secondsPerSetting = estimateSeconds(exposureUs, total, 1);
        share = static_cast<int32_t>(std::min<int64_t>(25, int64_t{25} * n / total));
        remaining = m_settingSeconds;
    }
    const int32_t k = m_settingIndex;
    if (k >= 1) {
        share += 25 * (k - 1);
        if (k < kSettings)
            remaining += (kSettings - k) * m_secondsPerSetting;
    } else {
        remaining = kSettings * m_secondsPerSetting;
    }
    raiseProgress(m_progressLow + (m_progressHigh - m_progressLow) * share / 100);
    m_secondsRemaining.store(remaining + m_extraSeconds);
}

int32_t GenerateBlackReferenceData::buildRecord()
{
    const CBuffer& first = m_averages[0];
    const uint16_t* samples = nullptr;
    int32_t width = 0, height = 0, extraRows = 0;
    if (first.size() == 0 || ShadingBufferHeader::imageData(first.data(), first.size(), samples, width, height) != 0)
        return failed(E_CREATE_BLACKSHADING_CREATE);
    const uint16_t* lines = nullptr;
    ShadingBufferHeader::extraRows(first.data(), first.size(), lines, extraRows);
    const bool warmUpEntry = m_warmUp && m_useBlackLines && extraRows > 0;
    // Held until the record is complete or released, so getRecord() on another thread cannot copy
    // a half-built one. buildPair() and buildWarmUpEntry() run under this lock and must not take
    // it again.
    std::lock_guard<std::mutex> lock(m_recordMutex);
    int32_t result = m_record.create(width, height, extraRows, warmUpEntry ? 5 : 4, warmUpEntry ? 3 : 2);
    if (result < 0)
        return result == E_CBUFFER_ALLOC_BUFFER ? result : failed(E_CREATE_BLACKSHADING_CREATE);
    // One byte longer than the copied field and zeroed, so the identifier is terminated even if it
    // fills the field.
    char identifier[LoadStoreShadingData::kKindOffset - LoadStoreShadingData::kIdentifierOffset + 1] = {};
    std::memcpy(identifier, first.data() + LoadStoreShadingData::kIdentifierOffset, sizeof identifier - 1);
    m_record.setIdentification(identifier);
    for (int32_t pair = 0; pair < 2 && result >= 0; ++pair)
        result = buildPair(pair);
    if (result >= 0 && warmUpEntry)
        result = buildWarmUpEntry();
    if (result < 0) {
        m_record.release();
        return failed(result);
    }
    return E_OK;
}

// Turns the pair's averages at e0 and e1 into entries for t0 and t1. For pair 1 these are the
// averages 2 and 3 and the record entries 2 and 3.
int32_t GenerateBlackReferenceData::buildPair(int32_t pair)
{
    CBuffer& a0 = m_averages[2 * pair];
    CBuffer& a1 = m_averages[2 * pair + 1];
    const uint16_t *s0 = nullptr, *s1 = nullptr, *lines0 = nullptr, *lines1 = nullptr;
    int32_t w0 = 0, h0 = 0, w1 = 0, h1 = 0, rows0 = 0, rows1 = 0;
    if (ShadingBufferHeader::imageData(a0.data(), a0.size(), s0, w0, h0) != 0
        || ShadingBufferHeader::imageData(a1.data(), a1.size(), s1, w1, h1) != 0)
        return E_OK; // a pair without both averages adds nothing
    ShadingBufferHeader::extraRows(a0.data(), a0.size(), lines0, rows0);
    ShadingBufferHeader::extraRows(a1.data(), a1.size(), lines1, rows1);
    // The model is set up with the first average's dimensions and walks both, so they have to
    // agree.
    if (w0 != w1 || h0 != h1 || rows0 != rows1)
        return E_CREATE_BLACKSHADING_CREATE;
    const double e0 = m_exposures[2 * pair], e1 = m_exposures[2 * pair + 1];
    const double t0 = m_targetExposures[2 * pair], t1 = m_targetExposures[2 * pair + 1];
    const double gain = m_gains[2 * pair];
    // Each of these would divide by zero.
    if (e1 == e0 || e0 == t0 || e1 == t0)
        return E_CREATE_BLACKSHADING_CREATE;

    ExposureExtrapolation model;
    model.setup(w0, h0, rows0, e0, e1, t0, t1);
    model.setMode(2);
    // The prediction at t1 replaces the second average in place.
    auto* predicted = const_cast<uint16_t*>(s1);
    const double offset = model.combine(s0, s1, predicted);
    int32_t b0 = 0, b1 = 0;
    ShadingBufferHeader::blackLevel(a0.data(), a0.size(), b0);
    ShadingBufferHeader::blackLevel(a1.data(), a1.size(), b1);
    long levelAtT0 = 0, levelAtT1 = 0;
    model.levels(b0, b1, levelAtT0, levelAtT1);
    // From here on the buffers stand for the target exposures, no longer for the measured ones.
    ShadingBufferHeader::setExposure(a0.data(), a0.size(), static_cast<int32_t>(t0));
    ShadingBufferHeader::setExposure(a1.data(), a1.size(), static_cast<int32_t>(t1));

    // The lines' distance from the image median is carried over to the predicted offset and kept
    // from going negative: medians of 260 and 250 with an offset of 240 give 250.
    const double lineLevel0 = rows0 > 0 ? std::max(0.0, medianOf(lines0, w0, rows0) - medianOf(s0, w0, h0) + offset) : 0.0;
    const double predictedMean = ExposureExtrapolation::mean(predicted, w0, h0);
    const double predictedMedian = medianOf(predicted, w0, h0);
    const double lineLevel1 = rows1 > 0 ? medianOf(lines1, w1, rows1) : 0.0;
    // The entry for t0 has no image and uses the offset as both mean and median. The one for t1
    // carries the predicted image.
    if (m_record.setEntry(2 * pair, static_cast<int32_t>(t0), gain, offset, static_cast<double>(levelAtT0), offset,
                          lineLevel0, nullptr)
            != 0
        || m_record.setEntry(2 * pair + 1, static_cast<int32_t>(t1), gain, predictedMean,
                             static_cast<double>(levelAtT1), predictedMedian, lineLevel1, predicted)
            != 0)
        return E_CREATE_BLACKSHADING_CREATE;
    return E_OK;
}

// m_record is left out on purpose of this list, as getRecord() has to find it after the run.
void GenerateBlackReferenceData::freeMemory()
{
    for (CBuffer& average : m_averages)
        average.free();
    m_accumulator.release();
    m_statistics.release();
    m_frame.free();
}

// Without a buffer only the size is reported, so a caller can ask, allocate and call again. A
// missing record is reported before a missing length pointer.
int32_t GenerateBlackReferenceData::getRecord(void* buffer, int32_t* length)
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    if (m_record.size() == 0)
        return failed(E_CREATE_BLACKSHADING_NODATA);
    if (!length)
        return failed(E_GENERAL_POINTER_ZERO);
    const auto size = static_cast<int32_t>(m_record.size());
    if (!buffer) {
        *length = size;
        return E_OK;
    }
    const int32_t result = checkIoctlBuffers(nullptr, 0, buffer, length, 0, size);
    if (!VEXCAM_CHECK(result))
        return result;
    std::memcpy(buffer, m_record.data(), m_record.size());
    *length = size;
    return E_OK;
}

int32_t GenerateBlackReferenceData::installRecord(const void* buffer, int32_t length)
{
    // Checked before the first call below, so that an empty record does not clear the references
    // in use.
    if (!buffer || length <= 0)
        return failed(E_CREATE_BLACKSHADING_SET);
    m_camera->setReferenceData(2, 0, nullptr, 0);
    return m_camera->setReferenceData(2, 3, buffer, length);
}
