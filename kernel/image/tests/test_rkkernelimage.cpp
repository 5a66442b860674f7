// The kernel image document: proxy mode, thumbnails, the live path, buddy images and what comes
// back from the filter pipe.
#include "framecopycount.h"
#include "kernelfixtures.h"
#include "kerneltestenv.h"
#include "rkeditorrefresh.h"
#include "rkkernelimage.h"
#include "rkpixellocker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <memory>

namespace {

using namespace kerneltest;

// The three channels get neighbouring values, so a mixed-up channel order shows when a test
// compares both red and blue. The value is in 8-bit units at either depth: 100 reads back as 100 /
// 255 from a 16-bit image as well.
std::unique_ptr<RkImage> frameOf(int width, int height, int channels = 3,
                                 RkImage::BitDepth depth = RkImage::Depth8, int value = 40)
{
    std::unique_ptr<RkImage> image(new RkImage(width, height, channels, depth));
    image->fillColor(float(value), float(value + 1), float(value + 2));
    return image;
}

// Runs the event loop while it polls, so that queued deliveries can reach the main thread during
// the wait. A timeout is reported by the return value alone, which is why callers wrap the call in
// ASSERT_TRUE. With a condition that stays false it simply pumps events for the given number of
// milliseconds.
bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    // Asked once more after the loop, so a condition met by the last round of events still counts
    // when the time has just run out.
    return done();
}

// The frame signals of the signal centre and the editor refreshes, as lines of text.
class FrameLog
{
public:
    // The connections have no context object, so Qt calls the lambdas directly in the emitting
    // thread and does not cut them when this log dies. Their handles are kept for the destructor
    // to do that.
    FrameLog()
    {
        RkSignalCenter* c = RkSignalCenter::getInstance();
        m_connections = {
            QObject::connect(c, &RkSignalCenter::signalFrameArrived, [this](qint64 f) { add("arrived", f); }),
            QObject::connect(c, &RkSignalCenter::signalFrameReadyStop, [this](qint64 f) { add("stop", f); }),
            QObject::connect(c, &RkSignalCenter::signalFrameReadyPlayout, [this](qint64 f) { add("playout", f); }),
            QObject::connect(c, &RkSignalCenter::signalProcessedFrameReady, [this](qint64 f) {
                add("processed", f);
                ++processed;
            }),
        };
        // Refreshes go to a list of their own as type and reload flag: type 0 with a reload
        // becomes "refresh 0 1". The handler is global, so the former one is kept and put back
        // later.
        m_previousHandler = setEditorRefreshHandler([this](int type, bool reload) {
            refreshes.append(QStringLiteral("refresh %1 %2").arg(type).arg(reload));
        });
    }
    // The lambdas and the handler hold this pointer. If either stayed installed, the next signal
    // or refresh would write into a destroyed log.
    ~FrameLog()
    {
        for (const QMetaObject::Connection& connection : m_connections)
            QObject::disconnect(connection);
        setEditorRefreshHandler(m_previousHandler);
    }
    // A copy would share the connection handles while the lambdas still point at the first log,
    // and its destructor would cut them and reset the handler too early.
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // Hands over the lines and forgets them, so the next check sees just what came since. The
    // refreshes and the processed count are left alone; tests clear the refreshes themselves.
    QStringList take()
    {
        QStringList all = lines;
        lines.clear();
        return all;
    }

    QStringList lines;
    QStringList refreshes;
    // A running total for the whole test. Tests that build several documents or send several
    // frames must wait for a total, or for a count relative to the value before.
    int processed = 0;

private:
    void add(const char* what, qint64 frame) { lines.append(QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(frame)); }

    std::vector<QMetaObject::Connection> m_connections;
    RkEditorRefreshHandler m_previousHandler;
};

class KernelImage : public KernelTest
{
protected:
    void TearDown() override
    {
        // The document goes first, so that the wait below runs without a receiver and the base
        // class tears down with no document left.
        m_document.reset();
        // Frames still in the pipe arrive now, with nobody to take them, rather than in the next test.
        waitFor([] { return false; }, 100);
        KernelTest::TearDown();
    }

