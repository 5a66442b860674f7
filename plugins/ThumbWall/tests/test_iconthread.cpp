/*
 * Checks the background thumbnail loader and its byte-limited cache with real image files in a
 * temporary folder. The fixture starts a worker thread that reports to a receiver object. A test
 * asks for a path, gets a null pixmap at first, waits for the ready event and then inspects the
 * cached image. The later cache tests need no worker and drive insertion and eviction directly
 * through a callback. The visible-path snapshot and the pending-request count are static, so they
 * outlast a single thread object and tests have to reset or drain them.
 */
#include "guitestenv.h"
#include "mviconthread.h"
#include "mvthumbnailcache.h"

#include <rkimage.h>
#include <rkimagetools.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

// Receives the ready events of a thread and remembers their paths.
class Receiver : public QObject
{
public:
    // Grows in arrival order and is not cleared between asks, so a path stays listed after its
    // first event.
    QStringList ready;

protected:
    void customEvent(QEvent* event) override
    {
        // The static_cast checks nothing itself, so the type has to be compared first.
        if (event->type() == MvIconThread::kIconReady)
            ready << static_cast<MvIconThread::IconReadyEvent*>(event)->request()->path;
    }
};

QByteArray digest(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

class IconThreadTest : public ::testing::Test
{
protected:
    // Leaves the worker already running, so requests start being served as soon as they are
    // queued. The snapshot is cleared beforehand because it is static and could still hold paths
    // from another test.
    void SetUp() override
    {
        guitest::freshProfile();
        RkImageTools::getInstance(); // the kernel's answer to image requests
        MvIconThread::publishVisiblePaths(nullptr);
        thread = std::make_unique<MvIconThread>(&receiver);
        thread->start(QThread::InheritPriority);
    }

    // QImage::save picks the file format from the suffix of the name, so "cut.jpg" becomes a JPEG
    // and "tall.png" a PNG.
    QString writeImage(const QString& name, int width, int height, QImage::Format format = QImage::Format_RGB888)
    {
        QImage image(width, height, format);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Asks until the thumbnail is cached; the first ask only queues.
    std::shared_ptr<RkImage> thumbnail(const QString& path, const QSize& size)
    {
        // Null is expected here, so the path must not already be cached at a size that could
        // answer this ask.
        EXPECT_TRUE(thread->getThumbnail(path, size, QDateTime::currentDateTime(), true).isNull());
        EXPECT_TRUE(guitest::waitFor([&] { return receiver.ready.contains(path); }));
        return thread->cache()->find(path);
    }

    // Members are destroyed in reverse order: the thread goes first, while the receiver it points
    // to and the folder it reads from still exist.
    QTemporaryDir dir;
    Receiver receiver;
    std::unique_ptr<MvIconThread> thread;
};

TEST_F(IconThreadTest, PortraitIsCentredOnTransparentCanvas)
{
    const auto image = thumbnail(writeImage("tall.png", 300, 600), QSize(100, 75));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getQSize(), QSize(100, 75));
    EXPECT_EQ(image->getChannelNum(), 4);
    const QImage pixels = image->getQImage();
    // 100 x 200 scaled to 37 x 75, pasted at x = 31.
    EXPECT_EQ(qAlpha(pixels.pixel(30, 40)), 0);
    // The picture covers columns 31 to 67 (31 + 37 - 1), so these four probes pin both edges to
    // the exact pixel.
    EXPECT_EQ(qAlpha(pixels.pixel(31, 40)), 255);
    EXPECT_EQ(qAlpha(pixels.pixel(67, 40)), 255);
    EXPECT_EQ(qAlpha(pixels.pixel(68, 40)), 0);
    EXPECT_TRUE(image->isRoiReset());
    // Ready now: the same ask answers from the cache.
    EXPECT_EQ(thread->getThumbnail(dir.filePath("tall.png"), QSize(100, 75), QDateTime(), true).size(),
              QSize(100, 75));
}

TEST_F(IconThreadTest, LandscapeStaysUnpaddedAsEightBitRgba)
{
    const auto image = thumbnail(writeImage("wide.png", 300, 198), QSize(100, 75));
    ASSERT_TRUE(image);
    // 300 x 198 scaled to width 100 is 66 high. That is less than 75, yet no transparent rows are
    // added.
    EXPECT_EQ(image->getQSize(), QSize(100, 66));
    EXPECT_EQ(image->getChannelNum(), 4);
    EXPECT_EQ(image->getBitDepth(), RkImage::Depth8);
    EXPECT_EQ(qAlpha(image->getQImage().pixel(50, 30)), 255);
}

TEST_F(IconThreadTest, SixteenBitGreyArrivesAsEightBitRgba)
{
    // 200 x 150 halves exactly to 100 x 75, so neither rounding nor padding affects the result.
    const auto image = thumbnail(writeImage("grey16.png", 200, 150, QImage::Format_Grayscale16), QSize(100, 75));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getChannelNum(), 4);
    EXPECT_EQ(image->getBitDepth(), RkImage::Depth8);
    EXPECT_EQ(image->getQSize(), QSize(100, 75));
}

