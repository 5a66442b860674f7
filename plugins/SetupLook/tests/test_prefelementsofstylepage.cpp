/*
 * Checks the style page against a settings profile and the fonts installed on the machine. The
 * StylePageTest fixture gives a test a fresh profile and a new page; from there it picks a combo
 * box row and reads the stored key, or stores a value, calls reload() and reads what the page
 * shows. Several tests look at both sides, because some fallbacks change just the display while
 * another also rewrites the setting. The last test drives the plugin in a window of its own
 * instead of using the fixture.
 */
#include "pagetestenv.h"
#include "prefelementsofstylepage.h"
#include "rkappsettings.h"
#include "setuplook.h"
#include "testmainwindow.h"

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedLayout>

#include <memory>

namespace {

// Sheets are compared as whole strings, so the blank after the colon and the closing semicolon
// count: a picked colour is written without either.
const QString kRedSheet = QStringLiteral("QLineEdit { background-color: red; }");

class StylePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The profile has to be in place before the page is built, since the page shows its
        // settings without a reload.
        guitest::freshProfile();
        page.reset(new PrefElementsOfStylePage(&dialog));
    }
    static void reload() { emit RkAppSettings::getInstance()->signalProfileChanged(); }
    // Two installed families, the second with a style the first lacks when there is one.
    static QStringList families() { return QFontDatabase().families(); }

    // Declared before the page, so it is destroyed after it: the page then leaves its parent
    // dialog first and is not deleted a second time as its child.
    QDialog dialog;
    std::unique_ptr<PrefElementsOfStylePage> page;
};

TEST_F(StylePageTest, EmptyProfileShowsTwoPixelsAndRedFields)
{
    EXPECT_EQ(page->borderWidthComboBox->currentText(), "2px");
    EXPECT_EQ(page->borderColorEdit()->styleSheet(), kRedSheet);
    EXPECT_EQ(page->gridColorEdit()->styleSheet(), kRedSheet);
    EXPECT_EQ(page->borderColorComboBox->count(), QColor::colorNames().size());
    // One sample row: the entry carries no text, so the tests find a colour by its index in
    // colorNames().
    EXPECT_EQ(page->borderColorComboBox->itemText(3), QString());
}

TEST_F(StylePageTest, WithoutProfileTheFieldsShowTheTwelfthColourName)
{
    guitest::dropProfile();
    PrefElementsOfStylePage fresh(&dialog);
    EXPECT_EQ(fresh.gridColorEdit()->styleSheet(),
              "QLineEdit { background-color:" + QColor::colorNames().at(11) + " }");
    // Puts a profile back for whatever runs next in this process.
    guitest::freshProfile();
}

TEST_F(StylePageTest, PickedWidthAndColoursAreStored)
{
    // Rows count from 0, so row 4 is 5px, away from the 2px shown by default.
    pagetest::choose(page->borderWidthComboBox, 4);
    EXPECT_EQ(RkAppSettings::value("ES_Border_Width").toString(), "5px");

    const int row = QColor::colorNames().indexOf("blue");
    pagetest::choose(page->borderColorComboBox, row);
    EXPECT_EQ(RkAppSettings::value("ES_Border_Color").toString(), "#0000ff");
    EXPECT_EQ(page->borderColorEdit()->styleSheet(), "QLineEdit { background-color:#0000ff }");
    // lime is the SVG name of pure #00ff00; green would give #008000.
    pagetest::choose(page->gridColorComboBox, QColor::colorNames().indexOf("lime"));
    EXPECT_EQ(RkAppSettings::value("ES_Grid_Color").toString(), "#00ff00");
    EXPECT_EQ(page->gridColorEdit()->styleSheet(), "QLineEdit { background-color:#00ff00 }");
}

TEST_F(StylePageTest, UnknownStoredValuesFallBackWithoutWritingThem)
{
    RkAppSettings::setValue("ES_Border_Width", "12px");
    RkAppSettings::setValue("ES_Grid_Color", "notacolour");
    reload();
    EXPECT_EQ(page->borderWidthComboBox->currentText(), "2px");
    EXPECT_EQ(RkAppSettings::value("ES_Border_Width").toString(), "12px");
    EXPECT_EQ(page->gridColorEdit()->styleSheet(), "QLineEdit { background-color: notacolour; }");
    EXPECT_EQ(RkAppSettings::value("ES_Grid_Color").toString(), "notacolour");
}

