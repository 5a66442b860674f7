/*
 * Stores a circle's centre and rim point; the arguments come column first, the fields row first.
 */
#include "ckreisbereich.h"

int CKreisBereich::Set(std::int32_t newCentreColumn, std::int32_t newCentreRow, std::int32_t newRimColumn,
                       std::int32_t newRimRow)
{
    centreRow = newCentreRow;
    centreColumn = newCentreColumn;
    rimRow = newRimRow;
    rimColumn = newRimColumn;
    return 1;
}
