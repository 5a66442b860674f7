/*
 * Keeps one window sum per column up to date and hands over to SchreibeAusgabe after each update.
 */
#include "kastenfilterregel.h"

int KastenFilterRegel::ErsteZeile()
{
    ZeilenSummen(ringSchreibZeile);
    // Mirroring counts rows twice, except the one taken off: sums 5, new row 7 and read row 5 give
    // 19 = 5 + 2 x 7.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] = 2 * (spaltenSummen[x] + ringSchreibZeile[x]) - ringLeseZeile[x];
    SchreibeAusgabe();
    return 1;
}

int KastenFilterRegel::ZeileSchieben()
{
    ZeilenSummen(ringSchreibZeile);
    // Widened before subtracting, so that the difference can be negative.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += static_cast<std::int64_t>(ringSchreibZeile[x]) - ringLeseZeile[x];
    SchreibeAusgabe();
    return 1;
}

int KastenFilterRegel::RestZeilen()
{
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += static_cast<std::int64_t>(rein[x]) - ringLeseZeile[x];
    SchreibeAusgabe();
    return 1;
}
