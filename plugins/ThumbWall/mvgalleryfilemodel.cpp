/*
 * Shows one folder's media, newest first, as a sorting and filtering proxy over a file system
 * model. Three worker threads supply thumbnails for images, videos and folders, and copiers run on
 * the global pool; all of them answer with events that customEvent() handles on the model's own
 * thread, so the members need no lock. The root path steers the filter, while the item flags,
 * keyed by the source's internal ids, grey out items being copied. An item's flags, requests and
 * thumbnails must go when it is removed.
 */
#include "mvgalleryfilemodel.h"

#include "backgroundcopier.h"
#include "mvgalleryfolders.h"
#include "mvgallerylistview.h"
#include "mviconthread.h"
#include "mvthumbnailcache.h"

#include <rkkerneldata.h>
#include <rkmediainfo.h>

#include <QFileSystemModel>
#include <QIcon>
#include <QListView>
#include <QPointer>

namespace {

// Shared by all models: the one built last sets it. It turns null when the view is destroyed.
QPointer<QListView> theGalleryView;

// Paths are compared as plain strings here, so both sides need the same separators.
QString nativePath(const QVariant& value)
{
    return QDir::toNativeSeparators(value.toString());
}

} // namespace

MvGalleryFileModel::MvGalleryFileModel(QObject* parent, QListView* galleryView)
    : QSortFilterProxyModel(parent)
    , m_source(new QFileSystemModel(this))
    , m_imageThread(new MvIconThread(this))
    , m_videoThread(new MvIconThread(this))
    , m_folderThread(new MvIconThread(this))
{
    theGalleryView = galleryView;
    // Renaming through setData() needs a writable source.
    m_source->setReadOnly(false);
    setSourceModel(m_source);
    // slotSourceRowsInserted() counts on this: only with dynamic filtering does the proxy filter a
    // row again when its data changes.
    setDynamicSortFilter(true);
    for (MvIconThread* thread : {m_imageThread, m_videoThread, m_folderThread})
        thread->start(QThread::InheritPriority);
    // The column has no influence, as lessThan() compares creation times; descending order puts
    // the newest first.
    sort(1, Qt::DescendingOrder);
    connect(this, &QAbstractItemModel::rowsInserted, this, &MvGalleryFileModel::slotRowsChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &MvGalleryFileModel::slotRowsChanged);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &MvGalleryFileModel::slotRowsAboutToBeRemoved);
    connect(m_source, &QAbstractItemModel::rowsInserted, this, &MvGalleryFileModel::slotSourceRowsInserted);
    // The proxy says nothing of rows it has not mapped since the source's last layout change, so a
    // file removed in that window is also forgotten from the source's own removal.
    connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                for (int row = first; row <= last; ++row)
                    forgetItem(m_source->index(row, 0, parent));
            });
}

MvGalleryFileModel::~MvGalleryFileModel()
{
    // No thread may post to a model whose members are gone.
    delete m_imageThread;
    delete m_videoThread;
    delete m_folderThread;
    // Each deletion waits for a copy that is running, so no copier can post to the model
    // afterwards.
    qDeleteAll(m_copiers);
}

QListView* MvGalleryFileModel::galleryView()
{
    return theGalleryView.data();
}

// Gives an invalid index both for a path the source does not know and for one the filter hides.
QModelIndex MvGalleryFileModel::index(const QString& path, int column) const
{
    const QModelIndex source = m_source->index(path, column);
    return source.isValid() ? mapFromSource(source) : QModelIndex();
}

QModelIndex MvGalleryFileModel::index(int row, int column, const QModelIndex& parent) const
{
    return QSortFilterProxyModel::index(row, column, parent);
}

QFileInfo MvGalleryFileModel::fileInfo(const QModelIndex& index) const
{
    return m_source->fileInfo(mapToSource(index));
}

// The returned index belongs to the source model and must be mapped before it is used with this
// proxy.
QModelIndex MvGalleryFileModel::setSourceRootPath(const QString& path)
{
    return m_source->setRootPath(path);
}

QString MvGalleryFileModel::currentMediaPath() const
{
    return RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString();
}

void MvGalleryFileModel::setRootFolder(const QDir& dir)
{
    const QString path = QDir::toNativeSeparators(dir.absolutePath());
    if (path == m_rootPath)
        return;
    // Set before the source changes folder and before invalidate(), because filterAcceptsRow()
    // reads it for each row.
    m_rootPath = path;
    for (MvIconThread* thread : {m_imageThread, m_videoThread, m_folderThread})
        thread->clearRequests(true);
    m_currentIndex = QPersistentModelIndex();
    m_source->setRootPath(dir.absolutePath());
    invalidate();
    // Comes last, since the file can be found only through the new mapping.
    setCurrentFile(currentMediaPath());
}

