/*
 * Exercises the measurement panel: colour, line width, font size, unit slider, and the tool
 * buttons with their menus. Most tests store settings first and then build a panel of their own,
 * because it loads them while being constructed. Changes made through the controls emit a signal,
 * and are written to the settings only while nothing is selected. Deselecting an object loads the
 * stored values again, and a colour change in the kernel reaches the panel for certain object
 * types.
 */
#include "mvguimeasurementtool.h"
#include "rulerkittestenv.h"

#include "mvcustomspinbox.h"
#include "mvjumpslider.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkernelobjectdata.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QToolButton>

#include <functional>

namespace rulerkit_panel {

using rulerkittest::groupValue;
using rulerkittest::setGroupValue;

// The colour expected wherever neither a stored nor a reset colour exists.
const QColor kDefault(0, 177, 253);
// Nine units give the slider its range of 0 to 8. The order is not numeric: 5 comes before 3.
const QList<int> kLengths = {0, 1, 2, 5, 3, 4, 6, 7, 8};

class Panel : public rulerkittest::PanelTest {};

// Signals are kept as the text made by SIGNAL, so one test body can watch signals with different
// argument types.
struct ChangeCase {
    const char* name;
    const char* key;
    const char* signal;
    std::function<void(MvGuiMeasurementTool&)> change;
    QVariant changed;
};

std::ostream& operator<<(std::ostream& os, const ChangeCase& c) { return os << c.name; }

// The three values go in by different routes: a slot, a slider and a spin box.
const ChangeCase kChanges[] = {
    {"Color", "Color", SIGNAL(signalColorChanged(QColor)),
     [](MvGuiMeasurementTool& p) { p.slotColorChanged(QColor(10, 20, 30)); }, QColor(10, 20, 30)},
    {"Width", "LineWidth", SIGNAL(signalWidthChanged(int)),
     [](MvGuiMeasurementTool& p) { p.ui.theSLWidth->setValue(7); }, 7},
    {"Font", "FontSize", SIGNAL(signalFontValueChanged(int)),
     [](MvGuiMeasurementTool& p) { p.ui.theSBFontSize->setValue(30); }, 30},
};

// Combines three changes with two selection states, which makes six tests.
class PanelChange : public Panel, public ::testing::WithParamInterface<std::tuple<ChangeCase, bool>> {};

TEST_P(PanelChange, WritesSettingOnlyWithoutSelection)
{
    const ChangeCase& c = std::get<0>(GetParam());
    const bool selected = std::get<1>(GetParam());
    MvGuiMeasurementTool panel;
    if (selected)
        editor->addToSelection(manipulator->createObject(QStringLiteral("Line"), QPointF(5, 5), Qt::red));
    QSignalSpy spy(&panel, c.signal);
    c.change(panel);
    // Slider and spin box update each other, yet one change must be announced only once.
    EXPECT_EQ(spy.count(), 1);
    // Read from the settings and not from the panel. The values are compared as text, since a
    // stored variant need not come back with its original type.
    const QVariant stored = groupValue(QLatin1String(c.key));
    if (selected)
        EXPECT_FALSE(stored.isValid());
    else
        EXPECT_EQ(stored.toString(), c.changed.toString());
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelChange,
                         ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // parts are joined without a separator.
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "WithSelection" : "WithoutSelection");
                         });

TEST_F(Panel, WidthSliderAndSpinBoxFollowEachOther)
{
    MvGuiMeasurementTool panel;
    // The two controls are checked in opposite directions: for the width the spin box leads, for
    // the font size the slider does.
    panel.ui.theSBWidth->setValue(9);
    EXPECT_EQ(panel.ui.theSLWidth->value(), 9);
    EXPECT_EQ(panel.getLineWidth(), 9);
    panel.ui.theSLFontSize->setValue(40);
    EXPECT_EQ(panel.ui.theSBFontSize->value(), 40);
    EXPECT_EQ(panel.ui.theSLFontSize->minimum(), 8);
    EXPECT_EQ(panel.ui.theSBFontSize->maximum(), 72);
}

