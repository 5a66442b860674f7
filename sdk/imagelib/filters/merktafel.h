#pragma once
// A table of values by 64-bit key for one run at a time: open addressing in one kept block,
// emptied between runs by a run number instead of clearing it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class Wert>
class Merktafel
{
public:
    // Forgets every entry.
    void Leere()
    {
        anzahl = 0;
        if (++lauf == 0)
        {
            for (Platz& p : plaetze)
                p.lauf = 0;
            lauf = 1;
        }
    }

    const Wert* Finde(std::int64_t schluessel) const
    {
        if (plaetze.empty())
            return nullptr;
        for (std::size_t i = Streue(schluessel);; i = (i + 1) & maske)
        {
            const Platz& p = plaetze[i];
            if (p.lauf != lauf)
                return nullptr;
            if (p.schluessel == schluessel)
                return &p.wert;
        }
    }

    // `schluessel` must not be in the table yet.
    void Lege(std::int64_t schluessel, const Wert& wert)
    {
        if (2 * (anzahl + 1) > plaetze.size())
            Wachse();
        std::size_t i = Streue(schluessel);
        while (plaetze[i].lauf == lauf)
            i = (i + 1) & maske;
        plaetze[i] = {schluessel, wert, lauf};
        ++anzahl;
    }

private:
    struct Platz
    {
        std::int64_t schluessel;
        Wert wert;
        std::uint32_t lauf;
    };

    std::size_t Streue(std::int64_t schluessel) const
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(schluessel) * 0x9E3779B97F4A7C15ull) >> verschiebung);
    }

    void Wachse()
    {
        std::vector<Platz> alt(std::max<std::size_t>(4096, 2 * plaetze.size()));
        std::swap(alt, plaetze);
        maske = plaetze.size() - 1;
        verschiebung = 64;
        for (std::size_t g = plaetze.size(); g > 1; g >>= 1)
            --verschiebung;
        anzahl = 0;
        for (const Platz& p : alt)
            if (p.lauf == lauf)
                Lege(p.schluessel, p.wert);
    }

    std::vector<Platz> plaetze;
    std::size_t maske = 0;
    int verschiebung = 64;
    std::size_t anzahl = 0;
    std::uint32_t lauf = 1;
};
