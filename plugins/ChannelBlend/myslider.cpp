#include "myslider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

MySlider::MySlider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
}

void MySlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (event->button() == Qt::LeftButton && !handle.contains(event->pos()) && !theDoubleClickPending) {
        const double fraction = orientation() == Qt::Horizontal ? double(event->x()) / width()
                                                                : double(height() - event->y()) / height();
        setValue(minimum() + int((maximum() - minimum()) * fraction + 0.5));
        event->accept();
        return;
    }
    theDoubleClickPending = false;
    QSlider::mousePressEvent(event);
}

void MySlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    theDoubleClickPending = true;
    event->accept();
    // The base delivers it as a press, which the pending flag keeps from jumping; the standard
    // press may still page-step, so the middle is set after it.
    QWidget::mouseDoubleClickEvent(event);
    setValue((maximum() + minimum()) / 2);
}