void MvGalleryFileModel::setCurrentFile(const QString& path)
{
    // Cleared first, so an empty or unknown path leaves no item current. A file that is not listed
    // yet is found later, when slotRowsChanged() asks again.
    m_currentIndex = QPersistentModelIndex();
    if (path.isEmpty())
        return;
    const QModelIndex found = index(path);
    if (found.isValid())
        m_currentIndex = found;
}

void MvGalleryFileModel::slotRowsChanged(const QModelIndex&, int, int)
{
    setCurrentFile(currentMediaPath());
}

// A time-lapse or stack folder starts empty and becomes one as its frames arrive: the folders
// directly below the root are listed and watched too, and a file arriving in one of them has the
// filter look at that folder again (which also repaints a folder already shown).
void MvGalleryFileModel::slotSourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (!parent.isValid())
        return;
    const QString parentPath = nativePath(parent.data(QFileSystemModel::FilePathRole));
    if (parentPath == m_rootPath) {
        for (int row = first; row <= last; ++row) {
            const QModelIndex child = m_source->index(row, 0, parent);
            if (m_source->isDir(child) && m_source->canFetchMore(child))
                m_source->fetchMore(child);
        }
    } else if (nativePath(parent.parent().data(QFileSystemModel::FilePathRole)) == m_rootPath) {
        // With the root /g, a file arriving as /g/a/1.jpg has /g/a as its parent and /g above
        // that, so /g/a is announced as changed.
        emit m_source->dataChanged(parent, parent);
    }
}

// Must run before the removal, while the rows can still be mapped and their paths read.
void MvGalleryFileModel::slotRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row)
        forgetItem(mapToSource(index(row, 0, parent)));
}

// May be called twice for one item, from the proxy's removal and from the source's; the second
// call finds nothing left to remove.
void MvGalleryFileModel::forgetItem(const QModelIndex& source)
{
    if (!source.isValid())
        return;
    // Internal ids of the file system model are reused: a new item must not inherit a grey 0.
    m_itemFlags.remove(source.internalId());
    const QString path = source.data(QFileSystemModel::FilePathRole).toString();
    if (path.isEmpty())
        return;
    MvIconThread::cancelRequests(path);
    // thumbnail() picks one thread by the kind of item, so the search ends at the first cache that
    // held the path.
    if (!m_imageThread->cache()->remove(path) && !m_videoThread->cache()->remove(path))
        m_folderThread->cache()->remove(path);
}

// Only the width decides what counts as growing: from 100 to 160 it does, from 160 to 100 it does
// not, and an equal width with another height does.
void MvGalleryFileModel::slotViewIconSizeChanged(const QSize& size)
{
    if (size == m_iconSize)
        return;
    // Smaller thumbnails are scaled down from the cached ones on demand.
    const bool grows = size.width() >= m_iconSize.width();
    m_iconSize = size;
    m_imageThread->clearRequests(grows);
    m_videoThread->clearRequests(grows);
    m_folderThread->clearRequests(false);
}

QIcon MvGalleryFileModel::thumbnail(const QModelIndex& index) const
{
    // Until the view has told its icon size there is nothing to ask the threads for, and data()
    // falls back to the source's icon.
    if (!m_iconSize.isValid())
        return QIcon();
    const QFileInfo info = fileInfo(index);
    const QDateTime time = creationTime(info);
    QPixmap pixmap;
    if (info.isDir())
        pixmap = m_folderThread->getThumbnail(info.absoluteFilePath(), m_iconSize, time, false);
    else
        pixmap = (isVideoSuffix(info.suffix()) ? m_videoThread : m_imageThread)
                     ->getThumbnail(info.absoluteFilePath(), m_iconSize, time, true);
    if (pixmap.isNull())
        return QIcon();
    // Selection must not tint the thumbnail.
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    icon.addPixmap(pixmap, QIcon::Selected, QIcon::Off);
    return icon;
}

