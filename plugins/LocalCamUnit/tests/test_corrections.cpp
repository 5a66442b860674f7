// Image corrections and regions on the synthetic camera: what reaches the SDK for each setter,
// region conversion, and the waits that the live-view thread answers.
#include "lumidorglobals.h"
#include "rkappsettings.h"
#include "scriptedacquisition.h"
#include "statusrecorder.h"

#include <QElapsedTimer>
#include <QSettings>

#include <thread>

using namespace localcamtest;

namespace {

// Opens the synthetic camera, calls one setter and compares the recorded SDK writes with the
// expected ones. Tests that need a verdict or a measured level also run live view, because its
// thread is what answers those waits.
class Corrections : public AcquiringDriverTest
{
protected:
    void TearDown() override
    {
        // The driver goes first, so that nothing of it can set the two process-wide values again
        // after they are cleared. Left as they are, they would carry over into the next test.
        m_driver.reset();
        theFrameHandshake.store(false);
        theBlackBalanceLevel.store(0.0);
        AcquiringDriverTest::TearDown();
    }
    // The camera open with every write recorded; live view running when asked. Small frames
    // where a request waits a fixed time for a verdict: sanitizer builds develop a full frame
    // more slowly than that.
    void open(bool live, bool smallFrames = false)
    {
        acquisition();
        activate();
        if (smallFrames) {
            // Comes before live view starts, so that the frames are small from the first one on.
            ASSERT_TRUE(driver().setCameraParam(0, Driver::Mode, kSmallestMode).isOk());
        }
        if (live)
            startLive();
        // Done last: what opening, mode change and live start wrote must not show up in a test's
        // expectations.
        script().clearWrites();
    }
    // The synthetic camera's 320 x 240 mode.
    static constexpr int kSmallestMode = 6;
    void startLive()
    {
        ASSERT_TRUE(driver().setLiveVideo(0, true, &m_target, nullptr));
        // The camera's first frames take a while; the requests need frames coming.
        const int calls = acquisition().calls;
        // More than calls + 2 means at least three further fetches, which shows a running stream
        // and not one stray frame.
        ASSERT_TRUE(waitFor([&] { return driver().isLiveViewActive() && acquisition().calls > calls + 2; }));
    }
    // Gives one inner vector per write, oldest first. Writes the camera refuses are recorded too,
    // which the exposure retry test relies on.
    std::vector<std::vector<double>> written(uint32_t id)
    {
        std::vector<std::vector<double>> values;
        for (const auto& write : script().writes()) {
            if (write.id == id)
                values.push_back(write.values);
        }
        return values;
    }
    // Keeps order and repeats, so a test can check the whole sequence of writes and not just their
    // values.
    std::vector<uint32_t> writtenIds()
    {
        std::vector<uint32_t> ids;
        for (const auto& write : script().writes())
            ids.push_back(write.id);
        return ids;
    }
    // Exposures written, in ms.
    std::vector<double> exposures()
    {
        std::vector<double> ms;
        // The SDK parameter counts microseconds: a write of 5000 becomes 5.0.
        for (const auto& values : written(ParameterIdImageCaptureExposureTimeUsec))
            ms.push_back(values.at(0) / 1000.0);
        return ms;
    }
    QVariant value(int param) { return driver().getParamValueCopy(0, param); }
    static std::string text(const RkAppStatus& status) { return status.getMessage().toStdString(); }

