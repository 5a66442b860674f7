/*
 * Checks the annotation panel: its ranges and defaults, its scaling, what it writes to the
 * settings and how style codes map to fonts. Tests of the initial state write settings first and
 * then construct a panel of their own, since the values are expected right after construction. The
 * others work on the plug-in's panel from the fixture, change a control and compare its partner
 * control, the emitted signals and the group "Annotations".
 */
#include "markupkittestenv.h"
#include "mvguiannotationtool.h"

#include "guitestenv.h"
#include "mvcustomspinbox.h"
#include "mvjumpslider.h"
#include "mvsvgtoolicon.h"

#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using markupkittest::AnnotationTest;
using markupkittest::groupValue;
using markupkittest::setGroupValue;

using Panel = AnnotationTest;

TEST_F(Panel, FirstShowShowsStoredDefaults)
{
    setGroupValue(QStringLiteral("FontSize"), 20);
    MvGuiAnnotationTool fresh;
    EXPECT_EQ(fresh.theSLSize->minimum(), 8);
    EXPECT_EQ(fresh.theSLSize->maximum(), 72);
    EXPECT_EQ(fresh.theSBSize->minimum(), 8);
    EXPECT_EQ(fresh.theSBSize->maximum(), 72);
    EXPECT_EQ(fresh.theSLSize->value(), 20);
    EXPECT_EQ(fresh.theSBSize->value(), 20);
    EXPECT_EQ(fresh.theSLStyle->maximum(), 3);
    EXPECT_EQ(fresh.theTLStyle->text(), QStringLiteral("Normal"));
    EXPECT_EQ(fresh.theSLWidth->minimum(), 1);
    EXPECT_EQ(fresh.theSLWidth->maximum(), 20);
    EXPECT_EQ(fresh.theSBWidth->value(), 2);
    // The default colour (0, 177, 253) in hexadecimal: 177 is b1 and 253 is fd.
    EXPECT_TRUE(fresh.theColorButton->styleSheet().contains(QStringLiteral("#00b1fd")));
    EXPECT_EQ(fresh.theColorButton->styleSheet(),
              "QToolButton{background: #00b1fd;       border: 1px; border-color: black; border-style: outset;}");
}

TEST_F(Panel, FreshProfileShowsSixteen)
{
    MvGuiAnnotationTool fresh;
    EXPECT_EQ(fresh.theSBSize->value(), 16);
    // Loading writes the style with nothing selected; the other keys only when they differ.
    EXPECT_EQ(groupValue(QStringLiteral("FontStyle")).toInt(), 0);
    // The fallback of 16 is used without being written as a restore value.
    EXPECT_FALSE(groupValue(QStringLiteral("Res_FontSize")).isValid());
}

struct ScaleCase {
    const char* name;
    int percent;
    int separator;
    QSize buttonIcon;
};
std::ostream& operator<<(std::ostream& os, const ScaleCase& c) { return os << c.name; }

class PanelScaling : public AnnotationTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PanelScaling, SeparatorsAndIconsFollowTheFactor)
{
    // The factor must be set before the panel is constructed, as the sizes are checked straight
    // afterwards.
    guitest::setSetting(QStringLiteral("ScalingFactor"), GetParam().percent);
    MvGuiAnnotationTool scaled;
    for (QFrame* line : {scaled.measureline, scaled.textToolline_4, scaled.measureline_3, scaled.textToolline_3})
        EXPECT_EQ(line->width(), GetParam().separator);
    EXPECT_EQ(scaled.theArrowButton->iconSize(), GetParam().buttonIcon);
    EXPECT_EQ(scaled.theTextButton->iconSize(), GetParam().buttonIcon);
}

