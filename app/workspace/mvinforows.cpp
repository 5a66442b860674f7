#include "mvinforows.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QSpacerItem>

namespace mvinforows {

QHBoxLayout* buildRow(QWidget* parent, QLabel*& caption, QLabel*& value, const QString& valueText)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->setContentsMargins(3, -1, 3, -1);
    caption = new QLabel(parent);
    caption->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    caption->setMargin(0);
    // The row's width comes from the column; fitRows keeps the texts whole.
    caption->setMinimumWidth(1);
    row->addWidget(caption);
    // The spacer asks for no width: the panel's size policy makes a row's size hint its minimum,
    // and the texts, which grow, part themselves anyway.
    row->addItem(new QSpacerItem(0, 10, QSizePolicy::Maximum, QSizePolicy::Minimum));
    value = new QLabel(parent);
    value->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMargin(0);
    value->setMinimumWidth(1);
    value->setText(valueText);
    row->addWidget(value);
    return row;
}

void fitRows(const QFrame* frame, const QBoxLayout* frameLayout, const QList<QHBoxLayout*>& rows)
{
    const QMargins inner = frameLayout->contentsMargins();
    const int width = frame->contentsRect().width() - inner.left() - inner.right();
    for (QHBoxLayout* row : rows) {
        const QMargins margins = row->contentsMargins();
        auto* caption = static_cast<QLabel*>(row->itemAt(0)->widget());
        auto* value = static_cast<QLabel*>(row->itemAt(2)->widget());
        const int sideBySide = margins.left() + margins.right() + caption->sizeHint().width() + 2 * row->spacing() +
                               value->sizeHint().width();
        // The texts keep their minimum of 1 either way: a larger one would hold the panel at a width
        // it once had. Side by side they get their full widths, as the spacer asks for none.
        const QBoxLayout::Direction direction =
            sideBySide <= width ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (row->direction() == direction)
            continue;
        row->setDirection(direction);
        row->invalidate();
    }
}

} // namespace mvinforows
