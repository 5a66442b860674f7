// The interpolation facade's bookkeeping: factory plus delete, and store-all plus load-all of one
// parameter set, beside the allocation and release of a block of the facade's size; the
// border-width query of the default demosaicing version (only its first call creates the
// object) beside the same question put to such an object directly.

#include "core/prozessprmliste2.h"
#include "demosaicing/bmfarbinterpolationd032.h"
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

void Randbreite2133(benchmark::State& state)
{
    QuirmInterpolationsInterface1* f = ErzeugeQuirmInterpolationsInterface1(0x3fff);
    for (auto _ : state)
        benchmark::DoNotOptimize(f->HoleRandbreite(2133));
    delete f;
}
BENCHMARK(Randbreite2133);

void PeerRandbreiteDesObjekts(benchmark::State& state)
{
    BMFarbinterpolationD032 objekt;
    for (auto _ : state)
        benchmark::DoNotOptimize(objekt.GesamtRandbreite());
}
BENCHMARK(PeerRandbreiteDesObjekts);

} // namespace
