#include "mvbkgrcompositionthread.h"
#include "stitchtexture.h"

#include <rkframebufferpool.h>
#include <rkimage.h>
#include <rkpixengine.h>

#include <QtGlobal>

#include <gtest/gtest.h>

#include <memory>

namespace {

using stitchgeometry::Growth;

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb at(const RkImage& img, int x, int y)
{
    float r = 0, g = 0, b = 0;
    img.getDataAt(x, y, r, g, b);
    return {qRound(r * 255), qRound(g * 255), qRound(b * 255)};
}

const Rgb kUnpainted{254, 255, 255};

QStringList g_messages;
void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_messages << text;
}

TEST(CompositionCanvas, GrowingLeftShiftsOldContentAndKeepsNewAreaUnpainted)
{
    auto* canvas = new RkImage(3000, 1500, 3, RkImage::Depth8);
    canvas->fillColor(254, 255, 255);
    canvas->setRoi(0, 0, 10, 10);
    canvas->fillColor(10, 20, 30, true);
    canvas->resetRoi();
    // A 2000-wide frame at factor 1: one step is 1800 pixels.
    const Growth g = stitchgeometry::grow(QSize(-1, 0), stitchgeometry::stepFor(QSizeF(2000, 1500)));
    MvBkgrCompositionThread::growCanvas(canvas, g, 1);
    EXPECT_EQ(canvas->getQSize(), QSize(4800, 1500));
    EXPECT_EQ(at(*canvas, 1800, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(at(*canvas, 0, 0), kUnpainted);
    EXPECT_EQ(at(*canvas, 1799, 5), kUnpainted);
    delete canvas;
}

TEST(CompositionCanvas, GrowthIsTheDisplayedGrowthTimesTheFactor)
{
    auto* canvas = new RkImage(6144, 300, 1, RkImage::Depth8);
    const Growth g = stitchgeometry::grow(QSize(0, -1), stitchgeometry::stepFor(QSizeF(512, 384)));
    MvBkgrCompositionThread::growCanvas(canvas, g, 4);
    EXPECT_EQ(canvas->getQSize(), QSize(6144, 300 + 326 * 4));
    delete canvas;
}

// The thread against a scene: frame A at the origin, then B overlapping A's right part.
class CompositionThreadTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_scene = stitchtest::makeTexture(3000, 2000, 3).release(); }
    static void TearDownTestSuite()
    {
        delete s_scene;
        s_scene = nullptr;
    }
    void SetUp() override { g_messages.clear(); }

    RkImage* frameAt(int x, int y) { return stitchtest::cutWindow(*s_scene, QRect(x, y, 1000, 800)); }

    // Lets the queued frames through, stops the thread and takes its canvas.
    static std::unique_ptr<RkImage> drain(MvBkgrCompositionThread& thread)
    {
        thread.blockQueue(true);
        while (thread.queuedCount() > 0)
            QThread::msleep(5);
        thread.stopThread();
        return std::unique_ptr<RkImage>(thread.takeCanvas());
    }

    // Pastes A and A' unrefined (painted up to x 1500), then B with a position error of `error`
    // along x and the given edge.
    QPoint pasteSecond(int error, int edge)
    {
        MvBkgrCompositionThread thread(QSize(3000, 2000), 1);
        thread.start();
        EXPECT_TRUE(thread.queueFrame(frameAt(0, 0), QPoint(0, 0), -1, Growth()));
        EXPECT_TRUE(thread.queueFrame(frameAt(500, 0), QPoint(500, 0), -1, Growth()));
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        EXPECT_TRUE(thread.queueFrame(frameAt(900, 0), QPoint(900 + error, 0), edge, Growth()));
        thread.blockQueue(true);
        while (thread.queuedCount() > 0)
            QThread::msleep(5);
        thread.stopThread();
        qInstallMessageHandler(previous);
        std::unique_ptr<RkImage> canvas(thread.takeCanvas());
        EXPECT_TRUE(canvas);
        return thread.lastPastePosition();
    }

    static RkImage* s_scene;
};

RkImage* CompositionThreadTest::s_scene = nullptr;

struct RefineCase
{
    const char* name;
    int error;
    int edge;
    int pastedAt;
    bool logged;
};

class CompositionRefinement : public CompositionThreadTest, public testing::WithParamInterface<RefineCase>
{
};

