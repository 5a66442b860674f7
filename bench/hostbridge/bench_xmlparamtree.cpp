// Reading a generated 2000-element option file into the toolkit's parameter tree (ReadFile with
// its BuildItems, headless windows) as a ratio to QtXml's QDomDocument::setContent of the same
// text alone (counter "setContent", same run).
#include "peertimes.h"

#include "afxwin.h"
#include "xmlparamtree.h"

#include <QByteArray>
#include <QDomDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Groups of ten rows under one root, every element with the attributes the tree needs, written as
// well-formed XML so that the peer parses all of it.
std::string optionFile(int elements)
{
    std::string text = "<Options Type=\"expand\" Value=\"0\" Name=\"Options\" InfoText=\"All\" Format=\"none\">\n";
    int made = 1;
    for (int group = 0; made < elements; ++group) {
        const std::string g = std::to_string(group);
        text += "\t<Group Type=\"expand\" Value=\"" + g + "\" Name=\"Group" + g + "\" InfoText=\"Group " + g +
                "\" Format=\"none\">\n";
        ++made;
        for (int row = 0; row < 9 && made < elements; ++row, ++made) {
            const std::string n = std::to_string(made);
            text += "\t\t<Edit Type=\"int\" Value=\"" + n + "\" Name=\"Row " + n +
                    "\" Format=\"int|max=100000|min=0|sld=1|log=0\" InfoText=\"Setting number " + n + "\"/>\n";
        }
        text += "\t</Group>\n";
    }
    return text + "</Options>\n";
}

void BM_XmlParamTreeRead(benchmark::State& state)
{
    const std::string text = optionFile(2000);
    const std::string path = "/tmp/kestrix-bench-options-" + std::to_string(::getpid()) + ".xml";
    std::ofstream(path, std::ios::binary) << text;
    const QByteArray bytes(text.data(), int(text.size()));
    CWnd owner;
    owner.CreateEx(0, "BenchOwner", "", WS_POPUP, 0, 0, 400, 600, nullptr, 0);
    CXmlParamTree tree;
    tree.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 600}, &owner, 1);
    tree.SetFileName(path.c_str());
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const auto a = Clock::now();
        if (!tree.ReadFile() || tree.RootItem()->FirstChild() == nullptr)
            state.SkipWithError("the option file did not read");
        const auto b = Clock::now();
        QDomDocument dom;
        if (!dom.setContent(bytes))
            state.SkipWithError("QDomDocument refused the option file");
        benchmark::DoNotOptimize(dom.documentElement().tagName().size());
        const auto c = Clock::now();
        ours += seconds(a, b);
        peer += seconds(b, c);
    }
    state.counters["setContent"] = peerRatio(ours, peer);
    std::remove(path.c_str());
}
BENCHMARK(BM_XmlParamTreeRead)->Unit(benchmark::kMillisecond);

} // namespace
