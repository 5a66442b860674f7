#include "matrixgroesse.h"

#include "c3i1matrix.h"
#include "c3i2matrizen.h"
#include "i1matrix.h"
#include "i2matrix.h"

int MatrixGroesse::Setze(std::int32_t newRows, std::int32_t newColumns)
{
    rows = newRows;
    columns = newColumns;
    return 1;
}

int MatrixGroesse::SetzeSpaltenZeilen(std::int32_t newColumns, std::int32_t newRows)
{
    return Setze(newRows, newColumns);
}

int MatrixGroesse::Kopiere(const MatrixGroesse* other)
{
    return Setze(other->rows, other->columns);
}

int MatrixGroesse::AusMatrix(const I2Matrix* matrix)
{
    return Setze(matrix->rows, matrix->columns);
}

int MatrixGroesse::AusMatrix(const I1Matrix* matrix)
{
    return Setze(matrix->rows, matrix->columns);
}

int MatrixGroesse::AusMatrix(const C3I1Matrix* matrix)
{
    return Setze(matrix->rows, matrix->columns);
}

int MatrixGroesse::AusEbenen(const C3I2Matrizen* planes)
{
    return Setze(planes->planeRows, planes->planeColumns);
}