    // Replaces the document of an earlier call, so references from that call dangle afterwards.
    // The new document is constructed before the old one is destroyed, which means both exist for
    // a moment in tests that loop over cases.
    RKKernelImage& document(int width = 64, int height = 48, int channels = 3,
                            RkImage::BitDepth depth = RkImage::Depth8)
    {
        m_document.reset(new RKKernelImage(width, height, channels, depth));
        return *m_document;
    }

    // The style is set through a temporary command and not on a document, yet it changes how an
    // existing document behaves. The local subclass exists to call setPreviewSettings from inside
    // the class. The colour is fixed because the tests look at the style alone.
    static void setPreview(PreviewStyle style)
    {
        struct Preview : RkKernelCommand
        {
            void set(PreviewStyle s) { setPreviewSettings(s, Qt::red); }
        };
        Preview().set(style);
    }

    // Waits until the pipe has handed back `count` processed frames in all.
    bool waitProcessed(int count) { return waitFor([&] { return m_log.processed >= count; }); }

    std::unique_ptr<RKKernelImage> m_document;
    // Built before the test body runs and destroyed after TearDown, so it is connected for as long
    // as a document exists.
    FrameLog m_log;
};

TEST_F(KernelImage, ImageThatFitsNeverEntersProxyMode)
{
    RKKernelImage& image = document(800, 600);
    image.initialize(Qt::gray, false);
    const iRKKernelImage::ProxyData processed = image.getCurrentImage(true);
    ASSERT_NE(processed.image, nullptr);
    EXPECT_EQ(processed.image->getQSize(), QSize(800, 600));
    EXPECT_EQ(processed.scale, 1.0);
    EXPECT_EQ(image.getCurrentImage(false).rect, QRect(0, 0, 800, 600));
    // The longer side is brought to 320 and the ratio is kept: 320 / 800 = 0.4, and 600 * 0.4 =
    // 240.
    EXPECT_EQ(image.getThumbnail(false)->getQSize(), QSize(320, 240));
    // Not in proxy mode, the processed image stands for the thumbnail too.
    EXPECT_EQ(image.getThumbnail(true), processed.image);

    const auto frame = frameOf(800, 600);
    image.updateWithFrame(frame.get(), 1, false, false);
    EXPECT_EQ(image.getCurrentImage(true).image->getQSize(), QSize(800, 600));
    EXPECT_EQ(image.getCurrentImage(false).rect, QRect(0, 0, 800, 600));
}

TEST_F(KernelImage, LargeFrameEntersProxyMode)
{
    RKKernelImage& image = document(64, 48);
    const auto frame = frameOf(4000, 3000);
    image.updateWithFrame(frame.get(), 7, false, false);
    EXPECT_EQ(image.getSize(), QSize(4000, 3000));
    EXPECT_EQ(image.getLimit(), QRect(0, 0, 4000, 3000));
    // The visible part is centred in the frame: (4000 - 1920) / 2 = 1040 and (3000 - 1040) / 2 =
    // 980.
    EXPECT_EQ(image.getCurrentImage(false).rect, QRect(1040, 980, 1920, 1040));
    EXPECT_EQ(image.getCurrentImage(true).image->getQSize(), QSize(kScreenWidth, kScreenHeight));
    EXPECT_EQ(image.getThumbnail(false)->getQSize(), QSize(320, 240));
    // A new format in proxy mode is announced.
    EXPECT_EQ(m_log.take().first(), "arrived 7");
}

TEST_F(KernelImage, ThumbnailFollowsTheLimit)
{
    RKKernelImage& image = document(600, 500);
    image.initialize(Qt::white, false);
    image.setLimit(QRect(10, 20, 100, 400));
    // Here the height is the longer side: 320 / 400 = 0.8, which makes the width 80.
    EXPECT_EQ(image.getThumbnail(false)->getQSize(), QSize(80, 320));
    image.setLimit(QRect(0, 0, 300, 200));
    // A limit smaller than the thumbnail is enlarged: 200 * 320 / 300 = 213.3, cut to 213.
    EXPECT_EQ(image.getThumbnail(false)->getQSize(), QSize(320, 213));
    EXPECT_FALSE(image.isLimitReset());
    image.resetLimit();
    EXPECT_TRUE(image.isLimitReset());
    // Shows that the fraction is cut and not rounded: 500 * 320 / 600 = 266.7 gives 266.
    EXPECT_EQ(image.getThumbnail(false)->getQSize(), QSize(320, 266));
}

