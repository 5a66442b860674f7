// The free line refreshes its length label on every move of the trace, over all its nodes. Timed
// per move for traces of 1,000, 10,000 and 50,000 nodes, reported as a ratio to one perimeter of
// the same nodes taken directly on the contour sequence in the same run.
#include "mvgsfreeform.h"
#include "mvgsmanipfreeform.h"
#include "mvguimeasurementtool.h"
#include "rkcvsequence.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkmediainfo.h"
#include "rkscreenarea.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QUndoStack>

#include <chrono>
#include <cmath>

namespace {

MvGsManipFreeLine* setUp()
{
    static MvGsManipFreeLine* tool = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "freeline";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        auto* image = new RKKernelImage(1000, 1000, 3, RkImage::Depth8);
        RkKernelData::getInstance()->setImage(image);
        image->initialize(Qt::black, false);
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamUmPerPix, QSizeF(1, 1));
        RkKernelData::getInstance()->setMediaInfo(info);
        auto* scene = new QGraphicsScene;
        scene->addItem(RkGsEditor::getInstance());
        return new MvGsManipFreeLine(nullptr, new MvGuiMeasurementTool(), new QUndoStack);
    }();
    return tool;
}

// A wavy trace across the image.
QPointF traceAt(int i, int count)
{
    const double t = double(i) / count;
    return QPointF(50 + 900 * t, 500 + 300 * std::sin(t * 40));
}

void freeLineLabel(benchmark::State& state)
{
    MvGsManipFreeLine* tool = setUp();
    const int count = int(state.range(0));
    MvGsFreeForm line(tool, RkGsEditor::getInstance(), QString());
    RkCVSequence sequence(count, 8);
    for (int i = 0; i < count; ++i) {
        const QPointF at = traceAt(i, count);
        line.addNode(at);
        const QPointF relative = at - line.pos();
        sequence.putPoint(i, int(std::floor(relative.x() + 0.5)), int(std::floor(relative.y() + 0.5)));
    }
    const QString name = tool->getValueNames().value(0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
        tool->updateDisplayValue(&line, name, false, false);
    const double perMove = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());

    // The peer: one perimeter over the same nodes.
    double sum = 0;
    const Clock::time_point peerStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        sum += sequence.calculatePerimeter(false);
        benchmark::DoNotOptimize(sum);
    }
    const double perPeer = std::chrono::duration<double>(Clock::now() - peerStart).count() / double(state.iterations());
    state.counters["ratio_to_perimeter"] = perPeer > 0 ? perMove / perPeer : 0;
    if (line.getDisplayValue().isEmpty())
        state.SkipWithError("no length shown");
}

BENCHMARK(freeLineLabel)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace
