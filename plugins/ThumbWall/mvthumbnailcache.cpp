/*
 * Keeps images by path up to a byte limit and makes room by dropping those with the oldest time
 * first. The entries, the age list and the used total describe the same set, so each change
 * updates all three under the exclusive lock.
 */
#include "mvthumbnailcache.h"

#include <rkimage.h>

MvThumbnailCache::MvThumbnailCache(EvictionTest isEvictable, int capacity)
    : m_isEvictable(std::move(isEvictable))
    , m_capacity(capacity)
{
}

std::shared_ptr<RkImage> MvThumbnailCache::find(const QString& path)
{
    // The pointer is copied under the lock, so the image survives a later eviction while the
    // caller still uses it.
    RkSharedLocker locker(&m_lock);
    const auto entry = m_entries.constFind(path);
    return entry == m_entries.cend() ? nullptr : entry->image;
}

bool MvThumbnailCache::insert(const QString& path, std::shared_ptr<RkImage> image, int bytes, const QDateTime& time)
{
    if (bytes > m_capacity)
        return false;
    m_lock.lockExclusive();
    if (m_entries.contains(path)) {
        m_lock.unlock();
        return false;
    }
    // The age list is walked by path, not position: other callers may change it while the lock
    // is released around the eviction test.
    QStringList candidates;
    if (!m_entries.isEmpty() && m_used + bytes > m_capacity) {
        for (const auto& age : qAsConst(m_ages))
            candidates << age.first;
    }
    // With capacity 100, 90 used and 30 new bytes, dropping 15 still gives 105; dropping 10 more
    // gives 95 and ends the loop. If too few candidates may go, the image is inserted all the same
    // and the total exceeds the capacity.
    for (const QString& candidate : qAsConst(candidates)) {
        if (m_entries.isEmpty() || m_used + bytes <= m_capacity)
            break;
        m_lock.unlock();
        const bool evictable = m_isEvictable(candidate);
        m_lock.lockExclusive();
        if (evictable)
            dropLocked(candidate);
    }
    if (m_entries.contains(path)) { // cached meanwhile by another caller
        m_lock.unlock();
        return false;
    }
    m_entries.insert(path, Entry{std::move(image), bytes});
    int position = 0;
    // Keeps the list oldest first: with times 10, 20 and 30, a new 25 goes to position 2.
    while (position < m_ages.size() && m_ages.at(position).second < time)
        ++position;
    m_ages.insert(position, {path, time});
    m_used += bytes;
    m_lock.unlock();
    return true;
}

// The caller must hold the lock exclusively. A path that is already gone is ignored.
void MvThumbnailCache::dropLocked(const QString& path)
{
    const auto entry = m_entries.find(path);
    if (entry == m_entries.end())
        return;
    m_used -= entry->bytes;
    m_entries.erase(entry);
    for (int i = 0; i < m_ages.size(); ++i) {
        if (m_ages.at(i).first == path) {
            m_ages.removeAt(i);
            break;
        }
    }
}

bool MvThumbnailCache::remove(const QString& path)
{
    RkExclusiveLocker locker(&m_lock);
    if (!m_entries.contains(path))
        return false;
    dropLocked(path);
    return true;
}

void MvThumbnailCache::clear()
{
    RkExclusiveLocker locker(&m_lock);
    m_entries.clear();
    m_ages.clear();
    m_used = 0;
}

int MvThumbnailCache::used()
{
    RkSharedLocker locker(&m_lock);
    return m_used;
}

int MvThumbnailCache::count()
{
    RkSharedLocker locker(&m_lock);
    return m_entries.size();
}
