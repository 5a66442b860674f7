/*
 * Smooths a 16-bit image with a binomial window in one pass: Start mirrors the row order and feeds
 * each row through a row step and then a column step. The column state runs 2n fed rows behind, so
 * output row 0 is written when t reaches 2n. Init chooses the vector or the scalar loops for the
 * whole run, each with its own buffers, and umschalter tells each column step which state array is
 * the older one.
 */
#include "gaussfilter000.h"

#include "binomialzeile.h"
#include "zeilenkerne.h"

#include <cstddef>
#include <initializer_list>
#include <new>

namespace
{

// The row buffer and the two column-state arrays of one sample type.
template <class T>
bool Belege(T*& zeile, T* (&zustand)[2], std::size_t zeilenLaenge, std::size_t zustandLaenge)
{
    // All three requests are made even if one fails; each pointer is then null or owned, so Gib
    // can clear a partial success.
    zeile = new (std::nothrow) T[zeilenLaenge];
    zustand[0] = new (std::nothrow) T[zustandLaenge];
    zustand[1] = new (std::nothrow) T[zustandLaenge];
    return zeile && zustand[0] && zustand[1];
}

template <class T>
void Gib(T*& zeile, T* (&zustand)[2])
{
    for (T** zeiger : {&zeile, &zustand[0], &zustand[1]})
    {
        delete[] *zeiger;
        *zeiger = nullptr;
    }
}

} // namespace

GaussFilter000::~GaussFilter000()
{
    Freigabe();
}

int GaussFilter000::Start(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    const int antwort = Init();
    if (antwort < 0)
        return antwort;
    // Fed rows: the column mirrored at both ends, -n .. R-1+n.
    const int letzte = zeilen - 1;
    int t = 0;
    for (int s = -n; s <= letzte + n; ++s, ++t)
    {
        // With 5 rows and n = 1 the fed rows are 1, 0, 1, 2, 3, 4, 3; t runs from 0 to 6, and
        // output rows 0 to 4 appear at t = 2 to 6.
        const int zeile = s < 0 ? -s : (s > letzte ? 2 * letzte - s : s);
        if (kerne)
        {
            ZeilenDurchlaufVektor(zeile);
            SpaltenSchrittVektor(t);
        }
        else
        {
            ZeilenDurchlauf(zeile);
            SpaltenSchritt(t);
        }
    }
    Freigabe();
    return 1;
}

int GaussFilter000::Init()
{
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    // The streaming order cannot work in place.
    if (ausgabe->rows != zeilen || ausgabe->columns != spalten || eingabe == ausgabe ||
        (eingabe->pixels && eingabe->pixels == ausgabe->pixels))
        return -1;
    if (n < 1)
        return -2;
    if (n > spalten - 2 || n > zeilen - 2)
        return -3;
    fensterLaenge = 2 * n + 1;
    // Releases both sets, since an earlier Init may have allocated the other kind.
    Freigabe();
    const std::size_t zeilenLaenge = static_cast<std::size_t>(spalten) + 2 * static_cast<std::size_t>(n);
    const std::size_t zustand = static_cast<std::size_t>(fensterLaenge) * static_cast<std::size_t>(spalten);
    kerne = SchnelleZeilenKerne();
    const bool bereit = kerne ? Belege(zeilenPuffer16, spaltenZustand16, zeilenLaenge, zustand)
                              : Belege(zeilenPuffer, spaltenZustand, zeilenLaenge, zustand);
    if (!bereit)
    {
        Freigabe();
        throw 2;
    }
    umschalter = 0;
    return 1;
}

int GaussFilter000::Freigabe()
{
    Gib(zeilenPuffer, spaltenZustand);
    Gib(zeilenPuffer16, spaltenZustand16);
    return 1;
}

// For n = 1 the row 10, 20, 40 is extended to 20, 10, 20, 40, 20; level 1 gives 15, 15, 30, 30 and
// level 2 gives 15, 22, 30.
void GaussFilter000::ZeilenDurchlauf(int zeile)
{
    const std::uint16_t* p = eingabe->pixels + static_cast<std::ptrdiff_t>(zeile) * spalten;
    std::int32_t* e = zeilenPuffer;
    const int letzte = spalten - 1;
    for (int k = n; k >= 1; --k)
        *e++ = p[k];
    for (int x = 0; x <= letzte; ++x)
        *e++ = p[x];
    for (int k = 1; k <= n; ++k)
        *e++ = p[letzte - k];
    // Level k holds the k-fold pairwise averages; after 2n levels entry x is the result
    // centred on pixel x.
    int laenge = spalten + 2 * n;
    for (int stufe = 0; stufe < 2 * n; ++stufe)
    {
        --laenge;
        // Ascending j is required: entry j + 1 must still hold the previous level when entry j is
        // overwritten.
        for (int j = 0; j < laenge; ++j)
            zeilenPuffer[j] = (zeilenPuffer[j] + zeilenPuffer[j + 1]) >> 1;
    }
}

