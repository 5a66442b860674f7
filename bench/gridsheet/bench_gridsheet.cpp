// The measurement table follows every object signal (its row, its units, its type's statistics):
// creating objects is timed per object at 500, 1,000 and 2,000 objects, as a ratio to creating the
// same objects in the kernel without the table in the same run; linear work keeps the ratio flat. The workbook export
// writes 10,000 rows of 8 values through one buffered stream, as a ratio to QXmlStreamWriter
// writing the same rows and cells.
#include "measuremanipulator.h"
#include "mvdatatable.h"
#include "mvguidatatable.h"
#include "mvguireporttoolui.h"
#include "mvworkbookwriter.h"
#include "peertimes.h"
#include "testmainwindow.h"

#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QGraphicsScene>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QXmlStreamWriter>

namespace {

// Two separate benchmarks. Object creation works on one process-wide set of tool, undo stack,
// window and report form, built on first use. Each run may attach a table, times only the creation
// loop and then empties the shared state, so that the next run starts without the objects of the
// last. The workbook export uses none of that state: it writes the same rows through two writers
// into memory buffers and compares the summed times.
struct World {
    gridsheettest::MeasureManipulator* tool;
    QUndoStack* stack;
    TestMainWindow* window;
    MvToolBase* report;
    MvGuiReportToolUi* form;
};

// The function-local static runs the setup once, at the first call, and later calls return the
// same objects. That first call falls inside a benchmark iteration, but before createObjects
// starts its clock.
World& world()
{
    static World made = [] {
        // Qt picks its platform plugin while QApplication is constructed, so this must be set
        // before. With "offscreen" no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps referring to argc and argv, so they are static and outlive this
        // lambda.
        static int argc = 1;
        static char name[] = "gridsheet";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        // Static because the directory is deleted with its object, while the settings file below
        // lives in it for the whole run.
        static QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 2, 0, 1, QString(), false);
        RkAppSettings::setProfile(new QSettings(home.filePath(QStringLiteral("profile.ini")), QSettings::IniFormat));
        (new QGraphicsScene)->addItem(RkGsEditor::getInstance());
        World w;
        w.tool = gridsheettest::registerMeasureManipulator(66780, QStringLiteral("Distance"),
                                                          {QStringLiteral("Length"), QStringLiteral("Width")},
                                                          QStringLiteral("mm"));
        // The tool and each table get this same stack, so clearing it once in createObjects covers
        // both.
        w.stack = new QUndoStack;
        w.tool->setUndoStackForTest(w.stack);
        w.window = new TestMainWindow;
        w.report = new MvToolBase(w.window, QIcon(), QStringLiteral("Report tool"), QStringLiteral("report"), false);
        auto* panel = new QWidget;
        w.form = new MvGuiReportToolUi;
        w.form->setupUi(panel);
        w.report->setGuiWidget(panel);
        return w;
    }();
    return made;
}

// Creates the objects; with the table listening when asked. Seconds per object.
double createObjects(int count, bool withTable)
{
    World& w = world();
    MvDataTable* table = nullptr;
    if (withTable) {
        // The table is built and its slot called before the clock starts, so its setup cost stays
        // out of the time per object.
        table = new MvDataTable(w.window, w.stack, w.report, w.form);
        table->slotManipulatorsLoadedInKernel();
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i)
        w.tool->create(QStringLiteral("D%1").arg(i), 1.0 + i);
    const double perObject = seconds(start, Clock::now()) / count;
    // Cleanup comes after the time is taken. The table, if there is one, still exists while the
    // objects go, and is deleted last.
    w.stack->clear();
    RkKernelData::getInstance()->clearObjects(false);
    // childItems() returns a list by value, so deleting items, which detaches them from their
    // parent, does not disturb the iteration.
    qDeleteAll(RkGsEditor::getInstance()->childItems());
    w.tool->reset();
    if (table) {
        // The window is reached through the table, so it has to go first.
        delete table->dataWindow();
        delete table;
    }
    return perObject;
}

void createObjectsWithTable(benchmark::State& state)
{
    const int count = int(state.range(0));
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        // Both variants run in the same iteration and return seconds per object, so the sums can
        // be divided directly.
        ours += createObjects(count, true);
        peer += createObjects(count, false);
    }
    // A sum of 0.002 s over one iteration gives 2000 us. The time the library itself reports also
    // includes setup, cleanup and the run without a table.
    state.counters["us_per_object"] = ours / double(state.iterations()) * 1e6;
    state.counters["ratio_to_kernel_only"] = peerRatio(ours, peer);
}

BENCHMARK(createObjectsWithTable)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kRows = 10000;
constexpr int kValues = 8;

void exportWorkbook(benchmark::State& state)
{
    QByteArray ours;
    QByteArray peer;
    double oursTime = 0;
    double peerTime = 0;
    for (auto _ : state) {
        ours.clear();
        // Opening the buffer is left out of the time on both sides.
        QBuffer out(&ours);
        out.open(QIODevice::WriteOnly);
        Clock::time_point start = Clock::now();
        MvWorkbookWriter writer(&out);
        writer.writeHeader();
        for (int row = 0; row < kRows; ++row) {
            writer.beginRow();
            writer.stringCell(1, QStringLiteral("Distance %1").arg(row));
            // Columns count from 1 and the name takes the first, so k = 0 to 7 fills columns 2 to
            // 9. Row 4 with k = 3 holds 3.5.
            for (int k = 0; k < kValues; ++k)
                writer.numberCell(k + 2, QStringLiteral("mm"), row * 0.125 + k);
            writer.endRow();
        }
        writer.writeFooter();
        oursTime += seconds(start, Clock::now());

        peer.clear();
        QBuffer peerOut(&peer);
        peerOut.open(QIODevice::WriteOnly);
        start = Clock::now();
        QXmlStreamWriter xml(&peerOut);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("Table"));
        for (int row = 0; row < kRows; ++row) {
            xml.writeStartElement(QStringLiteral("Row"));
            xml.writeStartElement(QStringLiteral("Cell"));
            xml.writeAttribute(QStringLiteral("ss:Index"), QStringLiteral("1"));
            xml.writeTextElement(QStringLiteral("Data"), QStringLiteral("Distance %1").arg(row));
            xml.writeEndElement();
            for (int k = 0; k < kValues; ++k) {
                xml.writeStartElement(QStringLiteral("Cell"));
                xml.writeAttribute(QStringLiteral("ss:StyleID"), QStringLiteral("style_mm"));
                xml.writeAttribute(QStringLiteral("ss:Index"), QString::number(k + 2));
                // The values are multiples of 0.125, so six decimals print them without loss.
                xml.writeTextElement(QStringLiteral("Data"), QString::number(row * 0.125 + k, 'f', 6));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        // This also closes the Table element, which has no end call of its own.
        xml.writeEndDocument();
        peerTime += seconds(start, Clock::now());
        benchmark::DoNotOptimize(ours.size() + peer.size());
    }
    state.counters["ratio_to_qxmlstreamwriter"] = peerRatio(oursTime, peerTime);
}

BENCHMARK(exportWorkbook)->Unit(benchmark::kMillisecond);

} // namespace
