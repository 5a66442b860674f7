// The T27 frame features on an opened simulated camera: the words each feature writes, the
// values read back, and the SDK frame list built from the camera.
#include "framefeaturest27.h"
#include "t27modelfixture.h"

#include "Vexcam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Tests here start from an initialised model. The features pointer is borrowed from that model and
// is not deleted here, so it must not be used after TearDown resets the model.
class T27FrameFeatures : public T27ModelFixture
{
protected:
    void SetUp() override
    {
        T27ModelFixture::SetUp();
        ASSERT_EQ(model->init(), 0);
        features = model->frameFeatures();
        ASSERT_NE(features, nullptr);
    }
    uint32_t word(int32_t row, uint8_t number)
    {
        // A failed read is recorded without ending the test, and the zero start value keeps the
        // result defined. The cast to int prints the word number as digits, where a uint8_t would
        // stream as a character.
        uint32_t value = 0;
        EXPECT_EQ(features->readWord(row, number, &value), 0) << int(number);
        return value;
    }
    // A mode record of the given T27 extras.
    static SImageModeParameter modeWith(const SImageModeParameterT27& extras, int32_t summing)
    {
        SImageModeParameter mode;
        mode.summingX = {summing, true};
        mode.summingY = {summing, true};
        // The extras are copied into a shared object, so the returned mode does not depend on the
        // caller's local record.
        mode.cameraData = std::make_shared<SImageModeParameterT27>(extras);
        return mode;
    }
    CFrameFeaturesT27* features = nullptr;
};

TEST_F(T27FrameFeatures, FrameListComesFromTheCamera)
{
    EXPECT_EQ(features->rowCount(), 4);
    EXPECT_EQ(features->frameCount(), 4);
    const FrameRecord& frame = features->editedFrame(0);
    EXPECT_EQ(frame.exposureUs, 1980); // 2000 µs less the sensor's dead time
    EXPECT_DOUBLE_EQ(frame.gain, 1.0);
    EXPECT_EQ(frame.roiWidth, 1360);
    EXPECT_EQ(frame.roiHeight, 1024);
    EXPECT_EQ(frame.repetitions, 1);
    EXPECT_EQ(frame.active, 1); // the first image mode's selection activates frame 0
    EXPECT_EQ(features->editedFrame(1).active, 0);
    EXPECT_EQ(frame.sensorFrequencyIndex, 1); // mode 0 is compressed
    EXPECT_EQ(features->maximumFrame().exposureUs, 60000000);
    EXPECT_DOUBLE_EQ(features->maximumFrame().gain, 30.0);
    EXPECT_EQ(features->minimumFrame().exposureUs, 66 + 20);
    // The reset bits of every row.
    EXPECT_EQ(word(3, 0) & 0x3E07, 0x200u);
    EXPECT_EQ(word(3, 24) & 0x20, 0x20u);
    EXPECT_EQ(word(3, 27) & 0x10, 0x10u);
    EXPECT_EQ(word(3, 29) & 0x4, 0x4u);
    EXPECT_TRUE(features->streamingCapable());
    EXPECT_EQ(model->offsetValue(), 100);
}

TEST_F(T27FrameFeatures, ExposureInCoarseAndFineTicks)
{
    // The read-back is 20 µs below the 2000 written, the same dead time that makes frame 0 report
    // 1980.
    ASSERT_EQ(features->writeExposure(1, 2000, 0, false, 1), 0);
    EXPECT_EQ(word(1, 48), 13u);
    EXPECT_EQ(word(1, 49), 0u);
    EXPECT_EQ(word(1, 53), 1256u);
    int32_t us = 0;
    ASSERT_EQ(features->readExposure(1, &us), 0);
    EXPECT_EQ(us, 1980);
    EXPECT_EQ(features->writeExposure(1, 0, 0, false, 1), -500043);
    EXPECT_EQ(features->writeExposure(1, 2000, 2, false, 1), -500005); // no third clock
    // Both refused writes above left the row as the first write set it.
    EXPECT_EQ(word(1, 48), 13u);
}

TEST_F(T27FrameFeatures, GainFromTheCamerasReference)
{
    ASSERT_EQ(features->gainReference(), 200);
    // Raw gain is the reference plus 557.103 × log10(gain), rounded: 2.0 gives 200 + 167.7, so 368
    // is sent, and 1.0 gives 200 itself.
    ASSERT_EQ(features->writeGain(0, 2.0), 0);
    EXPECT_EQ(sim->gainWrites().back(), (std::pair<uint16_t, uint16_t>{368, 200}));
    const size_t writes = sim->gainWrites().size();
    ASSERT_EQ(features->writeGain(0, 2.0), 0);
    EXPECT_EQ(sim->gainWrites().size(), writes); // unchanged raw value: nothing sent
    ASSERT_EQ(features->writeGain(0, 1.0), 0);
    EXPECT_EQ(sim->gainWrites().back().first, 200);
    // This gain lies 824 raw steps above the reference, so it would need 200 + 824 = 1024 and is
    // refused as too high, while 0.5 falls below the reference.
    EXPECT_EQ(features->writeGain(0, std::pow(10.0, 824 / 557.1030640668523)), -500067);
    EXPECT_EQ(features->writeGain(0, 0.5), -500066);
    EXPECT_DOUBLE_EQ(features->maximumGain(), 30.0); // the model's cap
    CamClassR27 r27(0, "Lumidor::Keldacool::1207-20-0345", record);
    CFrameFeaturesT27 monochrome(r27.deviceGuidPointer(), &r27);
    // This R27 is never initialised, so its feature object has to read the reference itself before
    // the maximum gain is asked for.
    ASSERT_EQ(monochrome.readGainReference(), 0);
    EXPECT_NEAR(monochrome.maximumGain(), 30.024, 0.001); // the camera's raw limit
}

