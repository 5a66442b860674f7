/*
 * Tests the General page through its widgets: choices are checked by the settings and message
 * boxes they produce, reloads by emitting the profile or device set signal by hand. The fixture
 * builds a page on a dialog with German as system language. A separate test without the fixture
 * inserts the page through the plugin.
 */
#include "generalpage.h"
#include "mvdevicesetmanager.h"
#include "pagetestenv.h"
#include "rkappsettings.h"
#include "setupcommon.h"
#include "testmainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QSize>
#include <QStackedLayout>

#include <memory>

using pagetest::boxesDuring;
using pagetest::chooseText;

namespace {

class GeneralPageTest : public pagetest::PageTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the page reads the settings in its constructor.
        pagetest::PageTest::SetUp();
        // The rows expected below depend on German being replaced by the auto entry.
        ASSERT_EQ(RkAppSettings::getSystemLanguageName(), QStringLiteral("German"));
        page.reset(new GeneralPage(dialog.get()));
    }
    void TearDown() override
    {
        // The page goes before its parent. Deleting the dialog first would delete the page as its
        // child, and the pointer here would delete it a second time.
        page.reset();
        dialog.reset();
        pagetest::PageTest::TearDown();
    }

    std::unique_ptr<QDialog> dialog{new QDialog};
    std::unique_ptr<GeneralPage> page;
};

TEST_F(GeneralPageTest, SystemLanguageBecomesTheAutoEntryAndIsStoredAsItsCode)
{
    QStringList items;
    for (int row = 0; row < page->languageComboBox->count(); ++row)
        items << page->languageComboBox->itemText(row);
    // The auto entry stands in for German, so the table's 14 names still give 14 rows.
    ASSERT_EQ(items.size(), 14);
    EXPECT_EQ(items.mid(0, 4), (QStringList{GeneralPage::autoEntry(), "English", "French", "Italian"}));
    EXPECT_FALSE(items.contains("German"));

    EXPECT_EQ(boxesDuring([&] { chooseText(page->languageComboBox, GeneralPage::autoEntry()); }),
              QStringList{"Language change / Language change will have effect after software restart."});
    EXPECT_EQ(RkAppSettings::value("GEN_Language").toString(), "German");

    // Reopening selects the auto entry again.
    EXPECT_EQ(boxesDuring([&] { chooseText(page->languageComboBox, "English"); }).size(), 1);
    // Row 5 is selected by code, which does not emit textActivated, so English stays stored and
    // the reload returns to row 1.
    page->languageComboBox->setCurrentIndex(5);
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(page->languageComboBox->currentIndex(), 1);
    RkAppSettings::setValue("GEN_Language", "German");
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(page->languageComboBox->currentIndex(), 0);
}

TEST_F(GeneralPageTest, SameLanguageAgainStoresNothingAndShowsNothing)
{
    EXPECT_EQ(boxesDuring([&] { chooseText(page->languageComboBox, "Chinese Traditional"); }).size(), 1);
    EXPECT_EQ(RkAppSettings::value("GEN_Language").toString(), "ChineseTraditional");
    // The stored code already equals the chosen one, so the slot returns before the message.
    EXPECT_TRUE(boxesDuring([&] { chooseText(page->languageComboBox, "Chinese Traditional"); }).isEmpty());
}

// A scaling in percent as the box shows it, and the magnifier side expected for it, 180 * percent
// / 100.
struct ScalingCase
{
    const char* text;
    int side;
};

class ScalingTest : public GeneralPageTest, public ::testing::WithParamInterface<ScalingCase>
{
};

TEST_P(ScalingTest, StoresScalingAndMagnifierSizeAndTellsAboutTheRestart)
{
    EXPECT_EQ(boxesDuring([&] { chooseText(page->scalingComboBox, GetParam().text); }),
              QStringList{"Scaling change / Scaling change will have effect after software restart."});
    EXPECT_EQ(RkAppSettings::value("ScalingFactor").toInt(), QString(GetParam().text).toInt());
    EXPECT_EQ(RkAppSettings::value("MagnifierSize").toSize(), QSize(GetParam().side, GetParam().side));
}

// The last argument turns the scaling into a readable test name such as Percent150.
INSTANTIATE_TEST_SUITE_P(Scalings, ScalingTest,
                         ::testing::Values(ScalingCase{"150", 270}, ScalingCase{"125", 225}, ScalingCase{"200", 360}),
                         [](const auto& info) { return std::string("Percent") + info.param.text; });

