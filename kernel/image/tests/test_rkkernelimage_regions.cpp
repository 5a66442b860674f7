// Regions of the kernel image document: proxy rectangles, coordinates, fragments and masks.
#include "kernelfixtures.h"
#include "rkeditorrefresh.h"
#include "rkkernelimage.h"
#include "rkpixellocker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <memory>

namespace {

using namespace kerneltest;

// Opens the editor's view of the document to the tests.
class TestKernelImage : public RKKernelImage
{
public:
    using RKKernelImage::RKKernelImage;
    using RKKernelImage::createActiveArea;
    using RKKernelImage::createActiveMask;
};

// Pumps the GUI thread's event loop so that queued work and signals can arrive while a test waits.
// The predicate is tried before the first pump, so a condition that already holds returns at once.
// It runs again after the loop, so it must bear repeated calls; that last call also counts a
// success that came just as the time ran out.
bool settleUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return done();
}

// The mask value at a pixel on a 0 to 255 scale, whatever the depth. It indexes the row by x
// alone, so it expects one channel, and it checks no bounds: x and y must lie inside the mask.
int maskValue(const RkImage* mask, int x, int y)
{
    // The locker takes a non-const image; the pixels are only read here.
    RkPixelLocker locker(const_cast<RkImage*>(mask));
    // The step counts bytes, so the row is found on the byte pointer before any cast to 16 bits.
    const unsigned char* row = locker.getData() + std::size_t(y) * std::size_t(mask->getStep());
    // 65535 / 257 = 255, so full 16-bit coverage compares equal to full 8-bit coverage.
    return mask->getBitDepth() == RkImage::Depth16 ? reinterpret_cast<const quint16*>(row)[x] / 257 : row[x];
}

class KernelImageRegions : public KernelTest
{
protected:
    // The order matters: the document goes first, then events run for the full 100 ms because the
    // predicate is never true, and only then is the base fixture taken down. Late deliveries thus
    // still find the fixture in place.
    void TearDown() override
    {
        m_document.reset();
        settleUntil([] { return false; }, 100);
        KernelTest::TearDown();
    }

    // A 4000 x 3000 document in proxy mode, proxy rectangle (1040, 980, 1920 x 1040).
    TestKernelImage& large()
    {
        // The document starts small and takes its real size from the frame. The centred proxy
        // starts at (4000 - 1920) / 2 = 1040 and (3000 - 1040) / 2 = 980. The frame is freed on
        // return, so later reads rely on the document's own pixels.
        m_document.reset(new TestKernelImage(64, 48, 3, RkImage::Depth8));
        const std::unique_ptr<RkImage> frame(new RkImage(4000, 3000, 3, RkImage::Depth8));
        frame->fillColor(60, 60, 60);
        m_document->updateWithFrame(frame.get(), 1, false, false);
        return *m_document;
    }

    // 200 x 100 needs no proxy, so image and proxy coordinates coincide and results come back at
    // once.
    TestKernelImage& small()
    {
        m_document.reset(new TestKernelImage(200, 100, 3, RkImage::Depth8));
        m_document->initialize(Qt::darkGray, false);
        return *m_document;
    }

    // One document at a time: a second call to large() or small() destroys the first, and
    // references to it dangle.
    std::unique_ptr<TestKernelImage> m_document;
};

// Limit coordinates count from the limit's corner: (37, 1234) + (100, 50) = (137, 1284). The
// proxy's corner stays at (1040, 980) in the image after setLimit, which is (940, 930) from the
// limit. Rectangles move the same way and keep their size.
TEST_F(KernelImageRegions, TranslateRoundTrips)
{
    TestKernelImage& image = large();
    image.setLimit(QRect(100, 50, 3000, 2000));
    const QPoint point(37, 1234);
    EXPECT_EQ(image.translate(point, iRKKernelImage::CoordsLimit, iRKKernelImage::CoordsImage), QPoint(137, 1284));
    EXPECT_EQ(image.translate(image.translate(point, iRKKernelImage::CoordsLimit, iRKKernelImage::CoordsImage),
                              iRKKernelImage::CoordsImage, iRKKernelImage::CoordsLimit),
              point);
    EXPECT_EQ(image.translate(point, iRKKernelImage::CoordsProxy, iRKKernelImage::CoordsProxy), point);
    EXPECT_EQ(image.translate(QPoint(1040, 980), iRKKernelImage::CoordsImage, iRKKernelImage::CoordsProxy), QPoint(0, 0));
    EXPECT_EQ(image.translate(QPoint(0, 0), iRKKernelImage::CoordsProxy, iRKKernelImage::CoordsLimit), QPoint(940, 930));

    const QRect rect(10, 20, 300, 400);
    EXPECT_EQ(image.translate(image.translate(rect, iRKKernelImage::CoordsLimit, iRKKernelImage::CoordsImage),
                              iRKKernelImage::CoordsImage, iRKKernelImage::CoordsLimit),
              rect);
    EXPECT_EQ(image.translate(rect, iRKKernelImage::CoordsLimit, iRKKernelImage::CoordsImage), QRect(110, 70, 300, 400));
}