// The histogram and the navigator read the raw thumbnail of the live image: it shows the latest
// frame whether the limit is the whole image or a part of it, also in proxy mode, where live
// frames on the plain preview leave it to be made when it is read.
TEST_F(KernelImage, ThumbnailShowsTheLatestFrameWithAndWithoutALimit)
{
    // The first size fits the screen and is sent as a stopped frame; the second is wider than the
    // screen and is sent as live playout, the case where the thumbnail is made on reading.
    for (const QSize size : {QSize(640, 480), QSize(4000, 3000)}) {
        const bool proxy = size.width() > kScreenWidth;
        SCOPED_TRACE(proxy ? "proxy mode, live frames" : "whole image");
        RKKernelImage& image = document(size.width(), size.height());
        const auto frame = frameOf(size.width(), size.height(), 3, RkImage::Depth8, 40);
        image.updateWithFrame(frame.get(), 1, false, proxy);
        // The null rectangle stands for "no limit" and selects resetLimit below.
        for (const QRect& limit : {QRect(), QRect(100, 100, 200, 150)}) {
            SCOPED_TRACE(limit.isNull() ? "whole image" : "part of it");
            if (limit.isNull())
                image.resetLimit();
            else
                image.setLimit(limit);
            // Two values in a row, each read back, so a thumbnail kept from the previous read
            // would fail on the second round.
            for (const int value : {90, 200}) {
                frame->fillColor(float(value), float(value + 1), float(value + 2));
                image.updateWithFrame(frame.get(), value, false, proxy);
                float r = 0;
                float g = 0;
                float b = 0;
                // The frame has one colour throughout, so the pixel's position does not matter and
                // scaling cannot change its value.
                image.getThumbnail(false)->getDataAt(3, 3, r, g, b);
                EXPECT_NEAR(r, value / 255.0f, 1e-4);
                EXPECT_NEAR(b, (value + 2) / 255.0f, 1e-4);
            }
        }
    }
}

TEST_F(KernelImage, FirstFrameOfANewFormatIsNotAnnounced)
{
    RKKernelImage& image = document();
    const auto frame = frameOf(64, 48);
    // The document was built with this very size and format, but its first frame still counts as a
    // new format, so no "arrived" line appears.
    image.updateWithFrame(frame.get(), 1, true, false);
    EXPECT_EQ(m_log.take(), QStringList({"stop 1"}));
    image.updateWithFrame(frame.get(), 2, true, false);
    EXPECT_EQ(m_log.take(), QStringList({"arrived 2", "stop 2"}));
    // Live playout swaps "stop" for "playout" and refreshes the editor without a reload, as the
    // last entry of the refresh list below shows.
    image.updateWithFrame(frame.get(), 3, false, true);
    EXPECT_EQ(m_log.take(), QStringList({"arrived 3", "playout 3"}));
    EXPECT_EQ(m_log.refreshes, QStringList({"refresh 0 1", "refresh 0 1", "refresh 0 0"}));

    // Another format that fits: again no announcement.
    const auto grey = frameOf(64, 48, 1);
    // Neither flag is set here, and the frame still reports "stop": that line depends on the
    // playout flag being off.
    image.updateWithFrame(grey.get(), 4, false, false);
    EXPECT_EQ(m_log.take(), QStringList({"stop 4"}));
    EXPECT_EQ(image.getChannelNum(), 1);
}

