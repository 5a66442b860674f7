/*
 * Computes for each pixel the square root of the window's sum of squares, divided by normierer and
 * multiplied by 10. Start lets Init check the sizes and allocate, then hands this object, the ring
 * and the row pointers to KastenZeilenLauf. The row methods are the steps of that run:
 * ZeilenSummen forms horizontal sums in a ring row, spaltenSummen adds them vertically, and
 * SchreibeZeile turns the totals into pixels.
 */
#include "kastenfilter002.h"

#include "core/kastenzeilenlauf.h"

#include <cmath>
#include <cstddef>
#include <new>

namespace
{

// Widened first, because 65535 squared is 4294836225 and does not fit in 32 signed bits.
inline std::int64_t Quadrat(std::uint16_t v)
{
    return static_cast<std::int64_t>(v) * v;
}

}  // namespace

KastenFilter002::~KastenFilter002()
{
    Freigabe();
}

int KastenFilter002::Start(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    try
    {
        const int init = Init();
        // Here 1 means go on; the negative codes name a rejected argument and are returned before
        // anything is allocated.
        if (init != 1)
            return init;
        KastenZeilenLauf<KastenRand::Gespiegelt>(*this, KastenLauf<float>{ring, zeilen, spalten, n, ueberwachung,
                                                                          eingabeZeile, ausgabeZeile, ringSchreibZeile,
                                                                          ringLeseZeile, rein});
    }
    catch (int code)
    {
        // Reached for the 2 that Init throws when memory runs out; a partly successful allocation
        // is released as well.
        Freigabe();
        return code;
    }
    Freigabe();
    return 0;
}

int KastenFilter002::Init()
{
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    // Working in place is refused, since output rows would overwrite input that later windows
    // still need.
    if (ausgabe->rows != zeilen || ausgabe->columns != spalten ||
        (eingabe->pixels && eingabe->pixels == ausgabe->pixels))
        return -1;
    if (n < 1)
        return -2;
    fensterLaenge = 2 * n + 1;
    // Keeps mirrored indices inside the row: n = 1 has a window of 3 and needs at least 5 columns,
    // and likewise 5 rows.
    if (fensterLaenge > spalten - 2)
        return -3;
    if (fensterLaenge > zeilen - 2)
        return -4;
    // One less than the number of window pixels: 8 for n = 1.
    normierer = fensterLaenge * fensterLaenge - 1;
    Freigabe();
    // One ring row more than the window is high. The column sums must start at zero because the
    // first rows are added to them.
    ring = new (std::nothrow) float[static_cast<std::size_t>(spalten) * static_cast<std::size_t>(2 * n + 2)]();
    spaltenSummen = new (std::nothrow) float[static_cast<std::size_t>(spalten)]();
    if (!ring || !spaltenSummen)
        throw 2;
    eingabeZeile = eingabe->pixels;
    ausgabeZeile = ausgabe->pixels;
    return 1;
}

int KastenFilter002::Freigabe()
{
    delete[] ring;
    ring = nullptr;
    delete[] spaltenSummen;
    spaltenSummen = nullptr;
    return 1;
}

void KastenFilter002::ZeilenSummen(float* ziel) const
{
    const std::uint16_t* p = eingabeZeile;
    const int letzte = spalten - 1;
    float erste = 0.0f;
    for (int k = 0; k < n; ++k)
        erste += static_cast<float>(Quadrat(p[k]));
    // Mirrors about pixel 0 without repeating it: everything doubled, less one p[0]. For n = 1
    // that is p[0] + 2 p[1], in squares.
    float h = (static_cast<float>(Quadrat(p[n])) + erste) * 2.0f - static_cast<float>(Quadrat(p[0]));
    ziel[0] = h;
    int x = 1;
    for (; x <= n; ++x)
    {
        // The leaving pixel lies left of the edge and is read at its mirror place: for n = 2 and x
        // = 1, position -2 is p[2]. The difference is exact in 64 bits before it becomes a float.
        h += static_cast<float>(Quadrat(p[x + n]) - Quadrat(p[n + 1 - x]));
        ziel[x] = h;
    }
    for (; x + n <= letzte; ++x)
    {
        h += static_cast<float>(Quadrat(p[x + n]) - Quadrat(p[x - n - 1]));
        ziel[x] = h;
    }
    for (; x <= letzte; ++x)
    {
        // The entering pixel is now mirrored at the right edge: with letzte = 9 and n = 2, x = 8
        // wants 10 and reads 8.
        h += static_cast<float>(Quadrat(p[2 * letzte - (x + n)]) - Quadrat(p[x - n - 1]));
        ziel[x] = h;
    }
}

void KastenFilter002::SchreibeZeile() const
{
    const float teiler = static_cast<float>(normierer);
    for (int x = 0; x < spalten; ++x)
    {
        // A flat area of 100 with n = 1 sums to 90000; the root 300 over 8 times 10 gives 375.
        float v = static_cast<float>(std::sqrt(static_cast<double>(spaltenSummen[x]))) / teiler * 10.0f;
        // Written so that a NaN (a sum drifted below zero) takes the limit as well.
        if (!(v <= 16383.0f))
            v = 16383.0f;
        ausgabeZeile[x] = static_cast<std::uint16_t>(v);
    }
}

int KastenFilter002::ZeileAkkumulieren()
{
    ZeilenSummen(ringSchreibZeile);
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += ringSchreibZeile[x];
    return 1;
}

int KastenFilter002::ErsteZeile()
{
    ZeilenSummen(ringSchreibZeile);
    // Folds vertically as ZeilenSummen does horizontally: all gathered rows count twice, except
    // the one at ringLeseZeile, which is taken off once.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] = (spaltenSummen[x] + ringSchreibZeile[x]) * 2.0f - ringLeseZeile[x];
    SchreibeZeile();
    return 1;
}

int KastenFilter002::ZeileSchieben()
{
    ZeilenSummen(ringSchreibZeile);
    // Slides the window down one row by adding the entering and removing the leaving row sum,
    // whatever the size of n.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += ringSchreibZeile[x] - ringLeseZeile[x];
    SchreibeZeile();
    return 1;
}

int KastenFilter002::RestZeilen()
{
    // The entering row comes from rein as finished sums, so no input row is read here.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += rein[x] - ringLeseZeile[x];
    SchreibeZeile();
    return 1;
}
