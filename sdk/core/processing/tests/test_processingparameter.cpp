#include "processing/processingparameter.h"

#include "Vexcam.h"
#include "cameras/common/cameraproperties.h"
#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The camera as the group's init reads it: sensor channels and size, exposure and gain ranges.
class SensorParameters : public ParameterBase
{
public:
    explicit SensorParameters(int32_t channels) : m_channels(channels)
    {
        static const ParameterDescriptor rows[] = {
            {ParameterIdSensorColorChannels, 0, 2, 1, 1, false, 0, 1, getInt, nullptr, nullptr},
            {ParameterIdSensorSize, 0, 2, 1, 1, false, 0, 2, getInt, nullptr, nullptr},
            {ParameterIdImageCaptureExposureTimeUsec, 0, 2, 3, 2, true, 0, 1, getInt, nullptr, nullptr},
            {ParameterIdImageCaptureGain, 0, 3, 3, 2, true, 0, 1, getDouble, nullptr, nullptr},
        };
        addParameters(rows, 4);
    }
    const char* getClassName() const override { return "SensorParameters"; }

private:
    static int32_t getInt(ParameterBase* group, ParameterId id, void* values, int32_t, int32_t, int32_t query)
    {
        auto* out = static_cast<int32_t*>(values);
        if (id == ParameterIdSensorColorChannels)
            out[0] = static_cast<SensorParameters*>(group)->m_channels;
        else if (id == ParameterIdSensorSize)
            out[0] = 2048, out[1] = 1536;
        else
            out[0] = query == ParameterQueryMin ? 100 : 2000000;
        return 0;
    }
    static int32_t getDouble(ParameterBase*, ParameterId, void* values, int32_t, int32_t, int32_t query)
    {
        *static_cast<double*>(values) = query == ParameterQueryMin ? 0.5 : 8.0;
        return 0;
    }
    int32_t m_channels;
};

class TestGroup : public ProcessingParameter
{
public:
    int32_t coresImageProcessing() override { return 1; }
    int32_t processorCores() override { return 1; }
    int32_t resizeOutputFifo(int32_t size) override
    {
        fifoSize = size;
        return 0;
    }
    std::vector<int32_t> illuminationIds() override { return {}; }
    int32_t fifoSize = 0;
};

class ProcessingParameterTest : public testing::Test
{
protected:
    void init(int32_t channels, bool shading = true)
    {
        m_sensor = std::make_unique<SensorParameters>(channels);
        CameraPropertyRecord description;
        description.whiteShadingSupported = shading;
        description.blackShadingSupported = shading;
        description.lineNoiseCompensation = true;
        ASSERT_EQ(m_group.init(m_sensor.get(), description), E_OK);
    }
    int32_t setInts(ParameterId id, std::vector<int32_t> values)
    {
        return m_group.setIntParameter(id, values.data(), 0, static_cast<int32_t>(values.size()));
    }
    int32_t setDoubles(ParameterId id, std::vector<double> values)
    {
        return m_group.setDoubleParameter(id, values.data(), 0, static_cast<int32_t>(values.size()));
    }

    std::unique_ptr<SensorParameters> m_sensor;
    TestGroup m_group;
};

TEST_F(ProcessingParameterTest, MonochromeCameraHasNoColourParameters)
{
    init(1);
    EXPECT_FALSE(m_group.isColor());
    EXPECT_TRUE(m_group.values().state.lineNoiseCompensation);
    int32_t format = 0;
    ASSERT_EQ(m_group.getIntParameter(ParameterIdImageProcessingOutputFormat, &format, 0, 1, 0), E_OK);
    EXPECT_EQ(format, 4);
    EXPECT_EQ(setInts(ParameterIdImageProcessingOutputFormat, {2}), E_PROC_PARAM_INVALID_IMAGE_FORMAT);
    EXPECT_EQ(setInts(ParameterIdImageProcessingOutputFormat, {6}), E_OK);
    for (ParameterId id : {ParameterIdImageProcessingWhiteBalance, ParameterIdImageProcessingColorMatrix,
                           ParameterIdImageProcessingIllumination, ParameterIdImageProcessingHdrColorGamma})
        EXPECT_FALSE(m_group.hasParameter(id)) << std::hex << id;
    int32_t list[8];
    int32_t count = 8;
    ASSERT_EQ(m_group.getParameterSpec(ParameterIdImageProcessingOutputFormat, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, list, &count),
              E_OK);
    EXPECT_EQ(std::vector<int32_t>(list, list + count), (std::vector<int32_t>{4, 5, 6}));
}

TEST_F(ProcessingParameterTest, CameraWithoutShadingLacksItsSwitches)
{
    init(4, false);
    EXPECT_FALSE(m_group.hasParameter(ParameterIdImageProcessingWhiteShadingEnable));
    EXPECT_FALSE(m_group.hasParameter(ParameterIdImageProcessingBlackShadingAvailable));
}

