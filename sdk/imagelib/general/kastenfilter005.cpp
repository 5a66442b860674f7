/*
 * Computes each window sum from its predecessor by adding what enters and subtracting what leaves,
 * first along the row, then down the columns. StartGewichtet stores the four images, then runs
 * Init, Durchlauf and Freigabe in that order. A row's weighted sums go into the 64-bit ring, since
 * they must be subtracted again when the row leaves the window. spaltenSummen carries the vertical
 * sums, which SchreibeGeteilt turns into an output row.
 */
#include "kastenfilter005.h"

#include <cstddef>
#include <initializer_list>
#include <new>

KastenFilter005::KastenFilter005()
{
    ueberwachung = nullptr;
}

int KastenFilter005::StartGewichtet(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus, const I2Matrix& teiler,
                                    const I2Matrix& gewichte)
{
    eingabe = &ein;
    ausgabe = &aus;
    teilerBild = &teiler;
    gewichtBild = &gewichte;
    n = halbeLaenge;
    try
    {
        Init();
        Durchlauf();
    }
    catch (int)
    {
        // A failed allocation of ring64 also arrives here as an int, because Init uses the nothrow
        // form of new.
        Freigabe();
        throw;
    }
    Freigabe();
    return 1;
}

int KastenFilter005::Init()
{
    KastenFilter000::Init();
    for (const I2Matrix* bild : {teilerBild, gewichtBild})
        if (bild->rows != zeilen || bild->columns != spalten)
            throw 8;
    // The vector loops of the base work on 32-bit sums.
    kerne = nullptr;
    kerneSpalten = false;
    ring64 = new (std::nothrow) std::int64_t[static_cast<std::size_t>(ringLaenge)]();
    if (!ring64)
        throw 2;
    return 1;
}

int KastenFilter005::Freigabe()
{
    delete[] ring64;
    ring64 = nullptr;
    return KastenFilter000::Freigabe();
}

std::int64_t* KastenFilter005::Ring64(const std::int32_t* basisZeile) const
{
    // Both rings count in elements, so the offset of a base pointer from `ring` finds the same row
    // here.
    return ring64 + (basisZeile - ring);
}

std::uint16_t KastenFilter005::Eingangswert(int x) const
{
    return eingabe->pixels[(ausgabeZeile - ausgabe->pixels) + x];
}

void KastenFilter005::GewichteteSummen(std::int64_t* ziel) const
{
    const std::ptrdiff_t zeile = eingabeZeile - eingabe->pixels;
    const std::uint16_t* p = eingabeZeile;
    const std::uint16_t* g = gewichtBild->pixels + zeile;
    const int letzte = spalten - 1;
    auto w = [&](int x) -> std::int64_t { return std::int64_t{p[x]} * g[x]; };
    // At x = 0 pixel -k mirrors to k: for n = 2 the sum is w(0) + 2w(1) + 2w(2). This needs n <
    // spalten.
    std::int64_t h = w(0);
    for (int k = 1; k <= n; ++k)
        h += 2 * w(k);
    ziel[0] = h;
    for (int x = 1; x <= letzte; ++x)
    {
        // Leaving pixel x-n-1 mirrored at 0, entering pixel x+n mirrored at C-1.
        const int raus = x - n - 1 < 0 ? n + 1 - x : x - n - 1;
        // With 5 columns and n = 1, pixel 5 enters at x = 4 as 2 * 4 - 5 = 3.
        const int rein = x + n > letzte ? 2 * letzte - (x + n) : x + n;
        h += w(rein) - w(raus);
        ziel[x] = h;
    }
}

void KastenFilter005::SchreibeGeteilt() const
{
    const std::uint16_t* d = teilerBild->pixels + (ausgabeZeile - ausgabe->pixels);
    for (int x = 0; x < spalten; ++x)
    {
        if (d[x] == 0)
        {
            ausgabeZeile[x] = Eingangswert(x);
            continue;
        }
        const std::int64_t q = spaltenSummen[x] / d[x];
        ausgabeZeile[x] = static_cast<std::uint16_t>(q > 65535 ? 65535 : q);
    }
}

int KastenFilter005::ZeileAkkumulieren()
{
    std::int64_t* zeile = Ring64(ringSchreibZeile);
    GewichteteSummen(zeile);
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += zeile[x];
    return 1;
}

int KastenFilter005::ErsteZeile()
{
    std::int64_t* zeile = Ring64(ringSchreibZeile);
    const std::int64_t* raus = Ring64(ringLeseZeile);
    GewichteteSummen(zeile);
    // Mirrors the window at the top: all rows count twice except the one subtracted, e.g. 2 * (r0
    // + r1) - r0 = r0 + 2r1.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] = 2 * (spaltenSummen[x] + zeile[x]) - raus[x];
    SchreibeGeteilt();
    return 1;
}

int KastenFilter005::ZeileSchieben()
{
    std::int64_t* zeile = Ring64(ringSchreibZeile);
    const std::int64_t* raus = Ring64(ringLeseZeile);
    GewichteteSummen(zeile);
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += zeile[x] - raus[x];
    SchreibeGeteilt();
    return 1;
}

int KastenFilter005::RestZeilen()
{
    // No new input row is summed here; the entering row's sums are taken from the ring at `rein`.
    const std::int64_t* zeile = Ring64(rein);
    const std::int64_t* raus = Ring64(ringLeseZeile);
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += zeile[x] - raus[x];
    SchreibeGeteilt();
    return 1;
}
