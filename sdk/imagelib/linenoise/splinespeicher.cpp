/*
 * Reallocates the two stores only when a size changes, and uses the non-throwing new so that a
 * failed allocation comes back as a null pointer.
 */
#include "splinespeicher.h"

#include <new>

double* SplineVektor::Resize(std::uint32_t n)
{
    if (n == count)
        return daten;
    Release();
    if (n == 0)
        return nullptr;
    daten = new (std::nothrow) double[n];
    // The count follows only a successful allocation, so after a failure the next call with the
    // same n tries again.
    if (daten != nullptr)
        count = n;
    return daten;
}

void SplineVektor::Release()
{
    delete[] daten;
    daten = nullptr;
    count = 0;
}

double*** SplineArray3::Resize(std::uint32_t n1, std::uint32_t n2, std::uint32_t n3)
{
    if (n1 == d1 && n2 == d2 && n3 == d3)
        return ebenen;
    Release();
    // Widening the first factor makes the product 64 bits wide: 2048 · 2048 · 1024 would be 0 in
    // 32 bits.
    const std::uint64_t anzahl = std::uint64_t{n1} * n2 * n3;
    if (anzahl == 0)
        return nullptr;
    elemente = new (std::nothrow) double[anzahl];
    zeilen = new (std::nothrow) double*[std::uint64_t{n1} * n2];
    ebenen = new (std::nothrow) double**[n1];
    if (elemente == nullptr || zeilen == nullptr || ebenen == nullptr) {
        Release();
        return nullptr;
    }
    d1 = n1;
    d2 = n2;
    d3 = n3;
    for (std::uint64_t i = 0; i < n1; ++i) {
        // In a 3 · 4 · 5 store, row [2][3] is zeilen[11] and points to elemente + 55.
        ebenen[i] = zeilen + i * n2;
        for (std::uint64_t j = 0; j < n2; ++j)
            zeilen[i * n2 + j] = elemente + (i * n2 + j) * n3;
    }
    return ebenen;
}

void SplineArray3::Release()
{
    delete[] elemente;
    delete[] zeilen;
    delete[] ebenen;
    elemente = nullptr;
    zeilen = nullptr;
    ebenen = nullptr;
    d1 = d2 = d3 = 0;
}