TEST_F(StylePageTest, FamilyNotInstalledSelectsAndStoresTheFirstFamily)
{
    const QStringList installed = families();
    ASSERT_GE(installed.size(), 2) << "needs two font families";
    // Moves off row 0 first, so that index 0 after the reload can only come from the fallback.
    pagetest::chooseText(page->fontNameComboBox, page->fontNameComboBox->itemText(1));
    RkAppSettings::setValue("ES_Font_Name", "No Such Family 42");
    reload();
    EXPECT_EQ(page->fontNameComboBox->currentIndex(), 0);
    EXPECT_EQ(RkAppSettings::value("ES_Font_Name").toString(), page->fontNameComboBox->itemText(0));
}

TEST_F(StylePageTest, StoredFamilyAndStyleAreSelectedByExactText)
{
    // Takes the last family and style, so with more than one to choose from a page that just kept
    // row 0 would fail.
    const QString family = page->fontNameComboBox->itemText(page->fontNameComboBox->count() - 1);
    const QStringList styles = QFontDatabase().styles(family);
    ASSERT_FALSE(styles.isEmpty());
    RkAppSettings::setValue("ES_Font_Name", family);
    RkAppSettings::setValue("ES_Font_Style", styles.last());
    reload();
    EXPECT_EQ(page->fontNameComboBox->currentText(), family);
    EXPECT_EQ(page->fontStyleComboBox->currentText(), styles.last());

    pagetest::choose(page->fontStyleComboBox, 0);
    EXPECT_EQ(RkAppSettings::value("ES_Font_Style").toString(), styles.first());
}

TEST_F(StylePageTest, SwitchingToAFamilyWithoutTheStyleSelectsItsFirstWithoutStoring)
{
    // Find a pair of families where the second lacks a style of the first.
    const QStringList installed = families();
    QString from, to, style;
    for (const QString& a : installed) {
        for (const QString& b : installed) {
            for (const QString& s : QFontDatabase().styles(a)) {
                // The box may not list each family of the database, so both must be found in it.
                // The innermost loop has no break: the last style of a that b lacks is kept, and
                // the two outer loops stop at the first pair.
                if (a != b && page->fontNameComboBox->findText(a) >= 0 && page->fontNameComboBox->findText(b) >= 0 &&
                    !QFontDatabase().styles(b).contains(s)) {
                    from = a;
                    to = b;
                    style = s;
                }
            }
            if (!from.isEmpty())
                break;
        }
        if (!from.isEmpty())
            break;
    }
    if (from.isEmpty())
        GTEST_SKIP() << "no two installed families differ in their styles";
    RkAppSettings::setValue("ES_Font_Name", from);
    RkAppSettings::setValue("ES_Font_Style", style);
    reload();
    ASSERT_EQ(page->fontStyleComboBox->currentText(), style);
    pagetest::chooseText(page->fontNameComboBox, to);
    EXPECT_EQ(page->fontStyleComboBox->currentIndex(), 0);
    // value(0) gives an empty string for a family with no styles, where at(0) would assert.
    EXPECT_EQ(page->fontStyleComboBox->currentText(), QFontDatabase().styles(to).value(0));
    EXPECT_EQ(RkAppSettings::value("ES_Font_Style").toString(), style);
    EXPECT_EQ(RkAppSettings::value("ES_Font_Name").toString(), to);
}

TEST(SetupLookPlugin, AppendsTheElementsOfStylePageForItsKeyOnly)
{
    guitest::freshProfile();
    pagetest::PageWindow window;
    SetupLook plugin;
    EXPECT_EQ(plugin.keys(), QStringList{"Elements of Style"});
    EXPECT_EQ(plugin.loadOrder(), 180);
    EXPECT_FALSE(plugin.create("General", window.window(), nullptr));
    EXPECT_EQ(window.list()->count(), 0);
    EXPECT_EQ(window.stack()->count(), 0);
    EXPECT_EQ(plugin.page(), nullptr);

    // One entry beforehand tells appending from inserting at the front: the page must land at
    // index 1 in both list and stack.
    window.list()->addItem("General");
    window.stack()->addWidget(new QWidget);
    ASSERT_TRUE(plugin.create("Elements of Style", window.window(), nullptr));
    ASSERT_EQ(window.list()->count(), 2);
    EXPECT_EQ(window.list()->item(1)->text(), "Elements of Style");
    EXPECT_EQ(window.list()->item(1)->whatsThis(), "Elements of Style");
    EXPECT_EQ(window.list()->item(1)->sizeHint().height(), 25);
    EXPECT_EQ(window.stack()->widget(1), plugin.page());
    EXPECT_EQ(plugin.page()->parentWidget(), static_cast<QWidget*>(window.dialog()));
    EXPECT_EQ(plugin.page()->objectName(), "PrefElementsOfStylePageUi");
}

} // namespace
