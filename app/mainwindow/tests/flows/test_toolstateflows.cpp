// What the capture modes leave behind: a mode switched on and off again gives back every tool that
// the user could reach before.
#include "flowprogram.h"
#include "mvguimainwindow.h"

#include <QToolButton>

using namespace flows;

namespace flows_toolstateflows {

// The tooltips of the enabled tool buttons, in the order of the widget tree. The flow below
// compares them with the mode names, so a tooltip has to equal the name exactly, case included.
QStringList enabledTools()
{
    QStringList tools;
    for (QToolButton* button : program().findChildren<QToolButton*>(QStringLiteral("theToolIconButton"))) {
        if (button->isEnabled())
            tools << button->toolTip();
    }
    return tools;
}


TEST_F(ProgramFlow, ACaptureModeOnAndOffGivesBackEveryToolThatWasThere)
{
    for (const char* mode : {"Multifluorescence", "Z-Stacking", "Panorama"}) {
        const QString name = QLatin1String(mode);
        // Read anew for each mode: a tool lost by one mode is missing from the next mode's list
        // and is not reported again there.
        const QStringList before = enabledTools();
        ASSERT_TRUE(before.contains(name)) << mode << " cannot be switched on: " << qPrintable(before.join(", "));
        click(toolButton(name));
        ASSERT_TRUE(waitFor([&] { return toolButton(name)->isChecked(); })) << mode << " did not go on";
        switchOff(name);
        ASSERT_TRUE(waitFor([&] { return !toolButton(name)->isChecked(); })) << mode << " did not go off";
        EXPECT_TRUE(liveViewMoves()) << "after " << mode;
        QStringList lost;
        for (const QString& tool : before) {
            // Each tool gets up to 3 s of its own, and the buttons are read again at each poll, as
            // a tool may come back later than the mode's button goes off.
            if (!waitFor([&] { return enabledTools().contains(tool); }, 3000))
                lost << tool;
        }
        EXPECT_TRUE(lost.isEmpty()) << mode << " on and off left greyed: " << qPrintable(lost.join(", "));
    }
}

} // namespace flows_toolstateflows
