// Per-frame run operations of the interpolation facade on the deterministic 1920 x 1200 14-bit
// frame: flicker search and correction, noise filter 6009 and sharpening 11013 through the
// facade beside the same classes run directly (the facade's copy and border overhead), and the
// line-noise filter with 1, 4 and 10 slices beside the compensator run serially. Both sides are timed
// alternately in the same iterations; "vs_peer" = the peer's time / the measured call's.

#include "core/cbereich.h"
#include "core/i2matrix.h"
#include "denoise/rauschfilterlm003.h"
#include "denoise/rauschfilterprm.h"
#include "denoise/schaerfefilter005.h"
#include "denoise/schaerfeparameter.h"
#include "interpolation/quirminterpolationsinterface1.h"
#include "linenoise/linenoisecompensator.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kZeilen = 1200;
constexpr int kSpalten = 1920;

// Smooth ramps plus noise, 14 bits, with row noise on every second line.
std::vector<std::uint16_t> Testbild14()
{
    std::vector<std::uint16_t> p(static_cast<std::size_t>(kZeilen) * kSpalten);
    std::uint32_t zustand = 12345;
    for (int r = 0; r < kZeilen; ++r)
        for (int c = 0; c < kSpalten; ++c) {
            zustand = zustand * 214013u + 2531011u;
            const int rauschen = static_cast<int>((zustand >> 16) & 1023);
            p[static_cast<std::size_t>(r) * kSpalten + c] = static_cast<std::uint16_t>((r * 5 + c * 3 + rauschen) & 0x3FFF);
        }
    return p;
}

const std::vector<std::uint16_t>& Frame()
{
    static const std::vector<std::uint16_t> frame = Testbild14();
    return frame;
}

struct Ebene {
    Ebene() : pixel(Frame())
    {
        bild.rows = kZeilen;
        bild.columns = kSpalten;
        bild.pixels = pixel.data();
    }
    void Neu() { std::memcpy(pixel.data(), Frame().data(), pixel.size() * sizeof(std::uint16_t)); }
    std::vector<std::uint16_t> pixel;
    I2Matrix bild;
};

std::unique_ptr<QuirmInterpolationsInterface1> Fassade(int threads)
{
    std::unique_ptr<QuirmInterpolationsInterface1> f(ErzeugeQuirmInterpolationsInterface1(0x3fff));
    int ints[40] = {};
    double d[30] = {};
    f->HoleParameter(1999, ints, d);
    ints[2] = threads;
    f->SetzeParameter(1999, ints, d);
    return f;
}

// Times `messung` and `peer` alternately; `vorbereitung` (untimed) refills the inputs.
template <class Vorbereitung, class Messung, class Peer>
void Vergleich(benchmark::State& state, Vorbereitung vorbereitung, Messung messung, Peer peer)
{
    using Uhr = std::chrono::steady_clock;
    double zeit = 0, peerZeit = 0;
    for (auto _ : state) {
        vorbereitung();
        const auto t0 = Uhr::now();
        benchmark::DoNotOptimize(messung());
        const auto t1 = Uhr::now();
        vorbereitung();
        const auto t2 = Uhr::now();
        benchmark::DoNotOptimize(peer());
        const auto t3 = Uhr::now();
        const double dauer = std::chrono::duration<double>(t1 - t0).count();
        zeit += dauer;
        peerZeit += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(dauer);
    }
    const double mpix = static_cast<double>(kZeilen) * kSpalten * static_cast<double>(state.iterations()) / 1e6;
    state.counters["MPix/s"] = zeit > 0 ? mpix / zeit : 0;
    state.counters["peer MPix/s"] = peerZeit > 0 ? mpix / peerZeit : 0;
    state.counters["vs_peer"] = zeit > 0 ? peerZeit / zeit : 0;
}

