// The toolkit's XML parse and formatted rendering of a generated 2000-element option file, as a
// ratio to QtXml's QDomDocument parsing and printing the same text (counter "qdom", same run).
#include "peertimes.h"

#include "kitxml.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Groups of ten rows, as the option files nest them.
std::string optionFile(int elements)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Options>\n";
    int made = 0;
    for (int group = 0; made < elements; ++group) {
        text += "\t<Group Name=\"Group " + std::to_string(group) + "\" Type=\"expand\">\n";
        ++made;
        for (int row = 0; row < 9 && made < elements; ++row, ++made) {
            const std::string n = std::to_string(made);
            text += "\t\t<Edit Name=\"Row " + n + "\" Value=\"" + n +
                    "\" Format=\"int|max=1000|min=0|sld=1|log=0\" InfoText=\"Setting number " + n + "\"/>\n";
        }
        text += "\t</Group>\n";
    }
    text += "</Options>\n";
    return text;
}

void BM_KitXmlParseAndRender(benchmark::State& state)
{
    const std::string text = optionFile(2000);
    const QByteArray bytes(text.data(), int(text.size()));
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        XmlParseResult result{};
        XmlNode* document = xmlParseString(text.c_str(), &result);
        int length = 0;
        char* rendered = xmlCreateString(document, true, &length);
        benchmark::DoNotOptimize(rendered);
        std::free(rendered);
        xmlDeleteNode(document);
        const auto b = Clock::now();
        QDomDocument dom;
        dom.setContent(bytes);
        const QString printed = dom.toString();
        benchmark::DoNotOptimize(printed.size());
        const auto c = Clock::now();
        ours += seconds(a, b);
        peer += seconds(b, c);
    }
    state.counters["qdom"] = peerRatio(ours, peer);
}
BENCHMARK(BM_KitXmlParseAndRender)->Unit(benchmark::kMillisecond);

} // namespace
