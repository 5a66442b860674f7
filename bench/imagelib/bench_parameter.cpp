// Parameter texts as cameras deliver their default sets (about 150 KB), parsed once per set.
#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The text form of a list of blocks, as a writer of that form lays it out.
std::string ParameterText(int bloecke)
{
    std::string text = "Log\r\nLog \t Erzeugungszeit (GM) : Sat Dec 12 15:17:26 2026\r\nLog\r\n";
    text += "Anzahl \t ProzessPrm : " + std::to_string(bloecke) + "\r\nLog\r\n";
    char zahl[64];
    for (int b = 0; b < bloecke; ++b) {
        text += "ProzessPrm \t " + std::to_string(2 * b) + "\r\nName \t Block" + std::to_string(b) + "\r\n";
        text += "OPrmLen \t 3\r\nOPrm \t " + std::to_string(b % 11) + " \t " + std::to_string(b) + " \t 0\r\n";
        text += "IPrmLen \t 40\r\nIPrm";
        for (int k = 0; k < 40; ++k)
            text += " \t " + std::to_string(k * 37 - 500);
        text += "\r\nDPrmLen \t 40\r\nDPrm";
        for (int k = 0; k < 40; ++k) {
            std::snprintf(zahl, sizeof zahl, " \t %.6f", k * 0.125 - 2.0);
            text += zahl;
        }
        text += "\r\n";
    }
    text += "Log\r\n";
    return text;
}

void BM_LeseText(benchmark::State& state)
{
    const std::string text = ParameterText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ProzessPrmListe2 liste;
        benchmark::DoNotOptimize(liste.LeseText(static_cast<std::int32_t>(text.size()), text.c_str()));
        benchmark::DoNotOptimize(liste.count);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_LeseText)->Arg(20)->Arg(250)->Unit(benchmark::kMicrosecond);

// A facade loading its blocks by key from a full default set.
void BM_HoleNachSchluessel(benchmark::State& state)
{
    const std::string text = ParameterText(250);
    ProzessPrmListe2 liste;
    liste.LeseText(static_cast<std::int32_t>(text.size()), text.c_str());
    ProzessPrm block;
    std::int32_t schluessel[3] = {0, 0, 0};
    std::int32_t i = 0;
    for (auto _ : state) {
        schluessel[0] = i % 11;
        schluessel[1] = i % 250;
        benchmark::DoNotOptimize(liste.HoleNachSchluessel(3, schluessel, &block));
        ++i;
    }
}
BENCHMARK(BM_HoleNachSchluessel);

}  // namespace