void BlinkerSucheUndKorrektur(benchmark::State& state)
{
    auto f = Fassade(1);
    // Peer: the default run's classes called directly on the whole frame (flicker search 259,
    // correction 509 without the facade's four border passes), set up as a facade sets them.
    auto objekte = Fassade(1);
    QuirmInterpolationsInterface1& o = *objekte;
    Ebene e, direkt;
    CBlemishPixel2 liste(10000);
    CBereich ganz;
    ganz.Set(0, 0, kSpalten - 1, kZeilen - 1);
    o.blinkerSucheB001.maximum = o.korrektur007.maximum = o.dsKorrektur004.maximum = 0x3fff;
    o.clusterKorrektur3.maximum = 0x3fff;
    Vergleich(
        state,
        [&] {
            e.Neu();
            direkt.Neu();
        },
        [&] { return f->BlinkerSucheUndKorrektur(-1, &e.bild); },
        [&] {
            liste.Clear();
            int r = o.blinkerSucheB001.StartMitListe(&ganz, &direkt.bild, &liste);
            r += o.korrektur007.Start(direkt.bild, liste);
            r += o.dsKorrektur004.Start(direkt.bild, liste);
            r += o.clusterKorrektur3.KorrigiereClusterMaskenGewichtet(direkt.bild, liste);
            r += o.clusterGlaettung2.KorrigiereClusterMasken(direkt.bild, liste);
            return r;
        });
}
BENCHMARK(BlinkerSucheUndKorrektur)->UseManualTime()->Unit(benchmark::kMillisecond);

// A three-plane operation through the facade (in place, whole frame) beside its class run
// directly from fresh inputs into outputs.
template <class Fassadenlauf, class Direkt>
void DreiEbenen(benchmark::State& state, Fassadenlauf fassadenlauf, Direkt direkt)
{
    Ebene e[3], ein[3], aus[3];
    I2Matrix* a[3] = {&aus[0].bild, &aus[1].bild, &aus[2].bild};
    I2Matrix* q[3] = {&ein[0].bild, &ein[1].bild, &ein[2].bild};
    Vergleich(
        state,
        [&] {
            for (int i = 0; i < 3; ++i) {
                e[i].Neu();
                ein[i].Neu();
            }
        },
        [&] { return fassadenlauf(&e[0].bild, &e[1].bild, &e[2].bild); }, [&] { return direkt(q, a); });
}

void Rauschfilter6009(benchmark::State& state)
{
    auto f = Fassade(1);
    RauschfilterPrm prm;
    std::memcpy(&prm, f->bloecke.Block(6001)->ints, sizeof prm);
    const int max = 0x3fff;
    DreiEbenen(
        state, [&](I2Matrix* a, I2Matrix* b, I2Matrix* c) { return f->FuehreRauschfilterBildAus(6009, a, b, c); },
        [&](I2Matrix* const* q, I2Matrix* const* z) {
            RauschfilterLM003 filter;
            filter.SetzeParameter(&prm);
            filter.SetzeMaximalwert(&max);
            return filter.StartFarbDifferenzen(q[0], q[1], q[2], z[0], z[1], z[2]);
        });
}
BENCHMARK(Rauschfilter6009)->UseManualTime()->Unit(benchmark::kMillisecond);

void Schaerfefilter11013(benchmark::State& state)
{
    auto f = Fassade(1);
    SchaerfeParameter prm;
    std::memcpy(&prm, f->bloecke.Block(11001)->ints, sizeof prm);
    const int max = 0x3fff;
    DreiEbenen(
        state, [&](I2Matrix* a, I2Matrix* b, I2Matrix* c) { return f->FuehreSchaerfefilterBildAus(11013, a, b, c); },
        [&](I2Matrix* const* q, I2Matrix* const* z) {
            SchaerfeFilter005 filter;
            filter.SetzeGwMax(&max);
            filter.SetzeParameter(&prm);
            filter.SetzeDaempfungsLut(&f->daempfungsLut);
            filter.SetzeWurzelLuts(&f->wurzelLuts);
            return filter.Start(q[0], q[1], q[2], z[0], z[1], z[2]);
        });
}
BENCHMARK(Schaerfefilter11013)->UseManualTime()->Unit(benchmark::kMillisecond);

// The line-noise filter with the thread setting as slice count, beside the serial compensator.
void LNCFilterI2(benchmark::State& state)
{
    auto f = Fassade(static_cast<int>(state.range(0)));
    Ebene e, seriell;
    LineNoiseCompensator<unsigned short> peer;
    int offset = 0;
    Vergleich(
        state,
        [&] {
            e.Neu();
            seriell.Neu();
        },
        [&] { return f->LNCFilterI2(-1, &e.bild, &offset, 14, 4.0); },
        [&] { return peer.Compensate(seriell.pixel.data(), kSpalten, kZeilen, &offset, 14, 1, 0.5); });
}
BENCHMARK(LNCFilterI2)->Arg(1)->Arg(4)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
