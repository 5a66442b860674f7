// The automatic setup's saved settings and camera steps on a camera of plain parameters.
#include "processing/blackreference/autosetupsettings.h"

#include "common/base/errorcodes.h"
#include "fakeparametercamera.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Plain parameters that also answer spec queries: the value type follows the store, the count
// the stored values; chosen ids report another type.
class SpecCamera : public FakeParameterCamera
{
public:
    // Only the type and the count are filled in; the other outputs stay as the caller had them. A
    // parameter stored with an empty vector is still found and reports count 0.
    int32_t getParameterSpec(ParameterId id, int32_t* type, int32_t*, int32_t*, int32_t* count, int32_t*, int32_t*,
                             int32_t*) override
    {
        if (!hasParameter(id))
            return E_PARAMETER_GET_SPEC_NOT_FOUND;
        *type = ints.count(id) ? (wrongType.count(id) ? ParameterTypeDouble : ParameterTypeInt)
                               : (wrongType.count(id) ? ParameterTypeInt : ParameterTypeDouble);
        *count = ints.count(id) ? static_cast<int32_t>(ints[id].size()) : static_cast<int32_t>(doubles[id].size());
        return E_OK;
    }
    // Ids listed here have their type swapped in the spec answer only; reads and writes still go
    // to the store that holds them.
    std::set<ParameterId> wrongType;
};

class AutoSetupSettingsTest : public testing::Test
{
protected:
    AutoSetupSettingsTest()
    {
        // Image mode 2, output format 3 and balance mode 3 differ from the 0, 1 and 1 that
        // applySetupDefaults writes, so a restore that did nothing would show up.
        camera.ints = {
            {ParameterIdImageModeIndex, {2}},
            {ParameterIdImageModeVirtualIndex, {2}},
            {ParameterIdImageCaptureExposureTimeUsec, {50000}},
            {ParameterIdExposureControlMode, {0}},
            {ParameterIdExposureControlAlgorithm, {1}},
            {ParameterIdExposureControlBrightnessPercentage, {40}},
            {ParameterIdExposureControlExposureLimits, {500000, 100}},
            {ParameterIdImageProcessingOutputFormat, {3}},
            {ParameterIdImageProcessingWhiteBalanceUpdateMode, {2}},
            {ParameterIdImageProcessingWhiteBalanceMode, {3}},
            {ParameterIdImageCaptureRoi, {8, 8, 100, 80}},
            {ParameterIdSensorColorChannels, {4}},
        };
        camera.doubles = {
            {ParameterIdImageCaptureGain, {0.5}},
            {ParameterIdExposureControlGainLimits, {3.0, 0.5}},
            {ParameterIdImageProcessingWhiteBalance, {1.5, 1.0, 2.0}},
            {ParameterIdImageProcessingGammaCorrection, {0.6}},
        };
        // Ranges run smallest first while the stored limits run largest first: {10, 100000} here
        // against limits of {500000, 100}.
        camera.intRanges[ParameterIdExposureControlExposureLimits] = {10, 100000};
        camera.intRanges[ParameterIdImageCaptureRoi] = {0, 640};
        camera.doubleRanges[ParameterIdExposureControlGainLimits] = {0.25, 8.0};
    }
    // at() throws for an absent id. Indexing with [] would insert it instead and make hasParameter
    // answer true from then on.
    std::vector<int32_t>& ints(ParameterId id) { return camera.ints.at(id); }
    std::vector<double>& doubles(ParameterId id) { return camera.doubles.at(id); }
    // Finds the first logged write at or after from that matches both the id and the exact logged
    // text. SIZE_MAX means there was no such write.
    size_t writeIndex(ParameterId id, const std::string& text, size_t from = 0)
    {
        for (size_t i = from; i < camera.writes.size(); ++i) {
            if (camera.writes[i].first == id && camera.writes[i].second == text)
                return i;
        }
        return SIZE_MAX;
    }

    SpecCamera camera;
    AutoSetupSettings settings;
};

