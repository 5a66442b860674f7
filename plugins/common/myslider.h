#pragma once

#include "mvjumpslider.h"

// The tool panels' slider: jumps to a left press off the handle; a double click puts it in the
// middle of its range, and the press that the double click produces gets the ordinary slider
// handling (dragging, page steps) instead of a second jump.
class MySlider : public MvJumpSlider
{
    Q_OBJECT
public:
    enum Option {
        // The wheel moves the slider (by default it goes to the parent, so scrolling a panel
        // never changes a setting).
        WheelMoves = 0x1,
        // The middle is set after the double click's press, so a page step of that press cannot
        // move it off the middle.
        CentreAfterPress = 0x2,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit MySlider(QWidget* parent = nullptr, Options options = {});

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    const Options m_options;
    bool m_doubleClickPending = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MySlider::Options)