TEST_F(Panel, ResetWithoutResKeysWritesDefaultsAndSignalsInOrder)
{
    // Written before the panel exists, so that it starts with values a reset has to replace.
    setGroupValue(QStringLiteral("Color"), QColor(1, 2, 3));
    setGroupValue(QStringLiteral("LineWidth"), 9);
    setGroupValue(QStringLiteral("FontSize"), 40);
    MvGuiMeasurementTool panel;
    ASSERT_EQ(panel.getLineWidth(), 9);
    QStringList order;
    // The lambdas run directly inside the emitting call, so the list records the true order of the
    // signals.
    QObject::connect(&panel, &MvGuiMeasurementTool::signalColorChanged, [&](const QColor& c) {
        order << "colour";
        EXPECT_EQ(c, kDefault);
    });
    QObject::connect(&panel, &MvGuiMeasurementTool::signalFontValueChanged, [&](int v) { order << QString("font %1").arg(v); });
    QObject::connect(&panel, &MvGuiMeasurementTool::signalWidthChanged, [&](int v) { order << QString("width %1").arg(v); });
    QObject::connect(&panel, &MvGuiMeasurementTool::signalUnitTypeChanged, [&](int v) { order << QString("unit %1").arg(v); });
    panel.slotResetSettings();
    // The unit is signalled as 1000, the value a new panel has before it is given a list of units.
    EXPECT_EQ(order, QStringList({"colour", "font 16", "width 2", "unit 1000"}));
    EXPECT_EQ(groupValue("Color").value<QColor>(), kDefault);
    EXPECT_EQ(groupValue("LineWidth").toInt(), 2);
    EXPECT_EQ(groupValue("FontSize").toInt(), 16);
    // A reset looks for the keys with the prefix but must not create them.
    EXPECT_FALSE(groupValue("Res_Color").isValid());
}

TEST_F(Panel, ResetTakesStoredResKeys)
{
    // These keys replace the built-in defaults on a reset, so the width becomes 5 and not 2, and
    // the result is also stored under the plain key.
    setGroupValue(QStringLiteral("Res_LineWidth"), 5);
    setGroupValue(QStringLiteral("Res_Color"), QColor(9, 9, 9));
    MvGuiMeasurementTool panel;
    panel.slotResetSettings();
    EXPECT_EQ(panel.getLineWidth(), 5);
    EXPECT_EQ(panel.getColor(), QColor(9, 9, 9));
    EXPECT_EQ(groupValue("LineWidth").toInt(), 5);
}

TEST_F(Panel, AllowedUnitsDriveSliderAndLabel)
{
    MvGuiMeasurementTool panel;
    EXPECT_EQ(panel.getUnitType(), 1000);
    EXPECT_FALSE(panel.ui.theSLUnitType->isEnabled());

    // A single unit leaves nothing to choose, so the slider stays disabled while the label already
    // shows the unit.
    panel.setAllowedUnits({9}, false);
    EXPECT_FALSE(panel.ui.theSLUnitType->isEnabled());
    EXPECT_EQ(panel.ui.theTLUnit->text(), QString("deg(") + QChar(0x00B0) + ")");
    EXPECT_EQ(panel.getUnitType(), 9);

    // The second argument turns on area units, which is why the labels below are squared even
    // though the list is called lengths.
    panel.setAllowedUnits(kLengths, true);
    EXPECT_TRUE(panel.ui.theSLUnitType->isEnabled());
    EXPECT_EQ(panel.ui.theSLUnitType->minimum(), 0);
    EXPECT_EQ(panel.ui.theSLUnitType->maximum(), 8);
    EXPECT_TRUE(panel.ui.theTLUnit->text().isEmpty());

    QSignalSpy unitSignals(&panel, SIGNAL(signalUnitTypeChanged(int)));
    // Setting the unit from code updates the label but emits nothing; a signal is expected only
    // when the slider itself moves.
    panel.setUnitType(3);
    EXPECT_EQ(panel.ui.theTLUnit->text(), QString("mm") + QChar(0x00B2));
    EXPECT_EQ(panel.getUnitType(), 3);
    panel.setUnitType(0);
    EXPECT_EQ(panel.ui.theTLUnit->text(), "auto");
    // 77 is not in the list, and the unit reads 0 afterwards.
    panel.setUnitType(77);
    EXPECT_EQ(panel.getUnitType(), 0);
    EXPECT_EQ(unitSignals.count(), 0);

    panel.ui.theSLUnitType->setValue(1);
    ASSERT_EQ(unitSignals.count(), 1);
    EXPECT_EQ(unitSignals.at(0).at(0).toInt(), 1);
    EXPECT_EQ(panel.ui.theTLUnit->text(), QString("nm") + QChar(0x00B2));
}

