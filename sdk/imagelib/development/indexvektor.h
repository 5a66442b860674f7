#pragma once
// Row table of an image: one 64-bit address per row, rows anywhere in memory.
#include <cstdint>
#include <vector>

class IndexVektor
{
public:
    // n rows from `start`, row i at start + i x zeilenLaenge x samplegroesse bytes; storage is
    // reallocated only when n changes. A negative n counts as 0.
    void SetzeFolge(const void* start, std::int64_t zeilenLaenge, int n, int samplegroesse);
    // Resizes to n rows without filling them.
    void SetzeLaenge(int n);
    // Frees the table; length 0.
    void Freigabe();

    const std::uint64_t* Daten() const { return zeilen_.data(); }
    int Laenge() const { return static_cast<int>(zeilen_.size()); }

private:
    std::vector<std::uint64_t> zeilen_;
};
