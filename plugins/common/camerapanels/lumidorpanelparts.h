#pragma once

#include "lumidorpaneldriver.h"

#include <QLoggingCategory>
#include <QString>
#include <QVariant>

class MvCustomDoubleSpinBox;
class MvToolBase;
class MySlider;
class QFrame;
class QGridLayout;
class QLabel;
class QWidget;

// The panels' trace of the values they send: quiet unless switched on with
// QT_LOGGING_RULES="kestrix.camerapanels.debug=true".
Q_DECLARE_LOGGING_CATEGORY(cameraPanelTrace)

// Pieces the three camera panels share: their form widgets, their style sheets and the access to
// the open camera through the driver.
namespace lumidorpanel {

// A horizontal slider 15 high and at most 136 wide with page step 1; ticks below when tickInterval
// is not negative (0: the style's spacing).
MySlider* makeSlider(QWidget* panel, const char* name, int tickInterval);
// A frameless, right-aligned double spin box without buttons or suffix.
MvCustomDoubleSpinBox* makeDoubleBox(QWidget* panel, const char* name, int decimals);
// A sunken horizontal line at most 138 wide.
QFrame* makeSeparator(QWidget* panel, const char* name);
// A narrow dark-grey label.
QLabel* makeGrayLabel(QWidget* panel, const char* name);
// A block of a title (row 0, column 0), a value widget (row 0, column 2) and a slider (row 1,
// columns 0 to 2).
QGridLayout* makeBlock(const char* name, QWidget* title, QWidget* value, QWidget* slider);

// The tool button's pictures of every state, sized by the factor.
QString toolButtonStyle(const QString& picture, double factor);
// A slider groove showing its own picture, and "lumidorbar" when disabled.
QString grooveStyle(const QString& picture, double factor);

// The open camera's value, range bounds and presence; a null driver has none.
QVariant param(LumidorPanelDriver* driver, int id);
double paramMin(LumidorPanelDriver* driver, int id);
double paramMax(LumidorPanelDriver* driver, int id);
bool hasParam(LumidorPanelDriver* driver, int id);
// Sends a value; the status is the driver's to log.
void setParam(LumidorPanelDriver* driver, int id, const QVariant& value);
// Sends a value with the driver's signals blocked, so that no panel refreshes.
void setParamQuietly(LumidorPanelDriver* driver, int id, const QVariant& value);

// The tool entry whose GUI widget the panel is, or null.
MvToolBase* toolShowing(const QWidget* panel);

// Truncates toward zero inside [lo, hi]; NaN gives lo, so no conversion is undefined.
int truncInRange(double value, int lo, int hi);

// Sets a widget's value with its signals blocked.
template <typename Widget, typename Value>
void setQuietly(Widget* widget, Value value)
{
    const bool old = widget->blockSignals(true);
    widget->setValue(value);
    widget->blockSignals(old);
}

} // namespace lumidorpanel