TEST_F(AutoSetupSettingsTest, RestoreWritesSavedValuesBackWithTheBalanceModeLast)
{
    ASSERT_EQ(settings.save(&camera), 0);
    ASSERT_TRUE(settings.settingsSaved);
    // The defaults and the two edits below move the camera away from the saved state, so the
    // values checked later must come from restore.
    ASSERT_EQ(applySetupDefaults(&camera), 0);
    ints(ParameterIdImageCaptureExposureTimeUsec)[0] = 7;
    doubles(ParameterIdImageProcessingWhiteBalance) = {3.0, 3.0, 3.0};
    // The defaults were logged too. Without clearing, the indices and the last entry could
    // describe those writes instead of the restore.
    camera.writes.clear();

    ASSERT_EQ(settings.restore(&camera), 0);
    EXPECT_EQ(ints(ParameterIdImageModeIndex)[0], 2);
    EXPECT_EQ(ints(ParameterIdImageCaptureExposureTimeUsec)[0], 50000);
    EXPECT_EQ(ints(ParameterIdExposureControlExposureLimits), (std::vector<int32_t>{500000, 100}));
    EXPECT_EQ(ints(ParameterIdImageProcessingOutputFormat)[0], 3);
    EXPECT_EQ(ints(ParameterIdImageProcessingWhiteBalanceMode)[0], 3);
    EXPECT_EQ(doubles(ParameterIdImageProcessingWhiteBalance), (std::vector<double>{1.5, 1.0, 2.0}));
    EXPECT_EQ(doubles(ParameterIdExposureControlGainLimits), (std::vector<double>{3.0, 0.5}));
    // Update mode 1 in its place, before the gains; the saved 2 after everything.
    const size_t immediate = writeIndex(ParameterIdImageProcessingWhiteBalanceUpdateMode, "1");
    const size_t gains = writeIndex(ParameterIdImageProcessingWhiteBalance, "1.5 1 2");
    ASSERT_LT(immediate, gains);
    EXPECT_EQ(camera.writes.back().first, ParameterIdImageProcessingWhiteBalanceUpdateMode);
    EXPECT_EQ(camera.writes.back().second, "2");
    EXPECT_EQ(ints(ParameterIdImageProcessingWhiteBalanceUpdateMode)[0], 2);
}

TEST_F(AutoSetupSettingsTest, RestoreStopsAtTheFirstFailedWriteAndKeepsTheImmediateMode)
{
    ASSERT_EQ(settings.save(&camera), 0);
    // The refused write falls in the middle of the restore, after the capture gain and before the
    // gamma correction, so both sides of the stop can be checked.
    camera.failWrites.insert(ParameterIdImageProcessingWhiteBalance);
    camera.writes.clear();
    EXPECT_EQ(settings.restore(&camera), E_GENERAL_UNKNOWN_PARAMETER);
    EXPECT_EQ(writeIndex(ParameterIdImageProcessingGammaCorrection, "0.6"), SIZE_MAX);
    // Refused writes are not logged, so the last entry is the last write that succeeded.
    EXPECT_EQ(camera.writes.back().first, ParameterIdImageCaptureGain);
    EXPECT_EQ(writeIndex(ParameterIdImageProcessingWhiteBalanceUpdateMode, "2"), SIZE_MAX);
}

