#pragma once
// The rolling pairwise-averaging procedure of the binomial filters, shared by the free
// binomial primitives and the abortable Bayer filters. Internal to this folder.

#include "zeilenkerne.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace binomial
{

// Largest half-length of the binomial filters and the size of their work tables.
constexpr int kMaxHalbeLaenge = 1000;
constexpr int kTabellenLaenge = 2 * kMaxHalbeLaenge + 1;

// Top of the truncating averaging triangle over `anzahl` samples (2 x kBinomialDirektMax + 1
// at most): the border values next to the direct vector loops.
inline std::uint16_t Spitze(const std::uint16_t* werte, int anzahl)
{
    std::uint32_t v[2 * kBinomialDirektMax + 1] = {};
    for (int i = 0; i < anzahl; ++i)
        v[i] = werte[i];
    for (int stufe = 1; stufe < anzahl; ++stufe)
        for (int i = 0; i + stufe < anzahl; ++i)
            v[i] = (v[i] + v[i + 1]) >> 1;
    return static_cast<std::uint16_t>(v[0]);
}

// The dense case of Zeile through the vector row loops: the same levels on complemented
// samples (see zeilenkerne.h), complemented back by the final move.
inline void ZeileVektor(const ZeilenKerne& kerne, const std::uint16_t* ein, std::uint16_t* aus, int laenge, int n,
                        std::uint16_t* links, std::uint16_t* rechts)
{
    // Short kernels in one pass; the ends get the shorter kernels of their own samples.
    if (n <= kBinomialDirektMax && ein != aus)
    {
        kerne.binomialDirekt(ein, aus + n, laenge - 2 * n, n, false);
        for (int h = 0; h < n; ++h)
        {
            aus[h] = Spitze(ein, 2 * h + 1);
            aus[laenge - 1 - h] = Spitze(ein + laenge - 1 - 2 * h, 2 * h + 1);
        }
        return;
    }
    kerne.nicht(ein, aus, laenge);
    if (n >= 1)
    {
        links[0] = static_cast<std::uint16_t>(~aus[0]);
        rechts[0] = static_cast<std::uint16_t>(~aus[laenge - 1]);
    }
    for (int k = 1; k <= 2 * n; ++k)
    {
        const int ende = laenge - k;
        kerne.mittelstufeAuf(aus, ende);
        const int h = k / 2;
        if (k % 2 == 0 && h < n)
        {
            links[h] = static_cast<std::uint16_t>(~aus[0]);
            rechts[h] = static_cast<std::uint16_t>(~aus[ende - 1]);
        }
    }
    kerne.schiebeNicht(aus, laenge - 2 * n, n);
    for (int h = 0; h < n; ++h)
    {
        aus[h] = links[h];
        aus[laenge - 1 - h] = rechts[h];
    }
}

// Filters one line of `laenge` samples (read at ein[i * einSchritt]) with the 2n+1-tap
// binomial kernel built from 2n truncating pairwise averages and writes it to
// aus[i * ausSchritt]; the ends get the shorter kernels 1, 3, 5, ... Needs laenge >= 2n+1.
// The levels are computed one after the other in place on the output line (every level
// value is an average of 16-bit samples, so it fits), which keeps each level a plain loop
// over the line; the end results of the shorter kernels wait in two small stack tables.
// Gives exactly the rolling procedure's result: the value at position i is level 2h of the
// samples i-h .. i+h, h = min(i, laenge-1-i, n). Works in place (ein == aus).
inline void Zeile(const std::uint16_t* ein, std::ptrdiff_t einSchritt, std::uint16_t* aus, std::ptrdiff_t ausSchritt,
                  int laenge, int n)
{
    std::uint16_t links[kMaxHalbeLaenge];
    std::uint16_t rechts[kMaxHalbeLaenge];
    const bool dicht = einSchritt == 1 && ausSchritt == 1;
    if (dicht)
    {
        if (const ZeilenKerne* kerne = SchnelleZeilenKerne())
        {
            ZeileVektor(*kerne, ein, aus, laenge, n, links, rechts);
            return;
        }
    }
    if (dicht && ein != aus)
        std::memcpy(aus, ein, static_cast<std::size_t>(laenge) * sizeof(std::uint16_t));
    else if (ein != aus || einSchritt != ausSchritt)
        for (int i = 0; i < laenge; ++i)
            aus[i * ausSchritt] = ein[i * einSchritt];
    if (n >= 1)
    {
        links[0] = aus[0];
        rechts[0] = aus[(laenge - 1) * ausSchritt];
    }
    for (int k = 1; k <= 2 * n; ++k)
    {
        const int ende = laenge - k;
        if (ausSchritt == 1)
        {
            for (int j = 0; j < ende; ++j)
                aus[j] = static_cast<std::uint16_t>((static_cast<std::uint32_t>(aus[j]) + aus[j + 1]) >> 1);
        }
        else
        {
            for (int j = 0; j < ende; ++j)
                aus[j * ausSchritt] = static_cast<std::uint16_t>(
                    (static_cast<std::uint32_t>(aus[j * ausSchritt]) + aus[(j + 1) * ausSchritt]) >> 1);
        }
        const int h = k / 2;
        if (k % 2 == 0 && h < n)
        {
            links[h] = aus[0];
            rechts[h] = aus[(ende - 1) * ausSchritt];
        }
    }
    // Level 2n value j belongs to position j + n.
    if (dicht)
        std::memmove(aus + n, aus, static_cast<std::size_t>(laenge - 2 * n) * sizeof(std::uint16_t));
    else
        for (int j = laenge - 1 - 2 * n; j >= 0; --j)
            aus[(j + n) * ausSchritt] = aus[j * ausSchritt];
    for (int h = 0; h < n; ++h)
    {
        aus[h * ausSchritt] = links[h];
        aus[(laenge - 1 - h) * ausSchritt] = rechts[h];
    }
}

// The same procedure on `breite` neighbouring lines at once: sample i of line j is
// ein[i * einSchritt + j]. The tables t and t2 hold (2n+1) x breite level values, level-
// major. schritt(quelle, alt, neu, breite, kmax, stufe, ziel) feeds one input row: level 0
// of neu = the row, level k from level k-1 of alt and of neu up to kmax, and level `stufe`
// written to ziel as plain values when ziel is set. ausgabe(werte, ziel, breite) writes the
// plain values of one stored level.
template <class T, class Schritt, class Ausgabe>
inline void Zeilenblock(const std::uint16_t* ein, std::ptrdiff_t einSchritt, std::uint16_t* aus,
                        std::ptrdiff_t ausSchritt, int laenge, int breite, int n, T* t, T* t2, Schritt schritt,
                        Ausgabe ausgabe)
{
    const int k2 = 2 * n;
    for (int i = 0; i < laenge; ++i)
    {
        const int kmax = i < k2 ? i : k2;
        int stufe = -1;
        std::ptrdiff_t position = 0;
        if (i >= k2)
        {
            stufe = k2;
            position = i - n;
        }
        else if ((i & 1) == 0)
        {
            stufe = i;
            position = i / 2;
        }
        schritt(ein + i * einSchritt, t, t2, breite, kmax, stufe, stufe >= 0 ? aus + position * ausSchritt : nullptr);
        std::swap(t, t2);
    }
    for (int k = k2 - 2; k >= 0; k -= 2)
        ausgabe(t + k * breite, aus + (laenge - 1 - k / 2) * ausSchritt, breite);
}

} // namespace binomial
