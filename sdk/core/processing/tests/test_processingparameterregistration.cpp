#include "core/processing/processingparameterregistration.h"

#include "common/base/errorcodes.h"
#include "common/parameterif/parameterbase.h"
#include "core/api/Vexcam.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A processing group as far as registration goes: the constructor tables, and the service
// table on the first switch to service mode.
class TestProcessingGroup : public ParameterBase
{
public:
    TestProcessingGroup() { registerProcessingConstructorTables(*this); }
    const char* getClassName() const override { return "TestProcessingGroup"; }
    int32_t enableServiceMode() override
    {
        registerProcessingServiceTable(*this);
        return ParameterBase::enableServiceMode();
    }
};

// Every id of the tables, to count what a group holds.
std::vector<ParameterId> allIds()
{
    std::vector<ParameterId> ids;
    for (const ProcessingTable* t :
         {&kProcessingGeneralTable, &kProcessingExposureControlTable, &kProcessingColourTable,
          &kProcessingServiceTable, &kProcessingNoiseFilterTable, &kProcessingSharpnessTable, &kProcessingHdrTable,
          &kProcessingHdrColourTable, &kProcessingBlackBalanceTable})
        for (int32_t i = 0; i < t->count; ++i)
            ids.push_back(t->rows[i].id);
    return ids;
}

int countHeld(ParameterBase& group)
{
    int n = 0;
    for (ParameterId id : allIds())
        n += group.hasParameter(id) ? 1 : 0;
    return n;
}

// A camera set up as the engine would: shading step, sensor step, then the feature step.
void setUp(TestProcessingGroup& group, int32_t colourChannels, uint32_t features, bool white = true, bool black = true)
{
    removeProcessingShadingDescriptors(group, white, black);
    bool colour = false;
    const ProcessingValueList* formats = nullptr;
    ASSERT_EQ(registerProcessingSensorTables(group, colourChannels, &colour, &formats), E_OK);
    registerProcessingFeatureTables(group, features, colour);
}

TEST(ProcessingRegistrationTest, ConstructorRegistersGeneralAndExposureControl)
{
    TestProcessingGroup group;
    EXPECT_EQ(countHeld(group), 12 + 7);
    EXPECT_TRUE(group.hasParameter(ParameterIdImageProcessingOutputFormat));
    EXPECT_TRUE(group.hasParameter(ParameterIdExposureControlMaxOePercentage));
    EXPECT_FALSE(group.hasParameter(ParameterIdImageProcessingWhiteBalance));
}

TEST(ProcessingRegistrationTest, ColourCameraWithBothShadingsAndServiceMode)
{
    TestProcessingGroup group;
    setUp(group, 4, 0);
    EXPECT_EQ(countHeld(group), 12 + 7 + 12);
    group.enableServiceMode();
    EXPECT_EQ(countHeld(group), 12 + 7 + 12 + 3);
    // A later switch registers nothing: what was removed stays removed.
    for (int32_t i = 0; i < kProcessingServiceTable.count; ++i)
        group.removeParameter(kProcessingServiceTable.rows[i].id);
    group.enableServiceMode();
    EXPECT_EQ(countHeld(group), 12 + 7 + 12);
}

TEST(ProcessingRegistrationTest, ShadingStepRemovesWhatTheCameraLacks)
{
    TestProcessingGroup noBlack;
    setUp(noBlack, 4, 0, true, false);
    EXPECT_EQ(countHeld(noBlack), 12 + 7 + 12 - 2);
    EXPECT_FALSE(noBlack.hasParameter(ParameterIdImageProcessingBlackShadingEnable));
    EXPECT_FALSE(noBlack.hasParameter(ParameterIdImageProcessingBlackShadingAvailable));
    EXPECT_TRUE(noBlack.hasParameter(ParameterIdImageProcessingWhiteShadingEnable));

    TestProcessingGroup none;
    setUp(none, 4, 0, false, false);
    EXPECT_EQ(countHeld(none), 12 + 7 + 12 - 4);
    EXPECT_FALSE(none.hasParameter(ParameterIdImageProcessingWhiteShadingAvailable));
}

