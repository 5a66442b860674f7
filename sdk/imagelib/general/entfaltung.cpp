/*
 * Sharpens an image by combining it with repeated smoothings of itself. The two deconvolution
 * entry points wrap the chosen smoothing in a lambda, reserve temporaries and reach Paesse, which
 * picks the one-, two- or three-pass formula. Bayer kinds run the whole calculation plane by plane
 * on half-size images and write each result back into the mosaic. Temporaries are slices of one
 * block, normally borrowed from a per-thread store, so they must not outlive the Temporaere object
 * that reserved them. A nonzero smoothing result stops the run.
 */
#include "entfaltung.h"

#include "core/ebenenkopien.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"
#include "pixelarithmetik.h"

#include "core/binomialfilter.h"
#include "filters/akastenfilter000.h"
#include "filters/kernfilter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{

bool Gleich(const I2Matrix& a, const I2Matrix& b)
{
    return a.rows == b.rows && a.columns == b.columns;
}

// Saturates instead of wrapping: for a = 1000000000 the offset -3a = -3000000000 becomes
// -2147483648.
int Begrenzt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Per-thread store the temporaries are taken from. Fresh frame-sized blocks come straight
// from the system and fault in every page on each call, which costs more than the smoothing;
// the store keeps the largest block used and hands it to one call at a time.
struct Vorrat
{
    std::uint16_t* pixel = nullptr;
    // Capacity of the block in pixels, not bytes; 0 whenever pixel is null.
    std::size_t anzahl = 0;
    // Set while a Temporaere holds the block. Being per thread, the flag needs no lock.
    bool belegt = false;
    ~Vorrat() { std::free(pixel); }
};

thread_local Vorrat vorrat;

// Images for one call; all are allocated before any is used.
struct Temporaere
{
    // Views into one shared block. Four are enough for the largest case, three passes on a Bayer
    // plane: two pass temporaries, the plane and its result.
    I2Matrix bild[4];
    std::uint16_t* eigene = nullptr;
    bool ausVorrat = false;
    ~Temporaere()
    {
        // Only the object that borrowed the store may release it; one with its own block must
        // leave the flag alone. The store's memory stays for the next call.
        if (ausVorrat)
            vorrat.belegt = false;
        std::free(eigene);
    }
    // Reserves n images in one allocation, so either all exist or none. With n = 0, the one-pass
    // case, it succeeds without memory.
    bool Anlegen(int n, std::int32_t zeilen, std::int32_t spalten)
    {
        if (n <= 0)
            return true;
        // The extra pixel keeps the request above zero for an empty image. Three images of 4 x 5
        // take 21 pixels each, 63 in all, and start at 0, 21 and 42.
        const std::size_t je = static_cast<std::size_t>(std::max(zeilen, 0)) * std::max(spalten, 0) + 1;
        const std::size_t gesamt = je * static_cast<std::size_t>(n);
        std::uint16_t* basis = nullptr;
        if (!vorrat.belegt)
        {
            if (vorrat.anzahl < gesamt)
            {
                // The old contents are not needed, so the block is freed before the larger one is
                // requested. If that fails, the capacity drops to 0 and the next call tries again.
                std::free(vorrat.pixel);
                vorrat.pixel = static_cast<std::uint16_t*>(std::malloc(gesamt * sizeof(std::uint16_t)));
                vorrat.anzahl = vorrat.pixel ? gesamt : 0;
            }
            if (!vorrat.pixel)
                return false;
            vorrat.belegt = ausVorrat = true;
            basis = vorrat.pixel;
        }
        else
        {
            // The store is already lent to another live Temporaere on this thread, so this one
            // gets a private block, freed in the destructor.
            eigene = static_cast<std::uint16_t*>(std::malloc(gesamt * sizeof(std::uint16_t)));
            if (!eigene)
                return false;
            basis = eigene;
        }
        for (int i = 0; i < n; ++i)
        {
            bild[i].rows = std::max(zeilen, 0);
            bild[i].columns = std::max(spalten, 0);
            bild[i].pixels = basis + je * static_cast<std::size_t>(i);
        }
        return true;
    }
};

// ziel = clip16(quelle + a - ziel).
void DifferenzPlusA(int a, const I2Matrix& quelle, I2Matrix& ziel)
{
    if (Gleich(quelle, ziel))
        DifferenzVerschobenInPlace(a, quelle, ziel, ziel.columns);
}

// ziel = pos(ziel + quelle + a).
void SummePlusA(std::int64_t a, const I2Matrix& quelle, I2Matrix& ziel)
{
    if (Gleich(quelle, ziel))
        SummeVerschobenInPlaceI2(Begrenzt(a), quelle, ziel, ziel.columns);
}