TEST_F(AutoSetupSettingsTest, PreparationDisablesFailingEntriesAndReportsTheLastDoubleEntry)
{
    struct Case
    {
        const char* name;
        ParameterId wrong;
        int32_t result;
    };
    // Both mistyped entries must end up unavailable, but only the failure of the last double entry
    // shows in the result; the integer entry's failure still gives 0.
    const Case cases[] = {
        {"wrong type of an integer entry", ParameterIdImageProcessingOutputFormat, 0},
        {"wrong type of the last double entry", ParameterIdImageProcessingColorSkew, E_BRIGHTFIELD_AUTOSETUP_NO_RESTORE_MEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has no colour skew, so it is added here; otherwise the second case would
        // meet an absent parameter instead of a mistyped one.
        camera.doubles[ParameterIdImageProcessingColorSkew] = {0.3};
        camera.wrongType = {c.wrong};
        AutoSetupSettings fresh;
        EXPECT_EQ(fresh.prepare(&camera), c.result);
        // The condition reads as "if this is the mistyped id, it must be unavailable"; other
        // entries pass whatever their state.
        for (const auto& entry : fresh.intParameters)
            EXPECT_TRUE(entry.id != c.wrong || !entry.available);
        for (const auto& entry : fresh.doubleParameters)
            EXPECT_TRUE(entry.id != c.wrong || !entry.available);
        // save gives the same result as prepare, and the settings count as saved only when that
        // result is 0.
        EXPECT_EQ(fresh.save(&camera), c.result);
        EXPECT_EQ(fresh.settingsSaved, c.result == 0);
    }
    // An entry the camera lacks is simply not saved; an empty parameter cannot be.
    camera.ints[ParameterIdImageProcessingHighDynamicRange] = {};
    // The last case left the colour skew marked as mistyped, which would make the next prepare
    // return an error.
    camera.wrongType.clear();
    ASSERT_EQ(settings.prepare(&camera), 0);
    for (const auto& entry : settings.intParameters) {
        const bool expected = entry.id != ParameterIdImageProcessingHighDynamicRange && camera.ints.count(entry.id);
        EXPECT_EQ(entry.available, expected) << entry.id;
        // The store is indexed only for expected entries, which are known to exist, so the check
        // itself adds no parameter to the camera.
        EXPECT_EQ(entry.count, expected ? camera.ints[entry.id].size() : 0u) << entry.id;
    }
}

TEST_F(AutoSetupSettingsTest, DefaultsClampExposureAndGainIntoTheNewLimits)
{
    struct Case
    {
        int32_t upperBound;
        int32_t exposure;
        double gain;
        int32_t longest;
        int32_t expectedExposure;
        double expectedGain;
    };
    // The longest exposure is 30000 unless the camera's range ends lower, as with 20000 in the
    // second and third cases. Exposure 50000 is cut to 30000 and 5 is raised to 10; gain 0.5 is
    // raised to 1.0 and 9.0 is cut to 8.0. The third case already lies inside both limits and
    // stays as it is.
    const Case cases[] = {
        {100000, 50000, 0.5, 30000, 30000, 1.0},
        {20000, 5, 9.0, 20000, 10, 8.0},
        {20000, 15000, 2.0, 20000, 15000, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upperBound);
        camera.intRanges[ParameterIdExposureControlExposureLimits] = {10, c.upperBound};
        ints(ParameterIdImageCaptureExposureTimeUsec)[0] = c.exposure;
        doubles(ParameterIdImageCaptureGain)[0] = c.gain;
        ASSERT_EQ(applySetupDefaults(&camera), 0);
        EXPECT_EQ(ints(ParameterIdExposureControlExposureLimits), (std::vector<int32_t>{c.longest, 10}));
        // The upper gain limit comes from the range {0.25, 8.0}, but the lower one is 1.0, not the
        // range's 0.25.
        EXPECT_EQ(doubles(ParameterIdExposureControlGainLimits), (std::vector<double>{8.0, 1.0}));
        EXPECT_EQ(ints(ParameterIdImageCaptureExposureTimeUsec)[0], c.expectedExposure);
        EXPECT_DOUBLE_EQ(doubles(ParameterIdImageCaptureGain)[0], c.expectedGain);
    }
    // These defaults do not depend on the case, so they are checked once, after the last run.
    EXPECT_EQ(ints(ParameterIdImageModeIndex)[0], 0);
    EXPECT_EQ(ints(ParameterIdImageProcessingOutputFormat)[0], 1);
    EXPECT_EQ(ints(ParameterIdExposureControlMode)[0], 2);
    EXPECT_EQ(ints(ParameterIdExposureControlAlgorithm)[0], 4);
    EXPECT_EQ(ints(ParameterIdExposureControlBrightnessPercentage)[0], 70);
    EXPECT_EQ(ints(ParameterIdImageProcessingWhiteBalanceUpdateMode)[0], 2);
    EXPECT_EQ(ints(ParameterIdImageProcessingWhiteBalanceMode)[0], 1);
    EXPECT_EQ(doubles(ParameterIdImageProcessingWhiteBalance), (std::vector<double>{1.0, 1.0, 1.0}));
    EXPECT_DOUBLE_EQ(doubles(ParameterIdImageProcessingGammaCorrection)[0], 0.45);
    // Absent parameters are skipped, a monochrome sensor gets 16-bit grey.
    ints(ParameterIdSensorColorChannels)[0] = 1;
    // With these two ids gone the step must still return 0, and it must not need the limits to
    // choose an output format.
    camera.ints.erase(ParameterIdExposureControlExposureLimits);
    camera.doubles.erase(ParameterIdImageProcessingWhiteBalance);
    ASSERT_EQ(applySetupDefaults(&camera), 0);
    EXPECT_EQ(ints(ParameterIdImageProcessingOutputFormat)[0], 6);
    // A failing default ends the step.
    camera.failWrites.insert(ParameterIdImageProcessingGammaCorrection);
    // With one colour channel a complete run would write 6 here. A remaining 3 shows that the step
    // ended at the gamma correction, before it reached the output format.
    ints(ParameterIdImageProcessingOutputFormat)[0] = 3;
    EXPECT_EQ(applySetupDefaults(&camera), E_GENERAL_UNKNOWN_PARAMETER);
    EXPECT_EQ(ints(ParameterIdImageProcessingOutputFormat)[0], 3);
}

TEST_F(AutoSetupSettingsTest, DarkSceneLimitsAreRelaxedThenTightenedToTheFoundExposure)
{
    // Relaxing raises the longest exposure to 2000000, beyond the range's 100000, and keeps the
    // shortest at 100. Both gain limits become the old upper one, 3.0, which leaves the control no
    // room to lower the gain.
    ASSERT_EQ(relaxLimitsForDarkScene(&camera), 0);
    EXPECT_EQ(ints(ParameterIdExposureControlExposureLimits), (std::vector<int32_t>{2000000, 100}));
    EXPECT_EQ(doubles(ParameterIdExposureControlGainLimits), (std::vector<double>{3.0, 3.0}));
    // Each pair is the found exposure and the new longest exposure: 1.2 times the exposure, but at
    // least 30000. 100000 gives 120000 and 26000 gives 31200, while 20000 would give 24000 and is
    // raised to 30000.
    const std::pair<int32_t, int32_t> cases[] = {{100000, 120000}, {20000, 30000}, {26000, 31200}};
    for (const auto& c : cases) {
        ints(ParameterIdImageCaptureExposureTimeUsec)[0] = c.first;
        ASSERT_EQ(tightenLimitsAfterRetry(&camera), 0);
        EXPECT_EQ(ints(ParameterIdExposureControlExposureLimits)[0], c.second);
    }
    // Without exposure limits there is nothing to relax, so the dark scene is reported as an
    // error; tightening just skips the missing parameter and succeeds.
    camera.ints.erase(ParameterIdExposureControlExposureLimits);
    EXPECT_EQ(relaxLimitsForDarkScene(&camera), E_BRIGHTFIELD_AUTOSETUP_TOODARK);
    EXPECT_EQ(tightenLimitsAfterRetry(&camera), 0);
}

TEST_F(AutoSetupSettingsTest, WholeSensorAndMonochromeSteps)
{
    ASSERT_EQ(resetImageMode(&camera), 0);
    EXPECT_EQ(ints(ParameterIdImageModeIndex)[0], 0);
    EXPECT_EQ(ints(ParameterIdImageModeVirtualIndex)[0], 0);
    // The fake gives one upper bound for all four region values, so width and height both come out
    // as 640 whatever the stored region was.
    EXPECT_EQ(ints(ParameterIdImageCaptureRoi), (std::vector<int32_t>{0, 0, 640, 640}));
    camera.failWrites.insert(ParameterIdImageModeVirtualIndex);
    // A region that the reset would overwrite; finding it unchanged shows that a failed mode write
    // stops the reset before the region is touched.
    ints(ParameterIdImageCaptureRoi) = {1, 1, 2, 2};
    EXPECT_EQ(resetImageMode(&camera), E_GENERAL_UNKNOWN_PARAMETER);
    EXPECT_EQ(ints(ParameterIdImageCaptureRoi), (std::vector<int32_t>{1, 1, 2, 2}));

    // The virtual image mode is still refused here, which does not matter to this step because it
    // succeeds without it.
    EXPECT_EQ(setupMonochrome(&camera), 0);
    EXPECT_EQ(ints(ParameterIdImageProcessingOutputFormat)[0], 4);
    EXPECT_DOUBLE_EQ(doubles(ParameterIdImageProcessingGammaCorrection)[0], 1.0);
    EXPECT_EQ(sensorColorChannels(&camera), 4);
    camera.failReads.insert(ParameterIdSensorColorChannels);
    // An unreadable channel count is taken as 1, the same value a monochrome sensor reports.
    EXPECT_EQ(sensorColorChannels(&camera), 1);
}

} // namespace
