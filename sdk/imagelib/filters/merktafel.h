#pragma once
// Values by 64-bit key for one run at a time, in one kept block of 2^kBits places: a key has
// one place, and a new key there replaces the old one, so callers must be able to work a
// forgotten value out again. Emptied between runs by a run number instead of clearing it.

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Wert, int kBits = 12>
class Merktafel
{
public:
    // Forgets every entry.
    void Leere()
    {
        if (plaetze.empty())
            plaetze.resize(std::size_t{1} << kBits);
        if (++lauf == 0)
        {
            for (Platz& p : plaetze)
                p.lauf = 0;
            lauf = 1;
        }
    }

    const Wert* Finde(std::int64_t schluessel) const
    {
        const Platz& p = plaetze[Stelle(schluessel)];
        return p.lauf == lauf && p.schluessel == schluessel ? &p.wert : nullptr;
    }

    void Lege(std::int64_t schluessel, const Wert& wert) { plaetze[Stelle(schluessel)] = {schluessel, wert, lauf}; }

private:
    struct Platz
    {
        std::int64_t schluessel;
        Wert wert;
        std::uint32_t lauf;
    };

    static std::size_t Stelle(std::int64_t schluessel)
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(schluessel) * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
    }

    std::vector<Platz> plaetze;
    std::uint32_t lauf = 0;
};
