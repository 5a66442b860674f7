#pragma once

#include <rkrwlock.h>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class RkImage;

// Thumbnails of one icon thread, bounded in bytes. When full, the thumbnails of the oldest files
// go first, unless the eviction test keeps them (items on screen). Entries are shared, so an image
// the GUI thread still reads outlives its eviction.
class MvThumbnailCache
{
public:
    using EvictionTest = std::function<bool(const QString& path)>;
    static constexpr int kCapacity = 4000000;

    explicit MvThumbnailCache(EvictionTest isEvictable, int capacity = kCapacity);

    std::shared_ptr<RkImage> find(const QString& path);
    // False when the image is larger than the capacity or the path is cached already; the image
    // is then not kept. A cache full of kept entries still stores it.
    bool insert(const QString& path, std::shared_ptr<RkImage> image, int bytes, const QDateTime& time);
    bool remove(const QString& path);
    void clear();

    int used();
    int count();

private:
    struct Entry
    {
        std::shared_ptr<RkImage> image;
        int bytes;
    };
    void dropLocked(const QString& path);

    EvictionTest m_isEvictable;
    int m_capacity;
    int m_used = 0;
    QMap<QString, Entry> m_entries;
    QList<std::pair<QString, QDateTime>> m_ages; // oldest file first
    RkRWLock m_lock;
};
