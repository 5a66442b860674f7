/*
 * Lets the maximum choose the hue interpolation; the two extra steps zero knotenAnzahl and
 * extremAnzahl before they run the shared templates.
 */
#include "bmfarbinterpolationd015.h"

#include "dkerne.h"

BMFarbinterpolationD015::BMFarbinterpolationD015()
{
    kreuzNachMaximum = true;
}

void BMFarbinterpolationD015::FarbanteileHalb(int k)
{
    knotenAnzahl = extremAnzahl = 0;
    FarbanteileMit<dkerne::DiagonalZweiReferenzen, dkerne::KombinationHalb>(k);
}

void BMFarbinterpolationD015::FarbtonHalb(int k)
{
    knotenAnzahl = extremAnzahl = 0;
    FarbtonMit<dkerne::DiagonalZweiReferenzen, dkerne::KombinationHalb>(k);
}
