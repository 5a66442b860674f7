/*
 * Shows the gallery's thumbnails and ties them to the workspace and the icon threads. A drag
 * started here forces the workspace to route events to this view's manipulator until the drag
 * object dies, while a drop on another thumbnail loads that target and puts the dragged file
 * beside it. Scrolling, resizing and model changes each request a snapshot of the visible paths,
 * published once per burst. When the kernel reports a loaded medium, the model's current file is
 * set anew.
 */
#include "mvgallerylistview.h"

#include "mvgalleryfilemodel.h"
#include "mviconthread.h"
#include "mvgsmanipgallerydrag.h"

#include <rkappstatus.h>
#include <rkgseditor.h>

#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rksignalcenter.h>

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QFileSystemModel>
#include <QTimer>

bool isVideoSuffix(const QString& suffix)
{
    return RkMediaInfo::findMediaType(RkMediaInfo::findMediaFileFormat(suffix)) == RkMediaInfo::MediaVideo;
}

MvGalleryListView::MvGalleryListView(QWidget* parent)
    : QListView(parent)
{
    connect(this, &QListView::iconSizeChanged, this, &MvGalleryListView::schedulePublish);
}

MvGalleryListView::~MvGalleryListView()
{
    MvIconThread::publishVisiblePaths(nullptr);
    // Must precede the delete: the editor may still hold this manipulator as its forced one and
    // would keep a dangling pointer.
    releaseDragManipulator();
    delete m_dragManipulator;
}

bool MvGalleryListView::isDroppingTarget(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() && !file.isDir() && !isVideoSuffix(file.suffix());
}

namespace {

const QString kGalleryDrag = QStringLiteral("GalleryDrag");

} // namespace

void MvGalleryListView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QFileInfo dragged(MvGsManipGalleryDrag::draggedFile(data));
    // Both formats are required: the private one marks a drag begun by startDrag, the URI list
    // carries the file.
    if (data->hasFormat(kGalleryDrag) && data->hasFormat(QStringLiteral("text/uri-list")) && !dragged.isDir()
        && !isVideoSuffix(dragged.suffix()))
        event->accept();
    else
        event->ignore();
}

void MvGalleryListView::dragMoveEvent(QDragMoveEvent* event)
{
    // Over empty space the index is invalid and the path comes out empty, which isDroppingTarget
    // refuses.
    const QString target = indexAt(event->pos()).data(QFileSystemModel::FilePathRole).toString();
    const QString dragged = QFileInfo(MvGsManipGalleryDrag::draggedFile(event->mimeData())).absoluteFilePath();
    // The absolute paths are compared so that a file cannot be offered for comparison with itself.
    if (event->mimeData()->hasFormat(kGalleryDrag) && isDroppingTarget(target)
        && dragged != QFileInfo(target).absoluteFilePath())
        event->accept();
    else
        event->ignore();
}

void MvGalleryListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void MvGalleryListView::dropEvent(QDropEvent* event)
{
    const QString target = indexAt(event->pos()).data(QFileSystemModel::FilePathRole).toString();
    if (!event->mimeData()->hasFormat(kGalleryDrag) || !isDroppingTarget(target)) {
        event->ignore();
        return;
    }
    bool handled = false;
    RkAppStatus status;
    // The target has to load first, because showSideBySide takes the main title from the current
    // medium. The flag is read right after the emit, so the receiver must answer synchronously.
    emit RkSignalCenter::getInstance()->signalMediaLoadRequest(QFileInfo(target).absoluteFilePath(), true, handled,
                                                               status);
    if (handled)
        ensureDragManipulator()->showSideBySide(
            QFileInfo(MvGsManipGalleryDrag::draggedFile(event->mimeData())).absoluteFilePath(), 2);
    event->accept();
}

