#include "colorcombobox.h"

#include "mvscale.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ColorComboBox::ColorComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void ColorComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
}

void ColorComboBox::showPopup()
{
    QComboBox::showPopup();
    const double scale = readScalingFactor();
    view()->setSizePolicy(QSizePolicy::Fixed, view()->sizePolicy().verticalPolicy());
    view()->setMinimumWidth(int(145 * scale));
    QFrame* frame = findChild<QFrame*>();
    if (!frame)
        return;
    const int x = frame->x() - int(128 * scale);
    const int y = thePopupUp ? int(frame->y() - 176 * scale) : frame->y();
    frame->move(x, y);
}
