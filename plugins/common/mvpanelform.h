#pragma once

#include <QString>

class MvCustomSpinBox;
class MvJumpSlider;
class QFrame;
class QShadowLabel;
class QWidget;

// The pieces the tool panels' forms are built of.
namespace mvpanelform {

// A sunken horizontal separator.
QFrame* makeLine(QWidget* panel, const char* name);
// A horizontal slider 136 x 15 with ticks below and page step 1.
MvJumpSlider* makeSlider(QWidget* panel, const char* name);
// A frameless, right-aligned spin box without buttons.
MvCustomSpinBox* makeSpinBox(QWidget* panel, const char* name, int minimum, int maximum);
// A "Segoe UI" 12 caption.
QShadowLabel* makeLabel(QWidget* panel, const char* name);
// Tool tip and status tip.
void setTips(QWidget* widget, const QString& text);

} // namespace mvpanelform
