#pragma once

#include <QItemDelegate>

// Paints each colour entry of a colour combo box as a swatch, also when it is highlighted.
class ColorComboBoxDelegate : public QItemDelegate
{
public:
    using QItemDelegate::QItemDelegate;
    ~ColorComboBoxDelegate() override = default;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
