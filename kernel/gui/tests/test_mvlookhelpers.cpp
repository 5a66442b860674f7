/*
 * Checks how one scaling factor drives the whole look: picture suffixes, sizes, the style sheet,
 * icon paths and widget limits. The factor is read from a percent setting, and the suffix built
 * from it must turn up again in the style sheet, the tool icon files and the label style. Pictures
 * and sizes part ways on small factors: below 1.25 the pictures stay unsuffixed while fonts
 * already grow. Parameterized suites cover the factor tables, and plain tests pin exact text, rule
 * order and the walk through a widget tree.
 */
#include "guitestenv.h"
#include "mvlookhelpers.h"
#include "mvscale.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QRegularExpression>

namespace {

// One factor and the picture suffix it must give. The suffix is the factor in percent behind a
// hyphen, so 1.5 gives "-150", and a fraction of a percent is kept, as in "-137.5" for 1.375.
struct SuffixCase
{
    double factor;
    const char* suffix;
};

class ScaleSuffixTest : public ::testing::TestWithParam<SuffixCase>
{
};

TEST_P(ScaleSuffixTest, PicksThePictureSize)
{
    EXPECT_EQ(buildScaleSuffix(GetParam().factor), QLatin1String(GetParam().suffix));
}

// 1.24 and 1.25 sit on either side of the limit: the first still uses the plain pictures, the
// second is the smallest factor here with pictures of its own.
INSTANTIATE_TEST_SUITE_P(Factors, ScaleSuffixTest,
                         ::testing::Values(SuffixCase{1.0, ""}, SuffixCase{1.1, ""}, SuffixCase{1.24, ""},
                                           SuffixCase{1.25, "-125"}, SuffixCase{1.5, "-150"},
                                           SuffixCase{2.0, "-200"}, SuffixCase{3.0, "-300"},
                                           SuffixCase{1.75, "-175"}, SuffixCase{1.375, "-137.5"}));

TEST(ScaleSizeTest, RoundsBothSides)
{
    // Each side is rounded by itself: 9 * 1.5 = 13.5 goes up to 14, while 9 * 1.25 = 11.25 in the
    // next check goes down to 11.
    EXPECT_EQ(scaleSize(QSize(8, 9), 1.5), QSize(12, 14));
    EXPECT_EQ(scaleSize(QSize(8, 9), 1.25), QSize(10, 11));
    EXPECT_EQ(scaleSize(QSize(20, 20), 1.0), QSize(20, 20));
}

TEST(ScalingFactorTest, ReadsThePercentSetting)
{
    // The default is only visible in a profile without the key, so the profile is emptied before
    // the first read.
    guitest::freshProfile();
    EXPECT_DOUBLE_EQ(readScalingFactor(), 1.0);
    // The setting holds whole percent and the function returns a factor, so 150 is read as 1.5.
    // The value is written after the first read, which shows that the earlier result is not kept.
    guitest::setSetting(QStringLiteral("ScalingFactor"), 150);
    EXPECT_DOUBLE_EQ(readScalingFactor(), 1.5);
}

// A factor, the pieces of text its sheet must contain, and the suffix expected on the sheet's
// pictures.
struct SheetCase
{
    double factor;
    std::vector<const char*> contains;
    const char* imageSuffix;
};

class StyleSheetTest : public ::testing::TestWithParam<SheetCase>
{
};

TEST_P(StyleSheetTest, FillsSizesAndPictures)
{
    const QString sheet = buildScaledStyleSheet(GetParam().factor);
    // The text is streamed into the failure message because one loop checks several pieces and the
    // line alone would not tell which is absent.
    for (const char* text : GetParam().contains)
        EXPECT_TRUE(sheet.contains(QLatin1String(text))) << text;
    // Every picture carries the same suffix.
    const QRegularExpression image(QStringLiteral("url\\(:/morvaleresources/([a-z-]+?)(-\\d+)?\\.png\\)"));
    // The pattern takes a suffix of whole digits only. A factor such as 1.375, whose suffix has a
    // decimal point, would match no picture here and is checked in a test of its own.
    auto matches = image.globalMatch(sheet);
    int count = 0;
    while (matches.hasNext()) {
        const auto match = matches.next();
        EXPECT_EQ(match.captured(2), QLatin1String(GetParam().imageSuffix)) << match.captured(0).toStdString();
        ++count;
    }
    // Without the count the loop would also pass on a sheet with no pictures at all. A picture
    // added to or taken from the sheet has to change this number.
    EXPECT_EQ(count, 12);
}

// Font sizes keep their fraction: 12 * 1.2 = 14.4 and 15 * 1.25 = 18.75. Of the menu padding only
// the last value, the left side, scales, so 1.25 turns 20px into 25px and leaves the other three
// as they are. The 1.2 case has scaled fonts together with unsuffixed pictures.
INSTANTIATE_TEST_SUITE_P(
    Factors, StyleSheetTest,
    ::testing::Values(
        SheetCase{1.0,
                  {"font-size: 12px,0.2em;", "font-size: 15px,0.2em;", "padding: 2px 20px 2px 20px;",
                   "url(:/morvaleresources/radio-on.png)"},
                  ""},
        SheetCase{1.2, {"font-size: 14.4px,0.2em;", "font-size: 18px,0.2em;"}, ""},
        SheetCase{1.25, {"font-size: 15px,0.2em;", "font-size: 18.75px,0.2em;", "2px 20px 2px 25px;"}, "-125"},
        SheetCase{1.5,
                  {"font-size: 18px,0.2em;", "QMenu { font-family: Segoe UI; font-size: 22.5px,0.2em;",
                   "QMenuBar { font-family: Segoe UI; font-size: 22.5px,0.2em;", "padding: 2px 20px 2px 30px;",
                   "url(:/morvaleresources/radio-on-150.png)"},
                  "-150"},
        SheetCase{2.0,
                  {"font-size: 24px,0.2em;", "font-size: 30px,0.2em;", "padding: 2px 20px 2px 40px;"},
                  "-200"}));

// Order is part of the contract, since in a Qt style sheet the later of two equally specific rules
// wins. Moving a rule can change the look although every declaration stays the same.
TEST(StyleSheetRulesTest, FortyRulesInOrder)
{
    const QStringList expected = {
        "*", "QToolTip", "QDoubleSpinBox", "QDoubleSpinBox:focus", "QSpinBox", "QSpinBox:focus", "QFrame",
        "QLabel", "QLabel:disabled", "QLabel[grayText=\"true\"]", "QPushButton", "QPushButton:pressed",
        "QPushButton:on", "QPushButton:hover:!pressed:!on", "QPushButton:disabled", "QSlider::groove:horizontal",
        "QSlider::groove:horizontal:disabled", "QSlider::handle:horizontal", "QToolButton",
        "QToolButton::menu-button", "QToolButton::menu-button:hover", "QRadioButton::indicator::checked",
        "QRadioButton::indicator::unchecked", "QComboBox::drop-down", "QComboBox::down-arrow",
        "QComboBox::down-arrow:on", "QComboBox::down-arrow:hover", "QComboBox", "QListView",
        "QListView::item:selected", "QMenu", "QMenu::item", "QMenu[profile=\"true\"]::item", "QMenu::separator",
        "QMenu::item:selected", "QMenu::item:disabled", "QMenu::indicator:checked", "QMenuBar", "QMenuBar::item",
        "QMenuBar::item:selected"};
    QStringList selectors;
    // Cutting at the closing brace leaves pieces of the form "selector { declarations", and the
    // selector is what stands before the first opening brace.
    const QStringList rules = buildScaledStyleSheet(1.0).split(QLatin1Char('}'), Qt::SkipEmptyParts);
    for (const QString& rule : rules) {
        // Whitespace behind the last closing brace forms a piece of its own, which would otherwise
        // add an empty selector.
        if (!rule.trimmed().isEmpty())
            selectors << rule.section(QLatin1Char('{'), 0, 0).trimmed();
    }
    EXPECT_EQ(selectors, expected);
}

TEST(StyleSheetRulesTest, DeclarationsAreExact)
{
    const QString sheet = buildScaledStyleSheet(1.0);
    // The texts are compared with their spacing, so reformatting the sheet breaks this test. The
    // last entry stops before its closing brace and therefore fixes only the start of that rule.
    for (const char* rule :
         {"* { background-color:rgb(98, 98, 98); color: rgb(49, 49, 49); font-family: Segoe UI; font-size: 12px,0.2em; }",
          "QRadioButton::indicator::checked { image: url(:/morvaleresources/radio-on.png);}",
          "QToolButton::menu-button { image: url(:/morvaleresources/drop-down-normal.png); subcontrol-origin: "
          "content; subcontrol-position: right center;}",
          "QMenu::indicator:checked { subcontrol-position: right center; subcontrol-origin: padding; "
          "image: url(:/morvaleresources/check-normal.png);}",
          "QMenu::item:selected { border-color: darkblue; background: #41A7F3; color: rgb(255, 255, 255); "})
        EXPECT_TRUE(sheet.contains(QLatin1String(rule))) << rule;
    // Two calls with the same factor must agree, so filling in the values may not alter anything
    // the next call starts from.
    EXPECT_EQ(buildScaledStyleSheet(1.5), buildScaledStyleSheet(1.5));
}

TEST(StyleSheetRulesTest, EveryMarkerIsFilledAndTheGrooveNamesItsPicture)
{
    // 1.375 is the odd one in this list, as it puts a decimal point into the picture names.
    for (double factor : {1.0, 1.25, 1.375, 2.0}) {
        const QString sheet = buildScaledStyleSheet(factor);
        // A percent sign followed by a digit is a placeholder of QString::arg; one left in the
        // sheet means that a value was not filled in.
        EXPECT_FALSE(sheet.contains(QRegularExpression(QStringLiteral("%\\d")))) << factor;
        const QString suffix = buildScaleSuffix(factor);
        // The enabled and the disabled groove share one picture, so both rules must carry the same
        // path with the suffix.
        for (const char* selector : {"QSlider::groove:horizontal {", "QSlider::groove:horizontal:disabled {"}) {
            const QString rule = QLatin1String(selector) + QStringLiteral(" image: url(:/morvaleresources/groovebar")
                                 + suffix + QStringLiteral(".png);}");
            EXPECT_TRUE(sheet.contains(rule)) << rule.toStdString();
        }
    }
    EXPECT_TRUE(buildScaledStyleSheet(1.375).contains(QLatin1String("slider-137.5.png")));
}

// Four pictures serve six pairs of mode and state: the active picture stands for Normal/On and
// Active/On, the deactive one for both Disabled states. The list is compared by index, so its
// order counts too.
TEST(ToolIconTest, SixPicturesWithModesAndStates)
{
    const QList<MvToolIconFile> files = toolIconFiles(1.5, QStringLiteral("measure"), QStringLiteral("plugres"));
    // An assertion, not an expectation, because the loop below indexes six entries and must not
    // run on a shorter list.
    ASSERT_EQ(files.size(), 6);
    const struct
    {
        const char* path;
        QIcon::Mode mode;
        QIcon::State state;
    } expected[] = {
        {":/plugres/measure-normal-150.png", QIcon::Normal, QIcon::Off},
        {":/plugres/measure-active-150.png", QIcon::Normal, QIcon::On},
        {":/plugres/measure-deactive-150.png", QIcon::Disabled, QIcon::Off},
        {":/plugres/measure-deactive-150.png", QIcon::Disabled, QIcon::On},
        {":/plugres/measure-active-150.png", QIcon::Active, QIcon::On},
        {":/plugres/measure-hover-150.png", QIcon::Active, QIcon::Off},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(files[i].path, QLatin1String(expected[i].path));
        EXPECT_EQ(files[i].mode, expected[i].mode);
        EXPECT_EQ(files[i].state, expected[i].state);
    }
    // Just under 1.25 the path ends right after the picture's kind, without a suffix.
    EXPECT_EQ(toolIconFiles(1.24, QStringLiteral("m"), QStringLiteral("r")).first().path,
              QLatin1String(":/r/m-normal.png"));
}

TEST(LabelImageStyleTest, NormalAndHoverPictures)
{
    // The whole string is compared, including the space between the two rules.
    EXPECT_EQ(buildLabelImageStyle(QStringLiteral("arrow-down"), 2.0),
              QLatin1String("QLabel {image: url(:/morvaleresources/arrow-down-normal-200.png); } "
                            "QLabel::hover {image: url(:/morvaleresources/arrow-down-hover-200.png);}"));
}

TEST(ScaleWidgetTreeTest, ScalesEveryWidgetOnce)
{
    QFrame root;
    root.setMinimumSize(10, 10);
    root.setMaximumSize(101, QWIDGETSIZE_MAX);
    auto* child = new QFrame(&root);
    child->setMinimumSize(3, 5);
    child->setMaximumSize(7, 9);
    auto* grandChild = new QFrame(child);
    grandChild->setMinimumSize(20, 20);

    // The first flag includes the root itself, the second goes below its direct children. The
    // grandchild shows that each widget is scaled once: 20 becomes 30, a second pass would make it
    // 45.
    scaleWidgetTree(&root, 1.5, true, true);
    EXPECT_EQ(root.minimumSize(), QSize(15, 15));
    EXPECT_EQ(root.maximumSize(), QSize(151, QWIDGETSIZE_MAX)); // 151.5 truncated, the maximum kept
    EXPECT_EQ(child->minimumSize(), QSize(5, 8));               // 4.5 and 7.5 rounded
    EXPECT_EQ(child->maximumSize(), QSize(10, 13));             // 10.5 and 13.5 truncated
    EXPECT_EQ(grandChild->minimumSize(), QSize(30, 30));
}

TEST(ScaleWidgetTreeTest, RootAndDepthOnRequest)
{
    QFrame root;
    root.setMinimumSize(10, 10);
    auto* child = new QFrame(&root);
    child->setMinimumSize(10, 10);
    auto* grandChild = new QFrame(child);
    grandChild->setMinimumSize(10, 10);

    // With both flags off only the direct children change; the root above them and the grandchild
    // below keep 10.
    scaleWidgetTree(&root, 2.0, false, false);
    EXPECT_EQ(root.minimumSize(), QSize(10, 10));
    EXPECT_EQ(child->minimumSize(), QSize(20, 20));
    EXPECT_EQ(grandChild->minimumSize(), QSize(10, 10));
}

struct LimitCase
{
    double factor;
    int minimum;
    int maximum;
    int scaledMinimum;
    int scaledMaximum;
};

class ScaleWidgetLimitTest : public ::testing::TestWithParam<LimitCase>
{
};

TEST_P(ScaleWidgetLimitTest, RoundsMinimumTruncatesMaximumKeepsUnlimited)
{
    const LimitCase c = GetParam();
    QFrame widget;
    widget.setMinimumSize(c.minimum, 0);
    widget.setMaximumSize(c.maximum, QWIDGETSIZE_MAX);
    scaleWidgetSize(&widget, c.factor);
    EXPECT_EQ(widget.minimumWidth(), c.scaledMinimum);
    EXPECT_EQ(widget.maximumWidth(), c.scaledMaximum);
    // QWIDGETSIZE_MAX is Qt's value for "no limit" and must come through unscaled, or an unlimited
    // side would get a different number.
    EXPECT_EQ(widget.maximumHeight(), QWIDGETSIZE_MAX);
}

INSTANTIATE_TEST_SUITE_P(Factors, ScaleWidgetLimitTest,
                         ::testing::Values(LimitCase{1.25, 15, 15, 19, 18}, LimitCase{1.0, 15, 15, 15, 15},
                                           LimitCase{1.5, 15, 15, 23, 22}, LimitCase{2.0, 15, 15, 30, 30},
                                           LimitCase{3.0, 15, 15, 45, 45}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // factor appears as whole percent: 1.25 becomes Factor125.
                             return "Factor" + std::to_string(int(info.param.factor * 100));
                         });

// Layouts are QObject children of the widget as well, so the walk meets children that are no
// widgets and has to pass over them.
TEST(ScaleWidgetTreeTest, LayoutChildrenAreSkipped)
{
    QFrame root;
    auto* layout = new QHBoxLayout(&root);
    auto* inner = new QHBoxLayout;
    layout->addLayout(inner);
    root.setMinimumSize(10, 10);
    scaleWidgetTree(&root, 2.0, false, true);
    EXPECT_EQ(root.minimumSize(), QSize(10, 10));
    EXPECT_TRUE(root.findChildren<QWidget*>().isEmpty());
    scaleWidgetTree(&root, 2.0, true, true);
    EXPECT_EQ(root.minimumSize(), QSize(20, 20));
}

} // namespace
