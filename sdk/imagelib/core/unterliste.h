#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Sub-list of a defect list: {capacity; count; storage of capacity entries}, the first
// count in use. Appending to a full list first grows it by 500 entries.
//
// Element access keeps the library's rule that an index outside 0..count-1 yields the
// first entry; a list without storage (capacity 0, or released) yields a zero entry of
// its own that lies outside every list.
template <class Eintrag>
class UnterListe
{
public:
    static constexpr std::int32_t kWachstum = 500;

    explicit UnterListe(std::int32_t kapazitaet)
        : capacity(std::max(kapazitaet, 0))
        , entries(static_cast<std::size_t>(capacity))
    {
    }

    Eintrag& operator[](std::int32_t i) { return Zugriff(i); }
    const Eintrag& operator[](std::int32_t i) const { return const_cast<UnterListe*>(this)->Zugriff(i); }

    // Appends one entry; returns the new count.
    std::int32_t Anhaengen(const Eintrag& eintrag)
    {
        if (count >= capacity)
            capacity = count + kWachstum;
        // A released list rebuilds its storage before it is written again.
        if (entries.size() < static_cast<std::size_t>(capacity))
            entries.resize(static_cast<std::size_t>(capacity));
        entries[static_cast<std::size_t>(count)] = eintrag;
        return ++count;
    }

    // Count 0; the storage stays.
    void Leere() { count = 0; }

    // Frees the storage; capacity and count stay as they were.
    void Clear() { std::vector<Eintrag>().swap(entries); }

    // n below 0: capacity 0, answer 0; else storage for n entries, answer n.
    std::int32_t SetzeKapazitaet(std::int32_t n)
    {
        capacity = std::max(n, 0);
        entries.resize(static_cast<std::size_t>(capacity));
        count = std::min(count, capacity);
        return capacity;
    }

    // Number of entries that are in use and backed by storage.
    std::int32_t Gueltig() const
    {
        return std::clamp(count, 0, static_cast<std::int32_t>(entries.size()));
    }

    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::vector<Eintrag> entries;

private:
    Eintrag& Zugriff(std::int32_t i)
    {
        if (i < 0 || i >= count)
            i = 0;
        if (static_cast<std::size_t>(i) >= entries.size()) {
            leer_ = Eintrag{};
            return leer_;
        }
        return entries[static_cast<std::size_t>(i)];
    }

    Eintrag leer_{};
};
