/*
 * Sets a camera up in one background run: it saves the settings, applies defaults, starts live
 * images and lets the exposure control settle. Colour sensors then get a white balance and a
 * colour matrix check, others the monochrome setup, and the exposure has to settle once more. The
 * phases pass a result along, and a negative one skips the remaining image waits and has the saved
 * settings restored at the end. The phases learn from fetched images, not from the camera's
 * parameters, whether a change has taken effect.
 */
#include "processing/blackreference/autosetupprocess.h"

#include "common/base/errorcodes.h"
#include "main/camera.h"
#include "processing/blackreference/jobimage.h"
#include "processing/resultimage.h"

namespace {

constexpr int32_t kLiveMode = 0;
constexpr double kSettleTimeoutMs = 20000.0;
const SettleCodes kSettleCodes = {E_BRIGHTFIELD_AUTOSETUP_TOOBRIGHT, E_BRIGHTFIELD_AUTOSETUP_TOODARK,
                                  E_BRIGHTFIELD_AUTOSETUP_AUTOEXPOSURE};
constexpr int32_t kFetchFailureLimit = 3;
constexpr int32_t kImageLimit = 20;
constexpr double kGainChange = 0.001;

int32_t writeInt(Camera* camera, ParameterId id, int32_t value)
{
    return camera->setIntParameter(id, &value, 0, 1);
}

int32_t readWhiteBalance(JobImage& image, double gains[3])
{
    return image->getDoubleParameter(ParameterIdImageProcessingWhiteBalance, gains, 0, 3, 0);
}

// Images processed before the mode write still carry the control's old verdict (on a busy machine
// the FIFO holds several): the wait that follows must only see images judged after the restart.
int32_t takeImageWithControlOff(Camera* camera)
{
    JobImage image(camera);
    int32_t result = E_OK;
    for (int32_t i = 0; i < kImageLimit; ++i) {
        result = image.fetch();
        if (result < 0)
            return result;
        int32_t mode = 0;
        // An image whose mode can't be read ends the wait too. After 20 images with the control
        // still on, the setup goes on without an error.
        if (image->getIntParameter(ParameterIdExposureControlMode, &mode, 0, 1, 0) < 0 || mode == 0)
            break;
    }
    return result;
}

} // namespace

AutoCameraSetupProcess::AutoCameraSetupProcess(Camera* camera) : BackgroundProcess(camera, kOperation)
{
}

AutoCameraSetupProcess::~AutoCameraSetupProcess()
{
    endThread();
}

int32_t AutoCameraSetupProcess::start()
{
    const int32_t result = BackgroundProcess::start();
    // Every failed start is reported with this one code, whatever the base class returned.
    return result < 0 ? E_BRIGHTFIELD_AUTOSETUP_RUNNING : result;
}

void AutoCameraSetupProcess::setProgress(int32_t percent, int32_t seconds)
{
    // Stored directly, as raiseProgress() could not take the 100 of an earlier run back to 0.
    m_progress.store(percent);
    m_secondsRemaining.store(seconds);
}

void AutoCameraSetupProcess::run()
{
    // The abort flag was cleared by the start; clearing it here again would lose an early abort.
    m_result.store(E_OK);
    setProgress(0, 5);
    // Stays Finished when a later phase fails, so success has to be read from the result and not
    // from the state.
    int32_t state = Finished;
    int32_t result = m_settings.save(m_camera);
    if (result >= 0)
        result = resetImageMode(m_camera);
    if (result >= 0)
        result = applySetupDefaults(m_camera);
    if (result >= 0) {
        result = m_camera->startAcquisition(kLiveMode);
        AUTOSETUP_CHECK(result);
    }
    // Whatever failed up to here, the caller sees the one code for a setup that did not start.
    if (result < 0) {
        result = E_BRIGHTFIELD_AUTOSETUP_NOTSTARTED;
        state = NotStarted;
        AUTOSETUP_CHECK(result);
    } else if (abortRequested()) {
        // An abort before this start stopped no acquisition: its frames would be waited for.
        result = E_BRIGHTFIELD_AUTOSETUP_ABORT;
    } else {
        result = runExposurePhase();
    }

    setProgress(30, 3);
    if (sensorColorChannels(m_camera) > 1) {
        if (result >= 0)
            result = runWhiteBalance();
        setProgress(50, 2);
        if (result >= 0)
            result = checkColorMatrix();
    } else {
        setupMonochrome(m_camera);
    }

    setProgress(70, 1);
    // Replaces the phases' result, since abort() also stops the acquisition and a phase may have
    // ended with some other error because of it.
    if (abortRequested()) {
        result = E_BRIGHTFIELD_AUTOSETUP_ABORT;
        state = Failed;
        AUTOSETUP_CHECK(result);
    }
    // The exposure once more, with the final output format.
    if (result >= 0)
        result = waitForExposureSettled();

    // Stored before the state: a poll that finds the job ended must also find its final result.
    m_result.store(result);
    setProgress(100, 0);
    m_camera->abortAcquisition(0);
    if (result < 0)
        m_settings.restore(m_camera);
    // Comes last, so that the job counts as running until the settings are written back.
    m_state.store(state);
}

