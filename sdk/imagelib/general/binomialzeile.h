#pragma once
// The rolling pairwise-averaging procedure of the binomial filters, shared by the free
// binomial primitives and the abortable Bayer filters. Internal to this folder.

#include <cstddef>
#include <cstdint>
#include <utility>

namespace binomial
{

// Largest half-length of the binomial filters and the size of their work tables.
constexpr int kMaxHalbeLaenge = 1000;
constexpr int kTabellenLaenge = 2 * kMaxHalbeLaenge + 1;

// Filters one line of `laenge` samples (read at ein[i * einSchritt]) with the 2n+1-tap
// binomial kernel built from 2n truncating pairwise averages and writes it to
// aus[i * ausSchritt]. The ends get the shorter kernels 1, 3, 5, ... Needs laenge >= 2n+1
// and two work tables of 2n+1 entries. Works in place (ein == aus): every output position
// lies at or before the last sample read.
inline void Zeile(const std::uint16_t* ein, std::ptrdiff_t einSchritt, std::uint16_t* aus, std::ptrdiff_t ausSchritt,
                  int laenge, int n, std::int32_t* t, std::int32_t* t2)
{
    const int k2 = 2 * n;
    for (int i = 0; i < laenge; ++i)
    {
        t2[0] = ein[i * einSchritt];
        const int kmax = i < k2 ? i : k2;
        for (int k = 1; k <= kmax; ++k)
            t2[k] = (t[k - 1] + t2[k - 1]) >> 1;
        std::swap(t, t2);
        if (i >= k2)
            aus[(i - n) * ausSchritt] = static_cast<std::uint16_t>(t[k2]);
        else if ((i & 1) == 0)
            aus[(i / 2) * ausSchritt] = static_cast<std::uint16_t>(t[i]);
    }
    for (int k = k2 - 2; k >= 0; k -= 2)
        aus[(laenge - 1 - k / 2) * ausSchritt] = static_cast<std::uint16_t>(t[k]);
}

// The same procedure on `breite` neighbouring lines at once: sample i of line j is
// ein[i * einSchritt + j]. The tables hold (2n+1) x breite entries, level-major, so each
// averaging level runs over contiguous memory.
inline void Zeilenblock(const std::uint16_t* ein, std::ptrdiff_t einSchritt, std::uint16_t* aus,
                        std::ptrdiff_t ausSchritt, int laenge, int breite, int n, std::int32_t* t, std::int32_t* t2)
{
    const int k2 = 2 * n;
    for (int i = 0; i < laenge; ++i)
    {
        const std::uint16_t* quelle = ein + i * einSchritt;
        for (int j = 0; j < breite; ++j)
            t2[j] = quelle[j];
        const int kmax = i < k2 ? i : k2;
        for (int k = 1; k <= kmax; ++k)
        {
            const std::int32_t* alt = t + (k - 1) * breite;
            const std::int32_t* neu = t2 + (k - 1) * breite;
            std::int32_t* ziel = t2 + k * breite;
            for (int j = 0; j < breite; ++j)
                ziel[j] = (alt[j] + neu[j]) >> 1;
        }
        std::swap(t, t2);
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
        if (stufe >= 0)
        {
            const std::int32_t* wert = t + stufe * breite;
            std::uint16_t* ziel = aus + position * ausSchritt;
            for (int j = 0; j < breite; ++j)
                ziel[j] = static_cast<std::uint16_t>(wert[j]);
        }
    }
    for (int k = k2 - 2; k >= 0; k -= 2)
    {
        const std::int32_t* wert = t + k * breite;
        std::uint16_t* ziel = aus + (laenge - 1 - k / 2) * ausSchritt;
        for (int j = 0; j < breite; ++j)
            ziel[j] = static_cast<std::uint16_t>(wert[j]);
    }
}

} // namespace binomial
