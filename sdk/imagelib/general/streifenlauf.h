#pragma once
// The one loop that runs work over horizontal strips, in parallel or serially.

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

// Runs koerper(i) for the strips i = 0 .. anzahl-1. With seriell false: an OpenMP parallel
// loop over the strip index with the calling thread's number of workers, a static schedule
// or, with dynamisch, a dynamic one with chunk size 1 (strips of uneven cost); otherwise a
// plain loop on the calling thread in strip order. Each iteration must touch only its
// own strips. Nothing thrown may cross the parallel region: every iteration catches what it
// throws (a monitor's int id, an int filter code, std::bad_alloc, ...), the first exception
// is kept and thrown again on the calling thread after the loop. Hosts start with
// OMP_WAIT_POLICY=passive (see bildalgorithmeninterface1.h), so that idle workers sleep.
// maxArbeiter > 0 caps the number of workers (strips then share workers, in order).
void StreifenLauf(int anzahl, bool seriell, StreifenKoerper koerper, bool dynamisch = false, int maxArbeiter = 0);
