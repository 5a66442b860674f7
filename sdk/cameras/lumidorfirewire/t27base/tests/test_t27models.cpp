// The two models' image modes, sensor and features, read from a simulated camera.
#include "t27modelfixture.h"

#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"
#include "t27defaultsets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class T27Models : public T27ModelFixture
{
protected:
    // Opens the camera with every scan grid calibrated unless told otherwise, then lists the
    // mode ids a camera of that mode kind offers.
    std::vector<int32_t> modeIds(int32_t modeKind, const uint8_t (&directions)[5] = kAllCalibrated,
                                 int32_t* result = nullptr)
    {
        record.modeKind = modeKind;
        model = std::make_unique<CamClassT27>(0, "Lumidor::T27plus::1207-20-0345", record);
        sim->setScanCalibration(SimT27Camera::scanCalibration(directions));
        EXPECT_EQ(model->openDevice(), 0);
        EXPECT_EQ(model->scanner().setUp(), 0);
        modes.clear();
        int32_t shading = -2;
        const int32_t r = model->readImageModes(modes, shading);
        if (result)
            *result = r;
        else
            EXPECT_EQ(r, 0);
        std::vector<int32_t> ids;
        for (const SImageModeParameter& m : modes)
            ids.push_back(m.id);
        return ids;
    }
    const SImageModeParameter& mode(int32_t id)
    {
        for (const SImageModeParameter& m : modes)
            if (m.id == id)
                return m;
        throw std::runtime_error("mode " + std::to_string(id) + " not listed");
    }
    static constexpr uint8_t kAllCalibrated[5] = {1, 1, 1, 1, 1};
    ImageModeList modes;
};

TEST_F(T27Models, ModeKindSelectsTheModes)
{
    const struct
    {
        int32_t kind;
        std::vector<int32_t> ids;
    } cases[] = {{4, {0, 1, 2, 3, 4, 5}},
                 {2, {0, 1, 2, 3, 4, 5, 6, 8, 10}},
                 {3, {0, 1, 2, 3, 4, 5, 7, 9}},
                 {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    for (const auto& c : cases)
        EXPECT_EQ(modeIds(c.kind), c.ids) << "mode kind " << c.kind;
}

TEST_F(T27Models, UncalibratedScanGridDropsItsModes)
{
    const uint8_t without3x3[5] = {1, 0, 1, 1, 1};
    EXPECT_EQ(modeIds(1, without3x3), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 8, 10}));
}

TEST_F(T27Models, SizesCropsAndAlignmentFromTheActiveArea)
{
    modeIds(1);
    const struct
    {
        int32_t id, width, height, x, y, alignX, alignY, base;
    } cases[] = {
        {0, 1360, 1024, 0, 0, 2, 2, -1},   {2, 1360, 1020, 0, 2, 2, 2, -1},  {5, 1280, 720, 40, 152, 2, 2, -1},
        {7, 2040, 1530, 0, 3, 3, 3, 1},    {8, 2720, 2040, 0, 4, 4, 4, 1},   {10, 4080, 3060, 0, 6, 6, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.id));
        const SImageModeParameter& m = mode(c.id);
        EXPECT_EQ(m.resultWidth.value, c.width);
        EXPECT_EQ(m.resultHeight.value, c.height);
        EXPECT_EQ(m.roiOffsetX, c.x);
        EXPECT_EQ(m.roiOffsetY, c.y);
        EXPECT_EQ(m.baseModeId.value, c.base);
        const SImageModeParameterT27* t27 = T27base::t27Mode(&m);
        ASSERT_NE(t27, nullptr);
        EXPECT_EQ(t27->alignX, c.alignX);
        EXPECT_EQ(t27->alignY, c.alignY);
        EXPECT_EQ(t27->compressed, t27->transferBits == 8);
    }
    EXPECT_EQ(mode(0).colourArrangement[0], 5);
    EXPECT_EQ(mode(0).bitsPerPixel.value, 14);
    EXPECT_EQ(mode(6).colourArrangement[0], 60);
    EXPECT_EQ(mode(6).scanImages.value, 4);
}

TEST_F(T27Models, RefusedModeListsKeepTheModesBefore)
{
    int32_t result = 0;
    EXPECT_TRUE(modeIds(5, kAllCalibrated, &result).empty());
    EXPECT_EQ(result, -500077); // mode kind 5 allows not even the shading mode

    // A row with 12 transfer bits ends the list; the rows before it stay.
    record.modeKind = 1;
    T27ModeEntry rows[3] = {kT27ModeTable[0], kT27ModeTable[1], kT27ModeTable[2]};
    rows[2].bits = 12;
    const T27ModelDescription broken{rows, 3, "Sony ICX285AQ", 4, 30.0, 60000000, "", 0};
    T27base camera(0, "Lumidor::T27plus::1207-20-0345", record, broken);
    ASSERT_EQ(camera.openDevice(), 0);
    ImageModeList list;
    int32_t shading = -2;
    EXPECT_EQ(camera.readImageModes(list, shading), -500071);
    EXPECT_EQ(list.size(), 2u);

    T27base::ClassRecord loader = record;
    loader.loaderMode = 1;
    CamClassT27 inLoader(0, "Lumidor::T27plus::1207-20-0345", loader);
    EXPECT_EQ(inLoader.readImageModes(list, shading), -500076);
    T27base::ClassRecord none = record;
    none.guid = 0;
    CamClassT27 noDevice(0, "Lumidor::T27plus::1207-20-0345", none);
    EXPECT_EQ(noDevice.readImageModes(list, shading), -500013);
    EXPECT_EQ(noDevice.closeDevice(), -500013);
}

