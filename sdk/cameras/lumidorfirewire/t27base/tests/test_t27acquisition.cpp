// Acquisition on an opened simulated camera: frames stream through the transport into the
// pool, are decoded, expanded in place and handed out without a copy.
#include "t27modelfixture.h"

#include "Vexcam.h"
#include "cameras/common/framelists/framelistmanager.h"
#include "common/utils/internimage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr uint16_t kPacket = 512;

// A type-11 header of 20 words with the given type, a compressed 64 x 48 ROI and E = 1000,
// then byte pixels of value 100.
void writeFrame(std::vector<uint8_t>& data, int frame, uint16_t type)
{
    std::fill(data.begin(), data.end(), 100);
    const uint16_t words[20] = {0xFFFF, type, 20, 0, 0x02, uint16_t(frame & 0xFF), uint16_t(frame >> 8), 0, 0,
                                kHeight - 1, 0, 0, 0, kWidth, 0, 0xE8, 0x03, 0, 0, 0};
    for (int i = 0; i < 20; ++i) {
        data[size_t(2 * i)] = uint8_t(words[i]);
        data[size_t(2 * i + 1)] = uint8_t(words[i] >> 8);
    }
}

class T27Acquisition : public T27ModelFixture
{
protected:
    void SetUp() override
    {
        T27ModelFixture::SetUp();
        ASSERT_EQ(model->init(), 0);
        const size_t packets = (40 + kWidth * kHeight + kPacket - 1) / kPacket;
        sim->camera().setSequence({{0, 1, uint32_t(packets), false}}, kPacket);
        sim->camera().frameContent = [this](int frame, uint8_t, int, std::vector<uint8_t>& data) {
            writeFrame(data, frame, headerType);
        };
    }
    void TearDown() override
    {
        sim->camera().frameContent = nullptr;
        T27ModelFixture::TearDown();
    }
    void setListRepetitions(int32_t loops)
    {
        ASSERT_EQ(model->parameters()->setIntParameter(ParameterIdFrameFeaturesListRepetitions, &loops, 0, 1), 0);
    }
    std::atomic<uint16_t> headerType{11};
};

TEST_F(T27Acquisition, SingleFrameIsExpandedInItsPoolBuffer)
{
    setListRepetitions(1);
    ASSERT_EQ(model->startAcquisition(), 0);
    EXPECT_TRUE(model->acquisitionRunning());
    EXPECT_EQ(model->startAcquisition(), -500016);
    EXPECT_TRUE(model->acquisitionRunning());

    InternImage* image = nullptr;
    ASSERT_EQ(model->getImage(&image, 5000), 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), kWidth);
    EXPECT_EQ(image->height(), kHeight);
    EXPECT_EQ(image->bits(), 14);
    EXPECT_EQ(image->colorChannels(), 4);
    const auto* pixels = static_cast<const uint16_t*>(image->getPixelData());
    EXPECT_EQ(pixels[0], 2519);
    EXPECT_EQ(pixels[kWidth * kHeight - 1], 2519);
    EXPECT_EQ(image->metaData().exposureTimeUs.value, 145752);
    EXPECT_EQ(image->metaData().roiWidth.value, kWidth);
    EXPECT_EQ(image->metaData().kind.value, 0);

    // The last buffer back ends the finite acquisition and frees its pool.
    ASSERT_EQ(model->releaseImage(image), 0);
    EXPECT_FALSE(model->acquisitionRunning());
    EXPECT_EQ(model->abortAcquisition(0), 0);
}

TEST_F(T27Acquisition, EndlessLiveFramesUntilAborted)
{
    setListRepetitions(0);
    ASSERT_EQ(model->startAcquisition(), 0);
    for (int i = 0; i < 20; ++i) {
        InternImage* image = nullptr;
        ASSERT_EQ(model->getImage(&image, 5000), 0) << i;
        EXPECT_EQ(image->metaData().kind.value, 1);
        EXPECT_EQ(static_cast<const uint16_t*>(image->getPixelData())[7], 2519);
        image->setProcessed(i % 2 == 0);
        ASSERT_EQ(model->releaseImage(image), 0);
    }
    EXPECT_EQ(model->abortAcquisition(0), 0);
    EXPECT_FALSE(model->acquisitionRunning());
    ASSERT_EQ(model->startAcquisition(), 0); // and again
    InternImage* image = nullptr;
    ASSERT_EQ(model->getImage(&image, 5000), 0);
    ASSERT_EQ(model->releaseImage(image), 0);
    EXPECT_EQ(model->abortAcquisition(0), 0);
}

TEST_F(T27Acquisition, RefusedStartsAndHeaders)
{
    const int32_t off = 0;
    ASSERT_EQ(model->frameListManager()->setIntFeature(ParameterIdFrameFeaturesActive, &off, 0, 1), 0);
    const size_t requests = sim->camera().frameRequests().size();
    EXPECT_EQ(model->startAcquisition(), -500069);
    EXPECT_EQ(sim->camera().frameRequests().size(), requests); // nothing sent
    EXPECT_FALSE(model->acquisitionRunning());

    const int32_t on = 1;
    ASSERT_EQ(model->frameListManager()->setIntFeature(ParameterIdFrameFeaturesActive, &on, 0, 1), 0);
    setListRepetitions(0);
    headerType = 12;
    ASSERT_EQ(model->startAcquisition(), 0);
    InternImage* image = nullptr;
    EXPECT_EQ(model->getImage(&image, 5000), -500058);
    EXPECT_EQ(image, nullptr);
    headerType = 11;
    // Unclaimed buffers stay with the transport: frames keep coming.
    int32_t result = -500058;
    for (int i = 0; i < 50 && result == -500058; ++i)
        result = model->getImage(&image, 5000);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(model->releaseImage(image), 0);
    EXPECT_EQ(model->releaseImage(nullptr), -500005);
    EXPECT_EQ(model->abortAcquisition(0), 0);
}

TEST_F(T27Acquisition, ImageHeldAcrossAStopStaysValid)
{
    setListRepetitions(0);
    ASSERT_EQ(model->startAcquisition(), 0);
    InternImage* image = nullptr;
    ASSERT_EQ(model->getImage(&image, 5000), 0);
    ASSERT_EQ(model->abortAcquisition(0), 0);
    EXPECT_EQ(static_cast<const uint16_t*>(image->getPixelData())[0], 2519);
    ASSERT_EQ(model->releaseImage(image), 0);
    EXPECT_EQ(model->cancelGetImage(), 0);
}

} // namespace
