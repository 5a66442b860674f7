#pragma once

#include <rkevent.h>
#include <rkproconqueue.h>

#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThread>

#include <atomic>

class MvThumbnailCache;

// Makes gallery thumbnails off the GUI thread: requests come through a bounded queue, the kernel
// (or the plug-in that knows the file) answers with a small image, the result goes into this
// thread's cache and an event of type kIconReady tells the owner.
class MvIconThread : public QThread
{
    Q_OBJECT

public:
    static constexpr QEvent::Type kIconReady = QEvent::Type(1100);
    static constexpr int kQueueCapacity = 100;

    class IconRequest
    {
    public:
        // Sets *alreadyPending when a request for the same path and size exists; only a new one
        // joins the pending list.
        IconRequest(const QString& path, const QSize& size, const QDateTime& time, bool* alreadyPending);
        virtual ~IconRequest();
        IconRequest(const IconRequest&) = delete;
        IconRequest& operator=(const IconRequest&) = delete;

        const QString path;
        const QSize size;
        const QDateTime time;
        std::atomic<bool> cancelled{false};
    };

    // The ready event owns its request, so a request never outlives an event that was not handled.
    class IconReadyEvent : public RkEvent
    {
    public:
        explicit IconReadyEvent(IconRequest* request);
        ~IconReadyEvent() override;
        IconRequest* request() const { return static_cast<IconRequest*>(data()); }
    };

    explicit MvIconThread(QObject* owner);
    // Stops the loop, waits for it and deletes what is still queued.
    ~MvIconThread() override;

    // GUI thread. The cached thumbnail, or a null pixmap after queueing a request.
    QPixmap getThumbnail(const QString& path, const QSize& size, const QDateTime& time, bool scaleDown);
    // GUI thread. Empties the queue, cancels every outstanding request of all threads and
    // optionally the cache.
    void clearRequests(bool clearCache);
    MvThumbnailCache* cache() const { return m_cache; }
    int queuedRequests() const { return m_queue.getSize(); }

    // Cancels every outstanding request for the path.
    static void cancelRequests(const QString& path);
    // Requests not yet dropped or handled, of all threads.
    static int pendingRequests();

    // GUI thread: the paths whose items are on screen now; null when no gallery view exists.
    static void publishVisiblePaths(const QSet<QString>* paths);
    // Any thread: whether the cache may drop the path's thumbnail.
    static bool isEvictable(const QString& path);

protected:
    void run() override;

private:
    // What a file was when its thumbnail was asked for.
    struct FileStamp
    {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileStamp& other) const { return size == other.size && modified == other.modified; }
    };

    void makeThumbnail(IconRequest* request);
    // A file whose thumbnail could not be made is not asked for again until it changes.
    bool failedBefore(const QString& path, const FileStamp& stamp);

    QObject* m_owner;
    RkProConQueue m_queue;
    MvThumbnailCache* m_cache;
    std::atomic<bool> m_stop{false};
    // This thread's own: what each file was when its thumbnail could not be made.
    QHash<QString, FileStamp> m_failures;
};