TEST_F(Panel, UnknownLineKindKeepsIconAndDeselectionReloads)
{
    // A kind without an icon of its own. It is loaded as it stands and not forced into range.
    setGroupValue(QStringLiteral("FHandType"), 7);
    MvGuiMeasurementTool panel;
    EXPECT_EQ(panel.m_freehandType, 7);
    // The cache key identifies the icon's contents, so an equal key later means that the icon was
    // not replaced.
    const qint64 iconBefore = panel.ui.theDistanceButton->icon().cacheKey();
    panel.loadSettings(false);
    EXPECT_EQ(panel.ui.theDistanceButton->icon().cacheKey(), iconBefore);

    auto* object = manipulator->createObject(QStringLiteral("Line"), QPointF(5, 5), Qt::red);
    editor->setCurrentObject(object, false);
    // These values are shown while an object is current and are not stored. Deselecting therefore
    // brings back width 2 and the default colour.
    panel.setLineWidth(15);
    panel.setColor(Qt::green);
    editor->setCurrentObject(nullptr, false);
    EXPECT_EQ(panel.getLineWidth(), 2);
    EXPECT_EQ(panel.getColor(), kDefault);
}

TEST_F(Panel, LineMenuRechecksDistanceButtonAndStoresKind)
{
    MvGuiMeasurementTool panel;
    QSignalSpy toggles(panel.ui.theDistanceButton, SIGNAL(toggled(bool)));
    panel.ui.theDistanceButton->setChecked(true);
    // Drops the signal from checking the button, so that only those caused by the menu are
    // counted.
    toggles.clear();
    panel.ui.theDistanceButton->menu()->actions().at(2)->trigger();
    // The button is switched off and on again, since choosing another kind on a checked button
    // would otherwise emit no toggled signal and the tools would not notice.
    EXPECT_EQ(toggles.count(), 2);
    EXPECT_TRUE(panel.ui.theDistanceButton->isChecked());
    EXPECT_EQ(panel.m_freehandType, 2);
    EXPECT_EQ(groupValue("FHandType").toInt(), 2);

    panel.ui.theRadiusButton->menu()->actions().at(1)->trigger();
    // The flag runs opposite to the stored number: entry 1 is stored as 1 but makes the flag
    // false. The angle menu below works the same way.
    EXPECT_FALSE(panel.m_radiusMode);
    EXPECT_EQ(groupValue("RadiusType").toInt(), 1);
    panel.ui.theAngleButton->menu()->actions().at(1)->trigger();
    EXPECT_FALSE(panel.m_innerAngle);
    EXPECT_EQ(groupValue("AngleType").toInt(), 1);
}

// The stored colour is a variant, because it can arrive as a colour or as text.
struct KernelColourCase {
    const char* name;
    int type;
    QVariant stored;
    QColor expected;
};

std::ostream& operator<<(std::ostream& os, const KernelColourCase& c) { return os << c.name; }

class PanelKernelColour : public Panel, public ::testing::WithParamInterface<KernelColourCase> {};

TEST_P(PanelKernelColour, FollowsMeasurementTypes)
{
    const KernelColourCase& c = GetParam();
    MvGuiMeasurementTool panel;
    // Green is not an expected result of the types that are followed, so a panel that is still
    // green has ignored the change.
    panel.setColor(Qt::green);
    // The colour sits at index 1, behind another parameter, and the object is handed over with
    // both.
    RkParamKeyframeVector values(c.type, 2);
    values[0] = RkParamKeyframe(-1, true);
    values[1] = RkParamKeyframe(-1, c.stored);
    const RkKernelObjectData object(values, {ParamDescr::KeyframeNone, ParamDescr::KeyframeNone}, 0);
    panel.slotObjectChangedInKernel(c.type, 1, &object);
    EXPECT_EQ(panel.getColor(), c.expected);
}

