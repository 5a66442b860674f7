#pragma once

#include "nucleon_export.h"

#include <QSlider>

// A slider that jumps to a left click off its handle and leaves the wheel to its parent, so
// scrolling a panel never changes a setting by accident.
class NUCLEON_EXPORT MvJumpSlider : public QSlider
{
    Q_OBJECT
public:
    explicit MvJumpSlider(QWidget* parent = nullptr);
    explicit MvJumpSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
