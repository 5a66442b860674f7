#include "streifenlauf.h"

#include <exception>

void StreifenLauf(int anzahl, bool seriell, StreifenKoerper koerper)
{
    if (seriell)
    {
        for (int i = 0; i < anzahl; ++i)
            koerper(i);
        return;
    }
    std::exception_ptr erster;
#pragma omp parallel for schedule(static)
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