    // Frames go to a target that never takes them: the display queue drops what it cannot hold.
    QObject m_target;
};

// Counts the SDK's control requests over whatever table is in use.
class IoctlRecorder
{
public:
    // Works on a copy of the current call table in which just ioctl is replaced, so every other
    // call still goes where it went before. The copy is a member, so the recorder must live as
    // long as its table is installed.
    IoctlRecorder() : m_base(&vexcam()), m_calls(vexcam())
    {
        theCodes.clear();
        m_calls.ioctl = &ioctl;
        // Set before the table is installed, because from then on a control request is forwarded
        // through theBase.
        theBase = m_base;
        setVexcamCallsForTesting(&m_calls);
    }
    // When the linked table was in use, the override is cleared with nullptr; otherwise the
    // earlier override is put back. Nested recorders would have to end in reverse order.
    ~IoctlRecorder() { setVexcamCallsForTesting(m_base == &linkedVexcamCalls() ? nullptr : m_base); }
    // Static because the SDK table holds a plain function pointer that carries no object. It has
    // no lock, so record while a single thread makes control requests.
    static inline std::vector<uint32_t> theCodes;

private:
    static int32_t ioctl(Vexcam_Handle handle, uint32_t code, const void* in, int32_t inSize, void* out,
                         int32_t* outSize)
    {
        theCodes.push_back(code);
        return theBase->ioctl(handle, code, in, inSize, out, outSize);
    }
    static inline const VexcamCalls* theBase = nullptr;
    const VexcamCalls* m_base;
    VexcamCalls m_calls;
};

TEST_F(Corrections, OrientationCodeFollowsRotationAndMirrorAndWaitsForTheCapture)
{
    open(false);
    // The code is twice the number of quarter turns plus 1 when mirrored. -90 counts as three
    // turns, so with mirror it gives 3 * 2 + 1 = 7.
    const struct
    {
        int rotation;
        bool mirror;
        int code;
    } cases[] = {{0, false, 0},  {90, false, 2}, {180, false, 4}, {-90, false, 6},
                 {0, true, 1},   {90, true, 3},  {180, true, 5},  {-90, true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("rotation %1 mirror %2").arg(c.rotation).arg(c.mirror).toStdString());
        ASSERT_TRUE(driver().setOrientation(0, c.rotation, c.mirror).isOk());
        EXPECT_EQ(written(ParameterIdImageProcessingOrientation).back(), std::vector<double>{double(c.code)});
        // setOrientation was called directly, and getImageOrientation works from the stored
        // rotation and mirror, so both are stored by hand before reading back.
        driver().setParamValueDirect(0, Driver::Rotation, c.rotation);
        driver().setParamValueDirect(0, Driver::Mirror, c.mirror);
        int read = -1;
        ASSERT_TRUE(driver().getImageOrientation(read).isOk());
        EXPECT_EQ(read, c.code);
    }

    script().clearWrites();
    // Marks a capture as running on top of live view. The rotation is then refused with a warning,
    // and nothing may reach the camera.
    driver().setParamValueDirect(0, Driver::CamState, Driver::StateLive | Driver::StateCapture);
    const RkAppStatus refused = driver().setCameraParam(0, Driver::Rotation, 90);
    EXPECT_TRUE(refused.isWarning());
    EXPECT_EQ(text(refused), "Rotation cannot be set during recording");
    EXPECT_TRUE(written(ParameterIdImageProcessingOrientation).empty());

    driver().setParamValueDirect(0, Driver::Rotation, 45);
    // On an invalid rotation the output argument keeps its old value, here 3.
    int kept = 3;
    EXPECT_EQ(text(driver().getImageOrientation(kept)), "invalid image rotation");
    EXPECT_EQ(kept, 3);
}

TEST_F(Corrections, DisplayedRegionBecomesTheRawRegionOfEachOrientation)
{
    // Region (10, 5, 20, 15) on a shown image of 100 x 50: 70 from the right edge, 30 from the bottom.
    const QRect region(10, 5, 20, 15);
    // Indexed by orientation code. Codes 2, 3, 6 and 7 are quarter turns: width and height change
    // places, x comes from the vertical distances 5 or 30 and y from the horizontal ones 10 or 70.
    const QRect expected[] = {{10, 5, 20, 15}, {70, 5, 20, 15},  {5, 70, 15, 20}, {30, 70, 15, 20},
                              {70, 30, 20, 15}, {10, 30, 20, 15}, {30, 10, 15, 20}, {5, 10, 15, 20}};
    for (int code = 0; code < 8; ++code) {
        QRect raw;
        ASSERT_TRUE(driver().convertRoiOrientationToRaw(QSize(100, 50), region, code, raw).isOk());
        EXPECT_EQ(raw, expected[code]) << "code " << code;
    }
    // Starts out valid to show that a failed conversion resets the result, unlike
    // getImageOrientation, which leaves its argument alone.
    QRect raw(1, 1, 1, 1);
    EXPECT_EQ(text(driver().convertRoiOrientationToRaw(QSize(100, 50), region, 8, raw)), "invalid image orientation");
    EXPECT_FALSE(raw.isValid());
}

TEST_F(Corrections, RegionsNeedLiveViewAndAValidRotation)
{
    open(false);
    const QRect region(100, 200, 300, 400);
    // Without live view the three setters succeed and do nothing. A raised handshake would wait
    // for a live-view thread that is not running.
    EXPECT_TRUE(driver().setWBRoi(region, true).isOk());
    EXPECT_TRUE(driver().setWhitePointRoi(region).isOk());
    EXPECT_TRUE(driver().setBlackPointRoi(region).isOk());
    EXPECT_TRUE(script().writes().empty());
    EXPECT_FALSE(theFrameHandshake.load());

    startLive();
    // Stored directly, past the setter, since 45 is no rotation the driver accepts. The writes are
    // cleared afterwards so that those of the live start do not count.
    driver().setParamValueDirect(0, Driver::Rotation, 45);
    script().clearWrites();
    EXPECT_EQ(text(driver().setWBRoi(region, true)), "invalid image rotation");
    EXPECT_TRUE(script().writes().empty());
}

TEST_F(Corrections, BalanceRegionIsWrittenAsRawFractionsAndTheGainsAreReadBack)
{
    // No verdict on the region (the synthetic image would give one).
    setRead(ParameterIdImageProcessingSecondaryError, {0});
    open(true);
    setRead(ParameterIdImageProcessingWhiteBalance, {1.5, 1.0, 2.0});
    // Shown turned by 90 degrees: the 1920 x 1080 capture is seen as 1080 x 1920.
    driver().setParamValueDirect(0, Driver::Rotation, 90);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(driver().setWBRoi(QRect(100, 200, 300, 400), true).isOk());
    EXPECT_GE(timer.elapsed(), 500) << "without a verdict the recalculation waits its full time";
    // In raw coordinates x is the shown top, 200, and y the shown distance to the right edge, 1080
    // - 100 - 300 = 680. The sides swap to 400 x 300, and each value is divided by the raw width
    // 1920 or height 1080.
    const std::vector<double> fractions{200.0 / 1920, 680.0 / 1080, 400.0 / 1920, 300.0 / 1080};
    ASSERT_EQ(written(ParameterIdImageProcessingWhiteBalanceRoi).size(), 1u);
    const std::vector<double> roi = written(ParameterIdImageProcessingWhiteBalanceRoi).front();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(roi.at(i), fractions[i], 1e-12) << i;
    EXPECT_EQ(written(ParameterIdImageProcessingWhiteBalanceMode), (std::vector<std::vector<double>>{{3}}));
    EXPECT_EQ(written(ParameterIdImageProcessingWhiteBalanceUpdateMode), (std::vector<std::vector<double>>{{1}}));
    // The exposure is changed just in answer to a bad verdict, and none came.
    EXPECT_TRUE(exposures().empty());
    // The gains the camera reports after the recalculation end up in the stored parameter.
    EXPECT_EQ(value(Driver::RGBGain), (QVariantList{1.5, 1.0, 2.0}));
}

TEST_F(Corrections, TooBrightRegionHalvesTheExposureBelowOneMillisecond)
{
    acquisition().result = 1;
    setRead(ParameterIdImageProcessingSecondaryError, {-1873});
    // A restored camera starts with automatic exposure on; this exposure is set by hand, before
    // frames come.
    open(false, true);
    ASSERT_TRUE(driver().setCameraParam(0, Driver::AutoExp, false).isOk());
    startLive();
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 10.0).isOk());
    // Lets at least three more fetches pass after the exposure change before a region is judged.
    const int calls = acquisition().calls;
    ASSERT_TRUE(waitFor([&] { return acquisition().calls > calls + 2; }));
    // The restoring round must come first: it leaves 10 ms behind, from which the second round can
    // halve again.
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "balance region" : "white-point region");
        script().clearWrites();
        EXPECT_TRUE(driver().setWBRoi(QRect(0, 0, 64, 64), restore).isOk());
        // The verdict stays bad throughout, so the halving ends at the first value below 1 ms: 10
        // gives 5, 2.5, 1.25 and 0.625. The balance region then writes the original 10 back, while
        // the white-point region leaves 0.625 in place.
        std::vector<double> expected{5.0, 2.5, 1.25, 0.625};
        if (restore)
            expected.push_back(10.0);
        EXPECT_EQ(exposures(), expected);
    }
    EXPECT_DOUBLE_EQ(value(Driver::Exp).toDouble(), 0.625);

    // An exposure the camera refuses ends the retries instead of repeating them for ever.
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Exp, 10.0).isOk());
    {
        std::lock_guard<std::mutex> locker(script().lock);
        script().failingWrites.insert(ParameterIdImageCaptureExposureTimeUsec);
    }
    script().clearWrites();
    driver().setWBRoi(QRect(0, 0, 64, 64), false);
    // The refused 5.0 is recorded once, and no 2.5 follows it.
    EXPECT_EQ(exposures(), std::vector<double>{5.0});
}

