#include "processing/histogram.h"

#include "Vexcam.h"
#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kRed = ParameterIdImageProcessingHistogramRed;
constexpr uint32_t kGreen = ParameterIdImageProcessingHistogramGreen;
constexpr uint32_t kGreen2 = ParameterIdImageProcessingHistogramGreen2;
constexpr uint32_t kBlue = ParameterIdImageProcessingHistogramBlue;
constexpr uint32_t kGrey = ParameterIdImageProcessingHistogramGrey;

int64_t sum(const std::vector<int32_t>& bins)
{
    int64_t total = 0;
    for (int32_t value : bins)
        total += value;
    return total;
}

std::vector<int32_t> read(Histogram& histogram, uint32_t id, int32_t mode, int32_t* result = nullptr)
{
    std::vector<int32_t> bins(256, -1);
    const int32_t code = histogram.getHistogram(id, bins.data(), 0, 256, mode);
    if (result)
        *result = code;
    return bins;
}

TEST(Histogram, FullRoiOnLargeImageSamplesAGrid)
{
    std::vector<uint8_t> rgb(2000 * 1500 * 3, 7);
    Histogram histogram(rgb.data(), 2000, 1500, 2, 0);
    const double full[4] = {0, 0, 1, 1};
    EXPECT_EQ(histogram.setHistogramRoi(full, 0, 4), E_OK);
    const uint32_t* roi = histogram.roiPixels();
    EXPECT_EQ(roi[0], 0u);
    EXPECT_EQ(roi[1], 0u);
    EXPECT_EQ(roi[2], 1998u);
    EXPECT_EQ(roi[3], 1498u);
    const auto red = read(histogram, kRed, Histogram::ModeRgb);
    EXPECT_EQ(red[7], 106 * 107); // steps 19 and 14
    EXPECT_EQ(sum(red), 106 * 107);

    std::vector<uint16_t> bayer(2000 * 1500, 0x0500);
    Histogram raw(bayer.data(), 2000, 1500, 1, 0);
    raw.setHistogramRoi(full, 0, 4);
    EXPECT_EQ(read(raw, kGreen2, Histogram::ModeRawColour)[5], 53 * 54);
}

TEST(Histogram, DefaultFractionsGiveTheRectangleBeforeAnyWrite)
{
    std::vector<uint16_t> grey(2000 * 1500, 0);
    Histogram histogram(grey.data(), 2000, 1500, 6, 0);
    const uint32_t expected[4] = {200, 150, 200, 150};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(histogram.roiPixels()[i], expected[i]);
    // Steps 2 and 1: 100 columns by 150 rows.
    EXPECT_EQ(read(histogram, kGrey, Histogram::ModeGrey)[0], 100 * 150);
    double fractions[4];
    EXPECT_EQ(histogram.getHistogramRoi(fractions, 0, 4), E_OK);
    EXPECT_DOUBLE_EQ(fractions[2], 0.1);
}

TEST(Histogram, SixteenBitBinsAndBayerPhase)
{
    // A 4 x 4 raw colour image, phase 1: red is the second sample of each quad's first row.
    std::vector<uint16_t> bayer = {0x0100, 0xFF00, 0x0100, 0xFF00, 0x00FF, 0x8000, 0x00FF, 0x8000,
                                   0x0100, 0xFF00, 0x0100, 0xFF00, 0x00FF, 0x8000, 0x00FF, 0x8000};
    Histogram histogram(bayer.data(), 4, 4, 1, 1);
    const double full[4] = {0, 0, 1, 1};
    histogram.setHistogramRoi(full, 0, 4); // rectangle 0, 0, 2, 2: one quad
    EXPECT_EQ(read(histogram, kRed, Histogram::ModeRawColour)[255], 1);
    EXPECT_EQ(read(histogram, kGreen, Histogram::ModeRawColour)[1], 1);
    EXPECT_EQ(read(histogram, kGreen2, Histogram::ModeRawColour)[128], 1);
    EXPECT_EQ(read(histogram, kBlue, Histogram::ModeRawColour)[0], 1);
    int32_t result = 0;
    read(histogram, kGrey, Histogram::ModeRawColour, &result);
    EXPECT_EQ(result, E_RESULT_IMAGE_HISTO_NOT_EXIST);
}

