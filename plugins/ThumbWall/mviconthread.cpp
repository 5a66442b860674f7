/*
 * Turns requests for file thumbnails into cached images on a worker thread. getThumbnail answers
 * from the cache or queues a request; the loop in run pops it, has the image supplied through a
 * signal, stores the result and posts an event, after which the owner can ask again. A request has
 * one owner at a time: the queue, then the loop, then the event. The pending list, shared by all
 * instances under its own lock, only points at requests, so that duplicates are recognised and
 * work under way can be cancelled.
 */
#include "mviconthread.h"

#include "mvthumbnailcache.h"

#include <rkappstatus.h>
#include <rkimage.h>
#include <rkpixengine.h>
#include <rkrwlock.h>
#include <rksignalcenter.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QPainter>

#include <memory>

namespace {

QList<MvIconThread::IconRequest*> thePendingRequests;
RkRWLock thePendingLock;
RkRWLock theEvictionLock;
bool theViewKnown = false;
QSet<QString> theVisiblePaths;

// Tall images are centred on a transparent canvas of the requested box.
void padPortrait(RkImage* image, const QSize& size)
{
    RkPixEngine* engine = RkPixEngine::getInstance();
    auto canvas = std::make_unique<RkImage>(size.width(), size.height(), 4, RkImage::Depth8, nullptr, 4);
    canvas->fillColor(0, 0, 0);
    canvas->fillAlpha(0.0f, false);
    // A 300x400 image in a 160x120 box becomes 300 * 120 / 400 = 90 wide and starts at x = (160 -
    // 90) / 2 = 35, leaving 35 clear columns on each side.
    const int scaledWidth = image->getWidth() * size.height() / image->getHeight();
    RkImage scaled(scaledWidth, size.height(), image->getChannelNum(), image->getBitDepth(), nullptr, 4);
    engine->resize(image, &scaled, 0);
    const int x = (canvas->getWidth() - scaledWidth) / 2;
    engine->pasteImage(&scaled, canvas.get(), x, 0);
    // Limits the second alpha fill to the pasted picture, so that the margins stay transparent.
    canvas->setRoi(x, 0, scaledWidth, size.height());
    canvas->fillAlpha(1.0f, true);
    image->swapData(canvas.get());
    image->resetRoi();
}

} // namespace