TEST_F(IconThreadTest, SmallerSizeIsScaledDownFromTheCache)
{
    const QString path = writeImage("a.png", 200, 150);
    ASSERT_TRUE(thumbnail(path, QSize(100, 75)));
    const QPixmap smaller = thread->getThumbnail(path, QSize(50, 37), QDateTime::currentDateTime(), true);
    EXPECT_EQ(smaller.size(), QSize(50, 37));
    // The scaled copy has replaced the 100 pixel entry, so the larger version is no longer
    // available from the cache.
    EXPECT_EQ(thread->cache()->find(path)->getWidth(), 50);
    // Folders are never scaled: the entry goes and is made again at the new width.
    EXPECT_TRUE(thread->getThumbnail(path, QSize(40, 30), QDateTime::currentDateTime(), false).isNull());
    // Polls the cache instead of the receiver, whose list already holds this path from the first
    // ask. The null check covers the time when the old entry is gone and the new one is not yet
    // stored.
    ASSERT_TRUE(guitest::waitFor([&] {
        const auto image = thread->cache()->find(path);
        return image && image->getWidth() == 40;
    }));
    // Wider than cached: dropped as well.
    EXPECT_TRUE(thread->getThumbnail(path, QSize(60, 45), QDateTime::currentDateTime(), true).isNull());
}

