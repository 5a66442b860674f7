/*
 * Checks the plug-in object and its loadable module, then the rules that enable, activate and end
 * the annotation tool. The rule tests share the AnnotationTest fixture, which supplies tool,
 * panel, editor and the manipulators arrows and texts. They act as the application would, by
 * loading a medium, emitting signals of shared singletons or toggling panel buttons, and then read
 * the tool's state and the editor's override manipulator. Enabled and active are separate states:
 * a video clears both, a buddy image clears the first and leaves the second. Activation lost to a
 * medium or a recording comes back with the next suitable one.
 */
#include "markupkittestenv.h"
#include "mvgsarrow.h"
#include "mvgsmaniparrow.h"
#include "mvgsmaniptext.h"
#include "mvguiannotationtool.h"
#include "mvmarkupkit.h"
#include "mvtoolbase.h"

#include "mvdevicesetmanager.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkkernelimage.h"
#include "rkkerneldata.h"
#include "rkplugininterface.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QPluginLoader>
#include <QToolButton>

namespace {

using markupkittest::AnnotationTest;

// The key match is case sensitive: a key that differs only in its capitals is refused, and the
// refusal must leave neither a tool nor a panel behind.
TEST(MarkupPlugin, KeysOrderAndForeignKey)
{
    MvMarkupKit plugin;
    EXPECT_EQ(plugin.keys(), QStringList{"Annotation Tool"});
    EXPECT_EQ(plugin.loadOrder(), 70);
    EXPECT_FALSE(plugin.create(QStringLiteral("annotation tool"), nullptr, nullptr));
    EXPECT_EQ(plugin.tool(), nullptr);
    EXPECT_EQ(plugin.panel(), nullptr);
    // The metaobject must answer to the interface id as well as to the class name, because
    // qobject_cast to a Qt interface looks it up by its id string.
    EXPECT_NE(plugin.qt_metacast("com.Quenzaro.plugin.ManipulatorPluginInterface/1.0"), nullptr);
    EXPECT_NE(plugin.qt_metacast("RkPluginInterface"), nullptr);
}

TEST(MarkupPlugin, ModuleLoadsAsToolPlugin)
{
    QPluginLoader loader(QStringLiteral(MARKUPKIT_MODULE));
    // The metadata can be read before instance() loads the library, so a wrong id shows up here
    // even if the module fails to load.
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(), "MvMarkupKit");
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(), "MvMarkupKit");
    auto* instance = qobject_cast<RkPluginInterface*>(loader.instance());
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    EXPECT_EQ(instance->keys(), QStringList{"Annotation Tool"});
    EXPECT_EQ(instance->loadOrder(), 70);
}

using Rules = AnnotationTest;

// The number of receivers of a signal centre signal: the protected member is reached through a
// member pointer named in a derived class, so the centre itself is never cast to that class.
struct CentrePeek : RkSignalCenter {
    static int receiversOf(const QObject* centre, const char* signal)
    {
        // receivers is declared in QObject, so this pointer has the type of a QObject member and
        // can be applied to a plain QObject.
        const auto receivers = &CentrePeek::receivers;
        return (centre->*receivers)(signal);
    }
};
int receiversOf(const char* signal)
{
    return CentrePeek::receiversOf(RkSignalCenter::getInstance(), signal);
}

TEST_F(Rules, ToolEnabledWithStateIcon)
{
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_EQ(tool->getToolName(), QStringLiteral("Annotations"));
    EXPECT_EQ(tool->getToolIdName(), QStringLiteral("Annotations"));
    ASSERT_NE(tool->getToolButton(), nullptr);
    EXPECT_FALSE(tool->getToolButton()->icon().isNull());
}

// One row of the medium table. The name becomes the suffix of the test's name and the text printed
// on failure; type and fileFormat go to loadMedium unchanged.
struct MediaCase {
    const char* name;
    int type;
    int fileFormat;
    bool enabled;
};
std::ostream& operator<<(std::ostream& os, const MediaCase& c) { return os << c.name; }

class MediaRule : public AnnotationTest, public ::testing::WithParamInterface<MediaCase> {};