// Each step starts from the rectangle the step before left, so the order counts. At 0.2 the image
// takes 800 x 600 and fits the screen whole. At 0.01 it would be 40 pixels wide; the floor is 1920
// / 4 = 480, a scale of 0.12, which gives 480 x 360.
TEST_F(KernelImageRegions, ProxyRectangleFollowsTheEditor)
{
    TestKernelImage& image = large();
    // Inside the proxy at the same scale: nothing moves.
    image.createActiveArea(QRect(1100, 1000, 400, 300), 1.0, false);
    EXPECT_EQ(image.getCurrentImage(false).rect, QRect(1040, 980, 1920, 1040));

    // Elsewhere: a screen-sized rectangle around the region, kept inside the limit.
    const iRKKernelImage::ProxyData area = image.createActiveArea(QRect(0, 0, 400, 300), 1.0, false);
    EXPECT_EQ(area.scale, 1.0);
    EXPECT_EQ(area.rect, QRect(0, 0, 400, 300));
    EXPECT_EQ(image.getCurrentImage(false).rect, QRect(0, 0, 1920, 1040));

    // The whole image at a fifth: one rectangle covers it.
    image.createActiveArea(QRect(), 0.2, false);
    EXPECT_EQ(image.getCurrentImage(false).rect, QRect(0, 0, 4000, 3000));
    EXPECT_DOUBLE_EQ(image.getCurrentImage(true).scale, 0.2);

    // Far out: the scale is kept at a quarter of the screen.
    image.createActiveArea(QRect(), 0.01, false);
    EXPECT_DOUBLE_EQ(image.getCurrentImage(true).scale, 480.0 / 4000.0);

    // After the quiet time the region is processed at its scale.
    image.enableConnections(true, 0);
    EXPECT_TRUE(settleUntil([&] { return image.getCurrentImage(true).image->getQSize() == QSize(480, 360); }));
}

// With the last argument true, an image is there without waiting for the pipe, and its rectangle
// is in scaled pixels: 4000 x 0.2 = 800.
TEST_F(KernelImageRegions, SegmentedAreaShowsAnEstimateAtOnce)
{
    TestKernelImage& image = large();
    const iRKKernelImage::ProxyData area = image.createActiveArea(QRect(), 0.2, true);
    ASSERT_NE(area.image, nullptr);
    EXPECT_EQ(area.image->getQSize(), QSize(800, 600));
    EXPECT_DOUBLE_EQ(area.scale, 0.2);
    EXPECT_EQ(area.rect, QRect(0, 0, 800, 600));
    EXPECT_EQ(area.offset, QPoint(0, 0));

    // This replaces the document, so `image` must not be used from here on. Without a proxy the
    // asked scale of 3.0 comes back as 1.0, and the image is the document's own, not a copy to
    // delete.
    TestKernelImage& fits = small();
    const iRKKernelImage::ProxyData plain = fits.createActiveArea(QRect(5, 5, 50, 50), 3.0, true);
    EXPECT_EQ(plain.scale, 1.0);
    EXPECT_EQ(plain.rect, QRect(5, 5, 50, 50));
    EXPECT_EQ(plain.image, fits.getCurrentImage(true).image);
}

// A proxy request returns only an id; the pixels follow by signal. The receiver matches the id,
// takes the image and sets `handled` to claim ownership.
TEST_F(KernelImageRegions, FragmentOfAProxyComesFromThePipe)
{
    TestKernelImage& image = large();
    image.enableConnections(true, 0);
    const iRKKernelImage::ProxyData request = image.getImageFragment(QRect(), 0.1, true);
    EXPECT_EQ(request.image, nullptr);
    EXPECT_GT(request.requestId, 0);
    EXPECT_EQ(request.scale, 0.1);

    std::unique_ptr<RkImage> received;
    int completed = 0;
    const auto connection = QObject::connect(&image, &iRKKernelImage::signalImageCompleted,
                                             [&](FrameData data, bool& handled) {
                                                 ++completed;
                                                 // Other fragments are counted but left unclaimed;
                                                 // the last request of the test depends on this.
                                                 if (int(data.requestId) != request.requestId)
                                                     return;
                                                 received.reset(data.image);
                                                 handled = true;
                                             });
    ASSERT_TRUE(settleUntil([&] { return received != nullptr; }));
    EXPECT_EQ(received->getQSize(), QSize(400, 300));

    // A refused request has the id 0.
    pipe()->blockInput(true);
    const iRKKernelImage::ProxyData refused = image.getImageFragment(QRect(10, 10, 100, 100), 0.5, true);
    // Input must be open again before the last request, or that one would be refused too.
    pipe()->blockInput(false);
    EXPECT_EQ(refused.image, nullptr);
    EXPECT_EQ(refused.requestId, 0);
    EXPECT_EQ(refused.offset, QPoint(10, 10));

    // A fragment nobody takes is freed by the document.
    image.getImageFragment(QRect(0, 0, 200, 200), 1.0, true);
    // Two completions: the claimed fragment and the unclaimed one. The refused request adds none.
    EXPECT_TRUE(settleUntil([&] { return completed == 2; }));
    // The lambda refers to locals of this test, and TearDown still pumps events after they are
    // gone.
    QObject::disconnect(connection);
}

