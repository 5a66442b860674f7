// The scene editor painting a 4000 x 3000 RGB image into a 1600 x 1000 view at zoom 0.25, 1 and 4:
// composed afresh (cold), reused from the cache, and with the overlay preview.
#include "rkgseditor.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkscreenarea.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace {

// The benchmarks share one editor, whose kernel image, scene and view setUp makes on the first
// call. The common paint function selects the image type, paints once untimed, and then times
// paintOnce into an off-screen canvas. The cold runs refresh the editor before each timed paint,
// while the cached run relies on what the untimed paint left behind. Because the editor is shared,
// paint sets it back to type 0 at the end, so one benchmark's choice does not carry over to the
// next.
constexpr int kImageWidth = 4000;
constexpr int kImageHeight = 3000;
const QSize kViewSize(1600, 1000);

// One application, scene and view for the whole program; the kernel image is a gradient.
QGraphicsView* setUp()
{
    static QGraphicsView* view = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "editorpaint";
        static char* argv[] = {name, nullptr};
        // QApplication keeps references to argc and argv, so these are static and must outlive it.
        new QApplication(argc, argv);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        auto* image = new RKKernelImage(kImageWidth, kImageHeight, 3, RkImage::Depth8);
        RkKernelData::getInstance()->setImage(image);
        image->initialize(Qt::black, false);
        RkImage content(kImageWidth, kImageHeight, 3, RkImage::Depth8);
        for (int band = 0; band < 16; ++band) {
            // Each band is 250 pixels wide: band 3 covers x from 750 to 999 and gets the colour
            // 48, 207, 128.
            content.setQRoi(QRect(band * kImageWidth / 16, 0, kImageWidth / 16, kImageHeight));
            content.fillColor(float(band * 16), float(255 - band * 16), 128.0f, true);
        }
        // The region still marks the last band here; it is cleared so that the update takes the
        // whole image.
        content.resetRoi();
        image->update(&content, QPoint(0, 0), false);

        auto* scene = new QGraphicsScene;
        scene->addItem(RkGsEditor::getInstance());
        auto* made = new QGraphicsView(scene);
        made->setFrameShape(QFrame::NoFrame);
        made->resize(kViewSize);
        RkGsEditor::getInstance()->refreshImage(0, true);
        return made;
    }();
    return view;
}

// Paints the editor as the view would, at the zoom, scrolled to the image's middle.
void paintOnce(QImage& canvas, double zoom)
{
    QPainter painter(&canvas);
    // At zoom 1 this is (1200, 1000). At zoom 0.25 the image is only 1000 x 750, the result is
    // (-300, -125), and the clamp below turns it into no scroll at all.
    const QPointF middle(kImageWidth * zoom / 2 - kViewSize.width() / 2, kImageHeight * zoom / 2 - kViewSize.height() / 2);
    // Points are scaled first and then shifted, so the offset is in canvas pixels, not image
    // pixels.
    painter.setTransform(QTransform::fromTranslate(-std::max(0.0, middle.x()), -std::max(0.0, middle.y()))
                             .scale(zoom, zoom));
    QStyleOptionGraphicsItem option;
    RkGsEditor::getInstance()->paint(&painter, &option, nullptr);
}

void paint(benchmark::State& state, int imageType, bool cold)
{
    setUp();
    // Benchmark arguments are integers, so the zoom comes in percent: 25 means 0.25.
    const double zoom = state.range(0) / 100.0;
    QImage canvas(kViewSize, QImage::Format_RGB32);
    RkGsEditor* editor = RkGsEditor::getInstance();
    editor->refreshImage(imageType, true);
    // Runs outside the timed loop, so the cached variant finds its picture already composed in the
    // first iteration.
    paintOnce(canvas, zoom);
    for (auto _ : state) {
        if (cold)
            editor->refreshImage(-1, true);
        paintOnce(canvas, zoom);
        benchmark::DoNotOptimize(canvas.constBits());
    }
    editor->refreshImage(0, true);
}

void BM_EditorPaintCold(benchmark::State& state)
{
    paint(state, RkGsEditor::ImagePlain, true);
}

void BM_EditorPaintCached(benchmark::State& state)
{
    paint(state, RkGsEditor::ImagePlain, false);
}

void BM_EditorPaintOverlayCold(benchmark::State& state)
{
    paint(state, RkGsEditor::ImageOverlay, true);
}

BENCHMARK(BM_EditorPaintCold)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorPaintCached)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorPaintOverlayCold)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
