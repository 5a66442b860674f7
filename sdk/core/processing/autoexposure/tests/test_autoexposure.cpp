// The exposure-control driver on a camera whose parameters are a plain record.
#include "processing/autoexposure/autoexposure.h"

#include "Vexcam.h"
#include "cameras/common/cameraproperties.h"
#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"
#include "common/utils/internimagemetadata.h"
#include "processing/autoexposure/cp29control.h"
#include "processing/autoexposure/whitepointcontrol.h"
#include "processing/processingparametervalues.h"
#include "processing/resultimage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Exposure time 10 us ... 1 s and gain 1 ... 16, every write logged in order; a write can be
// made to fail.
class FakeCamera : public ParameterBase
{
public:
    const char* getClassName() const override { return "FakeCamera"; }
    // Query 1 answers the lower limit, 2 the upper one and any other value the current setting. An
    // unknown id leaves values unwritten.
    int32_t getIntParameter(ParameterId id, int32_t* values, int32_t, int32_t, int32_t query) override
    {
        if (id != ParameterIdImageCaptureExposureTimeUsec)
            return E_GENERAL_UNKNOWN_PARAMETER;
        *values = query == 1 ? 10 : query == 2 ? 1000000 : exposureUs;
        return E_OK;
    }
    int32_t getDoubleParameter(ParameterId id, double* values, int32_t, int32_t, int32_t query) override
    {
        if (id != ParameterIdImageCaptureGain)
            return E_GENERAL_UNKNOWN_PARAMETER;
        *values = query == 1 ? 1.0 : query == 2 ? 16.0 : gain;
        return E_OK;
    }
    int32_t setIntParameter(ParameterId id, const int32_t* values, int32_t, int32_t) override
    {
        // A refused write returns before it is logged or stored, so the log and the setting stay
        // as they were.
        if (failWrites)
            return failWrites;
        writes.push_back("exposure " + std::to_string(*values));
        exposureUs = *values;
        return id == ParameterIdImageCaptureExposureTimeUsec ? E_OK : E_GENERAL_UNKNOWN_PARAMETER;
    }
    int32_t setDoubleParameter(ParameterId id, const double* values, int32_t, int32_t) override
    {
        if (failWrites)
            return failWrites;
        // to_string prints a double with six decimals, so tests have to expect "gain 1.000000".
        writes.push_back("gain " + std::to_string(*values));
        gain = *values;
        return id == ParameterIdImageCaptureGain ? E_OK : E_GENERAL_UNKNOWN_PARAMETER;
    }

    // Tests set these directly to move the camera without leaving an entry in writes.
    int32_t exposureUs = 10000;
    double gain = 1.0;
    // The error code that the setters return; 0 lets writes through.
    int32_t failWrites = 0;
    std::vector<std::string> writes;
};

// The driver lives as long as one test, so successive run calls meet the regulator state left by
// the earlier ones, while the next test starts afresh.
class AutoExposureDriver : public testing::Test
{
protected:
    AutoExposureDriver()
    {
        values.white.exposureControlMode = 2;
        values.white.exposureControlAlgorithm = 4;
        values.white.minExposureUsec = 10;
        // Tighter than the camera's own 1 s, so a write of 50000 shows that the configured limit
        // was applied.
        values.white.maxExposureUsec = 50000;
        values.white.minGain = 1.0;
        // Equal gain limits pin the gain at 1, leaving the exposure as the only setting that can
        // move.
        values.white.maxGain = 1.0;
        values.white.exposureControlRoi[0] = values.white.exposureControlRoi[1] = 0.0;
        values.white.exposureControlRoi[2] = values.white.exposureControlRoi[3] = 1.0;
    }

    // A grey 8-bit image of the camera's current setting at one level.
    std::unique_ptr<ResultImage> image(uint8_t level, int32_t format = 4)
    {
        auto result = std::make_unique<ResultImage>(nullptr);
        EXPECT_EQ(result->allocateMemory(32, 32, format, 0, nullptr), E_OK);
        // Filling bytewise gives a uniform level only in formats with 8-bit samples, such as 4
        // (grey) and 2 (RGB).
        std::memset(result->data(), level, result->bufferSize());
        // The image claims the camera setting at the time of this call, and the shared metadata is
        // overwritten with it. Change the camera first, then make the image, and run it before
        // making another.
        result->info().exposureTimeUsec = camera.exposureUs;
        result->info().gain = camera.gain;
        result->info().sensorBits = 12;
        metadata.exposureTimeUs = {camera.exposureUs, 1};
        metadata.gain = {camera.gain, 1};
        metadata.blackOffset = {0, 1};
        return result;
    }
    int32_t run(ResultImage& target) { return driver.run(&target, metadata, values, &camera, properties); }

    FakeCamera camera;
    CameraPropertyRecord properties;
    ProcessingParameterValues values;
    InternImageMetaData metadata{};
    AutoExposure driver;
};

TEST_F(AutoExposureDriver, ModeOffReportsTheValuesWithStatusZero)
{
    values.white.exposureControlMode = 0;
    // Differs from the fixture's 4, so the check below proves that the algorithm is reported even
    // with the control off.
    values.white.exposureControlAlgorithm = 5;
    const auto dark = image(20);
    ASSERT_EQ(run(*dark), E_OK);
    EXPECT_EQ(dark->info().exposureControlMode, 0);
    EXPECT_EQ(dark->info().exposureControlAlgorithm, 5);
    EXPECT_EQ(dark->info().exposureControlStatus, 0);
    EXPECT_TRUE(camera.writes.empty());
}

