/*
 * Checks the Status Bar page in both directions: clicks must reach the settings keys, and stored
 * values must show in the widgets after reload(). The fixture gives each of its tests a fresh
 * profile and a new page, and two parameterized fixtures derived from it run the same check over a
 * table of stored texts. The final test creates the page through the plugin in a window of its
 * own.
 */
#include "pagetestenv.h"
#include "prefstatusbar.h"
#include "rkappsettings.h"
#include "setupnotice.h"
#include "testmainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedLayout>

#include <array>
#include <memory>

namespace {

class StatusBarPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page loads its widgets in its constructor, so the profile must exist by then.
        guitest::freshProfile();
        page.reset(new PrefStatusBar(&dialog));
    }
    std::array<QCheckBox*, 4> items() const
    {
        return {page->textChkBox, page->magnificationsChkBox, page->deviceNameChkBox, page->scaleChkBox};
    }
    static void reload() { emit RkAppSettings::getInstance()->signalProfileChanged(); }

    // The page is a child of this dialog; declared second, it is destroyed first and so is not
    // deleted again by its parent.
    QDialog dialog;
    std::unique_ptr<PrefStatusBar> page;
};

TEST_F(StatusBarPageTest, EmptyProfileShowsTheDefaults)
{
    EXPECT_TRUE(page->imgOffRadBttn->isChecked());
    for (QCheckBox* item : items()) {
        // The device name is the one item that defaults to true, and it keeps that mark while
        // disabled.
        EXPECT_EQ(item->isChecked(), item == page->deviceNameChkBox) << item->objectName().toStdString();
        EXPECT_FALSE(item->isEnabled());
    }
    EXPECT_TRUE(page->whiteOnBlackRadBttn->isChecked());
    EXPECT_EQ(page->scaleBarUnitCB->currentText(), "Metric");
    // Showing defaults must not store them.
    EXPECT_TRUE(RkAppSettings::allKeys().isEmpty());
}

TEST_F(StatusBarPageTest, OnEnablesTheItemsWithoutChangingThem)
{
    page->imgOnRadBttn->click();
    EXPECT_EQ(RkAppSettings::value("SB_Settings_Image"), QVariant(true));
    for (QCheckBox* item : items()) {
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->isChecked(), item == page->deviceNameChkBox);
    }
    // "Off" writes through the partner's toggled(false).
    page->imgOffRadBttn->click();
    EXPECT_EQ(RkAppSettings::value("SB_Settings_Image"), QVariant(false));
    EXPECT_FALSE(page->textChkBox->isEnabled());
}

TEST_F(StatusBarPageTest, EachWidgetWritesItsKey)
{
    // click() does nothing on a disabled box, so the items have to be enabled first.
    page->imgOnRadBttn->click();
    const std::array<std::pair<QCheckBox*, const char*>, 4> keys{{{page->textChkBox, "SB_Settings_TextBox"},
                                                                  {page->magnificationsChkBox, "SB_Settings_Maginification"},
                                                                  {page->deviceNameChkBox, "SB_Settings_DeviceName"},
                                                                  {page->scaleChkBox, "SB_Settings_Scale"}}};
    for (const auto& entry : keys) {
        // Each box is flipped from its own start: the device name goes from true to false, the
        // other three from false to true.
        const bool before = entry.first->isChecked();
        entry.first->click();
        EXPECT_EQ(RkAppSettings::value(entry.second), QVariant(!before)) << entry.second;
    }
    // White is already checked at the start and clicking it would toggle nothing, so the black
    // button goes first.
    page->blackOnWhiteRadBttn->click();
    EXPECT_EQ(RkAppSettings::value("SB_Description").toString(), "BlackOnWhite");
    page->whiteOnBlackRadBttn->click();
    EXPECT_EQ(RkAppSettings::value("SB_Description").toString(), "WhiteOnBlack");
}

struct StoredText
{
    // Becomes part of the test name, where googletest accepts only letters, digits and
    // underscores, and must be unique within its suite.
    const char* name;
    const char* value;
    bool expected;
};

class DescriptionTextTest : public StatusBarPageTest, public ::testing::WithParamInterface<StoredText>
{
};

TEST_P(DescriptionTextTest, WhiteOnBlackOnlyForThatTextInAnyCase)
{
    RkAppSettings::setValue("SB_Description", GetParam().value);
    reload();
    EXPECT_EQ(page->whiteOnBlackRadBttn->isChecked(), GetParam().expected);
    EXPECT_EQ(page->blackOnWhiteRadBttn->isChecked(), !GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, DescriptionTextTest,
                         ::testing::Values(StoredText{"Capitals", "WHITEONBLACK", true},
                                           StoredText{"Exact", "WhiteOnBlack", true},
                                           StoredText{"BlackOnWhite", "BlackOnWhite", false},
                                           StoredText{"Other", "grey", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class RulerUnitTextTest : public StatusBarPageTest, public ::testing::WithParamInterface<StoredText>
{
};

TEST_P(RulerUnitTextTest, MetricOnlyForThatTextInAnyCase)
{
    RkAppSettings::setValue("RulerUnit", GetParam().value);
    reload();
    EXPECT_EQ(page->scaleBarUnitCB->currentText(), GetParam().expected ? "Metric" : "Imperial/US");
    // Loading an unknown text such as "furlongs" shows Imperial/US but does not rewrite the key.
    EXPECT_EQ(RkAppSettings::value("RulerUnit").toString(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, RulerUnitTextTest,
                         ::testing::Values(StoredText{"Capital", "Metric", true}, StoredText{"Lower", "metric", true},
                                           StoredText{"Imperial", "imperial", false},
                                           StoredText{"Other", "furlongs", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusBarPageTest, UnitChoiceWritesEvenWhenAlreadySelected)
{
    pagetest::choose(page->scaleBarUnitCB, 1);
    EXPECT_EQ(RkAppSettings::value("RulerUnit").toString(), "imperial");
    // Capital "Metric" shows row 0, so choosing row 0 changes no index; the key turning to lower
    // case proves that the choice was written anyway.
    RkAppSettings::setValue("RulerUnit", "Metric");
    reload();
    pagetest::choose(page->scaleBarUnitCB, 0);
    EXPECT_EQ(RkAppSettings::value("RulerUnit").toString(), "metric");
}

TEST_F(StatusBarPageTest, WithoutProfileTheReloadLeavesTheWidgets)
{
    page->imgOnRadBttn->click();
    guitest::dropProfile();
    reload();
    // Falling back to the defaults would have switched to Off and disabled the items.
    EXPECT_TRUE(page->imgOnRadBttn->isChecked());
    EXPECT_TRUE(page->textChkBox->isEnabled());
    guitest::freshProfile();
}

TEST(SetupNoticePlugin, AppendsTheStatusBarPage)
{
    guitest::freshProfile();
    pagetest::PageWindow window;
    // With one page present, index 1 shows that the new page goes to the end.
    window.list()->addItem("General");
    window.stack()->addWidget(new QWidget);
    SetupNotice plugin;
    EXPECT_EQ(plugin.keys(), QStringList{"Status Bar"});
    EXPECT_EQ(plugin.loadOrder(), 170);
    EXPECT_FALSE(plugin.create("General", window.window(), nullptr));
    ASSERT_TRUE(plugin.create("Status Bar", window.window(), nullptr));
    ASSERT_EQ(window.list()->count(), 2);
    EXPECT_EQ(window.list()->item(1)->whatsThis(), "Status Bar");
    EXPECT_EQ(window.list()->item(1)->sizeHint().height(), 25);
    EXPECT_EQ(window.stack()->widget(1), plugin.page());
}

} // namespace