TEST_F(KernelImage, FrameIsCopiedIn)
{
    RKKernelImage& image = document();
    const auto frame = frameOf(64, 48, 3, RkImage::Depth16, 100);
    // The document was created with 8 bits and takes over the depth of the frame.
    image.updateWithFrame(frame.get(), 1, false, false);
    EXPECT_EQ(image.getBitDepth(), 16);
    float r = 0;
    float g = 0;
    float b = 0;
    image.getDataAt(5, 5, r, g, b, false, 1);
    EXPECT_NEAR(r, 100.0f / 255.0f, 1e-4);
    EXPECT_NEAR(b, 102.0f / 255.0f, 1e-4);
    // The caller's frame stays the caller's.
    frame->fillColor(0, 0, 0);
    // If the document shared pixels with the caller, this would now read 0.
    image.getDataAt(5, 5, r, g, b, false, 1);
    EXPECT_NEAR(r, 100.0f / 255.0f, 1e-4);
}

// A frame whose pixels the caller lends is taken, not copied: the document shows them and the
// frame comes back with the former ones, in the same format; only the pipe's copy stays (the
// plain preview's live frames send none).
TEST_F(KernelImage, LentFrameIsTakenAndOnlyThePipeCopies)
{
    RKKernelImage& image = document();
    image.enableConnections(true, 0);
    const auto first = frameOf(64, 48, 3, RkImage::Depth16, 10);
    // Sent the ordinary way first, so the document already holds pixels of the same format that it
    // can give back in exchange for a lent frame.
    image.updateWithFrame(first.get(), 1, false, false);
    ASSERT_TRUE(waitProcessed(1));
    int value = 10;
    int processed = m_log.processed;
    for (const bool playout : {true, false}) {
        SCOPED_TRACE(playout ? "live playout" : "frame to the pipe");
        // The values run 10, 60, 110: in the first round the caller should get 10 back, in the
        // second 60.
        const int former = value;
        value += 50;
        const auto frame = frameOf(64, 48, 3, RkImage::Depth16, value);
        // The counter is global, so the difference around the one call is what counts.
        const std::uint64_t copies = pixengine::frameCopies();
        image.updateWithLentFrame(frame.get(), 2, false, playout);
        EXPECT_EQ(pixengine::frameCopies() - copies, playout ? 0u : 1u);
        float r = 0;
        float g = 0;
        float b = 0;
        image.getDataAt(5, 5, r, g, b, false, 1);
        EXPECT_NEAR(r, value / 255.0f, 1e-4);
        EXPECT_NEAR(b, (value + 2) / 255.0f, 1e-4);
        ASSERT_EQ(frame->getQSize(), QSize(64, 48));
        EXPECT_EQ(frame->getBitDepth(), RkImage::Depth16);
        frame->getDataAt(5, 5, r, g, b);
        // The lent frame now holds what the document showed before the call.
        EXPECT_NEAR(r, former / 255.0f, 1e-4);
        // The live round sends nothing to the pipe, so waiting for a processed frame there would
        // run into the timeout.
        if (!playout) {
            ASSERT_TRUE(waitProcessed(processed + 1));
            image.getDataAt(5, 5, r, g, b, true, 1);
            EXPECT_NEAR(r, value / 255.0f, 1e-4);
        }
        processed = m_log.processed;
    }
}

// Frames large enough to be copied past the caches: each reaches the pipe whole, and the document's own copy stays
// when the caller reuses its frame.
TEST_F(KernelImage, EachLargeFrameIsProcessedWholeAndKeptApartFromTheCallers)
{
    RKKernelImage& image = document(1600, 1000);
    image.enableConnections(true, 0);
    const auto frame = frameOf(1600, 1000);
    for (int number = 1; number <= 3; ++number) {
        frame->fillColor(float(20 * number), float(20 * number + 1), float(20 * number + 2));
        image.updateWithFrame(frame.get(), number, false, false);
        // Each update sends one frame, so the total of processed frames equals the frame number.
        ASSERT_TRUE(waitProcessed(number));
        frame->fillColor(0, 0, 0);
        for (const bool processed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "frame " << number << (processed ? " processed" : " current"));
            // The first pixel, the last one and one in the middle, so a copy that stops short or
            // misses its end is noticed.
            for (const QPoint& at : {QPoint(0, 0), QPoint(1599, 999), QPoint(800, 500)}) {
                float r = 0;
                float g = 0;
                float b = 0;
                image.getDataAt(at.x(), at.y(), r, g, b, processed, 1);
                EXPECT_NEAR(r, 20.0f * number / 255.0f, 1e-4);
                EXPECT_NEAR(b, (20.0f * number + 2) / 255.0f, 1e-4);
            }
        }
    }
}

