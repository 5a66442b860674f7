/*
 * Computes a mean over a square window of 2n + 1 by 2n + 1 pixels from running sums. Each row is
 * reduced to horizontal window sums kept in a ring, and spaltenSummen adds those up vertically, so
 * moving down one row costs one addition and one subtraction per column. Start turns the int codes
 * thrown by Init into its return value and frees the buffers on both paths.
 */
#include "kastenfilter000.h"

#include "core/kastenzeilenlauf.h"
#include "zeilenkerne.h"

#include <cstddef>
#include <new>

int KastenFilter000::Start(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    try
    {
        Init();
        Durchlauf();
    }
    catch (int code)
    {
        Freigabe();
        return code;
    }
    Freigabe();
    return 0;
}

void KastenFilter000::Durchlauf()
{
    KastenZeilenLauf<KastenRand::Gespiegelt>(*this, KastenLauf<std::int32_t>{ring, zeilen, spalten, n, ueberwachung,
                                                                             eingabeZeile, ausgabeZeile, ringSchreibZeile,
                                                                             ringLeseZeile, rein});
}

int KastenFilter000::Init()
{
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    // The streaming order reads rows after it has written earlier ones: never in place.
    if (ausgabe->rows != zeilen || ausgabe->columns != spalten || eingabe == ausgabe ||
        (eingabe->pixels && eingabe->pixels == ausgabe->pixels))
        throw 8;
    // Formed in 64 bits: a length from a stored block may be near the int limit.
    const std::int64_t laenge = 2 * static_cast<std::int64_t>(n) + 1;
    if (n < 1 || laenge > spalten - 2 || laenge > zeilen - 2)
        throw 7;
    fensterLaenge = static_cast<int>(laenge);
    normierer = fensterLaenge * fensterLaenge;
    // The second argument is the largest possible window sum; for n = 1 the divisor is 9 and the
    // limit 9 x 65535 = 589815.
    normiererTeiler = FesterTeiler(static_cast<std::uint64_t>(normierer), 65535ull * static_cast<std::uint64_t>(normierer));
    kerne = SchnelleZeilenKerne();
    // The column kernel needs a nonzero 32-bit factor. Without one the columns run in the scalar
    // loops, while ZeilenSummen may still use the kernels.
    kerneSpalten = kerne && normiererTeiler.Faktor32() != 0;
    // Holds the 2n + 1 rows of the window plus one, so an entering row can be stored while the
    // leaving row is still needed for the subtraction.
    ringLaenge = static_cast<std::int64_t>(spalten) * (2 * n + 2);
    ring = new (std::nothrow) std::int32_t[static_cast<std::size_t>(ringLaenge)]();
    if (!ring)
        throw 2;
    ringEnde = ring + ringLaenge;
    // Must start at zero, because ZeileAkkumulieren adds to it from the first row on.
    spaltenSummen = new (std::nothrow) std::int64_t[static_cast<std::size_t>(spalten)]();
    if (!spaltenSummen)
        throw 2;
    eingabeZeile = eingabe->pixels;
    ausgabeZeile = ausgabe->pixels;
    return 1;
}

int KastenFilter000::Freigabe()
{
    delete[] ring;
    ring = nullptr;
    ringEnde = nullptr;
    delete[] spaltenSummen;
    spaltenSummen = nullptr;
    return 1;
}

void KastenFilter000::ZeilenSummen(std::int32_t* ziel) const
{
    const std::uint16_t* p = eingabeZeile;
    const int letzte = spalten - 1;
    // The mirrored left side makes pixels 1 to n count twice. With n = 1 and pixels 10, 20, 40 the
    // first sum is 50, and the next is 50 + 40 - 20 = 70.
    std::int64_t h = p[0];
    for (int k = 1; k <= n; ++k)
        h += 2 * p[k];
    ziel[0] = static_cast<std::int32_t>(h);
    // Left part: the leaving pixel x-n-1 is mirrored to n+1-x.
    int x = 1;
    for (; x <= n; ++x)
    {
        h += p[x + n] - p[n + 1 - x];
        ziel[x] = static_cast<std::int32_t>(h);
    }
    // Interior through the vector loops.
    if (kerne && x + n <= letzte)
    {
        kerne->fensterSummen(p + x, ziel + x, letzte - n - x + 1, n);
        x = letzte - n + 1;
        // Picks up the last interior sum so that the right part can continue the running sum.
        h = ziel[x - 1];
    }
    for (; x + n <= letzte; ++x)
    {
        h += p[x + n] - p[x - n - 1];
        ziel[x] = static_cast<std::int32_t>(h);
    }
    // Right part: the entering pixel x+n is mirrored to 2(C-1)-(x+n).
    for (; x <= letzte; ++x)
    {
        h += p[2 * letzte - (x + n)] - p[x - n - 1];
        ziel[x] = static_cast<std::int32_t>(h);
    }
}

void KastenFilter000::SchreibeZeile() const
{
    const FesterTeiler teiler = normiererTeiler;
    // A sum is at most 65535 times the divisor, so the quotient fits 16 bits.
    for (int x = 0; x < spalten; ++x)
        ausgabeZeile[x] = static_cast<std::uint16_t>(teiler(static_cast<std::uint64_t>(spaltenSummen[x])));
}

int KastenFilter000::ZeileAkkumulieren()
{
    ZeilenSummen(ringSchreibZeile);
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += ringSchreibZeile[x];
    return 1;
}

int KastenFilter000::ErsteZeile()
{
    ZeilenSummen(ringSchreibZeile);
    // Doubling counts the rows below the top edge twice, for their mirror images, and the
    // subtraction leaves row 0 counted once. For n = 1 this gives 2(r0 + r1) - r0 = r1 + r0 + r1,
    // provided ringLeseZeile points at row 0.
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] = 2 * (spaltenSummen[x] + ringSchreibZeile[x]) - ringLeseZeile[x];
    SchreibeZeile();
    return 1;
}

int KastenFilter000::ZeileSchieben()
{
    ZeilenSummen(ringSchreibZeile);
    if (kerneSpalten)
    {
        // The kernel updates the column sums and writes the output row together, so SchreibeZeile
        // is skipped.
        kerne->kastenSpalten(spaltenSummen, ringSchreibZeile, ringLeseZeile, ausgabeZeile, spalten,
                             normiererTeiler.Faktor32());
        return 1;
    }
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += static_cast<std::int64_t>(ringSchreibZeile[x]) - ringLeseZeile[x];
    SchreibeZeile();
    return 1;
}

// Takes the entering row sums from rein instead of summing an input row, since past the bottom
// edge the mirrored rows have already been summed.
int KastenFilter000::RestZeilen()
{
    if (kerneSpalten)
    {
        kerne->kastenSpalten(spaltenSummen, rein, ringLeseZeile, ausgabeZeile, spalten, normiererTeiler.Faktor32());
        return 1;
    }
    for (int x = 0; x < spalten; ++x)
        spaltenSummen[x] += static_cast<std::int64_t>(rein[x]) - ringLeseZeile[x];
    SchreibeZeile();
    return 1;
}
