#include "streifenlauf.h"

#include <algorithm>
#include <exception>

#include <omp.h>

namespace {

void FangeErste(const StreifenKoerper& koerper, int i, std::exception_ptr& erster)
{
    try
    {
        koerper(i);
    }
    catch (...)
    {
#pragma omp critical(kestrix_streifenlauf_fehler)
        {
            if (!erster)
                erster = std::current_exception();
        }
    }
}

}  // namespace

double WeckKostenNs(int arbeiter)
{
    // Measured at load 40: 16 us for 2 workers, 39 for 4, 56 for 6, 82 for 8.
    constexpr double kNsProArbeiter = 10000.0;
    return arbeiter > 1 ? kNsProArbeiter * arbeiter : 0.0;
}

bool LohntParallelLauf(StreifenAufwand aufwand, int arbeiter)
{
    if (arbeiter <= 1)
        return false;
    if (aufwand.pixel < 0)
        return true;
    const double seriellNs = static_cast<double>(aufwand.pixel) * aufwand.nsProPixel;
    return seriellNs * (arbeiter - 1) > WeckKostenNs(arbeiter) * arbeiter;
}

void StreifenLauf(int anzahl, bool seriell, StreifenKoerper koerper, bool dynamisch, int maxArbeiter,
                  StreifenAufwand aufwand)
{
    // Never more workers than strips: with the static schedule each strip goes to the same
    // worker as in a full team, and no idle worker holds up the end of the loop.
    int arbeiter = std::min(anzahl, omp_get_max_threads());
    if (maxArbeiter > 0)
        arbeiter = std::min(arbeiter, maxArbeiter);
    // One strip would land on the calling thread anyway (static schedule, first worker).
    if (seriell || !LohntParallelLauf(aufwand, arbeiter))
    {
        for (int i = 0; i < anzahl; ++i)
            koerper(i);
        return;
    }
    std::exception_ptr erster;
    if (dynamisch)
    {
#pragma omp parallel for schedule(dynamic, 1) num_threads(arbeiter)
        for (int i = 0; i < anzahl; ++i)
            FangeErste(koerper, i, erster);
    }
    else
    {
#pragma omp parallel for schedule(static) num_threads(arbeiter)
        for (int i = 0; i < anzahl; ++i)
            FangeErste(koerper, i, erster);
    }
    if (erster)
        std::rethrow_exception(erster);
}
