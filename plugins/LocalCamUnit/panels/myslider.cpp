/*
 * Centres the slider on a double click; the flag is set before QWidget's handler runs, because
 * that handler calls mousePressEvent, which consumes it.
 */
#include "myslider.h"

#include <QMouseEvent>

MySlider::MySlider(QWidget* parent)
    : MvJumpSlider(Qt::Horizontal, parent)
{
}

void MySlider::mousePressEvent(QMouseEvent* event)
{
    if (m_doubleClickPending) {
        m_doubleClickPending = false;
        QSlider::mousePressEvent(event);
        return;
    }
    MvJumpSlider::mousePressEvent(event);
}

void MySlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_doubleClickPending = true;
    setValue((minimum() + maximum()) / 2);
    event->accept();
    QWidget::mouseDoubleClickEvent(event);
}
