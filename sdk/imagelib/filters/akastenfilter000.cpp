/*
 * Computes the box mean in two stages: ZeilenSummen slides a window along one row, and the row
 * steps add those sums to, or drop them from, running column sums. Start calls Init and then hands
 * the object to KastenZeilenLauf, which drives the row steps through the shared ring and row
 * pointers. Errors travel as thrown ints that Start turns into return codes.
 */
#include "akastenfilter000.h"

#include "core/kastenzeilenlauf.h"

#include <cstddef>
#include <new>

AKastenFilter000::~AKastenFilter000()
{
    Freigabe();
}

int AKastenFilter000::Start(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    try
    {
        Init();
        KastenZeilenLauf<KastenRand::Wiederholt>(*this, KastenLauf<std::int32_t>{ring, zeilen, spalten, n, ueberwachung,
                                                                                 eingabeZeile, ausgabeZeile,
                                                                                 ringSchreibZeile, ringLeseZeile, rein});
    }
    catch (int code)
    {
        Freigabe();
        return code;
    }
    Freigabe();
    return 0;
}

int AKastenFilter000::Init()
{
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    if (ausgabe->rows != zeilen || ausgabe->columns != spalten ||
        (eingabe->pixels && eingabe->pixels == ausgabe->pixels))
        throw 8;
    // The doubling is done in 64 bits so that a huge n cannot wrap round and pass.
    if (n < 1 || 2 * std::int64_t{n} > spalten - 2 || 2 * std::int64_t{n} > zeilen - 2)
        throw 7;
    fensterLaenge = 2 * n;
    normierer = static_cast<std::int64_t>(fensterLaenge) * fensterLaenge;
    // Drops buffers of an earlier Init before the pointers are overwritten.
    Freigabe();
    ring = new (std::nothrow) std::int32_t[static_cast<std::size_t>(spalten) * static_cast<std::size_t>(2 * n + 1)]();
    // Zeroed, because the first row step already adds to these sums.
    spaltenSummen = new (std::nothrow) std::int64_t[static_cast<std::size_t>(spalten)]();
    if (!ring || !spaltenSummen)
        throw 2;
    eingabeZeile = eingabe->pixels;
    ausgabeZeile = ausgabe->pixels;
    return 1;
}

int AKastenFilter000::Freigabe()
{
    delete[] ring;
    ring = nullptr;
    delete[] spaltenSummen;
    spaltenSummen = nullptr;
    return 1;
}

void AKastenFilter000::ZeilenSummen(std::int32_t* ziel) const
{
    const std::uint16_t* p = eingabeZeile;
    const int laenge = spalten;
    std::int32_t h = 0;
    // The window at x = 0 covers -n + 1 to n, and mirroring makes pixels 0 to n - 2 count twice.
    // For n = 3 that is 2p0 + 2p1 + p2 + p3, six samples.
    for (int k = 0; k <= n - 2; ++k)
        h += 2 * p[k];
    h += p[n - 1] + p[n];
    ziel[0] = h;
    int x = 1;
    for (; x < n; ++x)
    {
        // The pixel leaving is at x - n, still left of the image, and mirrors to n - 1 - x.
        h += p[x + n] - p[n - 1 - x];
        ziel[x] = h;
    }
    for (; x < laenge - n; ++x)
    {
        h += p[x + n] - p[x - n];
        ziel[x] = h;
    }
    for (; x < laenge; ++x)
    {
        // The pixel entering is past the right edge: with 10 columns, position 10 reads 9 and
        // position 11 reads 8.
        h += p[2 * laenge - 1 - x - n] - p[x - n];
        ziel[x] = h;
    }
}

void AKastenFilter000::SchreibeZeile() const
{
    const std::int64_t teiler = normierer;
    for (int x = 0; x < spalten; ++x)
        ausgabeZeile[x] = static_cast<std::uint16_t>(spaltenSummen[x] / teiler);
}

int AKastenFilter000::ZeileAkkumulieren()
{
    ZeilenSummen(ringSchreibZeile);
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += ringSchreibZeile[x];
    return 1;
}

int AKastenFilter000::ZeileVerdoppeln()
{
    ZeilenSummen(ringSchreibZeile);
    // Right only while the sums hold rows 0 to n - 2; ErsteZeile then adds row n, completing 2n
    // rows.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] = 2 * spaltenSummen[x] + ringSchreibZeile[x];
    return 1;
}

int AKastenFilter000::ErsteZeile()
{
    ZeilenSummen(ringSchreibZeile);
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += ringSchreibZeile[x];
    SchreibeZeile();
    return 1;
}

int AKastenFilter000::ZeileSchieben()
{
    ZeilenSummen(ringSchreibZeile);
    // The ring's extra row keeps the leaving sums intact while the new ones are written.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += static_cast<std::int64_t>(ringSchreibZeile[x]) - ringLeseZeile[x];
    SchreibeZeile();
    return 1;
}

int AKastenFilter000::RestZeilen()
{
    // Below the last input row nothing new is summed; rein supplies row sums already computed.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += static_cast<std::int64_t>(rein[x]) - ringLeseZeile[x];
    SchreibeZeile();
    return 1;
}
