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

void StreifenLauf(int anzahl, bool seriell, StreifenKoerper koerper, bool dynamisch, int maxArbeiter)
{
    // One strip would land on the calling thread anyway (static schedule, first worker).
    if (seriell || anzahl <= 1 || maxArbeiter == 1)
    {
        for (int i = 0; i < anzahl; ++i)
            koerper(i);
        return;
    }
    std::exception_ptr erster;
    // Never more workers than strips: with the static schedule each strip goes to the same
    // worker as in a full team, and no idle worker holds up the end of the loop.
    int arbeiter = std::min(anzahl, omp_get_max_threads());
    if (maxArbeiter > 0)
        arbeiter = std::min(arbeiter, maxArbeiter);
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
