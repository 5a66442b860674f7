#include "paramtreefixture.h"
#include "xmlparamtree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace paramtest;

struct Row
{
    const char* group;
    const char* name;
};

// Every row the options window reaches, by its group. A lookup finds the first row of the group
// whose Name contains the name, so each must land on its own row.
const Row kRows[] = {
    {"Sensor", "Ocular View"}, {"Sensor", "Gamma"}, {"Sensor", "Saturation"}, {"Sensor", "Contrast"},
    {"Sensor", "Black Point"}, {"Sensor", "ExposureMode"}, {"Sensor", "Intensity"}, {"Sensor", "Exp. time"},
    {"Sensor", "Gain"}, {"Sensor", "MaxAutoGain"}, {"Sensor", "MaxAutoExposure"}, {"Sensor", "MaxBrightness"}, {"Sensor", "ExposureAlgo"},
    {"Sensor", "Automatic Setup"}, {"Sensor", "One Shot Exp. time"}, {"WhiteBalance", "Space"}, {"WhiteBalance", "CBRed"}, {"WhiteBalance", "CBGreen"},
    {"WhiteBalance", "CBBlue"}, {"Sensor", "Sharpness"}, {"Sensor", "Black Pipette"}, {"WhiteBalance", "KeepBrightness"}, {"Sensor", "Enable"},
    {"Sensor", "Weight"}, {"Sensor", "HdrGamma"}, {"Sensor", "FieldSize"}, {"WhiteBalance", "Once White balance"},
    {"WhiteBalance", "BalanceMode"}, {"WhiteBalance", "BalanceRed"}, {"WhiteBalance", "BalanceGreen"},
    {"WhiteBalance", "BalanceBlue"}, {"Sensor/Trigger", "OutputModeT1"}, {"Trigger", "OutputModeT2"},
    {"Sensor/Trigger", "OutputModeT3"}, {"Device", "Debug"}, {"Device", "Logging"}, {"Device", "Camera"},
    {"Device", "ActiveGUID"}, {"Device", "MicronsPerPixel"}, {"Device", "NativeSensorSize"},
    {"Device", "Fast capture"}, {"Device", "Minimize gain"}, {"Format", "Gray Mode"}, {"Format", "Live"},
    {"Format", "Capture shot"}, {"Format", "Roi"}, {"Shading", "WhiteMode"}, {"Shading", "BlackMode"},
    {"Shading", "White shading"}, {"Shading", "Black shading"}, {"Shading", "SaveWhite"},
    {"Shading", "LoadWhite"}, {"Shading", "SaveBlack"}, {"Shading", "LoadBlack"}, {"Shading", "ActivWhite"},
    {"Shading", "ActivBlack"}, {"NoiseFilter", "CtrlMode"}, {"NoiseFilter", "Level"}, {"NoiseFilter", "Quality"},
};

class OptionFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.make());
        ASSERT_TRUE(tree.Create(PTREES_NOTIFY | WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 400}, &owner, kTreeId));
    }
    bool read(const char* file)
    {
        tree.SetFileName(file);
        return tree.ReadFile();
    }
    std::string captionOf(const char* group, const char* name)
    {
        CParamItem* item = tree.ItemOf(group, name);
        return item ? std::string(item->Caption()) : std::string("(none)");
    }
    Owner owner;
    CXmlParamTree tree;
};

TEST_F(OptionFile, DefaultFileHoldsEveryRowOnceAndNoTriggerInput)
{
    ASSERT_TRUE(read(DEFAULT_OPTIONS));
    for (const Row& row : kRows)
        EXPECT_EQ(captionOf(row.group, row.name), row.name) << row.group << "/" << row.name;
    EXPECT_EQ(tree.FindElement("Sensor/Trigger", "InputMode"), nullptr);
    EXPECT_EQ(captionOf("TabSection", "Tab0"), "Tab0");
    EXPECT_EQ(tree.IntValueOf("Device", "Debug"), 0);
    EXPECT_EQ(std::string(tree.IndexOf("Shading", "BlackMode")), "None,BlackShort,BlackLong");
    EXPECT_EQ(std::string(tree.IndexOf("Shading", "WhiteMode")), "None,Activate");
    // Every group lies on a tab.
    std::string filters;
    for (const char* tab : {"Tab0", "Tab1", "Tab2"})
        filters += std::string(tree.TypeOf("TabSection", tab)) + ",";
    EXPECT_EQ(filters, "Sensor,Device,WhiteBalance,NoiseFilter,Format,Shading,");
}

TEST_F(OptionFile, TriggerCameraFileHasItsInputRow)
{
    ASSERT_TRUE(read(TRIGGER_OPTIONS));
    EXPECT_EQ(captionOf("Sensor/Trigger", "InputMode"), "InputMode");
    EXPECT_EQ(tree.IntValueOf("Trigger", "InputMode"), 3);
    EXPECT_EQ(tree.IntValueOf("Trigger", "OutputModeT1"), 1);
    EXPECT_EQ(captionOf("Sensor", "Gain"), "Gain");
}

} // namespace
