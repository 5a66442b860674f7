/*
 * Holds the region's inclusive bounds and turns the two-number paste into a call of
 * BereichCopyNachI2, so both forms share its checks and result.
 */
#include "cbereich.h"

int CBereich::Set(std::int32_t newFirstColumn, std::int32_t newFirstRow, std::int32_t newLastColumn,
                  std::int32_t newLastRow)
{
    firstRow = newFirstRow;
    firstColumn = newFirstColumn;
    lastRow = newLastRow;
    lastColumn = newLastColumn;
    return 1;
}

int CBereich::Kopiere(const CBereich* other)
{
    // other is read without a test, so it must not be null.
    firstRow = other->firstRow;
    firstColumn = other->firstColumn;
    lastRow = other->lastRow;
    lastColumn = other->lastColumn;
    return 1;
}

int CBereich::BereichEinfuegenI2(const I2Matrix& quelle, std::int32_t zeile, std::int32_t spalte, I2Matrix& bild) const
{
    const std::int32_t position[2] = {zeile, spalte};
    return BereichCopyNachI2(quelle, position, bild);
}
