/*
 * Paints combo popup rows by itself, taking separators first and then text rows, which are
 * shortened before drawing. Painting and row height share one separator test, so the two agree.
 */
#include "mvguicomboboxdelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int kFontPixels = 13;
constexpr int kRowHeight = 18;
constexpr int kSeparatorHeight = 10;
constexpr double kCutAt = 0.8;

} // namespace

bool MvGuiComboBoxDelegate::isSeparator(const QModelIndex& index)
{
    // QComboBox::insertSeparator() marks its rows with this text in this role.
    return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

QString MvGuiComboBoxDelegate::elidedText(const QString& text, const QFont& font, int rowWidth)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) < rowWidth)
        return text;
    // Takes the shortest prefix that reaches 80 percent of the row and leaves the rest for the
    // dots. With letters 10 wide and a row of 100, twelve letters become eight plus "..". A text
    // exactly as wide as the row is cut too.
    for (int length = 1; length <= text.size(); ++length) {
        const QString prefix = text.left(length);
        if (metrics.horizontalAdvance(prefix) >= kCutAt * rowWidth)
            return prefix + QStringLiteral("..");
    }
    return text;
}

void MvGuiComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QRect row = option.rect;
    if (isSeparator(index)) {
        painter->setPen(QPen(QBrush(QColor(210, 210, 210)), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawLine(row.left(), row.center().y(), row.right(), row.center().y());
        return;
    }

    // The cut is measured with the same font that draws the text; another font would make it too
    // early or too late.
    QFont font = QApplication::font();
    font.setPixelSize(kFontPixels);
    const QString text = elidedText(index.data(Qt::DisplayRole).toString(), font, row.width());

    painter->save();
    painter->setFont(font);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(Qt::white);
        QLinearGradient gradient(row.topLeft(), row.bottomRight());
        gradient.setColorAt(0, QColor(29, 146, 236));
        gradient.setColorAt(0.6, QColor(65, 167, 243));
        gradient.setColorAt(1, QColor(26, 131, 212));
        painter->fillRect(row, gradient);
    } else {
        painter->setPen(Qt::black);
    }
    // Raises the text's centre by 2 pixels: in a row 18 high the box runs from -3 to 17.
    const QRect textRect(row.x() + 8, row.y() - 3, row.width() - 10, row.height() + 2);
    painter->drawText(QRect(textRect.left() - 1, textRect.top(), textRect.width(), textRect.height()),
                      Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextDontClip, text);
    painter->restore();
}

QSize MvGuiComboBoxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    return QSize(0, isSeparator(index) ? kSeparatorHeight : kRowHeight);
}