// The fragment is returned directly and belongs to the caller. Its id is 0 as for a refused
// request, so the image pointer, not the id, tells the two apart.
TEST_F(KernelImageRegions, FragmentWithoutProxyIsImmediate)
{
    TestKernelImage& image = small();
    const iRKKernelImage::ProxyData half = image.getImageFragment(QRect(20, 10, 100, 50), 0.5, false);
    const std::unique_ptr<const RkImage> owned(half.image);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->getQSize(), QSize(50, 25));
    EXPECT_EQ(half.requestId, 0);
    EXPECT_EQ(half.offset, QPoint(20, 10));

    const iRKKernelImage::ProxyData whole = image.getImageFragment(QRect(), 1.0, true);
    const std::unique_ptr<const RkImage> copy(whole.image);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getQSize(), QSize(200, 100));
    // It must differ from the document's image, since `copy` deletes it.
    EXPECT_NE(copy.get(), image.getCurrentImage(true).image);
}

// The mask has the proxy's size, so the region's corner falls at (1100 - 1040, 1000 - 980) = (60,
// 20) and (110, 70) lies near the middle of the polygon. An opacity of 0.5 gives 127.5, hence 128
// with a tolerance of 1. Inverting swaps the two values.
TEST_F(KernelImageRegions, MaskIsDrawnInProxyAwayFromTheOrigin)
{
    TestKernelImage& image = large();
    image.setMask({QPolygon(QRect(1100, 1000, 101, 101))}, Qt::yellow, 0.5, false, false);
    EXPECT_EQ(image.getMaskColor(), QColor(Qt::yellow));
    const iRKKernelImage::ProxyData mask = image.createActiveMask(QRect(1100, 1000, 400, 300), 1.0);
    ASSERT_NE(mask.image, nullptr);
    EXPECT_EQ(mask.image->getQSize(), QSize(1920, 1040));
    EXPECT_EQ(mask.offset, QPoint(1040, 980));
    EXPECT_EQ(mask.rect, QRect(60, 20, 400, 300));
    EXPECT_NEAR(maskValue(mask.image, 110, 70), 128, 1);
    EXPECT_EQ(maskValue(mask.image, 5, 5), 0);

    image.setMask({QPolygon(QRect(1100, 1000, 101, 101))}, Qt::yellow, 0.5, true, false);
    const iRKKernelImage::ProxyData inverted = image.createActiveMask(QRect(1100, 1000, 400, 300), 1.0);
    EXPECT_EQ(maskValue(inverted.image, 110, 70), 0);
    EXPECT_NEAR(maskValue(inverted.image, 5, 5), 128, 1);
}

// The limit shifts the first polygon to (20, 10), so (25, 15) is covered, while (5, 5) would be
// covered only if the shift were lost. The mask still spans the whole image. The second polygon
// lies wholly outside and must do no harm.
TEST_F(KernelImageRegions, MaskWithoutProxyIsInLimitCoordinates)
{
    TestKernelImage& image = small();
    image.setLimit(QRect(20, 10, 100, 50));
    image.setMask({QPolygon(QRect(0, 0, 10, 10)), QPolygon(QRect(-500, -500, 10, 10))}, Qt::red, 1.0, false, false);
    const iRKKernelImage::ProxyData mask = image.createActiveMask(QRect(), 1.0);
    ASSERT_NE(mask.image, nullptr);
    EXPECT_EQ(mask.image->getQSize(), QSize(200, 100));
    EXPECT_EQ(maskValue(mask.image, 25, 15), 255);
    EXPECT_EQ(maskValue(mask.image, 5, 5), 0);

    // No polygons: nothing drawn, and up to date.
    image.setMask({}, Qt::red, 1.0, false, false);
    EXPECT_EQ(image.createActiveMask(QRect(), 1.0).image, mask.image);
}

TEST_F(KernelImageRegions, ProcessedValuesAtTheProxyScale)
{
    TestKernelImage& image = large();
    image.enableConnections(true, 0);
    int processed = 0;
    const auto connection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalProcessedFrameReady,
                                             [&processed](qint64) { ++processed; });
    image.processImage(1, true, false, false);
    EXPECT_TRUE(settleUntil([&] { return processed > 0; }));
    QObject::disconnect(connection);
    float r = 0;
    float g = 0;
    float b = 0;
    // (1500, 1200) lies inside the proxy rectangle; the grey of 60 reads back as a fraction of
    // 255.
    image.getDataAt(1500, 1200, r, g, b, true, 3);
    EXPECT_NEAR(r, 60.0f / 255.0f, 1e-4);
    // Outside the processed region there is nothing to read.
    image.getDataAt(10, 10, r, g, b, true, 1);
    EXPECT_EQ(r, 0.0f);
    // The processed thumbnail came back as well.
    ASSERT_NE(image.getThumbnail(true), nullptr);
    EXPECT_EQ(image.getThumbnail(true)->getQSize(), QSize(320, 240));
}

} // namespace