TEST_F(Corrections, WhitePointRunsTheControllerOnceThenLeavesItOff)
{
    setRead(ParameterIdExposureControlStatus, {2});
    open(true, true);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(driver().setWhitePointRoi(QRect()).isOk());
    EXPECT_LT(timer.elapsed(), 5500);
    // The controller gets its limits and algorithm before it is switched on, and is switched off
    // before the algorithm changes back. The two mode writes are 1 and 0, the two algorithm writes
    // 5 and 4.
    const std::vector<uint32_t> order{ParameterIdExposureControlExposureLimits,
                                      ParameterIdExposureControlGainLimits,
                                      ParameterIdExposureControlAlgorithm,
                                      ParameterIdExposureControlMode,
                                      ParameterIdExposureControlMode,
                                      ParameterIdExposureControlAlgorithm,
                                      ParameterIdExposureControlRoi};
    EXPECT_EQ(writtenIds(), order);
    EXPECT_EQ(written(ParameterIdExposureControlExposureLimits).front(), std::vector<double>{150000});
    EXPECT_EQ(written(ParameterIdExposureControlAlgorithm), (std::vector<std::vector<double>>{{5}, {4}}));
    EXPECT_EQ(written(ParameterIdExposureControlMode), (std::vector<std::vector<double>>{{1}, {0}}));
    // The region goes back to the whole image, as fractions of width and height. It is the sole
    // region write here, since the null QRect names no region for the run itself.
    EXPECT_EQ(written(ParameterIdExposureControlRoi).back(), (std::vector<double>{0.0, 0.0, 1.0, 1.0}));
    EXPECT_FALSE(theFrameHandshake.load());
}

