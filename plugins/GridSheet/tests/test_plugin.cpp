/*
 * Checks the data table plug-in as its host sees it: the keys it answers to, how it loads as a
 * module, and how language, scaling factor and icon state show in its widgets. Tests that need a
 * live plug-in start a fresh profile, store the setting under test and only then build a Created,
 * because create() runs in that constructor. The icon tests need no plug-in object and call
 * buildIcon or read the resource pictures directly.
 */
#include "gridsheetresources.h"
#include "guitestenv.h"
#include "mvdatatable.h"
#include "mvgridsheet.h"
#include "mvguidatatable.h"
#include "mvguireporttoolui.h"
#include "mvmediainfoview.h"
#include "mvoptionsview.h"
#include "testmainwindow.h"

#include "kestrixshellresources.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkplugininterface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPluginLoader>
#include <QToolButton>

#include <memory>

namespace {

// A created plug-in; its data table controller goes with the test, so later tests see only
// their own table react to the kernel.
struct Created {
    // Declared before the plug-in so that it is destroyed after it: members go in reverse order,
    // and create() was given this window.
    std::unique_ptr<TestMainWindow> window = std::make_unique<TestMainWindow>();
    std::unique_ptr<MvGridSheet> plugin = std::make_unique<MvGridSheet>();

    Created()
    {
        initKestrixShellResources();
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(plugin->create(QStringLiteral("Data table"), window.get(), nullptr));
    }
    ~Created()
    {
        // The data window is reached through the data table, so it has to go first. This body runs
        // before the members are destroyed, so the plug-in can still hand out its pointers, and a
        // QObject deleted here leaves its parent's child list and is not deleted twice.
        delete plugin->dataTable()->dataWindow();
        delete plugin->dataTable();
        delete plugin->mediaInfoView();
        delete plugin->optionsView();
        delete plugin->tool();
        delete plugin->panelForm();
    }
};

TEST(GridSheetPlugin, IdentityAndForeignKey)
{
    guitest::freshProfile();
    MvGridSheet plugin;
    EXPECT_EQ(plugin.keys(), QStringList{QStringLiteral("Data table")});
    EXPECT_EQ(plugin.loadOrder(), 75);
    // With several base classes the interface part may lie at another address than the object
    // itself, so the expected pointer comes from a static_cast to the interface. The identifier
    // string in the next check must give the same pointer, since qobject_cast to an interface
    // looks it up by that string.
    EXPECT_EQ(plugin.qt_metacast("RkPluginInterface"), static_cast<RkPluginInterface*>(&plugin));
    EXPECT_EQ(plugin.qt_metacast("com.Quenzaro.plugin.ManipulatorPluginInterface/1.0"),
              static_cast<RkPluginInterface*>(&plugin));
    EXPECT_EQ(plugin.qt_metacast("MvGridSheet"), static_cast<void*>(&plugin));
    TestMainWindow window;
    // Keys are case-sensitive: a lower-case d is refused, and a refused create() leaves tool,
    // panel and data table null.
    EXPECT_FALSE(plugin.create(QStringLiteral("data table"), &window, nullptr));
    EXPECT_EQ(plugin.tool(), nullptr);
    EXPECT_EQ(plugin.panel(), nullptr);
    EXPECT_EQ(plugin.dataTable(), nullptr);
}

TEST(GridSheetPlugin, ModuleLoadsAsToolPlugin)
{
    QPluginLoader loader(QStringLiteral(GRIDSHEET_MODULE));
    // The metadata can be read before the library is loaded; loading happens at instance() below.
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(), "MvGridSheet");
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(), "MvGridSheet");
    EXPECT_TRUE(loader.metaData().value(QStringLiteral("MetaData")).toObject().isEmpty());
    // Null if the library fails to load or lacks the interface, so the ASSERT stops the test
    // before the pointer is used and prints the loader's reason.
    auto* instance = qobject_cast<RkPluginInterface*>(loader.instance());
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    EXPECT_EQ(instance->keys(), QStringList{"Data table"});
}

TEST(GridSheetPlugin, EnglishTranslationReplacesItsTexts)
{
    guitest::freshProfile();
    guitest::setSetting(QStringLiteral("GEN_Language"), QStringLiteral("English"));
    Created created;
    MvToolBase* tool = created.plugin->tool();
    EXPECT_EQ(tool->getToolName(), QStringLiteral("Report"));
    EXPECT_EQ(tool->getToolIdName(), QStringLiteral("report"));
    EXPECT_FALSE(tool->isResetVisible());
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_FALSE(tool->isActive());
    EXPECT_EQ(tool->getGuiWidget(), created.plugin->panel());
    EXPECT_EQ(created.plugin->currentLanguage(), QStringLiteral("English"));
    // translate() returns the source text when it finds no translation, so each expected string
    // differs from its source; otherwise a missing entry would pass unnoticed.
    EXPECT_EQ(QCoreApplication::translate("MvDataTable", "Max"), QStringLiteral("Max."));
    EXPECT_EQ(QCoreApplication::translate("MvDataTable", "Min"), QStringLiteral("Min."));
    EXPECT_EQ(QCoreApplication::translate("MvDataTable", "Std dev."), QStringLiteral("Std dev. (\u03C3)"));
    EXPECT_EQ(QCoreApplication::translate("MvDataTable", "Set color"), QStringLiteral("Set colour"));
    EXPECT_EQ(QCoreApplication::translate("ColorPickerPopup", "Custom"), QStringLiteral("Colour Select"));
    EXPECT_EQ(created.plugin->panelForm()->exposureCaption->text(), QStringLiteral("Exp. Time:"));
    EXPECT_EQ(created.plugin->panelForm()->theMediaInfoButton->toolTip(), QStringLiteral("XMP Metadata view"));
}

