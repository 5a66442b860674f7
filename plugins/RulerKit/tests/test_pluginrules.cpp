#include "mvgsmanipdistance.h"
#include "mvguimeasurementtool.h"
#include "mvmeasurementtoolplugin.h"
#include "mvtoolbase.h"
#include "rulerkittestenv.h"
#include "testmainwindow.h"

#include "mvdevicesetmanager.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QSignalSpy>

namespace {

// One plug-in per test program: its tools register the measurement types.
struct PluginWorld {
    TestMainWindow* window;
    MvMeasurementToolPlugin* plugin;
};

PluginWorld& world()
{
    static PluginWorld theWorld = [] {
        auto* window = new TestMainWindow();
        auto* plugin = new MvMeasurementToolPlugin();
        plugin->create(QStringLiteral("Measurement"), window, &scenetest::undoStack());
        return PluginWorld{window, plugin};
    }();
    return theWorld;
}

class PluginRules : public rulerkittest::PanelTest
{
protected:
    void SetUp() override
    {
        rulerkittest::PanelTest::SetUp();
        installImage(QSize(640, 480), Qt::gray);
        plugin = world().plugin;
        tool = plugin->tool();
        ASSERT_NE(tool, nullptr);
    }

    static void loadMedium(int type, const QVariant& umPerPixel, int fileFormat = 0)
    {
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamMediaType, type);
        info.setParameter(RkMediaInfo::ParamFileFormat, fileFormat);
        if (umPerPixel.isValid())
            info.setParameter(RkMediaInfo::ParamUmPerPix, umPerPixel);
        RkKernelData::getInstance()->setMediaInfo(info);
        emit RkSignalCenter::getInstance()->signalMediaLoaded();
    }

    MvMeasurementToolPlugin* plugin = nullptr;
    MvToolBase* tool = nullptr;
};

struct MediaCase {
    const char* name;
    int type;
    QVariant umPerPixel;
    int fileFormat;
    bool enabled;
};

std::ostream& operator<<(std::ostream& os, const MediaCase& c) { return os << c.name; }

class PluginMedia : public PluginRules, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(PluginMedia, MediumDecidesEnabling)
{
    const MediaCase& c = GetParam();
    loadMedium(c.type, c.umPerPixel, c.fileFormat);
    EXPECT_EQ(tool->isEnabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Plugin, PluginMedia,
    ::testing::Values(MediaCase{"UncalibratedStill", 0, QVariant(), 0, false},
                      MediaCase{"CalibratedStill", 0, QSizeF(1, 1), 0, true},
                      MediaCase{"LiveStreamWithoutCalibration", 51, QVariant(), 0, true},
                      MediaCase{"VideoFile", 50, QSizeF(1, 1), 50, false},
                      MediaCase{"TimeSequence", 33, QSizeF(1, 1), 0, false},
                      MediaCase{"NoMedium", 100, QSizeF(1, 1), 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginRules, CreateBuildsDisabledToolWithManipulatorsInOrder)
{
    EXPECT_NE(plugin->panel(), nullptr);
    ASSERT_EQ(plugin->manipulators().size(), 2);
    EXPECT_EQ(plugin->manipulators().first()->getObjectType(), 66653);
    EXPECT_EQ(plugin->manipulators().last()->getObjectType(), 66651);
}

TEST_F(PluginRules, RecordingDeactivatesAndReenableRestores)
{
    loadMedium(0, QSizeF(1, 1));
    tool->slotActivate(true);
    ASSERT_TRUE(tool->isActive());
    emit MvDeviceSetManager::getInstance()->signalCameraStatePermanentlyChanged(2);
    EXPECT_FALSE(tool->isActive());
    EXPECT_FALSE(tool->isEnabled());
    loadMedium(0, QSizeF(1, 1));
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(tool->isActive());
}

TEST_F(PluginRules, OtherDeviceFlagsChangeNothing)
{
    loadMedium(0, QVariant());
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(0x200);
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_FALSE(tool->signalsBlocked());
}

TEST_F(PluginRules, DisablingPanelEndsMeasurementOverride)
{
    loadMedium(0, QSizeF(1, 1));
    editor->setManipulator(manipulator);
    editor->setOverrideManipulator(plugin->manipulators().first());
    ASSERT_EQ(editor->getOverrideManipulator(), plugin->manipulators().first());
    plugin->panel()->setEnabled(false);
    EXPECT_NE(editor->getOverrideManipulator(), plugin->manipulators().first());
    plugin->panel()->setEnabled(true);
}

} // namespace