TEST_F(Corrections, BlackPointTakesTheMeasuredLevelOrReportsThatNoneCame)
{
    // The read yields two values, and the second one is the level the driver takes over.
    setRead(ParameterIdImageProcessingBlackBalance, {0.0, 0.0125});
    open(true, true);
    StatusRecorder recorder;
    ASSERT_TRUE(driver().setBlackPointRoi(QRect(10, 10, 50, 50)).isOk());
    EXPECT_DOUBLE_EQ(value(Driver::BlackLevel).toDouble(), 0.0125);

    {
        // Live view is running and reads the same script, so the change needs the lock.
        std::lock_guard<std::mutex> locker(script().lock);
        script().failingReads.insert(ParameterIdImageCaptureRoi);
    }
    // With the region unreadable no level arrives. The call must fail and be reported once, the
    // stored 0.0125 must stay, and the shared level must be back at 0.
    const RkAppStatus failed = driver().setBlackPointRoi(QRect(10, 10, 50, 50));
    EXPECT_EQ(text(failed), "black balance calculation failed");
    EXPECT_EQ(recorder.fromSource(QStringLiteral("MvLumidorDevice::setBlackPointRoi")).size(), 1);
    EXPECT_DOUBLE_EQ(value(Driver::BlackLevel).toDouble(), 0.0125);
    EXPECT_EQ(theBlackBalanceLevel.load(), 0.0);
}