// What a receiver of the frame's signals changes in the document before the frame goes down the
// pipe is what the pipe gets.
TEST_F(KernelImage, ChangesMadeWhileTheFrameIsAnnouncedReachThePipe)
{
    // Both changes cover the pixel at (100, 100): the 300 x 300 patch pasted at the origin makes
    // it 200, and the new fill colour makes it 7. The untouched frame would give 40.
    const struct
    {
        const char* name;
        bool onArrival;
        // Red of the processed image at (100, 100) after the change, in 8-bit units.
        int red;
    } cases[] = {{"pasted on frame ready", false, 200}, {"initialised on arrival", true, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RKKernelImage& image = document(1600, 1000);
        image.enableConnections(true, 0);
        const auto frame = frameOf(1600, 1000, 3, RkImage::Depth8, 40);
        // A first frame that fits is not announced with "arrived", so the case that hooks into the
        // arrival needs this frame out of the way before the one it changes.
        image.updateWithFrame(frame.get(), 1, false, false);
        const int processedBefore = m_log.processed;
        ASSERT_TRUE(waitProcessed(processedBefore + 1));

        const auto patch = frameOf(300, 300, 3, RkImage::Depth8, 200);
        bool changed = false;
        RkSignalCenter* center = RkSignalCenter::getInstance();
        const auto change = [&] {
            // The change is made once, even if making it causes the same signal to be emitted
            // again.
            if (changed)
                return;
            changed = true;
            if (c.onArrival)
                image.initialize(QColor(7, 8, 9), false);
            else
                image.update(patch.get(), QPoint(0, 0), false);
        };
        const QMetaObject::Connection connection = c.onArrival
            ? QObject::connect(center, &RkSignalCenter::signalFrameArrived, change)
            : QObject::connect(center, &RkSignalCenter::signalFrameReadyStop, change);
        // The connected lambda runs inside this call, so the change is made before the frame moves
        // on and can be asserted without waiting.
        image.updateWithFrame(frame.get(), 2, false, false);
        QObject::disconnect(connection);
        ASSERT_TRUE(changed);
        // The paste sends a frame of its own; the last one delivered is the frame's.
        ASSERT_TRUE(waitFor([&] { return m_log.lines.contains(QStringLiteral("processed 2")); }));
        // Without this, the "processed 2" line of the first case would satisfy the wait of the
        // second case at once.
        m_log.take();
        float r = 0;
        float g = 0;
        float b = 0;
        image.getDataAt(100, 100, r, g, b, true, 1);
        EXPECT_NEAR(r, c.red / 255.0f, 1e-4);
    }
}

TEST_F(KernelImage, OverlayPlayoutDropsFramesUntilTheLastComesBack)
{
    RKKernelImage& image = document();
    image.enableConnections(true, 0);
    setPreview(PreviewOverlay);
    const auto frame = frameOf(64, 48);
    image.updateWithFrame(frame.get(), 1, false, false);
    ASSERT_TRUE(waitProcessed(1));
    m_log.take();
    m_log.refreshes.clear();

    // With the overlay preview the frame is announced, but "playout" is not reported, unlike in
    // the plain preview.
    image.updateWithFrame(frame.get(), 2, false, true);
    EXPECT_EQ(m_log.take(), QStringList({"arrived 2"}));
    // Frame 2 is still out, as the test has not waited for it, so these two are dropped without
    // even an "arrived" line.
    image.updateWithFrame(frame.get(), 3, false, true);
    image.updateWithFrame(frame.get(), 4, false, true);
    EXPECT_TRUE(m_log.take().isEmpty());

    // The total is 2, for frames 1 and 2; the dropped frames do not count.
    ASSERT_TRUE(waitProcessed(2));
    EXPECT_EQ(m_log.take(), QStringList({"processed 2"}));
    EXPECT_EQ(m_log.refreshes, QStringList({"refresh 3 1"}));
    // Frame 2 is back, so the document takes live frames again.
    image.updateWithFrame(frame.get(), 5, false, true);
    EXPECT_EQ(m_log.take(), QStringList({"arrived 5"}));
    ASSERT_TRUE(waitProcessed(3));
}

TEST_F(KernelImage, RefreshesByPreviewStyle)
{
    RKKernelImage& image = document();
    image.enableConnections(true, 0);
    // With true as its last argument, initialize refreshes with a reload and sends an image
    // through the pipe, which accounts for the first processed frame.
    image.initialize(Qt::black, true);
    EXPECT_EQ(m_log.refreshes, QStringList({"refresh 0 1"}));
    ASSERT_TRUE(waitProcessed(1));
    m_log.refreshes.clear();

    // Setting a mask moves the plain preview from refresh type 0 to type 1, and frames that follow
    // use type 1 too.
    image.setMask({QPolygon(QRect(2, 2, 10, 10))}, Qt::green, 0.5, false, false);
    EXPECT_EQ(m_log.refreshes, QStringList({"refresh 1 0"}));
    const auto frame = frameOf(64, 48);
    image.updateWithFrame(frame.get(), 1, true, false);
    EXPECT_EQ(m_log.refreshes.last(), "refresh 1 1");
    ASSERT_TRUE(waitProcessed(2));
    m_log.refreshes.clear();

    setPreview(PreviewSegmented);
    image.updateWithFrame(frame.get(), 2, true, false);
    ASSERT_TRUE(waitProcessed(3));
    // The segmented preview gives one refresh of type 2 for the frame, although the mask is still
    // set.
    EXPECT_EQ(m_log.refreshes, QStringList({"refresh 2 1"}));

    setPreview(PreviewOverlay);
    m_log.refreshes.clear();
    image.updateWithFrame(frame.get(), 3, true, false);
    ASSERT_TRUE(waitProcessed(4));
    EXPECT_EQ(m_log.refreshes, QStringList({"refresh 3 1"}));

    // Preview changes announced on the signal centre refresh the editor too.
    m_log.refreshes.clear();
    // The refresh type follows the style carried by the signal, and both refreshes are there as
    // soon as the emits return, so no wait is needed.
    RkSignalCenter::getInstance()->emitSignalPreviewSettingsChanged(PreviewSegmented, Qt::red);
    RkSignalCenter::getInstance()->emitSignalPreviewSettingsChanged(PreviewPlain, Qt::red);
    EXPECT_EQ(m_log.refreshes, QStringList({"refresh 2 1", "refresh 0 1"}));

    // Without connections, nothing reaches the document.
    image.enableConnections(false, 0);
    m_log.refreshes.clear();
    RkSignalCenter::getInstance()->emitSignalPreviewSettingsChanged(PreviewSegmented, Qt::red);
    EXPECT_TRUE(m_log.refreshes.isEmpty());
}

TEST_F(KernelImage, ProcessedFramesComeBackIntoTheDocument)
{
    RKKernelImage& image = document();
    image.enableConnections(true, 0);
    const auto frame = frameOf(64, 48, 1, RkImage::Depth8, 90);
    image.updateWithFrame(frame.get(), 1, false, false);
    ASSERT_TRUE(waitProcessed(1));
    const RkImage* processed = image.getCurrentImage(true).image;
    ASSERT_NE(processed, nullptr);
    // The pipe delivers grey frames as RGB.
    EXPECT_EQ(processed->getChannelNum(), 3);
    float r = 0;
    float g = 0;
    float b = 0;
    image.getDataAt(3, 3, r, g, b, true, 1);
    // Red is enough here: frameOf passes three different values, and a one-channel frame has room
    // for one of them.
    EXPECT_NEAR(r, 90.0f / 255.0f, 1e-4);
}

TEST_F(KernelImage, BuddyImage)
{
    RKKernelImage& image = document();
    const auto main = frameOf(64, 48, 3, RkImage::Depth8, 10);
    // Removing a buddy that is not there returns false, both before the first frame and after it.
    EXPECT_FALSE(image.setBuddyImage(nullptr, iRKKernelImage::BuddyLeft, false));
    image.updateWithFrame(main.get(), 1, false, false);
    EXPECT_FALSE(image.setBuddyImage(nullptr, iRKKernelImage::BuddyLeft, false));

    // Differs from the main image in size and depth. It is scaled to the main image's 64 x 48, so
    // the composed width is 64 + 64.
    const auto buddy = frameOf(32, 24, 3, RkImage::Depth16, 200);
    ASSERT_TRUE(image.setBuddyImage(buddy.get(), iRKKernelImage::BuddyLeft, false));
    EXPECT_TRUE(image.isBuddyImage());
    EXPECT_EQ(image.getSize(), QSize(64 + 64, 48));
    EXPECT_EQ(image.getBuddyArea(), QRect(0, 0, 64, 48));
    EXPECT_EQ(image.getImageArea(), QRect(64, 0, 64, 48));
    float r = 0;
    float g = 0;
    float b = 0;
    image.getDataAt(10, 10, r, g, b, false, 1);
    EXPECT_NEAR(r, 200.0f / 255.0f, 1e-4);
    // The main image starts at x = 64, so x = 100 is its own column 36.
    image.getDataAt(100, 10, r, g, b, false, 1);
    EXPECT_NEAR(r, 10.0f / 255.0f, 1e-4);

    // New frames are composed with the buddy.
    const auto next = frameOf(64, 48, 3, RkImage::Depth8, 50);
    image.updateWithFrame(next.get(), 2, false, false);
    image.getDataAt(100, 10, r, g, b, false, 1);
    EXPECT_NEAR(r, 50.0f / 255.0f, 1e-4);

    // This time there is a buddy to remove, so the same call returns true.
    ASSERT_TRUE(image.setBuddyImage(nullptr, iRKKernelImage::BuddyLeft, false));
    EXPECT_FALSE(image.isBuddyImage());
    EXPECT_EQ(image.getSize(), QSize(64, 48));
    // The main image is back at the origin and shows the latest frame, 50, not the 10 it had when
    // the buddy was set.
    image.getDataAt(10, 10, r, g, b, false, 1);
    EXPECT_NEAR(r, 50.0f / 255.0f, 1e-4);
}

TEST_F(KernelImage, BuddyLayouts)
{
    // For each layout: the size of the composed image, then where the buddy and the main image lie
    // in it. With the buddy above, for example, the main image moves down by 48 and the height
    // doubles to 96.
    const struct
    {
        iRKKernelImage::BuddyLayout layout;
        QSize size;
        QRect buddy;
        QRect main;
    } cases[] = {
        {iRKKernelImage::BuddyLeft, QSize(128, 48), QRect(0, 0, 64, 48), QRect(64, 0, 64, 48)},
        {iRKKernelImage::BuddyRight, QSize(128, 48), QRect(64, 0, 64, 48), QRect(0, 0, 64, 48)},
        {iRKKernelImage::BuddyAbove, QSize(64, 96), QRect(0, 0, 64, 48), QRect(0, 48, 64, 48)},
        {iRKKernelImage::BuddyBelow, QSize(64, 96), QRect(0, 48, 64, 48), QRect(0, 0, 64, 48)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.layout));
        RKKernelImage& image = document();
        const auto main = frameOf(64, 48);
        image.updateWithFrame(main.get(), 1, false, false);
        const auto buddy = frameOf(32, 24);
        ASSERT_TRUE(image.setBuddyImage(buddy.get(), c.layout, false));
        EXPECT_EQ(image.getSize(), c.size);
        EXPECT_EQ(image.getBuddyArea(), c.buddy);
        EXPECT_EQ(image.getImageArea(), c.main);
    }
}