void MvGalleryFileModel::customEvent(QEvent* event)
{
    switch (int(event->type())) {
    case MvIconThread::kIconReady: {
        const MvIconThread::IconRequest* request = static_cast<MvIconThread::IconReadyEvent*>(event)->request();
        // The index is looked up from the path on arrival, as rows may have moved since the
        // request was made.
        if (request && !request->cancelled)
            emit signalIconReady(index(request->path));
        break;
    }
    case BackgroundCopier::kItemCopied: {
        const auto* copied = static_cast<const QFileInfo*>(static_cast<RkEvent*>(event)->data());
        // A null item, sent for folders and failed files, changes nothing here; such items stay
        // grey until kFinished.
        if (copied && !copied->isDir()) {
            const QModelIndex item = index(copied->absoluteFilePath());
            if (item.isValid())
                setData(item, kDefaultFlags, ItemFlagsRole);
        }
        break;
    }
    case BackgroundCopier::kFinished: {
        auto* copier = static_cast<BackgroundCopier*>(static_cast<RkEvent*>(event)->data());
        // Gives back the default flags to every listed item that can still be found, whether it
        // was copied or not. The list belongs to the copier, so this comes before the deletion.
        for (const QFileInfo& info : copier->items()) {
            const QModelIndex item = index(info.absoluteFilePath());
            if (item.isValid())
                setData(item, kDefaultFlags, ItemFlagsRole);
        }
        m_copiers.removeOne(copier);
        delete copier;
        break;
    }
    default:
        QSortFilterProxyModel::customEvent(event);
    }
}

// False means an empty selection only. If none of the chosen items exists any more, a copier with
// an empty list still starts and reports its end.
bool MvGalleryFileModel::startBackgroundCopy(const QModelIndexList& items, const QString& targetFolder)
{
    if (items.isEmpty())
        return false;
    QList<QFileInfo> copies;
    for (const QModelIndex& item : items) {
        const QFileInfo info = fileInfo(item);
        if (!info.exists())
            continue;
        copies << info;
        // No flags at all means neither enabled nor selectable: the item is grey until an event
        // from the copier restores it.
        setData(item, 0, ItemFlagsRole);
    }
    auto* copier = new BackgroundCopier(copies, targetFolder, this);
    // Kept so that the destructor can stop copies whose kFinished has not been handled.
    m_copiers << copier;
    copier->start(0);
    return true;
}

QVariant MvGalleryFileModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DecorationRole: {
        const QIcon icon = index.isValid() ? thumbnail(index) : QIcon();
        return icon.isNull() ? QSortFilterProxyModel::data(index, role) : QVariant(icon);
    }
    case Qt::ToolTipRole:
        return QSortFilterProxyModel::data(index, Qt::DisplayRole);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignTop);
    case ItemFlagsRole: {
        const auto stored = m_itemFlags.constFind(mapToSource(index).internalId());
        // No stored entry gives an invalid value and not 0, which would mean grey; flags() tells
        // the two apart.
        return stored == m_itemFlags.cend() || !index.isValid() ? QVariant() : QVariant(*stored);
    }
    case IsCurrentRole:
        // The stored index is persistent and follows its item when rows are sorted or inserted.
        return index.isValid() && index == QModelIndex(m_currentIndex);
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

bool MvGalleryFileModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    if (role == ItemFlagsRole) {
        // Keyed by the source's id and not by the row, so that sorting keeps the flags with their
        // item.
        const quintptr id = mapToSource(index).internalId();
        if (value.isValid())
            m_itemFlags.insert(id, value.toInt());
        else
            m_itemFlags.remove(id);
    }
    return QSortFilterProxyModel::setData(index, value, role);
}

Qt::ItemFlags MvGalleryFileModel::flags(const QModelIndex& index) const
{
    bool ok = false;
    const int stored = data(index, ItemFlagsRole).toInt(&ok);
    // An invalid value does not convert to a number, so an item without an entry gets the default
    // flags, while a stored 0 is used as it is.
    return Qt::ItemFlags(ok ? stored : kDefaultFlags);
}

bool MvGalleryFileModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex source = m_source->index(sourceRow, 0, sourceParent);
    const QString path = nativePath(source.data(QFileSystemModel::FilePathRole));
    const QString parentPath = nativePath(sourceParent.data(QFileSystemModel::FilePathRole));
    if (path == m_rootPath)
        return true;
    // The folders above the root stay, or the root itself could not be mapped.
    if (m_rootPath.startsWith(path.endsWith(QDir::separator()) ? path : path + QDir::separator()))
        return true;
    // Folders show only directly below the root, and only as a stack or a time-lapse; one that
    // gains its frames later is asked about again through dataChanged.
    if (m_source->isDir(source)) {
        return parentPath == m_rootPath
               && (isStackFolder(path) || isTimeLapseFolder(path, m_imageFilters));
    }
    // A new frame in a time-lapse folder repaints the folder's item, from the source's insertion
    // (slotSourceRowsInserted): a signal from here would reach the views while the proxy maps rows.
    return true;
}

// Gets source indexes, so the file information comes straight from the source without mapping.
bool MvGalleryFileModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return creationTime(m_source->fileInfo(left)) < creationTime(m_source->fileInfo(right));
}
