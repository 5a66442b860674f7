/*
 * Adds a phase offset to a region, storing the bounds through the virtual Set first.
 */
#include "cbereich_offset.h"

int CBereich_Offset::SetMitOffset(std::int32_t newFirstColumn, std::int32_t newFirstRow, std::int32_t newLastColumn,
                                  std::int32_t newLastRow, std::int32_t newOffset)
{
    Set(newFirstColumn, newFirstRow, newLastColumn, newLastRow);
    offset = newOffset;
    return 1;
}
