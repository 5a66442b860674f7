// Acquisition on an opened simulated camera: frames stream through the transport into the
// pool, are decoded, expanded in place and handed out without a copy.
#include "t27modelfixture.h"

#include "Vexcam.h"
#include "cameras/common/framelists/framelistmanager.h"
#include "common/utils/internimage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1360;
constexpr int kHeight = 1024;

class T27Acquisition : public T27ModelFixture
{
protected:
    void SetUp() override
    {
        T27ModelFixture::SetUp();
        ASSERT_EQ(model->init(), 0);
    }
    // The next image that arrives, -500058 frames skipped; its code when none does.
    int32_t nextGoodImage(InternImage** image)
    {
        int32_t result = -500058;
        for (int i = 0; i < 50 && result == -500058; ++i)
            result = model->getImage(image, 5000);
        return result;
    }
    void setListRepetitions(int32_t loops)
    {
        ASSERT_EQ(model->parameters()->setIntParameter(ParameterIdFrameFeaturesListRepetitions, &loops, 0, 1), 0);
    }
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
    EXPECT_EQ(pixels[0], SimT27Camera::kPixelValue);
    EXPECT_EQ(pixels[kWidth * kHeight - 1], SimT27Camera::kPixelValue);
    // 2000 µs at the default 24.576 MHz: 26 coarse counts of 1791 ticks in a type-11 header.
    EXPECT_EQ(image->metaData().exposureTimeUs.value, 1895);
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
        EXPECT_EQ(static_cast<const uint16_t*>(image->getPixelData())[7], SimT27Camera::kPixelValue);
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
    sim->setHeaderWord(1, 12);
    ASSERT_EQ(model->startAcquisition(), 0);
    InternImage* image = nullptr;
    EXPECT_EQ(model->getImage(&image, 5000), -500058);
    EXPECT_EQ(image, nullptr);
    sim->clearHeaderWords();
    // Unclaimed buffers stay with the transport: frames keep coming.
    ASSERT_EQ(nextGoodImage(&image), 0);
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
    EXPECT_EQ(static_cast<const uint16_t*>(image->getPixelData())[0], SimT27Camera::kPixelValue);
    ASSERT_EQ(model->releaseImage(image), 0);
    EXPECT_EQ(model->cancelGetImage(), 0);
}

// Headers the camera spoils: an unknown type, an x end far beyond the pool entry, an empty ROI.
// None is claimed, and the acquisition goes on once the camera sends good ones.
TEST_F(T27Acquisition, SpoiledHeadersAreNotClaimed)
{
    const std::vector<std::vector<std::pair<int, uint16_t>>> spoils = {
        {{1, 17}}, {{13, 0xFF}, {14, 0xFF}}, {{13, 0}, {14, 0}}};
    setListRepetitions(0);
    for (const auto& spoil : spoils) {
        for (const auto& w : spoil)
            sim->setHeaderWord(w.first, w.second);
        ASSERT_EQ(model->startAcquisition(), 0);
        InternImage* image = nullptr;
        EXPECT_EQ(model->getImage(&image, 5000), -500058) << spoil.front().first;
        EXPECT_EQ(image, nullptr);
        sim->clearHeaderWords();
        ASSERT_EQ(nextGoodImage(&image), 0);
        EXPECT_EQ(image->width(), kWidth);
        ASSERT_EQ(model->releaseImage(image), 0);
        ASSERT_EQ(model->abortAcquisition(0), 0);
    }
}

// Type-16 headers, normal and long format: the same image, the exposure from the counter and
// the fine correction (normal) or the counter alone (long), plus the binning's addition.
TEST_F(T27Acquisition, TypeSixteenHeadersOfBothFormats)
{
    setListRepetitions(0);
    std::vector<int32_t> exposures;
    for (const bool longFormat : {false, true}) {
        sim->setHeaderType(16, longFormat);
        ASSERT_EQ(model->startAcquisition(), 0);
        InternImage* image = nullptr;
        ASSERT_EQ(nextGoodImage(&image), 0);
        EXPECT_EQ(image->width(), kWidth);
        EXPECT_EQ(image->height(), kHeight);
        EXPECT_EQ(static_cast<const uint16_t*>(image->getPixelData())[kWidth], SimT27Camera::kPixelValue);
        exposures.push_back(image->metaData().exposureTimeUs.value);
        ASSERT_EQ(model->releaseImage(image), 0);
        ASSERT_EQ(model->abortAcquisition(0), 0);
    }
    // Streaming at 24.576 MHz, 25 coarse counts and fine word 1392: (25 × 1791 − 1392 + 2303)
    // ticks + 6 µs; the long format reads the 40-bit counter (25) as ticks, + 41 µs.
    EXPECT_EQ(exposures, (std::vector<int32_t>{1865, 42}));
}

// A list run four times: four images, then the last buffer back ends the acquisition.
TEST_F(T27Acquisition, FiniteListEndsAfterItsLoops)
{
    setListRepetitions(4);
    ASSERT_EQ(model->startAcquisition(), 0);
    std::vector<InternImage*> images(4, nullptr);
    for (InternImage*& image : images)
        ASSERT_EQ(model->getImage(&image, 5000), 0);
    EXPECT_TRUE(model->acquisitionRunning());
    for (InternImage* image : images)
        ASSERT_EQ(model->releaseImage(image), 0);
    EXPECT_FALSE(model->acquisitionRunning());
    EXPECT_EQ(model->abortAcquisition(0), 0);
}

// The camera reports status 7 (no buffer to fill) while an image is held: when it comes back,
// the acquisition stops and starts again, and frames flow once more.
TEST_F(T27Acquisition, StatusSevenRestartsWhenTheLastImageReturns)
{
    auto starts = [&] {
        const auto requests = sim->camera().frameRequests();
        return std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r[0] == 1; });
    };
    setListRepetitions(0);
    ASSERT_EQ(model->startAcquisition(), 0);
    InternImage* held = nullptr;
    ASSERT_EQ(model->getImage(&held, 5000), 0);
    SimFireWireCamera::StatusPlan overrun;
    overrun.frameStatus = 7;
    sim->camera().setStatusPlan(overrun);
    // Frames queued before the first 7 are taken; then nothing more arrives.
    InternImage* queued = nullptr;
    while (model->getImage(&queued, 500) == 0)
        ASSERT_EQ(model->releaseImage(queued), 0);
    const auto before = starts();
    sim->camera().setStatusPlan(SimFireWireCamera::StatusPlan{});
    ASSERT_EQ(model->releaseImage(held), 0);
    EXPECT_EQ(starts(), before + 1);
    EXPECT_TRUE(model->acquisitionRunning());
    InternImage* image = nullptr;
    ASSERT_EQ(model->getImage(&image, 5000), 0);
    ASSERT_EQ(model->releaseImage(image), 0);
    EXPECT_EQ(model->abortAcquisition(0), 0);
}

} // namespace
