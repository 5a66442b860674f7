#pragma once

#include <QSlider>

// A card's intensity slider: a double-click on or next to the handle resets it to the middle.
class Slider : public QSlider
{
    Q_OBJECT
public:
    using QSlider::QSlider;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