template <class L>
int EinPass(L glaette, I2Matrix& ein, I2Matrix& aus)
{
    if (const int r = glaette(ein, aus))
        return r;
    // Doubling overwrites the input, so it must follow the smoothing that reads it.
    SchiebeLinks(1, ein);
    if (Gleich(ein, aus))
        DifferenzGesaettigtI2(ein, aus, aus.columns);
    return 0;
}

template <class L>
int ZweiPaesse(L glaette, int a, const I2Matrix& ein, I2Matrix& aus, I2Matrix& t)
{
    if (const int r = glaette(ein, aus))
        return r;
    if (const int r = glaette(aus, t))
        return r;
    // The offset keeps negative differences down to -a from being clipped at 0; the last step
    // removes it threefold. With a = 10, I = 100, L = 90, L^2 = 85: 20, then 60, then 60 + 85 - 30
    // = 115 = 3I - 3L + L^2.
    DifferenzPlusA(a, ein, aus);
    MultipliziereI2(3.0f, aus);
    SummePlusA(-3LL * a, t, aus);
    return 0;
}

// Steps 2 to 8 of three passes in one sweep, for images of one size: the temporaries are not
// read afterwards, so only the output is written. x3 is exact in integers: 3p < 2^24 fits a
// float. T is 32 bits when the offset keeps every intermediate far from overflow.
template <class T>
void DreiPaesseVerbunden(std::int64_t a64, const std::uint16_t* ein, std::uint16_t* aus, const std::uint16_t* t1,
                         const std::uint16_t* t2, std::size_t n)
{
    const T a = static_cast<T>(a64);
    const T minus3a = static_cast<T>(Begrenzt(-3 * a64));
    const T minusA = static_cast<T>(Begrenzt(-a64));
    auto clip16 = [](T v) { return std::min<T>(std::max<T>(v, 0), 65535); };
    for (std::size_t k = 0; k < n; ++k)
    {
        const T i = ein[k], l1 = t1[k], l2 = t2[k];
        // With a = 50, I = 100, L = 90, L^2 = 85, L^3 = 82: o = 53, d2 = 55, d1 = 60, s = 165, u =
        // 115 and the output is 118 = 400 - 540 + 340 - 82. The masks reproduce the 16-bit storage
        // between the separate steps, so s, u and the output wrap above 65535 rather than
        // saturate.
        const T o = clip16(l2 + a - aus[k]);
        const T d2 = clip16(l1 + a - l2);
        const T d1 = clip16(i + a - l1);
        const T s = (clip16(d1 + a - d2) * 3) & 0xFFFF;
        const T u = std::max<T>(minus3a + i + s, 0) & 0xFFFF;
        aus[k] = static_cast<std::uint16_t>(std::max<T>(minusA + u + o, 0) & 0xFFFF);
    }
}

template <class L>
int DreiPaesse(L glaette, int a, const I2Matrix& ein, I2Matrix& aus, I2Matrix& t1, I2Matrix& t2)
{
    if (const int r = glaette(ein, t1))
        return r;
    if (const int r = glaette(t1, t2))
        return r;
    if (const int r = glaette(t2, aus))
        return r;
    if (Gleich(ein, aus) && Gleich(t1, aus) && Gleich(t2, aus))
    {
        const std::size_t n = static_cast<std::size_t>(aus.rows) * static_cast<std::size_t>(aus.columns);
        if (a > -(1 << 24) && a < (1 << 24))
            DreiPaesseVerbunden<std::int32_t>(a, ein.pixels, aus.pixels, t1.pixels, t2.pixels, n);
        else
            DreiPaesseVerbunden<std::int64_t>(a, ein.pixels, aus.pixels, t1.pixels, t2.pixels, n);
        return 0;
    }
    // The order matters: each difference overwrites its target, so t2 is used before it is
    // replaced, and likewise t1.
    DifferenzPlusA(a, t2, aus);
    DifferenzPlusA(a, t1, t2);
    DifferenzPlusA(a, ein, t1);
    DifferenzPlusA(a, t1, t2);
    MultipliziereI2(3.0f, t2);
    SummePlusA(-3LL * a, ein, t2);
    SummePlusA(-std::int64_t{a}, t2, aus);
    return 0;
}

// The passes on images of the output's size; the one-pass form works on the input itself.
template <class L>
int Paesse(L glaette, int paesse, int a, I2Matrix& ein, I2Matrix& aus, I2Matrix* t)
{
    if (paesse == 1)
        return EinPass(glaette, ein, aus);
    if (paesse == 2)
        return ZweiPaesse(glaette, a, ein, aus, t[0]);
    return DreiPaesse(glaette, a, ein, aus, t[0], t[1]);
}

