#include "common/utils/ioctlgroup.h"

#include <gtest/gtest.h>

namespace {

TEST(IoctlGroup, CodesByGroup)
{
    const std::pair<uint32_t, int32_t> cases[] = {
        {0x100, 1},   {0x103, 1},     {0x104, 0},     {0x180, 2},     {0x181, 2},     {0x201, 3},
        {0x300, 4},   {0x400, 5},     {0x401, 0},     {0x482, 5},     {0x487, 0},     {0x489, 5},
        {0x490, 5},   {0x492, 5},     {0x20007, 7},   {0x20008, 0},   {0x2000E, 7},   {0x10001, 8},
        {0x20001, 9}, {0x20006, 9},   {0x20021, 9},   {0x20100, 10},  {0x20101, 10},  {0x3C91D0E6, 11},
        {0, 0},       {0xFFFFFFFF, 0},
    };
    for (const auto& [code, group] : cases)
        EXPECT_EQ(getIoctlGroup(code), group) << std::hex << code;
}

} // namespace
