#pragma once

#include <QSlider>

// The camera panel's slider: a press beside the handle jumps there, a double-click centres it.
class MySlider : public QSlider
{
    Q_OBJECT
public:
    explicit MySlider(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool theDoubleClickPending = false;
};