// Level 0 is the new row; level k averages level k - 1 of the previous step with level k - 1 of
// this one, so it covers the last k + 1 fed rows.
void GaussFilter000::SpaltenSchritt(int t)
{
    const std::int32_t* alt = spaltenZustand[umschalter];
    std::int32_t* neu = spaltenZustand[1 - umschalter];
    const std::ptrdiff_t c = spalten;
    for (std::ptrdiff_t x = 0; x < c; ++x)
        neu[x] = zeilenPuffer[x];
    // After t + 1 fed rows only levels up to t exist. The arrays start uninitialised, and this
    // bound keeps unset levels from being read.
    const int kmax = t < 2 * n ? t : 2 * n;
    for (int k = 1; k <= kmax; ++k)
    {
        const std::int32_t* a = alt + (k - 1) * c;
        const std::int32_t* b = neu + (k - 1) * c;
        std::int32_t* z = neu + k * c;
        for (std::ptrdiff_t x = 0; x < c; ++x)
            z[x] = (a[x] + b[x]) >> 1;
    }
    umschalter = 1 - umschalter;
    if (t >= 2 * n)
    {
        const std::int32_t* oben = neu + 2 * n * c;
        std::uint16_t* ziel = ausgabe->pixels + static_cast<std::ptrdiff_t>(t - 2 * n) * c;
        for (std::ptrdiff_t x = 0; x < c; ++x)
            ziel[x] = static_cast<std::uint16_t>(oben[x]);
    }
}

void GaussFilter000::ZeilenDurchlaufVektor(int zeile)
{
    // Complemented samples: the averages are single rounding-average instructions there
    // (see zeilenkerne.h); the column triangles keep them complemented.
    const std::uint16_t* p = eingabe->pixels + static_cast<std::ptrdiff_t>(zeile) * spalten;
    const int letzte = spalten - 1;
    // Short windows in one pass; the n positions at each end see the mirrored samples.
    if (n <= kBinomialDirektMax)
    {
        kerne->binomialDirekt(p, zeilenPuffer16 + n, spalten - 2 * n, n, true);
        const auto rand = [&](int x) {
            std::uint16_t fenster[2 * kBinomialDirektMax + 1];
            for (int i = 0; i <= 2 * n; ++i)
            {
                const int k = x - n + i;
                fenster[i] = p[k < 0 ? -k : (k > letzte ? 2 * letzte - k : k)];
            }
            zeilenPuffer16[x] = static_cast<std::uint16_t>(~binomial::Spitze(fenster, 2 * n + 1));
        };
        for (int x = 0; x < n; ++x)
            rand(x);
        // The two ends can overlap: with 5 columns and n = 3 the loop above covers 0 to 2, so this
        // one starts at 3 instead of 2.
        for (int x = spalten - n > n ? spalten - n : n; x < spalten; ++x)
            rand(x);
        return;
    }
    std::uint16_t* e = zeilenPuffer16;
    // Complementing turns rounding up into truncation: for 3 and 4, (65532 + 65531 + 1) >> 1 is
    // 65532, the complement of 3 = (3 + 4) >> 1.
    for (int k = n; k >= 1; --k)
        *e++ = static_cast<std::uint16_t>(~p[k]);
    kerne->nicht(p, e, spalten);
    e += spalten;
    for (int k = 1; k <= n; ++k)
        *e++ = static_cast<std::uint16_t>(~p[letzte - k]);
    int laenge = spalten + 2 * n;
    for (int stufe = 0; stufe < 2 * n; ++stufe)
        kerne->mittelstufeAuf(zeilenPuffer16, --laenge);
}

void GaussFilter000::SpaltenSchrittVektor(int t)
{
    const std::uint16_t* alt = spaltenZustand16[umschalter];
    std::uint16_t* neu = spaltenZustand16[1 - umschalter];
    const std::ptrdiff_t c = spalten;
    const int kmax = t < 2 * n ? t : 2 * n;
    // Stays null until 2n + 1 rows have been fed, because no output row is complete before that.
    std::uint16_t* ausgabeZeile =
        t >= 2 * n ? ausgabe->pixels + static_cast<std::ptrdiff_t>(t - 2 * n) * c : nullptr;
    kerne->dreieck(zeilenPuffer16, false, alt, neu, c, spalten, kmax, 2 * n, ausgabeZeile);
    umschalter = 1 - umschalter;
}