// The tool is activated before the medium arrives, so the check of isActive shows whether the
// medium let the activation stand: LiveStream keeps it, NoMedium ends it.
TEST_P(MediaRule, MediumDecidesEnabling)
{
    tool->slotActivate(true);
    loadMedium(GetParam().type, GetParam().fileFormat);
    EXPECT_EQ(tool->isEnabled(), GetParam().enabled);
    EXPECT_EQ(tool->isActive(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Markup, MediaRule,
                         ::testing::Values(MediaCase{"Still", 0, 0, true}, MediaCase{"LiveStream", 51, 0, true},
                                           MediaCase{"VideoFile", 50, 50, false},
                                           MediaCase{"TimeSequence", 33, 0, false}, MediaCase{"NoMedium", 100, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Receiver counts are compared with each other because other objects may listen to the same
// signals. Had the repeated video connected twice, the single video load further down would not
// reach withVideo again.
TEST_F(Rules, VideoThenImageRestoresActivationAndFramesFollow)
{
    tool->slotActivate(true);
    loadMedium(50, 50);
    EXPECT_FALSE(tool->isActive());
    // A second video must not double the frame connections.
    loadMedium(50, 50);
    const int withVideo = receiversOf(SIGNAL(signalFrameReadyStop(qint64)));
    EXPECT_GE(receiversOf(SIGNAL(signalFrameReadyPlayout(qint64))), 2);
    loadMedium(0);
    // Leaving video must drop exactly two receivers of this signal, even though the video was
    // loaded twice.
    EXPECT_EQ(receiversOf(SIGNAL(signalFrameReadyStop(qint64))), withVideo - 2);
    loadMedium(50, 50);
    EXPECT_EQ(receiversOf(SIGNAL(signalFrameReadyStop(qint64))), withVideo);
    loadMedium(0);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(tool->isActive());
}

// A buddy image takes away enabling and the running arrow drawing, but the activation survives, so
// removing the buddy is enough to make the tool usable again.
TEST_F(Rules, BuddyImageDisablesWithoutDeactivatingAndEndsDrawing)
{
    tool->slotActivate(true);
    panel->theArrowButton->setChecked(true);
    ASSERT_EQ(editor->getOverrideManipulator(), arrows);
    RKKernelImage* image = installImage(QSize(640, 480), Qt::gray);
    RkImage buddy(320, 480, 3, RkImage::Depth8);
    buddy.fillColor(10, 20, 30);
    ASSERT_TRUE(image->setBuddyImage(&buddy, iRKKernelImage::BuddyLeft, false));
    editor->setScale(0.5);
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_TRUE(tool->isActive());
    EXPECT_NE(editor->getOverrideManipulator(), arrows);
    // Loading a still image would normally enable the tool; with the buddy still attached it must
    // not.
    loadMedium(0);
    EXPECT_FALSE(tool->isEnabled());
    // This also detaches the buddy before the local RkImage goes out of scope.
    ASSERT_TRUE(image->setBuddyImage(nullptr, iRKKernelImage::BuddyLeft, false));
    editor->setScale(1.0);
    EXPECT_TRUE(tool->isEnabled());
}

// Camera state 3 acts as the recording here: unlike a buddy image it clears the activation too,
// and the live medium that follows restores both.
TEST_F(Rules, RecordingDeactivatesAndNextMediumRestores)
{
    tool->slotActivate(true);
    emit MvDeviceSetManager::getInstance()->signalCameraStatePermanentlyChanged(3);
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_FALSE(tool->isActive());
    loadMedium(51);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(tool->isActive());
    // A live state without capture changes nothing.
    emit MvDeviceSetManager::getInstance()->signalCameraStatePermanentlyChanged(1);
    EXPECT_TRUE(tool->isEnabled());
}

// The plug-in follows the device sets: a set removed without a camera ends the tool on a live
// stream, as an activated set with a camera enables it after the start's empty medium.
TEST_F(Rules, RemovedDeviceSetEndsTheToolOnALiveStream)
{
    // The rule under test depends on there being no camera, so the test stops here if an earlier
    // one left a camera active.
    ASSERT_EQ(MvDeviceSetManager::getInstance()->getActiveCamera(), nullptr);
    tool->slotActivate(true);
    loadMedium(51);
    ASSERT_TRUE(tool->isEnabled());
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(MvDeviceSetManager::SetRemoved);
    EXPECT_FALSE(tool->isEnabled());
    EXPECT_FALSE(tool->isActive());
}

// Live view goes on after a recording without a new medium: the end of the recording gives the
// tool back, over live frames even when the medium before was none.
TEST_F(Rules, EndOfARecordingGivesTheToolBackOverLiveFrames)
{
    tool->slotActivate(true);
    // Type 100 is the row named NoMedium above, so the tool can't come back through the medium and
    // must come back through the live frames.
    loadMedium(100);
    RkShownCalibration::setLiveUmPerPixel(QSizeF(0.5, 0.5));
    emit MvDeviceSetManager::getInstance()->signalCameraStatePermanentlyChanged(3);
    // The results are kept in locals so that the live frames, which are static state shared with
    // other tests, are ended before anything is checked.
    const bool enabledWhileRecording = tool->isEnabled();
    emit MvDeviceSetManager::getInstance()->signalCameraStatePermanentlyChanged(1);
    const bool enabledAfter = tool->isEnabled();
    const bool activeAfter = tool->isActive();
    RkShownCalibration::endLiveFrames();
    EXPECT_FALSE(enabledWhileRecording);
    EXPECT_TRUE(enabledAfter);
    EXPECT_TRUE(activeAfter);
}

// The two draw buttons exclude each other, and the checked one decides the override. Unchecking it
// or deactivating the tool must leave no override at all, and deactivation must release the button
// as well.
TEST_F(Rules, DrawButtonsSwitchOverrideAndDeactivationEndsIt)
{
    tool->slotActivate(true);
    panel->theArrowButton->setChecked(true);
    EXPECT_EQ(editor->getOverrideManipulator(), arrows);
    panel->theTextButton->setChecked(true);
    EXPECT_EQ(editor->getOverrideManipulator(), texts);
    EXPECT_FALSE(panel->theArrowButton->isChecked());
    panel->theTextButton->setChecked(false);
    EXPECT_EQ(editor->getOverrideManipulator(), nullptr);
    panel->theArrowButton->setChecked(true);
    tool->slotActivate(false);
    EXPECT_EQ(editor->getOverrideManipulator(), nullptr);
    EXPECT_FALSE(panel->theArrowButton->isChecked());
}

TEST_F(Rules, ObjectFlags)
{
    auto* arrow = new MvGsArrow(arrows, editor, QStringLiteral("Arrow"));
    EXPECT_EQ(arrows->getGsObjectFlags(arrow), 0x49D);
    // The manipulators treat null differently: arrows answers 0, while texts gives the same flags
    // for null and even for an arrow.
    EXPECT_EQ(arrows->getGsObjectFlags(nullptr), 0);
    EXPECT_EQ(texts->getGsObjectFlags(nullptr), 0x49D);
    EXPECT_EQ(texts->getGsObjectFlags(arrow), 0x49D);
    delete arrow;
}

} // namespace
