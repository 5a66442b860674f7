// The interpolation facade's bookkeeping: factory plus delete, and store-all plus load-all of one
// parameter set. The peer row is the allocation and release of a block of the facade's size,
// so each row reads as a ratio to plain memory management in the same run.

#include "core/prozessprmliste2.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

void Fabrik(benchmark::State& state)
{
    for (auto _ : state) {
        QuirmInterpolationsInterface1* f = ErzeugeQuirmInterpolationsInterface1(0x3fff);
        benchmark::DoNotOptimize(f);
        delete f;
    }
}
BENCHMARK(Fabrik);

void PeerSpeicherDerFassade(benchmark::State& state)
{
    for (auto _ : state) {
        void* p = std::calloc(1, sizeof(QuirmInterpolationsInterface1));
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(PeerSpeicherDerFassade);

void SpeichernUndLaden(benchmark::State& state)
{
    QuirmInterpolationsInterface1* quelle = ErzeugeQuirmInterpolationsInterface1(0x3fff);
    QuirmInterpolationsInterface1* ziel = ErzeugeQuirmInterpolationsInterface1(0x3fff);
    ProzessPrmListe2 liste;
    for (auto _ : state) {
        quelle->SpeichereAlleParameterInListe(&liste, 1);
        ziel->LadeAlleParameterAusListe(&liste, 1);
        benchmark::ClobberMemory();
    }
    delete quelle;
    delete ziel;
}
BENCHMARK(SpeichernUndLaden);

} // namespace
