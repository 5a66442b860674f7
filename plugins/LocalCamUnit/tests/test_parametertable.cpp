/*
 * Checks the parameter table the driver holds for an activated synthetic camera: capability bits,
 * ranges, choice lists, defaults and ids that stay out. A test first scripts SDK answers or writes
 * settings, then activates the camera and reads the outcome back through the driver's getters for
 * camera 0. Scripts and settings have to be in place before the activation, as the values checked
 * follow from them. Two suites run one body over a table of named cases.
 */
#include "statusrecorder.h"
#include "synthcamfixture.h"

using namespace localcamtest;

namespace {

using ParameterTable = SynthCamDriverTest;

// Keeps the order of the range, so comparing the result with a list checks the order as well as
// the names.
QStringList choiceNames(const ParamRange& range)
{
    QStringList names;
    for (const auto& choice : range)
        names.append(choice.first);
    return names;
}

struct CapsCase
{
    const char* name;
    int channels;
    bool vorin;
    // Expected value of parameter 3, compared whole, so an extra bit fails as much as a missing
    // one.
    int caps;
    // Whether parameter 21 has to exist; where it does, its default must be 0.
    bool grayscale;
};

class CameraCaps : public SynthCamDriverTest, public ::testing::WithParamInterface<CapsCase>
{
};

TEST_P(CameraCaps, FollowChannelsAndType)
{
    const CapsCase& c = GetParam();
    // The second part of the key selects the value being scripted: 0 here, while the limit tests
    // below use 1 for the minimum and 2 for the maximum.
    script().reads[{ParameterIdSensorColorChannels, 0}] = {double(c.channels)};
    if (c.vorin)
        setSetting(QStringLiteral("LumidorCamera/Aliases/VORIN"), QStringLiteral("SynthCam"));
    driver().enumeratePhotoDevices();
    ASSERT_TRUE(driver().activateDevice(0, true, QString()));
    EXPECT_EQ(driver().getParamValueCopy(0, 3).toInt(), c.caps);
    EXPECT_EQ(driver().hasParam(0, 21), c.grayscale);
    if (c.grayscale) {
        EXPECT_EQ(driver().getParamDefault(0, 21), QVariant(0));
    }
}

// One channel adds 0x80 to the common 0x101, and the alias adds 0x200 on top: 0x101 + 0x80 + 0x200
// = 0x381. A count of -1 gets the bits of a colour camera but not its parameter 21. The case names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraCaps,
                         ::testing::Values(CapsCase{"Monochrome", 1, false, 0x181, false},
                                           CapsCase{"MonochromeVorin", 1, true, 0x381, false},
                                           CapsCase{"Colour", 3, false, 0x101, true},
                                           CapsCase{"UnreadableChannels", -1, false, 0x101, false}),
                         [](const ::testing::TestParamInfo<CapsCase>& info) { return std::string(info.param.name); });

TEST_F(ParameterTable, UnreadableChannelCountCountsAsNone)
{
    // The read itself fails here, whereas the -1 case above reads an odd number; both must end at
    // 0x101 without parameter 21.
    script().failingReads.insert(ParameterIdSensorColorChannels);
    activate();
    EXPECT_EQ(driver().getParamValueCopy(0, 3).toInt(), 0x101);
    EXPECT_FALSE(driver().hasParam(0, 21));
}

struct LiveLimitCase
{
    const char* name;
    // An invalid QVariant means that the setting is not written at all.
    QVariant maxExpLive;
    double rangeEnd;
    int limit;
    bool warned;
};

class LiveLimit : public SynthCamDriverTest, public ::testing::WithParamInterface<LiveLimitCase>
{
};

