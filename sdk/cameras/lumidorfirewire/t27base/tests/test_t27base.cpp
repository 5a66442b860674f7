/*
 * Exercises the parts of the model that do not need an acquisition, on a model that is never
 * passed through init(). Setters are judged by what the simulated camera recorded, namely its
 * commands, output levels and bitstream, and getters by the values and error codes the model
 * returns. One test calls openDevice() to see earlier settings sent again. The camera files,
 * embedded versions and FPGA loading are checked through the model's ioctl and component calls.
 */
#include "Vexcam.h"
#include "cameras/common/camerafileinfo.h"
#include "t27modelfixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

class T27Shared : public T27ModelFixture
{
protected:
    // Keeps the order and the duplicates of the commands that start with 0x03, so a whole sequence
    // of cooling settings can be compared at once.
    std::vector<std::array<uint8_t, 4>> coolingCommands()
    {
        std::vector<std::array<uint8_t, 4>> sent;
        for (const auto& c : sim->commands())
            if (c[0] == 0x03)
                sent.push_back(c);
        return sent;
    }
};

TEST_F(T27Shared, CoolingLevelsAndTheOffCommand)
{
    for (int32_t value : {1, 10, 0, 20})
        ASSERT_EQ(model->setCooling(value), 0) << value;
    // The third byte falls as cooling rises: 1 gives 0xE5 and 10 gives 0x00. 20 sends the same
    // bytes as 10, and 0 sends a separate off command.
    const std::vector<std::array<uint8_t, 4>> expected{
        {0x03, 0x11, 0xE5, 0x00}, {0x03, 0x11, 0x00, 0x00}, {0x03, 0xAA, 0x55, 0x02}, {0x03, 0x11, 0x00, 0x00}};
    EXPECT_EQ(coolingCommands(), expected);
    int32_t value = 0;
    ASSERT_EQ(model->getIntParameterFromCamera(ParameterIdCameraFeaturesCooling, 0, &value, 0), 0);
    // The value as requested is returned, not the limited level that was sent.
    EXPECT_EQ(value, 20);
}

TEST_F(T27Shared, PinParametersReadBackTheirLevels)
{
    ASSERT_EQ(model->setIntParameterInCamera(ParameterIdCameraFeaturesVentilation, 1), 0);
    ASSERT_EQ(model->setIntParameterInCamera(ParameterIdCameraFeaturesTriggerOutputPin, 1), 0);
    // Each pin takes two bits, 10 for on and 01 for off. Mask 0x33 picks pins 0 and 2, and 0x22
    // means both are on.
    EXPECT_EQ(sim->outputLevels() & 0x33, 0x22);
    int32_t on = -1;
    ASSERT_EQ(model->getIntParameterFromCamera(ParameterIdCameraFeaturesTriggerOutputPin, 0, &on, 0), 0);
    EXPECT_EQ(on, 1);
    sim->setInputLevel(1);
    ASSERT_EQ(model->getIntParameterFromCamera(ParameterIdCameraFeaturesTriggerInputPin, 0, &on, 0), 0);
    // The input is inverted: a high level reads as 0.
    EXPECT_EQ(on, 0);
    // Bit pairs 00 and 11 are neither on nor off, so the read reports an error instead of a level.
    for (uint8_t invalid : {0, 3}) {
        sim->setOutputLevels(invalid);
        EXPECT_EQ(model->getIntParameterFromCamera(ParameterIdCameraFeaturesTriggerOutputPin, 0, &on, 0), -120505);
    }
    EXPECT_EQ(model->getIntParameterFromCamera(ParameterIdCameraFeaturesTriggerInputPin + 1, 0, &on, 0), -120501);
    EXPECT_EQ(model->setIntParameterInCamera(ParameterIdCameraFeaturesTriggerInputPin, 1), -120502);
}

TEST_F(T27Shared, OpenRestoresCoolingVentilationAndTriggerOutput)
{
    ASSERT_EQ(model->setCooling(5), 0);
    ASSERT_EQ(model->setVentilation(true), 0);
    // Sets every pin pair to 11, so that the pairs openDevice() writes stand out from the one it
    // leaves alone.
    sim->setOutputLevels(0x3F);
    ASSERT_EQ(model->openDevice(), 0);
    EXPECT_EQ(coolingCommands().back(), (std::array<uint8_t, 4>{0x03, 0x11, 0x7F, 0x00}));
    EXPECT_EQ(sim->outputLevels(), 0x2D); // pin 0 off, pin 1 as it was, pin 2 on
}

TEST_F(T27Shared, CameraFilesAndEmbeddedVersions)
{
    int32_t count = 0, size = sizeof count;
    ASSERT_EQ(model->ioctl(0x200, nullptr, 0, &count, &size), 0);
    EXPECT_EQ(count, 2);
    for (const auto& [index, name, kind] : {std::tuple<uint32_t, std::string, uint32_t>{0, "t27plus.dll", 1},
                                            {1, "t1394bus_x64.sys", 3}}) {
        Vexcam_SIoctlCameraFileInfo info{};
        info.size = sizeof info;
        info.index = index;
        // The size is passed by pointer, so it is set again before each call.
        size = sizeof info;
        ASSERT_EQ(model->ioctl(0x201, nullptr, 0, &info, &size), 0);
        EXPECT_EQ(info.name, name);
        EXPECT_EQ(info.kind, kind);
    }
    uint8_t version[kFireWireVersionRecordSize] = {};
    EXPECT_EQ(model->getEmbeddedVersionInfo(0, version, sizeof version), 0);
    EXPECT_NE(version[4] | version[5], 0);
    // Component 1 is refused until service mode is enabled; component 0 is readable without it.
    EXPECT_EQ(model->getEmbeddedVersionInfo(1, version, sizeof version), -1001);
    model->parameters()->enableServiceMode();
    EXPECT_EQ(model->getEmbeddedVersionInfo(1, version, sizeof version), 0);
}

TEST_F(T27Shared, FpgaComponentFromTextOrEmbedded)
{
    const std::string text = "FPGA\r\n0110\r\n1xyz0\r\n";
    ASSERT_EQ(model->loadComponent(1, text.data(), text.size()), 0);
    // Only the characters 0 and 1 of the lines after the header count, lowest bit first: 0110 and
    // then 1, 0 set bits 1, 2 and 4, which is 2 + 4 + 16 = 0x16.
    EXPECT_EQ(sim->bitstream(), std::vector<uint8_t>{0x16});
    const std::string firmware = "FIRMWARE and FPGA";
    EXPECT_EQ(model->loadComponent(1, firmware.data(), firmware.size()), -120006);
    EXPECT_EQ(model->loadComponent(2, nullptr, 0), -2008);
    // A null text of length 0 selects the embedded bitstream.
    ASSERT_EQ(model->loadComponent(1, nullptr, 0), 0);
    EXPECT_EQ(sim->bitstream().size(), 234456u);
}

} // namespace
