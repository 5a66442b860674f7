#pragma once

#include <QItemDelegate>

// Rows of the status-bar combo popups: 18 pixels high with a 13-pixel font, texts that do not fit
// cut with "..", a gradient behind the selected row, and thin separator lines.
class MvGuiComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text as a row of that width shows it.
    static QString elidedText(const QString& text, const QFont& font, int rowWidth);
    static bool isSeparator(const QModelIndex& index);
};