TEST_P(CompositionRefinement, MovesOntoTheFitAndLogsMovesBeyondTenPixels)
{
    const RefineCase& c = GetParam();
    EXPECT_EQ(pasteSecond(c.error, c.edge), QPoint(c.pastedAt, 0));
    const QString expected = QStringLiteral("initial: x:%1, y:0  final: x:900, y:0").arg(900 + c.error);
    EXPECT_EQ(g_messages.contains(expected), c.logged) << g_messages.join('|').toStdString();
    if (!c.logged) {
        EXPECT_TRUE(g_messages.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Stitch, CompositionRefinement,
                         testing::Values(RefineCase{"Eleven", 11, 8, 900, true},
                                         RefineCase{"Ten", 10, 8, 900, false},
                                         RefineCase{"NoEdgeUnrefined", 11, -1, 911, false}),
                         [](const testing::TestParamInfo<RefineCase>& i) { return std::string(i.param.name); });

TEST_F(CompositionThreadTest, BandsReachingUnpaintedCanvasRefineByTheirPaintedPixels)
{
    RkImage canvas(3000, 2000, 3, RkImage::Depth8);
    canvas.fillColor(254, 255, 255);
    std::unique_ptr<RkImage> a(frameAt(0, 0));
    canvas.setRoi(0, 0, 1000, 800);
    RkPixEngine::getInstance()->convertImage(a.get(), &canvas);
    canvas.resetRoi();
    std::unique_ptr<RkImage> b(frameAt(900, 0));
    // The left band of B at 911 reaches unpainted canvas beyond x 1000.
    QPoint p(911, 0);
    EXPECT_TRUE(MvBkgrCompositionThread::refinePosition(b.get(), &canvas, p, 8));
    EXPECT_EQ(p, QPoint(900, 0));
    // A frame 200 lower: its left band is unpainted below 800, and the rows above place it.
    std::unique_ptr<RkImage> lower(frameAt(880, 200));
    p = QPoint(885, 230);
    EXPECT_TRUE(MvBkgrCompositionThread::refinePosition(lower.get(), &canvas, p, 8));
    EXPECT_EQ(p, QPoint(880, 200));
    // A band over nothing painted compares nothing.
    std::unique_ptr<RkImage> beyond(frameAt(1500, 1000));
    p = QPoint(1500, 1000);
    EXPECT_FALSE(MvBkgrCompositionThread::refinePosition(beyond.get(), &canvas, p, 8));
    EXPECT_EQ(p, QPoint(1500, 1000));
    // The canvas itself is left as it was.
    canvas.setRoi(1200, 0, 100, 100);
    RkImage unpainted(100, 100, 3, RkImage::Depth8);
    RkPixEngine::getInstance()->convertImage(&canvas, &unpainted);
    canvas.resetRoi();
    EXPECT_EQ(at(unpainted, 50, 50), kUnpainted);
}

TEST_F(CompositionThreadTest, FrameReachingOutOnTheLeftRefinesAlongItsOwnRightEdge)
{
    // The canvas shows the scene from x 200 on; the frame at scene (100, 100) lies at (-100, 100).
    std::unique_ptr<RkImage> canvas(stitchtest::cutWindow(*s_scene, QRect(200, 0, 2800, 2000)));
    std::unique_ptr<RkImage> frame(frameAt(100, 100));
    QPoint p(-103, 110);
    EXPECT_TRUE(MvBkgrCompositionThread::refinePosition(frame.get(), canvas.get(), p, 4));
    EXPECT_EQ(p, QPoint(-100, 100));
}

TEST_F(CompositionThreadTest, CanvasMadeAtTheFirstFrameAndBlendedWhereUnpainted)
{
    MvBkgrCompositionThread thread(QSize(3000, 2000), 1);
    RkImage* early = frameAt(0, 0);
    EXPECT_FALSE(thread.queueFrame(early, QPoint(), -1, Growth()));
    delete early;
    thread.start();
    EXPECT_TRUE(thread.queueFrame(frameAt(100, 100), QPoint(100, 100), -1, Growth()));
    std::unique_ptr<RkImage> canvas = drain(thread);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->getQSize(), QSize(3000, 2000));
    EXPECT_EQ(canvas->getChannelNum(), 3);
    EXPECT_EQ(at(*canvas, 50, 50), kUnpainted);
    EXPECT_EQ(at(*canvas, 600, 500), at(*s_scene, 600, 500));
}

// The next canvases are faulted in ahead of a growth; the growth's pixels are as a direct growth
// makes them, and the prefaulted size the growth did not take is not left idle in the pool.
TEST_F(CompositionThreadTest, GrowthOverAPrefaultedCanvasKeepsItsPixelsAndLeavesNoSpare)
{
    RkFrameBufferPool& pool = RkFrameBufferPool::instance();
    pool.trim();
    const QSizeF step = stitchgeometry::stepFor(QSizeF(1000, 800));
    const Growth right = stitchgeometry::grow(QSize(1, 0), step);
    MvBkgrCompositionThread thread(QSize(3000, 2000), 1);
    thread.start();
    EXPECT_TRUE(thread.queueFrame(frameAt(0, 0), QPoint(0, 0), -1, Growth()));
    EXPECT_TRUE(thread.queueFrame(frameAt(2500, 0), QPoint(2500, 0), -1, right));
    std::unique_ptr<RkImage> canvas = drain(thread);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->getQSize(), QSize(3000 + right.added.width(), 2000));
    EXPECT_EQ(at(*canvas, 600, 500), at(*s_scene, 600, 500));
    EXPECT_EQ(at(*canvas, 1200, 1500), kUnpainted);
    EXPECT_EQ(at(*canvas, 3000 + right.added.width() - 1, 900), kUnpainted);

    // The downward candidate was faulted in but not taken: a take of its size is a new buffer.
    const RkImage before(3000, 2000, 3, RkImage::Depth8);
    const std::size_t down = MvBkgrCompositionThread::nextCanvasBytes(before, QSize(int(step.width()), int(step.height())), 1)[1];
    const auto allocated = pool.allocatedCount();
    void* buffer = pool.take(down);
    EXPECT_EQ(pool.allocatedCount() - allocated, 1u);
    pool.give(buffer, down);
    pool.trim();
}

TEST_F(CompositionThreadTest, StopsAtOnceWhileWaitingAndFreesQueuedFrames)
{
    RkImage::setUseMemPool(true, 100ull * 1000 * 800 * 3);
    const unsigned before = RkImage::getAllocatedMemoryPercent();
    {
        MvBkgrCompositionThread idle(QSize(100, 100), 1);
        idle.start();
        idle.stopThread();
        EXPECT_FALSE(idle.isRunning());
    }
    {
        MvBkgrCompositionThread thread(QSize(3000, 2000), 1);
        thread.start();
        for (int i = 0; i < 8; ++i)
            thread.queueFrame(frameAt(100 * i, 0), QPoint(100 * i, 0), 8, Growth());
    }
    EXPECT_EQ(RkImage::getAllocatedMemoryPercent(), before);
    RkImage::setUseMemPool(false, 0);
}

} // namespace
