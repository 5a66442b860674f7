#pragma once
// The one loop that runs work over horizontal strips, in parallel or serially.

#include <cstdint>
#include <utility>

// Non-owning reference to a callable taking the strip index (no allocation).
class StreifenKoerper
{
public:
    template <class F>
    StreifenKoerper(F& koerper)  // NOLINT: implicit by design
        : objekt(&koerper), aufruf([](void* o, int i) { (*static_cast<F*>(o))(i); })
    {
    }

    void operator()(int i) const { aufruf(objekt, i); }

private:
    void* objekt;
    void (*aufruf)(void*, int);
};

// The serial cost of a run: its pixels and what one pixel costs on one thread. Unknown
// (pixel < 0) lets the run go parallel.
struct StreifenAufwand
{
    std::int64_t pixel = -1;
    double nsProPixel = 0.0;
};

// Nanoseconds per pixel on one thread, the low end of each kind in the one-thread benchmarks
// of 1920 x 1200 frames (so that a doubtful run still goes parallel): copying 16-bit samples, reading each
// sample once with little arithmetic (binning, a LUT), one development stage (demosaicing,
// a colour kernel, a filter of a few taps).
inline constexpr double kNsKopie = 0.15;
inline constexpr double kNsEinfach = 0.3;
inline constexpr double kNsStufe = 1.0;

// Time to wake `arbeiter` sleeping workers under the passive wait policy, in nanoseconds
// (measured with every core busy: about 10 us per worker).
double WeckKostenNs(int arbeiter);

// True when a run of this cost on `arbeiter` workers is worth waking them: the serial time
// must exceed the break-even wake * n / (n - 1) of a perfectly shared run.
bool LohntParallelLauf(StreifenAufwand aufwand, int arbeiter);

// The workers a run of this cost starts now, at most `hoechstens` and the calling thread's
// team: one where waking them does not pay (LohntParallelLauf), else the calling thread and
// one per free core (LaufendeAufgaben).
int LaufArbeiter(int hoechstens, StreifenAufwand aufwand);

// Tasks running on the machine now, the caller included, as the kernel counts them (at most
// one reading a millisecond); -1 when unknown. A woken worker for which no core is free waits
// for a scheduler slice, milliseconds, and the run's end waits for it: a run therefore takes
// the calling thread and one worker per core that is free now. OpenMP's own dynamic
// adjustment follows the 15-minute load average, far too slow for a frame.
int LaufendeAufgaben();

// Replaces the source of LaufendeAufgaben (nullptr: the kernel's count again), so that tests
// of the team size do not depend on the machine's load.
void SetzeLaufendeAufgabenQuelle(int (*quelle)());

// Runs koerper(i) for the strips i = 0 .. anzahl-1. With seriell false: an OpenMP parallel
// loop over the strip index with the calling thread's number of workers, a static schedule
// or, with dynamisch, a dynamic one with chunk size 1 (strips of uneven cost); otherwise a
// plain loop on the calling thread in strip order. Each iteration must touch only its
// own strips. Nothing thrown may cross the parallel region: every iteration catches what it
// throws (a monitor's int id, an int filter code, std::bad_alloc, ...), the first exception
// is kept and thrown again on the calling thread after the loop. Hosts start with
// OMP_WAIT_POLICY=passive (see bildalgorithmeninterface1.h), so that idle workers sleep.
// maxArbeiter > 0 caps the number of workers (strips then share workers, in order), and so do
// the free cores (LaufendeAufgaben). A run whose known serial cost does not pay for waking the
// workers runs on the calling thread.
void StreifenLauf(int anzahl, bool seriell, StreifenKoerper koerper, bool dynamisch = false, int maxArbeiter = 0,
                  StreifenAufwand aufwand = {});

// Row strips per worker of a row run: a worker that wakes late or runs on a busier core takes
// fewer of them, so the run does not wait for its slowest worker's equal share.
inline constexpr int kStreifenJeArbeiter = 8;

// The most strips for `zeilen` rows: `jeArbeiter` per worker of the calling thread, at most one
// a row; one inside a parallel region.
int ZeilenStreifenAnzahl(int zeilen, int jeArbeiter = kStreifenJeArbeiter);

// A row run's strips and the workers that take them, decided once.
struct ZeilenStreifen
{
    int anzahl;
    int arbeiter;
};

// The strips a run of this cost over `zeilen` rows takes now: `jeArbeiter` for each worker it
// starts (LaufArbeiter), at most ZeilenStreifenAnzahl; one, the whole range, where it stays on
// the calling thread, so that a run on busy cores pays for no strip edges.
ZeilenStreifen ZeilenStreifenJetzt(int zeilen, StreifenAufwand aufwand, int jeArbeiter = kStreifenJeArbeiter);

// Runs koerper(0) .. koerper(anzahl - 1) on `arbeiter` workers already decided (LaufArbeiter,
// ZeilenStreifenJetzt; 1: on the calling thread), as StreifenLauf does after deciding them.
void StreifenLaufMit(int anzahl, int arbeiter, StreifenKoerper koerper, bool dynamisch);

// Runs zeilen(y0, y1) over the rows erste .. ende-1 cut into ZeilenStreifenJetzt strips, handed
// to the calling thread's workers as they come free (dynamic schedule). For row passes whose
// rows read only the input and write only their own output rows; `nsProPixel` over `spalten`
// columns a row is the serial cost that decides whether the workers are woken. Passes that read
// rows around each strip again take fewer strips a worker.
template <class F>
void ZeilenStreifenLauf(int erste, int ende, int spalten, double nsProPixel, const F& zeilen,
                        int jeArbeiter = kStreifenJeArbeiter)
{
    const int n = ende - erste;
    if (n <= 0)
        return;
    const ZeilenStreifen streifen = ZeilenStreifenJetzt(n, {static_cast<std::int64_t>(n) * spalten, nsProPixel}, jeArbeiter);
    const int anzahl = streifen.anzahl;
    auto koerper = [&](int i) {
        zeilen(erste + static_cast<int>(static_cast<std::int64_t>(n) * i / anzahl),
               erste + static_cast<int>(static_cast<std::int64_t>(n) * (i + 1) / anzahl));
    };
    StreifenLaufMit(anzahl, streifen.arbeiter, koerper, true);
}