TEST(GridSheetPlugin, LanguageWithoutFileKeepsSourceTexts)
{
    guitest::freshProfile();
    guitest::setSetting(QStringLiteral("GEN_Language"), QStringLiteral("Klingon"));
    Created created;
    EXPECT_EQ(created.plugin->tool()->getToolName(), QStringLiteral("Report tool"));
    EXPECT_TRUE(created.plugin->currentLanguage().isEmpty());
    // Translators are installed for the whole application. One left over from an English test in
    // the same process would turn this into "Max.".
    EXPECT_EQ(QCoreApplication::translate("MvDataTable", "Max"), QStringLiteral("Max"));
    EXPECT_EQ(created.plugin->panelForm()->exposureCaption->text(), QStringLiteral("Exposure:"));
}

// One scaling factor with the pixel sizes it must lead to. At 150 percent a 32x24 button becomes
// 48x36 and the panel limit of 152 becomes 228.
struct ScaleCase {
    const char* name;
    int percent;
    QSize button;
    int panelMaximumWidth;
};

class GridSheetScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(GridSheetScaling, PanelButtonsAndIconsFollowTheFactor)
{
    guitest::freshProfile();
    guitest::setSetting(QStringLiteral("ScalingFactor"), GetParam().percent);
    Created created;
    MvGuiReportToolUi* form = created.plugin->panelForm();
    for (QToolButton* button : {form->theDataTableButton, form->theMediaInfoButton, form->theOptionsViewButton}) {
        EXPECT_EQ(button->size(), GetParam().button) << button->objectName().toStdString();
        EXPECT_EQ(button->iconSize(), GetParam().button);
        EXPECT_TRUE(button->isCheckable());
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_EQ(created.plugin->panel()->maximumWidth(), GetParam().panelMaximumWidth);
    // An unlimited maximum stays unlimited.
    EXPECT_EQ(form->theTLName->maximumWidth(), QWIDGETSIZE_MAX);
}

// The name becomes the suffix of the test name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Factors, GridSheetScaling,
                         ::testing::Values(ScaleCase{"Percent100", 100, QSize(32, 24), 152},
                                           ScaleCase{"Percent150", 150, QSize(48, 36), 228}),
                         [](const auto& info) { return std::string(info.param.name); });

// One icon mode and state with the file name part expected for it: "hover" stands for
// measure-hover.svg.
struct IconCase {
    const char* name;
    QIcon::Mode mode;
    QIcon::State state;
    const char* file;
};

class GridSheetIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(GridSheetIcon, ModeAndStatePickTheirPicture)
{
    // No plug-in is created here, so the resources must be initialised by hand before the picture
    // paths can resolve.
    initGridSheetResources();
    // A width of 32 at factor 1.5 gives the 48 pixels requested below; the height of 36 keeps the
    // 4:3 shape.
    const QIcon icon = MvGridSheet::buildIcon(QStringLiteral("measure"), 32, 1.5);
    const QImage shown = icon.pixmap(QSize(48, 36), GetParam().mode, GetParam().state).toImage();
    const QImage expected = QPixmap(QStringLiteral(":/gridsheet/measure-%1.svg").arg(GetParam().file))
                                .scaled(48, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .toImage();
    // Two null images compare equal, so without this check a missing picture could pass as a
    // match.
    ASSERT_FALSE(expected.isNull());
    // QImage comparison also takes the pixel format into account, so both sides are brought to the
    // same one.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

// Disabled wins over the state, On gives the active picture with or without hover, and only Off
// tells normal from hover.
INSTANTIATE_TEST_SUITE_P(
    Modes, GridSheetIcon,
    ::testing::Values(IconCase{"DisabledOff", QIcon::Disabled, QIcon::Off, "inactive"},
                      IconCase{"DisabledOn", QIcon::Disabled, QIcon::On, "inactive"},
                      IconCase{"NormalOff", QIcon::Normal, QIcon::Off, "normal"},
                      IconCase{"NormalOn", QIcon::Normal, QIcon::On, "active"},
                      IconCase{"ActiveOn", QIcon::Active, QIcon::On, "active"},
                      IconCase{"ActiveOff", QIcon::Active, QIcon::Off, "hover"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridSheetIcons, TheFourPicturesOfANameDiffer)
{
    initGridSheetResources();
    QList<QImage> pictures;
    for (const char* file : {"inactive", "normal", "active", "hover"})
        pictures << QImage(QStringLiteral(":/gridsheet/report-%1.svg").arg(QLatin1String(file)));
    // Each pair is compared once, six comparisons for four pictures. Two pictures that failed to
    // load would be equal null images and fail here too.
    for (int i = 0; i < pictures.size(); ++i)
        for (int j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
}

} // namespace
