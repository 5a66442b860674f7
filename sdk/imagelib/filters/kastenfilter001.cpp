/*
 * Copies the running column sums into the current output row.
 */
#include "kastenfilter001.h"

void KastenFilter001::SchreibeAusgabe()
{
    for (int x = 0; x < spalten; ++x)
        ausgabeZeile[x] = static_cast<std::uint16_t>(spaltenSummen[x]);
}