TEST(Histogram, EmptyRectangleAndUnchangedRoi)
{
    std::vector<uint8_t> grey(1000 * 10, 9);
    Histogram histogram(grey.data(), 1000, 10, 4, 0);
    const double narrow[4] = {0, 0, 0.0015, 1};
    EXPECT_EQ(histogram.setHistogramRoi(narrow, 0, 4), E_RESULT_IMAGE_HISTO_ROI);
    EXPECT_EQ(sum(read(histogram, kGrey, Histogram::ModeGrey)), 0);

    const double whole[4] = {0, 0, 1, 1};
    EXPECT_EQ(histogram.setHistogramRoi(whole, 0, 4), E_OK);
    read(histogram, kGrey, Histogram::ModeGrey);
    EXPECT_TRUE(histogram.computed());
    EXPECT_EQ(histogram.setHistogramRoi(whole, 0, 4), E_OK);
    EXPECT_TRUE(histogram.computed());
    const double nan = std::nan("");
    histogram.setHistogramRoi(&nan, 0, 1);
    EXPECT_FALSE(histogram.computed());
}

TEST(Histogram, PartialWriteNeverCountsOutsideTheImage)
{
    std::vector<uint8_t> grey(100 * 100, 1);
    Histogram histogram(grey.data(), 100, 100, 4, 0);
    const double start = 0.9;
    EXPECT_EQ(histogram.setHistogramRoi(&start, 0, 1), E_OK); // 90 + 10
    const double width = 0.5;
    EXPECT_EQ(histogram.setHistogramRoi(&width, 2, 1), E_RESULT_IMAGE_HISTO_ROI);
    EXPECT_LE(histogram.roiPixels()[0] + histogram.roiPixels()[2], 100u);
    EXPECT_GT(sum(read(histogram, kGrey, Histogram::ModeGrey)), 0);
    EXPECT_EQ(histogram.setHistogramRoi(&width, 3, 2), E_COPY_TYPED_BUFFER_INDEX);
}

TEST(Histogram, ChannelsByModeAndUncountableFormats)
{
    struct Case
    {
        uint32_t id;
        int32_t mode;
        int32_t expected;
    };
    const Case cases[] = {{kRed, 0, E_OK},      {kGreen2, 0, E_RESULT_IMAGE_HISTO_NOT_EXIST},
                          {kGreen2, 1, E_OK},   {kGrey, 1, E_RESULT_IMAGE_HISTO_NOT_EXIST},
                          {kGrey, 2, E_OK},     {kBlue, 2, E_RESULT_IMAGE_HISTO_NOT_EXIST},
                          {0x20000228, 0, E_RESULT_IMAGE_HISTO_NOT_EXIST}, {kRed, 3, E_RESULT_IMAGE_HISTO_NOT_EXIST}};
    for (const Case& c : cases)
        EXPECT_EQ(Histogram::checkHistogramId(c.id, c.mode), c.expected) << std::hex << c.id << " mode " << c.mode;

    std::vector<uint8_t> bgr(16 * 16 * 4, 0);
    Histogram histogram(bgr.data(), 16, 16, 8, 0);
    int32_t result = 0;
    read(histogram, kRed, Histogram::ModeRgb, &result);
    EXPECT_EQ(result, E_RESULT_IMAGE_HISTO_NOT_EXIST);
    read(histogram, kRed, Histogram::ModeRgb, &result);
    EXPECT_EQ(result, E_RESULT_IMAGE_HISTO_NOT_EXIST);
    // A read of no bins still counts.
    std::vector<uint8_t> grey(16 * 16, 0);
    Histogram counted(grey.data(), 16, 16, 4, 0);
    EXPECT_EQ(counted.getHistogram(kGrey, nullptr, 0, 0, Histogram::ModeGrey), E_OK);
    EXPECT_TRUE(counted.computed());
}

} // namespace
