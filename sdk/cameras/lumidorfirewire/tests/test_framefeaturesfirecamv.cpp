// The generic frame-feature layer on a simulated camera: tables, word access, row writes and
// live changes. The model layer's operations only record what they are asked.
#include "firewirebasefixture.h"
#include "framefeaturesfirecamv.h"

#include "Vexcam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingModel : public CFrameFeaturesFireCamV
{
public:
    using CFrameFeaturesFireCamV::CFrameFeaturesFireCamV;
    using CFrameFeaturesFireCamV::readBinning;

    std::vector<std::string> calls;
    int32_t exposureResult = 0;

protected:
    int32_t initFrameListFromCamera() override
    {
        calls.push_back("init");
        if (rowCount() == 0)
            return 0;
        FrameListSetup setup;
        setup.frameCount = rowCount();
        setup.featureIds = {ParameterIdFrameFeaturesImageMode, ParameterIdFrameFeaturesRepetitions,
                            ParameterIdFrameFeaturesActive, ParameterIdFrameFeaturesExposureTimeUsec};
        return setFrameList(setup);
    }
    int32_t writeFrameToRow(int32_t row, const FrameRecord&) override
    {
        calls.push_back("frame " + std::to_string(row));
        return writeWord(row, 52, 7);
    }
    int32_t writeExposure(int32_t row, int32_t us, int32_t, bool, int32_t binning) override
    {
        calls.push_back("exposure " + std::to_string(row) + " " + std::to_string(us) + " binning " +
                        std::to_string(binning));
        return exposureResult < 0 ? exposureResult : writeWord(row, 48, uint32_t(us));
    }
    int32_t writeGain(int32_t, double) override { return 0; }
    int32_t writeRoi(int32_t, const SImageModeParameter*, const Roi&) override { return 0; }
    int32_t writeTriggerOutput(int32_t, int32_t, int32_t) override { return 0; }
    int32_t writeTriggerInput(int32_t, int32_t) override { return 0; }
    int32_t isStreamingMode(bool, bool* on) override
    {
        *on = false;
        return 0;
    }
    int32_t writeTestPattern(int32_t, int32_t) override { return 0; }
};

class FrameFeatures : public FireWireBase
{
protected:
    void SetUp() override
    {
        FireWireBase::SetUp();
        guid = sim->nodeId();
        features = std::make_unique<RecordingModel>(&guid, camera.get());
    }
    void TearDown() override
    {
        features.reset();
        FireWireBase::TearDown();
    }
    // The write requests (12) the camera received: pair count and option.
    std::vector<std::pair<int, int>> writes()
    {
        std::vector<std::pair<int, int>> sent;
        for (const auto& r : sim->camera().frameRequests())
            if (r[0] == 12)
                sent.emplace_back(r[1] / 4, r[3]);
        return sent;
    }
    uint64_t guid = 0;
    std::unique_ptr<RecordingModel> features;
};

TEST_F(FrameFeatures, LoadsLimitsAndRowsOfTheCamera)
{
    ASSERT_EQ(features->loadFromCamera(), 0);
    EXPECT_EQ(features->rowCount(), 4);
    EXPECT_EQ(features->propertyNumbers().size(), SimT27Camera::defaultProperties().size());
    uint32_t value = 0;
    ASSERT_EQ(features->getMinimum(68, &value), 0);
    EXPECT_EQ(value, 16u);
    ASSERT_EQ(features->getMaximum(71, &value), 0);
    EXPECT_EQ(value, 1032u);
    ASSERT_EQ(features->getWritableMask(1, &value), 0);
    EXPECT_EQ(value, 0xFF00u);
    EXPECT_EQ(features->getMinimum(3, &value), -500041);
    ASSERT_EQ(features->readWord(2, 52, &value), 0);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(features->isClassSupported(CFrameFeaturesFireCamV::ClassWriteOptions), 1);
    EXPECT_EQ(features->frameCount(), 4);
    EXPECT_EQ(features->calls, std::vector<std::string>{"init"});
}

TEST_F(FrameFeatures, CameraWithoutRowsRefusesEveryRow)
{
    sim->setRowCount(0);
    ASSERT_EQ(features->loadFromCamera(), 0);
    EXPECT_EQ(features->rowCount(), 0);
    EXPECT_EQ(features->writeRow(0, 0), -500055);
    uint32_t value = 0;
    EXPECT_EQ(features->readWord(0, 52, &value), -500055);
}

TEST_F(FrameFeatures, WordAccessKeepsToTheWritableBits)
{
    ASSERT_EQ(features->loadFromCamera(), 0);
    uint32_t value = 0;
    EXPECT_EQ(features->writeWord(0, 1, 0x1234), -500042); // mask 0xFF00
    EXPECT_EQ(features->writeWord(0, 1, 0x1200), 0);
    EXPECT_EQ(features->writeBits(0, 29, 0x0010, 0x0010), -500044); // mask 0x000C
    EXPECT_EQ(features->writeBits(0, 29, 0x0008, 0x0008), 0);
    EXPECT_EQ(features->readBits(0, 1, 0x0F00, &value), -500044);
    ASSERT_EQ(features->readBits(0, 1, 0xFF00, &value), 0);
    EXPECT_EQ(value, 0x1200u);
    EXPECT_EQ(features->readBinning(0), 2);
    EXPECT_EQ(features->writeWord(0, 3, 0), -500041);
    EXPECT_EQ(features->writeWord(4, 52, 2), -500055);
}

