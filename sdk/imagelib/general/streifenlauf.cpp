#include "streifenlauf.h"

#include <algorithm>
#include <exception>

#include <omp.h>

void StreifenLauf(int anzahl, bool seriell, StreifenKoerper koerper)
{
    // One strip would land on the calling thread anyway (static schedule, first worker).
    if (seriell || anzahl <= 1)
    {
        for (int i = 0; i < anzahl; ++i)
            koerper(i);
        return;
    }
    std::exception_ptr erster;
    // Never more workers than strips: with the static schedule each strip goes to the same
    // worker as in a full team, and no idle worker holds up the end of the loop.
    const int arbeiter = std::min(anzahl, omp_get_max_threads());
#pragma omp parallel for schedule(static) num_threads(arbeiter)
    for (int i = 0; i < anzahl; ++i)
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
    if (erster)
        std::rethrow_exception(erster);
}
