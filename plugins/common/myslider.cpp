/*
 * Sends slider input either to the jumping base class or past it to plain QSlider, depending on
 * the options and on a flag that links a double click to its press.
 */
#include "myslider.h"

#include <QMouseEvent>
#include <QWheelEvent>

MySlider::MySlider(QWidget* parent, Options options)
    : MvJumpSlider(Qt::Horizontal, parent)
    , m_options(options)
{
}

void MySlider::mousePressEvent(QMouseEvent* event)
{
    // The flag is used up by one press, so the next ordinary press jumps again.
    if (m_doubleClickPending) {
        m_doubleClickPending = false;
        QSlider::mousePressEvent(event);
        return;
    }
    MvJumpSlider::mousePressEvent(event);
}

void MySlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Integer division: a range of 0 to 255 gives 127.
    const int middle = (minimum() + maximum()) / 2;
    m_doubleClickPending = true;
    if (!m_options.testFlag(CentreAfterPress))
        setValue(middle);
    event->accept();
    // Delivered to mousePressEvent, where the pending flag keeps it from jumping.
    QWidget::mouseDoubleClickEvent(event);
    if (m_options.testFlag(CentreAfterPress))
        setValue(middle);
}

void MySlider::wheelEvent(QWheelEvent* event)
{
    if (m_options.testFlag(WheelMoves))
        QSlider::wheelEvent(event);
    else
        MvJumpSlider::wheelEvent(event);
}
