/*
 * Builds preset widgets for tool panels, so that the panels share one look. Each maker creates its
 * widget as a child of the panel, which then owns and deletes it; callers must not delete it as
 * well while the panel lives on without need.
 */
#include "mvpanelform.h"

#include "mvcustomspinbox.h"
#include "mvjumpslider.h"
#include "qshadowlabel.h"

#include <QFrame>

namespace mvpanelform {

QFrame* makeLine(QWidget* panel, const char* name)
{
    auto* line = new QFrame(panel);
    // The object name is what findChild() and style sheet selectors go by, so renaming it can
    // break lookups elsewhere.
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

MvJumpSlider* makeSlider(QWidget* panel, const char* name)
{
    auto* slider = new MvJumpSlider(Qt::Horizontal, panel);
    slider->setObjectName(QLatin1String(name));
    slider->setFixedSize(136, 15);
    slider->setPageStep(1);
    slider->setValue(0);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    return slider;
}

MvCustomSpinBox* makeSpinBox(QWidget* panel, const char* name, int minimum, int maximum)
{
    auto* box = new MvCustomSpinBox(panel);
    box->setObjectName(QLatin1String(name));
    box->setFrame(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Qt clamps later values to this range, both ends included.
    box->setRange(minimum, maximum);
    return box;
}

QShadowLabel* makeLabel(QWidget* panel, const char* name)
{
    auto* label = new QShadowLabel(panel, QStringLiteral("Segoe UI"), 12);
    label->setObjectName(QLatin1String(name));
    return label;
}

void setTips(QWidget* widget, const QString& text)
{
    // The tool tip appears at the cursor, the status tip in the window's status bar.
    widget->setToolTip(text);
    widget->setStatusTip(text);
}

} // namespace mvpanelform
