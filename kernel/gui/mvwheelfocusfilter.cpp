#include "mvwheelfocusfilter.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>

namespace {

bool choosesByWheel(const QObject* object)
{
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
    // Ignored, the wheel goes on to the parent, which scrolls.
    event->ignore();
    return true;
}
