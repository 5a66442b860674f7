#include "orientationtable.h"

const OrientationEntry OrientationTable[kOrientationTableSize] = {
    // code, transform code, swaps axes, in place, transform
    {0, 0, false, true, false},
    {1, 1, false, false, true},
    {2, 2, true, false, true},
    {3, 3, true, false, true},
    {4, 4, false, false, true},
    {5, 5, false, false, true},
    {6, 6, true, false, true},
    {7, 7, true, false, true},
};

const OrientationEntry* findOrientation(int32_t code)
{
    for (const OrientationEntry& entry : OrientationTable)
        if (entry.code == code)
            return &entry;
    return nullptr;
}
