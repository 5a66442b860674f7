/*
 * Holds the row addresses in a vector that is sized first, so the fill covers exactly the rows
 * asked for.
 */
#include "indexvektor.h"

void IndexVektor::SetzeFolge(const void* start, std::int64_t zeilenLaenge, int n, int samplegroesse)
{
    SetzeLaenge(n);
    const std::uint64_t basis = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(start));
    // Unsigned 64-bit arithmetic wraps, so a negative row length still steps backwards through
    // memory.
    const std::uint64_t schritt = static_cast<std::uint64_t>(zeilenLaenge) * static_cast<std::uint64_t>(samplegroesse);
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        zeilen_[i] = basis + i * schritt;
}

void IndexVektor::SetzeLaenge(int n)
{
    const std::size_t laenge = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (laenge != zeilen_.size())
        zeilen_.resize(laenge);
}

void IndexVektor::Freigabe()
{
    // Swapping with an empty temporary gives up the storage, which clear() would keep.
    std::vector<std::uint64_t>().swap(zeilen_);
}