INSTANTIATE_TEST_SUITE_P(Markup, PanelScaling,
                         ::testing::Values(ScaleCase{"Percent100", 100, 136, QSize(24, 24)},
                                           ScaleCase{"Percent133", 133, 180, QSize(32, 32)},
                                           ScaleCase{"Percent150", 150, 204, QSize(36, 36)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarkupIcons, ToolIconAtOneAndAHalf)
{
    const QIcon icon = buildSvgToolIcon(1.5, QStringLiteral("annotation"), 32);
    ASSERT_FALSE(icon.availableSizes().isEmpty());
    // The icon is not square: 32 * 1.5 = 48 wide and 36 high.
    EXPECT_EQ(icon.availableSizes().first(), QSize(48, 36));
}

TEST_F(Panel, WheelChangesNoSlider)
{
    panel->show();
    for (MvJumpSlider* slider : {panel->theSLSize, panel->theSLStyle, panel->theSLWidth}) {
        const int before = slider->value();
        // An angle delta of 120 is one notch of a common mouse wheel, enough to move an ordinary
        // Qt slider.
        QWheelEvent wheel(QPointF(5, 5), slider->mapToGlobal(QPoint(5, 5)), QPoint(0, 120), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(slider, &wheel);
        EXPECT_EQ(slider->value(), before);
    }
    panel->hide();
}

TEST_F(Panel, SizeChangeWithNothingSelectedStoresAndSignalsOnce)
{
    QSignalSpy sizes(panel, &MvGuiAnnotationTool::signalSizeChanged);
    // Slider and spin box follow each other. Setting one updates the other, yet the change must be
    // signalled once, not once per control.
    panel->theSLSize->setValue(30);
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_EQ(panel->theSBSize->value(), 30);
    EXPECT_EQ(groupValue(QStringLiteral("FontSize")).toInt(), 30);
    panel->theSBSize->setValue(40);
    EXPECT_EQ(sizes.count(), 2);
    EXPECT_EQ(panel->theSLSize->value(), 40);
    EXPECT_EQ(groupValue(QStringLiteral("FontSize")).toInt(), 40);
}

TEST_F(Panel, ResetStoresRestoreValuesAndNeverWritesThem)
{
    // A "Res_" key holds the value a reset goes back to. Only the font size has one here, so it
    // returns to 30, while width and colour fall back to 2 and (0, 177, 253). The reset must not
    // create the missing keys.
    setGroupValue(QStringLiteral("Res_FontSize"), 30);
    QSignalSpy sizes(panel, &MvGuiAnnotationTool::signalSizeChanged);
    QSignalSpy colours(panel, &MvGuiAnnotationTool::signalColorChanged);
    panel->resetToDefaults();
    EXPECT_EQ(groupValue(QStringLiteral("FontSize")).toInt(), 30);
    EXPECT_EQ(groupValue(QStringLiteral("LineWidth")).toInt(), 2);
    EXPECT_EQ(groupValue(QStringLiteral("Color")).value<QColor>(), QColor(0, 177, 253));
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_EQ(colours.count(), 1);
    EXPECT_EQ(groupValue(QStringLiteral("Res_FontSize")).toInt(), 30);
    EXPECT_FALSE(groupValue(QStringLiteral("Res_LineWidth")).isValid());
    EXPECT_FALSE(groupValue(QStringLiteral("Res_Color")).isValid());
}

TEST_F(Panel, ColourButtonAnswersThroughTheDialog)
{
    // The handler is registered before the click because the modal dialog keeps click() from
    // returning until it is closed.
    guitest::onNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    panel->theColorButton->click();
    EXPECT_EQ(groupValue(QStringLiteral("Color")).value<QColor>(), QColor(10, 20, 30));
    // 10, 20 and 30 are 0a, 14 and 1e in hexadecimal.
    EXPECT_TRUE(panel->theColorButton->styleSheet().contains(QStringLiteral("#0a141e")));
}

// In the code, 1 stands for bold and 2 for italic, so 3 is both. The weights are on Qt 5's scale,
// where 50 is normal and 75 is bold.
struct StyleCase {
    const char* name;
    int code;
    int weight;
    bool italic;
};
std::ostream& operator<<(std::ostream& os, const StyleCase& c) { return os << c.name; }

class StyleCodes : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleCodes, CodeAndFontMapBothWays)
{
    const QFont font = MvGuiAnnotationTool::fontWithStyle(QFont(), GetParam().code);
    EXPECT_EQ(font.weight(), GetParam().weight);
    EXPECT_EQ(font.italic(), GetParam().italic);
    EXPECT_EQ(MvGuiAnnotationTool::styleCodeOf(font), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Markup, StyleCodes,
                         ::testing::Values(StyleCase{"Normal", 0, 50, false}, StyleCase{"Bold", 1, 75, false},
                                           StyleCase{"Italic", 2, 50, true}, StyleCase{"BoldItalic", 3, 75, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarkupStyleCodes, OtherWeightsMapToNormal)
{
    // Weight 25 is neither normal nor bold. It gives code 0 although the font is italic, so the
    // italic flag counts only with the two known weights.
    QFont light;
    light.setWeight(25);
    light.setItalic(true);
    EXPECT_EQ(MvGuiAnnotationTool::styleCodeOf(light), 0);
}

} // namespace
