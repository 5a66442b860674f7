#pragma once

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPersistentModelIndex>
#include <QSize>
#include <QSortFilterProxyModel>

class BackgroundCopier;
class MvIconThread;
class QFileSystemModel;
class QListView;

// The gallery's items: the media folder's files, newest first, with its stack and time-lapse
// folders; every other folder is hidden. Keeps per-item enable flags for running copies.
class MvGalleryFileModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Roles { ItemFlagsRole = Qt::UserRole + 10, IsCurrentRole = Qt::UserRole + 11 };
    static constexpr int kDefaultFlags = 47;

    MvGalleryFileModel(QObject* parent, QListView* galleryView);
    // Stops the icon threads and waits for running copies before anything else goes.
    ~MvGalleryFileModel() override;

    virtual QModelIndex index(const QString& path, int column = 0) const;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QFileInfo fileInfo(const QModelIndex& index) const;
    const QString& rootPath() const { return m_rootPath; }
    QModelIndex setSourceRootPath(const QString& path);
    void setRootFolder(const QDir& dir);
    void setCurrentFile(const QString& path);
    // Greys the existing items out and copies them into the folder on the global pool.
    bool startBackgroundCopy(const QModelIndexList& items, const QString& targetFolder);

    MvIconThread* imageThread() const { return m_imageThread; }
    MvIconThread* videoThread() const { return m_videoThread; }
    MvIconThread* folderThread() const { return m_folderThread; }
    QSize iconSize() const { return m_iconSize; }

    QFileSystemModel* sourceFileModel() const { return m_source; }
    QStringList& imageFilters() { return m_imageFilters; }
    QModelIndex currentIndex() const { return m_currentIndex; }
    static QListView* galleryView();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void signalIconReady(QModelIndex aIdx);

public slots:
    void slotViewIconSizeChanged(const QSize& size);
    void slotRowsChanged(const QModelIndex& parent, int first, int last);
    void slotRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void slotSourceRowsInserted(const QModelIndex& parent, int first, int last);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    void customEvent(QEvent* event) override;

private:
    // Drops what is kept for a file system item that leaves: its flags, pending icons, cached icon.
    void forgetItem(const QModelIndex& source);
    QString currentMediaPath() const;
    QIcon thumbnail(const QModelIndex& index) const;

    QFileSystemModel* m_source;
    QStringList m_imageFilters;
    MvIconThread* m_imageThread;
    MvIconThread* m_videoThread;
    MvIconThread* m_folderThread;
    QSize m_iconSize;
    QString m_rootPath;
    QMap<quintptr, int> m_itemFlags;
    QPersistentModelIndex m_currentIndex;
    QList<BackgroundCopier*> m_copiers;
};