TEST_F(T27Models, SensorAndFeaturesOfBothModels)
{
    T27base::ClassRecord mono = record;
    mono.featureFlag = 0;
    CamClassR27 r27(0, "Lumidor::Keldacool::1207-20-0345", mono);
    const struct
    {
        T27base* camera;
        const char* sensorName;
        int32_t channels;
        bool cooling;
        double maxGain;
        int64_t maxExposure;
    } cases[] = {{model.get(), "Sony ICX285AQ", 4, true, 30.0, 60000000},
                 {&r27, "Sony ICX285AL", 1, false, 60.0, 120000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensorName);
        ASSERT_EQ(c.camera->openDevice(), 0);
        SensorData sensor{};
        ASSERT_EQ(c.camera->readSensorData(sensor), 0);
        EXPECT_EQ(sensor.width, 1392);
        EXPECT_EQ(sensor.height, 1040);
        EXPECT_DOUBLE_EQ(sensor.pixelSizeX, 6.45);
        EXPECT_DOUBLE_EQ(sensor.pixelSizeY, 6.45);
        EXPECT_EQ(sensor.bits, 14);
        ASSERT_EQ(sensor.frequencyCount, 2);
        EXPECT_EQ(sensor.frequencies[0], 12288000);
        EXPECT_EQ(sensor.frequencies[1], 24576000);
        EXPECT_STREQ(sensor.name, c.sensorName);
        EXPECT_EQ(sensor.colorChannels, c.channels);
        EXPECT_EQ(c.camera->getShadingImageModeIndex(), 1);
        EXPECT_EQ(c.camera->getMaxGain(), c.maxGain);
        EXPECT_EQ(c.camera->getMaxExposureTimeUs(), c.maxExposure);

        CameraPropertyRecord features;
        ASSERT_EQ(c.camera->readCameraProperties(features, 0), 0);
        EXPECT_EQ(features.triggerInputModeCount, 6);
        EXPECT_EQ(features.triggerOutputs[2].count, 4);
        EXPECT_EQ(features.hasCooling, c.cooling);
        EXPECT_EQ(features.hasVentilation, c.cooling);
        EXPECT_TRUE(features.blackShadingSupported && features.whiteShadingSupported);
        EXPECT_DOUBLE_EQ(features.baseGain.value, 1.0);
        EXPECT_DOUBLE_EQ(features.defaultColourBalance[0].value, 1.468);
        EXPECT_DOUBLE_EQ(features.defaultColourBalance[1].value, 1.0);
        EXPECT_DOUBLE_EQ(features.defaultColourBalance[2].value, 2.041);
        const char* text = nullptr;
        int32_t length = 0;
        ASSERT_EQ(c.camera->getDefaultParameterSet(&text, &length), 0);
        EXPECT_EQ(int32_t(std::strlen(text)), length);
        EXPECT_GT(length, 1000);
    }
}

TEST_F(T27Models, RoiAlignmentOfListedModesAndCloseLeavesTheCamera)
{
    ASSERT_EQ(model->openDevice(), 0);
    ASSERT_EQ(model->initSensor(), 0);
    ASSERT_EQ(model->scanner().setUp(), 0);
    ASSERT_EQ(model->initImageModes(nullptr, &model->scanner()), 0);
    int32_t x = 0, y = 0;
    ASSERT_EQ(model->getRoiAlignment(8, &x, &y), 0);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(model->getRoiAlignment(8, nullptr, &y), -120503);
    EXPECT_EQ(model->getRoiAlignment(11, &x, &y), -120504);

    ASSERT_EQ(model->scanner().enable(1), 0);
    ASSERT_EQ(model->closeDevice(), 0);
    EXPECT_FALSE(model->connected());
    EXPECT_FALSE(model->scanner().enabled());
    EXPECT_TRUE(model->imageModes().empty());
    EXPECT_EQ(model->getRoiAlignment(8, &x, &y), -120504);
}

// The embedded default sets parse as block lists: as many blocks as their count line says.
TEST(T27DefaultSets, ParseWithTheirCountOfBlocks)
{
    for (const char* set : {kT27DefaultSet, kR27DefaultSet}) {
        const std::string text(set);
        const size_t count = text.find("ProzessPrm : ");
        ASSERT_NE(count, std::string::npos);
        const int blocks = std::stoi(text.substr(count + 13));
        ProzessPrmListe2 list;
        ASSERT_EQ(list.LeseText(int32_t(text.size()), text.c_str()), 0);
        ProzessPrm block;
        EXPECT_EQ(list.HoleNachIndex(blocks - 1, &block), 0);
        EXPECT_EQ(list.HoleNachIndex(blocks, &block), 1);
    }
}

} // namespace
