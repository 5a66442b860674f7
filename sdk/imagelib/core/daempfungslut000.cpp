/*
 * Builds the damping table in a new array and swaps it in once complete, so a failed allocation
 * leaves the old table and size in place.
 */
#include "daempfungslut000.h"

#include "core/kurven.h"

#include <algorithm>
#include <new>

DaempfungsLut000::~DaempfungsLut000()
{
    delete[] tabelle;
}

int DaempfungsLut000::Aktualisiere(int n)
{
    // A fresh object has size 0 but no table yet.
    return n != anzahl || !tabelle ? Erzeuge(n) : 0;
}

int DaempfungsLut000::Erzeuge(int n)
{
    const std::int64_t eintraege = n >= 0 ? std::int64_t{n} + 1 : 0;
    auto* neu = new (std::nothrow) std::uint16_t[static_cast<std::size_t>(eintraege) + 1];
    if (!neu)
        return 2;
    if (n > 16)
    {
        const int achtel = n / 8;
        // The segments share entry n/8. For n = 64 the first fills entries 0..8 with 0 to 2, the
        // second 57 entries from 8 to 64 with 2 to 64.
        ErzeugeBezierKurve(0, n / 32, 0.0f, 0.5f, achtel + 1, neu);
        ErzeugeBezierKurve(n / 32, n, 0.5f, 1.0f, n - achtel + 1, neu + achtel);
        for (int i = 0; i <= n; ++i)
            neu[i] = static_cast<std::uint16_t>(std::min<int>(neu[i], i));
    }
    else
        for (int i = 0; i <= n; ++i)
            neu[i] = static_cast<std::uint16_t>(i);
    anzahl = n;
    delete[] tabelle;
    tabelle = neu;
    return 0;
}
