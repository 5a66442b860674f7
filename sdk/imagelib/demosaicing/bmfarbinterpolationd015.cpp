#include "bmfarbinterpolationd015.h"

void BMFarbinterpolationD015::Interpolation(int k)
{
    const bool ganzzahl = maximum < 0x4000;
    kreuz = ganzzahl ? Kreuz::Ganzzahl : Kreuz::Gleitkomma;
    SchrittFarbtonInterpolation(k);
    SchrittProtokoll(ganzzahl ? "FarbtonInterpolationInt..." : "FarbtonInterpolationFloat...");
}
