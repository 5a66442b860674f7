#pragma once
// Resizable stores of the line-noise compensator: they keep their storage while the size
// stays, so a stream of frames of one size allocates nothing.
#include <cstdint>

class SplineVektor {
public:
    SplineVektor() = default;
    SplineVektor(const SplineVektor&) = delete;
    SplineVektor& operator=(const SplineVektor&) = delete;
    ~SplineVektor() { Release(); }

    // The array for n doubles (kept when n equals count); null for n 0 or a failed allocation.
    double* Resize(std::uint32_t n);
    void Release();

    std::uint32_t count = 0;
    double* daten = nullptr;
};

// plane[i][j][k] over one block of d1 · d2 · d3 doubles.
class SplineArray3 {
public:
    SplineArray3() = default;
    SplineArray3(const SplineArray3&) = delete;
    SplineArray3& operator=(const SplineArray3&) = delete;
    ~SplineArray3() { Release(); }

    // The plane table (kept for equal sizes); null when an allocation fails (all released).
    double*** Resize(std::uint32_t d1, std::uint32_t d2, std::uint32_t d3);
    void Release();

    std::uint32_t d1 = 0, d2 = 0, d3 = 0;
    double* elemente = nullptr;
    double** zeilen = nullptr;
    double*** ebenen = nullptr;
};
