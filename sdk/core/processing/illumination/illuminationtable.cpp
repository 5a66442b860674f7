#include "illuminationtable.h"

// The two values of each record are not read by anything; they stay zero.
const IlluminationTableEntry kIlluminationTable[kIlluminationTableSize] = {
    {0, 0.0, 0.0},
    {1, 0.0, 0.0},
    {2, 0.0, 0.0},
};