void MvGalleryListView::startDrag(Qt::DropActions)
{
    if (MvGsManipGalleryDrag::isCameraBlocked() || !m_model)
        return;
    ensureDragManipulator();
    QMimeData* data = m_model->mimeData({currentIndex()});
    if (!data)
        return;
    auto* drag = new MvGalleryDrag(this);
    // The handlers here test only that this format is present; its content is not read by them.
    data->setData(kGalleryDrag, QByteArray("***"));
    drag->setMimeData(data);
    const QVariant decoration = currentIndex().data(Qt::DecorationRole);
    if (decoration.canConvert<QPixmap>() && decoration.type() == QVariant::Pixmap) {
        drag->setPixmap(decoration.value<QPixmap>());
    } else if (decoration.type() == QVariant::Icon) {
        const QIcon icon = decoration.value<QIcon>();
        // The 1000 by 1000 size is an upper bound: an icon holding a 128 by 128 pixmap is dragged
        // at 128 by 128.
        drag->setPixmap(icon.pixmap(icon.actualSize(QSize(1000, 1000)), QIcon::Normal, QIcon::Off));
    }
    // Set before exec, which blocks until the drag ends; the destructor of MvGalleryDrag takes the
    // routing back.
    RkGsEditor::getInstance()->setForcedManipulator(m_dragManipulator);
    drag->exec(Qt::MoveAction);
}

MvGsManipGalleryDrag* MvGalleryListView::ensureDragManipulator()
{
    if (!m_dragManipulator)
        m_dragManipulator = new MvGsManipGalleryDrag(this);
    return m_dragManipulator;
}

void MvGalleryListView::releaseDragManipulator()
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    // Clears the routing only while it points to this view's manipulator, so one forced by someone
    // else stays in place. The manipulator itself is kept for the next drag.
    if (m_dragManipulator && editor->getForcedManipulator() == m_dragManipulator)
        editor->setForcedManipulator(nullptr);
}

QSet<QString> MvGalleryListView::visiblePaths() const
{
    QSet<QString> paths;
    if (!m_model)
        return paths;
    const QRect area = viewport()->contentsRect();
    const int rows = m_model->rowCount(rootIndex());
    // Rows are laid out in order: start at the first one on screen and stop past the last one.
    const QModelIndex top = indexAt(QPoint(area.width() / 2, gridSize().height() / 2));
    // Without a valid start index the walk begins at row 0, and rows above the screen must not end
    // it; only a miss after a hit does.
    bool seen = false;
    for (int row = top.isValid() ? top.row() : 0; row < rows; ++row) {
        const QModelIndex item = m_model->index(row, 0, rootIndex());
        if (visualRect(item).intersects(area)) {
            seen = true;
            paths.insert(QFileInfo(item.data(QFileSystemModel::FilePathRole).toString()).absoluteFilePath());
        } else if (seen) {
            break;
        }
    }
    return paths;
}

void MvGalleryListView::publishVisiblePaths()
{
    // Reset first, so that a change arriving from now on can schedule another snapshot.
    m_publishScheduled = false;
    const QSet<QString> paths = visiblePaths();
    MvIconThread::publishVisiblePaths(&paths);
}

void MvGalleryListView::schedulePublish()
{
    // Layout changes come in bursts; one snapshot after them is enough.
    if (m_publishScheduled)
        return;
    m_publishScheduled = true;
    // A zero timer fires once control is back in the event loop, after the pending burst. With
    // this view as context, the call is dropped if the view is destroyed before then.
    QTimer::singleShot(0, this, &MvGalleryListView::publishVisiblePaths);
}

void MvGalleryListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    schedulePublish();
}

void MvGalleryListView::scrollContentsBy(int dx, int dy)
{
    QListView::scrollContentsBy(dx, dy);
    schedulePublish();
}

void MvGalleryListView::setModel(MvGalleryFileModel* model)
{
    // Returning early also keeps the connections below from being made twice.
    if (m_model)
        return;
    QListView::setModel(model);
    m_model = model;
    connect(this, &QListView::iconSizeChanged, model, &MvGalleryFileModel::slotViewIconSizeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &MvGalleryListView::schedulePublish);
    connect(model, &QAbstractItemModel::modelReset, this, &MvGalleryListView::schedulePublish);
    connect(model, &QAbstractItemModel::rowsInserted, this, &MvGalleryListView::schedulePublish);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MvGalleryListView::schedulePublish);
    publishVisiblePaths();
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoaded, this,
            &MvGalleryListView::slotMediaLoadedInKernel);
}

void MvGalleryListView::slotMediaLoadedInKernel()
{
    if (!m_model)
        return;
    // The old mark is cleared before the checks, so an invalid medium or one of type 51 leaves no
    // file marked as current.
    m_model->setCurrentFile(QString());
    update();
    const RkMediaInfo& media = RkKernelData::getInstance()->getMediaInfo();
    if (!media.isMediaValid() || media.getParameter(RkMediaInfo::ParamMediaType).toInt() == 51)
        return;
    m_model->setCurrentFile(media.getParameter(RkMediaInfo::ParamFilePath).toString());
}
