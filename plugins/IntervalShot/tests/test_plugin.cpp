/*
 * Checks the plug-in object on its own, then its loadable module, then a bare control row. Each
 * test starts from the scene fixture and a fresh profile. The first two ask for the same key list,
 * once from an object built in the test and once through QPluginLoader, so trouble with the
 * module's packaging shows up in the second. The third builds a play control without a player, so
 * it reads what the constructor alone has set.
 */
#include "guitestenv.h"
#include "intervalshottestenv.h"
#include "mvintervalshot.h"
#include "mvtimelapsemainplayer.h"
#include "mvtimelapseplaycontrol.h"
#include "rkappstatus.h"
#include "testmainwindow.h"

#include <gtest/gtest.h>

#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPluginLoader>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>

#include <memory>

namespace {

using namespace intervalshottest;

// Sits at namespace scope because the log callback in IdentityAndCreate captures nothing and can
// reach no local list.
QStringList theLog;

class PluginTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        guitest::freshProfile();
    }
};

TEST_F(PluginTest, IdentityAndCreate)
{
    MvIntervalShot plugin;
    EXPECT_EQ(plugin.keys(), QStringList{QStringLiteral("TimeLapse Playout")});
    EXPECT_EQ(plugin.loadOrder(), 210);
    // A cast to the interface must give the address of that base part, which can differ from the
    // object's own; the class name must give the object itself.
    EXPECT_EQ(plugin.qt_metacast("RkPluginInterface"), static_cast<RkPluginInterface*>(&plugin));
    EXPECT_EQ(plugin.qt_metacast("com.Quenzaro.plugin.ManipulatorPluginInterface/1.0"),
              static_cast<RkPluginInterface*>(&plugin));
    EXPECT_EQ(plugin.qt_metacast("MvIntervalShot"), &plugin);

    EXPECT_FALSE(plugin.create(QStringLiteral("Other"), &window(), nullptr));
    EXPECT_FALSE(plugin.mainPlayer());

    theLog.clear();
    // exchange hands back the callback in force, which is stored again right after create so that
    // later statuses do not land in theLog.
    const RkAppStatus::LogCallback previous =
        RkAppStatus::theLogCB.exchange([](RkAppStatus status) { theLog << status.getMessage(); });
    EXPECT_TRUE(plugin.create(QStringLiteral("TimeLapse Playout"), &window(), nullptr));
    RkAppStatus::theLogCB.store(previous);
    ASSERT_TRUE(plugin.mainPlayer());
    EXPECT_TRUE(theLog.contains(QStringLiteral("Time lapse plugin loaded")));
    EXPECT_TRUE(plugin.mainPlayer()->nameFilters().contains(QStringLiteral("*.png")));
    delete plugin.mainPlayer();
}

TEST_F(PluginTest, ModuleLoadsWithItsKey)
{
    QPluginLoader loader(QStringLiteral(INTERVALSHOT_MODULE));
    QObject* instance = loader.instance();
    ASSERT_TRUE(instance) << loader.errorString().toStdString();
    auto* plugin = qobject_cast<RkPluginInterface*>(instance);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->keys(), QStringList{QStringLiteral("TimeLapse Playout")});
}

TEST_F(PluginTest, NewPlayControlHasTheRowInOrder)
{
    MvTimeLapsePlayControl control;
    QHBoxLayout* row = control.theRow;
    // Has to hold before the loop starts: itemAt returns null past the end, and the loop
    // dereferences what it gets.
    ASSERT_EQ(row->count(), 9);
    // The width for slot k stands at index k + 1, with -1 for a slot that holds a widget. The
    // cursor starts at 1 and takes 6 for slot 0, skips three entries to 13 for slot 4, then takes
    // 16 for slot 6 and 8 for slot 8.
    const int spacers[] = {0, 6, -1, -1, -1, 13, -1, 16, -1, 8};
    const QWidget* widgets[] = {nullptr, control.theRewindButton, control.thePlayButton, control.theForwardButton,
                                nullptr, control.theSlider, nullptr, control.theTimeLabel, nullptr};
    int spacer = 1;
    for (int k = 0; k < 9; ++k) {
        QLayoutItem* item = row->itemAt(k);
        if (widgets[k]) {
            EXPECT_EQ(item->widget(), widgets[k]) << k;
            continue;
        }
        while (spacers[spacer] < 0)
            ++spacer;
        ASSERT_TRUE(item->spacerItem()) << k;
        EXPECT_EQ(item->spacerItem()->sizeHint(), QSize(spacers[spacer++], 8)) << k;
        EXPECT_EQ(item->spacerItem()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
    for (QPushButton* button : {control.theRewindButton, control.thePlayButton, control.theForwardButton})
        EXPECT_TRUE(button->icon().isNull());
    EXPECT_TRUE(control.theTimeLabel->text().isEmpty());
    const QSlider defaults;
    EXPECT_EQ(control.theSlider->minimum(), defaults.minimum());
    EXPECT_EQ(control.theSlider->maximum(), defaults.maximum());
    EXPECT_EQ(control.thePanel->findChildren<QPushButton*>(QStringLiteral("PlayoutButton")).size(), 3);
    EXPECT_EQ(control.theSlider->objectName(), QStringLiteral("PlayoutSlider"));
    EXPECT_EQ(control.theTimeLabel->objectName(), QStringLiteral("playoutTimeLabel"));
    EXPECT_EQ(control.thePanel->minimumWidth(), 350);
    EXPECT_EQ(control.thePanel->maximumWidth(), 350);
    const QImage background = control.thePanel->palette().brush(QPalette::Window).texture().toImage();
    // QImage equality also compares formats, so the resource is converted to the one the palette
    // texture came back in.
    EXPECT_EQ(background, QImage(QStringLiteral(":/morvaleresources/video_playout.png")).convertToFormat(background.format()));
    // Two null images compare equal, so without this a missing resource would pass the comparison
    // above.
    EXPECT_FALSE(background.isNull());
}

} // namespace
