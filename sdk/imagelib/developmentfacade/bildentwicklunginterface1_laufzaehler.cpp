// Run counters of the entry points.
#include "developmentfacade/bildentwicklunginterface1.h"

int BildEntwicklungInterface1::SetzeLaufzaehlerZurueck()
{
    bloecke.b9001[0] = 0;
    laufzaehlerA = 0;
    // A run mark no run counter can equal makes the next LLIDA stage start again.
    bloecke.b9001[1] = -2;
    bloecke.b9001[2] = -1;
    return 0;
}
