#include "slider.h"

#include <QMouseEvent>

#include <algorithm>

void Slider::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The handle's place before the base handler, which treats the click as a press and may
    // page-step the slider first.
    const int range = maximum() - minimum();
    const int h = range == 0 ? 0 : int(double(sliderPosition()) / range * width());
    QWidget::mouseDoubleClickEvent(event);
    if (range == 0)
        return;
    const int x = int(event->localPos().x());
    if (x >= std::max(h - 5, 0) && x <= std::min(h + 5, width()))
        setValue(range / 2);
}
