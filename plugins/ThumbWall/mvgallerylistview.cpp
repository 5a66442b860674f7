#include "mvgallerylistview.h"

#include "mvgalleryfilemodel.h"
#include "mviconthread.h"

#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rksignalcenter.h>

#include <QFileInfo>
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
    m_model->setCurrentFile(QString());
    update();
    const RkMediaInfo& media = RkKernelData::getInstance()->getMediaInfo();
    if (!media.isMediaValid() || media.getParameter(RkMediaInfo::ParamMediaType).toInt() == 51)
        return;
    m_model->setCurrentFile(media.getParameter(RkMediaInfo::ParamFilePath).toString());
}