TEST_F(ProcessingParameterTest, LimitsRule)
{
    init(4);
    EXPECT_EQ(setInts(ParameterIdExposureControlExposureLimits, {2000, 60000}), E_OK);
    int32_t limits[2] = {};
    ASSERT_EQ(m_group.getIntParameter(ParameterIdExposureControlExposureLimits, limits, 0, 2, 0), E_OK);
    EXPECT_EQ(limits[0], 60000);
    EXPECT_EQ(limits[1], 2000);
    EXPECT_EQ(setInts(ParameterIdExposureControlExposureLimits, {5000}), E_PROC_PARAM_WRONG_EXPOSURE_LIMITS);
    ASSERT_EQ(m_group.getIntParameter(ParameterIdExposureControlExposureLimits, limits, 0, 2, 0), E_OK);
    EXPECT_EQ(limits[0], 60000);
    EXPECT_EQ(limits[1], 2000);
    EXPECT_EQ(setInts(ParameterIdExposureControlExposureLimits, {3000000, 1000}),
              E_PROC_PARAM_CONTROL_MAX_EXPOSURE_OUT_OF_RANGE);
    ASSERT_EQ(m_group.getIntParameter(ParameterIdExposureControlExposureLimits, limits, 0, 1, 0), E_OK);
    EXPECT_EQ(limits[0], 60000);
    ASSERT_EQ(m_group.getIntParameter(ParameterIdExposureControlExposureLimits, limits, 0, 2, 1), E_OK);
    EXPECT_EQ(limits[0], 100);
    EXPECT_EQ(limits[1], 100);

    EXPECT_EQ(setDoubles(ParameterIdExposureControlGainLimits, {1.0}), E_OK);
    EXPECT_EQ(setDoubles(ParameterIdExposureControlGainLimits, {4.0, 2.0}), E_OK);
    EXPECT_EQ(setDoubles(ParameterIdExposureControlGainLimits, {1.5}), E_PROC_PARAM_GAIN_MAX_LOWER_THAN_MIN);
    EXPECT_EQ(setDoubles(ParameterIdExposureControlGainLimits, {9.0, 2.0}), E_PROC_PARAM_CONTROL_MAX_GAIN_OUT_OF_RANGE);
    double gains[2];
    ASSERT_EQ(m_group.getDoubleParameter(ParameterIdExposureControlGainLimits, gains, 0, 2, 0), E_OK);
    EXPECT_DOUBLE_EQ(gains[0], 4.0);
    EXPECT_DOUBLE_EQ(gains[1], 2.0);
}

TEST_F(ProcessingParameterTest, RoiRule)
{
    init(4);
    EXPECT_EQ(setDoubles(ParameterIdExposureControlRoi, {0.5, 0.5, 0.6, 0.1}), E_PROC_PARAM_ROI_OUT_OF_RANGE);
    EXPECT_EQ(setDoubles(ParameterIdImageProcessingWhiteBalanceRoi, {0.2, 0.2, 0, 0.5}), E_PROC_PARAM_VALUE_INVALID_ROI);
    EXPECT_EQ(setDoubles(ParameterIdExposureControlRoi, {0.2, 0.2, 0.3, 0.5}), E_OK);
    // A short write: width alone, checked on the merged ROI.
    const double width = 0.9;
    EXPECT_EQ(m_group.setDoubleParameter(ParameterIdExposureControlRoi, &width, 2, 1), E_PROC_PARAM_ROI_OUT_OF_RANGE);
    double roi[4];
    ASSERT_EQ(m_group.getDoubleParameter(ParameterIdExposureControlRoi, roi, 0, 4, 0), E_OK);
    EXPECT_DOUBLE_EQ(roi[2], 0.3);
    // The bounds of all three ROIs: from (0, 0, one pixel of the 2048 x 1536 sensor) up to 1.
    ASSERT_EQ(m_group.addOptionalParameters(8), E_OK); // the black-balance ROI
    for (ParameterId id : {ParameterIdExposureControlRoi, ParameterIdImageProcessingWhiteBalanceRoi,
                           ParameterIdImageProcessingBlackBalanceRoi}) {
        ASSERT_EQ(m_group.getDoubleParameter(id, roi, 0, 4, 1), E_OK) << id;
        EXPECT_EQ(std::vector<double>(roi, roi + 4), (std::vector<double>{0, 0, 1.0 / 2048, 1.0 / 1536})) << id;
        ASSERT_EQ(m_group.getDoubleParameter(id, roi, 0, 4, 2), E_OK);
        EXPECT_EQ(std::vector<double>(roi, roi + 4), (std::vector<double>{1, 1, 1, 1})) << id;
    }
}

