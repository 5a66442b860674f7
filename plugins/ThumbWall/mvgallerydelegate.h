#pragma once

#include <QItemDelegate>
#include <QLineEdit>
#include <QPointer>

class QAbstractItemView;

// Paints gallery items in the gallery's colours, frames the loaded medium and renames a file in
// place, keeping its suffix. One rename editor at a time.
class MvGalleryDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit MvGalleryDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QLineEdit* editor() const { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override;
    void drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                        const QPixmap& pixmap) const override;

private:
    void commitAndClose();

    QAbstractItemView* m_view;
    mutable QPointer<QLineEdit> m_editor;
    // The item being painted, for the frame of the current medium.
    mutable QModelIndex m_paintedIndex;
};
