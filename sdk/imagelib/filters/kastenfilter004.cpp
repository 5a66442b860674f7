/*
 * Init copies the input into the output, and SchreibeAusgabe then overwrites only the pixels with
 * a non-zero divisor, so the others keep their input value.
 */
#include "kastenfilter004.h"

#include "core/ebenenkopien.h"

int KastenFilter004::StartMitTeiler(int laenge, const I2Matrix& ein, I2Matrix& aus, const I2Matrix& teiler)
{
    // False hides the step monitor during the run.
    return LaufMitTeiler(laenge, ein, aus, teiler, false);
}

int KastenFilter004::Init()
{
    KastenFilter003::Init();
    KopiereI2(*eingabe, *ausgabe);
    return 1;
}

void KastenFilter004::SchreibeAusgabe()
{
    const std::uint16_t* d = TeilerZeile();
    for (int x = 0; x < spalten; ++x)
        if (d[x])
            ausgabeZeile[x] = static_cast<std::uint16_t>(spaltenSummen[x] / d[x]);
}
