#pragma once

#include "farbtripel.h"

class IVektor;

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

    // List helpers (defined with the colour management). Each output list is emptied,
    // allocated for the input's count and filled in input order.
    int Kopiere(FarbTripelVektor& aus) const;
    // (x f.x, y f.y, z f.z) per element. 0.
    int MultipliziereKomponenten(const FarbTripel& f, FarbTripelVektor& aus) const;
    // Divides by the element at referenz (element 0 outside) when all its components are
    // positive, else copies. 0.
    int NormiereAufReferenz(std::int32_t referenz, FarbTripelVektor& aus) const;
    // Element index of the list (element 0 outside) into aus. 1.
    static int HoleWert(std::int32_t index, const FarbTripelVektor& liste, FarbTripel& aus);
    // Element 0: total x (1 + 1/N); element j = 1 .. N - 40: sum of elements j - 1 .. j + 39.
    // N - 39; with 40 or fewer elements only the total and 1 (0 for an empty list).
    int GleitendeSumme(FarbTripelVektor& aus) const;
    // Every element whose index lies outside [start, end). 1.
    int KopiereOhneBereich(FarbTripelVektor& aus, std::int32_t start, std::int32_t end) const;
    // The elements among the first min(count, mask length) whose mask entry is 0. 1.
    int KopiereUnmaskierte(FarbTripelVektor& aus, const IVektor& maske) const;
    // maske[i] = 1 when w1 x + w2 y + w3 z of element i exceeds 0.01, else 0, for i < n
    // (and below the mask's length). 0.
    int MarkiereHelleProben(IVektor& maske, double w1, double w2, double w3, std::int32_t n) const;

    std::int32_t capacity = 0;
    std::int32_t count = 0;
    std::vector<FarbTripel> elements;

private:
    std::int32_t Index(std::int32_t i) const;
    mutable FarbTripel leer_;
};