TEST_F(IconThreadTest, UnreadableFilesYieldNothingAndStayUnchanged)
{
    QFile jpeg(writeImage("cut.jpg", 400, 300));
    // Keeps only the first 200 bytes, so the file begins like a JPEG but its picture data is cut
    // off.
    ASSERT_TRUE(jpeg.resize(200));
    QFile(dir.filePath("z.jpg")).open(QIODevice::WriteOnly);
    QFile text(dir.filePath("t.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const QStringList paths{dir.filePath("cut.jpg"), dir.filePath("z.jpg"), dir.filePath("t.png")};
    QList<QByteArray> before;
    for (const QString& path : paths) {
        // The digest is taken before the ask, because the worker may open the file as soon as the
        // request is queued.
        before << digest(path);
        EXPECT_TRUE(thread->getThumbnail(path, QSize(100, 75), QDateTime(), true).isNull());
    }
    // A readable file behind them shows the queue was worked through.
    const auto last = thumbnail(writeImage("ok.png", 40, 30), QSize(100, 75));
    EXPECT_TRUE(last);
    // Exact equality also proves that the three failed files sent no ready event.
    EXPECT_EQ(receiver.ready, QStringList{dir.filePath("ok.png")});
    for (int i = 0; i < paths.size(); ++i) {
        EXPECT_FALSE(thread->cache()->find(paths[i])) << paths[i].toStdString();
        EXPECT_EQ(digest(paths[i]), before[i]) << paths[i].toStdString();
    }
}

TEST_F(IconThreadTest, DuplicateAsksQueueOneRequestAndClearingCancelsAll)
{
    thread.reset(new MvIconThread(&receiver)); // not started: requests stay queued
    const QString path = writeImage("a.png", 40, 30);
    thread->getThumbnail(path, QSize(100, 75), QDateTime(), true);
    thread->getThumbnail(path, QSize(100, 75), QDateTime(), true);
    EXPECT_EQ(thread->queuedRequests(), 1);
    // The same path at another size counts as a separate request; only a matching path and size
    // are merged.
    thread->getThumbnail(path, QSize(50, 37), QDateTime(), true);
    EXPECT_EQ(thread->queuedRequests(), 2);
    EXPECT_EQ(MvIconThread::pendingRequests(), 2);
    thread->clearRequests(true);
    EXPECT_EQ(thread->queuedRequests(), 0);
    EXPECT_EQ(MvIconThread::pendingRequests(), 0);
}

TEST_F(IconThreadTest, FullQueueDropsNewRequestsAndShutdownReturns)
{
    for (int i = 0; i < 150; ++i)
        thread->getThumbnail(dir.filePath(QStringLiteral("missing%1.png").arg(i)), QSize(100, 75), QDateTime(), true);
    // Destroys the running thread while requests may still be waiting. The test would hang here if
    // shutdown did not return, and the static count can still be read afterwards.
    thread.reset();
    EXPECT_EQ(MvIconThread::pendingRequests(), 0);
}

// Builds a one-row image of four 8-bit channels, so 400 bytes gives 100 x 1. Sizes should be
// multiples of 4, as the division rounds down.
std::shared_ptr<RkImage> bytesImage(int bytes)
{
    return std::make_shared<RkImage>(bytes / 4, 1, 4, RkImage::Depth8);
}

TEST(ThumbnailCacheTest, EvictsOldestHiddenEntriesFirst)
{
    QStringList asked;
    // The callback answers whether a path may be evicted, and records the order in which the cache
    // asks.
    MvThumbnailCache cache([&](const QString& path) {
        asked << path;
        return path != QLatin1String("visible");
    }, 1000);
    const QDateTime now = QDateTime::currentDateTime();
    // These three fill the budget exactly: 400 + 400 + 200 = 1000. They go in out of time order,
    // so the later evictions show that the timestamp decides, not the insertion order.
    ASSERT_TRUE(cache.insert("newer", bytesImage(400), 400, now));
    ASSERT_TRUE(cache.insert("visible", bytesImage(400), 400, now.addSecs(-20)));
    ASSERT_TRUE(cache.insert("older", bytesImage(200), 200, now.addSecs(-10)));
    EXPECT_FALSE(cache.insert("older", bytesImage(200), 200, now));
    // 1004 bytes exceed the whole budget, so the insert is refused without asking about any entry.
    EXPECT_FALSE(cache.insert("huge", bytesImage(1004), 1004, now));
    EXPECT_TRUE(asked.isEmpty());
    // Needs 300 bytes: the visible oldest one stays, the next oldest goes, then room.
    ASSERT_TRUE(cache.insert("new", bytesImage(300), 300, now.addSecs(5)));
    // Dropping "older" leaves 800, and 800 + 300 is still over 1000. Dropping "newer" as well
    // leaves 400, which gives the 700 bytes checked below.
    EXPECT_EQ(asked, (QStringList{"visible", "older", "newer"}));
    EXPECT_TRUE(cache.find("visible"));
    EXPECT_FALSE(cache.find("older"));
    EXPECT_FALSE(cache.find("newer"));
    EXPECT_EQ(cache.used(), 700);
    EXPECT_TRUE(cache.remove("new"));
    EXPECT_FALSE(cache.remove("new"));
    cache.clear();
    EXPECT_EQ(cache.used(), 0);
    EXPECT_EQ(cache.count(), 0);
}

TEST(ThumbnailCacheTest, FullOfVisibleEntriesStillStores)
{
    MvThumbnailCache cache([](const QString&) { return false; }, 1000);
    ASSERT_TRUE(cache.insert("a", bytesImage(600), 600, QDateTime::currentDateTime()));
    const std::shared_ptr<RkImage> lent = cache.find("a");
    ASSERT_TRUE(cache.insert("b", bytesImage(600), 600, QDateTime::currentDateTime()));
    // The budget gives way when nothing may be evicted: 600 + 600 is stored despite the limit of
    // 1000.
    EXPECT_EQ(cache.used(), 1200);
    cache.clear();
    EXPECT_EQ(lent->getWidth(), 150); // a lent image outlives its entry
}

TEST(ThumbnailCacheTest, VisibleSnapshotDecidesEviction)
{
    MvIconThread::publishVisiblePaths(nullptr);
    EXPECT_TRUE(MvIconThread::isEvictable("/a.png"));
    const QSet<QString> visible{"/a.png"};
    MvIconThread::publishVisiblePaths(&visible);
    EXPECT_FALSE(MvIconThread::isEvictable("/a.png"));
    EXPECT_TRUE(MvIconThread::isEvictable("/b.png"));
    // Without this reset "/a.png" would stay protected for later tests in the same process.
    MvIconThread::publishVisiblePaths(nullptr);
}

} // namespace
