#include "common/utils/ioctlgroup.h"

namespace {

struct IoctlRange
{
    uint32_t first;
    uint32_t last;
    int32_t group;
};

constexpr IoctlRange kIoctlGroups[] = {
    {0x100, 0x103, 1},         {0x180, 0x181, 2},         {0x200, 0x201, 3},     {0x300, 0x301, 4},
    {0x400, 0x400, 5},         {0x480, 0x482, 5},         {0x488, 0x489, 5},     {0x490, 0x492, 5},
    {0x20007, 0x20007, 7},     {0x20009, 0x2000E, 7},     {0x10000, 0x10001, 8}, {0x20001, 0x20006, 9},
    {0x20020, 0x20021, 9},     {0x20100, 0x20101, 10},    {kServiceModeIoctl, kServiceModeIoctl, 11},
};

} // namespace

int32_t getIoctlGroup(uint32_t code)
{
    for (const IoctlRange& range : kIoctlGroups) {
        if (code >= range.first && code <= range.last)
            return range.group;
    }
    return 0;
}
