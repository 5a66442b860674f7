#include "defaultsettext.h"
#include "usbabsmodeltable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct ModelCase
{
    const char* name;
    const char* code;
    int32_t deviceNumber;
    double pitch;
    int32_t width;
    int32_t height;
    int32_t clock;
    int32_t exposureCap;
    int32_t modes;
    const char* firmware;
    const char* module;
};

const ModelCase kModels[] = {
    {"Brisklane5", "W52USB", 0xC008, 3.4, 2580, 1944, 24000000, 10000000, 10, "W52USB*.afwp", "Brisklane5.dll"},
    {"Brisklane3", "K44USB", 0xC009, 3.45, 2080, 1542, 24000000, 10000000, 8, "K44USB*.afwp", "Brisklane3.dll"},
    {"J4W USB", "J4WUSB", 0x4000, 3.2, 2048, 1536, 36000000, 2000000, 6, "J4W*.afwp", "J4W.dll"},
};

TEST(UsbAbsModelTableTest, ModelsInRegistrationOrder)
{
    ASSERT_EQ(kUsbAbsModelCount, 3);
    for (int32_t i = 0; i < kUsbAbsModelCount; ++i) {
        const ModelCase& c = kModels[i];
        const UsbAbsModelRecord& m = kUsbAbsModels[i];
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(m.modelName, c.name);
        EXPECT_STREQ(m.modelCode, c.code);
        EXPECT_EQ(m.deviceNumber, c.deviceNumber);
        EXPECT_EQ(m.pixelPitchX, c.pitch);
        EXPECT_EQ(m.pixelPitchY, c.pitch);
        EXPECT_EQ(m.sensorWidth, c.width);
        EXPECT_EQ(m.sensorHeight, c.height);
        EXPECT_EQ(m.sensorClock, c.clock);
        EXPECT_EQ(m.exposureCapUs, c.exposureCap);
        EXPECT_EQ(m.modeCount, c.modes);
        EXPECT_STREQ(m.firmwarePattern, c.firmware);
        EXPECT_STREQ(m.moduleFileName, c.module);
        EXPECT_EQ(m.modeWord, 1);
        EXPECT_EQ(m.colourChannels, 4);
        EXPECT_TRUE(m.featureWord == 0 || m.featureWord == 256);
    }
}

TEST(UsbAbsModelTableTest, EveryModelHasOneFlaggedRowAndValidResolutionIndices)
{
    for (const UsbAbsModelRecord& m : kUsbAbsModels) {
        SCOPED_TRACE(m.modelName);
        int flagged = 0;
        for (int32_t i = 0; i < m.modeCount; ++i) {
            const UsbAbsModeEntry& e = m.modes[i];
            flagged += e.flag;
            EXPECT_GE(e.resolutionIndex, 0) << e.name;
            EXPECT_LT(e.resolutionIndex, m.resolutionCount) << e.name;
            EXPECT_TRUE(e.acquisitionMode == 1 || e.acquisitionMode == 2) << e.name;
            EXPECT_EQ(e.lastValue, 0) << e.name;
            // The name tells the size and whether the row is live or a shot.
            const std::string name = e.name;
            EXPECT_EQ(name.rfind(std::to_string(e.width) + " x " + std::to_string(e.height) + " - ", 0), 0u) << name;
            EXPECT_NE(name.find(e.acquisitionMode == 1 ? "live" : "shot"), std::string::npos) << name;
        }
        EXPECT_EQ(flagged, 1);
    }
}

TEST(UsbAbsModelTableTest, SelectedRowsAsDocumented)
{
    using Quad = std::array<int32_t, 4>;
    auto quad = [](const int32_t (&v)[4]) { return Quad{v[0], v[1], v[2], v[3]}; };

    const UsbAbsModeEntry& ni = kUsbAbsModels[0].modes[6];
    EXPECT_STREQ(ni.name, "1280 x 960 - live (NI)");
    EXPECT_EQ(quad(ni.pixelRatio), (Quad{2, 2, 2, 1}));
    EXPECT_EQ((std::array<int32_t, 6>{ni.builderValues[0], ni.builderValues[1], ni.builderValues[2],
                                      ni.builderValues[3], ni.builderValues[4], ni.builderValues[5]}),
              (std::array<int32_t, 6>{2, 1, 2, 1, 4, 0}));
    EXPECT_EQ(quad(ni.colourArrangement), (Quad{21, 23, 21, 23}));

    const UsbAbsModeEntry& shading = kUsbAbsModels[0].modes[9];
    EXPECT_STREQ(shading.name, "2580 x 1944 - shot");
    EXPECT_EQ(shading.flag, 1);
    EXPECT_EQ(shading.resolutionIndex, 1);

    const UsbAbsModeEntry& small = kUsbAbsModels[1].modes[7];
    EXPECT_STREQ(small.name, "640 x 480 - shot");
    EXPECT_EQ(quad(small.pixelRatio), (Quad{3, 3, 3, 2}));
    EXPECT_EQ(quad(small.colourArrangement), (Quad{8, 10, 8, 10}));

    const UsbAbsModeEntry& j4w = kUsbAbsModels[2].modes[0];
    EXPECT_EQ(quad(j4w.colourArrangement), (Quad{1, 3, 1, 2}));
    EXPECT_EQ(quad(kUsbAbsModels[2].modes[4].pixelRatio), (Quad{3, 3, 1, 1}));
}

TEST(UsbAbsModelTableTest, DefaultSetsAreValidParameterLists)
{
    for (const UsbAbsModelRecord& m : kUsbAbsModels)
        expectValidDefaultSet(m.defaultParameterSet, m.defaultParameterSetLength, m.modelName);
    EXPECT_NE(kUsbAbsModels[0].defaultParameterSet, kUsbAbsModels[1].defaultParameterSet);
    EXPECT_NE(kUsbAbsModels[1].defaultParameterSet, kUsbAbsModels[2].defaultParameterSet);
}

} // namespace

namespace {

// The camera class refuses a mode whose sensor size misses its readout granularity.
TEST(UsbAbsModelTableTest, EveryModeMeetsTheGranularityOfItsReadoutMode)
{
    for (const UsbAbsModelRecord& m : kUsbAbsModels) {
        SCOPED_TRACE(m.modelName);
        ASSERT_NE(m.readoutModes, nullptr);
        for (int32_t i = 0; i < m.modeCount; ++i) {
            const UsbAbsModeEntry& e = m.modes[i];
            const UsbAbsReadoutMode& r = m.readoutModes[e.resolutionIndex];
            EXPECT_EQ(e.width * e.pixelRatio[0] % r.granularity[0], 0) << e.name;
            EXPECT_EQ(e.height * e.pixelRatio[1] % r.granularity[1], 0) << e.name;
        }
        EXPECT_LE(m.gainMin, 1.0);
        EXPECT_GT(m.gainMax, m.gainMin);
        EXPECT_GT(m.defaultExposureUs, 0);
        EXPECT_EQ(m.extraExposure.count, 0);
        EXPECT_EQ(m.modelProperty, 0u);
    }
}

} // namespace