// Whole-image kinds: temporaries of the output's size.
template <class L>
int GanzesBild(L glaette, int paesse, int a, I2Matrix& ein, I2Matrix& aus)
{
    Temporaere t;
    if (!t.Anlegen(paesse - 1, aus.rows, aus.columns))
        return 1;
    return Paesse(glaette, paesse, a, ein, aus, t.bild);
}

} // namespace

bool IstEntfaltungsArt(int art)
{
    return art == 0 || art == 1 || art == 2 || art == 10 || art == 11;
}

int GlaettungNachArt(int art, int m, int schnell, const I2Matrix& ein, I2Matrix& aus)
{
    if (art == 10 || art == 11)
    {
        const int innen = art - 10;
        Temporaere t;
        if (!t.Anlegen(2, ein.rows / 2, ein.columns / 2))
            return 1;
        for (int phase = 0; phase < 4; ++phase)
        {
            HoleBayerEbene(phase, ein, t.bild[0]);
            if (const int r = GlaettungNachArt(innen, m, schnell, t.bild[0], t.bild[1]))
                return r;
            SetzeBayerEbene(phase, t.bild[1], aus);
        }
        return 0;
    }
    try
    {
        if (art == 0)
            return KastenFilter000().Start(m, ein, aus);
        if (art == 2)
            return AKastenFilter000().Start(m, ein, aus);
        if (schnell == 1 && m == 1)
            return GaussFilter3x3(&ein, &aus);
        if (schnell == 1 && m == 2)
            return GaussFilter5x5(&ein, &aus);
        // GaussFilter000 reports 1 where no refusal is meant; it is mapped to 0 because callers
        // stop on any nonzero value and 1 means no memory here.
        const int r = GaussFilter000().Start(m, ein, aus);
        return r == 1 ? 0 : r;
    }
    catch (int code)
    {
        return code;
    }
}

int EntfaltungNachArt(int art, int paesse, int a, int m, int schnell, I2Matrix& ein, I2Matrix& aus)
{
    const int temporaere = paesse - 1;
    if (art == 10 || art == 11)
    {
        const int innen = art - 10;
        auto glaette = [&](const I2Matrix& e, I2Matrix& z) { return GlaettungNachArt(innen, m, schnell, e, z); };
        // Plane, plane result and the pass temporaries, all of half size.
        Temporaere t;
        if (!t.Anlegen(2 + temporaere, ein.rows / 2, ein.columns / 2))
            return 1;
        // The pass temporaries come first so that t.bild can go to Paesse as it is; with three
        // passes they are 0 and 1, the plane 2 and the result 3. One pass doubles only the
        // extracted plane, not the mosaic.
        I2Matrix& ebene = t.bild[temporaere];
        I2Matrix& ergebnis = t.bild[temporaere + 1];
        for (int phase = 0; phase < 4; ++phase)
        {
            HoleBayerEbene(phase, ein, ebene);
            const int r = Paesse(glaette, paesse, a, ebene, ergebnis, t.bild);
            if (r != 0)
                return r;
            SetzeBayerEbene(phase, ergebnis, aus);
        }
        return 0;
    }
    auto glaette = [&](const I2Matrix& e, I2Matrix& z) { return GlaettungNachArt(art, m, schnell, e, z); };
    return GanzesBild(glaette, paesse, a, ein, aus);
}

int FaltungsEntfaltung(int paesse, int a, const I2Matrix& kern, I2Matrix& ein, I2Matrix& aus)
{
    // The value a serves twice: as the limit of the convolution and as the offset of the
    // differences.
    auto glaette = [&](const I2Matrix& e, I2Matrix& z) { return FaltungMitKernI2(a, kern, e, z); };
    return GanzesBild(glaette, paesse, a, ein, aus);
}

int GaussGlaettungBayerEbenen(int phase, int m, I2Matrix& bild)
{
    Temporaere t;
    if (!t.Anlegen(2, bild.rows / 2, bild.columns / 2))
        return 1;
    for (int q = 0; q < 4; ++q)
    {
        // A negative phase selects all four planes. Working in place is possible because the
        // planes share no pixels, so writing one leaves the next unsmoothed.
        if (phase >= 0 && q != phase)
            continue;
        HoleBayerEbene(q, bild, t.bild[0]);
        if (const int r = GlaettungNachArt(1, m, 0, t.bild[0], t.bild[1]))
            return r;
        SetzeBayerEbene(q, t.bild[1], bild);
    }
    return 0;
}
