/*
 * Frees the two owned Bayer scratch images and resets their descriptors; the other members stay.
 */
#include "developmentfacade/streifenzustand.h"

#include <cstdlib>
#include <initializer_list>

void StreifenZustand::Freigeben()
{
    for (I2Matrix* b : {&bayerAusgabe, &bayerKopie}) {
        std::free(b->pixels);
        *b = I2Matrix();
    }
}