// Only the object type differs in kind between the first case and the second: both carry blue. As
// text, #102030 is read in hexadecimal, giving 16, 32 and 48.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelKernelColour,
    ::testing::Values(KernelColourCase{"FreeLineIgnored", 66755, QColor(Qt::blue), QColor(Qt::green)},
                      KernelColourCase{"Angle", 66651, QColor(Qt::blue), QColor(Qt::blue)},
                      KernelColourCase{"Distance", 66653, QColor(Qt::red), QColor(Qt::red)},
                      KernelColourCase{"ParallelColourText", 66659, QString("#102030"), QColor(16, 32, 48)},
                      // the colour dialog cannot hold the invalid colour and shows black
                      KernelColourCase{"CircleBadColourText", 66656, QString("zz"), QColor(Qt::black)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Panel, ColorButtonStyleShowsColour)
{
    MvGuiMeasurementTool panel;
    panel.setColor(QColor(1, 2, 3));
    // The whole style sheet is compared as text, including its run of spaces, so even a change of
    // layout fails here.
    EXPECT_EQ(panel.ui.theColorButton->styleSheet(),
              "QToolButton{background: #010203;       border: 1px; border-color: black; border-style: outset;}");
}

struct ScaleCase {
    const char* name;
    QVariant factor; // invalid: key absent
    int icon;
    int separator;
    const char* padding;
};

std::ostream& operator<<(std::ostream& os, const ScaleCase& c) { return os << c.name; }

class PanelScale : public Panel, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PanelScale, ScalesButtonsSeparatorsAndMenus)
{
    const ScaleCase& c = GetParam();
    // Has to be stored before the panel is built, since sizes are set up during construction.
    if (c.factor.isValid())
        RkAppSettings::setValue(QStringLiteral("ScalingFactor"), c.factor);
    MvGuiMeasurementTool panel;
    for (QToolButton* b : {panel.ui.theFreeFormButton, panel.ui.theDistanceButton, panel.ui.theRadiusButton,
                           panel.ui.theAngleButton}) {
        EXPECT_EQ(b->iconSize(), QSize(c.icon, c.icon)) << b->objectName().toStdString();
        // A shift of zero keeps the icon from moving while the button is pressed.
        EXPECT_EQ(b->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal), 0);
        EXPECT_FALSE(b->isChecked());
    }
    for (QFrame* f : {panel.ui.measureline, panel.ui.measureline_4, panel.ui.measureline_3})
        EXPECT_EQ(f->maximumWidth(), c.separator);
    for (QToolButton* b : {panel.ui.theDistanceButton, panel.ui.theRadiusButton, panel.ui.theAngleButton}) {
        QMenu* menu = b->menu();
        ASSERT_NE(menu, nullptr);
        // A single arg call fills both places marked %1, so left and right padding are the same.
        EXPECT_EQ(menu->styleSheet(), QString("QMenu::item {padding: 0px %1px 0px %1px;}").arg(c.padding));
        EXPECT_EQ(menu->style()->pixelMetric(QStyle::PM_SmallIconSize), c.icon);
        for (QAction* a : menu->actions()) {
            // The menu entries are icons only, so one without an icon would appear blank.
            EXPECT_TRUE(a->text().isEmpty());
            EXPECT_FALSE(a->icon().isNull());
        }
    }
}

// The factor is a percentage, and no key means 100. At 150 the icon grows from 24 to 36, the
// separator from 136 to 204 and the padding from 12 to 18.
INSTANTIATE_TEST_SUITE_P(Panel, PanelScale,
                         ::testing::Values(ScaleCase{"Factor150", 150, 36, 204, "18"},
                                           ScaleCase{"NoKey", QVariant(), 24, 136, "12"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
