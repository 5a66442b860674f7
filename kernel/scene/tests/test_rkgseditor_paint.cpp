// Painting of the scene editor, its refresh and the image kinds it composes.
#include "rkeditorrefresh.h"
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"
#include "rksignalcenter.h"
#include "rkviewcommands.h"
#include "scenetestenv.h"

#include <QGraphicsView>
#include <QPainter>
#include <QPolygon>
#include <QSignalSpy>
#include <QUndoStack>

namespace scenetest {
namespace {

const QRect kSquare(100, 80, 60, 40);
const QColor kRed(255, 0, 0);

// A black RGB image of the view's size with a white square.
RkImage squareImage(const QRect& square = kSquare)
{
    RkImage image(kViewWidth, kViewHeight, 3, RkImage::Depth8);
    image.fillColor(0, 0, 0);
    image.setQRoi(square);
    image.fillColor(255, 255, 255, true);
    image.resetRoi();
    return image;
}

class EditorPaintTest : public SceneTest
{
protected:
    QColor pixel(const QImage& picture, const QPoint& at) const { return QColor(picture.pixel(at)); }
};

TEST_F(EditorPaintTest, PaintsTheKernelImage)
{
    RkImage image = squareImage();
    pasteIntoKernelImage(&image);
    const QImage picture = paintView();
    EXPECT_EQ(pixel(picture, kSquare.center()), QColor(Qt::white));
    EXPECT_EQ(pixel(picture, QPoint(10, 10)), QColor(Qt::black));
    EXPECT_EQ(editor->boundingRect(), QRectF(0, 0, kViewWidth, kViewHeight));
}

TEST_F(EditorPaintTest, PaintsAtTheEditorsScale)
{
    RkImage image = squareImage();
    pasteIntoKernelImage(&image);
    editor->setScale(0.5);
    const QImage picture = paintView();
    EXPECT_EQ(pixel(picture, QPoint(kSquare.center().x() / 2, kSquare.center().y() / 2)), QColor(Qt::white));
    EXPECT_EQ(pixel(picture, QPoint(kSquare.right() / 2 + 5, kSquare.center().y() / 2)), QColor(Qt::black));
}

TEST_F(EditorPaintTest, RefreshWithoutReloadKeepsTheComposedPicture)
{
    paintView();
    // A change the editor is not told to reload stays unseen.
    const RkEditorRefreshHandler previous = setEditorRefreshHandler(RkEditorRefreshHandler());
    RkImage image = squareImage();
    pasteIntoKernelImage(&image);
    setEditorRefreshHandler(previous);
    editor->refreshImage(-1, false);
    EXPECT_EQ(pixel(paintView(), kSquare.center()), QColor(Qt::black));
    EXPECT_EQ(editor->boundingRect(), QRectF(0, 0, kViewWidth, kViewHeight));

    editor->refreshImage(-1, true);
    EXPECT_EQ(pixel(paintView(), kSquare.center()), QColor(Qt::white));
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Frames that come faster than the screen refreshes are not each drawn, but the last of them
// always is: a paint follows and shows the newest.
TEST_F(EditorPaintTest, FramesFasterThanTheScreenEndInAPaintOfTheNewest)
{
    paintView();
    PaintCounter counter(view->viewport());
    RkImage frame(kViewWidth, kViewHeight, 3, RkImage::Depth8);
    for (const int value : {60, 120, 180}) {
        frame.fillColor(float(value), float(value), float(value));
        pasteIntoKernelImage(&frame);
    }
    ASSERT_TRUE(waitFor([&] { return counter.paints > 0; }));
    // Drawn again from the picture that paint composed.
    EXPECT_EQ(pixel(paintView(), QPoint(10, 10)), QColor(180, 180, 180));
}

// A played-out live frame's picture, written straight into the painted device, holds what the
// same picture composed and drawn holds, and what the frame reduced for the screen holds, at a
// scale that reduces; the paint of a region leaves the pixels outside it as they were.
TEST_F(EditorPaintTest, LiveFramesPaintedIntoTheDeviceAreTheirDrawnPicture)
{
    RkImage frame(kViewWidth, kViewHeight, 3, RkImage::Depth8);
    {
        RkPixelLocker pixels(&frame);
        std::uint32_t state = 7u;
        for (int y = 0; y < kViewHeight; ++y)
            for (int i = 0; i < kViewWidth * 3; ++i) {
                state = state * 1664525u + 1013904223u;
                pixels.getData()[std::size_t(y) * frame.getStep() + i] = uchar(state >> 24);
            }
    }
    editor->setScale(0.83);
    auto* image = static_cast<RKKernelImage*>(RkKernelData::getInstance()->getImage());
    image->updateWithFrame(&frame, 1, true, true);

    const QRect onView = view->viewportTransform()
                             .mapRect(editor->sceneTransform().mapRect(QRectF(0, 0, kViewWidth, kViewHeight)))
                             .toRect();
    QImage reduced(onView.size(), QImage::Format_RGB32);
    ASSERT_EQ(RkPixEngine::getInstance()->reduceToView(&frame, reduced), 0);

    const QImage intoDevice = paintView();
    EXPECT_EQ(intoDevice.copy(onView), reduced);

    // A clipped painter takes the drawn road.
    QImage drawn(view->viewport()->size(), QImage::Format_RGB32);
    {
        QPainter painter(&drawn);
        painter.setClipRect(drawn.rect());
        view->viewport()->render(&painter);
    }
    EXPECT_EQ(drawn, intoDevice);

    const QRect part = onView.adjusted(onView.width() / 3, onView.height() / 3, 0, 0);
    const QRgb untouched = qRgb(255, 0, 255);
    QImage region(view->viewport()->size(), QImage::Format_RGB32);
    region.fill(untouched);
    view->viewport()->render(&region, part.topLeft(), QRegion(part));
    for (int y = 0; y < region.height(); ++y)
        for (int x = 0; x < region.width(); ++x) {
            const QPoint at(x, y);
            ASSERT_EQ(region.pixel(at), part.contains(at) ? intoDevice.pixel(at) : untouched) << x << "," << y;
        }
}

TEST_F(EditorPaintTest, ReloadTakesTheNewImageSize)
{
    installImage(QSize(200, 100), Qt::white);
    EXPECT_EQ(editor->boundingRect(), QRectF(0, 0, 200, 100));
    const QImage picture = paintView();
    EXPECT_EQ(pixel(picture, QPoint(199, 99)), QColor(Qt::white));
}

TEST_F(EditorPaintTest, KernelImageRefreshesReachTheEditorWithoutAHandlerOfTheTests)
{
    paintView();
    RkImage image = squareImage();
    pasteIntoKernelImage(&image);
    EXPECT_EQ(pixel(paintView(), kSquare.center()), QColor(Qt::white));
}

TEST_F(EditorPaintTest, MaskOverlayShowsTheMaskColour)
{
    RKKernelImage* image = static_cast<RKKernelImage*>(RkKernelData::getInstance()->getImage());
    image->setMask(QList<QPolygon>{QPolygon(kSquare)}, kRed, 1.0, false, false);
    const QImage picture = paintView();
    EXPECT_EQ(pixel(picture, kSquare.center()), kRed);
    EXPECT_EQ(pixel(picture, QPoint(10, 10)), QColor(Qt::black));
}

TEST_F(EditorPaintTest, OverlayPreviewShowsTheOverlayColour)
{
    RkImage picture = squareImage();
    QSignalSpy processed(RkSignalCenter::getInstance(), &RkSignalCenter::signalProcessedFrameReady);
    stack->push(new CmdChangePreviewSettings(PreviewOverlay, kRed));
    pasteIntoKernelImage(&picture);
    ASSERT_TRUE(waitFor([&] { return processed.count() > 0; }));

    const QImage painted = paintView();
    EXPECT_EQ(pixel(painted, kSquare.center()), kRed);
    EXPECT_EQ(pixel(painted, QPoint(10, 10)), QColor(Qt::black));
}

} // namespace
} // namespace scenetest
