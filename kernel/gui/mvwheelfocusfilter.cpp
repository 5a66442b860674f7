#include "mvwheelfocusfilter.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace {

// A scroll bar is a slider too, but it is what a scroll area scrolls with: the area hands it the
// wheel it gets, so a scroll bar always takes the wheel.
bool choosesByWheel(const QObject* object)
{
    if (qobject_cast<const QScrollBar*>(object))
        return false;
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSlider*>(object)
           || qobject_cast<const QAbstractSpinBox*>(object);
}

} // namespace

MvWheelFocusFilter::MvWheelFocusFilter(QObject* parent) : QObject(parent) {}

bool MvWheelFocusFilter::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel)
        return false;
    if (!object->isWidgetType() || !choosesByWheel(object))
        return false;
    auto* widget = static_cast<QWidget*>(object);
    if (event->type() == QEvent::Polish) {
        // The wheel would otherwise hand such a widget the focus before it reaches it.
        if (widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (widget->hasFocus())
        return false;
    // Ignored, the wheel goes on to the parents up to the scroll area the widget sits in.
    event->ignore();
    return true;
}