TEST_F(KernelImage, PastedSubImage)
{
    RKKernelImage& image = document(40, 30);
    image.initialize(Qt::black, false);
    image.setLimit(QRect(10, 10, 20, 15));
    const auto patch = frameOf(8, 8, 3, RkImage::Depth8, 120);
    // The point counts from the limit's corner, so the patch starts at (25, 20) in the image. Its
    // 8 x 8 pixels would reach x = 32 and y = 27, but the limit ends at x = 29 and y = 24.
    image.update(patch.get(), QPoint(15, 10), false);
    // Cutting the patch must not leave a region set on the caller's image.
    EXPECT_TRUE(patch->isRoiReset());
    float r = 0;
    float g = 0;
    float b = 0;
    // Limit coordinates: the patch starts at (15, 10) and is cut at the limit's edge.
    image.getDataAt(16, 11, r, g, b, false, 1);
    EXPECT_NEAR(r, 120.0f / 255.0f, 1e-4);
    // One column left of the patch, still black.
    image.getDataAt(14, 11, r, g, b, false, 1);
    EXPECT_EQ(r, 0.0f);
    image.resetLimit();
    // Now in image coordinates: x = 30 is the first column right of the limit, and an uncut patch
    // would have covered it.
    image.getDataAt(30, 22, r, g, b, false, 1);
    EXPECT_EQ(r, 0.0f);
    // Filling, setting the limit, pasting and resetting the limit cause one refresh in all,
    // without a reload.
    EXPECT_EQ(m_log.refreshes, QStringList({"refresh 0 0"}));
}

