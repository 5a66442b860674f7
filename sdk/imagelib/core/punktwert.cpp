/*
 * Overwrites all three fields in place; both ways return 1, and other must be non-null.
 */
#include "punktwert.h"

int PunktWert::Set(std::int32_t newColumn, std::int32_t newRow, std::int32_t newValue)
{
    row = newRow;
    column = newColumn;
    value = newValue;
    return 1;
}

int PunktWert::Kopiere(const PunktWert* other)
{
    *this = *other;
    return 1;
}