TEST_F(AutoExposureDriver, SwitchingTheAlgorithmReplacesTheRegulatorAtOnce)
{
    ASSERT_EQ(run(*image(20)), E_OK);
    EXPECT_NE(driver.cp29Control(), nullptr);
    EXPECT_EQ(driver.whitePointControl(), nullptr);
    values.white.exposureControlAlgorithm = 5;
    camera.exposureUs = 10000; // away from the limit again
    const auto next = image(20, 2);
    ASSERT_EQ(run(*next), E_OK);
    // Only one regulator exists at a time: the old one is gone as soon as the other algorithm has
    // run.
    EXPECT_EQ(driver.cp29Control(), nullptr);
    ASSERT_NE(driver.whitePointControl(), nullptr);
    EXPECT_EQ(next->info().exposureControlAlgorithm, 5);
    EXPECT_EQ(next->info().exposureControlStatus, 1);
}

TEST_F(AutoExposureDriver, ResetHaltsUntilARestart)
{
    ASSERT_EQ(run(*image(20)), E_OK);
    ASSERT_FALSE(camera.writes.empty());
    camera.writes.clear();
    driver.requestReset();
    const auto halted = image(20);
    // A marker. The first image after the reset must overwrite it with 0, whereas the later ones
    // must leave it, which tells a reported status from an untouched one.
    halted->info().exposureControlStatus = 7;
    ASSERT_EQ(run(*halted), E_OK);
    EXPECT_EQ(halted->info().exposureControlMode, 2);
    EXPECT_EQ(halted->info().exposureControlAlgorithm, 4);
    EXPECT_EQ(halted->info().exposureControlStatus, 0);
    for (int i = 0; i < 3; ++i) {
        const auto next = image(20);
        next->info().exposureControlStatus = 7;
        ASSERT_EQ(run(*next), E_OK);
        EXPECT_EQ(next->info().exposureControlStatus, 7) << "nothing reported while halted";
    }
    EXPECT_TRUE(camera.writes.empty());
    // The reset stays in force over any number of images until this request.
    driver.requestRestart();
    camera.exposureUs = 10000; // away from the limit again
    ASSERT_EQ(run(*image(20)), E_OK);
    EXPECT_FALSE(camera.writes.empty());
}

// 25 us at 80 % with a target of 20 %: halved to 12.5 us, written as 13.
TEST_F(AutoExposureDriver, ExposureWrittenInWholeMicrosecondsHalfUp)
{
    camera.exposureUs = 25;
    values.white.brightnessPercentage = 20;
    // Level 204 is 80 % of 255. The result of 12.5 us lies above the minimum of 10 us, so rounding
    // alone decides the value written.
    ASSERT_EQ(run(*image(204)), E_OK);
    EXPECT_EQ(camera.writes, (std::vector<std::string>{"exposure 13"}));
}

TEST_F(AutoExposureDriver, WhitePointWritesWithinTheLimitsExposureFirst)
{
    values.white.exposureControlAlgorithm = 5;
    camera.exposureUs = 40000;
    const auto dim = image(25, 2);
    // Level 25 is far below the target: 0.98 / (25 / 255 + 0.05) is about 6.6, which would take 40
    // ms to some 265 ms. The limit cuts that to 50 ms, and the gain is written although it stays
    // at 1.
    ASSERT_EQ(run(*dim), E_OK);
    EXPECT_EQ(camera.writes, (std::vector<std::string>{"exposure 50000", "gain 1.000000"}));
    EXPECT_EQ(dim->info().exposureControlStatus, 1);
    camera.writes.clear();
    // At the limits now: nothing to write.
    const auto limited = image(25, 2);
    // The fake stored the write, so this image carries 50000 us and gain 1, both the configured
    // maxima. Status 4 reports the upper limits.
    ASSERT_EQ(run(*limited), E_OK);
    EXPECT_TRUE(camera.writes.empty());
    EXPECT_EQ(limited->info().exposureControlStatus, 4);
}

TEST_F(AutoExposureDriver, UnknownAlgorithmLeavesTheFields)
{
    values.white.exposureControlAlgorithm = 6;
    const auto target = image(20);
    target->info().exposureControlStatus = 7;
    EXPECT_EQ(run(*target), E_GENERAL_UNKNOWN_PARAMETER);
    // The configured mode is 2, so the 0 shows that not even the mode was copied into the image.
    EXPECT_EQ(target->info().exposureControlMode, 0);
    EXPECT_EQ(target->info().exposureControlStatus, 7);
    EXPECT_TRUE(camera.writes.empty());
}

TEST_F(AutoExposureDriver, CameraSetterFailureIsReturned)
{
    camera.failWrites = E_GENERAL_INVALID_PARAMETER;
    const auto target = image(20);
    target->info().exposureControlStatus = 7;
    EXPECT_EQ(run(*target), E_GENERAL_INVALID_PARAMETER);
    // The status is reported only after the camera has accepted the writes; a failed one leaves
    // the marker in place.
    EXPECT_EQ(target->info().exposureControlStatus, 7);
}

} // namespace
