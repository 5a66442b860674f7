#pragma once

#include <cstdint>

// Step log of a facade: tag 0 marks the start of an operation, tag 1 each step.
// A full table keeps overwriting its last entry.
class CTimeTable
{
public:
    static constexpr std::int32_t kKapazitaet = 2000;
    static constexpr std::int32_t kLabelLaenge = 80;

    // Entries at and above count are never read, so the 184 KB of entries stay unwritten until
    // used: every algorithm object owns a table.
    CTimeTable() {}
    virtual ~CTimeTable() = default;

    // Tag, current time in milliseconds and label (its first 79 characters) at index count. 0.
    int AddEntry(std::int32_t tag, const char* label);
    // Appends the other table's entries as far as capacity - 1 allows. 0.
    int Append(const CTimeTable* other);
    // Count 0. 0.
    int Clear();
    // Time of the last entry minus that of the first (0.0 on an empty table). 0.
    int Gesamtzeit(double* milliseconds) const;

    std::int32_t capacity = kKapazitaet;
    std::int32_t count = 0;
    std::int32_t tags[kKapazitaet];
    double times[kKapazitaet];
    char labels[kKapazitaet][kLabelLaenge];
};
