/*
 * Exercises the plugin through its create call, and the tool's panel through stored settings and
 * program signals. The fixture drops the tool that the base set-up makes, so a test starts without
 * one and builds what it needs, either through the plugin or directly. Changes to the language,
 * the profile or the stored mode are then checked through translated texts, the panel's state and
 * the settings read back.
 */
#include "zstacktoolenv.h"

#include "guitestenv.h"
#include "mvfocusmerge.h"
#include "mvguizstacking.h"
#include "testmainwindow.h"

#include <mvtoolbase.h>
#include <rkappsettings.h>
#include <rksignalcenter.h>

#include <QCoreApplication>
#include <QRadioButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using zstacktest::ZStackToolTest;

void setFastMode(bool fast)
{
    // Each beginGroup is matched by an endGroup, so the group does not stay open for later calls
    // that use ungrouped keys such as GEN_Language.
    RkAppSettings::beginGroup(QStringLiteral("Z-Stacking"));
    RkAppSettings::setValue(QStringLiteral("FastMode"), fast);
    RkAppSettings::endGroup();
}

bool storedFastMode()
{
    RkAppSettings::beginGroup(QStringLiteral("Z-Stacking"));
    // A missing key reads as fast, so a result of true proves a write only if false was stored
    // before.
    const bool fast = RkAppSettings::value(QStringLiteral("FastMode"), true).toBool();
    RkAppSettings::endGroup();
    return fast;
}

class FocusMergePlugin : public ZStackToolTest
{
protected:
    void SetUp() override
    {
        ZStackToolTest::SetUp();
        // Without this the base fixture's tool would still exist, and the check that no
        // "Z-Stacking" tool is registered could not hold.
        tool.reset();
    }
    void TearDown() override
    {
        // Deleting null does nothing, which covers the tests where the plugin made no manipulator.
        delete plugin.manipulator();
        ZStackToolTest::TearDown();
    }
    MvFocusMerge plugin;
};

TEST_F(FocusMergePlugin, KeyIsExactAndLoadOrderIs110)
{
    EXPECT_EQ(plugin.keys(), QStringList{QStringLiteral("Live edf")});
    EXPECT_EQ(plugin.loadOrder(), 110);
    // The key differs only in the case of one letter. The refusal must leave nothing behind,
    // neither a manipulator nor a registered tool.
    EXPECT_FALSE(plugin.create(QStringLiteral("live edf"), &workspacetest::mainWindow(), &undoStack));
    EXPECT_EQ(plugin.manipulator(), nullptr);
    EXPECT_EQ(MvToolBase::getTool(QStringLiteral("Z-Stacking")), nullptr);
}

TEST_F(FocusMergePlugin, EnglishNamesTheToolAndTheModes)
{
    guitest::setSetting(QStringLiteral("GEN_Language"), QStringLiteral("English"));
    ASSERT_TRUE(plugin.create(QStringLiteral("Live edf"), &workspacetest::mainWindow(), &undoStack));
    MvToolBase* entry = MvToolBase::getTool(QStringLiteral("Z-Stacking"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getToolName(), QStringLiteral("Z-Stacking / EDF"));
    EXPECT_EQ(plugin.currentLanguage(), QStringLiteral("English"));
    // The expected text differs from the source text "Precise", so it can only come from an
    // installed translation and not from the fallback.
    EXPECT_EQ(QCoreApplication::translate("MvGuiZStackingUi", "Precise"), QStringLiteral("Precise (parallax correction)"));
    EXPECT_EQ(QCoreApplication::translate("MvGsManipZVideoRect", "Low memory"), QStringLiteral("Warning: low memory"));
}

TEST_F(FocusMergePlugin, LanguageSettingInstallsAtOnceAndFindsEnglishAgain)
{
    guitest::setSetting(QStringLiteral("GEN_Language"), QStringLiteral("English"));
    ASSERT_TRUE(plugin.create(QStringLiteral("Live edf"), &workspacetest::mainWindow(), &undoStack));
    RkAppSettings::setValue(QStringLiteral("GEN_Language"), QStringLiteral("German"));
    EXPECT_EQ(plugin.currentLanguage(), QStringLiteral("German"));
    // The longer English wording has to be gone as soon as the setting changes.
    EXPECT_EQ(QCoreApplication::translate("MvGuiZStackingUi", "Precise"), QStringLiteral("Precise"));
    // The lower-case spelling still leads to the same language, and the reported name keeps its
    // capital.
    RkAppSettings::setValue(QStringLiteral("GEN_Language"), QStringLiteral("german"));
    EXPECT_EQ(plugin.currentLanguage(), QStringLiteral("German"));
    // No file for the language: nothing installed, and English loads again afterwards.
    RkAppSettings::setValue(QStringLiteral("GEN_Language"), QStringLiteral("Klingon"));
    EXPECT_TRUE(plugin.currentLanguage().isEmpty());
    RkAppSettings::setValue(QStringLiteral("GEN_Language"), QStringLiteral("English"));
    EXPECT_EQ(plugin.currentLanguage(), QStringLiteral("English"));
    EXPECT_EQ(QCoreApplication::translate("MvGuiZStackingUi", "Precise"), QStringLiteral("Precise (parallax correction)"));
}

TEST_F(FocusMergePlugin, FastModeFollowsTheProfileAndIsStored)
{
    setFastMode(false);
    tool.reset(new MvGsManipZVideoRect(&workspacetest::mainWindow(), &undoStack));
    EXPECT_TRUE(tool->panel()->ui().theRBPrecise->isChecked());
    // The panel now disagrees with the stored false, so Precise can only come back if the profile
    // signal makes the tool read the setting again.
    tool->panel()->setFast(true);
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_TRUE(tool->panel()->ui().theRBPrecise->isChecked());

    // False is still stored at this point, so reading true afterwards proves that the signal wrote
    // the panel's state. The closing signal is then tested the other way round.
    tool->panel()->setFast(true);
    emit RkAppSettings::getInstance()->signalProfileAboutToChange();
    EXPECT_TRUE(storedFastMode());
    tool->panel()->setFast(false);
    RkSignalCenter::getInstance()->emitSignalAppAboutToClose();
    EXPECT_FALSE(storedFastMode());
}

TEST_F(FocusMergePlugin, ScalingFactorEnlargesThePanel)
{
    // The factor is set before the tool is built, because the panel's size is checked straight
    // after construction.
    guitest::setSetting(QStringLiteral("ScalingFactor"), 150);
    tool.reset(new MvGsManipZVideoRect(&workspacetest::mainWindow(), &undoStack));
    EXPECT_EQ(tool->panel()->minimumSize(), QSize(225, 0));
    EXPECT_EQ(tool->panel()->maximumSize(), QSize(225, 142));
}

} // namespace
