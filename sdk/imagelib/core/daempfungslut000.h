#pragma once
// Damping curve of the sharpening and noise filters: small values are suppressed, large ones
// pass. The interpolation facade keeps one and lends its table to the filters.

#include <cstdint>

class DaempfungsLut000
{
public:
    DaempfungsLut000() = default;
    DaempfungsLut000(const DaempfungsLut000&) = delete;
    DaempfungsLut000& operator=(const DaempfungsLut000&) = delete;
    virtual ~DaempfungsLut000();

    // Erzeuge only when n differs from the stored size or no table exists yet. 0 (or
    // Erzeuge's 2).
    virtual int Aktualisiere(int n);
    // Table of n + 1 entries: for n > 16 two Bezier segments (0 to n/32 over entries
    // 0..n/8 with end slopes 0 and 0.5, then n/32 to n over n/8..n with 0.5 and 1), every
    // entry limited to its index; the identity for 0 <= n <= 16; no entries for n < 0.
    // Replaces the old table, whose pointer becomes invalid. 0; 2 when the allocation fails
    // (table and size kept).
    virtual int Erzeuge(int n);

    std::int32_t Anzahl() const { return anzahl; }
    const std::uint16_t* Tabelle() const { return tabelle; }

private:
    std::int32_t anzahl = 0;
    std::uint16_t* tabelle = nullptr;
};
