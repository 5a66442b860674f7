#pragma once
// Parameters every chain line keeps: colour matrix, white values, phase, black level and
// maximum, exchanged as the block of 6 ints and 12 doubles.
#include "core/dmatrix.h"

#include <cstdint>

class EntwicklungsGrundwerte
{
public:
    static constexpr int kInts = 6;
    static constexpr int kDoubles = 12;

    EntwicklungsGrundwerte();

    // Ints 0..2 (black level, maximum, phase) and doubles 0..11; the line-specific ints 3..5
    // are the lines' own.
    void Setze(const std::int32_t* ints, const double* doubles);
    void Hole(std::int32_t* ints, double* doubles) const;

    // White diagonal: the largest white value over each channel's own (1 where it is 0 or below).
    void WeissDiagonale(DMatrix& w) const;
    // Largest of the three white values.
    double WeissMaximum() const;
    // Second matrix := colour matrix times the white diagonal (column c scaled by its factor).
    void WeissKorrigiereMatrix();
    // The block sizes: 6 ints and 12 doubles. 0.
    static int HoleAnzahl(std::int32_t* ints, std::int32_t* doubles);

    DMatrix farbmatrix{3, 3};
    DMatrix zweiteMatrix{3, 3};
    double weiss[3] = {0.0, 0.0, 0.0};
    std::int32_t phase = 0;
    std::int32_t schwarz = 0;
    std::int32_t maximum = 0x3fff;
};