TEST_P(LiveLimit, EndsTheLiveExposureRange)
{
    const LiveLimitCase& c = GetParam();
    // 2000000 µs is the 2000 ms that parameter 8 must end at. Without a usable setting the live
    // range ends at that maximum divided by the largest gain: 2000 / 8 = 250 ms.
    script().reads[{ParameterIdImageCaptureExposureTimeUsec, 2}] = {2000000};
    script().reads[{ParameterIdImageCaptureGain, 2}] = {8.0};
    if (c.maxExpLive.isValid())
        setSetting(QStringLiteral("LumidorCamera/defaults/MaxExpLive"), c.maxExpLive);
    // Has to exist before the activation, which is when the warning is raised.
    StatusRecorder recorder(RkAppStatus::Message);
    activate();
    // The setting is in microseconds and the range in milliseconds: 100000 gives 100, and 5000000
    // is cut to the SDK's 2000. Text and negative numbers fall back to 250.
    EXPECT_DOUBLE_EQ(driver().getParamMinMax(0, 9).second.toDouble(), c.rangeEnd);
    EXPECT_DOUBLE_EQ(driver().getParamMinMax(0, 8).second.toDouble(), 2000.0);
    EXPECT_EQ(driver().getLiveExposureLimit(), c.limit);
    const QList<RkAppStatus> warnings =
        StatusRecorder::fromSource(QStringLiteral("MvLumidorDevice::createCameraParameters"));
    // Asserted, because first() below must not be called on an empty list.
    ASSERT_EQ(warnings.size(), c.warned ? 1 : 0);
    if (c.warned) {
        EXPECT_EQ(warnings.first().getMessage(),
                  QStringLiteral("Invalid MaxExpLive value: %1").arg(c.maxExpLive.toString()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LiveLimit,
    ::testing::Values(LiveLimitCase{"FromGainMaximum", QVariant(), 250.0, 250, false},
                      LiveLimitCase{"FromSetting", 100000, 100.0, 100, false},
                      LiveLimitCase{"SettingAboveSdkMaximum", 5000000, 2000.0, 2000, false},
                      LiveLimitCase{"NotANumber", QStringLiteral("abc"), 250.0, 250, true},
                      LiveLimitCase{"Negative", -5, 250.0, 250, true}),
    [](const ::testing::TestParamInfo<LiveLimitCase>& info) { return std::string(info.param.name); });

TEST_F(ParameterTable, GainMinimumIsAtLeastOne)
{
    // An SDK minimum of 0.5 is raised to 1, one of 2 stays.
    for (double sdkMinimum : {0.5, 2.0}) {
        script().reads[{ParameterIdImageCaptureGain, 1}] = {sdkMinimum};
        activate();
        EXPECT_DOUBLE_EQ(driver().getParamMinMax(0, 24).first.toDouble(), std::max(sdkMinimum, 1.0));
        // Dropped so that the next round activates a new driver under the newly scripted minimum.
        m_driver.reset();
    }
}

TEST_F(ParameterTable, ChoicesFollowTheSdkLists)
{
    script().absent.insert(ParameterIdImageProcessingColorSpace);
    script().allowed[ParameterIdImageProcessingColorMatrixMode] = {2, 0};
    // Three allowed values but two expected names: one of them has no choice of its own.
    script().allowed[ParameterIdImageProcessingIllumination] = {2, 5, 0};
    activate();
    // A colour space the SDK lacks keeps its entry with an empty range. An allowed list that is
    // merely empty gives sRGB instead, as the next test shows.
    EXPECT_TRUE(driver().hasParam(0, 14));
    EXPECT_TRUE(driver().getParamRange(0, 14).isEmpty());
    EXPECT_EQ(choiceNames(driver().getParamRange(0, 12)),
              (QStringList{QStringLiteral("User matrix"), QStringLiteral("From white balance")}));
    EXPECT_EQ(choiceNames(driver().getParamRange(0, 13)), (QStringList{QStringLiteral("5000K"), QStringLiteral("2800K")}));
    EXPECT_EQ(choiceNames(driver().getParamRange(0, 15)),
              (QStringList{QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")}));
    // The choice named 270 carries the value -90, so name and value can't be swapped for each
    // other.
    EXPECT_EQ(driver().getParamRange(0, 15).last().second.toInt(), -90);
}

TEST_F(ParameterTable, ColourSpaceWithoutReadableValuesOffersSrgb)
{
    script().allowed[ParameterIdImageProcessingColorSpace] = {};
    activate();
    EXPECT_EQ(choiceNames(driver().getParamRange(0, 14)), QStringList{QStringLiteral("sRGB")});
}

TEST_F(ParameterTable, DefaultsComeFromTheDefaultsGroupWithoutATypeGroup)
{
    setSetting(QStringLiteral("LumidorCamera/defaults/Contrast"), 0.3);
    setSetting(QStringLiteral("LumidorCamera/defaults/Sat"), -0.2);
    activate();
    EXPECT_DOUBLE_EQ(driver().getParamDefault(0, 34).toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(driver().getParamDefault(0, 33).toDouble(), -0.2);
}

TEST_F(ParameterTable, FixedEntriesAndTheIdsNeverRegistered)
{
    activate();
    // The streamed id tells which round of the loop failed.
    for (int id : {5, 6, 7, 17, 28})
        EXPECT_FALSE(driver().hasParam(0, id)) << id;
    EXPECT_EQ(driver().getParamExtraId(0, 37), 0x10000208);
    EXPECT_FALSE(driver().getParamMinMax(0, 37).first.isValid());
    EXPECT_EQ(driver().getParamValueType(0, 23), int(QVariant::Size));
    EXPECT_EQ(driver().getParamDefault(0, 25).toList().size(), 3);
}

} // namespace