int32_t AutoCameraSetupProcess::runExposurePhase()
{
    bool retry = false;
    int32_t result = E_OK;
    for (;;) {
        // Switching the control off and on again restarts it, so it judges the scene afresh.
        const int32_t off = writeInt(m_camera, ParameterIdExposureControlMode, 0);
        // One image at the settings just written; on the retry whatever the mode write gave.
        if (retry || AUTOSETUP_CHECK(off))
            AUTOSETUP_CHECK(takeImageWithControlOff(m_camera));
        result = writeInt(m_camera, ParameterIdExposureControlMode, 2);
        if (AUTOSETUP_CHECK(result)) {
            result = waitForExposureSettled();
            setProgress(15, 4);
        }
        // The order of the tests matters: the limits are relaxed only after a first round that
        // ended too dark. If that works, a second round follows, and its result stands whatever it
        // is.
        if (retry || result != E_BRIGHTFIELD_AUTOSETUP_TOODARK || relaxLimitsForDarkScene(m_camera) < 0)
            break;
        retry = true;
    }
    // The limits were relaxed only if there was a second round.
    if (retry)
        tightenLimitsAfterRetry(m_camera);
    return result;
}

int32_t AutoCameraSetupProcess::waitForExposureSettled()
{
    const Stopwatch watch;
    int32_t failedFetches = 0;
    int32_t holds = 0;
    JobImage image(m_camera);
    for (;;) {
        if (abortRequested()) {
            AUTOSETUP_CHECK(E_BRIGHTFIELD_AUTOSETUP_ABORT);
            return E_BRIGHTFIELD_AUTOSETUP_ABORT;
        }
        const int32_t fetched = image.fetch();
        if (!AUTOSETUP_CHECK(fetched)) {
            // Only failures in a row count: two failed fetches, a good one and two more failed
            // ones go on, while three together end the wait.
            if (++failedFetches >= kFetchFailureLimit)
                return fetched;
            continue;
        }
        failedFetches = 0;
        int32_t status = 0;
        const int32_t read = image->getIntParameter(ParameterIdExposureControlStatus, &status, 0, 1, 0);
        image.release();
        if (read < 0)
            status = 0;
        int32_t result = judgeExposureStatus(status, holds, kSettleCodes);
        if (result > 0)
            return read;
        // The time limit applies only while the verdict is still open, so an image that settles or
        // fails the control late keeps its own result.
        if (result == E_OK && watch.elapsed() > kSettleTimeoutMs)
            result = E_BRIGHTFIELD_AUTOSETUP_AUTOEXPOSURE;
        if (!AUTOSETUP_CHECK(result))
            return result;
    }
}

int32_t AutoCameraSetupProcess::runWhiteBalance()
{
    JobImage image(m_camera);
    double start[3] = {1.0, 1.0, 1.0};
    int32_t result = image.fetch();
    if (AUTOSETUP_CHECK(result))
        AUTOSETUP_CHECK(readWhiteBalance(image, start));
    image.release();
    if (result < 0)
        return result;
    const struct
    {
        ParameterId id;
        int32_t value;
    } request[] = {{ParameterIdImageProcessingOutputFormat, 2},
                   {ParameterIdImageProcessingWhiteBalanceUpdateMode, 1},
                   {ParameterIdImageProcessingWhiteBalanceMode, 4}};
    for (const auto& r : request) {
        // A camera without one of these parameters skips it, and a failed write doesn't end the
        // phase; the gains below decide.
        if (m_camera->hasParameter(r.id))
            AUTOSETUP_CHECK(writeInt(m_camera, r.id, r.value));
    }
    // Stands unless an image shows changed gains or a fetch fails.
    result = E_BRIGHTFIELD_AUTOSETUP_AWB;
    for (int32_t i = 0; i < kImageLimit; ++i) {
        const int32_t fetched = image.fetch();
        if (!AUTOSETUP_CHECK(fetched)) {
            result = fetched;
            break;
        }
        // Filled with the starting gains, so a read that writes nothing counts as no change.
        double gains[3] = {start[0], start[1], start[2]};
        readWhiteBalance(image, gains);
        image.release();
        double distance = 0.0;
        for (int32_t c = 0; c < 3; ++c)
            distance += (gains[c] - start[c]) * (gains[c] - start[c]);
        // The distance is a sum of squares: one gain moving from 1.00 to 1.04 gives 0.0016 and is
        // enough, while 1.03 gives 0.0009 and is not.
        if (distance > kGainChange) {
            result = E_OK;
            break;
        }
    }
    AUTOSETUP_CHECK(result);
    // The found gains stay fixed.
    if (m_camera->hasParameter(ParameterIdImageProcessingWhiteBalanceMode))
        AUTOSETUP_CHECK(writeInt(m_camera, ParameterIdImageProcessingWhiteBalanceMode, 1));
    return result;
}

// Waits up to 20 images for one that reports an illumination of 0 or more. Unlike the exposure
// wait, it ends at the first failed fetch or read.
int32_t AutoCameraSetupProcess::checkColorMatrix()
{
    int32_t result = writeInt(m_camera, ParameterIdImageProcessingColorMatrixMode, 0);
    if (!AUTOSETUP_CHECK(result))
        return result;
    JobImage image(m_camera);
    for (int32_t i = 0; i < kImageLimit; ++i) {
        result = image.fetch();
        if (!AUTOSETUP_CHECK(result))
            return result;
        // Starts negative, so a value that was not filled in can't pass for a found illumination.
        int32_t illumination = -1;
        result = image->getIntParameter(ParameterIdImageProcessingIllumination, &illumination, 0, 1, 0);
        image.release();
        if (!AUTOSETUP_CHECK(result))
            return result;
        if (illumination >= 0)
            return result;
    }
    AUTOSETUP_CHECK(E_BRIGHTFIELD_AUTOSETUP_COLORMATRIX);
    return E_BRIGHTFIELD_AUTOSETUP_COLORMATRIX;
}