TEST_F(KernelImage, CloneIsADeepCopy)
{
    RKKernelImage& image = document();
    const auto frame = frameOf(64, 48, 3, RkImage::Depth8, 70);
    image.updateWithFrame(frame.get(), 1, false, false);
    image.setLimit(QRect(4, 4, 32, 32));
    // The caller owns the clone.
    std::unique_ptr<iRKKernelImage> copy(image.clone());
    EXPECT_EQ(copy->getSize(), image.getSize());
    EXPECT_EQ(copy->getLimit(), image.getLimit());
    EXPECT_NE(copy->getCurrentImage(false).image, image.getCurrentImage(false).image);
    float r = 0;
    float g = 0;
    float b = 0;
    // Limit coordinates again: (1, 1) is (5, 5) in the copied image.
    copy->getDataAt(1, 1, r, g, b, false, 1);
    EXPECT_NEAR(r, 70.0f / 255.0f, 1e-4);
    EXPECT_EQ(copy->getThumbnail(false)->getQSize(), image.getThumbnail(false)->getQSize());
}

TEST_F(KernelImage, RefusedFramesAreDropped)
{
    RKKernelImage& image = document();
    image.enableConnections(true, 0);
    const auto frame = frameOf(64, 48);
    // The pipe takes nothing: the document gives up after its wait and frees its frames.
    pipe()->blockInput(true);
    image.updateWithFrame(frame.get(), 1, false, false);
    image.updateWithFrame(frame.get(), 2, false, true);
    pipe()->blockInput(false);
    // Gives a frame that slipped through the block time to come back, so that the zero below means
    // something.
    waitFor([] { return false; }, 100);
    EXPECT_EQ(m_log.processed, 0);
    // The refused frames must not leave the document waiting for them: the next one goes through
    // as usual.
    image.updateWithFrame(frame.get(), 3, false, false);
    ASSERT_TRUE(waitProcessed(1));
}

TEST_F(KernelImage, ResetEmptiesTheDocument)
{
    RKKernelImage& image = document();
    image.initialize(Qt::white, false);
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.isValid());
    image.reset();
    EXPECT_TRUE(image.isNull());
    EXPECT_FALSE(image.isValid());
    EXPECT_EQ(image.getThumbnail(false), nullptr);
    EXPECT_EQ(image.getChannelNum(), 0);
    // An invalid document takes no frames.
    const auto frame = frameOf(64, 48);
    // A freshly constructed document takes frames without being initialised, but one that has been
    // reset stays empty and emits no frame signal.
    image.updateWithFrame(frame.get(), 1, false, false);
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(m_log.take().isEmpty());
}

} // namespace
