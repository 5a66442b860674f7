#include "uusbcameratables.h"

#include <cstring>

void uusbProcessingSelectors(int32_t colourChannels, int32_t preferredAcqMode, int32_t significantBits,
                             int32_t expandKind, int32_t (&selectors)[4])
{
    // [monochrome][other acquisition mode][8-bit, 16-bit, compressed]
    static const int32_t kTable[2][2][3][4] = {
        {{{4, 6, 4, 6}, {0, 2, 0, 2}, {8, 10, 8, 10}}, {{5, 7, 5, 7}, {1, 3, 1, 3}, {9, 11, 9, 11}}},
        {{{0, 0, 4, 6}, {0, 0, 0, 2}, {0, 0, 8, 10}}, {{0, 0, 5, 7}, {0, 0, 1, 3}, {0, 0, 9, 11}}},
    };
    const int mono = colourChannels == 1 ? 1 : 0;
    const int other = preferredAcqMode == 2 ? 0 : 1;
    const int depth = significantBits < 9 ? 0 : (expandKind == 2 ? 2 : 1);
    std::memcpy(selectors, kTable[mono][other][depth], sizeof selectors);
}

bool uusbTestPatternToSdk(int32_t code, int32_t* value)
{
    if ((code >= 0 && code <= 2) || (code >= 100 && code <= 107)) {
        *value = code;
        return true;
    }
    if (code >= 3 && code <= 10) {
        *value = code + 1;
        return true;
    }
    return false;
}

bool uusbTestPatternToCamera(int32_t value, int32_t* code)
{
    if ((value >= 0 && value <= 2) || (value >= 100 && value <= 107)) {
        *code = value;
        return true;
    }
    if (value >= 4 && value <= 11) {
        *code = value - 1;
        return true;
    }
    return false;
}
