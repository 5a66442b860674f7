#pragma once

#include <QCheckBox>

// A check box whose text carries a dark shadow one pixel down and right.
class QShadowCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
