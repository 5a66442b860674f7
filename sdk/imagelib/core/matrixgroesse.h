#pragma once

#include <cstdint>

struct I1Matrix;
struct I2Matrix;
class C3I1Matrix;
class C3I2Matrizen;

// Size record: rows before columns. Every helper returns 1.
struct MatrixGroesse
{
    int Setze(std::int32_t rows, std::int32_t columns);
    int SetzeSpaltenZeilen(std::int32_t columns, std::int32_t rows);
    int Kopiere(const MatrixGroesse* other);
    int AusMatrix(const I2Matrix* matrix);
    int AusMatrix(const I1Matrix* matrix);
    int AusMatrix(const C3I1Matrix* matrix);
    // The plane size, which the strip division reads.
    int AusEbenen(const C3I2Matrizen* planes);

    std::int32_t rows = 0;
    std::int32_t columns = 0;
};
