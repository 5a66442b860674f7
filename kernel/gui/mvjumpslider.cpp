/*
 * Turns a left press beside the handle into a value by its position, while other presses keep
 * QSlider's behaviour and wheel events are left to the parent.
 */
#include "mvjumpslider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cmath>

MvJumpSlider::MvJumpSlider(QWidget* parent)
    : QSlider(parent)
{
}

MvJumpSlider::MvJumpSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

void MvJumpSlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (event->button() != Qt::LeftButton || handle.contains(event->pos())) {
        QSlider::mousePressEvent(event);
        return;
    }
    // With a range of 0 to 100 and a width of 200, a press at x = 50 gives 25. Vertically the
    // distance counts from the bottom edge, since y grows downwards.
    const float span = float(maximum() - minimum());
    float offset;
    if (orientation() == Qt::Vertical)
        offset = span * float(height() - event->y()) / float(height());
    else
        offset = span * float(event->x()) / float(width());
    const int value = minimum() + int(std::lround(offset));
    setValue(invertedAppearance() ? maximum() - value : value);
    event->accept();
}

void MvJumpSlider::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
