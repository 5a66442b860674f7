#pragma once

#include "farbtripel.h"

#include <cstdint>
#include <vector>

// Growable list of colour values; grows by 250 when full.
class FarbTripelVektor
{
public:
    // Initial capacity n (a negative n gives no storage).
    explicit FarbTripelVektor(std::int32_t n);
    virtual ~FarbTripelVektor();

    // Stores the three values behind the last one; returns the new count.
    std::int32_t Add(double x, double y, double z);
    // Element i; an index outside 0..count-1 yields element 0. On a list without storage
    // a zero element that belongs to no list.
    FarbTripel& operator[](std::int32_t i);
    const FarbTripel& operator[](std::int32_t i) const;
    // Count 0 and room for n elements (at least 1); returns the capacity.
    std::int32_t SetzeKapazitaet(std::int32_t n);
    // Destroys the elements and frees the storage.
    void ClearElemente();

    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::vector<FarbTripel> elements;

private:
    std::int32_t Index(std::int32_t i) const;
    mutable FarbTripel leer_;
};