TEST_F(GeneralPageTest, ReloadSelectsStoredValuesWithoutWritingOrAsking)
{
    RkAppSettings::setValue("ScalingFactor", 200);
    RkAppSettings::setValue("MagnifierScale", 3.0);
    RkAppSettings::setValue("GalleryIconSize", 25);
    RkAppSettings::setValue("CameraMinimizeGain", false);
    // The comparison covers the key names, not their values. slotScalingChanged would also have
    // shown a box, so the empty list proves that it did not run.
    const QStringList keysBefore = RkAppSettings::allKeys();
    EXPECT_TRUE(boxesDuring([] { emit RkAppSettings::getInstance()->signalProfileChanged(); }).isEmpty());
    EXPECT_EQ(page->scalingComboBox->currentText(), "200");
    EXPECT_EQ(page->magnifierComboBox->currentText(), "3:1");
    EXPECT_EQ(page->galleryIconComboBox->currentIndex(), 1);
    EXPECT_FALSE(page->minimizeGainChkBox->isChecked());
    EXPECT_EQ(RkAppSettings::allKeys(), keysBefore);

    // Doubles compare exactly: 1.5 matches no entry.
    RkAppSettings::setValue("MagnifierScale", 1.5);
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(page->magnifierComboBox->currentIndex(), -1);

    // A value that is not a number leaves the scaling as it was.
    RkAppSettings::setValue("ScalingFactor", "lots");
    // toInt turns the text into 0, for which there is no row, so the 200 from above stays.
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(page->scalingComboBox->currentText(), "200");
}

TEST_F(GeneralPageTest, UserChoicesWriteTheirKeys)
{
    // Changes made by code are enough here, because toggled and currentIndexChanged fire on them
    // too, unlike the language box's textActivated.
    page->minimizeGainChkBox->setChecked(false);
    EXPECT_EQ(RkAppSettings::value("CameraMinimizeGain"), QVariant(false));
    page->magnifierComboBox->setCurrentIndex(0);
    EXPECT_EQ(RkAppSettings::value("MagnifierScale").toDouble(), 1.0);
    page->galleryIconComboBox->setCurrentIndex(1);
    EXPECT_EQ(RkAppSettings::value("GalleryIconSize").toInt(), 25);
}

TEST_F(GeneralPageTest, ColourSpacesComeFromTheActiveCamera)
{
    activateSimCam();
    // The stored mode is set first and the signal sent by hand, so the reload sees 0 and selects
    // sRGB.
    RkAppSettings::setValue("ColorSpace", 0);
    emit MvDeviceSetManager::getInstance()->signalDeviceSetModified(MvDeviceSetManager::ActiveCameraChanged);
    QStringList names;
    for (int row = 0; row < page->colorSpaceComboBox->count(); ++row)
        names << page->colorSpaceComboBox->itemText(row);
    // QMap sorts its keys by character code, so the capital A comes before the small s.
    EXPECT_EQ(names, (QStringList{"AdobeRgb", "sRGB"}));
    EXPECT_EQ(page->colorSpaceComboBox->currentText(), "sRGB");
    EXPECT_FALSE(page->colorSpaceComboBox->isEnabled());

    // A disabled box still accepts setCurrentIndex and emits its signal. Row 0 is AdobeRgb, whose
    // mode number is 1.
    page->colorSpaceComboBox->setCurrentIndex(0);
    EXPECT_EQ(RkAppSettings::value("ColorSpace").toInt(), 1);
}

TEST_F(GeneralPageTest, WithoutProfileTheReloadLeavesTheWidgets)
{
    // Blocking keeps slotScalingChanged from storing the value and opening its box. Row 3 is 200.
    page->scalingComboBox->blockSignals(true);
    page->scalingComboBox->setCurrentIndex(3);
    page->scalingComboBox->blockSignals(false);
    guitest::dropProfile();
    emit RkAppSettings::getInstance()->signalProfileChanged();
    EXPECT_EQ(page->scalingComboBox->currentText(), "200");
    guitest::freshProfile();
}

TEST(SetupCommonPlugin, InsertsTheGeneralPageAtTheFront)
{
    guitest::freshProfile();
    pagetest::PageWindow window;
    // With a row and a stack page already there, a page at the front can be told from one at the
    // end.
    window.list()->addItem("Local camera");
    window.stack()->addWidget(new QWidget);
    SetupCommon plugin;
    EXPECT_EQ(plugin.keys(), QStringList{"General"});
    EXPECT_EQ(plugin.loadOrder(), 6106);
    EXPECT_FALSE(plugin.create("general", window.window(), nullptr));
    EXPECT_EQ(window.list()->count(), 1);
    ASSERT_TRUE(plugin.create("General", window.window(), nullptr));
    ASSERT_EQ(window.list()->count(), 2);
    QListWidgetItem* item = window.list()->item(0);
    EXPECT_EQ(item->text(), "General");
    EXPECT_EQ(item->whatsThis(), "General");
    EXPECT_EQ(item->sizeHint().height(), 25);
    // List and stack must agree: row 0 of the one belongs to page 0 of the other.
    EXPECT_EQ(window.stack()->widget(0), plugin.page());
    EXPECT_EQ(plugin.page()->parentWidget(), window.dialog());
    EXPECT_FALSE(plugin.isVisible());
}

} // namespace