TEST_F(ProcessingParameterTest, WhiteBalanceFollowsItsModes)
{
    init(4);
    EXPECT_EQ(setDoubles(ParameterIdImageProcessingWhiteBalance, {2, 1, 1}), E_PROC_PARAM_VALUE_WHITE_VALUES_IGNORED);
    EXPECT_EQ(setDoubles(ParameterIdImageProcessingWhiteBalance, {20, 1, 1}), E_PROC_PARAM_WHITE_BALANCE_OUT_OF_RANGE);
    double gains[3];
    ASSERT_EQ(m_group.getDoubleParameter(ParameterIdImageProcessingWhiteBalance, gains, 0, 3, 0), E_OK);
    EXPECT_EQ(std::vector<double>(gains, gains + 3), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(setInts(ParameterIdImageProcessingWhiteBalanceUpdateMode, {1}), E_OK);
    EXPECT_EQ(setDoubles(ParameterIdImageProcessingWhiteBalance, {2, 1, 1}), E_OK);
    EXPECT_EQ(setInts(ParameterIdImageProcessingWhiteBalanceMode, {1}), E_OK);
    ASSERT_EQ(m_group.getDoubleParameter(ParameterIdImageProcessingWhiteBalance, gains, 0, 3, 0), E_OK);
    EXPECT_DOUBLE_EQ(gains[0], 2.0);
}

TEST_F(ProcessingParameterTest, SingleValueChecksByTable)
{
    init(4);
    m_group.addOptionalParameters(15);
    struct Case
    {
        ParameterId id;
        double value;
        int32_t expected;
    };
    const Case cases[] = {
        {ParameterIdImageProcessingOrientation, 8, E_PROC_PARAM_COLORMATRIX_MODE},
        {ParameterIdImageProcessingOrientation, 7, E_OK},
        {ParameterIdExposureControlMaxOePercentage, 101, E_PROC_PARAM_CONTROL_TARGET_OUT_OF_RANGE},
        {ParameterIdExposureControlMaxOePercentage, -1, E_PROC_PARAM_CONTROL_TARGET_OUT_OF_RANGE},
        {ParameterIdExposureControlMode, 1, E_OK},
        {ParameterIdExposureControlMode, 4, E_PROC_PARAM_CONTROL_MODE_OUT_OF_RANGE},
        {ParameterIdImageProcessingOutputFifoSize, 0, E_PROC_PARAM_OUTPUT_FIFO_SIZE},
        {ParameterIdImageProcessingOutputFifoSize, 51, E_PROC_PARAM_OUTPUT_FIFO_SIZE},
        {ParameterIdImageProcessingOutputFifoSize, 7, E_OK},
        {ParameterIdImageProcessingIllumination, 0, E_PROC_PARAM_ILLUMINATION_ID},
        {ParameterIdImageProcessingBlackShadingEnable, 1, E_PROC_PARAM_VALUE_BLACK_SHADING_NOT_AVAIL},
        {ParameterIdImageProcessingGammaCorrection, 0.001, E_PROC_PARAM_GAMMA_OUT_OF_RANGE},
        {ParameterIdImageProcessingSharpness, 1.5, E_PROC_PARAM_CONTRAST_OUT_OF_RANGE},
        {ParameterIdImageProcessingSaturation, -1, E_OK},
        {ParameterIdImageProcessingContNoiseFilterQuality, 0, E_PROC_PARAM_CONT_NOISE_FILTER_VALUE_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        const int32_t result = (c.id >> 28) == ParameterTypeDouble ? setDoubles(c.id, {c.value})
                                                                  : setInts(c.id, {static_cast<int32_t>(c.value)});
        EXPECT_EQ(result, c.expected) << std::hex << c.id << " value " << c.value;
    }
    EXPECT_EQ(m_group.fifoSize, 7);
    int32_t flag = 0;
    EXPECT_EQ(setInts(ParameterIdImageProcessingAttachRawImages, {5}), E_OK);
    ASSERT_EQ(m_group.getIntParameter(ParameterIdImageProcessingAttachRawImages, &flag, 0, 1, 0), E_OK);
    EXPECT_EQ(flag, 1);
}

TEST_F(ProcessingParameterTest, ShadingSwitchesAndCopies)
{
    init(4);
    ASSERT_EQ(m_group.shadingAdded(2), E_OK);
    EXPECT_EQ(m_group.shadingAdded(4), E_PROC_PARAM_VALUE_ADD_SHADING_TYPE);
    EXPECT_EQ(setInts(ParameterIdImageProcessingBlackShadingEnable, {1}), E_PROC_PARAM_VALUE_BLACK_SHADING_NOT_AVAIL);
    m_group.shadingAdded(3);
    EXPECT_EQ(setInts(ParameterIdImageProcessingBlackShadingEnable, {1}), E_OK);
    m_group.shadingRemoved(3);
    EXPECT_EQ(setInts(ParameterIdImageProcessingBlackShadingEnable, {1}), E_PROC_PARAM_VALUE_BLACK_SHADING_NOT_AVAIL);
    EXPECT_EQ(m_group.values().state.blackShadingEnable, 0); // a refused enable switches it off

    ProcessingParameterValues copy;
    copy.state.gammaCorrection = 3;
    EXPECT_EQ(m_group.getParameterCopy(3, &copy), E_OK);
    EXPECT_DOUBLE_EQ(copy.state.gammaCorrection, 3);
    EXPECT_EQ(m_group.getParameterCopy(1, &copy), E_OK);
    EXPECT_DOUBLE_EQ(copy.state.gammaCorrection, 1);
    EXPECT_EQ(m_group.getParameterCopy(0, nullptr), E_PROC_PARAM_PARAM_COPY);
}

} // namespace
