// The packet of a medium carrying 100 kernel objects in its custom data element: building it,
// serialising it, parsing the text and importing it into a description.
#include "benchapp.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmetadata.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QPolygon>

#include <memory>
#include <vector>

namespace {

// A descriptor and a list of 100 objects feed buildPacket, which exports a fresh media info to a
// DOM document and hangs the objects below its custom data element. Each benchmark times one stage
// of the round trip: export runs buildPacket itself, while the others prepare their input before
// the loop, serialising from a finished document, parsing from its text and importing from the
// parsed document. The descriptor and the objects are function statics that the benchmarks share,
// built once on first use, and ensureKernel runs first in each benchmark.
constexpr int kObjectType = 66600;
constexpr int kObjects = 100;

const RkKernelObjectDataDescr& descriptor()
{
    static RkKernelObjectDataDescr descr = [] {
        RkKernelObjectDataDescr d(kObjectType, 7);
        // The names vis, col, dispv, pos and hid, which objects() sets, are not declared below, so
        // they have to come from these defaults.
        d.addDefaultParamsDescr();
        d.addParamDescr(5, QStringLiteral("outline"), QMetaType::QPolygon, ParamDescr::KeyframeLinear);
        d.addParamDescr(6, QStringLiteral("length"), QMetaType::Double, ParamDescr::KeyframeNone);
        return d;
    }();
    return descr;
}

// Objects like measurements: a colour, a position and an outline of 12 points.
const std::vector<std::unique_ptr<RkKernelObjectData>>& objects()
{
    // The list owns the objects for the rest of the program; buildPacket only borrows raw pointers
    // from it.
    static std::vector<std::unique_ptr<RkKernelObjectData>> list = [] {
        std::vector<std::unique_ptr<RkKernelObjectData>> made;
        for (int i = 0; i < kObjects; ++i) {
            RkParamKeyframeVector values = descriptor().createKeyframeVector();
            QPolygon outline;
            // Object i starts at x = 10 i, so the outlines differ: for i = 3 the points run from
            // (30, 0) to (41, 33).
            for (int p = 0; p < 12; ++p)
                outline << QPoint(i * 10 + p, p * 3);
            descriptor().setValue(values, QStringLiteral("vis"), true);
            descriptor().setValue(values, QStringLiteral("col"), QColor(Qt::red));
            // The value is itself a parameter name, that of the length set below, so the two
            // strings have to stay equal.
            descriptor().setValue(values, QStringLiteral("dispv"), QStringLiteral("length"));
            descriptor().setValue(values, QStringLiteral("pos"), QPoint(i, 2 * i));
            descriptor().setValue(values, QStringLiteral("hid"), false);
            descriptor().setValue(values, QStringLiteral("outline"), outline);
            descriptor().setValue(values, QStringLiteral("length"), 12.5 + i);
            // Values and keyframe types come from the same descriptor, so both describe the same
            // set of parameters.
            made.emplace_back(new RkKernelObjectData(values, descriptor().getKeyframeTypes(), 0));
        }
        return made;
    }();
    return list;
}

RkMediaInfo description()
{
    RkMediaInfo info = RkMediaInfo::createImageInfo(QSize(2448, 2048), 2.2, QStringLiteral("/tmp/sample.tif"));
    info.setUmPerPixel(0.345, 0.345);
    info.setParameter(RkMediaInfo::ParamMake, QStringLiteral("Veltrona"));
    info.setParameter(RkMediaInfo::ParamExposureTime, 12.5);
    // One 4096-byte value beside the short ones, so the packet also carries a large field.
    info.setParameter(RkMediaInfo::ParamServiceBiaData, QByteArray(4096, 'b'));
    return info;
}

// A new description's packet with the objects in its custom data element.
QDomDocument buildPacket()
{
    const RkMediaInfo info = description();
    QDomDocument packet = info.exportToXMP();
    // A QDomElement is a handle to a shared node, so appending to custom further down changes
    // packet itself.
    QDomElement custom = RkMetadata::getCustomDataElement(packet, false);
    QDomElement family = packet.createElement(QStringLiteral("Family"));
    family.setAttribute(QStringLiteral("Type"), kObjectType);
    for (int i = 0; i < kObjects; ++i) {
        QDomElement object = packet.createElement(QStringLiteral("Object"));
        // The object's index doubles as the first argument, and the same index picks the object
        // from the list, so kObjects must not exceed the list's size.
        descriptor().createXMLFromObjectData(i, objects()[std::size_t(i)].get(), packet, object, nullptr);
        family.appendChild(object);
    }
    QDomElement list = packet.createElement(RkMetadata::theCustomDataNSPrefix + QStringLiteral("Objects"));
    list.appendChild(family);
    custom.appendChild(list);
    return packet;
}

void BM_Export(benchmark::State& state)
{
    ensureKernel();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildPacket());
}

void BM_Serialise(benchmark::State& state)
{
    ensureKernel();
    // Built before the loop, so only toString is timed.
    const QDomDocument packet = buildPacket();
    for (auto _ : state) {
        const QString text = packet.toString(1);
        benchmark::DoNotOptimize(text.size());
    }
    state.counters["bytes"] = double(packet.toString(1).size());
}

void BM_Parse(benchmark::State& state)
{
    ensureKernel();
    const QString text = buildPacket().toString(1);
    for (auto _ : state) {
        // A fresh document in each iteration, so no parse starts from the tree of the one before.
        QDomDocument document;
        QDomElement custom;
        if (!RkMetadata::getXMPDocumentFromString(text, document, custom).isOk())
            state.SkipWithError("parse failed");
    }
}

void BM_Import(benchmark::State& state)
{
    ensureKernel();
    QDomDocument document;
    QDomElement custom;
    RkMetadata::getXMPDocumentFromString(buildPacket().toString(1), document, custom);
    for (auto _ : state) {
        // A new description each time, so values from the previous import cannot shorten or
        // lengthen this one.
        RkMediaInfo info;
        if (!info.importFromXMP(document).isOk())
            state.SkipWithError("import failed");
    }
}

BENCHMARK(BM_Export)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Serialise)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMicrosecond);

} // namespace
