#pragma once

#include "mvjumpslider.h"

// The camera panels' slider: jumps to a left click off the handle and ignores the wheel; a
// double click puts it in the middle of its range, and the press that the double click produces
// is handled as an ordinary press instead of a second jump.
class MySlider : public MvJumpSlider
{
    Q_OBJECT
public:
    explicit MySlider(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_doubleClickPending = false;
};
