#include "developmentfacade/referenzbild.h"

#include <cstdlib>

void Referenzbild::Freigeben()
{
    // Pixels come from I2Matrix::Create, which allocates with malloc.
    if (eigeneKopie)
        std::free(pixel);
    *this = Referenzbild();
}