TEST_F(FrameFeatures, OnlyChangedWordsTravelElevenAtATime)
{
    ASSERT_EQ(features->loadFromCamera(), 0);
    ASSERT_EQ(features->writeRow(1, 2), 0);
    EXPECT_TRUE(writes().empty()); // nothing changed, nothing sent

    // Thirteen words, each with its lowest writable bit flipped.
    const std::vector<SimT27Camera::Property> properties = SimT27Camera::defaultProperties();
    auto flipped = [](const SimT27Camera::Property& p) { return p.minimum ^ (p.writable & (~p.writable + 1)); };
    for (size_t i = 0; i < 13; ++i)
        ASSERT_EQ(features->writeWord(1, properties[i].number, flipped(properties[i])), 0) << int(properties[i].number);
    ASSERT_EQ(features->writeRow(1, 2), 0);
    EXPECT_EQ(writes(), (std::vector<std::pair<int, int>>{{11, 1}, {2, 2}}));
    for (size_t i : {size_t(0), size_t(10), size_t(12)})
        EXPECT_EQ(sim->rowWord(1, properties[i].number), flipped(properties[i]));
    ASSERT_EQ(features->writeRow(1, 0), 0);
    EXPECT_EQ(writes().size(), 2u); // the camera has them now
}

TEST_F(FrameFeatures, RefusedWritesRollTheRowBack)
{
    sim->setWriteOptions({0, 1});
    ASSERT_EQ(features->loadFromCamera(), 0);
    ASSERT_EQ(features->writeWord(0, 52, 9), 0);
    EXPECT_EQ(features->writeRow(0, 2), -500056);
    EXPECT_EQ(features->writeRow(0, 3), -500056);
    SimFireWireCamera::FrameRequestAnswer refused;
    refused.result = 1;
    sim->camera().setFrameRequestAnswer(12, refused);
    EXPECT_LT(features->writeRow(0, 0), 0);
    uint32_t value = 0;
    ASSERT_EQ(features->readWord(0, 52, &value), 0);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(sim->rowWord(0, 52), 1u);
}

TEST_F(FrameFeatures, MalformedClassAndOptionListsFail)
{
    sim->setFeatureClasses({0x00, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x10, 0x11, 0x20});
    EXPECT_EQ(features->loadFromCamera(), -500050);
    EXPECT_EQ(features->isClassSupported(CFrameFeaturesFireCamV::ClassMinimum), 0xFFFF);

    sim->setFeatureClasses({0x00, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x11});
    features->resetTables();
    EXPECT_EQ(features->loadFromCamera(), -500050); // no write options

    sim->setFeatureClasses({0x00, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x10, 0x11});
    sim->setWriteOptions({0, 5});
    features->resetTables();
    EXPECT_EQ(features->loadFromCamera(), -500056);
}

TEST_F(FrameFeatures, FrameListWritesActiveFramesAndLiveChanges)
{
    ASSERT_EQ(features->loadFromCamera(), 0);
    const int32_t on[2] = {1, 1};
    ASSERT_EQ(features->setIntFeature(ParameterIdFrameFeaturesActive, on, 0, 2), 0);
    ASSERT_EQ(features->prepareFrames(), 0);
    EXPECT_EQ(features->calls, (std::vector<std::string>{"init", "frame 0", "frame 1"}));
    EXPECT_EQ(sim->rowWord(0, 52), 7u);
    EXPECT_EQ(sim->rowWord(1, 52), 7u);
    EXPECT_EQ(sim->rowWord(2, 52), 1u);

    // A live exposure change goes out with option 2; an unknown id is no live parameter.
    FrameRecord running = features->editedFrame(1);
    FrameRecord edited = running;
    edited.exposureUs = 3000;
    ASSERT_EQ(features->applyChange(&running, &edited, {ParameterIdFrameFeaturesExposureTimeUsec, 1, 1}), 0);
    EXPECT_EQ(features->calls.back(), "exposure 1 3000 binning 0");
    EXPECT_EQ(writes().back(), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(sim->rowWord(1, 48), 3000u);
    features->exposureResult = -500043;
    EXPECT_EQ(features->applyChange(&running, &edited, {ParameterIdFrameFeaturesExposureTimeUsec, 1, 1}), -500043);
    EXPECT_EQ(features->applyChange(&running, &edited, {ParameterIdFrameFeaturesRepetitions, 1, 1}), -500070);
}

TEST_F(FrameFeatures, ReloadKeepsTheFrameList)
{
    ASSERT_EQ(features->loadFromCamera(), 0);
    const int32_t repetitions = 5;
    ASSERT_EQ(features->setIntFeature(ParameterIdFrameFeaturesRepetitions, &repetitions, 2, 1), 0);
    ASSERT_EQ(features->reloadKeepingFrames(), 0);
    EXPECT_EQ(features->editedFrame(2).repetitions, 5);
    EXPECT_EQ(features->rowCount(), 4);
}

} // namespace
