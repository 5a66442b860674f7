#include "colorcomboboxdelegate.h"

#include <QPainter>

void ColorComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy = option;
    // The empty text of a colour entry names no colour: the fill is invalid and the background
    // role paints the swatch.
    const QColor named(index.data(Qt::DisplayRole).toString());
    if (named.isValid())
        painter->fillRect(copy.rect, named);
    copy.state &= ~QStyle::State_Selected;
    QItemDelegate::paint(painter, copy, index);
}
