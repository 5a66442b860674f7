#pragma once

#include "nucleon_export.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

// Spin boxes for scrolling panels: the wheel scrolls the panel instead of the value, and while
// one has the focus every key but the function keys reaches it rather than an application shortcut.
class NUCLEON_EXPORT MvCustomSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit MvCustomSpinBox(QWidget* parent = nullptr);
    ~MvCustomSpinBox() override;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class NUCLEON_EXPORT MvCustomDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit MvCustomDoubleSpinBox(QWidget* parent = nullptr);
    ~MvCustomDoubleSpinBox() override;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