TEST(ProcessingRegistrationTest, MonochromeCameraNeverGetsTheColourTable)
{
    TestProcessingGroup group;
    setUp(group, 1, 1 | 2 | 4 | 8);
    double values[3] = {0, 0, 0};
    EXPECT_EQ(group.getDoubleParameter(ParameterIdImageProcessingWhiteBalance, values, 0, 3, 0),
              E_PARAMETER_GET_NOT_FOUND);
    EXPECT_FALSE(group.hasParameter(ParameterIdImageProcessingColorMatrix));
    EXPECT_EQ(countHeld(group), 12 + 7 + 3 + 1 + 3 + 2);
}

TEST(ProcessingRegistrationTest, MonochromeHdrHasNoColourGamma)
{
    TestProcessingGroup group;
    setUp(group, 1, 4);
    EXPECT_TRUE(group.hasParameter(ParameterIdImageProcessingHighDynamicRange));
    EXPECT_TRUE(group.hasParameter(ParameterIdImageProcessingHdrWeight));
    EXPECT_TRUE(group.hasParameter(ParameterIdImageProcessingHdrSmoothFieldSize));
    EXPECT_FALSE(group.hasParameter(ParameterIdImageProcessingHdrColorGamma));
    EXPECT_FALSE(group.hasParameter(ParameterIdImageProcessingSharpness));

    TestProcessingGroup colour;
    setUp(colour, 4, 4);
    EXPECT_TRUE(colour.hasParameter(ParameterIdImageProcessingHdrColorGamma));
}

struct FeatureCase
{
    uint32_t mask;
    std::vector<ParameterId> present;
    std::vector<ParameterId> absent;
};

TEST(ProcessingRegistrationTest, FeatureBitsSelectTheirTables)
{
    const FeatureCase cases[] = {
        {1, {ParameterIdImageProcessingContNoiseFilterLevel, ParameterIdImageProcessingContNoiseFilterCtrlMode},
         {ParameterIdImageProcessingSharpness, ParameterIdImageProcessingBlackBalance}},
        {2, {ParameterIdImageProcessingSharpness}, {ParameterIdImageProcessingContNoiseFilterLevel}},
        {8, {ParameterIdImageProcessingBlackBalance, ParameterIdImageProcessingBlackBalanceRoi},
         {ParameterIdImageProcessingHighDynamicRange}},
        {16, {}, {ParameterIdImageProcessingContNoiseFilterLevel, ParameterIdImageProcessingSharpness,
                  ParameterIdImageProcessingHighDynamicRange, ParameterIdImageProcessingBlackBalance}},
    };
    for (const FeatureCase& c : cases) {
        TestProcessingGroup group;
        setUp(group, 4, c.mask);
        for (ParameterId id : c.present)
            EXPECT_TRUE(group.hasParameter(id)) << c.mask << " " << std::hex << id;
        for (ParameterId id : c.absent)
            EXPECT_FALSE(group.hasParameter(id)) << c.mask << " " << std::hex << id;
    }
}

TEST(ProcessingRegistrationTest, SensorStepOutputFormatsAndColourFlag)
{
    TestProcessingGroup group;
    bool colour = false;
    const ProcessingValueList* formats = nullptr;
    ASSERT_EQ(registerProcessingSensorTables(group, 4, &colour, &formats), E_OK);
    EXPECT_TRUE(colour);
    EXPECT_EQ(formats, &kOutputFormatsColour);
    ASSERT_EQ(registerProcessingSensorTables(group, 1, &colour, &formats), E_OK);
    EXPECT_FALSE(colour);
    EXPECT_EQ(formats, &kOutputFormatsMonochrome);
}

TEST(ProcessingRegistrationTest, OtherColourChannelCountsFail)
{
    for (int32_t channels : {0, 2, 3, 5}) {
        TestProcessingGroup group;
        bool colour = true;
        const ProcessingValueList* formats = &kOutputFormatsColour;
        EXPECT_EQ(registerProcessingSensorTables(group, channels, &colour, &formats),
                  E_PROC_PARAM_BASE_INVALID_NUM_COL_CHANNELS);
        EXPECT_TRUE(colour);  // unchanged
        EXPECT_EQ(formats, &kOutputFormatsColour);
        EXPECT_EQ(countHeld(group), 12 + 7);
    }
}

} // namespace