TEST_F(Corrections, AutomaticExposureTargetsBecomePercentages)
{
    open(false);
    const struct
    {
        double target;
        double brightness;
        double overExposure;
    } cases[] = {{0.0, 10, 1}, {0.5, 68, 10}, {1.0, 90, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        script().clearWrites();
        ASSERT_TRUE(driver().setAutoExpTarget(0, c.target).isOk());
        EXPECT_EQ(written(ParameterIdExposureControlBrightnessPercentage).at(0).at(0), c.brightness);
        EXPECT_EQ(written(ParameterIdExposureControlMaxOePercentage).at(0).at(0), c.overExposure);
        // Setting a target must not switch automatic exposure on.
        EXPECT_TRUE(written(ParameterIdExposureControlMode).empty());
    }

    {
        std::lock_guard<std::mutex> locker(script().lock);
        // Gives the gain limit a recognisable value: the 8.0 written further down must have been
        // read from the camera.
        script().reads[{ParameterIdExposureControlGainLimits, 2}] = {8.0};
    }
    script().clearWrites();
    ASSERT_TRUE(driver().setAutoExposure(0, true).isOk());
    // The mode is written last, so the controller starts with its targets, gain limit and region
    // in place. Switching off writes the mode alone.
    EXPECT_EQ(writtenIds(), (std::vector<uint32_t>{ParameterIdExposureControlBrightnessPercentage,
                                                  ParameterIdExposureControlMaxOePercentage,
                                                  ParameterIdExposureControlGainLimits, ParameterIdExposureControlRoi,
                                                  ParameterIdExposureControlMode}));
    EXPECT_EQ(written(ParameterIdExposureControlGainLimits).at(0), std::vector<double>{8.0});
    EXPECT_EQ(written(ParameterIdExposureControlMode).at(0), std::vector<double>{1});
    script().clearWrites();
    ASSERT_TRUE(driver().setAutoExposure(0, false).isOk());
    EXPECT_EQ(writtenIds(), std::vector<uint32_t>{ParameterIdExposureControlMode});
}

TEST_F(Corrections, GainAndCorrectionListsNeedThreeValues)
{
    open(false);
    StatusRecorder recorder;
    // One value short. The list is refused before any write, and the error is returned without
    // being reported to the recorder.
    const QVariantList two{1.0, 1.0};
    for (int param : {int(Driver::RGBGain), int(Driver::RGBCorr)}) {
        const RkAppStatus status = param == Driver::RGBGain ? driver().setRGBGain(two) : driver().setRGBCorrection(two);
        EXPECT_EQ(text(status), "Wrog data size");
        EXPECT_EQ(status.getCode(), 0);
    }
    EXPECT_TRUE(script().writes().empty());
    EXPECT_TRUE(recorder.statuses().isEmpty());

    ASSERT_TRUE(driver().setRGBGain({1.25, 1.0, 1.5}).isOk());
    // Both mode writes come before the gains themselves.
    EXPECT_EQ(writtenIds(), (std::vector<uint32_t>{ParameterIdImageProcessingWhiteBalanceUpdateMode,
                                                  ParameterIdImageProcessingWhiteBalanceMode,
                                                  ParameterIdImageProcessingWhiteBalance}));
    EXPECT_EQ(written(ParameterIdImageProcessingWhiteBalance).at(0), (std::vector<double>{1.25, 1.0, 1.5}));
    ASSERT_TRUE(driver().setRGBCorrection({1.0, 2.0, -1.0}).isOk());
    // Each correction is multiplied by 0.3, and the sign is kept: -1.0 becomes -0.3.
    const std::vector<double> scaled = written(ParameterIdImageProcessingColorBalance).at(0);
    EXPECT_DOUBLE_EQ(scaled.at(0), 0.3);
    EXPECT_DOUBLE_EQ(scaled.at(1), 0.6);
    EXPECT_DOUBLE_EQ(scaled.at(2), -0.3);
}

TEST_F(Corrections, NoiseReductionResetsTheContinuousFilter)
{
    open(false);
    // Created after the camera is open, so requests made while opening are not counted. It ends
    // with the test body, which puts the call table back before TearDown.
    IoctlRecorder ioctls;
    ASSERT_TRUE(driver().setNoiseReduction(2).isOk());
    EXPECT_EQ(written(ParameterIdImageProcessingContNoiseFilterLevel).at(0), std::vector<double>{2});
    EXPECT_EQ(IoctlRecorder::theCodes, std::vector<uint32_t>{0x400});
}

TEST_F(Corrections, GrayscaleSwitchesBetweenColourAndGreyFormatsUnderTheSdkLock)
{
    open(false);
    const struct
    {
        int format;
        bool on;
        // Switching on adds 2 to formats 2 and 3, switching off takes it away from 4 and 5, and
        // format 1 stays as it is both ways.
        int written;
    } cases[] = {{3, true, 5}, {2, true, 4}, {1, true, 1}, {5, false, 3}, {4, false, 2}, {1, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("format %1 on %2").arg(c.format).arg(c.on).toStdString());
        setRead(ParameterIdImageProcessingOutputFormat, {double(c.format)});
        script().clearWrites();
        ASSERT_TRUE(driver().setGrayscaleMode(0, c.on).isOk());
        EXPECT_EQ(written(ParameterIdImageProcessingOutputFormat).at(0), std::vector<double>{double(c.written)});
    }

    // A fetch in progress holds the lock: the write waits for it.
    std::atomic<bool> held{false};
    std::thread fetch([&] {
        theSdkLock.lockShared();
        held.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        theSdkLock.unlock();
    });
    // Without this wait the write could get in before the other thread has the lock, and nothing
    // would be delayed.
    while (!held.load())
        std::this_thread::yield();
    QElapsedTimer timer;
    timer.start();
    driver().setGrayscaleMode(0, true);
    // Less than the 300 ms of the hold, because part of it may have passed before the timer
    // starts.
    EXPECT_GE(timer.elapsed(), 200);
    // Has to be reached on every path, since destroying a joinable std::thread ends the program;
    // the check before it is therefore an EXPECT and not an ASSERT.
    fetch.join();
}

TEST_F(Corrections, HighDynamicRangeOwnsTheToneParametersOfAMonochromeCamera)
{
    open(false);
    // Adds the bit to the existing capabilities, which makes the driver treat the camera as
    // monochrome.
    driver().setParamValueDirect(0, Driver::CamCaps, value(Driver::CamCaps).toInt() | 0x80);
    // These three values differ from the neutral ones, so the test can see them being set aside
    // and brought back.
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Contrast, 0.3).isOk());
    ASSERT_TRUE(driver().setCameraParam(0, Driver::Gamma, 0.7).isOk());
    ASSERT_TRUE(driver().setCameraParam(0, Driver::AutoExp, true).isOk());
    script().clearWrites();

    ASSERT_TRUE(driver().setCameraParam(0, Driver::HighDynamic, 2).isOk());
    // The weight is the contrast from before the switch, so it has to be taken before contrast
    // falls to 0.
    EXPECT_EQ(written(ParameterIdImageProcessingHdrWeight).at(0), std::vector<double>{0.3});
    EXPECT_TRUE(written(ParameterIdImageProcessingHdrColorGamma).empty()) << "monochrome";
    EXPECT_EQ(written(ParameterIdImageProcessingHdrSmoothFieldSize).at(0), std::vector<double>{2});
    EXPECT_EQ(written(ParameterIdImageProcessingHighDynamicRange).at(0), std::vector<double>{1});
    // While the mode is on, automatic exposure is off and contrast and gamma are neutral at 0 and
    // 1. Saturation and colour correction have no stored value on this monochrome camera.
    EXPECT_EQ(value(Driver::AutoExp), QVariant(false));
    EXPECT_DOUBLE_EQ(value(Driver::Contrast).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value(Driver::Gamma).toDouble(), 1.0);
    EXPECT_FALSE(driver().getStoredParamValue(0, Driver::Sat).isValid());
    EXPECT_FALSE(driver().getStoredParamValue(0, Driver::RGBCorr).isValid());

    ASSERT_TRUE(driver().setCameraParam(0, Driver::HighDynamic, 0).isOk());
    // Switching off brings back the three values set at the start of the test.
    EXPECT_EQ(value(Driver::AutoExp), QVariant(true));
    EXPECT_DOUBLE_EQ(value(Driver::Contrast).toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(value(Driver::Gamma).toDouble(), 0.7);
    EXPECT_EQ(written(ParameterIdImageProcessingHighDynamicRange).back(), std::vector<double>{0});

    StatusRecorder recorder;
    // Without a profile the call has to fail and report it once.
    RkAppSettings::setProfile(nullptr);
    const RkAppStatus status = driver().setHighDynamicRange(1);
    // Put back before the checks, so that nothing after this line runs without a profile.
    RkAppSettings::setProfile(new QSettings(profilePath(), QSettings::IniFormat));
    EXPECT_EQ(text(status), "No settings profile");
    EXPECT_EQ(recorder.fromSource(QStringLiteral("MvLumidorDevice::setHighDynamicRange")).size(), 1);
}

} // namespace