MvIconThread::IconRequest::IconRequest(const QString& aPath, const QSize& aSize, const QDateTime& aTime,
                                       bool* alreadyPending)
    : path(aPath)
    , size(aSize)
    , time(aTime)
{
    bool found = false;
    {
        RkSharedLocker locker(&thePendingLock);
        for (const IconRequest* other : qAsConst(thePendingRequests)) {
            if (other->path == path && other->size == size) {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        RkExclusiveLocker locker(&thePendingLock);
        thePendingRequests.append(this);
    }
    if (alreadyPending)
        *alreadyPending = found;
}

// Takes the pending lock itself, so a request must not be deleted while the caller holds that
// lock. For a duplicate that never joined the list, removeOne finds nothing.
MvIconThread::IconRequest::~IconRequest()
{
    RkExclusiveLocker locker(&thePendingLock);
    thePendingRequests.removeOne(this);
}

MvIconThread::IconReadyEvent::IconReadyEvent(IconRequest* request)
    : RkEvent(kIconReady, request)
{
}

MvIconThread::IconReadyEvent::~IconReadyEvent()
{
    delete request();
}

MvIconThread::MvIconThread(QObject* owner)
    : QThread(owner)
    , m_owner(owner)
    , m_queue(kQueueCapacity)
    , m_cache(new MvThumbnailCache(&MvIconThread::isEvictable))
{
}

MvIconThread::~MvIconThread()
{
    // The flag goes first, so that the loop woken by the null entry sees it and returns.
    m_stop = true;
    // A full queue means the loop is not waiting: it sees the flag after its next pop.
    m_queue.pushAndRelease(nullptr);
    wait();
    // Only after the wait is it certain that the loop no longer pops entries or uses the cache.
    for (void* entry : m_queue.clear())
        delete static_cast<IconRequest*>(entry);
    delete m_cache;
}

void MvIconThread::run()
{
    for (;;) {
        bool ok = false;
        auto* request = static_cast<IconRequest*>(m_queue.popAndAcquire(ok));
        if (m_stop) {
            delete request;
            return;
        }
        if (!request)
            continue;
        if (!ok || request->cancelled) {
            delete request;
            continue;
        }
        makeThumbnail(request);
    }
}

void MvIconThread::makeThumbnail(IconRequest* request)
{
    // Every paint of the gallery asks again: a file that failed is looked at, not decoded, until
    // it changes. Taken before the decode, so that a change during it counts.
    const QFileInfo file(request->path);
    const FileStamp stamp{file.size(), file.lastModified()};
    if (failedBefore(request->path, stamp)) {
        delete request;
        return;
    }
    RkImage* answer = nullptr;
    RkAppStatus status;
    emit RkSignalCenter::getInstance()->signalMediaGetImage(request->path, &answer, request->size.width(), status);
    // Takes ownership of the image that came back through answer; if nobody supplied one it stays
    // null and counts as a failure.
    std::shared_ptr<RkImage> image(answer);
    if (!image || image->isNull() || status.isError()) {
        // A cancelled request says nothing about the file, so it leaves no failure mark.
        if (!request->cancelled)
            m_failures.insert(request->path, stamp);
        delete request;
        return;
    }
    m_failures.remove(request->path);
    RkPixEngine* engine = RkPixEngine::getInstance();
    if (image->getBitDepth() != RkImage::Depth8)
        engine->convertBitDepth(image.get(), 8);
    if (image->getChannelNum() != 4) {
        engine->convertChannels(image.get(), 4);
        image->fillAlpha(1.0f, false);
    }
    if (image->getHeight() != request->size.height() && image->getHeight() > image->getWidth())
        padPortrait(image.get(), request->size);
    // Stored before the event is posted, so that the owner can find it when it asks again. A
    // request cancelled during the decode still leaves its thumbnail here.
    m_cache->insert(request->path, image, int(image->getByteSize()), request->time);
    if (request->cancelled) {
        delete request;
        return;
    }
    QCoreApplication::postEvent(m_owner, new IconReadyEvent(request));
}

bool MvIconThread::failedBefore(const QString& path, const FileStamp& stamp)
{
    const auto failure = m_failures.constFind(path);
    return failure != m_failures.constEnd() && *failure == stamp;
}

QPixmap MvIconThread::getThumbnail(const QString& path, const QSize& size, const QDateTime& time, bool scaleDown)
{
    QPixmap pixmap;
    if (const std::shared_ptr<RkImage> image = m_cache->find(path)) {
        if (image->getWidth() > size.width() && scaleDown) {
            // Smaller thumbnails come from the cached ones, not from the file.
            auto scaled = std::make_shared<RkImage>(size.width(), size.width() * image->getHeight() / image->getWidth(),
                                                    image->getChannelNum(), image->getBitDepth(), nullptr, 4);
            RkPixEngine::getInstance()->resize(image.get(), scaled.get(), 0);
            // The cache refuses a path it already holds, so the larger image has to go first.
            m_cache->remove(path);
            m_cache->insert(path, scaled, int(scaled->getByteSize()), time);
            pixmap = QPixmap::fromImage(scaled->getQImage(QRect()));
        } else if (image->getWidth() == size.width()) {
            pixmap = QPixmap::fromImage(image->getQImage(QRect()));
        } else {
            // Too narrow, or too wide with scaling down not allowed: dropped, so that a newly made
            // thumbnail can take its place.
            m_cache->remove(path);
        }
    }
    if (!pixmap.isNull()) {
        if (!pixmap.hasAlphaChannel()) {
            QPainter painter(&pixmap);
            painter.setPen(QPen(QColor(49, 49, 49), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
        }
        return pixmap;
    }
    bool pending = false;
    auto* request = new IconRequest(path, size, time, &pending);
    // A duplicate, or a request the queue did not accept, is deleted at once; a later call can ask
    // again.
    if (pending || !m_queue.pushAndRelease(request))
        delete request;
    return pixmap;
}

void MvIconThread::clearRequests(bool clearCache)
{
    m_queue.blockPush(true);
    m_queue.blockPop(true);
    for (void* entry : m_queue.clear())
        delete static_cast<IconRequest*>(entry);
    {
        // Reaches the requests already popped or waiting in a posted event, which the queue no
        // longer holds. The deletions above happen before this lock is taken, because the
        // request's destructor takes it too.
        RkExclusiveLocker locker(&thePendingLock);
        for (IconRequest* request : qAsConst(thePendingRequests))
            request->cancelled = true;
    }
    if (clearCache)
        m_cache->clear();
    m_queue.blockPush(false);
    m_queue.blockPop(false);
}

void MvIconThread::cancelRequests(const QString& path)
{
    RkExclusiveLocker locker(&thePendingLock);
    for (IconRequest* request : qAsConst(thePendingRequests)) {
        if (request->path == path)
            request->cancelled = true;
    }
}

int MvIconThread::pendingRequests()
{
    RkSharedLocker locker(&thePendingLock);
    return thePendingRequests.size();
}

// Copies the set, so the caller's own may change afterwards. Null and an empty set both make every
// path evictable.
void MvIconThread::publishVisiblePaths(const QSet<QString>* paths)
{
    RkExclusiveLocker locker(&theEvictionLock);
    theViewKnown = paths != nullptr;
    theVisiblePaths = paths ? *paths : QSet<QString>();
}

bool MvIconThread::isEvictable(const QString& path)
{
    RkExclusiveLocker locker(&theEvictionLock);
    return !theViewKnown || !theVisiblePaths.contains(path);
}