TEST_F(T27FrameFeatures, RoiWordsOfNormalAndSensorAreaModes)
{
    SImageModeParameterT27 plain;
    // The left edge goes down to an even column, 3 to 2, and the end words are exclusive: 3 + 101
    // = 104 and 5 + 64 = 69. Rows are not rounded in a normal mode.
    ASSERT_EQ(features->writeRoi(0, &model->imageModes()[0], {3, 5, 101, 64}), 0);
    EXPECT_EQ(word(0, 64), 2u);
    EXPECT_EQ(word(0, 65), 104u);
    EXPECT_EQ(word(0, 66), 5u);
    EXPECT_EQ(word(0, 67), 69u);
    EXPECT_EQ(word(0, 18) & 1, 0u);

    SImageModeParameterT27 area;
    area.useSensorArea = 1;
    area.furtherValues[0] = 1;
    area.furtherValues[1] = 2;
    const SImageModeParameter sensorMode = modeWith(area, 1);
    // In a sensor-area mode the rows are widened to even bounds and stored halved: 5 goes down to
    // 4, the end 5 + 66 = 71 goes up to 72, giving words 2 and 36. Reading back therefore returns
    // y 4 and height 72 - 4 = 68, not the values written.
    ASSERT_EQ(features->writeRoi(0, &sensorMode, {3, 5, 101, 66}), 0);
    EXPECT_EQ(word(0, 68), 2u);
    EXPECT_EQ(word(0, 70), 2u);  // 4 / 2
    EXPECT_EQ(word(0, 69), 104u);
    EXPECT_EQ(word(0, 71), 36u); // (4 + 68) / 2
    EXPECT_EQ(word(0, 18) & 1, 1u);
    Roi back{};
    ASSERT_EQ(features->readRoi(0, &sensorMode, &back), 0);
    EXPECT_EQ(back.y, 4);
    EXPECT_EQ(back.height, 68);
    // Without a mode there is no way to tell which set of words applies, and the write is refused.
    EXPECT_EQ(features->writeRoi(0, nullptr, {0, 0, 64, 64}), -500054);
}

TEST_F(T27FrameFeatures, TriggerClockAndBinningCodes)
{
    // The last argument 2 sets bit 4 of word 99 and bit 3 of word 29; writing 0 afterwards clears
    // both and leaves bit 0 of word 99 alone.
    ASSERT_EQ(features->writeTriggerOutput(0, 2, 2), 0);
    EXPECT_EQ(word(0, 99) & 0x3F, 0x11u);
    EXPECT_EQ(word(0, 29) & 0x8, 0x8u);
    ASSERT_EQ(features->writeTriggerOutput(0, 2, 0), 0);
    EXPECT_EQ(word(0, 99) & 0x3F, 0x01u);
    EXPECT_EQ(word(0, 29) & 0x8, 0u);
    EXPECT_EQ(features->writeTriggerOutput(0, 3, 1), -500005);
    ASSERT_EQ(features->writeTriggerInput(0, 3), 0);
    // The input mode sits from bit 5 upwards: 3 << 5 is 0x60.
    EXPECT_EQ(word(0, 82), 0x60u);
    EXPECT_EQ(word(0, 28) & 0x4, 0x4u);
    EXPECT_EQ(features->writeTriggerInput(0, 6), -500005);

    // A frequency outside the supported set yields -1 instead of the nearest code.
    const struct
    {
        int32_t hz, code;
    } clocks[] = {{12288000, 0}, {16384000, 3}, {32768000, 5}, {20000000, -1}};
    for (const auto& c : clocks)
        EXPECT_EQ(CFrameFeaturesT27::clockCode(c.hz), c.code) << c.hz;
    ASSERT_EQ(features->writeSensorFrequency(0, 1), 0);
    // Frequency index 1 is stored as clock code 2 in bits 5 to 7, so the index and the code must
    // not be mixed up.
    EXPECT_EQ(word(0, 0) & 0xE0, 2u << 5);

    // The T27's model field is 0x18: 2 x 2 summing bins vertically only.
    int32_t binning = 0;
    const SImageModeParameter summed = modeWith({}, 2);
    ASSERT_EQ(features->writeBinning(0, &summed, &binning), 0);
    EXPECT_EQ(word(0, 1) & 0xFF00, 0x1200u);
    EXPECT_EQ(binning, 2);
    EXPECT_EQ(features->writeTestPattern(0, 4), -500042);
}

TEST_F(T27FrameFeatures, LiveExposureChangeReachesTheCamera)
{
    const int32_t on = 1;
    ASSERT_EQ(features->setIntFeature(ParameterIdFrameFeaturesActive, &on, 0, 1), 0);
    ASSERT_EQ(features->prepareFrames(), 0);
    FrameRecord running = features->editedFrame(0);
    FrameRecord edited = running;
    edited.exposureUs = 2000;
    // Frame 0 starts at frequency index 1. Index 0 makes the expected words 13 and 1256 the same
    // as in the exposure test above.
    edited.sensorFrequencyIndex = 0;
    edited.triggerInputMode = 1; // a trigger: not streaming
    ASSERT_EQ(features->applyChange(&running, &edited, {ParameterIdFrameFeaturesExposureTimeUsec, 0, 1}), 0);
    // These words are read from the simulator's own row, so they prove that the change was sent
    // and not merely kept in the feature object.
    EXPECT_EQ(sim->rowWord(0, 48), 13u);
    EXPECT_EQ(sim->rowWord(0, 53), 1256u);
}

} // namespace
