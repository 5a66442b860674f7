/*
 * Draws gallery items through QItemDelegate with changed colours, alignment and frame, and handles
 * renaming with a single line editor. paint() leaves the index in a member for drawDecoration(),
 * which is called from within it. Return, Enter or a click on a selected item outside the text
 * area goes through commitAndClose(), whose signals lead the view to setModelData() and then
 * destroyEditor().
 */
#include "mvgallerydelegate.h"

#include "mvgalleryfilemodel.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>

MvGalleryDelegate::MvGalleryDelegate(QAbstractItemView* view)
    : QItemDelegate(view)
    , m_view(view)
{
}

void MvGalleryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    // The base class picks its colours by the same states, so the changes must go into the group
    // it will read.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                : QPalette::Inactive;
    if (option.state & QStyle::State_Selected) {
        copy.palette.setColor(group, QPalette::HighlightedText, QColor(49, 49, 49));
        copy.palette.setColor(group, QPalette::Highlight, QColor(65, 167, 243));
    } else {
        copy.palette.setColor(group, QPalette::Text, QColor(200, 200, 200));
    }
    // drawDecoration() gets no index, so it is kept here just for the base call.
    m_paintedIndex = index;
    QItemDelegate::paint(painter, copy, index);
    m_paintedIndex = QModelIndex();
}

void MvGalleryDelegate::drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                       const QPixmap& pixmap) const
{
    QItemDelegate::drawDecoration(painter, option, rect, pixmap);
    const QVariant current = m_paintedIndex.data(MvGalleryFileModel::IsCurrentRole);
    // A model that does not know this role answers with no bool, and the item gets no frame.
    if (current.type() != QVariant::Bool || !current.toBool())
        return;
    painter->save();
    painter->setPen(QPen(QColor(65, 167, 243), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Moved in by two pixels, so that the two pixel wide pen stays inside the picture's area.
    painter->drawRect(rect.adjusted(2, 2, -2, -2));
    painter->restore();
}

void MvGalleryDelegate::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                                    const QString& text) const
{
    QStyleOptionViewItem copy(option);
    const auto* list = qobject_cast<const QListView*>(m_view);
    // In icon mode the text starts at the top left; in list mode, or in a view that is no list, it
    // is centred vertically.
    copy.displayAlignment = list && list->viewMode() == QListView::IconMode ? Qt::AlignLeft | Qt::AlignTop
                                                                             : Qt::AlignLeft | Qt::AlignVCenter;
    QItemDelegate::drawDisplay(painter, copy, rect, text);
}

QSize MvGalleryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    // A known item width wins over the text's own width, while the height only ever grows to fit
    // the picture.
    if (option.rect.width() > 0)
        size.setWidth(option.rect.width());
    if (size.height() < option.decorationSize.height())
        size.setHeight(option.decorationSize.height());
    return size;
}

QWidget* MvGalleryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    // A second request while an editor is open gets the same one back.
    if (!m_editor) {
        m_editor = new QLineEdit(parent);
        m_editor->installEventFilter(const_cast<MvGalleryDelegate*>(this));
    }
    return m_editor;
}

void MvGalleryDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor && editor == m_editor) {
        // Deleted later because commitAndClose() may be running inside this editor's event filter.
        // The pointer is cleared at once, so that the next createEditor() makes a new editor.
        m_editor->deleteLater();
        m_editor = nullptr;
        return;
    }
    QItemDelegate::destroyEditor(editor, index);
}

void MvGalleryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (editor != m_editor || !m_editor)
        return;
    m_editor->setAlignment(Qt::AlignHCenter);
    const QFileInfo file(index.data(QFileSystemModel::FilePathRole).toString());
    // For "scan.v2.tif" the editor shows "scan.v2"; the suffix is put back in setModelData().
    m_editor->setText(file.exists() ? file.completeBaseName() : index.data(Qt::DisplayRole).toString());
}

void MvGalleryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (editor != m_editor || !m_editor)
        return;
    const QString text = m_editor->text();
    const QFileInfo file(index.data(QFileSystemModel::FilePathRole).toString());
    if (text.isEmpty() || !file.exists())
        return;
    // Typing "old" for "scan.v2.tif" gives "old.tif". An unchanged name also ends at the check
    // below, since the file itself exists.
    const QString name = text + QLatin1Char('.') + file.suffix();
    // Never onto another file: the file system model would refuse it, but say nothing.
    if (QFileInfo::exists(file.absolutePath() + QLatin1Char('/') + name))
        return;
    model->setData(index, name, Qt::EditRole);
}

bool MvGalleryDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // This event comes before the key press, so the rename ends before a shortcut or the line
    // editor can use the key.
    if (watched == m_editor && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            commitAndClose();
            event->accept();
            return true;
        }
    }
    return QItemDelegate::eventFilter(watched, event);
}

void MvGalleryDelegate::commitAndClose()
{
    QLineEdit* editor = m_editor;
    if (!editor)
        return;
    // Commit before close: closing reaches destroyEditor(), which clears m_editor, and
    // setModelData() would then ignore the text. The local copy stays usable for the second
    // signal.
    emit commitData(editor);
    emit closeEditor(editor);
}

bool MvGalleryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    const bool selected = m_view && m_view->selectionModel() && m_view->selectionModel()->isSelected(index);
    if (!selected || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QItemDelegate::editorEvent(event, model, option, index);
    // Where the editor would lie, measured on a frame that goes at once.
    QLineEdit probe;
    updateEditorGeometry(&probe, option, index);
    // A click on the text area is left to the view, which may start editing.
    if (probe.geometry().contains(static_cast<QMouseEvent*>(event)->pos()))
        return false;
    // The click counts as handled even when no editor is open.
    commitAndClose();
    return true;
}
